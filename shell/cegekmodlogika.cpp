/*
 * Creates and renames companies in the system database, and fills a new company's database with
 * master data chosen from an existing one. A new company goes through the name check, its CEGEK
 * row, the creation and check of its database, then the copying table by table; UjCegVisszavonasa
 * takes back the row and the database. AdatbazisLetezikASzerveren has to be asked before the
 * database is created, because its answer later decides whether the undo may drop it. The copying
 * tells its failures in messages and return values, while the functions on the system database
 * mostly let AdatbazisHiba through to the caller.
 */
#include "shell/cegekmodlogika.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/adatbazisnev.h"
#include "core/cegesellenorzes.h"
#include "core/datamodule.h"
#include "core/rekordlekerdezes.h"
#include "core/uzenet.h"
#include "shell/cegeklogika.h"

// Returns the message to show, or an empty text when the name can be used. The row being edited is
// left out of the search, so changing "Alfa" to "ALFA" is accepted. A failed query is not caught
// here.
QString CegnevHiba(QSqlDatabase rendszer, int modositandoId, const QString& cegnev)
{
    const QString nev = cegnev.trimmed();
    if (nev.isEmpty())
        return CegnevHianyzikUzenet;
    // The server lowers both sides, so both names follow the same rules for accented letters.
    if (RekordokSzama(rendszer, QStringLiteral("ID"), QStringLiteral("CEGEK"),
                      QStringLiteral("ID <> ? and lower(CEGNEV) = lower(?)"), {modositandoId, nev})
        > 0)
        return CegnevFoglaltUzenet;
    return {};
}

// Expects a name that has passed CegnevHiba and trims it in the same way, so what is stored is
// what was checked. It records the row only; CegAdatbazisLetrehozasa makes the database.
CegRekord UjCegRogzitese(QSqlDatabase rendszer, const QString& cegnev)
{
    CegRekord r;
    r.Cegnev = cegnev.trimmed();
    // Formed before the insert, since the row stores both names together.
    r.Adatbazis = UjAdatbazisNevKepzes(rendszer, r.Cegnev);
    r.Id = BeszurasAzonositoval(rendszer, QStringLiteral("insert into CEGEK (CEGNEV, ADATBAZIS) values (?, ?)"),
                                {r.Cegnev, r.Adatbazis});
    return r;
}

// Changes the displayed name alone; ADATBAZIS keeps the name given at creation. The caller passes
// the BUILDNO it read with the row, and the result tells how the versioned update ended.
VerzioEredmeny CegAtnevezese(QSqlDatabase rendszer, int id, int buildNo, const QString& cegnev)
{
    return VerzioEllenorzottModositas(rendszer, QStringLiteral("CEGEK"), id, buildNo, QStringLiteral("CEGNEV = ?"),
                                      {cegnev.trimmed()});
}

// Connects to the database, creating it if needed, and then lets the schema check build its
// tables; feltoltes is handed on to that check. The connection stays registered under
// kapcsolatNev, where UjCegVisszavonasa finds it.
bool CegAdatbazisLetrehozasa(const QString& kapcsolatNev, const QString& adatbazis, bool feltoltes,
                             const StatuszKiiro& kiiro)
{
    if (!AdatbazisKapcsolodasVagyLetrehozas(kapcsolatNev, adatbazis, kiiro))
        return false;
    // The false keeps Qt from opening the connection by itself; the step before has done that.
    return CegesAdatbazisEllenorzes(QSqlDatabase::database(kapcsolatNev, false), kiiro, feltoltes,
                                    AktualisCegesEllenorzesKornyezet());
}

