/*
 * Reads, edits, writes and clears the issuer's or the buyer's half of a document's address row,
 * and formats a postal block and a currency label. Column names are a party prefix plus the kMezok
 * suffixes, so reading and writing share one field order. CimSzerkesztes ties the parts together:
 * it reads the row, lets the caller's dialog change a copy, then writes that copy back. The write
 * is a plain update, so the row has to exist beforehand; CimbontasLetrehozas can add one. Table
 * and column names go into the SQL as text, while keys and field values are passed as parameters.
 */
#include "core/cimbontas.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "core/beallitasok.h"
#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"
#include "core/szovegrutinok.h"
#include "core/uzenet.h"

using namespace Qt::StringLiterals;

namespace {

// The suffixes of a party's columns in the order of TCimAdatok.
const QStringList kMezok = {
    QStringLiteral("ORSZAG"),  QStringLiteral("IRSZ"),      QStringLiteral("VAROS"),     QStringLiteral("UTCA"),
    QStringLiteral("ADOSZAM"), QStringLiteral("EUADOSZAM"), QStringLiteral("EGYEBFENT"), QStringLiteral("EGYEBLENT"),
};

// Any type other than "V", even an empty one, falls to the issuer's columns.
QString Elotag(const QString& tipus)
{
    return tipus == CimTipusVevo ? QStringLiteral("VEVO_") : QStringLiteral("KIALL_");
}

QString JelzoMezo(const QString& tipus)
{
    return tipus == CimTipusVevo ? QStringLiteral("VEVOADATOK") : QStringLiteral("KIALLADATOK");
}

// Maps an index of kMezok to the matching member, so the array here must keep the same order as
// that list. The index is not checked and must be 0 to 7; the pointer is valid only as long as c
// lives.
QString* CimMezo(TCimAdatok& c, int i)
{
    QString* mezok[] = {&c.Orszag, &c.Irsz, &c.Varos, &c.Utca, &c.Adoszam, &c.EUAdoszam, &c.EgyebFent, &c.EgyebLent};
    return mezok[i];
}

// Shared by all callers: non-empty exactly while CimSzerkesztes is running a dialog.
QString NyitottFelirat;

} // namespace

QString CimbontasTablaNev(const TCimbontasSor& sor)
{
    const QString nev = TempTablaNev(sor.Tabla);
    // The check runs on the converted name because that is the text pasted into the SQL.
    SqlNevEllenorzes(nev);
    return nev;
}

TCimbontasCim CimbontasCimOlvasas(QSqlDatabase db, const TCimbontasSor& sor, const QString& tipus)
{
    // The mark is selected first, which shifts the fields by one: for "V", VEVOADATOK is value 0,
    // VEVO_ORSZAG value 1 and VEVO_EGYEBLENT value 8.
    QStringList oszlopok{JelzoMezo(tipus)};
    for (const QString& m : kMezok)
        oszlopok << Elotag(tipus) + m;
    QSqlQuery q = LekerdezesFuttatas(db,
                                     u"select "_s + oszlopok.join(u", "_s) + u" from "_s + CimbontasTablaNev(sor)
                                         + u" where FEJID = ? and FEJTIPUS = ?"_s,
                                     {sor.FejId, QString(sor.FejTipus)});
    TCimbontasCim c;
    if (!q.next())
        return c;
    c.Talalt = true;
    c.Kitoltott = q.value(0).toString() == u"T"_s;
    for (int i = 0; i < kMezok.size(); ++i)
        *CimMezo(c.Cim, i) = q.value(i + 1).toString();
    return c;
}

