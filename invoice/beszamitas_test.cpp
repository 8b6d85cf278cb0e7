/*
 * Drives the taking over of earlier invoices into an invoice being edited, along with the marker
 * text, the picker preset and the opening check that belong to it. The fixture sets up a company
 * database, an empty edit session and two stored advance invoices. Its tests call
 * BeszamitasAtvetel, then read back the session lines from tempszamlatetel, the offset list and
 * note in the state object, and the messages caught by UzenetFigyelo. The marker and preset tests
 * are plain tables of cases that use no fixture. Loops over the shared fixture clear what the
 * previous case left before setting up the next.
 */
#include "invoice/beszamitas.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/cegesseed.h"
#include "core/lekerdezes.h"
#include "core/szovegrutinok.h"
#include "invoice/szamlamunkamenet.h"
#include "tests/common/beszamitas_tesztadat.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

using teszt::TaroltSzamla;

const QString NincsJog = QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!");

// A new invoice for "Vevő Bt." being edited (an empty session), advance invoices E2024/00003
// (two lines) and E2024/00005 (one line) of that buyer.
class BeszamitasTeszt : public ::testing::Test {
protected:
    // GoogleTest builds a fresh fixture for each test, so no test sees another's session or list.
    // A failed ASSERT here keeps the test body from running on a half-built state.
    void SetUp() override
    {
        db = k.ceg;
        ASSERT_TRUE(NyelvekFeltoltese(db));
        ASSERT_TRUE(ForditasFeltoltese(db));
        vevo = k.Partner(QStringLiteral("Vevő Bt."));
        // A result that converts to false means success here, hence the negation. The session has
        // to exist before a take-over, because the negated lines are read back from
        // tempszamlatetel.
        ASSERT_TRUE(!SzamlaMunkamenetLetrehozasa(db, 0));
        a.Fej.UgyfelId = vevo;
        a.Fej.UgyfelNev = QStringLiteral("Vevő Bt.");
        a.Fej.Devizanem = QStringLiteral("Ft");
        a.Fej.Kelt = QDate(2024, 6, 10);
        a.Fej.NyelvElso = 1;
        a.Fej.NyelvMasod = 1;
        elso = Szamla(QStringLiteral("E2024/00003"));
        // The three numbers are quantity, net amount and VAT amount of the line. The gross is not
        // passed: the tests expect it as net plus VAT, 1000 + 270 = 1270 here and 250.5 + 67.64 =
        // 318.14 for the next line.
        teszt::TetelBeszuras(k, elso, QStringLiteral("Előleg A"), QStringLiteral("1"), QStringLiteral("1000"),
                             QStringLiteral("270"));
        teszt::TetelBeszuras(k, elso, QStringLiteral("Előleg B"), QStringLiteral("2.5"), QStringLiteral("250.5"),
                             QStringLiteral("67.64"));
        masodik = Szamla(QStringLiteral("E2024/00005"));
        teszt::TetelBeszuras(k, masodik, QStringLiteral("Előleg C"), QStringLiteral("1"), QStringLiteral("400"),
                             QStringLiteral("108"));
    }

    // Stores an invoice of the fixture's buyer and returns its id. The defaults give an issued one
    // ("G") without marker or reference; egyeb becomes its EGYEBINFO, and hivSzam with hivJelzo
    // make it refer to another invoice, which is how the cancellation case is built.
    int Szamla(const QString& szam, const QString& tipus = QStringLiteral("G"), const QString& egyeb = {},
               const QString& hivSzam = {}, const QString& hivJelzo = {})
    {
        TaroltSzamla s;
        s.Szam = szam;
        s.Tipus = tipus;
        s.UgyfelId = vevo;
        s.EgyebInfo = egyeb;
        s.HivSzam = hivSzam;
        s.HivJelzo = hivJelzo;
        return teszt::SzamlaBeszuras(k, s);
    }

