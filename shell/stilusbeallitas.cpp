/*
 * Holds the style settings of printed documents as two tables built on first use, plus the font
 * choice and the save. StilusJelolok lists the check boxes, and StilusKulcsok builds the full key
 * list from it, so both keep one order. StilusMentese refuses a pair of unticked emphases before
 * it hands the values to the shared company save.
 */
#include "shell/stilusbeallitas.h"

#include "core/uzenet.h"

const QList<TValasztek>& StilusJelolok()
{
    static const QList<TValasztek> l{
        {TetelnevVastagKulcs, QStringLiteral("Tétel elnevezés kiemelése vastag betűvel")},
        {MegjegyzesDoltKulcs, QStringLiteral("Tétel megjegyzése dőlt betűvel")},
        {QStringLiteral("Bizonylat rácsozás"), QStringLiteral("Sorokat elválasztó rácsozás")},
        {QStringLiteral("Bizonylat sorok sorszamozasa"), QStringLiteral("Sorok sorszámozása")},
        {QStringLiteral("Mennyisegek osszegzese"), QStringLiteral("Mennyiség oszlop összegzése")},
        {QStringLiteral("Keret megjelenitese"), QStringLiteral("Keretbe foglalt fejléc (régies stílus)")},
        {QStringLiteral("Fejléc minden oldalon"), QStringLiteral("Fejléc megjelenítése minden oldalon")},
    };
    return l;
}

const QList<TBeallitasKulcs>& StilusKulcsok()
{
    // The default at index i belongs to the check box at index i, so a new check box needs its
    // default at the same place. For example i = 4, the quantity total, starts as "0".
    static const QList<TBeallitasKulcs> k = [] {
        const QString alap[] = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
        QList<TBeallitasKulcs> l{{BizonylatFontKulcs, QStringLiteral("Trebuchet MS")}};
        for (int i = 0; i < StilusJelolok().size(); ++i)
            l.append({StilusJelolok()[i].felirat, alap[i]});
        l.append({SatirSzinKulcs, QStringLiteral("16309203")});
        l.append({FizetveSzinKulcs, QStringLiteral("32768")});
        return l;
    }();
    return k;
}

QString StilusBetutipus(const QStringList& telepitett, const QString& tarolt)
{
    if (telepitett.contains(tarolt))
        return tarolt;
    const QString palatino = QStringLiteral("Palatino Linotype");
    if (telepitett.contains(palatino))
        return palatino;
    // On an empty list value(0) gives an empty string, where indexing would be out of range.
    return telepitett.value(0);
}

bool StilusMentese(QSqlDatabase ceg, const TBeallitasErtekek& ertekek)
{
    const QString igen = QStringLiteral("1");
    // A key absent from the values reads as an empty string and so counts as unticked.
    if (ertekek.value(TetelnevVastagKulcs) != igen && ertekek.value(MegjegyzesDoltKulcs) != igen) {
        FigyelmeztetoUzenet(StilusKiemelesUzenet, QStringLiteral("Figyelmeztetés"));
        return false;
    }
    return CegesErtekekMentese(ceg, StilusKulcsok(), ertekek);
}