bool CimbontasCimIras(QSqlDatabase db, const TCimbontasSor& sor, const QString& tipus, const TCimAdatok& cim)
{
    const bool kiallito = tipus != CimTipusVevo;
    QStringList beallitasok;
    QVariantList ertekek;
    // Only the buyer's mark is set here; KIALLADATOK keeps its value when the issuer is written.
    if (!kiallito)
        beallitasok << QStringLiteral("VEVOADATOK = 'T'");
    // CimMezo hands out non-const pointers, hence the local copy.
    TCimAdatok c = cim;
    for (int i = 0; i < kMezok.size(); ++i) {
        if (kMezok[i] == u"EGYEBFENT"_s && !kiallito)
            continue; // the buyer's upper lines are not edited
        beallitasok << Elotag(tipus) + kMezok[i] + u" = ?"_s;
        // Values are bound by position, so each "?" added to the set list needs its value added in
        // the same pass; a skipped field adds neither. The two key values follow last, for the
        // where clause.
        ertekek << SzovegErtek(*CimMezo(c, i));
    }
    ertekek << sor.FejId << QString(sor.FejTipus);
    QSqlQuery q = PontosLekerdezes(db);
    // An update that runs without error but matches no row still counts as a failure.
    return LekerdezesProbalas(q,
                              u"update "_s + CimbontasTablaNev(sor) + u" set "_s + beallitasok.join(u", "_s)
                                  + u" where FEJID = ? and FEJTIPUS = ?"_s,
                              ertekek)
           && q.numRowsAffected() == 1;
}

QString NyitottCimSzerkesztoFelirat()
{
    return NyitottFelirat;
}

bool CimSzerkesztes(QSqlDatabase db, const QString& tipus, const TCimbontasSor& sor, int ugyfelId,
                    const QString& szabadSzoveg, const CimSzerkesztoAblak& ablak)
{
    const TCimbontasCim regi = CimbontasCimOlvasas(db, sor, tipus);
    // A missing row also has Kitoltott false, so free text together with no row ends here too.
    if (tipus == CimTipusVevo && !regi.Kitoltott && !szabadSzoveg.trimmed().isEmpty()) {
        FigyelmeztetoUzenet(QStringLiteral("A címszerkesztés nem elérhető, mert ezt a címzést a program egy olyan "
                                           "korábbi verziójával készítette, ami nem tartalmazta ezt a funkciót!\r"
                                           "A funkció használatához kattintson a Keresés gombra és válassza ki "
                                           "újra az ügyfelet!"));
        return false;
    }
    if (!NyitottFelirat.isEmpty()) {
        FigyelmeztetoUzenet(QStringLiteral("Ez a funkció jelenleg nem használható, mert a(z) \"%1\" ablak a "
                                           "háttérben nyitva van!")
                                .arg(NyitottFelirat));
        return false;
    }
    TCimAdatok cim = regi.Cim;
    // The buyer's upper lines are hidden from the dialog, and as CimbontasCimIras skips them, the
    // stored column stays as it was.
    if (tipus == CimTipusVevo)
        cim.EgyebFent.clear();
    NyitottFelirat = tipus == CimTipusKiallito ? QStringLiteral("Kiállító cím adatai")
                                               : QStringLiteral("Partner cím adatai");
    bool ok = false;
    try {
        ok = ablak(tipus, ugyfelId, cim);
    } catch (...) {
        // Without this reset an exception from the dialog would leave the caption set, and every
        // later call would be refused.
        NyitottFelirat.clear();
        throw;
    }
    NyitottFelirat.clear();
    if (!ok)
        return false;
    // A missing row is reported only after the user confirms; testing Talalt first avoids a
    // pointless update.
    if (!regi.Talalt || !CimbontasCimIras(db, sor, tipus, cim)) {
        FigyelmeztetoUzenet(QStringLiteral("A címadatok frissítése nem sikerült, próbálja újra!"));
        return false;
    }
    return true;
}

// Builds one update from the parties chosen, so the type must be "K", "V" or empty: nothing else
// adds a column to the set list.
bool CimbontasMezokTorlese(QSqlDatabase db, const TCimbontasSor& sor, const QString& tipus)
{
    QStringList nullok;
    if (tipus.isEmpty() || tipus == CimTipusKiallito) {
        nullok << QStringLiteral("KIALLADATOK");
        for (const QString& m : kMezok)
            nullok << u"KIALL_"_s + m;
    }
    if (tipus.isEmpty() || tipus == CimTipusVevo) {
        nullok << QStringLiteral("VEVOADATOK");
        for (const QString& m : kMezok) {
            // VEVO_EGYEBFENT is left alone, just as the write leaves it.
            if (m != u"EGYEBFENT"_s)
                nullok << u"VEVO_"_s + m;
        }
    }
    QStringList beallitasok;
    // The profile id belongs to the issuer's half and returns to 0, the value a new row gets.
    if (tipus.isEmpty() || tipus == CimTipusKiallito)
        beallitasok << QStringLiteral("KPROFILID = 0");
    for (const QString& m : nullok)
        beallitasok << m + u" = null"_s;
    QSqlQuery q = PontosLekerdezes(db);
    if (!LekerdezesProbalas(q,
                            u"update "_s + CimbontasTablaNev(sor) + u" set "_s + beallitasok.join(u", "_s)
                                + u" where FEJID = ? and FEJTIPUS = ?"_s,
                            {sor.FejId, QString(sor.FejTipus)})
        || q.numRowsAffected() != 1) {
        FigyelmeztetoUzenet(QStringLiteral("A címbontás adatok törlése nem sikerült!"));
        return false;
    }
    return true;
}

