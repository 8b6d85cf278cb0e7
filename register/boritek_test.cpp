/*
 * Checks the envelope code at three levels: pure layout and report building, choices written and
 * read back through the settings, and database lookups on a test company. The report tests find
 * elements by the names BoritekRiport gives them, so renaming an element there breaks the tests
 * here. Expected positions are written out as numbers instead of being recomputed, so a changed
 * layout formula shows up as a failure.
 */
#include "register/boritek.h"

#include <QBuffer>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/regbeallitas.h"
#include "core/report/riportteszt.h"
#include "tests/common/kiegyenlites_tesztadat.h"

namespace {

using kiegyenlitesteszt::Vegrehajt;

// The expected numbers follow from the size and the 15 mm margins. For LC5 (229 x 162) the band is
// 162 - 30 = 132, the addressee starts at 66 + 15 = 81 and is 132 - 81 - 1 = 50 high; its left
// edge is 199 / 2 + 10 = 109.5.
TEST(Boritek, LayoutOfTheFourSizes)
{
    struct Eset {
        const char* kod;
        double sav, felso, bal, magas, szeles, felado;
    };
    const Eset esetek[] = {
        {"LA4", 80, 55, 105, 24, 94, 100},
        {"LC6", 84, 57, 76, 26, 65, 71},
        {"LC6/5", 84, 57, 109.5, 26, 98.5, 104.5},
        {"LC5", 132, 81, 109.5, 50, 98.5, 104.5},
    };
    for (const Eset& e : esetek) {
        // Adds the size code to a failure message, since the loop runs the same checks for all the
        // sizes.
        SCOPED_TRACE(e.kod);
        const TBoritekElrendezes l = BoritekElrendezes(BoritekMeret(QString::fromLatin1(e.kod)));
        EXPECT_DOUBLE_EQ(l.SavMagassag, e.sav);
        EXPECT_DOUBLE_EQ(l.CimzettFelso, e.felso);
        EXPECT_DOUBLE_EQ(l.CimzettBal, e.bal);
        EXPECT_DOUBLE_EQ(l.CimzettMagassag, e.magas);
        EXPECT_DOUBLE_EQ(l.CimzettSzelesseg, e.szeles);
        EXPECT_DOUBLE_EQ(l.FeladoSzelesseg, e.felado);
    }
    // An unknown code must fall back to LA4 instead of giving an empty size.
    EXPECT_EQ(BoritekMeret(QStringLiteral("X")).Kod, QStringLiteral("LA4"));
    QStringList feliratok;
    for (const TBoritekMeret& m : BoritekMeretek())
        feliratok << m.Felirat;
    // Pins both the captions and their order. The captions name the short side first, while the
    // table stores width before height.
    EXPECT_EQ(feliratok, (QStringList{QStringLiteral("LA4, DL\n110x220 mm"), QStringLiteral("LC6\n114x162 mm"),
                                      QStringLiteral("LC6/5\n114x229 mm"), QStringLiteral("LC5, TC5\n162x229 mm")}));
}

// Starts with a full round trip and then stores a code that no option uses.
TEST(Boritek, ChoicesRememberedAndAnUnknownSenderPrintsNone)
{
    TBoritekBeallitas b;
    b.Felado = BoritekFelado::LogoSzoveg;
    b.Orszag = true;
    b.Meret = QStringLiteral("LC5");
    BoritekBeallitasMentes(b);
    // Reads the raw stored text as well, because a round trip alone would still pass if both code
    // conversions were changed together.
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Boríték feladó címzés"), {}),
              QStringLiteral("logo-szöveg"));
    const TBoritekBeallitas v = BoritekBeallitasBetoltes();
    EXPECT_EQ(v.Felado, BoritekFelado::LogoSzoveg);
    EXPECT_TRUE(v.Orszag);
    EXPECT_EQ(v.Meret, QStringLiteral("LC5"));
    // "más" matches none of the four codes, so loading has to give Ismeretlen instead of the
    // default sender text.
    SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Boríték feladó címzés"), QStringLiteral("más"));
    EXPECT_EQ(BoritekBeallitasBetoltes().Felado, BoritekFelado::Ismeretlen);
    EXPECT_FALSE(BoritekSzovegLathato(BoritekFelado::Ismeretlen));
    EXPECT_FALSE(BoritekLogoLathato(BoritekFelado::Ismeretlen));
}

