/*
 * Defines which handling settings exist, their defaults and choices, and saves them.
 * KezelesKulcsok is the central list: both halves of the save walk it, and each entry says whether
 * its value belongs to the machine or to the company. The combo lists pair a caption with the
 * stored text and settle which item stands in for an unknown text. KezelesMentese also updates the
 * login state, so the new Enter navigation and filter memory are there without a new login.
 */
#include "shell/kezelesbeallitas.h"

#include "core/uzenet.h"

namespace {

const QString k0 = QStringLiteral("0");
const QString k1 = QStringLiteral("1");

} // namespace

// The position of an entry matters: KezelesKulcsok pairs it with the default at the same index.
const QList<TValasztek>& KezelesJelolok()
{
    static const QList<TValasztek> l{
        {QStringLiteral("Folyamatos rögzítés közben üzenet"),
         QStringLiteral("Folyamatos rögzítés üzemmódban a mentés után legyen üzenet")},
        {QStringLiteral("Számlák áttekintésénél ugrás az elejére"),
         QStringLiteral("Bizonylatok áttekintésénél ugrás a táblázat első sorára")},
        {QStringLiteral("Program kilépéskor üzenet"),
         QStringLiteral("Programból történő kilépéskor mindig legyen figyelmeztető üzenet")},
        {QStringLiteral("Információs pult megjelenítése"),
         QStringLiteral("Információs pult megjelenítése a program indulásakor")},
        {QStringLiteral("Kimutatások előtt mindig legyen szűrés"),
         QStringLiteral("A bizonylatok áttekintése és a kimutatások előtt mindig legyen szűrő ablak")},
        {TermekSzuresKulcs, QStringLiteral("Szolgáltatás- és cikktörzs szűrés megjegyzése bizonylat kiállításakor")},
        {QStringLiteral("Villámszűrés"),
         QStringLiteral("Megnevezésre (névre) történő villámszűrés a partner- és cikktörzsben")},
        {QStringLiteral("Kép gyorsnézet terméktörzs"),
         QStringLiteral("Kép gyorsnézet megjelenítése a terméknyilvántartás ablakban")},
    };
    return l;
}

QList<TBeallitasKulcs> KezelesKulcsok(const MainAllapot& m)
{
    // An empty machine name never counts as the server, even when the server's name is empty too;
    // letter case is ignored.
    const bool szerveren = !m.AktualisGepNev.isEmpty()
                           && m.AktualisGepNev.compare(m.SzerverGepNev, Qt::CaseInsensitive) == 0;
    // One default for each box of KezelesJelolok, in the same order. The loop below runs to the
    // size of that list, so a box added or moved there needs the same change here, or the index
    // runs past the array or a box gets its neighbour's default.
    const QString alap[] = {k0, k0, k1, k1, k0, k0, k0, Jelzo(szerveren)};
    QList<TBeallitasKulcs> k{{NavigalasKulcs, QStringLiteral("Enter"), true}};
    for (int i = 0; i < KezelesJelolok().size(); ++i)
        k.append({KezelesJelolok()[i].felirat, alap[i], true});
    // The wheel key at the end is given without true, so its gepi flag stays false and it goes to
    // the company's settings instead of the machine's.
    k += QList<TBeallitasKulcs>{
        {QStringLiteral("Termék felajánlás mező"), QStringLiteral("MEGNEVEZES"), true},
        {QStringLiteral("Számla szűrés felajánlás mező"), QStringLiteral("UGYFELNEV"), true},
        {QStringLiteral("Számla szűrés dátum intervallum"), QStringLiteral("EV"), true},
        {QStringLiteral("Mentés figyelmeztetés nap"), QStringLiteral("7"), true},
        {AutMentesKulcs, k1, true},
        {QStringLiteral("Automatamentés max fájlok"), QStringLiteral("5"), true},
        {AutMentesHelyKulcs, m.ProgramUtvonal + QStringLiteral("/Automatikus mentés"), true},
        {EgerGorgetesKulcs, k1},
    };
    return k;
}

