/*
 * Holds the fixed table of right codes with their captions and places in the rights window, and
 * the functions that read it. The table is built at compile time and never changes, so callers may
 * keep the span or the entry pointers they get for as long as the program runs. Its order carries
 * meaning, because both the full list and the list of window codes are handed out in that order.
 * The page number of an entry is a position in the caption list of JogosultsagLapok, so the two
 * must be changed together.
 */
#include "core/jogosultsagkodok.h"

namespace {

using H = TJogosultsagKod::Hely;

// Builds an entry for a plain group: one box with its own caption. The column caption stays empty,
// which is what tells it from an entry made by Racs.
constexpr TJogosultsagKod Doboz(int lap, const char16_t* csoport, const char* kod, const char16_t* felirat)
{
    return {H::Lap, lap, csoport, kod, felirat, u""};
}

// Builds an entry for a grid group, where a box is found by row and column. The row caption goes
// into Felirat and the column caption into Oszlop, so entries of one row must repeat the same sor
// text. For example DEVIZANEM_UJ and DEVIZANEM_TOROL share the row "Pénznemek" and differ in the
// column.
constexpr TJogosultsagKod Racs(int lap, const char16_t* csoport, const char* kod, const char16_t* sor,
                               const char16_t* oszlop)
{
    return {H::Lap, lap, csoport, kod, sor, oszlop};
}

// The captions used more than once are kept as constants, so that the entries of a group carry
// exactly the same text. They are UTF-16 literals with static lifetime; the entries store just the
// pointers and the text becomes a QString when one of the struct's Szoveg methods is called.
constexpr const char16_t* kPartner = u"Partnernyilvántartás";
constexpr const char16_t* kTermek = u"Szolgáltatás- és cikktörzs";
constexpr const char16_t* kKimutatas = u"Kimutatások";
// This and kNyomtatas are the two column captions of the kKimutatas grid. A row need not fill
// both: "Grafikonos kimutatások" has an entry for viewing and none for printing.
constexpr const char16_t* kMegtekintes = u"Megtekintés";
constexpr const char16_t* kNyomtatas = u"Nyomtatás";
constexpr const char16_t* kSzamlazas = u"Számlázás";
constexpr const char16_t* kTig = u"Teljesítési igazolás";
constexpr const char16_t* kArajanlat = u"Árajánlat";
constexpr const char16_t* kDijbekero = u"Díjbekérő";
constexpr const char16_t* kSzallito = u"Szállítólevél";
constexpr const char16_t* kBejovo = u"Bejövő számla";
constexpr const char16_t* kPenztar = u"Házipénztár";
constexpr const char16_t* kPenzugy = u"Pénzügyi funkciók";
constexpr const char16_t* kTorzs = u"Törzsadatok";
// kUj, kModosit and kTorol are the columns of the kTorzs grid. The last two also serve as ordinary
// box captions in plain groups such as kTig, so a change of their wording shows in both places.
constexpr const char16_t* kUj = u"Új tétel";
constexpr const char16_t* kModosit = u"Módosítás";
constexpr const char16_t* kTorol = u"Törlés";
// Used in two roles: as the caption of a single box in groups such as kSzamlazas, and as the name
// of a whole group on page 4.
constexpr const char16_t* kBeallitas = u"Beállítások";
constexpr const char16_t* kLista = u"Lista nyomtatása, exportálása";

// Each entry gives page, group, code and caption. Codes must be written in upper case, because
// JogosultsagKodKeresese upper-cases the text it is given but not the table's side; a lower-case
// entry would never be found. A code must also appear once, since the search stops at the first
// match. A new entry belongs beside the others of its page and group, as the order here is the
// order callers receive. The last two entries name their place directly, because Doboz and Racs
// always produce page entries; their page number 0 does not mean the first page.
constexpr TJogosultsagKod kKodok[] = {
    Doboz(0, kPartner, "PARTNER_UJ", u"Új partner rögzítése"),
    Doboz(0, kPartner, "PARTNER_MODOSIT", u"Partner módosítása"),
    Doboz(0, kPartner, "PARTNER_TOROL", u"Partner törlése"),
    Doboz(0, kPartner, "PARTNER_MEGTEKINT", u"Partner adatlap megtekintése"),
    Doboz(0, kPartner, "PARTNERNYILV_BELEP", u"Partnernyilvántartás megtekintése"),
    Doboz(0, kPartner, "PARTNERLISTA_NYOMTATAS", kLista),
    Doboz(0, kPartner, "PARTNER_XLS_IMPORT", u"Adatok importálása XLS fájlból"),
    Doboz(0, kPartner, "BORITEK_CIMZESE", u"Boríték címzése"),
    Doboz(0, kPartner, "PARTNER_ETIKETT", u"Partner etikett készítése"),

    Doboz(0, kTermek, "TERMEK_UJ", u"Új tétel rögzítése"),
    Doboz(0, kTermek, "TERMEK_MODOSIT", u"Tétel módosítása"),
    Doboz(0, kTermek, "TERMEK_TOROL", u"Tétel törlése"),
    Doboz(0, kTermek, "TERMEK_MEGTEKINT", u"Tétel adatlap megtekintése"),
    Doboz(0, kTermek, "TERMEKNYILV_BELEP", u"Szolgáltatás- és cikktörzs megtekintése"),
    Doboz(0, kTermek, "TERMEKLISTA_NYOMTATAS", kLista),
    Doboz(0, kTermek, "TERMEK_XLS_IMPORT", u"Adatok importálása XLS fájlból"),
    Doboz(0, kTermek, "AFAKULCS_CSOPMOD", u"ÁFA kulcsok csoportos módosítása"),
    Doboz(0, kTermek, "TOMEGES_ATARAZAS", u"Tömeges átárazás funkció"),

    Racs(0, kKimutatas, "GRAFIKON_BELEP", u"Grafikonos kimutatások", kMegtekintes),
    Racs(0, kKimutatas, "PARTNERTOPLISTA_BELEP", u"Partnerforgalom kimutatás", kMegtekintes),
    Racs(0, kKimutatas, "PARTNERTOPLISTA_NYOMTATAS", u"Partnerforgalom kimutatás", kNyomtatas),
    Racs(0, kKimutatas, "TERMEKTOPLISTA_BELEP", u"Tételforgalmi kimutatás", kMegtekintes),
    Racs(0, kKimutatas, "TERMEKTOPLISTA_NYOMTATAS", u"Tételforgalmi kimutatás", kNyomtatas),
    Racs(0, kKimutatas, "AFAANAL_BELEP", u"Egyszerűsített ÁFA-analitika", kMegtekintes),
    Racs(0, kKimutatas, "FELADASKONYVELESNEK_BELEP", u"Általános feladás készítése", kMegtekintes),
    Racs(0, kKimutatas, "PTGSZLA_BELEP", u"Adóhatósági ellenőrzési adatszolg.", kMegtekintes),

    Doboz(1, kSzamlazas, "ZODODONYILV_BELEP", u"Számlák áttekintése"),
    Doboz(1, kSzamlazas, "ZODODO_UJ", u"Új számla kiállítása"),
    Doboz(1, kSzamlazas, "ZODODO_FELRETESZ", u"Számla félretétele"),
    Doboz(1, kSzamlazas, "ZODODO_HELYESBIT", u"Módosítás (helyesbítés)"),
    Doboz(1, kSzamlazas, "ZODODO_STORNO", u"Érvénytelenítés (stornózás)"),
    Doboz(1, kSzamlazas, "ZODODOLISTA_NYOMTATAS", kLista),
    Doboz(1, kSzamlazas, "ZODODO_ELOKEP", u"Számla megtekintése"),
    Doboz(1, kSzamlazas, "ZODODO_BESZAMIT", u"Számla beszámítása (pl. előleg)"),
    Doboz(1, kSzamlazas, "ZODODOCSOP_MODOSITAS", u"Számlacsoport utólagos módosítása"),
    Doboz(1, kSzamlazas, "KEZIZODODO_KEZELESE", u"Kézi számlák rögzítése, módosítása"),
    Doboz(1, kSzamlazas, "NAVBEKOTES", u"NAV bekötés funkciók"),
    Doboz(1, kSzamlazas, "BEALLIT_ZODODOZAS", kBeallitas),

    Doboz(1, kTig, "TIG_BELEP", u"Teljesítési igazolások áttekintése"),
    Doboz(1, kTig, "TIG_UJ", u"Új teljesítési igazolás rögzítése"),
    Doboz(1, kTig, "TIG_MODOSIT", kModosit),
    Doboz(1, kTig, "TIG_TOROL", kTorol),
    Doboz(1, kTig, "TIG_LISTANYOMTATAS", kLista),
    Doboz(1, kTig, "TIG_NYOMTATAS", u"Teljesítési igazolás nyomtatása"),
    Doboz(1, kTig, "BEALLIT_TIG", kBeallitas),

    Doboz(2, kArajanlat, "ARAJANLATNYILV_BELEP", u"Árajánlatok áttekintése"),
    Doboz(2, kArajanlat, "ARAJANLAT_UJ", u"Új árajánlat kiállítása"),
    Doboz(2, kArajanlat, "ARAJANLAT_MODOSIT", kModosit),
    Doboz(2, kArajanlat, "ARAJANLAT_TOROL", kTorol),
    Doboz(2, kArajanlat, "ARAJANLAT_LISTANYOMTATAS", kLista),
    Doboz(2, kArajanlat, "ARAJANLAT_NYOMTATAS", u"Árajánlat nyomtatása"),
    Doboz(2, kArajanlat, "ARAJANLAT_STATUSZ", u"Állapot módosítása"),
    Doboz(2, kArajanlat, "BEALLIT_ARAJANLAT", kBeallitas),

    Doboz(2, kDijbekero, "DIJBEKERONYILV_BELEP", u"Díjbekérők áttekintése"),
    Doboz(2, kDijbekero, "DIJBEKERO_UJ", u"Új díjbekérő kiállítása"),
    Doboz(2, kDijbekero, "DIJBEKERO_MODOSIT", kModosit),
    Doboz(2, kDijbekero, "DIJBEKERO_TOROL", kTorol),
    Doboz(2, kDijbekero, "DIJBEKERO_LISTANYOMTATAS", kLista),
    Doboz(2, kDijbekero, "DIJBEKERO_NYOMTATAS", u"Díjbekérő nyomtatása"),
    Doboz(2, kDijbekero, "DIJBEKERO_STATUSZ", u"Állapot módosítása"),
    Doboz(2, kDijbekero, "BEALLIT_DIJBEKERO", kBeallitas),

    Doboz(2, kSzallito, "SZALLITOLEVEL_BELEP", u"Szállítólevelek áttekintése"),
    Doboz(2, kSzallito, "SZALLITOLEVEL_UJ", u"Új szállítólevél kiállítása"),
    Doboz(2, kSzallito, "SZALLITOLEVEL_MODOSIT", kModosit),
    Doboz(2, kSzallito, "SZALLITOLEVEL_TOROL", kTorol),
    Doboz(2, kSzallito, "SZALLITOLEVEL_LISTANYOMTATAS", kLista),
    Doboz(2, kSzallito, "SZALLITOLEVEL_NYOMTATAS", u"Szállítólevél nyomtatása"),
    Doboz(2, kSzallito, "BEALLIT_SZALLITOLEVEL", kBeallitas),

    Doboz(2, kBejovo, "BEJOVOZODODO_BELEP", u"Számlák áttekintése"),
    Doboz(2, kBejovo, "BEJOVOZODODO_UJ", u"Új számla rögzítése"),
    Doboz(2, kBejovo, "BEJOVOZODODO_MODOSIT", kModosit),
    Doboz(2, kBejovo, "BEJOVOZODODO_TOROL", kTorol),
    Doboz(2, kBejovo, "BEJOVOZODODO_LISTANYOMTATAS", kLista),
    Doboz(2, kBejovo, "BEJOVOZODODO_MEGTEKINT", u"Számla megtekintése"),
    Doboz(2, kBejovo, "BEJOVOZODODO_PATHMODOSIT", u"Hiv. elérési útvonal módosítása"),
    Doboz(2, kBejovo, "BEJOVOZODODO_ONLINEIMPORT", u"Számlák online importálása"),

    Doboz(3, kPenztar, "HAZIPENZTAR_BELEP", u"Házipénztár áttekintése"),
    Doboz(3, kPenztar, "HAZIPENZTAR_UJ", u"Új pénztárbizonylat"),
    Doboz(3, kPenztar, "HAZIPENZTAR_MODOSITAS", kModosit),
    Doboz(3, kPenztar, "HAZIPENZTAR_TOROL", kTorol),
    Doboz(3, kPenztar, "HAZIPENZTARBIZONYLAT_NYOMTATAS", u"Pénztárbizonylat nyomtatása"),
    Doboz(3, kPenztar, "HAZIPENZTAR_JELENTESNYOMTATAS", u"Pénztárjelentés nyomtatása"),
    Doboz(3, kPenztar, "HAZIPENZTAR_ZARASKEZELES", u"Időszak zárása / feloldása"),
    Doboz(3, kPenztar, "BEALLIT_HAZIPENZTAR", kBeallitas),

    Doboz(3, kPenzugy, "KIEGY_BELEPES", u"Kiegyenlítések megtekintése"),
    Doboz(3, kPenzugy, "KIEGY_KEZELES", u"Kiegyenlítések kezelése"),
    Doboz(3, kPenzugy, "EGYENLEGKOZLO_UJ", u"Egyenlegközlő készítése"),
    Doboz(3, kPenzugy, "FIZEMLEKEZTETO_UJ", u"Fizetési emlékeztető készítése"),
    Doboz(3, kPenzugy, "FIZETESIFELSZOLITAS_UJ", u"Fizetési felszólítás készítése"),

    Racs(4, kTorzs, "DEVIZANEM_UJ", u"Pénznemek", kUj),
    Racs(4, kTorzs, "DEVIZANEM_MODOSIT", u"Pénznemek", kModosit),
    Racs(4, kTorzs, "DEVIZANEM_TOROL", u"Pénznemek", kTorol),
    Racs(4, kTorzs, "ARFOLYAM_UJ", u"Árfolyamok", kUj),
    Racs(4, kTorzs, "ARFOLYAM_MODOSIT", u"Árfolyamok", kModosit),
    Racs(4, kTorzs, "ARFOLYAM_TOROL", u"Árfolyamok", kTorol),
    Racs(4, kTorzs, "AFAKULCS_UJ", u"ÁFA kulcsok", kUj),
    Racs(4, kTorzs, "AFAKULCS_MODOSIT", u"ÁFA kulcsok", kModosit),
    Racs(4, kTorzs, "AFAKULCS_TOROL", u"ÁFA kulcsok", kTorol),
    Racs(4, kTorzs, "FIZMOD_UJ", u"Fizetési módok", kUj),
    Racs(4, kTorzs, "FIZMOD_MODOSIT", u"Fizetési módok", kModosit),
    Racs(4, kTorzs, "FIZMOD_TOROL", u"Fizetési módok", kTorol),
    Racs(4, kTorzs, "CSOPORTOK_UJ", u"Csoportosítások", kUj),
    Racs(4, kTorzs, "CSOPORTOK_MODOSIT", u"Csoportosítások", kModosit),
    Racs(4, kTorzs, "CSOPORTOK_TOROL", u"Csoportosítások", kTorol),
    Racs(4, kTorzs, "MEGJEGYSABLON_UJ", u"Sablonszövegek", kUj),
    Racs(4, kTorzs, "MEGJEGYSABLON_MODOSIT", u"Sablonszövegek", kModosit),
    Racs(4, kTorzs, "MEGJEGYSABLON_TOROL", u"Sablonszövegek", kTorol),
    Racs(4, kTorzs, "SZALLITOIPROFIL_UJ", u"Szállítói profilok", kUj),
    Racs(4, kTorzs, "SZALLITOIPROFIL_MODOSIT", u"Szállítói profilok", kModosit),
    Racs(4, kTorzs, "SZALLITOIPROFIL_TOROL", u"Szállítói profilok", kTorol),
    Racs(4, kTorzs, "IRSZ_UJ", u"Irányítószámok", kUj),
    Racs(4, kTorzs, "IRSZ_MODOSIT", u"Irányítószámok", kModosit),
    Racs(4, kTorzs, "IRSZ_TOROL", u"Irányítószámok", kTorol),

    Doboz(4, kBeallitas, "BEALLIT_CEGESCIMADATOK", u"Céges címadatok beállítása"),
    Doboz(4, kBeallitas, "BEALLIT_ALTALANOS", u"Általános beállítások"),
    Doboz(4, kBeallitas, "BEALLIT_KEZELES", u"Kezelési beállítások"),
    Doboz(4, kBeallitas, "BEALLIT_NYOMTATO", u"Nyomtató beállítások"),
    Doboz(4, kBeallitas, "BEALLIT_SZINEK", u"Színek testre szabása"),
    Doboz(4, kBeallitas, "INFOPULT_MEGTEKINTES", u"Információs pult"),
    Doboz(4, kBeallitas, "ARMODOSITAS", u"Eladási árak és árkategória módosítása"),
    Doboz(4, kBeallitas, "KEDVEZMENYMODOSITAS", u"Kedvezmények módosítása"),
    Doboz(4, kBeallitas, "USER_OWNVIEW", u"Felhasználó más felhasználó bizonylatát is megtekintheti"),
    Doboz(4, kBeallitas, "USER_OWNEDIT", u"Felhasználó más felhasználó bizonylatát is módosíthatja"),
    Doboz(4, kBeallitas, "USER_OWNDELETE", u"Felhasználó más felhasználó bizonylatát is törölheti"),

    {H::CegCsoport, 0, u"Cég kiválasztása", "CEG_BELEPES", u"Belépés engedélyezve", u""},
    {H::AblakonKivul, 0, u"", "JELSZO_MODOSITAS", u"A jelszót a felhasználó szabadon módosíthatja", u""},
};

} // namespace