bool CimbontasLetrehozas(QSqlDatabase db, const TCimbontasSor& sor)
{
    const QString tabla = CimbontasTablaNev(sor);
    QSqlQuery q = PontosLekerdezes(db);
    // The count covers the whole table, not this key: any existing row is enough to skip the
    // insert. It is read before q is reused for the insert.
    const bool ok = LekerdezesProbalas(q, u"select count(*) from "_s + tabla) && q.next()
                    && (q.value(0).toInt() > 0
                        || LekerdezesProbalas(
                            q, u"insert into "_s + tabla + u" (KPROFILID, FEJTIPUS, FEJID) values (0, ?, ?)"_s,
                            {QString(sor.FejTipus), sor.FejId}));
    if (!ok)
        FigyelmeztetoUzenet(QStringLiteral("A címbontás funkció ennél a bizonylatnál nem elérhető!"));
    return ok;
}

QString PartnerPostaCim(QSqlDatabase db, const QString& nev, const QString& varos, const QString& utca,
                        const QString& irsz, const QString& orszag, int ugyfelId)
{
    QString n = nev, v = varos, u = utca, i = irsz, o = orszag;
    if (ugyfelId != 0) {
        QSqlQuery q = LekerdezesFuttatas(
            db, QStringLiteral("select POSNEV, POSVAROS, POSCIM, POSIRSZ, POSORSZAG from UGYFEL where ID = ?"),
            {ugyfelId});
        // A partner that is found replaces all five values, even with empty ones; an unknown id
        // keeps the arguments.
        if (q.next()) {
            n = q.value(0).toString();
            v = q.value(1).toString();
            u = q.value(2).toString();
            i = q.value(3).toString();
            o = q.value(4).toString();
        }
    }
    // The default has to be filled in before the layout is chosen, since a blank country would
    // otherwise get the foreign form.
    if (o.trimmed().isEmpty())
        o = GetBeallitasKapcsolattal(db, QStringLiteral("Alapértelmezett ország"), QStringLiteral("Magyarország"));
    // "Pécs", "Fő utca 1", "7621" in Hungary gives PÉCS, FŐ UTCA 1, 7621 below the name; "Wien",
    // "Ring 1", "1010", "Ausztria" gives RING 1, 1010 WIEN, AUSZTRIA. Empty parts still take up a
    // line.
    const QStringList sorok = o.toUpper() == u"MAGYARORSZÁG"_s ? QStringList{n, v, u, i}
                                                               : QStringList{n, u, i + u" "_s + v, o};
    return sorok.join(u"\r\n"_s).toUpper();
}

QString IntelligensHUFFormatum(QSqlDatabase db, const QString& deviza, const TCimbontasSor& sor)
{
    try {
        // The currency is tested first, so other currencies return without touching the database.
        if (!IsForintDeviza(deviza)
            || GetBeallitasKapcsolattal(db, QStringLiteral("Intelligens HUF formátum"), QStringLiteral("1")) != u"1"_s)
            return deviza;
        QSqlQuery q = LekerdezesFuttatas(db,
                                         u"select KIALL_ORSZAG, VEVO_ORSZAG from "_s + CimbontasTablaNev(sor)
                                             + u" where FEJID = ? and FEJTIPUS = ?"_s,
                                         {sor.FejId, QString(sor.FejTipus)});
        if (!q.next())
            return deviza;
        return IsMagyarorszag(q.value(0).toString()) && IsMagyarorszag(q.value(1).toString()) ? QStringLiteral("Ft")
                                                                                              : QStringLiteral("HUF");
    } catch (const AdatbazisHiba&) {
        // The label is only cosmetic here: a database error in the setting or the row falls back
        // to the plain name, while other exceptions pass through.
        return deviza;
    }
}
