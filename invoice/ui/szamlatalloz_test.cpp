/*
 * Drives the invoice picker window, and the offset command built on it, against a test database
 * with nobody at the screen. The fixture stores three advance invoices and prepares the state of
 * an edited invoice; a test then gives the window its filter through a callback, shows it,
 * triggers actions and buttons, and reads back the list, the footer and the recorded messages. The
 * offset test starts one level higher: it sets the shared hooks BeszamitasSzuresHorog and
 * TallozFuttatas and follows BeszamitasActExecute down to the temporary invoice lines. Those hooks
 * outlive a test, so the fixture has to put them back.
 */
#include "invoice/ui/szamlatalloz.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

#include "core/cegesseed.h"
#include "core/lekerdezes.h"
#include "core/regbeallitas.h"
#include "core/szovegrutinok.h"
#include "invoice/beszamitas.h"
#include "invoice/szamlaallapot.h"
#include "invoice/szamlamunkamenet.h"
#include "tests/common/beszamitas_tesztadat.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

using teszt::TaroltSzamla;

// Advance invoices of Vevő Bt. in forint (E2024/00003, two lines) and in euro, one of another
// buyer; a new forint invoice for Vevő Bt. being edited.
class TallozAblakTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Empties the stored value first, so that nothing left there by an earlier run reaches the
        // window.
        SetRegFuggo(true, QStringLiteral("GridParameter"), QStringLiteral("Bizonylattallozas"), QString());
        db = k.ceg;
        ASSERT_TRUE(NyelvekFeltoltese(db));
        ASSERT_TRUE(ForditasFeltoltese(db));
        vevo = k.Partner(QStringLiteral("Vevő Bt."));
        masik = k.Partner(QStringLiteral("Másik Kft."));
        elso = Szamla(QStringLiteral("E2024/00003"), vevo, QStringLiteral("Ft"));
        teszt::TetelBeszuras(k, elso, QStringLiteral("Előleg A"), QStringLiteral("1"), QStringLiteral("1000"),
                             QStringLiteral("270"));
        teszt::TetelBeszuras(k, elso, QStringLiteral("Előleg B"), QStringLiteral("1"), QStringLiteral("500"),
                             QStringLiteral("135"));
        eur = Szamla(QStringLiteral("E2024/00004"), vevo, QStringLiteral("EUR"));
        Szamla(QStringLiteral("E2024/00009"), masik, QStringLiteral("Ft"));
        ASSERT_FALSE(SzamlaMunkamenetLetrehozasa(db, 0));
        // Partner and currency equal those of E2024/00003, so the picker can accept it for this
        // invoice. The date matters too: from 2024-06-10 the offset derives 2023-01-01 as the
        // start of its preset filter.
        a.Fej.UgyfelId = vevo;
        a.Fej.UgyfelNev = QStringLiteral("Vevő Bt.");
        a.Fej.Devizanem = QStringLiteral("Ft");
        a.Fej.Kelt = QDate(2024, 6, 10);
        a.Fej.TizedesBeallitasok = QStringLiteral("2200");
        a.Fej.NyelvElso = a.Fej.NyelvMasod = 1;
        TallozFuttatas() = [](TZododoTallozForm& w) { return w.exec() == QDialog::Accepted; };
    }
    // Puts the hooks back while the fixture still exists, because the offset test's lambdas refer
    // to its own locals. After that each recorded message of the error type fails the test;
    // warnings do not, the tests compare those themselves.
    void TearDown() override
    {
        BeszamitasSzuresHorog() = nullptr;
        TallozFuttatas() = [](TZododoTallozForm& w) { return w.exec() == QDialog::Accepted; };
        for (const teszt::Uzenet& u : uzenetek.Tipusu(UzenetTipus::Hiba))
            ADD_FAILURE() << u.szoveg.toStdString();
    }

    // Stores an invoice of 1500 net and 405 VAT, 1905 gross, and returns its id. The name follows
    // from comparing the partner with vevo, so vevo must be filled before the first call. The two
    // lines added to E2024/00003 sum to the same 1500 and 405.
    int Szamla(const QString& szam, int ugyfel, const QString& deviza)
    {
        TaroltSzamla s;
        s.Szam = szam;
        s.UgyfelId = ugyfel;
        s.UgyfelNev = ugyfel == vevo ? QStringLiteral("Vevő Bt.") : QStringLiteral("Másik Kft.");
        s.Deviza = deviza;
        s.Netto = QStringLiteral("1500");
        s.Afa = QStringLiteral("405");
        return teszt::SzamlaBeszuras(k, s);
    }

    // Reads the displayed numbers in row order, so one comparison checks which invoices are listed
    // and also their sequence.
    static QStringList Szamok(TZododoTallozForm& w)
    {
        QStringList l;
        for (int r = 0; r < w.Modell()->rowCount(); ++r)
            l << w.Modell()->MegjelenitettErtek(r, QStringLiteral("ZODODOSZAM"));
        return l;
    }

    // Declared before db: members are destroyed in reverse order, so the copied connection handle
    // goes before the environment it was taken from.
    teszt::TorzsKornyezet k;
    // Collects for the whole test, so a later check sees the earlier messages as well.
    teszt::UzenetFigyelo uzenetek;
    QSqlDatabase db;
    TSzamlaAllapot a;
    int vevo = 0;
    int masik = 0;
    int elso = 0;
    int eur = 0;
};

