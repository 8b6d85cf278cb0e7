/*
 * Brings a company database up to the structure the running program expects, and refuses one
 * already upgraded by a newer program. One Ellenorzes object carries the run: it reads the stored
 * build, creates missing tables, alters older ones, fills empty ones, repairs data, makes the
 * indexes and stores the new build last. The steps share m_ok, which goes false at the first
 * stopping failure and makes later steps do nothing, and m_b, the stored build that decides
 * one-time data changes. Structural changes look at the tables and columns themselves, so an
 * interrupted upgrade can be run again.
 */
#include "core/cegesellenorzes.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include "core/beallitasok.h"
#include "core/cegesseed.h"
#include "core/cegessema.h"
#include "core/datamodule.h"
#include "core/kiegyenlites.h"
#include "core/mainallapot.h"
#include "core/rekordlekerdezes.h"
#include "core/scripttar.h"
#include "core/uzenet.h"

namespace {

const QString kCim = QStringLiteral("Figyelmeztetés");
constexpr int kElotagHossz = 2; // BIZONYLATTOMB.ELOTAG

// Runs one statement, with ertekek bound to its ? marks in order. Failure comes out as
// AdatbazisHiba, so a step that may fail without ending the run has to catch it.
void Futtat(QSqlDatabase db, const QString& sql, const QVariantList& ertekek = {})
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, sql, ertekek);
}

// Statements of the program's own text, one after the other; in a transaction nothing stays
// of a failed run.
bool Utasitasok(QSqlDatabase db, const QStringList& utasitasok, bool tranzakcioban)
{
    // Each statement is followed by a GO line, the batch separator of the script, so two
    // statements become four lines.
    QStringList sorok;
    for (const QString& u : utasitasok)
        sorok << u << QStringLiteral("GO");
    return SQLScriptFuttatas(db, sorok, tranzakcioban);
}

// A column with a default: the server keeps no names for defaults, so the name stands in the
// column's comment, as the creation scripts write it.
QStringList OszlopAlapertekkel(const QString& tabla, const QString& oszlop, const QString& definicio,
                               const QString& alapertekNev)
{
    // The arguments go into the SQL as they are, so they have to be fixed names from this program;
    // an apostrophe in alapertekNev would end the comment text early. The pair counts as two
    // statements, so Valtozas runs it in a transaction.
    return {QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(tabla, oszlop, definicio),
            QStringLiteral("COMMENT ON COLUMN %1.%2 IS '%3'").arg(tabla, oszlop, alapertekNev)};
}

// A column that takes a value from another table: added with the placeholder as default, filled,
// and left without default, as the creation scripts have it.
QStringList FizmodNyomtPotlas(const QString& tabla)
{
    // A NOT NULL column cannot be added to a table with rows unless it has a default. The '-'
    // fills every row first, then the payment method's name replaces it where FIZMODKOD finds a
    // row in FIZMOD; a document whose method is gone keeps '-'.
    return {
        QStringLiteral("ALTER TABLE %1 ADD FIZMODNYOMT varchar(43) NOT NULL DEFAULT '-'").arg(tabla),
        QStringLiteral("UPDATE %1 D SET FIZMODNYOMT = F.MEGNEVEZES FROM FIZMOD F WHERE F.ID = D.FIZMODKOD").arg(tabla),
        QStringLiteral("ALTER TABLE %1 ALTER COLUMN FIZMODNYOMT DROP DEFAULT").arg(tabla)};
}

// ---------------------------------------------------------------------------------------------
// The check

class Ellenorzes {
public:
    // The status function and the environment are kept as references, so they must live as long as
    // the object does. m_db is a handle: copies of a QSqlDatabase share one connection.
    Ellenorzes(QSqlDatabase db, const StatuszKiiro& kiiro, bool feltoltes, const CegesEllenorzesKornyezet& k)
        : m_db(std::move(db)), m_kiiro(kiiro), m_feltoltes(feltoltes), m_k(k)
    {}

    // Failures arrive in two ways: a step that reported its own returns through m_ok, while a
    // database error nobody caught is shown here and ends the run with false. m_ok is not set
    // back, so one object serves one run.
    bool Inditas()
    {
        try {
            return Lepesek();
        } catch (const AdatbazisHiba& e) {
            HibaUzenet(e.Szoveg());
            return false;
        }
    }

private:
    bool Lepesek();
    void TablakEsMezok();
    void Afakulcs();
    void Devizanem();
    void Fizmod();
    void EmailSablon();
    void MegjegySablon();
    void Iranyitoszamok();
    void Adatjavitasok();

    void Statusz(const QString& s)
    {
        if (m_kiiro)
            m_kiiro(s);
    }

    // Creates the table when it is missing. True when it existed before (its changes are due);
    // false when it was created now, or when the check has stopped.
    bool Tabla(const QString& tabla)
    {
        if (!m_ok)
            return false;
        if (TablaLetezik(m_db, tabla))
            return true;
        // The script is found by name, for example CreateTableNYELVEK, so a table added to the
        // check needs a script under such a name. A table made here skips the changes of this run;
        // a column its script lacks is added by the next check.
        if (!TablaLetrehozas(m_db, tabla, TScriptForm::Script(QStringLiteral("CreateTable") + tabla)))
            m_ok = false;
        return false;
    }

    // A change that stops the check when it fails. More than one statement run as one transaction.
    bool Valtozas(const QString& tabla, const QStringList& utasitasok, const QString& uzenet,
                  const QString& statusz = {})
    {
        // False also means skipped, so follow-up work tied on with && runs only after a change
        // made just now.
        if (!m_ok)
            return false;
        Statusz(statusz.isEmpty() ? tabla + QStringLiteral(" tábla frissítése") : statusz);
        if (Utasitasok(m_db, utasitasok, utasitasok.size() > 1))
            return true;
        FigyelmeztetoUzenet(uzenet, kCim);
        m_ok = false;
        return false;
    }

    // A change whose failure leaves the data as they were and does not stop the check.
    void Probalkozas(const QStringList& utasitasok) { Utasitasok(m_db, utasitasok, utasitasok.size() > 1); }

    bool Mezo(const QString& tabla, const QString& mezo) { return MezoLetezik(m_db, tabla, mezo); }
    int Hossz(const QString& tabla, const QString& mezo) { return MezoHossz(m_db, tabla, mezo); }
    int Sorok(const QString& tabla, const QString& feltetel = {}, const QVariantList& ertekek = {})
    {
        return RekordokSzama(m_db, QStringLiteral("*"), tabla, feltetel, ertekek);
    }

    void FelhasznaloNev(const QString& tabla)
    {
        // The routine gives its own message, so only the flag changes here. It needs the system
        // database too, where the login names are kept.
        if (m_ok && !FelhasznaloNevMezoPotlas(m_db, m_k.Rendszer, tabla, m_kiiro))
            m_ok = false;
    }