namespace {

// A column of a table of the new company's database.
struct CelOszlop {
    // Upper case, so that the columns of two databases can be compared and BUILDNO recognised.
    QString Nev;
    // The server numbers this column itself.
    bool Identitas = false;
    // Computed from other columns; the server accepts no value for it in an insert.
    bool Szamitott = false;
};

// The table's columns in their order; empty when the table has none (or is missing).
std::vector<CelOszlop> TablaOszlopai(QSqlDatabase db, const QString& tabla)
{
    QSqlQuery q = PontosLekerdezes(db);
    // PostgreSQL stores unquoted names in lower case, hence lower(?): DEVIZANEM is found as
    // devizanem. Only the current schema counts, so a table of the same name elsewhere does not
    // mix in.
    LekerdezesFuttatas(q,
                       QStringLiteral("select column_name, is_identity, is_generated from information_schema.columns "
                                      "where table_schema = current_schema() and table_name = lower(?) "
                                      "order by ordinal_position"),
                       {tabla});
    std::vector<CelOszlop> l;
    while (q.next())
        l.push_back(
            {q.value(0).toString().toUpper(), q.value(1).toString() == u"YES", q.value(2).toString() == u"ALWAYS"});
    return l;
}

// Tells a failure by its return value instead of an exception, so it can also be used while
// cleaning up after an error.
bool Futtatas(QSqlDatabase db, const QString& sql, const QVariantList& ertekek = {})
{
    QSqlQuery q = PontosLekerdezes(db);
    return LekerdezesProbalas(q, sql, ertekek);
}

// The status callback is optional; without one the text is dropped.
void Kiir(const StatuszKiiro& kiiro, const QString& s)
{
    if (kiiro)
        kiiro(s);
}

} // namespace

// Ties each choice to an identifier, a label and the member of CegAtvetel that holds it, so the
// choices can be handled in a loop.
std::span<const CegAtveteliCsoport> CegAtveteliCsoportok()
{
    // Static, because the returned span only points at the array.
    static const CegAtveteliCsoport kCsoportok[] = {
        {"CBTablaDEVIZANEM", u"Pénznemek", &CegAtvetel::Devizanem},
        {"CBTablaARFOLYAM", u"Árfolyamok", &CegAtvetel::Arfolyam},
        {"CBTablaAFAKULCS", u"ÁFA kulcsok", &CegAtvetel::Afakulcs},
        {"CBTablaFIZMOD", u"Fizetési módok", &CegAtvetel::Fizmod},
        {"CBTablaCSOPORTOKP", u"Partnercsoportok", &CegAtvetel::CsoportokP},
        {"CBTablaCSOPORTOKT", u"Termékcsoportok", &CegAtvetel::CsoportokT},
        {"CBTablaCSOPORTOKB", u"Bizonylatcsoportok", &CegAtvetel::CsoportokB},
        {"CBTablaIRSZ", u"Irányítószámok", &CegAtvetel::Irsz},
        {"CBTablaMEGJEGYSABLON", u"Sablonszövegek", &CegAtvetel::Megjegysablon},
        {"CBTablaSZALLITOIPROFIL", u"Szállítói profilok", &CegAtvetel::Szallitoiprofil},
        {"CBTablaUGYFEL", u"Partnernyilvántartás", &CegAtvetel::Ugyfel},
        {"CBTablaTERMEK", u"Szolgáltatás- és cikktörzs", &CegAtvetel::Termek},
        {"CBTablaBEALLITASOK", u"Beállítások", &CegAtvetel::Beallitasok},
    };
    return kCsoportok;
}

// Returns the message of the first unmet condition, or an empty text. It has to be asked before
// CegAdatokAtvetele, which skips the dependents of a failed copy but does not repeat all of these
// conditions.
QString CegAtvetelFuggosegHiba(const CegAtvetel& a)
{
    if (a.Ugyfel && !(a.Fizmod && a.CsoportokP))
        return QStringLiteral("A partnernyilvántartás átvétele csak a fizetési módok és a partnercsoportok "
                              "átvételével együtt lehetséges!");
    // Products need the settings, and the settings have needs of their own below: choosing Termek
    // therefore also requires Fizmod and Szallitoiprofil.
    if (a.Termek && !(a.Afakulcs && a.CsoportokT && a.Devizanem && a.Beallitasok))
        return QStringLiteral("A szolgáltatás- és cikktörzs átvétele csak az ÁFA kulcsok, termékcsoportok, "
                              "pénznemek és beállítások átvételével együtt lehetséges!");
    if (a.Arfolyam && !a.Devizanem)
        return QStringLiteral("Az árfolyamok átvétele csak a pénznemek átvételével együtt lehetséges!");
    if (a.Beallitasok && !(a.Fizmod && a.Devizanem && a.Szallitoiprofil))
        return QStringLiteral("A beállítások átvétele csak a fizetési módok, a pénznemek és a szállítói profilok "
                              "átvételével együtt lehetséges!");
    return {};
}