    // The session's lines as "name quantity net VAT gross" in id order.
    QStringList Tetelek()
    {
        QStringList l;
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q, QStringLiteral("select termeknev, mennyiseg, netto, afa, brutto, kedvezmeny, navcaseid "
                                             "from tempszamlatetel order by id"));
        while (q.next()) {
            QStringList s{q.value(0).toString()};
            // Columns 1 to 6 are numeric and go through Decimal. After the gross come the discount
            // and navcaseid, so each text has two more numbers at its end.
            for (int i = 1; i < 7; ++i)
                s << Decimal::FromVariant(q.value(i)).ToString();
            l << s.join(u' ');
        }
        return l;
    }

    // Reduces the note from RTF to plain text, so the comparisons depend on the wording and not on
    // the formatting codes.
    QString Megjegyzes() const { return RtfSimaSzoveg(a.Fej.FelsoMegjegyzes).trimmed(); }

    teszt::TorzsKornyezet k;
    QSqlDatabase db;
    TSzamlaAllapot a;
    int vevo = 0;
    int elso = 0;
    int masodik = 0;
};

// Quantity and amounts change sign on the way into the session, while the name is kept and the
// lines stay in the order of the source invoice.
TEST_F(BeszamitasTeszt, PickedInvoiceLinesComeNegatedAndTheNoteNamesIt)
{
    teszt::UzenetFigyelo u;
    ASSERT_TRUE(BeszamitasAtvetel(db, a, elso, QStringLiteral("E2024/00003")));
    // The closing "5 4" are the discount and navcaseid, which are expected without a minus sign.
    EXPECT_EQ(Tetelek(), (QStringList{"Előleg A -1 -1000 -270 -1270 5 4", "Előleg B -2.5 -250.5 -67.64 -318.14 5 4"}));
    // The list has a bar at both ends, so a number can be searched for as "|number|" and the next
    // one is added behind the last bar.
    EXPECT_EQ(a.BeszamitottZododok, QStringLiteral("|E2024/00003|"));
    EXPECT_EQ(Megjegyzes(), QStringLiteral("Előzmény számla: E2024/00003"));

    // A second advance invoice joins the note, separated by ", ".
    ASSERT_TRUE(BeszamitasAtvetel(db, a, masodik, QStringLiteral("E2024/00005")));
    // The second pick appends its single line to the two already there; it does not replace them.
    EXPECT_EQ(Tetelek().size(), 3);
    EXPECT_EQ(a.BeszamitottZododok, QStringLiteral("|E2024/00003|E2024/00005|"));
    EXPECT_EQ(Megjegyzes(), QStringLiteral("Előzmény számla: E2024/00003, E2024/00005"));
    EXPECT_TRUE(u.uzenetek.empty());
}

// The note is generated anew only as long as the user has not changed it. The offset list does not
// depend on the note and must grow in either case, since the refusal of a repeated pick relies on
// it.
TEST_F(BeszamitasTeszt, AnEditedUpperNoteIsKept)
{
    teszt::UzenetFigyelo u;
    ASSERT_TRUE(BeszamitasAtvetel(db, a, elso, QStringLiteral("E2024/00003")));
    // Stands for the user's edit: this text differs from the note generated by the first pick.
    a.Fej.FelsoMegjegyzes = QStringLiteral("Saját szöveg");
    ASSERT_TRUE(BeszamitasAtvetel(db, a, masodik, QStringLiteral("E2024/00005")));
    EXPECT_EQ(Megjegyzes(), QStringLiteral("Saját szöveg"));
    EXPECT_EQ(a.BeszamitottZododok, QStringLiteral("|E2024/00003|E2024/00005|"));
}