    // A seed routine that reports its own failure and stops the check.
    void Feltoltes(const QString& statusz, bool (*rutin)(QSqlDatabase))
    {
        if (!m_ok)
            return;
        Statusz(statusz);
        if (!rutin(m_db))
            m_ok = false;
    }

    QSqlDatabase m_db;
    const StatuszKiiro& m_kiiro;
    const bool m_feltoltes;
    const CegesEllenorzesKornyezet& m_k;
    // Goes from true to false and never back. Conditions test it first, so that a stopped check
    // sends no further queries.
    bool m_ok = true;
    // m_b < N also holds for -1 and so includes a database that was never stamped; m_b > 0 && m_b
    // < N leaves it out and touches only one upgraded by an earlier build.
    int m_b = -1; // the build the database was last upgraded to; -1 when never
};

// Runs the steps in an order that matters: settings table, build comparison, structure and seeds,
// data repairs, indexes, build number. If the stored build equals the program's, it still walks
// the whole check and just leaves out the final write.
bool Ellenorzes::Lepesek()
{
    Statusz(QStringLiteral("Céges adatbázis tábláinak ellenőrzése"));
    // The build number is a row of this table, so the table has to exist before the build can be
    // read.
    Tabla(QStringLiteral("BEALLITASOK"));
    if (!m_ok)
        return false;

    m_b = GetBuildNo(m_db, 0, QStringLiteral("BEALLITASOK"));
    const int p = m_k.ProgramBuild;
    // Refused before any other table is touched: with 120 stored and a program of 110, the run
    // ends here. Equal builds pass.
    if (p < m_b) {
        FigyelmeztetoUzenet(
            QStringLiteral("Az adatbázis verziója frissebb, mint a program verziója, ezért a belépés nem lehetséges!\r"
                           "Ezt az üzenetet azért kapja, mert a hálózatos változat egyik felhasználója frissítette a "
                           "programot, Ön viszont még egy régebbi verzióval (")
                + m_k.ProgramVerzio + QStringLiteral(") próbál belépni!") + QStringLiteral("\r")
                + QStringLiteral("Frissítse a programot az új verzióra ezen a gépen!"),
            kCim);
        if (m_k.FrissitesKereses)
            m_k.FrissitesKereses();
        return false;
    }

    TablakEsMezok();

    // Seed rows, each set only into its empty table.
    if (m_ok && m_feltoltes && Sorok(QStringLiteral("AFAKULCS")) == 0)
        Feltoltes(QStringLiteral("ÁFA kulcsok feltöltése"), &AfakulcsokFeltoltese);

    // The pads read the old per-currency prefixes, so they come before the currency table loses them.
    Tabla(QStringLiteral("BIZONYLATTOMB"));
    // Filling depends on the table being empty, not on its having been created now, so a seed that
    // failed last time is tried again.
    if (m_ok && m_feltoltes && Sorok(QStringLiteral("BIZONYLATTOMB")) == 0)
        Feltoltes(QStringLiteral("Bizonylattömb beállítása"), &BizonylattombokFeltoltese);

    Devizanem();
    if (m_ok && m_feltoltes && Sorok(QStringLiteral("DEVIZANEM")) == 0)
        Feltoltes(QStringLiteral("Pénznemek feltöltése"), &FoDevizaFeltoltese);

    // Languages are refilled whenever one is missing, with or without seeding.
    Tabla(QStringLiteral("NYELVEK"));
    if (m_ok && Sorok(QStringLiteral("NYELVEK")) < NyelvekSzama)
        Feltoltes(QStringLiteral("Nyelvek feltöltése"), &NyelvekFeltoltese);

    // The captions of databases older than build 116 are renewed.
    Tabla(QStringLiteral("FORDITAS"));
    // Renewing takes both tests: once the old captions are removed the table counts 0 rows, and
    // the next test fills it like a new one. Like the languages, the captions do not wait for
    // m_feltoltes.
    if (m_ok && m_b < 116)
        Feltoltes(QStringLiteral("Nyelvi fordítás frissítése"), &ForditasUritese);
    if (m_ok && Sorok(QStringLiteral("FORDITAS")) == 0)
        Feltoltes(QStringLiteral("Nyelvi fordítás feltöltése"), &ForditasFeltoltese);

    Fizmod();
    if (m_ok && m_feltoltes && Sorok(QStringLiteral("FIZMOD")) == 0)
        Feltoltes(QStringLiteral("Fizetési módok feltöltése"), &FizetesiModokFeltoltese);

    EmailSablon();
    MegjegySablon();

    // A failed postcode load does not stop the check, so the fixes follow it.
    Iranyitoszamok();
    if (m_ok)
        Adatjavitasok();

    // An index that cannot be made stops the upgrade, so it is tried again at the next entry.
    if (m_ok) {
        Statusz(QStringLiteral("Indexállományok ellenőrzése"));
        if (!IndexekLetrehozasa(m_db))
            m_ok = false;
    }

    // The build goes last, so that a failed upgrade runs again in full.
    if (m_ok && m_b < p) {
        // Delete and insert share a transaction, so a failure cannot leave the database without a
        // build row, which would read as never upgraded. The delete ignores case, so another
        // spelling of the title does not survive beside the new row.
        const bool mentve = Utasitasok(
            m_db,
            {QStringLiteral("DELETE FROM BEALLITASOK WHERE lower(CIM) = 'build'"),
             QStringLiteral("INSERT INTO BEALLITASOK (CIM, ERTEK) VALUES ('Build', '%1')").arg(p)},
            true);
        if (!mentve) {
            FigyelmeztetoUzenet(QStringLiteral("Az adatbázis verziószámának elmentése nem sikerült!"), kCim);
            m_ok = false;
        }
    }
    return m_ok;
}