// Lists the companies of the given system database by name; a NULL in BUILDNO is read as 0.
std::vector<CegRekord> AdatforrasCegek(QSqlDatabase rendszer)
{
    QSqlQuery q = LekerdezesFuttatas(
        rendszer, QStringLiteral("select ID, CEGNEV, ADATBAZIS, BUILDNO from CEGEK order by CEGNEV"));
    std::vector<CegRekord> l;
    while (q.next())
        l.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
    return l;
}

// Replaces the content of one table in cel with that of forras and returns whether it succeeded.
// The source is opened before the target is emptied, so an unreadable source leaves the target as
// it was. An empty kulcs means no ordering and no identity to continue.
bool CopySQLTable(QSqlDatabase forras, QSqlDatabase cel, const QString& kulcs, const QString& tabla,
                  const QString& felirat, const StatuszKiiro& kiiro)
{
    // Names cannot be bound as parameters and are joined into the statements below, so they are
    // checked before any use.
    SqlNevEllenorzes(tabla);
    if (!kulcs.isEmpty())
        SqlNevEllenorzes(kulcs);
    Kiir(kiiro, felirat + QStringLiteral(" átvétele"));

    std::vector<CelOszlop> forrasOszlopok;
    std::vector<CelOszlop> celOszlopok;
    try {
        // A failed query leaves the list empty, just as a missing table does, and both get the
        // same message.
        forrasOszlopok = TablaOszlopai(forras, tabla);
    } catch (const AdatbazisHiba&) {}
    if (forrasOszlopok.empty()) {
        FigyelmeztetoUzenet(QStringLiteral("Az átvenni kívánt ") + tabla
                            + QStringLiteral(" tábla megnyitása nem sikerült!"));
        return false;
    }
    // Every value travels as the server's own text and is read back by the column's type:
    // numbers, dates and pictures come over exactly.
    QStringList forrasMezok;
    for (const CelOszlop& o : forrasOszlopok)
        forrasMezok << o.Nev;
    QSqlQuery be = PontosLekerdezes(forras);
    {
        QStringList mezok;
        // arg replaces both places: ID gives "ID::text as ID". The fields follow forrasMezok, so
        // an index in that list is also the index in the result.
        for (const QString& m : std::as_const(forrasMezok))
            mezok << QStringLiteral("%1::text as %1").arg(m);
        QString sql = QStringLiteral("select ") + mezok.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tabla;
        if (!kulcs.isEmpty())
            sql += QStringLiteral(" order by ") + kulcs;
        if (!LekerdezesProbalas(be, sql)) {
            FigyelmeztetoUzenet(QStringLiteral("Az átvenni kívánt ") + tabla
                                + QStringLiteral(" tábla megnyitása nem sikerült!"));
            return false;
        }
    }

    // Removes the rows that the new database already has, which could clash with the copied keys,
    // and sets the numbering back to its start.
    const QString urites = QStringLiteral("TRUNCATE TABLE ") + tabla + QStringLiteral(" RESTART IDENTITY");
    if (!Futtatas(cel, urites)) {
        FigyelmeztetoUzenet(QStringLiteral("Az új céghez létrehozott adatbázis ") + tabla
                            + QStringLiteral(" táblájának kiürítése nem sikerült!"));
        return false;
    }
    try {
        celOszlopok = TablaOszlopai(cel, tabla);
    } catch (const AdatbazisHiba&) {}
    if (celOszlopok.empty()) {
        FigyelmeztetoUzenet(QStringLiteral("Az új cég ") + tabla
                            + QStringLiteral(" táblájának megnyitása nem sikerült!"));
        return false;
    }
    // Equal counts and each target name found in the source mean the same set of columns; their
    // order may differ. The target has been emptied by now, so a mismatch leaves it empty.
    bool egyezik = celOszlopok.size() == forrasOszlopok.size();
    for (const CelOszlop& o : celOszlopok)
        egyezik = egyezik && forrasMezok.contains(o.Nev);
    if (!egyezik) {
        FigyelmeztetoUzenet(QStringLiteral("Az átvenni kívánt ") + tabla
                            + QStringLiteral(" tábla adatstruktúrája elavult vagy nem megfelelő, ezért annak tartalma "
                                             "nem vehető át!"));
        return false;
    }

    // The key keeps its value: the copied rows keep their references to each other.
    QStringList irtMezok;
    QStringList helyek;
    QList<int> forrasIndexek; // -1: BUILDNO, written as 0
    for (const CelOszlop& o : celOszlopok) {
        const bool kulcsOszlop = o.Nev.compare(kulcs, Qt::CaseInsensitive) == 0;
        // Computed columns are filled by the server, and an identity other than the key gets new
        // numbers in the target.
        if (o.Szamitott || (o.Identitas && !kulcsOszlop))
            continue;
        irtMezok << o.Nev;
        helyek << QStringLiteral("?");
        // With the source columns ID, NEV, BUILDNO and the target columns ID, BUILDNO, NEV the
        // indexes become 0, -1, 1.
        forrasIndexek << (o.Nev == u"BUILDNO" && !kulcsOszlop ? -1 : static_cast<int>(forrasMezok.indexOf(o.Nev)));
    }
    const QString beszuras = QStringLiteral("insert into ") + tabla + QStringLiteral(" (") + irtMezok.join(u',')
                             + QStringLiteral(") values (") + helyek.join(u',') + u')';
    // Outlives the transaction: its statement is freed after the rollback of a failed row.
    QSqlQuery ki = PontosLekerdezes(cel);
    bool ok = false;
    {
        // All rows go in together or not at all; the message after the block tells a failure.
        AdatbazisTranzakcio tr(cel, TranzakcioHibakezeles::Csendes);
        ok = tr.aktiv() && ki.prepare(beszuras);
        // A source without rows ends the loop at once and counts as a success; after a failed row
        // ok stops the reading.
        while (ok && be.next()) {
            for (int i = 0; i < forrasIndexek.size(); ++i)
                ki.bindValue(i, forrasIndexek.at(i) < 0 ? QVariant(0) : be.value(forrasIndexek.at(i)));
            ok = ki.exec();
        }
        // With 41 as the highest key the next new row gets 42, and in an empty table 1, because
        // the false makes setval hand out the given number itself. A key without a sequence gives
        // no row and no error.
        if (ok && !kulcs.isEmpty()) {
            // The identity goes on after the copied keys.
            ok = Futtatas(cel,
                          QStringLiteral("select setval(s::regclass, coalesce((select max(%1) from %2), 0) + 1, "
                                         "false) from pg_get_serial_sequence(?, ?) s where s is not null")
                              .arg(kulcs, tabla),
                          {tabla.toLower(), kulcs.toLower()});
        }
        // Without the commit the transaction is rolled back at the end of this block, before the
        // message appears.
        ok = ok && tr.commit();
    }
    if (!ok) {
        FigyelmeztetoUzenet(QStringLiteral("A(z) ") + felirat + QStringLiteral(" átvétele során hiba lépett fel!"));
        // The rollback removes the rows, but PostgreSQL does not undo setval; emptying again also
        // restarts the numbering.
        Futtatas(cel, urites);
        return false;
    }
    return true;
}