TEST_F(BeszamitasTeszt, TheSameInvoiceIsNotOffsetTwiceOnOneInvoice)
{
    ASSERT_TRUE(BeszamitasAtvetel(db, a, elso, QStringLiteral("E2024/00003")));
    // The watcher is created after the accepted pick, so the single message counted below belongs
    // to the refusal.
    teszt::UzenetFigyelo u;
    // The number compares without regard to case.
    EXPECT_FALSE(BeszamitasAtvetel(db, a, elso, QStringLiteral("e2024/00003")));
    ASSERT_EQ(u.uzenetek.size(), 1u);
    EXPECT_EQ(u.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
    // The message repeats the number as the caller wrote it, in lower case, not as it stands in
    // the list.
    EXPECT_EQ(u.uzenetek[0].szoveg, QStringLiteral("A(z) e2024/00003 számla már be van számítva ezen a számlán, "
                                                   "ezért ismét nem számítható be!"));
    // A refusal must leave the session as it was: still the two lines of the first pick and one
    // number in the list.
    EXPECT_EQ(Tetelek().size(), 2);
    EXPECT_EQ(a.BeszamitottZododok, QStringLiteral("|E2024/00003|"));
}

TEST_F(BeszamitasTeszt, AnInvoiceOffsetByAnIssuedOneIsRefused)
{
    struct Eset {
        const char* nev;
        const char* tipus; // of the invoice that names E2024/00003 in its marker
        const char* egyeb;
        bool storno;           // that invoice was cancelled since
        const char* beszamito; // expected refusal by this number; "" accepted
    };
    // The offsetting invoice is always V2024/00001; what varies is its type, marker and
    // cancellation. In the first case the wanted number is second in the list, in the second the
    // marker follows a source marker and a line break. The last case holds E2024/000031, which
    // begins with E2024/00003, so a search without the closing bar would refuse wrongly.
    const Eset esetek[] = {
        {"issued", "G", "BESZAMITOTT|E2024/00001|E2024/00003|", false, "V2024/00001"},
        {"after a source marker", "G", "EGY_SZALLITOLEVEL|7\nBESZAMITOTT|E2024/00003|", false, "V2024/00001"},
        {"a draft deducts nothing yet", "F", "BESZAMITOTT|E2024/00003|", false, ""},
        {"a cancelled offset gives it back", "G", "BESZAMITOTT|E2024/00003|", true, ""},
        {"another number only", "G", "BESZAMITOTT|E2024/000031|", false, ""},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // Puts the fixture back for the next case: the V invoices, the session lines and the list
        // go, the E invoices stay. Without clearing the list, a pick accepted earlier would be
        // refused as already offset on this invoice.
        k.Sql(QStringLiteral("delete from zododo where zododoszam like 'V%'"));
        LekerdezesFuttatas(db, QStringLiteral("delete from tempszamlatetel"));
        a.BeszamitottZododok.clear();
        Szamla(QStringLiteral("V2024/00001"), QString::fromLatin1(e.tipus), QString::fromUtf8(e.egyeb));
        // The cancellation is a further invoice that refers to V2024/00001 with the sign "S"; the
        // cancelled invoice and its marker stay as they are.
        if (e.storno)
            Szamla(QStringLiteral("V2024/00002"), QStringLiteral("G"), {}, QStringLiteral("V2024/00001"),
                   QStringLiteral("S"));
        teszt::UzenetFigyelo u;
        const bool vart = QString::fromLatin1(e.beszamito).isEmpty();
        EXPECT_EQ(BeszamitasAtvetel(db, a, elso, QStringLiteral("E2024/00003")), vart);
        // Asks the lookup directly too, with the number in lower case, as it must find the same
        // invoice whatever the case of the letters.
        EXPECT_EQ(BeszamitoSzamla(db, QStringLiteral("e2024/00003")), QString::fromLatin1(e.beszamito));
        if (vart) {
            EXPECT_TRUE(u.uzenetek.empty());
            EXPECT_EQ(Tetelek().size(), 2);
        } else {
            ASSERT_EQ(u.uzenetek.size(), 1u);
            EXPECT_EQ(u.uzenetek[0].szoveg, QStringLiteral("A(z) E2024/00003 számlát a(z) V2024/00001 számla már "
                                                           "beszámította, ezért ismét nem számítható be!"));
            EXPECT_TRUE(Tetelek().isEmpty());
        }
    }
}

// Checks both directions on the same cases, so whatever is composed for storage must split into
// the same pair again.
TEST(BeszamitasJelolo, SourceMarkerAndOffsetListGoIntoOneTextAndBack)
{
    struct Eset {
        const char* forras;
        const char* beszamitott;
        const char* egyeb;
    };
    // The cases cover neither part, each part alone and both. The list brings its own leading bar,
    // so "BESZAMITOTT" and "|AB2024/00003|" join without an extra one, and the line break appears
    // only between two parts that are both filled.
    const Eset esetek[] = {
        {"", "", ""},
        {"EGY_SZALLITOLEVEL|7", "", "EGY_SZALLITOLEVEL|7"},
        {"", "|AB2024/00003|", "BESZAMITOTT|AB2024/00003|"},
        {"TOBB_SZALLITOLEVEL|(7,8)", "|AB2024/00003|AB2024/00004|",
         "TOBB_SZALLITOLEVEL|(7,8)\nBESZAMITOTT|AB2024/00003|AB2024/00004|"},
    };
    for (const Eset& e : esetek) {
        const QString forras = QString::fromLatin1(e.forras);
        const QString lista = QString::fromLatin1(e.beszamitott);
        EXPECT_EQ(EgyebInfoOsszeallitas(forras, lista), QString::fromLatin1(e.egyeb));
        EXPECT_EQ(EgyebInfoBontas(QString::fromLatin1(e.egyeb)), std::make_pair(forras, lista));
    }
}

TEST(BeszamitasElobeallitasTeszt, PresetFollowsTheInvoiceBeingIssued)
{
    struct Eset {
        int ugyfelId;
        const char* nev;
        QDate kelt;
        int mod;
        QDate tol;
    };
    // A buyer id selects mode 3, id 0 the search by name in mode 1. The start date is 1 January of
    // the previous year even for an invoice dated 1 January: 2024-01-01 gives 2023-01-01. A null
    // date leaves the start open.
    const Eset esetek[] = {
        {12, "  Vevő Bt. ", QDate(2024, 6, 10), 3, QDate(2023, 1, 1)},
        {0, "Alkalmi vevő", QDate(2024, 1, 1), 1, QDate(2023, 1, 1)},
        {0, "Alkalmi vevő", QDate(), 1, QDate()},
    };
    for (const Eset& e : esetek) {
        TSzamlaFej f;
        f.UgyfelId = e.ugyfelId;
        f.UgyfelNev = QString::fromUtf8(e.nev);
        f.Kelt = e.kelt;
        f.Devizanem = QStringLiteral("EUR");
        // One digit per setting, in the order quantity, unit price, subtotal, final total: "3412"
        // is expected as 3, 4, 1 and 2.
        f.TizedesBeallitasok = QStringLiteral("3412");
        const TBeszamitasElobeallitas p = BeszamitasElobeallitas(f);
        EXPECT_EQ(p.UgyfelId, e.ugyfelId);
        EXPECT_EQ(p.UgyfelnevSzurmod, e.mod);
        EXPECT_EQ(p.Ugyfelnev, QString::fromUtf8(e.nev).trimmed());
        EXPECT_EQ(p.Kelttol, e.tol);
        EXPECT_EQ(p.Bruttoartol, QStringLiteral("1"));
        EXPECT_EQ(p.Devizanem, QStringLiteral("EUR"));
        EXPECT_EQ(
            (std::vector<int>{p.Tizedes.Mennyiseg, p.Tizedes.Egysegar, p.Tizedes.Reszosszeg, p.Tizedes.Vegosszeg}),
            (std::vector<int>{3, 4, 1, 2}));
    }
}

TEST_F(BeszamitasTeszt, OffsetNeedsBothRightsAndABuyer)
{
    struct Eset {
        QStringList tiltott;
        const char* vevo;
        const char* uzenet; // "" opens the picker
    };
    // A name of spaces counts as no buyer. Each of the two rights is denied alone, so a check that
    // looked at just one of them would fail a case.
    const Eset esetek[] = {
        {{}, "Vevő Bt.", ""},
        {{}, "   ", "A funkció használata előtt válasszon ki egy vevőt!"},
        {{"ZODODO_BESZAMIT"}, "Vevő Bt.", "Nincs jogosultsága ehhez a funkcióhoz!"},
        {{"ZODODONYILV_BELEP"}, "Vevő Bt.", "Nincs jogosultsága ehhez a funkcióhoz!"},
    };
    // The restricted user is created once, with nothing denied; the loop then changes the denials
    // in the rights table.
    const int kata = k.KorlatozottFelhasznalo({});
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.uzenet);
        // Rows in this table deny a right, so emptying it allows everything again before the case
        // adds its own denials.
        k.rendszer.Vegrehajt(QStringLiteral("delete from jogosultsagok"));
        for (const QString& kod : e.tiltott)
            k.rendszer.Tilt(k.CegId, kata, kod);
        a.Fej.UgyfelNev = QString::fromUtf8(e.vevo);
        teszt::UzenetFigyelo u;
        const QString uzenet = QString::fromUtf8(e.uzenet);
        EXPECT_EQ(BeszamitasInditas(a), uzenet.isEmpty());
        EXPECT_EQ(u.Szovegek(), uzenet.isEmpty() ? QStringList() : QStringList{uzenet});
    }
}

} // namespace
