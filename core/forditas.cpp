/*
 * Reads captions and item names by language id and joins up to two of them for printing, and
 * stores the foreign names of an item. The reads collect their rows by language first, because the
 * order of the rows says nothing about which language comes first on paper. Saving wraps the
 * delete and the inserts in a transaction, and the same writes can also run inside one the caller
 * has opened. Failed writes show a message and answer false.
 */
#include "core/forditas.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

#include "core/lekerdezes.h"
#include "core/uzenet.h"

using namespace Qt::StringLiterals;

namespace {

const QString kFrissitesSikertelen = u"A nyelvi fordítás frissítése nem sikerült!"_s;

bool MasikNyelv(int elso, int masodik)
{
    return masodik > 0 && masodik != elso;
}

// Language id -> text of the rows the query answers (columns NYELVID, MEGNEVEZES).
QHash<int, QString> NyelviSorok(QSqlQuery& q)
{
    // Should a language have two rows, the later one replaces the earlier.
    QHash<int, QString> sorok;
    while (q.next())
        sorok.insert(q.value(0).toInt(), q.value(1).toString());
    return sorok;
}

// Puts the separator only between two non-empty parts, so a missing name leaves no stray " / ".
QString KetNyelv(const QString& elso, const QString& masodik)
{
    if (masodik.isEmpty())
        return elso;
    if (elso.isEmpty())
        return masodik;
    return elso + u" / "_s + masodik;
}

} // namespace

QString ForditasLekerdezes(QSqlDatabase db, int tag, int elsoNyelv, int masodikNyelv)
{
    QSqlQuery q = LekerdezesFuttatas(
        db, QStringLiteral("select NYELVID, MEGNEVEZES from FORDITAS where TAG = ? and NYELVID in (?, ?)"),
        {tag, elsoNyelv, masodikNyelv});
    const QHash<int, QString> sorok = NyelviSorok(q);
    QString szoveg = sorok.value(elsoNyelv);
    // The test is for the row, not its text: a second language with an empty caption still adds "
    // / ". A missing first row leaves its part empty, as in " / Tax number".
    if (MasikNyelv(elsoNyelv, masodikNyelv) && sorok.contains(masodikNyelv))
        szoveg += u" / "_s + sorok.value(masodikNyelv);
    return szoveg;
}

void TorzsForditasokBetoltese(QSqlDatabase db, TTorzsForditasok& forditasok, QChar tipus, int forrasId)
{
    QSqlQuery q = LekerdezesFuttatas(db,
                                     QStringLiteral("select NYELVID, MEGNEVEZES from FORDITASTORZS where TIPUS = ? "
                                                    "and FORRASID = ? and NYELVID <> 1 order by NYELVID"),
                                     {QString(tipus), forrasId});
    while (q.next()) {
        const int nyelv = q.value(0).toInt();
        // The id is used as an array index, so an id outside 2 to 10 in the table must not get
        // through.
        if (nyelv >= 2 && nyelv <= NyelvekMaxId)
            forditasok[nyelv] = q.value(1).toString();
    }
}

bool TorzsForditasokIrasa(QSqlDatabase db, const TTorzsForditasok& forditasok, QChar tipus, int forrasId)
{
    QSqlQuery q = PontosLekerdezes(db);
    // The old rows go first, so a language whose entry is now blank simply gets no new row. After
    // a failed insert the delete still stands until the transaction is rolled back.
    if (!LekerdezesProbalas(q, u"delete from FORDITASTORZS where TIPUS = ? and FORRASID = ?"_s,
                            {QString(tipus), forrasId})) {
        FigyelmeztetoUzenet(kFrissitesSikertelen);
        return false;
    }
    for (int nyelv = 2; nyelv <= NyelvekMaxId; ++nyelv) {
        const QString& nev = forditasok[nyelv];
        // Trimming only decides whether there is a name; the text is stored with its blanks as
        // given.
        if (nev.trimmed().isEmpty())
            continue;
        if (!LekerdezesProbalas(q,
                                u"insert into FORDITASTORZS (NYELVID, MEGNEVEZES, TIPUS, FORRASID) "
                                "values (?, ?, ?, ?)"_s,
                                {nyelv, nev, QString(tipus), forrasId})) {
            FigyelmeztetoUzenet(u"A nyelvi fordítás ("_s + nev + u") elmentése nem sikerült!"_s);
            return false;
        }
    }
    return true;
}

bool TorzsForditasokMentese(QSqlDatabase db, const TTorzsForditasok& forditasok, QChar tipus, int forrasId)
{
    AdatbazisTranzakcio tr(db, TranzakcioHibakezeles::Csendes);
    if (!tr.aktiv()) {
        FigyelmeztetoUzenet(kFrissitesSikertelen);
        return false;
    }
    // A failed row undoes the delete and the rows before it: the stored names stay as they
    // were rather than losing a language.
    if (!TorzsForditasokIrasa(db, forditasok, tipus, forrasId))
        return false;
    if (!tr.commit()) {
        FigyelmeztetoUzenet(kFrissitesSikertelen);
        return false;
    }
    return true;
}

QString TorzsForditasLekerdezes(QSqlDatabase db, QChar tipus, const QString& magyarNev, int forrasId, int elsoNyelv,
                                int masodikNyelv)
{
    // Id 0 means no item, and Hungarian alone needs no stored name; both answer without a query.
    if (forrasId == 0 || (elsoNyelv == MagyarNyelvId && masodikNyelv == MagyarNyelvId))
        return magyarNev;
    QSqlQuery q = LekerdezesFuttatas(db,
                                     QStringLiteral("select NYELVID, MEGNEVEZES from FORDITASTORZS where TIPUS = ? "
                                                    "and FORRASID = ? and NYELVID in (?, ?)"),
                                     {QString(tipus), forrasId, elsoNyelv, masodikNyelv});
    const QHash<int, QString> sorok = NyelviSorok(q);
    // Hungarian comes from the argument, never from a row. A language without a row gives an empty
    // text, which is also how a second language of 0 drops out: Hungarian and 0 give just the
    // Hungarian name.
    const auto nev = [&](int nyelv) { return (nyelv == MagyarNyelvId ? magyarNev : sorok.value(nyelv)).trimmed(); };
    const QString elso = nev(elsoNyelv);
    const QString masodik = masodikNyelv != elsoNyelv ? nev(masodikNyelv) : QString();
    const QString szoveg = KetNyelv(elso, masodik);
    return szoveg.isEmpty() ? magyarNev : szoveg;
}

QList<TNyelv> IdegenNyelvek(QSqlDatabase db)
{
    // Ids above 10 are left out, as TTorzsForditasok has no entry for them.
    QSqlQuery q = LekerdezesFuttatas(
        db, QStringLiteral("select ID, MEGNEVEZES from NYELVEK where ID <> 1 and ID <= ? order by SORREND, MEGNEVEZES"),
        {NyelvekMaxId});
    QList<TNyelv> nyelvek;
    while (q.next())
        nyelvek.append({q.value(0).toInt(), q.value(1).toString()});
    return nyelvek;
}