// For each table, Tabla() creates it or says that it was there, and a column is then changed only
// if its presence or length shows that the change is due. The first test in a block needs no m_ok,
// since Tabla() returns true only while the check is running; the later ones do, because a change
// before them may have failed.
void Ellenorzes::TablakEsMezok()
{
    // Tables one after the other; a table that existed gets the changes of the builds since.
    if (Tabla(QStringLiteral("ARAJANLAT")))
        FelhasznaloNev(QStringLiteral("ARAJANLAT"));
    Tabla(QStringLiteral("ARAJANLATTETEL"));

    // An old ten-character flag; its values are not kept.
    if (Tabla(QStringLiteral("ARFOLYAM")) && Hossz(QStringLiteral("ARFOLYAM"), QStringLiteral("ALAPERTELMEZETT")) == 10)
        Valtozas(QStringLiteral("ARFOLYAM"),
                 {QStringLiteral("ALTER TABLE ARFOLYAM DROP COLUMN ALAPERTELMEZETT"),
                  QStringLiteral("ALTER TABLE ARFOLYAM ADD ALAPERTELMEZETT char(1) NULL")},
                 QStringLiteral("A ARFOLYAM tábla frissítése (ALAPERTELMEZETT mező hosszának változtatása) nem "
                                "sikerült!"));

    // Widening only: once the column is 26 long the test is false and the step is not repeated.
    // SET NOT NULL makes the change fail, and the check stop, if a row holds NULL.
    if (Tabla(QStringLiteral("BEJOVOZODODO"))
        && Hossz(QStringLiteral("BEJOVOZODODO"), QStringLiteral("ZODODOSZAM")) < 26)
        Valtozas(QStringLiteral("BEJOVOZODODO"),
                 {QStringLiteral("ALTER TABLE BEJOVOZODODO ALTER COLUMN ZODODOSZAM TYPE varchar(26), "
                                 "ALTER COLUMN ZODODOSZAM SET NOT NULL")},
                 QStringLiteral("A BEJOVOZODODO tábla frissítése (ZODODOSZAM mező hosszának változtatása) nem "
                                "sikerült!"));

    Tabla(QStringLiteral("BEJOVOZODODOTETEL"));
    Tabla(QStringLiteral("CSATOLMANYOK"));
    Tabla(QStringLiteral("CIMBONTAS"));

    if (Tabla(QStringLiteral("CSOPORTOK")) && !Mezo(QStringLiteral("CSOPORTOK"), QStringLiteral("TOROLT")))
        Valtozas(QStringLiteral("CSOPORTOK"), {QStringLiteral("ALTER TABLE CSOPORTOK ADD TOROLT char(1) NULL")},
                 QStringLiteral("A CSOPORTOK tábla frissítése (TOROLT mező hozzáadása) nem sikerült!"));

    if (Tabla(QStringLiteral("DIJBEKERO"))) {
        if (!Mezo(QStringLiteral("DIJBEKERO"), QStringLiteral("FIZMODNYOMT")))
            Valtozas(QStringLiteral("DIJBEKERO"), FizmodNyomtPotlas(QStringLiteral("DIJBEKERO")),
                     QStringLiteral("A DIJBEKERO tábla frissítése (FIZMODNYOMT mező hozzáadása) nem sikerült!"));
        FelhasznaloNev(QStringLiteral("DIJBEKERO"));
    }

    for (const char16_t* t :
         {u"DIJBEKEROTETEL", u"TELJIGAZOLAS", u"TELJIGAZOLASTETEL", u"FORDITASTORZS", u"FENYKEPEK", u"LOGO", u"NAVLOG"})
        Tabla(QString::fromUtf16(t));

    if (Tabla(QStringLiteral("PENZMOZGASOK"))) {
        // Has to come before OSSZEG1 is filled below, which copies the amounts as they stand.
        if (m_b < 19) {
            Statusz(QStringLiteral("Kiegyenlítések ellenőrzése"));
            // A negative amount changes side: BEVETEL -500 becomes KIADAS 500 and BEVETEL 0, and
            // the other way round. The right-hand sides use the old values of the row, so one
            // statement can move the amount and clear its source. The JOGCIM texts depend on which
            // side is positive, so they follow the moves.
            Probalkozas({
                QStringLiteral("UPDATE PENZMOZGASOK SET KIADAS = ABS(BEVETEL), BEVETEL = 0 WHERE BEVETEL < 0"),
                QStringLiteral("UPDATE PENZMOZGASOK SET BEVETEL = ABS(KIADAS), KIADAS = 0 WHERE KIADAS < 0"),
                QStringLiteral("UPDATE PENZMOZGASOK SET JOGCIM = 'kp. bevét' WHERE PVAGYB = 'P' AND BEVETEL > 0 "
                               "AND ZODODOTIPUS IS NOT NULL AND ZODODOID > 0"),
                QStringLiteral("UPDATE PENZMOZGASOK SET JOGCIM = 'kp. kivét' WHERE PVAGYB = 'P' AND KIADAS > 0 "
                               "AND ZODODOTIPUS IS NOT NULL AND ZODODOID > 0"),
            });
        }
        // Two statements add the column and two fill it, all in one transaction: a row with
        // BEVETEL 300 and KIADAS 0 gets OSSZEG1 300. If both sides hold an amount, KIADAS wins, as
        // its update is the later one.
        if (!Mezo(QStringLiteral("PENZMOZGASOK"), QStringLiteral("OSSZEG1")))
            Valtozas(QStringLiteral("PENZMOZGASOK"),
                     OszlopAlapertekkel(QStringLiteral("PENZMOZGASOK"), QStringLiteral("OSSZEG1"),
                                        QStringLiteral("numeric(19,4) NOT NULL DEFAULT 0"),
                                        QStringLiteral("DF_PENZMOZGASOK_OSSZEG1"))
                         << QStringLiteral("UPDATE PENZMOZGASOK SET OSSZEG1 = BEVETEL WHERE BEVETEL <> 0")
                         << QStringLiteral("UPDATE PENZMOZGASOK SET OSSZEG1 = KIADAS WHERE KIADAS <> 0"),
                     QStringLiteral("A PENZMOZGASOK tábla frissítése (OSSZEG1 mező hozzáadása) nem sikerült!"));
        if (m_ok && Hossz(QStringLiteral("PENZMOZGASOK"), QStringLiteral("BIZONYLATSZAM")) < 26)
            Valtozas(QStringLiteral("PENZMOZGASOK"),
                     {QStringLiteral("ALTER TABLE PENZMOZGASOK ALTER COLUMN BIZONYLATSZAM TYPE varchar(26), "
                                     "ALTER COLUMN BIZONYLATSZAM SET NOT NULL")},
                     QStringLiteral("A PENZMOZGASOK tábla frissítése (BIZONYLATSZAM mező hosszának változtatása) nem "
                                    "sikerült!"));
    }

    if (Tabla(QStringLiteral("SZALLITOLEVEL")))
        FelhasznaloNev(QStringLiteral("SZALLITOLEVEL"));
    Tabla(QStringLiteral("SZALLITOLEVELTETEL"));

    const QString z = QStringLiteral("ZODODO");
    if (Tabla(z)) {
        // Existing rows become 'G' through the default. The column has to be there before the pads
        // are filled, because RegiPadok picks the drafts by tipusinfo = 'F'.
        if (!Mezo(z, QStringLiteral("TIPUSINFO")))
            Valtozas(z,
                     OszlopAlapertekkel(z, QStringLiteral("TIPUSINFO"), QStringLiteral("char(1) NOT NULL DEFAULT 'G'"),
                                        QStringLiteral("DF_ZODODO_TIPUSINFO")),
                     QStringLiteral("A ZODODO tábla frissítése (TIPUSINFO mező hozzáadása) nem sikerült!"));
        if (m_ok && Mezo(z, QStringLiteral("FORDITOTTAFAS")))
            Valtozas(z, {QStringLiteral("ALTER TABLE ZODODO DROP COLUMN FORDITOTTAFAS")},
                     QStringLiteral("A ZODODO tábla frissítése (FORDITOTTAFAS mező eltávolítása) nem sikerült!"));
        if (m_ok && !Mezo(z, QStringLiteral("FIZMODNYOMT")))
            Valtozas(z, FizmodNyomtPotlas(z),
                     QStringLiteral("A ZODODO tábla frissítése (FIZMODNYOMT mező hozzáadása) nem sikerült!"));
        // One ALTER TABLE adds both columns or neither, so testing the first is enough. The same
        // holds below wherever a single test stands for several columns.
        if (m_ok && !Mezo(z, QStringLiteral("SZALLITOKESZULT")))
            Valtozas(
                z, {QStringLiteral("ALTER TABLE ZODODO ADD SZALLITOKESZULT varchar(13) NULL, ADD EGYEBINFO text NULL")},
                QStringLiteral("A ZODODO tábla frissítése (SZALLITOKESZULT, EGYEBINFO mezők hozzáadása) nem "
                               "sikerült!"));
        if (m_ok && !Mezo(z, QStringLiteral("FIZETVEPECSET")))
            Valtozas(z, {QStringLiteral("ALTER TABLE ZODODO ADD FIZETVEPECSET char(1) NULL")},
                     QStringLiteral("A ZODODO tábla frissítése (FIZETVEPECSET mező hozzáadása) nem sikerült!"));
        FelhasznaloNev(z);
        if (m_ok && !Mezo(z, QStringLiteral("NAVSTATUS")))
            Valtozas(z, {QStringLiteral("ALTER TABLE ZODODO ADD NAVSTATUS integer NULL")},
                     QStringLiteral("A ZODODO tábla frissítése (NAVSTATUS mező hozzáadása) nem sikerült!"));
        if (m_ok && !Mezo(z, QStringLiteral("EZODODOFILE")))
            Valtozas(
                z, {QStringLiteral("ALTER TABLE ZODODO ADD EZODODOFILE varchar(128) NULL, ADD KIKULDVE char(1) NULL")},
                QStringLiteral("A ZODODO tábla frissítése (EZODODOFILE mező hozzáadása) nem sikerült!"));
    }

    if (Tabla(QStringLiteral("ZODODOTETEL")) && !Mezo(QStringLiteral("ZODODOTETEL"), QStringLiteral("NAVCASEID")))
        Valtozas(QStringLiteral("ZODODOTETEL"), {QStringLiteral("ALTER TABLE ZODODOTETEL ADD NAVCASEID integer NULL")},
                 QStringLiteral("A ZODODOTETEL tábla frissítése (NAVCASEID mező hozzáadása) nem sikerült!"));

    const QString t = QStringLiteral("TERMEK");
    if (Tabla(t)) {
        // The move hangs on two conditions: the column was added in this run, and the old setting
        // is "1" (missing counts as "0"). Notes written later are therefore not moved. The copy
        // comes before the clearing and both share a transaction, so no note is cleared without
        // having been copied. Each row's BUILDNO rises by 2.
        if (!Mezo(t, QStringLiteral("MEGJEGYZESSZLA"))
            && Valtozas(t, {QStringLiteral("ALTER TABLE TERMEK ADD MEGJEGYZESSZLA text NULL")},
                        QStringLiteral("Az TERMEK tábla frissítése (MEGJEGYZESSZLA mező hozzáadása) nem sikerült!"))
            && GetBeallitasKapcsolattal(m_db, QStringLiteral("Termék megjegyzés felajánlása"), QStringLiteral("0"))
                   == u"1") {
            // The note that used to be offered on invoices moves to the invoice note column.
            Probalkozas({QStringLiteral("UPDATE TERMEK SET BUILDNO = BUILDNO + 1, MEGJEGYZESSZLA = MEGJEGYZES"),
                         QStringLiteral("UPDATE TERMEK SET BUILDNO = BUILDNO + 1, MEGJEGYZES = NULL")});
        }
        if (m_ok && !Mezo(t, QStringLiteral("NINCSKEDVEZMENY")))
            Valtozas(t, {QStringLiteral("ALTER TABLE TERMEK ADD NINCSKEDVEZMENY char(1) NULL")},
                     QStringLiteral("A TERMEK tábla frissítése (NINCSKEDVEZMENY mező hozzáadása) nem sikerült!"));
    }

    const QString u = QStringLiteral("UGYFEL");
    if (Tabla(u)) {
        if (!Mezo(u, QStringLiteral("ARKATEGID")))
            Valtozas(u,
                     OszlopAlapertekkel(u, QStringLiteral("ARKATEGID"), QStringLiteral("smallint NOT NULL DEFAULT 1"),
                                        QStringLiteral("DF_UGYFEL_ARKATEGID")),
                     QStringLiteral("Az UGYFEL tábla frissítése (ARKATEGID mező hozzáadása) nem sikerült!"));
        if (m_ok && !Mezo(u, QStringLiteral("MEGJEGYZESSZLA")))
            Valtozas(u, {QStringLiteral("ALTER TABLE UGYFEL ADD MEGJEGYZESSZLA text NULL")},
                     QStringLiteral("Az UGYFEL tábla frissítése (MEGJEGYZESSZLA mező hozzáadása) nem sikerült!"));
        // Only the length of exactly 100 is changed, to 255; any other is left as it is. The
        // column also becomes nullable.
        if (m_ok && Hossz(u, QStringLiteral("EMAIL")) == 100)
            Valtozas(u,
                     {QStringLiteral("ALTER TABLE UGYFEL ALTER COLUMN EMAIL TYPE varchar(255), "
                                     "ALTER COLUMN EMAIL DROP NOT NULL")},
                     QStringLiteral("A UGYFEL tábla frissítése (EMAIL mező hosszának változtatása) nem sikerült!"));
        if (m_ok && !Mezo(u, QStringLiteral("ZODODOZASIMOD")))
            Valtozas(u, {QStringLiteral("ALTER TABLE UGYFEL ADD ZODODOZASIMOD char(1) NULL")},
                     QStringLiteral("A UGYFEL tábla frissítése (ZODODOZASIMOD mező hozzáadása) nem sikerült!"));
    }

    if (Tabla(QStringLiteral("SZALLITOIPROFIL"))
        && !Mezo(QStringLiteral("SZALLITOIPROFIL"), QStringLiteral("KIALL_ORSZAG")))
        Valtozas(QStringLiteral("SZALLITOIPROFIL"),
                 {QStringLiteral("ALTER TABLE SZALLITOIPROFIL ADD KIALL_ORSZAG varchar(40) NULL, "
                                 "ADD KIALL_IRSZ varchar(10) NULL, ADD KIALL_VAROS varchar(40) NULL, "
                                 "ADD KIALL_UTCA varchar(100) NULL, ADD KIALL_ADOSZAM varchar(20) NULL, "
                                 "ADD KIALL_EUADOSZAM varchar(20) NULL, ADD KIALL_CSOPADOSZAM varchar(20) NULL, "
                                 "ADD KIALL_EGYEBFENT text NULL, ADD KIALL_EGYEBLENT text NULL")},
                 QStringLiteral("Az SZALLITOIPROFIL tábla frissítése (címbontás mezők hozzáadása) nem sikerült!"));

    Afakulcs();
}