// Copies the chosen tables in the order of their references, so that the referenced rows are there
// first. Returns the names of the tables that came over; a failed one is missing from the list and
// its dependents are skipped, while independent ones still follow.
QStringList CegAdatokAtvetele(QSqlDatabase forras, QSqlDatabase cel, const CegAtvetel& a, const StatuszKiiro& kiiro)
{
    QStringList atvett;
    auto masol = [&](const char* kulcs, const char* tabla, const QString& felirat) {
        const bool ok = CopySQLTable(forras, cel, QString::fromLatin1(kulcs), QString::fromLatin1(tabla), felirat,
                                     kiiro);
        if (ok)
            atvett << QString::fromLatin1(tabla);
        return ok;
    };
    bool devizanem = false;
    if (a.Devizanem) {
        devizanem = masol("ID", "DEVIZANEM", QStringLiteral("Pénznemek"));
        if (devizanem) {
            // The HPZARAS values of the source company are not carried into the new one.
            Futtatas(cel, QStringLiteral("UPDATE DEVIZANEM SET HPZARAS=NULL"));
            if (a.Arfolyam)
                masol("", "ARFOLYAM", QStringLiteral("Árfolyamok"));
        }
    }
    // False both when the group was not chosen and when its copy failed; the steps below treat the
    // two alike.
    const bool afakulcs = a.Afakulcs && masol("ID", "AFAKULCS", QStringLiteral("ÁFA kulcsok"));
    bool fizmod = false;
    if (a.Fizmod) {
        fizmod = masol("ID", "FIZMOD", QStringLiteral("Fizetési módok"));
        masol("", "FORDITASTORZS", QStringLiteral("Fordítások"));
    }
    bool csoportok = false;
    if (a.CsoportokP || a.CsoportokT || a.CsoportokB) {
        // One table holds all the groups, told apart by TIPUS. It is copied whole and the kinds
        // not chosen are deleted: with CsoportokP alone, T, K, B, Á and D go and P stays.
        csoportok = masol("ID", "CSOPORTOK", QStringLiteral("Csoportok"));
        if (csoportok) {
            if (!a.CsoportokP)
                Futtatas(cel, QStringLiteral("DELETE FROM CSOPORTOK WHERE TIPUS='P'"));
            if (!a.CsoportokT)
                Futtatas(cel, QStringLiteral("DELETE FROM CSOPORTOK WHERE TIPUS='T'"));
            if (!a.CsoportokB)
                Futtatas(cel, QStringLiteral("DELETE FROM CSOPORTOK WHERE TIPUS='K' OR TIPUS='B' OR TIPUS='Á' OR "
                                             "TIPUS='D'"));
        }
    }
    if (a.Irsz)
        masol("", "IRSZ", QStringLiteral("Irányítószámok"));
    if (a.Megjegysablon) {
        masol("ID", "MEGJEGYSABLON", QStringLiteral("Sablonszövegek"));
        masol("ID", "EMAILSABLON", QStringLiteral("Sablonszövegek"));
    }
    const bool szallitoiprofil = a.Szallitoiprofil
                                 && masol("ID", "SZALLITOIPROFIL", QStringLiteral("Szállítói profilok"));
    // csoportok is true when any kind of group was copied; that the partner groups are among them
    // is ensured by CegAtvetelFuggosegHiba.
    if (a.Ugyfel && fizmod && csoportok)
        masol("ID", "UGYFEL", QStringLiteral("Partnernyilvántartás"));
    // The product copy runs inside the condition, so the photos follow only after it succeeded.
    if (a.Termek && afakulcs && csoportok && masol("ID", "TERMEK", QStringLiteral("Szolgáltatás- és cikktörzs")))
        masol("", "FENYKEPEK", QStringLiteral("Termék fényképek"));
    // Here a group that was not chosen does not block; one that was chosen and failed does.
    if (a.Beallitasok && (!a.Devizanem || devizanem) && (!a.Fizmod || fizmod)
        && (!a.Szallitoiprofil || szallitoiprofil)) {
        masol("", "BIZONYLATTOMB", QStringLiteral("Számlatömbök átvétele"));
        if (masol("", "BEALLITASOK", QStringLiteral("Beállítások"))) {
            // The build is the new database's own; the tax authority account and its secrets
            // stay with the company that set them up.
            Futtatas(cel, QStringLiteral("DELETE FROM BEALLITASOK WHERE lower(CIM) = 'build'"));
            // Compared in lower case, so a title such as NAVONLINE-USER is caught too.
            Futtatas(cel, QStringLiteral("DELETE FROM BEALLITASOK WHERE lower(CIM) like 'navonline-%'"));
            masol("ID", "LOGO", QStringLiteral("Céges logo"));
        }
    }
    return atvett;
}