TEST_F(TallozAblakTeszt, PickerListsByTheFilterAndRefusesAnotherCurrency)
{
    TZododoTallozForm w;
    w.UgyfelId = vevo;
    w.UgyfelNev = QStringLiteral("Vevő Bt.");
    w.Devizanem = QStringLiteral("Ft");
    w.TizedesMennyiseg = w.TizedesEar = 2;
    // Feltetel is appended to the where clause of the list, hence the leading AND, and Ertekek
    // holds one value for each question mark.
    w.SzuresFeltetelek = [this] {
        TZododoSzuresFeltetelek f;
        f.Feltetel = QStringLiteral(" AND sz.ugyfelid = ?");
        f.Ertekek = {vevo};
        f.Leiras = {QStringLiteral("Partner: Vevő Bt.,")};
        return f;
    };
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Számla kiválasztása"));
    EXPECT_EQ(Szamok(w), (QStringList{"E2024/00003", "E2024/00004"}));
    EXPECT_TRUE(w.szurtlistajelzo->isVisible());
    EXPECT_FALSE(w.Muvelet(QStringLiteral("SzuresAct"))->isEnabled()); // no filter dialog yet
    EXPECT_TRUE(w.OsszesenFelirat->text().isEmpty());                  // two currencies
    EXPECT_GE(w.minimumWidth(), 1024);

    // The euro invoice is listed because this filter looks at the partner only. The currency is
    // compared when the choice is made; a mismatch warns and leaves the window open, so the test
    // can go on with it.
    ASSERT_TRUE(w.Pozicionalas(eur));
    w.KivalasztasGomb->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(uzenetek.Szovegek(), QStringList{QStringLiteral("A kiválasztott számla pénzneme (EUR) nem egyezik a "
                                                              "most kiállítandó számla pénznemével (Ft)!")});

    // "Szűrés kikapcsolása" lists every invoice; one of another partner asks first.
    w.Muvelet(QStringLiteral("SzuresKiAct"))->trigger();
    EXPECT_EQ(Szamok(w), (QStringList{"E2024/00003", "E2024/00004", "E2024/00009"}));
    EXPECT_FALSE(w.szurtlistajelzo->isVisible());
    w.grab().save(teszt::KimenetFajl(QStringLiteral("szamlatalloz.png")));
    ASSERT_TRUE(w.Pozicionalas(elso));
    w.KivalasztasGomb->click();
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(w.ZododokQid(), elso);
    EXPECT_EQ(w.ZododokQszamlaszam(), QStringLiteral("E2024/00003"));
    // Still just the currency warning: an invoice of the same partner and currency is accepted
    // without another message.
    EXPECT_EQ(uzenetek.Szovegek().size(), 1);
}