// Adds the missing columns of the VAT rates. The case numbers are filled in only when NAVCASEID
// has just been added, so later edits are not overwritten. A table created in this run returns
// early and gets its rows from the seeding in Lepesek.
void Ellenorzes::Afakulcs()
{
    const QString a = QStringLiteral("AFAKULCS");
    if (!Tabla(a))
        return;
    if (!Mezo(a, QStringLiteral("NAVCASEID"))
        && Valtozas(a, {QStringLiteral("ALTER TABLE AFAKULCS ADD NAVCASEID integer NULL")},
                    QStringLiteral("A AFAKULCS tábla frissítése (NAVCASEID mező hozzáadása) nem sikerült!"))) {
        // The tax authority's exemption case of the zero rates, by their usual short names.
        struct Eset {
            int Szam;
            QStringList Nevek;
        };
        const QList<Eset> esetek{
            {1, {QStringLiteral("AAM")}},
            {2, {QStringLiteral("TAM"), QStringLiteral("MA"), QStringLiteral("MAA")}},
            {3, {QStringLiteral("EUA")}},
            {5, {QStringLiteral("EAM")}},
            {6, {QStringLiteral("NAM")}},
            {7, {QStringLiteral("ÁKK"), QStringLiteral("AKK"), QStringLiteral("ÁTK"), QStringLiteral("ATK")}},
            {12, {QStringLiteral("HO")}},
            {13, {QStringLiteral("FAD")}},
        };
        for (const Eset& e : esetek) {
            QStringList helyek;
            // The case number comes first, because its ? stands in SET, before those of the IN
            // list. For case 2 the condition becomes IN (lower(?), lower(?), lower(?)) with the
            // values 2, TAM, MA, MAA.
            QVariantList ertekek{e.Szam};
            for (const QString& n : e.Nevek) {
                helyek << QStringLiteral("lower(?)");
                ertekek << n;
            }
            // Each case has its own try, so one failed update does not keep the others from
            // running. KULCS = 0 leaves a rate with a percentage alone, even if it bears one of
            // these names.
            try {
                Futtat(m_db,
                       QStringLiteral("UPDATE AFAKULCS SET NAVCASEID = ? WHERE KULCS = 0 AND lower(ROVIDNEV) IN (%1)")
                           .arg(helyek.join(QStringLiteral(", "))),
                       ertekek);
            } catch (const AdatbazisHiba&) {
                // the rate keeps its case as it was
            }
        }
    }
    // Applies to stored builds 1 to 89; a database never stamped is left out.
    if (m_ok && m_b > 0 && m_b < 90)
        Probalkozas({QStringLiteral("UPDATE AFAKULCS SET NAVCASEID = 0, BUILDNO = BUILDNO + 1 WHERE NAVCASEID = 8")});
    if (m_ok && !Mezo(a, QStringLiteral("TOROLT")))
        Valtozas(a, {QStringLiteral("ALTER TABLE AFAKULCS ADD TOROLT char(1) NULL")},
                 QStringLiteral("A AFAKULCS tábla frissítése (TOROLT mező hozzáadása) nem sikerült!"));
}

