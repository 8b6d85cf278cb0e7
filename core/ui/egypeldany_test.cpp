/*
 * Checks the three ways an instance gets its place (first come, newest wins, made on demand) and
 * how the place empties, by withdrawal or by destruction. The holder never deletes anything: the
 * tests own their objects throughout.
 */
#include "core/ui/egypeldany.h"

#include <QObject>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A type of its own per test: the instance is kept per type.
struct Nyilv : QWidget {};
struct Szuro : QWidget {};
// A plain QObject is enough, as QPointer needs no more than that.
struct Tar : QObject {};

TEST(EgyPeldany, TheFirstOpenOneStaysUntilItGoes)
{
    using E = TEgyPeldany<Nyilv>;
    EXPECT_EQ(E::Peldany(), nullptr);
    auto elso = std::make_unique<Nyilv>();
    auto masodik = std::make_unique<Nyilv>();
    E::Bejelentkezes(elso.get());
    E::Bejelentkezes(masodik.get());
    EXPECT_EQ(E::Peldany(), elso.get());
    // The second window never held the place, so its withdrawal changes nothing.
    E::Kijelentkezes(masodik.get());
    EXPECT_EQ(E::Peldany(), elso.get());
    E::Kijelentkezes(elso.get());
    EXPECT_FALSE(E::Nyitott());
    // A window that went without withdrawing leaves no dangling pointer behind.
    E::Bejelentkezes(masodik.get());
    masodik.reset();
    EXPECT_EQ(E::Peldany(), nullptr);
}

TEST(EgyPeldany, TheNewestOneReplacesAndOnlyItsOwnPlaceIsCleared)
{
    using E = TEgyPeldany<Szuro>;
    auto regi = std::make_unique<Szuro>();
    auto uj = std::make_unique<Szuro>();
    E::Beallitas(regi.get());
    E::Beallitas(uj.get());
    EXPECT_EQ(E::Peldany(), uj.get());
    // The replaced window withdraws late, as its destructor would; the newer one must survive
    // that.
    E::Kijelentkezes(regi.get());
    EXPECT_EQ(E::Peldany(), uj.get());
    E::Kijelentkezes(uj.get());
    EXPECT_EQ(E::Peldany(), nullptr);
}

TEST(EgyPeldany, TheSharedObjectIsMadeOnceAndAgainAfterItWent)
{
    using E = TEgyPeldany<Tar>;
    int keszult = 0;
    const auto keszito = [&keszult] {
        ++keszult;
        return new Tar;
    };
    Tar* t = E::Letrehozas(keszito);
    EXPECT_EQ(E::Letrehozas(keszito), t);
    EXPECT_EQ(keszult, 1);
    // Deleting the object empties the place, so the next Letrehozas calls the maker again and the
    // count reaches 2.
    delete t;
    EXPECT_EQ(E::Peldany(), nullptr);
    Tar* u = E::Letrehozas(keszito);
    EXPECT_NE(u, nullptr);
    EXPECT_EQ(keszult, 2);
    delete u;
}

} // namespace