TEST_F(TallozAblakTeszt, FooterShowsTheSumsOfOneCurrency)
{
    TZododoTallozForm w;
    w.SzuresFeltetelek = [] {
        TZododoSzuresFeltetelek f;
        f.Feltetel = QStringLiteral(" AND sz.devizanem = 'Ft'");
        return f;
    };
    w.show();
    QApplication::processEvents();
    // The filter leaves E2024/00003 and E2024/00009, so the footer adds two equal invoices: 2 x
    // 1500 net, 2 x 405 VAT, 2 x 1905 gross.
    EXPECT_EQ(w.OsszesenFelirat->text(),
              QStringLiteral("Nettó: 3 000,00 Ft    ÁFA: 810,00 Ft    Bruttó: 3 810,00 Ft    Kintlévőség: 0,00 Ft"));

    // A filter that finds nothing: empty footers, and the choice only warns.
    w.SzuresFeltetelek = [] {
        TZododoSzuresFeltetelek f;
        f.Feltetel = QStringLiteral(" AND sz.id < 0");
        return f;
    };
    // The refresh asks the callback again, so replacing it is enough to change the list of an open
    // window.
    w.FrissitActExecute();
    EXPECT_TRUE(w.OsszesenFelirat->text().isEmpty());
    w.KivalasztasGomb->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(uzenetek.Szovegek(),
              QStringList{QStringLiteral("Válasszon ki egy számlát (használja a Szűrés gombot a kereséshez)!")});
}

// Follows one offset from the preset to the written lines: the command passes its preset to the
// filter hook, receives the condition, runs the picker through TallozFuttatas and takes over the
// invoice chosen there.
TEST_F(TallozAblakTeszt, OffsetPresetsThePickerAndTakesThePickedInvoiceOnce)
{
    // Stays empty unless the hook runs, so has_value() below proves that the preset was handed
    // over.
    std::optional<TBeszamitasElobeallitas> kapott;
    BeszamitasSzuresHorog() = [&](const TBeszamitasElobeallitas& e) {
        kapott = e;
        TBeszamitasSzures sz;
        // The preset is copied into the lambda, because the condition is built after this hook has
        // returned, when its reference parameter may be gone.
        sz.Feltetelek = [e] {
            TZododoSzuresFeltetelek f;
            // Each part removes something: the partner drops E2024/00009 and the currency drops
            // E2024/00004, which leaves E2024/00003.
            f.Feltetel = QStringLiteral(" AND sz.ugyfelid = ? AND sz.devizanem = ? AND sz.kelt >= ?");
            f.Ertekek = {e.UgyfelId, e.Devizanem, e.Kelttol};
            return f;
        };
        return sz;
    };
    QStringList listak;
    TallozFuttatas() = [&](TZododoTallozForm& w) {
        // While the picker runs, the global accessor has to return this very window.
        EXPECT_EQ(ZododoTallozForm(), &w);
        EXPECT_EQ(w.UgyfelId, vevo);
        EXPECT_EQ(w.Devizanem, QStringLiteral("Ft"));
        w.show();
        QApplication::processEvents();
        // One joined entry for each run, so the comparison after the first command also shows that
        // the picker was opened once.
        listak << Szamok(w).join(u',');
        // Without the wanted row the run ends like a cancelled picker, and the command fails
        // instead of taking whichever row is current.
        if (!w.Pozicionalas(elso))
            return false;
        w.KivalasztasGomb->click();
        return w.result() == QDialog::Accepted;
    };
    ASSERT_TRUE(BeszamitasActExecute(nullptr, a));
    ASSERT_TRUE(kapott.has_value());
    EXPECT_EQ(kapott->UgyfelnevSzurmod, 3);
    EXPECT_EQ(kapott->Kelttol, QDate(2023, 1, 1));
    EXPECT_EQ(listak, QStringList{QStringLiteral("E2024/00003")});
    EXPECT_EQ(a.BeszamitottZododok, QStringLiteral("|E2024/00003|"));
    EXPECT_EQ(RtfSimaSzoveg(a.Fej.FelsoMegjegyzes).trimmed(), QStringLiteral("Előzmény számla: E2024/00003"));
    // Both stored advance lines arrive as lines of their own with a negative net value, which is
    // how they reduce the new invoice.
    EXPECT_EQ(k.Sql(QStringLiteral("select count(*) from tempszamlatetel where netto < 0")).toInt(), 2);

    // Picked again: refused, nothing added.
    EXPECT_FALSE(BeszamitasActExecute(nullptr, a));
    // Counts the rows of either sign, so an added line of any kind would show.
    EXPECT_EQ(k.Sql(QStringLiteral("select count(*) from tempszamlatetel")).toInt(), 2);
    EXPECT_EQ(uzenetek.Szovegek(), QStringList{QStringLiteral("A(z) E2024/00003 számla már be van számítva ezen a "
                                                              "számlán, ezért ismét nem számítható be!")});
}