void Ellenorzes::Devizanem()
{
    const QString d = QStringLiteral("DEVIZANEM");
    if (!Tabla(d))
        return;
    Statusz(QStringLiteral("DEVIZANEM tábla frissítése"));
    if (!Mezo(d, QStringLiteral("SWIFT")))
        Valtozas(d, {QStringLiteral("ALTER TABLE DEVIZANEM ADD SWIFT varchar(11) NULL")},
                 QStringLiteral("A DEVIZANEM tábla frissítése (SWIFT mező hozzáadása) nem sikerült!"));
    if (m_ok && !Mezo(d, QStringLiteral("HPNYITOEGYENLEG")))
        Valtozas(d,
                 OszlopAlapertekkel(d, QStringLiteral("HPNYITOEGYENLEG"),
                                    QStringLiteral("numeric(19,4) NOT NULL DEFAULT 0"),
                                    QStringLiteral("DF_DEVIZANEM_HPNYITOEGYENLEG")),
                 QStringLiteral("A DEVIZANEM tábla frissítése (HPNYITOEGYENLEG mező hozzáadása) nem sikerült!"));
    // The denomination lists are written only when the columns have just been added, so a list
    // edited later is kept.
    if (m_ok && !Mezo(d, QStringLiteral("BANKNEVE"))
        && Valtozas(
            d, {QStringLiteral("ALTER TABLE DEVIZANEM ADD BANKNEVE varchar(40) NULL, ADD CIMLETEK varchar(255) NULL")},
            QStringLiteral("A DEVIZANEM tábla frissítése (BANKNEVE, CIMLETEK mezők hozzáadása) nem sikerült!"))) {
        // Three separate attempts, so a failure in one currency does not undo the others. The euro
        // and dollar lists contain parts of a unit such as 0.5 and are given only where TIZEDESVEG
        // is 2; the forint list has whole numbers and no such condition.
        Probalkozas(
            {QStringLiteral("UPDATE DEVIZANEM SET CIMLETEK = '20000,10000,5000,2000,1000,500,200,100,50,20,10,5' "
                            "WHERE lower(MEGNEVEZES) IN ('huf', 'ft')")});
        Probalkozas({QStringLiteral("UPDATE DEVIZANEM SET CIMLETEK = "
                                    "'500,200,100,50,20,10,5,2,1,0.5,0.2,0.1,0.05,0.02,0.01' "
                                    "WHERE lower(MEGNEVEZES) = 'eur' AND TIZEDESVEG = 2")});
        Probalkozas({QStringLiteral("UPDATE DEVIZANEM SET CIMLETEK = "
                                    "'100000,10000,5000,1000,500,100,50,20,10,5,2,1,0.5,0.25,0.1,0.05,0.01' "
                                    "WHERE lower(MEGNEVEZES) = 'usd' AND TIZEDESVEG = 2")});
    }
    // Resets just the value 500000, so a limit of 300000 stays. Stored builds 1 to 35 only.
    if (m_ok && m_b > 0 && m_b < 36) {
        Statusz(QStringLiteral("Maximum napi záró egyenleg kikapcsolása"));
        Probalkozas({QStringLiteral(
            "UPDATE DEVIZANEM SET HPMAXNAPIZARO = 0, BUILDNO = BUILDNO + 1 WHERE HPMAXNAPIZARO = 500000")});
    }
    // The per-currency prefixes of older builds, now carried by the pads. Dropping a
    // column drops its default with it.
    if (m_ok && Mezo(d, QStringLiteral("SZALLITOLEVELELOTAG")))
        Valtozas(d,
                 {QStringLiteral("ALTER TABLE DEVIZANEM DROP COLUMN SZALLITOLEVELELOTAG, "
                                 "DROP COLUMN SZALLITOLEVELKEZDOSORSZAM")},
                 QStringLiteral("A DEVIZANEM tábla frissítése (SZALLITOLEVELELOTAG, SZALLITOLEVELKEZDOSORSZAM mező "
                                "eltávolítása) nem sikerült!"));
    // BizonylattombokFeltoltese tells an old database by this column: while it exists the invoice
    // pads take its prefixes, once it is gone they get the default pad.
    if (m_ok && Mezo(d, QStringLiteral("ZODODOELOTAG")))
        Valtozas(d, {QStringLiteral("ALTER TABLE DEVIZANEM DROP COLUMN ZODODOELOTAG, DROP COLUMN ZODODOKEZDOSORSZAM")},
                 QStringLiteral("A DEVIZANEM tábla frissítése (ZODODOELOTAG, ZODODOKEZDOSORSZAM mező eltávolítása) nem "
                                "sikerült!"));
}

