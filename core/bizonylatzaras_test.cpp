/*
 * Checks the closing panel's captions, value names and hide option by building panels with
 * replaced right and setting functions. The login state and the company database are therefore not
 * needed, but the remembered ticks still pass through GetRegFuggo. The one remembered tick that is
 * asserted belongs to a hidden print box, which the code settles without a read.
 */
#include "core/bizonylatzaras.h"

#include <QSettings>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"

namespace {

// Grants every right, so the hide option depends on the caller alone.
const CsendesJog VanJog = [](const QString&) { return true; };
// Hands back the default it is given, so a panel built with it shows the defaults written into the
// panel code.
const CegBeallitas Alapertek = [](const QString&, const QString& alap) { return alap; };

// Each row is one caller built without markers, so neither the electronic nor the modifying mode
// is on. The expected texts are written out in full, so a change of the trailing space in Label2
// or of a value name fails too.
TEST(BizonylatZarasPanel, CaptionsByCaller)
{
    const struct {
        const char* hivo;
        const char* kep;
        const char* cim;
        const char* label1;
        const char* label2;
        const char* nyomtatas;
        const char* email;
        const char* kieg;
        const char* emailNev;
    } esetek[] = {
        {"ZododoKiallitForm", "BigZododo", "Számla véglegesítése", "Véglegesíthető a számla kiállítása?",
         "( FIGYELEM! A számla a kiállítást követően már nem módosítható! )", "Számla azonnali nyomtatása",
         "Számla azonnali küldése e-mailben", "", "SimplePanelForm CBEmailKell"},
        {"AjanlatKiallitForm", "BigArajanlat", "Árajánlat véglegesítése", "Véglegesíthető az árajánlat kiállítása?",
         "( Alább kiválaszthatja, hogy mi történjen a kiállítást követően! ) ", "Árajánlat azonnali nyomtatása",
         "Árajánlat azonnali küldése e-mailben", "Árajánlat végösszesen értékének elrejtése",
         "SimplePanelForm AJANLATKIALLITFORM CBEmailKell"},
        {"DijbekeroKiallitForm", "BigProforma", "Díjbekérő véglegesítése", "Véglegesíthető a díjbekérő kiállítása?",
         "( Alább kiválaszthatja, hogy mi történjen a kiállítást követően! ) ", "Díjbekérő azonnali nyomtatása",
         "Díjbekérő azonnali küldése e-mailben", "", "SimplePanelForm DIJBEKEROKIALLITFORM CBEmailKell"},
        {"TigkiallitForm", "BigIgazolas", "Teljesítési igazolás rögzítése",
         "Befejezi a teljesítési igazolás rögzítését?",
         "( Alább kiválaszthatja, hogy mi történjen a rögzítést követően! ) ",
         "Teljesítési igazolás azonnali nyomtatása", "Teljesítési igazolás azonnali küldése e-mailben", "",
         "SimplePanelForm TIGKIALLITFORM CBEmailKell"},
        {"SzallitolevelKiallitForm", "BigSzallitolevel", "Szállítólevél véglegesítése",
         "Véglegesíthető a szállítólevél kiállítása?",
         "( Alább kiválaszthatja, hogy mi történjen a kiállítást követően! ) ", "Szállítólevél azonnali nyomtatása",
         "Szállítólevél azonnali küldése e-mailben", "Árak elrejtése a bizonylaton",
         "SimplePanelForm SZALLITOLEVELKIALLITFORM CBEmailKell"},
    };
    for (const auto& e : esetek) {
        // Names the caller in the failure message, as all rows share the same checks.
        SCOPED_TRACE(e.hivo);
        const BizonylatZarasPanel p = BizonylatZarasPanelOsszeallitasa(QString::fromUtf8(e.hivo), QString(), VanJog,
                                                                       Alapertek);
        EXPECT_EQ(p.FejlecKep, QString::fromUtf8(e.kep));
        EXPECT_EQ(p.Cim, QString::fromUtf8(e.cim));
        EXPECT_EQ(p.Label1, QString::fromUtf8(e.label1));
        EXPECT_EQ(p.Label2, QString::fromUtf8(e.label2));
        EXPECT_EQ(p.NyomtatasFelirat, QString::fromUtf8(e.nyomtatas));
        EXPECT_EQ(p.EmailFelirat, QString::fromUtf8(e.email));
        EXPECT_EQ(p.Kieg1Felirat, QString::fromUtf8(e.kieg));
        // An empty kieg text in the row means that no option is expected: *e.kieg is then the
        // closing zero character.
        EXPECT_EQ(p.Kieg1Elokeszitve(), *e.kieg != 0);
        EXPECT_EQ(p.EmailErtekNev, QString::fromUtf8(e.emailNev));
        EXPECT_TRUE(p.NyomtatasLathato);
    }
    // The caller's name is compared in upper case.
    EXPECT_EQ(BizonylatZarasPanelOsszeallitasa(QStringLiteral("ZODODOKIALLITFORM"), QString(), VanJog, Alapertek).Cim,
              QStringLiteral("Számla véglegesítése"));
}

TEST(BizonylatZarasPanel, ElectronicInvoiceAndHideOptionDefaults)
{
    const BizonylatZarasPanel e = BizonylatZarasPanelOsszeallitasa(QStringLiteral("ZododoKiallitForm"),
                                                                   QStringLiteral("|EZODODO|"), VanJog, Alapertek);
    EXPECT_FALSE(e.NyomtatasLathato);
    // False whatever the store holds, since a hidden print box is not looked up.
    EXPECT_FALSE(e.NyomtatasBepipalva);
    EXPECT_EQ(e.EmailFelirat, QStringLiteral("Elektronikus számla azonnali küldése e-mailben"));
    EXPECT_EQ(e.EmailErtekNev, QStringLiteral("SimplePanelForm CBEmailKell EZODODO"));
    EXPECT_EQ(e.NyomtatasErtekNev, QStringLiteral("SimplePanelForm CBNyomtatasKell EZODODO"));

    // Records the codes asked for, in order.
    QStringList kerdezett;
    const CsendesJog jog = [&](const QString& kod) {
        kerdezett << kod;
        return true;
    };
    // "1" for the quote setting and "0" for the rest ticks the option in both kinds, because the
    // delivery note setting has the opposite sense.
    const CegBeallitas beallitas = [](const QString& kulcs, const QString&) {
        return kulcs == u"Árajánlat végösszesen elrejtése" ? QStringLiteral("1") : QStringLiteral("0");
    };
    EXPECT_TRUE(BizonylatZarasPanelOsszeallitasa(QStringLiteral("AjanlatKiallitForm"), QString(), jog, beallitas)
                    .Kieg1Bepipalva);
    // Prices printed on delivery notes ("1", the default) leave the option unticked.
    EXPECT_FALSE(BizonylatZarasPanelOsszeallitasa(QStringLiteral("SzallitolevelKiallitForm"), QString(), jog, Alapertek)
                     .Kieg1Bepipalva);
    EXPECT_TRUE(BizonylatZarasPanelOsszeallitasa(QStringLiteral("SzallitolevelKiallitForm"), QString(), jog, beallitas)
                    .Kieg1Bepipalva);
    // Three builds with the recording function give three entries: one question for each panel,
    // about its own kind only.
    EXPECT_EQ(kerdezett, (QStringList{QStringLiteral("BEALLIT_ARAJANLAT"), QStringLiteral("BEALLIT_SZALLITOLEVEL"),
                                      QStringLiteral("BEALLIT_SZALLITOLEVEL")}));
    // The setting alone would tick the option, but without the right it is not prepared, so even
    // both choices together do not show it.
    const BizonylatZarasPanel nincsJog = BizonylatZarasPanelOsszeallitasa(
        QStringLiteral("AjanlatKiallitForm"), QString(), [](const QString&) { return false; }, beallitas);
    EXPECT_FALSE(nincsJog.Kieg1Elokeszitve());
    EXPECT_FALSE(Kieg1Lathato(nincsJog, true, true));
    const BizonylatZarasPanel van = BizonylatZarasPanelOsszeallitasa(QStringLiteral("SzallitolevelKiallitForm"),
                                                                     QString(), VanJog, Alapertek);
    // Either choice is enough; with neither there is no output to hide anything on.
    EXPECT_TRUE(Kieg1Lathato(van, true, false));
    EXPECT_TRUE(Kieg1Lathato(van, false, true));
    EXPECT_FALSE(Kieg1Lathato(van, false, false));
}

} // namespace
