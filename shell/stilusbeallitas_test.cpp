/*
 * Checks the style settings against a literal copy of their keys and defaults, so a renamed key or
 * changed default shows up here. The fixture reads single values back from the company database
 * after each save. The font choice needs no database and is tested without the fixture.
 */
#include "shell/stilusbeallitas.h"

#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

QString U(const char16_t* s)
{
    return QString::fromUtf16(s);
}

struct KulcsEset {
    const char16_t* kulcs;
    const char16_t* alap;
    const char16_t* masik;
};

// Rows follow the order of StilusKulcsok, since the first test compares them by index. The bold
// key keeps "1" in its changed value too, because the italic one turns to "0" and a save with both
// off is refused.
const KulcsEset kKulcsok[] = {
    {u"Bizonylat font name", u"Trebuchet MS", u"Arial"},
    {u"Tételnév vastag kiemelés", u"1", u"1"},
    {u"Tétel megjegyzés italic", u"1", u"0"},
    {u"Bizonylat rácsozás", u"1", u"0"},
    {u"Bizonylat sorok sorszamozasa", u"1", u"0"},
    {u"Mennyisegek osszegzese", u"0", u"1"},
    {u"Keret megjelenitese", u"0", u"1"},
    {u"Fejléc minden oldalon", u"0", u"1"},
    {u"Bizonylat nyomtatás brush", u"16309203", u"255"},
    {u"Fizetve pecsét color", u"32768", u"16711680"},
};

class Stilus : public ::testing::Test {
protected:
    // The fallback text tells a key that was never written from one stored with some value.
    QString Ertek(const QString& kulcs) { return GetBeallitasKapcsolattal(k.ceg, kulcs, QStringLiteral("<nincs>")); }
    teszt::TorzsKornyezet k;
};

TEST_F(Stilus, KulcsokAlapertekeiEsVisszaolvasas)
{
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(StilusKulcsok().size(), static_cast<qsizetype>(std::size(kKulcsok)));
    TBeallitasErtekek e = BeallitasErtekekBetoltese(k.ceg, StilusKulcsok());
    for (std::size_t i = 0; i < std::size(kKulcsok); ++i) {
        EXPECT_EQ(StilusKulcsok()[i].kulcs, U(kKulcsok[i].kulcs));
        EXPECT_EQ(e.value(U(kKulcsok[i].kulcs)), U(kKulcsok[i].alap)) << i;
    }
    // Saving untouched defaults must still write each key, which the read-back then finds in place
    // of the fallback.
    ASSERT_TRUE(StilusMentese(k.ceg, e));
    for (const KulcsEset& c : kKulcsok)
        EXPECT_EQ(Ertek(U(c.kulcs)), U(c.alap));
    for (const KulcsEset& c : kKulcsok)
        e[U(c.kulcs)] = U(c.masik);
    // Only the italic one unticked while bold stays: accepted.
    ASSERT_TRUE(StilusMentese(k.ceg, e));
    for (const KulcsEset& c : kKulcsok)
        EXPECT_EQ(Ertek(U(c.kulcs)), U(c.masik));
}

TEST_F(Stilus, MindketKiemelesNelkulElutasitva)
{
    TBeallitasErtekek e = BeallitasErtekekBetoltese(k.ceg, StilusKulcsok());
    e[TetelnevVastagKulcs] = QStringLiteral("0");
    e[MegjegyzesDoltKulcs] = QStringLiteral("0");
    teszt::UzenetFigyelo f;
    EXPECT_FALSE(StilusMentese(k.ceg, e));
    EXPECT_EQ(f.Szovegek(), QStringList{U(u"Esztétikai okok miatt a dőlt betűs megjegyzést csak akkor kapcsolhatja ki, "
                                          u"ha a tétel elnevezés kiemelése vastag betűs!")});
    // The refusal comes before the write, so the key still has no stored value.
    EXPECT_EQ(Ertek(TetelnevVastagKulcs), QStringLiteral("<nincs>"));
}

TEST(StilusBetu, TaroltVagyPalatinoVagyElso)
{
    const QStringList mind{QStringLiteral("Arial"), QStringLiteral("Palatino Linotype"),
                           QStringLiteral("Trebuchet MS")};
    EXPECT_EQ(StilusBetutipus(mind, QStringLiteral("Trebuchet MS")), QStringLiteral("Trebuchet MS"));
    EXPECT_EQ(StilusBetutipus(mind, QStringLiteral("Comic Sans")), QStringLiteral("Palatino Linotype"));
    // Neither the stored font nor Palatino Linotype is installed here, so the first of the list is
    // taken.
    EXPECT_EQ(StilusBetutipus({QStringLiteral("Arial"), QStringLiteral("Calibri")}, QStringLiteral("Comic Sans")),
              QStringLiteral("Arial"));
    EXPECT_TRUE(StilusBetutipus({}, QStringLiteral("Arial")).isEmpty());
}

} // namespace