// The 1 is the fallback index: an unknown stored text shows Termékkód, while a key not stored yet
// gets the default MEGNEVEZES from KezelesKulcsok.
const TValasztoLista& TermekFelajanlasLista()
{
    static const TValasztoLista l = TValasztoLista::Keszites(
        {{u"Megnevezés", u"MEGNEVEZES"}, {u"Termékkód", u"TERMEKKOD"}}, 1);
    return l;
}

// Unknown text falls back to index 3, Teljesítés dátuma.
const TValasztoLista& SzuresMezoLista()
{
    static const TValasztoLista l = TValasztoLista::Keszites({{u"Számlaszám", u"ZODODOSZAM"},
                                                              {u"Partner neve", u"UGYFELNEV"},
                                                              {u"Számla kelte", u"KELT"},
                                                              {u"Teljesítés dátuma", u"TELJESITES"}},
                                                             3);
    return l;
}

// Unknown text falls back to index 0, no date filter.
const TValasztoLista& SzuresIdoszakLista()
{
    static const TValasztoLista l = TValasztoLista::Keszites({{u"Nincs dátum szűrés", u"-"},
                                                              {u"Aktuális év", u"EV"},
                                                              {u"Aktuális hónap", u"HO"},
                                                              {u"Aktuális hét", u"HET"},
                                                              {u"Aktuális nap", u"NAP"}},
                                                             0);
    return l;
}

const TValasztoLista& MentesFigyelmeztetesLista()
{
    static const TValasztoLista l = [] {
        TValasztoLista m;
        m.elemek.append({QStringLiteral("Kikapcsolva"), k0});
        // Item i holds the text of i, which makes 32 items with the switched-off one. An unknown
        // text such as 45 ends at item 0, Kikapcsolva.
        for (int i = 1; i <= 31; ++i)
            m.elemek.append({QString::number(i) + QStringLiteral(" naponta"), QString::number(i)});
        return m;
    }();
    return l;
}

const TValasztoLista& AutMentesLista()
{
    static const TValasztoLista l = TValasztoLista::Keszites(
        {{u"Kikapcsolva", u"0"}, {u"Napi egyszer", u"1"}, {u"Minden kilépéskor", u"2"}}, 1);
    return l;
}

// A stored 4 isn't offered and becomes 5, the item at index 1.
const TValasztoLista& AutMentesFajlokLista()
{
    static const TValasztoLista l = TValasztoLista::Keszites({{u"Utolsó 3 mentés", u"3"},
                                                              {u"Utolsó 5 mentés", u"5"},
                                                              {u"Utolsó 7 mentés", u"7"},
                                                              {u"Utolsó 10 mentés", u"10"},
                                                              {u"Utolsó 14 mentés", u"14"},
                                                              {u"Utolsó 30 mentés", u"30"},
                                                              {u"Minden megtartása", u"0"}},
                                                             1);
    return l;
}

bool KezelesMentese(QSqlDatabase ceg, const TBeallitasErtekek& ertekek, bool egerGorgetesUj)
{
    // The question must come before the first write, because nothing below is taken back.
    if (egerGorgetesUj && !IgenNemKerdes(QStringLiteral("Figyelmeztetés"), EgerGorgetesKerdes))
        return false;
    MainAllapot& m = Main();
    const QList<TBeallitasKulcs> kulcsok = KezelesKulcsok(m);
    GepiErtekekMentese(kulcsok, ertekek);
    // Any text but Enter, a missing key included, turns Enter navigation off.
    m.EnterNavigacio = ertekek.value(NavigalasKulcs) == QStringLiteral("Enter");
    m.TermekSzuresMegtartasa = ertekek.value(TermekSzuresKulcs) == k1;
    // Only the result of the company write is returned; the machine values and the login state
    // have been handled by then.
    return CegesErtekekMentese(ceg, kulcsok, ertekek);
}
