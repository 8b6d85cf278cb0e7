/*
 * Moves the values of a settings panel between their stores and a map of texts, and translates
 * combo box positions to stored texts. The gepi flag of each key decides whether the company
 * database or the user scope is used, so one mixed table can be passed to both save functions and
 * each takes its own keys.
 */
#include "shell/beallitaspanellogika.h"

#include "core/beallitasok.h"
#include "core/lekerdezes.h"
#include "core/regbeallitas.h"
#include "core/uzenet.h"

TBeallitasErtekek BeallitasErtekekBetoltese(QSqlDatabase ceg, const QList<TBeallitasKulcs>& kulcsok)
{
    TBeallitasErtekek e;
    for (const TBeallitasKulcs& k : kulcsok)
        e.insert(k.kulcs, k.gepi ? GetRegFuggo(true, k.Szakasz(), k.kulcs, k.alap)
                                 : GetBeallitasKapcsolattal(ceg, k.kulcs, k.alap));
    return e;
}

bool CegesErtekekMentese(QSqlDatabase ceg, const QList<TBeallitasKulcs>& kulcsok, const TBeallitasErtekek& ertekek)
{
    try {
        // The commit runs only when every write succeeded. On an exception the transaction object
        // is destroyed before the handler runs, so it is no longer open while the message is
        // shown.
        AdatbazisTranzakcio t(ceg);
        // The failed key has been told; the unit of work takes the others back.
        return CegesErtekekIrasa(ceg, kulcsok, ertekek) && t.commit();
    } catch (const AdatbazisHiba& e) {
        FigyelmeztetoUzenet(e.Szoveg(), QStringLiteral("Figyelmeztetés"));
        return false;
    }
}

bool CegesErtekekIrasa(QSqlDatabase ceg, const QList<TBeallitasKulcs>& kulcsok, const TBeallitasErtekek& ertekek)
{
    for (const TBeallitasKulcs& k : kulcsok) {
        // Stops at the first failure and leaves the earlier writes in place; undoing them is up to
        // the caller's transaction.
        if (!k.gepi && !SetBeallitas(ceg, k.kulcs, ertekek.value(k.kulcs, k.alap)))
            return false;
    }
    return true;
}

void GepiErtekekMentese(const QList<TBeallitasKulcs>& kulcsok, const TBeallitasErtekek& ertekek)
{
    for (const TBeallitasKulcs& k : kulcsok) {
        if (k.gepi)
            SetRegFuggo(true, k.Szakasz(), k.kulcs, ertekek.value(k.kulcs, k.alap));
    }
}

TValasztoLista TValasztoLista::Keszites(std::initializer_list<std::pair<const char16_t*, const char16_t*>> elemek,
                                        int alapIndex)
{
    TValasztoLista l;
    for (const auto& [felirat, ertek] : elemek)
        l.elemek.append({QString::fromUtf16(felirat), QString::fromUtf16(ertek)});
    l.alapIndex = alapIndex;
    return l;
}

QStringList TValasztoLista::Feliratok() const
{
    QStringList l;
    for (const TValasztek& v : elemek)
        l << v.felirat;
    return l;
}

int TValasztoLista::Index(const QString& ertek) const
{
    for (int i = 0; i < elemek.size(); ++i) {
        // The first match wins when two items share a stored text.
        if (elemek[i].ertek == ertek)
            return i;
    }
    return alapIndex;
}

QString TValasztoLista::Ertek(int index) const
{
    if (index < 0 || index >= elemek.size())
        index = alapIndex;
    // QList::value gives an empty item for a bad index, so an empty list yields an empty text
    // instead of an out-of-range access.
    return elemek.value(index).ertek;
}