void Ellenorzes::Fizmod()
{
    const QString f = QStringLiteral("FIZMOD");
    // A table created now has no SZLAPELDANY yet: the next check adds it.
    if (!Tabla(f))
        return;
    Statusz(QStringLiteral("FIZMOD tábla frissítése"));
    if (!Mezo(f, QStringLiteral("AUTOKIEGY"))
        && Valtozas(f, {QStringLiteral("ALTER TABLE FIZMOD ADD AUTOKIEGY char(1) NULL")},
                    QStringLiteral("A FIZMOD tábla frissítése (AUTOKIEGY mező hozzáadása) nem sikerült!"))) {
        // The company-wide switch becomes a flag of each payment method.
        const QString kulcs = QStringLiteral("Készpénzes számlák automata kiegyenlítése");
        // A missing setting counts as "1", so AUTOKIEGY takes over the KP flag unless the setting
        // holds something else. The row is deleted only after this read.
        if (GetBeallitasKapcsolattal(m_db, kulcs, QStringLiteral("1")) == u"1")
            Probalkozas({QStringLiteral("UPDATE FIZMOD SET AUTOKIEGY = KP")});
        try {
            Futtat(m_db, QStringLiteral("DELETE FROM BEALLITASOK WHERE lower(CIM) = lower(?)"), {kulcs});
        } catch (const AdatbazisHiba&) {
            // an unused row does no harm
        }
        // Stands after the copy from KP, which would otherwise overwrite the 'T'. It does not
        // depend on the switch.
        Probalkozas({QStringLiteral("UPDATE FIZMOD SET AUTOKIEGY = 'T' WHERE lower(MEGNEVEZES) = 'bankkártya'")});
    }
    if (m_ok && !Mezo(f, QStringLiteral("FIZETVEPECSET")))
        Valtozas(f, {QStringLiteral("ALTER TABLE FIZMOD ADD FIZETVEPECSET char(1) NULL")},
                 QStringLiteral("A FIZMOD tábla frissítése (FIZETVEPECSET mező hozzáadása) nem sikerült!"));
    if (m_ok && !Mezo(f, QStringLiteral("SZLAPELDANY")))
        Valtozas(f, {QStringLiteral("ALTER TABLE FIZMOD ADD SZLAPELDANY integer NULL")},
                 QStringLiteral("A FIZMOD tábla frissítése (SZLAPELDANY mező hozzáadása) nem sikerült!"));
    if (m_ok && !Mezo(f, QStringLiteral("TOROLT")))
        Valtozas(f, {QStringLiteral("ALTER TABLE FIZMOD ADD TOROLT char(1) NULL")},
                 QStringLiteral("A FIZMOD tábla frissítése (TOROLT mező hozzáadása) nem sikerült!"));
}

// A table created in this run gets the full set, if seeding is asked for; an existing one gets
// just the templates newer than its build. Build 80 with none of them present gets the electronic
// invoice and the completion certificate templates, but not the payment reminder. The absence
// tests keep a template from being added twice.
void Ellenorzes::EmailSablon()
{
    const QString e = QStringLiteral("EMAILSABLON");
    if (!m_ok)
        return;
    if (!Tabla(e)) {
        // Tabla() also returns false when it failed, so m_ok separates a new table from a stopped
        // check.
        if (m_ok && m_feltoltes) {
            Statusz(QStringLiteral("E-mail sablonok feltöltése"));
            EmailSablonokFeltoltese(m_db); // reports its failure; the check goes on
        }
        return;
    }
    if (m_b > 0 && m_b < 73
        && Sorok(e, QStringLiteral("lower(MEGNEVEZES) LIKE lower(?) AND lower(TARGY) LIKE lower(?)"),
                 {QStringLiteral("Fizetési emlékeztet%"), QStringLiteral("Fizetési emlékeztet%")})
               == 0) {
        Statusz(QStringLiteral("Fizetési emlékeztető e-mail sablon feltöltése"));
        EmailSablonHozzaadasa(m_db, 7);
    }
    if (m_b > 0 && m_b < 83
        && Sorok(e, QStringLiteral("lower(MEGNEVEZES) = lower(?)"), {QStringLiteral("Elektronikus számla")}) == 0) {
        Statusz(QStringLiteral("Elektronikus számla e-mail sablon feltöltése"));
        EmailSablonHozzaadasa(m_db, 8);
    }
    if (m_b > 0 && m_b < 116
        && Sorok(e, QStringLiteral("lower(MEGNEVEZES) = lower(?)"), {QStringLiteral("Teljesítési igazolás")}) == 0) {
        Statusz(QStringLiteral("Teljesítési igazolás e-mail sablon feltöltése"));
        EmailSablonHozzaadasa(m_db, 9);
    }
}

void Ellenorzes::MegjegySablon()
{
    const QString m = QStringLiteral("MEGJEGYSABLON");
    if (!m_ok)
        return;
    // Unlike the e-mail templates, a new table is filled here even without m_feltoltes.
    if (!Tabla(m)) {
        if (m_ok) {
            Statusz(QStringLiteral("Megjegyzés sablon feltöltése"));
            MegjegyzesSablonokFeltoltese(m_db); // reports its failure; the check goes on
        }
        return;
    }
    struct Level {
        // The template is due for databases whose stored build is below this.
        int Hatar;
        QChar Tipus;
        const char16_t* Statusz;
    };
    static const Level levelek[] = {
        {1, u'F', u"Felszólítás sablon feltöltése"},
        {38, u'E', u"Egyenlegközlő sablon feltöltése"},
        {73, u'1', u"Fizetési emlékeztető sablon feltöltése"},
        {116, u'I', u"Teljesítési igazolás sablon feltöltése"},
    };
    for (const Level& l : levelek) {
        // With build 50 the limits 1 and 38 are already passed, and the types '1' and 'I' are
        // added if absent. The limit of 1 covers a database never stamped, as -1 is below it.
        if (m_b < l.Hatar && Sorok(m, QStringLiteral("TIPUS = ?"), {QString(l.Tipus)}) == 0) {
            Statusz(QString::fromUtf16(l.Statusz));
            MegjegyzesSablonHozzaadasa(m_db, l.Tipus);
        }
    }
}