// The elements of the envelope's band by name.
const Elem* Elemnev(const Riport& r, const char* nev)
{
    // Looks in the first band only and returns the first match, or null. The pointer leads into
    // the report passed in, so it must not be kept after that report is assigned again.
    for (const Elem& e : r.Savok.front().Elemek) {
        if (e.Nev == QString::fromLatin1(nev))
            return &e;
    }
    return nullptr;
}

// Builds the LC6 envelope under each sender option, changing only the option or the logo between
// builds.
TEST(Boritek, ReportLogoAndSenderByTheOption)
{
    // Felado is left at its default Szoveg, so the first report must show the text and no logo
    // although a picture is passed.
    TBoritekBeallitas b;
    b.Meret = QStringLiteral("LC6");
    const QStringList felado{QStringLiteral("Cég Kft."), QStringLiteral("Győr"), QStringLiteral("Fő u. 1."),
                             QStringLiteral("9021")};
    // Only the pixel size matters here. 150 x 60 fits the limit of 189 x 75.6, while 300 x 60
    // exceeds it in width alone, which must be enough for shrinking.
    const QImage kicsi(150, 60, QImage::Format_RGB32);
    const QImage szeles(300, 60, QImage::Format_RGB32);

    Riport r = BoritekRiport(b, felado, kicsi, QStringLiteral("VEVŐ KFT.\r\nPÉCS\r\nKOSSUTH U. 2.\r\n7621"));
    EXPECT_EQ(r.DokumentumNev, QStringLiteral("Boríték"));
    // The paper is given as 114 x 162 and turned by the landscape flag, so the page must come out
    // 162 wide.
    EXPECT_EQ(r.Oldal.Meret(), QSizeF(162, 114));
    ASSERT_EQ(r.Savok.size(), 1u);
    EXPECT_DOUBLE_EQ(r.Savok.front().Magassag, 84);
    EXPECT_EQ(Elemnev(r, "ppLogo"), nullptr);
    ASSERT_NE(Elemnev(r, "FeladoMemo"), nullptr);
    // 71 is the left edge of the addressee, 76, less the 5 mm gap. Without a logo the text starts
    // at the top.
    EXPECT_EQ(Elemnev(r, "FeladoMemo")->Hely, QRectF(0, 0, 71, 5));
    EXPECT_EQ(Elemnev(r, "FeladoMemo")->Szoveg, QStringLiteral("Cég Kft.\nGyőr\nFő u. 1.\n9021"));
    EXPECT_EQ(Elemnev(r, "CimzettMemo")->Hely, QRectF(76, 57, 65, 26));
    // The addressee was passed with "\r\n" and must arrive with plain "\n".
    EXPECT_EQ(Elemnev(r, "CimzettMemo")->Szoveg, QStringLiteral("VEVŐ KFT.\nPÉCS\nKOSSUTH U. 2.\n7621"));

    b.Felado = BoritekFelado::LogoSzoveg;
    r = BoritekRiport(b, felado, kicsi, {});
    ASSERT_NE(Elemnev(r, "ppLogo"), nullptr);
    EXPECT_EQ(Elemnev(r, "ppLogo")->KepMod, KepIgazitas::Eredeti);
    // Below a logo the text starts at 20 + 1 = 21 mm.
    EXPECT_EQ(Elemnev(r, "FeladoMemo")->Hely.top(), 21);
    r = BoritekRiport(b, felado, szeles, {});
    EXPECT_EQ(Elemnev(r, "ppLogo")->KepMod, KepIgazitas::Illesztes);

    b.Felado = BoritekFelado::Logo;
    r = BoritekRiport(b, felado, kicsi, {});
    EXPECT_NE(Elemnev(r, "ppLogo"), nullptr);
    EXPECT_EQ(Elemnev(r, "FeladoMemo"), nullptr);
    b.Felado = BoritekFelado::Nincs;
    r = BoritekRiport(b, felado, kicsi, {});
    EXPECT_EQ(Elemnev(r, "ppLogo"), nullptr);
    EXPECT_EQ(Elemnev(r, "FeladoMemo"), nullptr);
}