std::span<const TJogosultsagKod> JogosultsagKodok()
{
    // The array converts to a span that views it without copying. It has static storage, so the
    // view stays valid after the return.
    return kKodok;
}

// The position of a caption is the Lap value of the entries on that page: 0 holds partners,
// products and reports, 1 invoicing and kTig, 2 the other documents, 3 cash desk and finance, 4
// the rest. Inserting a caption in the middle would shift later pages away from their entries, and
// nothing here checks that the numbers agree.
QStringList JogosultsagLapok()
{
    return {QStringLiteral("Alapfunkciók, kimutatások [ Alt+A ]"), QStringLiteral("Számlázás [ Alt+S ]"),
            QStringLiteral("Bizonylatok [ Alt+B ]"), QStringLiteral("Pénzügy [ Alt+P ]"),
            QStringLiteral("Egyéb funkciók [ Alt+E ]")};
}

// Walks the table from the start and returns a pointer into it, so the caller must not delete the
// result and must test it for null before use.
const TJogosultsagKod* JogosultsagKodKeresese(const QString& kod)
{
    // Spaces around the code and its letter case are forgiven: " zododo_uj " becomes ZODODO_UJ and
    // finds its entry.
    const QString k = kod.trimmed().toUpper();
    // The loop variable has to be a reference. With a copy, the address returned below would point
    // to a local object that is gone after the return.
    for (const TJogosultsagKod& j : kKodok) {
        // QLatin1String wraps the stored characters without building a QString for each entry
        // compared. It suits the table because the codes are plain ASCII.
        if (k == QLatin1String(j.Kod))
            return &j;
    }
    // Reached for an unknown code and also for an empty or blank one, as no entry has an empty
    // code.
    return nullptr;
}

// Collects the codes as new strings in a list the caller owns, leaving out what has no box on the
// window.
QStringList AblakJogosultsagKodok()
{
    QStringList l;
    for (const TJogosultsagKod& j : kKodok) {
        // The test excludes one place instead of accepting pages, so the company group's code
        // stays in. With the present table CEG_BELEPES is therefore the last element, and
        // JELSZO_MODOSITAS is the one code missing. Code that works from this list alone will not
        // touch the password right.
        if (j.Helye != TJogosultsagKod::Hely::AblakonKivul)
            l << j.KodSzoveg();
    }
    return l;
}