void Ellenorzes::Iranyitoszamok()
{
    Tabla(QStringLiteral("IRSZ"));
    if (!m_ok || !m_feltoltes)
        return;
    // Emptying makes the count below 0, so databases older than build 63 load the whole list
    // afresh.
    if (m_b < 63)
        Feltoltes(QStringLiteral("Irányítószámok frissítése"), &IranyitoszamokUritese);
    if (m_ok && Sorok(QStringLiteral("IRSZ")) == 0) {
        Statusz(QStringLiteral("Irányítószámok feltöltése"));
        // The company opens without postcodes; an empty table is loaded again next time.
        if (!IranyitoszamokBetoltese(m_db, m_k.ProgramUtvonal, QStringLiteral("irsz.dat")))
            FigyelmeztetoUzenet(QStringLiteral("Az irányítószámok feltöltése nem sikerült!"), kCim);
    }
}

// One-time repairs, each tied to a build limit; -1 passes all three tests. A repair that reports
// failure does not lower m_ok, so the build is still stored and the repair is not repeated.
void Ellenorzes::Adatjavitasok()
{
    if (m_b < 23) {
        Statusz(QStringLiteral("Kiegyenlítések ellenőrzése"));
        if (!KiegyenlitesFrissites(m_db, QStringLiteral("B"), 0, true))
            FigyelmeztetoUzenet(QStringLiteral("A bejövő számlák kiegyenlítésének ellenőrzése nem sikerült!"), kCim);
    }
    if (m_b < 26) {
        Statusz(QStringLiteral("Tizedesbeállítások ellenőrzése"));
        // Caps the value at 4: 6 becomes 4, while 2 stays.
        Probalkozas({QStringLiteral("UPDATE DEVIZANEM SET TIZEDESEAR = 4 WHERE TIZEDESEAR > 4")});
    }
    if (m_b < 28) {
        Statusz(QStringLiteral("Partnerek és termékek ellenőrzése"));
        // References to partners and products that no longer exist are set to 0, which the > 0
        // tests then skip. The first four tables also raise BUILDNO, the four item tables do not.
        // All eight statements form one transaction.
        QStringList u;
        for (const char16_t* fej : {u"ARAJANLAT", u"DIJBEKERO", u"PENZMOZGASOK", u"ZODODO"})
            u << QStringLiteral("UPDATE %1 X SET UGYFELID = 0, BUILDNO = BUILDNO + 1 WHERE X.UGYFELID > 0 AND "
                                "NOT EXISTS (SELECT 1 FROM UGYFEL U WHERE U.ID = X.UGYFELID)")
                     .arg(QString::fromUtf16(fej));
        for (const char16_t* tetel : {u"ARAJANLATTETEL", u"BEJOVOZODODOTETEL", u"DIJBEKEROTETEL", u"ZODODOTETEL"})
            u << QStringLiteral("UPDATE %1 X SET TERMEKID = 0 WHERE X.TERMEKID > 0 AND "
                                "NOT EXISTS (SELECT 1 FROM TERMEK T WHERE T.ID = X.TERMEKID)")
                     .arg(QString::fromUtf16(tetel));
        Probalkozas(u);
    }
}

// ---------------------------------------------------------------------------------------------
// Document pads

struct PadFajta {
    // "S" is the kind for invoices and "Z" for delivery notes; it is written to the pad's tipus
    // column.
    QString Tipus;
    // This and KezdoMezo are column names of DEVIZANEM. They are put into the SQL as text, so they
    // must be fixed names.
    QString ElotagMezo;
    QString KezdoMezo;
    // A QVariant so that it can be NULL, for a pad without prefix.
    QVariant AlapElotag;
    QString AlapMegjegyzes;
};

// All currencies that share a prefix, ignoring case; each group becomes one pad.
struct PadCsoport {
    QString Elotag; // trimmed; empty: no prefix
    int Nyitosorszam = 0;
    QStringList Idk;
};

// Inserts the single pad of a kind that has no old prefixes: numbering from 1, marked as default.
// Errors go to the caller, whose transaction then stays uncommitted.
void AlapPad(QSqlDatabase db, const PadFajta& f)
{
    Futtat(db,
           QStringLiteral("insert into bizonylattomb (tipus, elotag, nyitosorszam, megjegyzes, alapertelmezett) "
                          "values (?, ?, 1, ?, 'T')"),
           {f.Tipus, f.AlapElotag, f.AlapMegjegyzes});
}

// The pads that an older database's prefixes make; empty text on success, else why not.
QString RegiPadok(QSqlDatabase db, const PadFajta& f)
{
    QSqlQuery q = PontosLekerdezes(db);
    // The order is what makes the grouping work: equal prefixes, trimmed and in lower case, follow
    // each other, so a row need only be compared with the last group. HUF with 'A', EUR with 'a '
    // and USD with NULL give two groups, the empty one of USD first.
    LekerdezesFuttatas(q, QStringLiteral("select id, megnevezes, %1, %2 from devizanem "
                                         "order by lower(trim(coalesce(%1, ''))), id")
                              .arg(f.ElotagMezo, f.KezdoMezo));
    QList<PadCsoport> csoportok;
    QString hiba;
    while (q.next()) {
        const QString id = q.value(0).toString();
        const QString nev = q.value(1).toString();
        const QString elotag = q.value(2).toString().trimmed();
        const int kezdo = q.value(3).toInt();
        // The text returned makes the caller leave without a commit, so draft updates already made
        // for earlier currencies do not stay either.
        if (elotag.size() > kElotagHossz) {
            hiba = QStringLiteral("A(z) %1 pénznem előtagja (%2) hosszabb %3 karakternél!")
                       .arg(nev, elotag)
                       .arg(kElotagHossz);
            break;
        }
        // Done for the invoice kind only. Prefix AB and year 2019 give the text AB2019/.
        if (f.Tipus == u"S") {
            // Parked drafts keep the prefix and the year they will be numbered with.
            Futtat(db,
                   QStringLiteral("update zododo set hivatkozasiszam = ? || cast(zododoev as char(4)) || '/', "
                                  "buildno = buildno + 1 where tipusinfo = 'F' and lower(devizanem) = lower(?)"),
                   {SzovegErtek(elotag), nev});
        }
        if (csoportok.isEmpty() || csoportok.last().Elotag.compare(elotag, Qt::CaseInsensitive) != 0) {
            csoportok.append({elotag, kezdo, {id}});
        } else {
            PadCsoport& cs = csoportok.last();
            // A group takes over the first number of at least 1: 0 followed by 15 gives 15, but 7
            // followed by 15 stays 7.
            if (cs.Nyitosorszam < 1)
                cs.Nyitosorszam = kezdo;
            cs.Idk << id;
        }
    }
    if (!hiba.isEmpty())
        return hiba;
    if (csoportok.isEmpty()) {
        // No currency to carry over: the kind still needs a pad.
        AlapPad(db, f);
        return {};
    }
    for (const PadCsoport& cs : std::as_const(csoportok)) {
        // With one group there is nothing to choose between, so both offer columns stay NULL. With
        // several, each pad gets 'D' and the ids of its currencies between commas, such as ,3,5,
        // where the outer commas let a search for ,3, find a whole id and not part of 13.
        const bool egyetlen = csoportok.size() == 1;
        Futtat(db,
               QStringLiteral("insert into bizonylattomb (tipus, elotag, nyitosorszam, felajanlastipus, felajanlasidk) "
                              "values (?, ?, ?, ?, ?)"),
               {f.Tipus, cs.Elotag.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(cs.Elotag),
                cs.Nyitosorszam, egyetlen ? QVariant(QMetaType::fromType<QString>()) : QVariant(QStringLiteral("D")),
                egyetlen ? QVariant(QMetaType::fromType<QString>()) : QVariant(u',' + cs.Idk.join(u',') + u',')});
    }
    return {};
}

} // namespace

