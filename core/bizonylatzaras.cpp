/*
 * Turns the name of the calling window and its marker parameters into a filled
 * BizonylatZarasPanel, and stores the user's choices once the panel is accepted. The two halves
 * meet in the value names: the build step composes them and reads the remembered ticks under them,
 * and the save step writes back under the names it finds in the same struct. Rights and company
 * settings come in through two functions, which a caller may replace.
 */
#include "core/bizonylatzaras.h"

#include "core/beallitasok.h"
#include "core/jogosultsag.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/szovegrutinok.h"

namespace {

const QString Szakasz = QStringLiteral("Beállítások");

struct Hivo {
    const char16_t* nev;
    const char16_t* kep;
    const char16_t* szo;
};

// The nev texts have to be in upper case, since the caller's name is raised to upper case before
// it is compared. A caller missing from the table gets an empty picture name and captions without
// the document's word.
const Hivo Hivok[] = {
    {u"ZODODOKIALLITFORM", u"BigZododo", u"Számla"},
    {u"AJANLATKIALLITFORM", u"BigArajanlat", u"Árajánlat"},
    {u"DIJBEKEROKIALLITFORM", u"BigProforma", u"Díjbekérő"},
    {u"TIGKIALLITFORM", u"BigIgazolas", u"Teljesítési igazolás"},
    {u"SZALLITOLEVELKIALLITFORM", u"BigSzallitolevel", u"Szállítólevél"},
};

} // namespace