// GoogleTest wants all tests of one suite to share a fixture class, so the database test needs a
// suite name other than Boritek, which is used by the plain TEST cases.
class BoritekCeg : public kiegyenlitesteszt::Ceg {};

TEST_F(BoritekCeg, SenderLinesAndTheAddresseeOfAnInvoice)
{
    for (const auto& [k, v] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CEG_POSNEV", "Cég Kft."}, {"CEG_POSVAROS", "Győr"}, {"CEG_POSCIM", "Fő u. 1."}, {"CEG_POSIRSZ", "9021"}})
        ASSERT_TRUE(SetBeallitas(db, QString::fromLatin1(k), QString::fromUtf8(v)));
    // The order is name, city, street, postcode, as the settings are listed in BoritekFeladoSorok.
    EXPECT_EQ(BoritekFeladoSorok(db, false), (QStringList{QStringLiteral("Cég Kft."), QStringLiteral("Győr"),
                                                          QStringLiteral("Fő u. 1."), QStringLiteral("9021")}));
    EXPECT_EQ(BoritekFeladoSorok(db, true).last(), QStringLiteral("Magyarország"));

    Vegrehajt(db, QStringLiteral("update ugyfel set posnev = 'Szállító Kft.', posvaros = 'Pécs', poscim = 'Fő tér 2.', "
                                 "posirsz = '7621', posorszag = 'Magyarország' where id = 7"));
    // Three invoices of the same kind, one for each source of the address: the partner, the split
    // address and the stored text.
    const int partneres = Szamla(QStringLiteral("K"), "10", "10");
    const int bontott = Szamla(QStringLiteral("K"), "10", "10");
    const int semmi = Szamla(QStringLiteral("K"), "10", "10");
    Vegrehajt(db, QStringLiteral("update zododo set ugyfeladatok = 'Ausztria, Wien' where id = ?"), {semmi});
    Vegrehajt(db,
              QStringLiteral("insert into cimbontas (fejid, fejtipus, vevoadatok, vevo_orszag, vevo_irsz, "
                             "vevo_varos, vevo_utca) values (?, 'S', 'T', 'Ausztria', '1010', 'Wien', 'Ring 1')"),
              {bontott});
    // The partner's own postal name wins and the name passed in is ignored.
    EXPECT_EQ(BoritekCimzett(db, partneres, 7, QStringLiteral("más név")),
              QStringLiteral("SZÁLLÍTÓ KFT.\r\nPÉCS\r\nFŐ TÉR 2.\r\n7621"));
    // With partner id 0 the row in cimbontas is used under the given name. The foreign address
    // puts the postcode before the city and ends with the country, unlike the domestic one above.
    EXPECT_EQ(BoritekCimzett(db, bontott, 0, QStringLiteral("Vevő GmbH")),
              QStringLiteral("VEVŐ GMBH\r\nRING 1\r\n1010 WIEN\r\nAUSZTRIA"));
    // The stored buyer text is no address for BoritekCimzett; only ZododoBoritekCimzett falls back
    // to it.
    EXPECT_FALSE(BoritekCimzett(db, semmi, 0, QStringLiteral("Vevő Bt.")).has_value());
    EXPECT_EQ(ZododoBoritekCimzett(db, semmi, 0, QStringLiteral("Vevő Bt.")),
              QStringLiteral("VEVŐ BT.\r\nAUSZTRIA, WIEN"));

    // An empty logo table must give a null image, not an error.
    EXPECT_TRUE(BoritekLogo(db).isNull());
    QImage kep(10, 10, QImage::Format_RGB32);
    kep.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    // The buffer has to be open for writing before save can fill the byte array with the encoded
    // picture.
    buf.open(QIODevice::WriteOnly);
    kep.save(&buf, "PNG");
    Vegrehajt(db, QStringLiteral("insert into logo (logokep) values (?)"), {png});
    EXPECT_EQ(BoritekLogo(db).size(), QSize(10, 10));
    // Storing a picture does not turn the setting on; the two are kept separately.
    EXPECT_FALSE(BoritekLogoMegadva(db));
}

} // namespace
