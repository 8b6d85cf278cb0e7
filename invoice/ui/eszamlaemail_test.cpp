#include "invoice/ui/eszamlaemail.h"

#include <gtest/gtest.h>

#include "core/mainallapot.h"
#include "email/ui/emailkuldesform.h"
#include "tests/common/szamla_tesztadat.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

class EszamlaEmail : public ::testing::Test {
protected:
    // The installed service outlives a test, while the lambdas below capture that test's locals by
    // reference. Without this reset a later call would reach dead variables.
    void TearDown() override { SetEmailKuldesSzolgaltatas({}); }

    // The last argument decides the route in EszamlaEmailKuldes: a null is a paper invoice, a file
    // name an e-invoice with a PDF to download, and "electronic" one still waiting for its upload.
    int Szamla(const QString& szam, const QVariant& eszamlaFajl)
    {
        return teszt::SzamlaFejBeszuras(env, {{u"zododoszam"_s, szam},
                                              {u"zododoev"_s, 2024},
                                              {u"zododosorszam"_s, 1},
                                              {u"kiallitonev"_s, u"Teszt Kft."_s},
                                              {u"kiallitoadatok"_s, u""_s},
                                              {u"ugyfelid"_s, 5},
                                              {u"ugyfelnev"_s, u"Vevő Bt."_s},
                                              {u"ugyfeladatok"_s, u""_s},
                                              {u"fizmodkod"_s, 1},
                                              {u"fizmodnyomt"_s, u"átutalás"_s},
                                              {u"kelt"_s, QDate(2024, 6, 1).startOfDay()},
                                              {u"teljesites"_s, QDate(2024, 6, 1).startOfDay()},
                                              {u"esedekesseg"_s, QDate(2024, 6, 9).startOfDay()},
                                              {u"tizedesbeallitasok"_s, u"2220"_s},
                                              {u"nyelvelso"_s, 1},
                                              {u"nyelvmasod"_s, 1},
                                              {u"devizanem"_s, u"Ft"_s},
                                              {u"fizetendo"_s, u"12700"_s},
                                              {u"ezododofile"_s, eszamlaFajl}});
    }
    // Joins the sent mark and the build number into one text: "-0" is an unmarked row with build
    // number 0, and "T1" is a row marked T whose number has risen to 1.
    QString Kikuldve(int id)
    {
        return env.Sql(u"select coalesce(kikuldve, '-') || buildno from zododo where id = ?"_s, {id}).toString();
    }

    teszt::TorzsKornyezet env;
};

TEST_F(EszamlaEmail, PaperInvoiceMailedWithItsPdfAndMarkedOnlyWhenSent)
{
    const int papir = Szamla(u"A-1"_s, QVariant());
    const int eszamla = Szamla(u"E-1"_s, u"szamla_e1.pdf"_s);
    TEmailKuldesAdatok kapott;
    bool kuld = false;
    SetEmailKuldesSzolgaltatas([&](const TEmailKuldesAdatok& a, QWidget*) {
        kapott = a;
        return kuld;
    });
    TEszamlaEmailCsatolas c;
    QStringList keszult;
    c.PapirPdf = [&](int id) {
        // The comparison prints as 1 when the maker got the paper invoice's id, hence "papír 1" in
        // the expected list.
        keszult << u"papír %1"_s.arg(id == papir);
        Main().UtolsoPDFFajl = u"/tmp/A-1.pdf"_s;
        return true;
    };
    c.EszamlaPdf = [&](int) {
        keszult << u"letöltés"_s;
        Main().UtolsoPDFFajl = u"/tmp/E-1.pdf"_s;
        return true;
    };
    teszt::UzenetFigyelo u;
    // The service answers false here, as if the user had left the composer. It has still received
    // the data, so the fields can be checked while the row must stay "-0".
    EXPECT_FALSE(EszamlaEmailKuldes(nullptr, env.ceg, papir, c));
    EXPECT_EQ(Kikuldve(papir), u"-0"_s);
    EXPECT_EQ(kapott.FunkcioNev, u"Számla küldése"_s);
    EXPECT_EQ(kapott.Targy, u"Számla"_s);
    EXPECT_EQ(kapott.Csatolmany, u"/tmp/A-1.pdf"_s);
    EXPECT_EQ(kapott.PartnerId, 5);
    EXPECT_EQ(kapott.CegNev, u"Vevő Bt."_s);
    EXPECT_EQ(kapott.BizonylatSzam, u"A-1"_s);
    EXPECT_EQ(kapott.FizetesiMod, u"átutalás"_s);
    EXPECT_EQ(kapott.FizetesiHatarido, u"2024.06.09."_s);
    EXPECT_TRUE(kapott.Fizetendo.contains(u"12"_s)) << kapott.Fizetendo.toStdString();
    kuld = true;
    EXPECT_TRUE(EszamlaEmailKuldes(nullptr, env.ceg, papir, c));
    EXPECT_EQ(Kikuldve(papir), u"T1"_s);
    EXPECT_TRUE(EszamlaEmailKuldes(nullptr, env.ceg, eszamla, c));
    EXPECT_EQ(kapott.FunkcioNev, u"Elektronikus számla küldése"_s);
    EXPECT_EQ(kapott.Targy, u"Elektronikus számla"_s);
    EXPECT_EQ(kapott.Csatolmany, u"/tmp/E-1.pdf"_s);
    // The paper PDF is made twice because the declined attempt is not reused: each call clears the
    // path and makes the file again.
    EXPECT_EQ(keszult, (QStringList{u"papír 1"_s, u"papír 1"_s, u"letöltés"_s}));
    EXPECT_TRUE(u.Szovegek().isEmpty()) << u.Szovegek().join(u'|').toStdString();
}

TEST_F(EszamlaEmail, RefusalsOpenNoComposer)
{
    const int var = Szamla(u"E-2"_s, u"electronic"_s);
    const int papir = Szamla(u"A-2"_s, u" "_s);
    int nyitva = 0;
    // Counts the call and reports success in one step, so a composer opened by mistake would show
    // both in the count and in the result.
    SetEmailKuldesSzolgaltatas([&](const TEmailKuldesAdatok&, QWidget*) { return ++nyitva > 0; });
    TEszamlaEmailCsatolas c;
    // This maker fails without touching the path, which must lead to the attachment message.
    c.PapirPdf = [](int) { return false; };
    teszt::UzenetFigyelo u;
    EXPECT_FALSE(EszamlaEmailKuldes(nullptr, env.ceg, var, c));
    // No row has this id, so the lookup comes back empty.
    EXPECT_FALSE(EszamlaEmailKuldes(nullptr, env.ceg, 999999, c));
    EXPECT_FALSE(EszamlaEmailKuldes(nullptr, env.ceg, papir, c));
    EXPECT_EQ(nyitva, 0);
    // The texts stand in the order of the three calls, one message for each refusal.
    EXPECT_EQ(u.Szovegek(),
              (QStringList{u"A kiválasztott elektronikus számla PDF letöltése még nem elérhető (feltöltés alatt)!"_s,
                           u"A számla nem található!"_s, u"A PDF állomány csatolása nem sikerült!"_s}));
}

} // namespace
