/*
 * Fills the two lists of the rights window and keeps the rows of JOGOSULTSAGOK, where one row bars
 * one code for one user in one company and a missing row means allowed. Reading and saving bring
 * codes to the same trimmed, upper-case form, so a loaded set can be compared and saved again. The
 * save replaces the user's rows for that company as a whole, so callers pass the full list and not
 * a change to it.
 */
#include "shell/jogosultsaglogika.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/jogosultsagkodok.h"
#include "core/lekerdezes.h"
#include "shell/bejelentkezeslogika.h"
#include "shell/felhasznalologika.h"

namespace {

// The query must select the id first and the name second, since columns are read by position.
QList<TJogListaElem> Lista(QSqlDatabase rendszer, const QString& sql, const QVariantList& ertekek = {})
{
    QSqlQuery q = LekerdezesFuttatas(rendszer, sql, ertekek);
    QList<TJogListaElem> l;
    while (q.next())
        l << TJogListaElem{q.value(0).toInt(), q.value(1).toString()};
    return l;
}

} // namespace

QList<TJogListaElem> JogosultsagCegek(QSqlDatabase rendszer)
{
    return Lista(rendszer, QStringLiteral("select ID, CEGNEV from CEGEK order by CEGNEV, ID"));
}

QList<TJogListaElem> JogosultsagForrasFelhasznalok(QSqlDatabase rendszer)
{
    return Lista(rendszer,
                 QStringLiteral("select ID, FULLNAME from FELHASZNALOK where ID <> ? and ")
                     + NemToroltFelhasznaloFeltetel + QStringLiteral(" order by FULLNAME, ID"),
                 {RendszergazdaFelhasznaloId});
}

QSet<QString> LetiltottKodok(QSqlDatabase rendszer, int cegId, int felhasznaloId)
{
    QSqlQuery q = LekerdezesFuttatas(
        rendszer, QStringLiteral("select LETILTOTTFUNKCIO from JOGOSULTSAGOK where CEGID = ? and FELHASZNALOID = ?"),
        {cegId, felhasznaloId});
    QSet<QString> s;
    while (q.next())
        s.insert(q.value(0).toString().trimmed().toUpper());
    return s;
}

void JogosultsagokMentese(QSqlDatabase rendszer, int cegId, int felhasznaloId, const QStringList& letiltottKodok)
{
    // This test comes before the company check, so the administrator without a company returns
    // quietly instead of throwing.
    if (felhasznaloId == RendszergazdaFelhasznaloId)
        return;
    // Company 0 holds the own-password rows, which this save must never drop.
    if (cegId <= 0)
        throw AdatbazisHiba(QStringLiteral("Nincs kiválasztott cég."));
    const QStringList ablakKodok = AblakJogosultsagKodok();
    // A failing insert throws past the commit, and the deleted rows stay as they were.
    AdatbazisTranzakcio tr(rendszer);
    LekerdezesFuttatas(rendszer, QStringLiteral("delete from JOGOSULTSAGOK where CEGID = ? and FELHASZNALOID = ?"),
                       {cegId, felhasznaloId});
    QSet<QString> tarolt;
    for (const QString& k : letiltottKodok) {
        const QString kod = k.trimmed().toUpper();
        // zododo_uj and ZODODO_UJ become one code here and are stored once.
        if (!ablakKodok.contains(kod) || tarolt.contains(kod))
            continue;
        tarolt.insert(kod);
        LekerdezesFuttatas(
            rendszer,
            QStringLiteral("INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) VALUES (?, ?, ?)"),
            {cegId, felhasznaloId, kod});
    }
    tr.commit();
}