// Collects the environment from the running program. An empty Main().ProgramVerzio is replaced by
// the version compiled in. ProgramBuild is not set here and keeps the default of its struct.
CegesEllenorzesKornyezet AktualisCegesEllenorzesKornyezet(const std::function<void()>& frissitesKereses)
{
    CegesEllenorzesKornyezet k;
    k.Rendszer = DataModule1().RendszerConnection();
    k.ProgramUtvonal = Main().ProgramUtvonal;
    k.ProgramVerzio = Main().ProgramVerzio.isEmpty() ? QStringLiteral(ZODODO_VERSION) : Main().ProgramVerzio;
    k.FrissitesKereses = frissitesKereses;
    return k;
}

// The temporary object lives until Inditas() has returned, so the references it keeps to kiiro and
// kornyezet stay valid.
bool CegesAdatbazisEllenorzes(QSqlDatabase db, const StatuszKiiro& kiiro, bool feltoltes,
                              const CegesEllenorzesKornyezet& kornyezet)
{
    return Ellenorzes(std::move(db), kiiro, feltoltes, kornyezet).Inditas();
}

// The variant for the running program, which fills the environment itself. That temporary lives to
// the end of the call expression, long enough for the references taken on the way.
bool CegesAdatbazisEllenorzes(QSqlDatabase db, const StatuszKiiro& kiiro, bool feltoltes,
                              const std::function<void()>& frissitesKereses)
{
    return CegesAdatbazisEllenorzes(std::move(db), kiiro, feltoltes,
                                    AktualisCegesEllenorzesKornyezet(frissitesKereses));
}

// Replaces the user id of a document table by the user's login name. It returns true at once if
// the name column exists, and shows its own message when a statement fails.
bool FelhasznaloNevMezoPotlas(QSqlDatabase db, QSqlDatabase rendszer, const QString& tabla, const StatuszKiiro& kiiro)
{
    // The table name goes into the statements as text, so it is checked before the first use.
    SqlNevEllenorzes(tabla);
    if (MezoLetezik(db, tabla, QStringLiteral("FELHASZNALONEV")))
        return true;
    const bool regiMezo = MezoLetezik(db, tabla, QStringLiteral("FELHASZNALOID"));
    try {
        QList<QPair<int, QString>> felhasznalok;
        // The users are in another database, so they are read into a list first and applied one by
        // one. User 1 is left out, so rows of that user, and of users no longer listed, end with a
        // NULL name.
        if (regiMezo) {
            QSqlQuery q = PontosLekerdezes(rendszer);
            LekerdezesFuttatas(q, QStringLiteral("select id, loginname from felhasznalok where id <> 1 order by id"));
            while (q.next())
                felhasznalok.append({q.value(0).toInt(), q.value(1).toString()});
        }
        if (kiiro)
            kiiro(tabla + QStringLiteral(" tábla frissítése"));
        // Adding, filling and dropping form one unit. Without it a failure after the ADD would
        // leave a FELHASZNALONEV column that makes the next call return true with the names still
        // unfilled.
        AdatbazisTranzakcio tr(db);
        Futtat(db, QStringLiteral("ALTER TABLE %1 ADD FELHASZNALONEV varchar(30) NULL").arg(tabla));
        if (regiMezo) {
            for (const auto& [id, nev] : std::as_const(felhasznalok))
                Futtat(db, QStringLiteral("UPDATE %1 SET FELHASZNALONEV = ? WHERE FELHASZNALOID = ?").arg(tabla),
                       {nev, id});
            // The column's default goes with it.
            Futtat(db, QStringLiteral("ALTER TABLE %1 DROP COLUMN FELHASZNALOID").arg(tabla));
        }
        tr.commit();
        return true;
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(QStringLiteral("A ") + tabla
                                + QStringLiteral(" tábla frissítése (FELHASZNALONEV mező hozzáadása) nem sikerült!"),
                            kCim);
        return false;
    }
}

// Fills the pad table with invoice and delivery note pads, in one transaction so that there are
// either both kinds or none. The source of each kind is decided separately, by whether DEVIZANEM
// still has its old prefix column. It does not look for existing pads, so the table has to be
// empty.
bool BizonylattombokFeltoltese(QSqlDatabase db)
{
    const PadFajta fajtak[] = {
        {QStringLiteral("S"), QStringLiteral("ZODODOELOTAG"), QStringLiteral("ZODODOKEZDOSORSZAM"),
         QVariant(QMetaType::fromType<QString>()), QStringLiteral("alap számlatömb")},
        {QStringLiteral("Z"), QStringLiteral("SZALLITOLEVELELOTAG"), QStringLiteral("SZALLITOLEVELKEZDOSORSZAM"),
         QVariant(QStringLiteral("SL")), QStringLiteral("alap szállítólevéltömb")},
    };
    QString hiba;
    try {
        AdatbazisTranzakcio tr(db);
        for (const PadFajta& f : fajtak) {
            if (!MezoLetezik(db, QStringLiteral("DEVIZANEM"), f.ElotagMezo))
                AlapPad(db, f);
            else
                hiba = RegiPadok(db, f);
            if (!hiba.isEmpty())
                break;
        }
        if (hiba.isEmpty()) {
            tr.commit();
            return true;
        }
    } catch (const AdatbazisHiba&) {}
    // Reached by both kinds of failure. The transaction object has gone out of scope by now, so it
    // is closed before the message is shown. A prefix error adds its reason; a database error
    // leaves hiba empty and gives the general text.
    FigyelmeztetoUzenet(QStringLiteral("A bizonylattömbök feltöltése nem sikerült!")
                            + (hiba.isEmpty() ? QString() : QStringLiteral("\r") + hiba),
                        kCim);
    return false;
}