// When the server cannot be asked the answer is true: taken for an existing database, it will not
// be dropped by UjCegVisszavonasa.
bool AdatbazisLetezikASzerveren(const QString& adatbazis)
{
    // Opened quietly, as a failure here is answered by the return value.
    QSqlDatabase szerver = NyitottSzerverKapcsolat(true);
    if (!szerver.isOpen())
        return true;
    try {
        return RekordokSzama(szerver, QStringLiteral("oid"), QStringLiteral("pg_database"),
                             QStringLiteral("datname = ?"), {adatbazis})
               > 0;
    } catch (const AdatbazisHiba&) {
        return true;
    }
}

void UjCegVisszavonasa(QSqlDatabase rendszer, const CegRekord& ceg, bool letezettElotte, const QString& kapcsolatNev)
{
    // Closed first, because the server refuses to drop a database that still has a session.
    QSqlDatabase::database(kapcsolatNev, false).close();
    // A database that was there before this company may hold somebody's data and is left alone.
    if (!letezettElotte) {
        QSqlDatabase szerver = NyitottSzerverKapcsolat();
        if (szerver.isOpen())
            AdatbazisEldobasa(szerver, ceg.Adatbazis);
    }
    // The row goes even when the drop failed or the server could not be reached, so the list does
    // not keep a half-made company.
    Futtatas(rendszer, QStringLiteral("delete from CEGEK where ID = ?"), {ceg.Id});
}