BizonylatZarasPanel BizonylatZarasPanelOsszeallitasa(const QString& hivoForm, const QString& parameterek,
                                                     const CsendesJog& jog, const CegBeallitas& beallitas)
{
    // An empty function argument falls back to the login state; the lambda asks Main() when it is
    // called, so it follows the company and user of that moment.
    const CsendesJog jogE = jog ? jog : [](const QString& kod) {
        return JogosultsagEllenorzesCegFelhasznalo(kod, Main().AktualisCegId, Main().AktualisFelhasznaloId, true);
    };
    const CegBeallitas beallitasE = beallitas ? beallitas
                                              : [](const QString& k, const QString& a) { return GetBeallitas(k, a); };
    const QString hivo = hivoForm.toUpper();
    const bool szamla = hivo == u"ZODODOKIALLITFORM";
    const bool igazolas = hivo == u"TIGKIALLITFORM";
    const bool ajanlat = hivo == u"AJANLATKIALLITFORM";
    const bool szallito = hivo == u"SZALLITOLEVELKIALLITFORM";
    const bool eszamla = parameterek.contains(EZododoParameter);

    BizonylatZarasPanel p;
    p.Modositas = parameterek.contains(ModositasModParameter);
    QString szo;
    for (const Hivo& h : Hivok) {
        if (hivo == QStringView(h.nev)) {
            p.FejlecKep = QString::fromUtf16(h.kep);
            szo = QString::fromUtf16(h.szo);
        }
    }
    if (szamla) {
        p.NyomtatasLathato = !eszamla;
        p.Label2 = QStringLiteral("( FIGYELEM! A számla a kiállítást követően már nem módosítható! )");
    } else {
        p.Label2 = igazolas ? QStringLiteral("( Alább kiválaszthatja, hogy mi történjen a rögzítést követően! ) ")
                            : QStringLiteral("( Alább kiválaszthatja, hogy mi történjen a kiállítást követően! ) ");
    }
    // The right is asked only for the kind that has an option. Setting Kieg1Tipp is what makes
    // Kieg1Elokeszitve() true, so a new option needs a hint too.
    if (ajanlat && jogE(QStringLiteral("BEALLIT_ARAJANLAT"))) {
        p.Kieg1Felirat = QStringLiteral("Árajánlat végösszesen értékének elrejtése");
        p.Kieg1Bepipalva = beallitasE(QStringLiteral("Árajánlat végösszesen elrejtése"), QStringLiteral("0")) == u"1";
        p.Kieg1Tipp = QStringLiteral(
            "Akkor használja ezt az opciót, amikor nincs értelme az ajánlaton szereplő tételek értékének összeadására "
            "(pl. több konstrukciót tüntetett fel)!\r\n\r\nEz a beállítás nem kerül elmentésre a bizonylathoz, a "
            "bizonylat később bármikor kinyomtatható végösszesen sorral és anélkül!\r\nA funkció alapértelmezett "
            "értéke a Beállítások\\Árajánlat beállításainál állítható!");
    } else if (szallito && jogE(QStringLiteral("BEALLIT_SZALLITOLEVEL"))) {
        p.Kieg1Felirat = QStringLiteral("Árak elrejtése a bizonylaton");
        // The setting says whether prices are printed, the box whether they are hidden, so the
        // sense turns round: "0" ticks it and the default "1" does not.
        p.Kieg1Bepipalva = beallitasE(QStringLiteral("Ár nyomtatása a szállítólevélen"), QStringLiteral("1")) == u"0";
        p.Kieg1Tipp = QStringLiteral(
            "Ez a beállítás nem kerül elmentésre a bizonylathoz, a bizonylat később bármikor kinyomtatható árral és "
            "ár nélkül!\r\nA funkció alapértelmezett értéke a Beállítások\\Szállítólevél beállításainál állítható!");
    }
    p.Cim = szo + (igazolas ? QStringLiteral(" rögzítése") : QStringLiteral(" véglegesítése"));
    if (igazolas)
        p.Label1 = QStringLiteral("Befejezi a ") + szo.toLower() + QStringLiteral(" rögzítését?");
    else if (ajanlat)
        p.Label1 = QStringLiteral("Véglegesíthető az árajánlat kiállítása?");
    else
        p.Label1 = QStringLiteral("Véglegesíthető a ") + szo.toLower() + QStringLiteral(" kiállítása?");

    // The invoice has no caller in its value names: SimplePanelForm CBEmailKell, against
    // SimplePanelForm TIGKIALLITFORM CBEmailKell. The suffix gives electronic invoices a memory of
    // their own. Changing any part loses the stored choices.
    const QString infix = szamla ? QStringLiteral(" ") : u' ' + hivo + u' ';
    const QString eUtotag = eszamla ? QStringLiteral(" EZODODO") : QString();
    p.NyomtatasErtekNev = QStringLiteral("SimplePanelForm") + infix + QStringLiteral("CBNyomtatasKell") + eUtotag;
    p.EmailErtekNev = QStringLiteral("SimplePanelForm") + infix + QStringLiteral("CBEmailKell") + eUtotag;
    p.NyomtatasFelirat = szo + QStringLiteral(" azonnali nyomtatása");
    p.EmailFelirat = eszamla ? QStringLiteral("Elektronikus számla azonnali küldése e-mailben")
                             : szo + QStringLiteral(" azonnali küldése e-mailben");
    // A hidden print box is unticked without reading the stored value; a shown one is ticked until
    // the user has chosen otherwise.
    p.NyomtatasBepipalva = p.NyomtatasLathato
                           && GetRegFuggo(true, Szakasz, p.NyomtatasErtekNev, QStringLiteral("1")) == u"1";
    p.EmailBepipalva = GetRegFuggo(true, Szakasz, p.EmailErtekNev, eszamla ? QStringLiteral("1") : QStringLiteral("0"))
                       == u"1";
    return p;
}

bool Kieg1Lathato(const BizonylatZarasPanel& p, bool nyomtatas, bool email)
{
    return p.Kieg1Elokeszitve() && (nyomtatas || email);
}

void BizonylatZarasValasztasMentese(const BizonylatZarasPanel& p, bool nyomtatas, bool email)
{
    if (p.Modositas)
        return;
    // A hidden box expresses no choice, so its stored value stays.
    if (p.NyomtatasLathato)
        SetRegFuggo(true, Szakasz, p.NyomtatasErtekNev, BoolToStr01(nyomtatas));
    SetRegFuggo(true, Szakasz, p.EmailErtekNev, BoolToStr01(email));
}