// Lambdas take the place of the filter dialog and of printing, so the test sees what the window
// hands to each.
TEST_F(TallozAblakTeszt, FilterDialogAndPreviewGoThroughTheirSeams)
{
    TZododoTallozForm w;
    std::vector<std::tuple<int, QString, int, QString>> nyomtatasok;
    w.Nyomtatas = [&](int id, const QString& eszkoz, int mod, const QString& tabla) {
        nyomtatasok.emplace_back(id, eszkoz, mod, tabla);
        return true;
    };
    // The dialog narrows the list to the euro invoice.
    bool euro = false;
    // Reads euro at each call: without a condition the three invoices are listed, and once the
    // dialog has set the flag the same callback narrows the list.
    w.SzuresFeltetelek = [&] {
        TZododoSzuresFeltetelek f;
        if (euro) {
            f.Feltetel = QStringLiteral(" AND sz.devizanem = ?");
            f.Ertekek = {QStringLiteral("EUR")};
        }
        return f;
    };
    // Returning true means the dialog was accepted and makes the window list again. Having this
    // callback is also what enables SzuresAct, which is disabled in the first test.
    w.SzuresAblak = [&](QWidget* szulo) {
        EXPECT_EQ(szulo, &w);
        euro = true;
        return true;
    };
    // The stored file name makes this an e-invoice; it is written before the window loads its
    // rows.
    k.Sql(QStringLiteral("update zododo set ezododofile = 'e.pdf' where id = ?"), {eur});
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(Szamok(w).size(), 3);
    ASSERT_TRUE(w.Muvelet(QStringLiteral("SzuresAct"))->isEnabled());
    w.Muvelet(QStringLiteral("SzuresAct"))->trigger();
    EXPECT_EQ(Szamok(w), QStringList{QStringLiteral("E2024/00004")});
    EXPECT_EQ(w.OsszesenFelirat->text(),
              QStringLiteral("Nettó: 1 500,00 EUR    ÁFA: 405,00 EUR    Bruttó: 1 905,00 EUR    "
                             "Kintlévőség: 0,00 EUR"));
    // An e-invoice is previewed in mode 10 from the stored invoice.
    w.Muvelet(QStringLiteral("ElokepAct"))->trigger();
    // The narrowed list has a single row, so the preview takes the euro invoice without any
    // positioning.
    ASSERT_EQ(nyomtatasok.size(), 1u);
    EXPECT_EQ(nyomtatasok[0], std::make_tuple(eur, QStringLiteral("Screen"), 10, QStringLiteral("zododo")));
    EXPECT_TRUE(uzenetek.uzenetek.empty());
}

} // namespace
