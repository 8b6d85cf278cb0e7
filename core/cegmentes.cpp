/*
 * Backs up and restores PostgreSQL databases by running pg_dump and pg_restore, for one company or
 * for the system database together with its companies. A backup is a dump with a small information
 * file beside it; both are built in a private work folder and renamed into place once complete. A
 * restore first checks the information file and the dump, loads the dump into a new database under
 * a temporary name, and only then swaps names in one transaction, so the live data stays untouched
 * until the swap. Problems come back as message texts for the user, and database exceptions are
 * turned into such messages except in the company query, which leaves them to its callers. A full
 * restore takes two calls in order: the check that fills the plan, then the restore that carries
 * it out.
 */
#include "core/cegmentes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVersionNumber>
#include <algorithm>
#include <cstdio>

#include "core/adatbazisletrehozas.h"
#include "core/adatbazisnev.h"
#include "core/cp1250.h"
#include "core/datumrutinok.h"
#include "core/fajlrutinok.h"
#include "core/helyiszerver.h"
#include "core/lekerdezes.h"
#include "core/regbeallitas.h"
#include "core/szovegrutinok.h"

namespace {

// The section names are used both for writing and for reading the information file, so a changed
// text would make files already written unreadable.
const QString kInfoSzakasz = QStringLiteral("Mentés információ");
const QString kCegekSzakasz = QStringLiteral("Cégek");
const QString kSqlSzakasz = QStringLiteral("SQL Version");
const QString kKovSorszamCheck = QStringLiteral("NAVONLINE-KOVSORSZAMCHECK");

// A dump of a large company may take long; a tool that hangs must not hold the program for ever.
constexpr qint64 kProgramIdoMs = 4LL * 60 * 60 * 1000;

QString SzerverProgram(const MentesKornyezet& k, const QString& nev)
{
    QString mappa = k.binMappa;
    // An empty folder in the environment means the one from the local server settings is used.
    if (mappa.isEmpty())
        mappa = HelyiSzerverBeallitasokBetoltese(QString(), 0, QString(), QString()).binMappa;
    return QDir(mappa).filePath(nev);
}

// Waits for a tool while window messages go on being processed, so the progress window keeps
// painting; a tool that runs past the limit is stopped.
bool Megvar(QProcess& p)
{
    // A program that cannot start, for example because the folder is wrong, is given up after ten
    // seconds at most.
    if (!p.waitForStarted(10000))
        return false;
    QElapsedTimer ido;
    ido.start();
    while (!p.waitForFinished(100)) {
        // waitForFinished also answers false for a process that has already ended, which can
        // happen while events are being processed below. Without this check the loop would go on
        // until the time limit.
        if (p.state() == QProcess::NotRunning)
            break;
        // User input is held back, so a click cannot start another operation while this one is
        // still inside the loop.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The limit is 4 * 60 * 60 * 1000 = 14,400,000 ms, counted from the start of the tool. The
        // short wait after kill lets the process end before p is destroyed.
        if (ido.elapsed() > kProgramIdoMs) {
            p.kill();
            p.waitForFinished(5000);
            return false;
        }
    }
    // The exit code means something only after a normal exit, so a crashed tool is ruled out
    // first.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Runs a server tool against the cluster of the maintenance connection: the address and login
// as arguments, the password only in the tool's environment.
bool SzerverProgramFuttatas(const MentesKornyezet& k, const QString& nev, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), k.szerver.password());
    p.setProcessEnvironment(env);
    // Both outputs are discarded, so callers learn only success or failure and build their own
    // message about the likely causes.
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    // With --no-password the tool fails when the login is refused instead of prompting for a
    // password that nobody could type.
    const QStringList cim{QStringLiteral("--host=") + k.szerver.hostName(),
                          QStringLiteral("--port=") + QString::number(k.szerver.port()),
                          QStringLiteral("--username=") + k.szerver.userName(), QStringLiteral("--no-password")};
    p.start(SzerverProgram(k, nev), cim + args);
    return Megvar(p);
}

// A connection of this module's own to a database of the cluster, with the maintenance
// connection's login; removed when it goes out of scope.
class SajatKapcsolat {
public:
    SajatKapcsolat(const MentesKornyezet& k, const QString& adatbazis)
    {
        // Qt keeps connections in a list by name, and opening a second one under the same name
        // would replace the first, so a counter makes each name new: CegMentes_1, CegMentes_2 and
        // so on.
        static int szamlalo = 0;
        m_nev = QStringLiteral("CegMentes_%1").arg(++szamlalo);
        m_db = QSqlDatabase::cloneDatabase(k.szerver, m_nev);
        // The clone carries the login but is not open yet, so the database name has to be set
        // before open. A failed open raises nothing; callers must ask nyitva().
        m_db.setDatabaseName(adatbazis);
        m_db.setNumericalPrecisionPolicy(QSql::HighPrecision);
        m_db.open();
    }
    ~SajatKapcsolat()
    {
        m_db.close();
        // The member must let go of the connection before removeDatabase, which expects no
        // remaining users. For the same reason copies from db() and queries on them must not
        // outlive this object; declare them after it, so they are destroyed first.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nev);
    }
    SajatKapcsolat(const SajatKapcsolat&) = delete;
    SajatKapcsolat& operator=(const SajatKapcsolat&) = delete;
    QSqlDatabase db() const { return m_db; }
    bool nyitva() const { return m_db.isOpen(); }

private:
    QString m_nev;
    QSqlDatabase m_db;
};

bool AdatbazisLetezikSzerveren(QSqlDatabase szerver, const QString& nev)
{
    QSqlQuery q = PontosLekerdezes(szerver);
    return LekerdezesProbalas(q, QStringLiteral("select 1 from pg_database where datname = ?"), {nev}) && q.next();
}

// Runs one statement and answers success as a bool, for places where a failure is handled on the
// spot rather than by an exception.
bool Utasitas(QSqlDatabase db, const QString& sql, const QVariantList& ertekek = {})
{
    QSqlQuery q = PontosLekerdezes(db);
    return LekerdezesProbalas(q, sql, ertekek);
}

bool AdatbazisTorles(QSqlDatabase szerver, const QString& nev)
{
    // An identifier cannot be a bound parameter, so the name goes into the text through
    // AdatbazisAzonosito. FORCE ends sessions still connected to the database, which would
    // otherwise block the drop. PostgreSQL does not allow this statement inside a transaction.
    return Utasitas(szerver, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(AdatbazisAzonosito(nev)));
}

// A database name that the cluster does not hold yet, for the time of a restore.
QString AtmenetiAdatbazisNev(QSqlDatabase szerver, const QString& alap, const QString& jel)
{
    for (;;) {
        // PostgreSQL names hold 63 bytes. At most 40 characters of the base, the 5 of "_regi" and
        // up to 5 digits make 50, so for plain ASCII names the mark and number are not cut off.
        const QString nev = alap.left(40) + jel + QString::number(QRandomGenerator::system()->bounded(99999));
        if (!AdatbazisLetezikSzerveren(szerver, nev))
            return nev;
    }
}

// The "\r" of the message texts is a line break.
QString Sorok(QString s)
{
    return s.replace(u'\r', u'\n');
}

QString MentesHibaUzenet(bool rendszer, const QString& cegnev)
{
    const QString elso
        = rendszer ? QStringLiteral("A rendszerállomány mentése során hiba lépett fel, a mentés nem sikerült!")
                   : QStringLiteral("A %1 adatainak mentése során hiba lépett fel, a mentés nem sikerült!").arg(cegnev);
    // Only the fixed text goes through Sorok; the company name is already in elso and is left as
    // it is.
    return elso
           + Sorok(QStringLiteral("\r\rLehetséges okok:\r- korlátozott jogosultságú rendszermappákba (pl. Program "
                                  "Files, Programfájlok mappák) nem lehet mentést készíteni"));
}

QString GriIrasHiba(const QString& gri)
{
    return Sorok(QStringLiteral("Hiba történt a mentés információs fájl (%1) létrehozása közben!\rEllenőrizze, hogy "
                                "valóban van-e írási jogosultsága a megadott könyvtárban!"))
        .arg(QDir::toNativeSeparators(gri));
}

QVersionNumber VerzioSzam(const QString& s)
{
    qsizetype vege = 0;
    // Parsing stops at the first part that is not a number, so "16.3 (abc)" gives 16.3. Versions
    // then compare by number, which puts 16.10 after 16.9, unlike a text comparison.
    return QVersionNumber::fromString(s.trimmed(), &vege);
}

QString VisszatoltesHiba(const MentesKornyezet& k, const QString& fajl, const QString& mentettMasterVerzio)
{
    // The version is named as a possible cause in general terms unless both versions are known.
    // Saved 16.2 against a current 15.6 names both numbers; saved 15.6 against a current 16.2
    // drops this cause, because the server is not older than the backup.
    QString ok = QStringLiteral("- a mentésállomány SQL verziója újabb, mint a jelenleg használt SQL szerver verziója");
    if (!mentettMasterVerzio.trimmed().isEmpty()) {
        const QString jelenlegi = GetDBSQLVersion(k.szerver, QStringLiteral("postgres"));
        if (!jelenlegi.isEmpty()) {
            if (VerzioSzam(jelenlegi) < VerzioSzam(mentettMasterVerzio))
                ok = QStringLiteral("- a mentésállomány SQL verziója újabb (%1), mint a jelenleg használt SQL szerver "
                                    "verziója (%2)")
                         .arg(mentettMasterVerzio, jelenlegi);
            else
                ok.clear();
        }
    }
    return Sorok(QStringLiteral("A fájl (%1) visszatöltése során hiba lépett fel!\r\rLehetséges okok:\r- más "
                                "felhasználó is használja a felülírni kívánt adatbázist\r- a mentésállomány "
                                "megsérült\r"))
               .arg(QDir::toNativeSeparators(fajl))
           + ok;
}

QString HianyosNevUzenet(const QString& fajl)
{
    return QStringLiteral("A mentésállomány (%1) nem tölthető be, mert az adatbázis eredeti nevét tároló bejegyzés "
                          "hiányos!")
        .arg(QDir::toNativeSeparators(fajl));
}

QString HianyosListaUzenet(const QString& fajl)
{
    return QStringLiteral("A mentésállomány (%1) nem tölthető be, mert a cégmentés fájlneveinek felsorolására "
                          "vonatkozó bejegyzés hiányos!")
        .arg(QDir::toNativeSeparators(fajl));
}

// NAVONLINE-KOVSORSZAMCHECK of a company database: the value of its one row, else "1"; a
// failing question also counts as "1".
QString KovSorszamCheckOlvasas(QSqlDatabase ceg)
{
    QSqlQuery q = PontosLekerdezes(ceg);
    if (!LekerdezesProbalas(q, QStringLiteral("select ERTEK from BEALLITASOK where CIM = ?"), {kKovSorszamCheck}))
        return QStringLiteral("1");
    QStringList ertekek;
    while (q.next())
        ertekek << q.value(0).toString();
    return ertekek.size() == 1 ? ertekek.first() : QStringLiteral("1");
}

void KovSorszamCheckIras(QSqlDatabase ceg, const QString& ertek)
{
    try {
        // Delete and insert together leave exactly one row whatever was there before, which is the
        // only case where KovSorszamCheckOlvasas returns the stored value. The transaction keeps
        // others from seeing the table without the row.
        AdatbazisTranzakcio t(ceg);
        LekerdezesFuttatas(ceg, QStringLiteral("delete from BEALLITASOK where CIM = ?"), {kKovSorszamCheck});
        LekerdezesFuttatas(ceg, QStringLiteral("insert into BEALLITASOK (CIM, ERTEK) values (?, ?)"),
                           {kKovSorszamCheck, ertek});
        t.commit();
    } catch (const AdatbazisHiba&) {
        // The value stays as it was; the backup goes on.
    }
}

// Writes bytes into a file readable only by this user.
bool SajatFajlIras(const QString& fajl, const QByteArray& tartalom)
{
    QFile f(fajl);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Permissions are narrowed while the file is still empty, before any content is in it.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // write may only fill a buffer, so flush is needed to notice a full disk here.
    return f.write(tartalom) == tartalom.size() && f.flush();
}

// Puts a finished file over the chosen name in one step.
bool Athelyezes(const QString& forras, const QString& cel)
{
    // A rename works only within one file system, which is why the work folder is created beside
    // the target file.
    return std::rename(QFile::encodeName(forras).constData(), QFile::encodeName(cel).constData()) == 0;
}

bool TablaVan(QSqlDatabase db, const QString& tabla)
{
    QSqlQuery q = PontosLekerdezes(db);
    // to_regclass gives null for an unknown table instead of an error, so a missing table is an
    // ordinary "false" answer.
    return LekerdezesProbalas(q, QStringLiteral("select to_regclass(?) is not null"), {tabla.toLower()}) && q.next()
           && q.value(0).toBool();
}

// A backup restored into a new database of its own and checked there; dropped again when
// anything failed.
bool UjAdatbazisbaToltes(const MentesKornyezet& k, const QString& fajl, const QString& ujNev, const QString& kellTabla)
{
    // When the creation fails nothing is dropped, since a database of that name would not be one
    // made here.
    if (!Utasitas(k.szerver, AdatbazisLetrehozoUtasitas(ujNev)))
        return false;
    // Owners and access rights are left out, so roles that exist only on the source cluster cannot
    // make the load fail and the objects belong to the current login. The last two switches make
    // the load all or nothing.
    bool ok = SzerverProgramFuttatas(k, QStringLiteral("pg_restore"),
                                     {QStringLiteral("--no-owner"), QStringLiteral("--no-acl"),
                                      QStringLiteral("--exit-on-error"), QStringLiteral("--single-transaction"),
                                      QStringLiteral("--dbname=") + ujNev, fajl});
    if (ok) {
        // The table asked for tells the kinds of backup apart: callers name CEGEK for a system
        // database and BEALLITASOK for a company. The inner block closes the connection before a
        // possible drop.
        SajatKapcsolat c(k, ujNev);
        ok = c.nyitva() && TablaVan(c.db(), kellTabla);
    }
    if (!ok)
        AdatbazisTorles(k.szerver, ujNev);
    return ok;
}

// The restored databases take their places in one transaction; the databases they replace
// get other names (answered in regiek) and are dropped afterwards.
bool Csere(const MentesKornyezet& k, const QList<QPair<QString, QString>>& ujbolCelba, QStringList& regiek)
{
    regiek.clear();
    QList<QPair<QString, QString>> atnevezesek;
    QStringList felreteendok;
    for (const auto& [uj, cel] : ujbolCelba) {
        // A target that does not exist needs nothing set aside. This covers a company whose
        // database is gone, and also the pairs of a full restore whose target is itself a fresh
        // "_regi" name.
        if (AdatbazisLetezikSzerveren(k.szerver, cel)) {
            const QString regi = AtmenetiAdatbazisNev(k.szerver, cel, QStringLiteral("_regi"));
            atnevezesek.append({cel, regi});
            felreteendok << regi;
        }
    }
    // The old databases must give up their names before the new ones take them. For the pair
    // (X_uj7, X) with X present, the list becomes X to X_regi3, then X_uj7 to X.
    for (const auto& [uj, cel] : ujbolCelba)
        atnevezesek.append({uj, cel});
    // PostgreSQL refuses to rename a database that has sessions, so these are ended for every
    // database in the list before the transaction begins.
    for (const auto& [regi, uj] : std::as_const(atnevezesek))
        if (!AdatbazisKapcsolatokBontasa(k.szerver, regi))
            return false;
    try {
        // Renames may run in a transaction while drops may not. So the old databases are only
        // renamed here, and a failure part way leaves every name as it was.
        AdatbazisTranzakcio t(k.szerver);
        for (const auto& [regi, uj] : std::as_const(atnevezesek))
            LekerdezesFuttatas(
                k.szerver,
                QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(AdatbazisAzonosito(regi), AdatbazisAzonosito(uj)));
        t.commit();
    } catch (const AdatbazisHiba&) {
        return false;
    }
    // Filled only after the commit: on failure the caller gets an empty list and cannot drop a
    // database that is still in use.
    regiek = felreteendok;
    return true;
}

void AdatbazisokTorlese(const MentesKornyezet& k, const QStringList& nevek)
{
    // The result of a drop is not looked at; a database that could not be dropped stays under its
    // temporary name and does not change the outcome of the operation.
    for (const QString& n : nevek)
        AdatbazisTorles(k.szerver, n);
}

// A file name of the backup's own folder: no folder part, no "..", no control characters.
bool SimaFajlNev(const QString& nev)
{
    return !nev.isEmpty() && !nev.contains(u'/') && !nev.contains(u'\\') && !nev.contains(QStringLiteral(".."))
           && QFileInfo(nev).fileName() == nev
           && std::none_of(nev.begin(), nev.end(), [](QChar c) { return c.unicode() < 0x20; });
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The information file

QString GriFajlNev(const QString& mentesFajl)
{
    // Backup and restore both find the information file through this rule, so they must keep
    // sharing it. "a.grm" and "a.grs" give "a.gri", while "a._grm" gives "a._gri". The ending is
    // tested without regard to case, and a four-character extension including the dot is assumed.
    if (mentesFajl.toUpper().endsWith(QStringLiteral("_GRM")))
        return mentesFajl.left(mentesFajl.size() - 5) + QStringLiteral("._gri");
    return mentesFajl.left(mentesFajl.size() - 4) + QStringLiteral(".gri");
}

// Builds the text that GriErtelmezes reads back, with Windows line ends and in code page 1250.
// Keys must match on both sides; the company count is written here but not read there.
QByteArray GriTartalom(const MentesInformacio& info)
{
    QString s;
    const auto szakasz = [&s](const QString& nev) { s += u'[' + nev + QStringLiteral("]\r\n"); };
    const auto sor = [&s](const QString& kulcs, const QString& ertek) {
        s += kulcs + u'=' + ertek + QStringLiteral("\r\n");
    };
    szakasz(kInfoSzakasz);
    sor(QStringLiteral("Program típus"), info.ProgramTipus);
    sor(QStringLiteral("Program neve"), info.ProgramNeve);
    sor(QStringLiteral("Program verzió"), info.ProgramVerzio);
    if (info.Rendszeradatbazis)
        sor(QStringLiteral("Rendszeradatbázis"), QStringLiteral("1"));
    else
        sor(QStringLiteral("Mentett cég neve"), info.MentettCegNeve);
    sor(QStringLiteral("Adatbázis eredeti neve"), info.AdatbazisEredetiNeve);
    sor(QStringLiteral("Mentés dátuma"), info.MentesDatuma);
    if (info.Rendszeradatbazis) {
        // Written after the list, so it ends its section.
        sor(QStringLiteral("Cégek száma"), QString::number(info.CegSorok.size()));
        szakasz(kCegekSzakasz);
        // The entries already have the form "Fajl1=name", so they are written without sor.
        for (const QString& c : info.CegSorok)
            s += c + QStringLiteral("\r\n");
    }
    szakasz(kSqlSzakasz);
    sor(QStringLiteral("Master db version"), info.MasterDbVersion);
    sor(QStringLiteral("DB version"), info.DbVersion);
    return Cp1250Kodolas(s);
}

// Tolerant by design of its loop: unknown keys and lines without "=" are passed over, and a
// repeated key keeps its last value. Nothing is reported as an error; empty content gives an empty
// ProgramTipus, which MentesInformacioEllenorzese takes as a missing or invalid file.
MentesInformacio GriErtelmezes(const QByteArray& tartalom)
{
    MentesInformacio info;
    QString szakasz;
    const auto egyezik = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    for (QString sor : Cp1250Dekodolas(tartalom).split(u'\n')) {
        // Trimming also removes the "\r" that splitting at "\n" leaves at the end.
        sor = sor.trimmed();
        if (sor.isEmpty() || sor.startsWith(u';'))
            continue;
        if (sor.startsWith(u'[') && sor.endsWith(u']')) {
            szakasz = sor.mid(1, sor.size() - 2).trimmed();
            continue;
        }
        // Only the first "=" separates, so "Mentett cég neve=A=B" gives the value "A=B".
        const qsizetype p = sor.indexOf(u'=');
        if (p < 0)
            continue;
        const QString kulcs = sor.left(p).trimmed();
        const QString ertek = sor.mid(p + 1).trimmed();
        if (egyezik(szakasz, kCegekSzakasz)) {
            // The whole "key=value" pair is kept in file order; the file name is taken out later
            // with Ertekresz.
            info.CegSorok << kulcs + u'=' + ertek;
        } else if (egyezik(szakasz, kSqlSzakasz)) {
            if (egyezik(kulcs, QStringLiteral("Master db version")))
                info.MasterDbVersion = ertek;
            else if (egyezik(kulcs, QStringLiteral("DB version")))
                info.DbVersion = ertek;
        } else if (egyezik(szakasz, kInfoSzakasz)) {
            if (egyezik(kulcs, QStringLiteral("Program típus")))
                info.ProgramTipus = ertek;
            else if (egyezik(kulcs, QStringLiteral("Program neve")))
                info.ProgramNeve = ertek;
            else if (egyezik(kulcs, QStringLiteral("Program verzió")))
                info.ProgramVerzio = ertek;
            else if (egyezik(kulcs, QStringLiteral("Rendszeradatbázis")))
                info.Rendszeradatbazis = ertek == QStringLiteral("1");
            else if (egyezik(kulcs, QStringLiteral("Mentett cég neve")))
                info.MentettCegNeve = ertek;
            else if (egyezik(kulcs, QStringLiteral("Adatbázis eredeti neve")))
                info.AdatbazisEredetiNeve = ertek;
            else if (egyezik(kulcs, QStringLiteral("Mentés dátuma")))
                info.MentesDatuma = ertek;
        }
    }
    return info;
}

// ---------------------------------------------------------------------------------------------
// Names

QString MentesCegnevResz(const QString& cegnev)
{
    // The name is cut to 50 characters before cleaning. In the loop below, "a...b" becomes
    // "a._.b".
    QString n = CorrectFileNevdata(cegnev.left(50));
    // A restore refuses ".." in its file list.
    while (n.contains(QStringLiteral("..")))
        n.replace(QStringLiteral(".."), QStringLiteral("._"));
    return n;
}

// Answers one file name for each company, in the same order as the input, so an index fits both
// lists. The system backup writes these names into its list and TeljesMentes later creates the
// files under them, each from its own call, so the result must depend on nothing but the
// arguments.
QStringList TeljesMentesCegFajlNevek(const std::vector<MentettCeg>& cegek, const QString& utotag)
{
    QStringList nevek;
    QSet<QString> foglalt;
    for (const MentettCeg& c : cegek) {
        const QString alap = QStringLiteral("mentés_zm_gralvinto_") + MentesCegnevResz(c.Cegnev) + utotag;
        QString nev = alap + QStringLiteral(".grm");
        // Names are compared in lower case because some file systems do not tell case apart. If
        // companies 3 and 8 both clean to "Kft" and the suffix is "_x", the first file ends in
        // "Kft_x.grm" and the second in "Kft_x_8.grm".
        if (foglalt.contains(nev.toLower()))
            nev = alap + u'_' + QString::number(c.Id) + QStringLiteral(".grm");
        foglalt.insert(nev.toLower());
        nevek << nev;
    }
    return nevek;
}

QString CegMentesJavasoltNev(const QString& cegnev)
{
    return QStringLiteral("mentés_zm_gralvinto_") + MentesCegnevResz(cegnev) + QStringLiteral(".grm");
}

bool CegAdatbazisNevSzabalyos(const QString& nev, const QString& rendszerAdatbazis)
{
    // Something must follow the prefix, and 63 is PostgreSQL's limit for a name. The system
    // database is refused below even if its name would otherwise fit the rule, so it can never
    // pass as a company.
    if (!nev.startsWith(AdatbazisNevElotag) || nev.size() <= AdatbazisNevElotag.size() || nev.size() > 63)
        return false;
    if (nev.compare(rendszerAdatbazis, Qt::CaseInsensitive) == 0
        || nev.compare(QStringLiteral("zm_gralvinto_rendszer"), Qt::CaseInsensitive) == 0)
        return false;
    const QString resz = nev.mid(AdatbazisNevElotag.size());
    return std::all_of(resz.begin(), resz.end(), [](QChar c) {
        // Plain ASCII ranges are tested because QChar's own letter test would also accept accented
        // letters, which take more than one byte in UTF-8.
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
    });
}

// ---------------------------------------------------------------------------------------------
// Backup

std::vector<MentettCeg> MentendoCegek(QSqlDatabase rendszer)
{
    std::vector<MentettCeg> cegek;
    // Ordering by ID after the name gives companies with equal names a fixed order, which keeps
    // their file names the same from one call to the next. A failing query throws AdatbazisHiba.
    QSqlQuery q = LekerdezesFuttatas(rendszer,
                                     QStringLiteral("select ID, CEGNEV, ADATBAZIS from CEGEK order by CEGNEV, ID"));
    while (q.next())
        cegek.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return cegek;
}

// Makes one backup. For the system database cegId is not used; for a company fajlUtotag is not
// used. The information file is prepared before the dump, and both reach their final names only
// after pg_dump has succeeded.
MentesEredmeny AdatbazisMentes(const MentesKornyezet& k, const QString& fajlNev, bool rendszer,
                               const QString& fajlUtotag, int cegId)
{
    MentesEredmeny e;
    const QString gri = GriFajlNev(fajlNev);
    MentesInformacio info;
    info.ProgramTipus = QStringLiteral("S3");
    info.ProgramNeve = QStringLiteral("ZELMORAVIT Lendvor");
    info.ProgramVerzio = k.programVerzio;
    info.Rendszeradatbazis = rendszer;
    info.MentesDatuma = QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd. HH:mm:ss"));
    QString adatbazis;
    QString cegnev;
    try {
        if (rendszer) {
            adatbazis = k.rendszerAdatbazis;
            int n = 0;
            // The list is written before the company files exist, for example "Fajl1=...",
            // "Fajl2=...". It relies on TeljesMentes using the same suffix.
            for (const QString& f : TeljesMentesCegFajlNevek(MentendoCegek(k.rendszer), fajlUtotag))
                info.CegSorok << QStringLiteral("Fajl%1=").arg(++n) + f;
        } else {
            QSqlQuery q = LekerdezesFuttatas(
                k.rendszer, QStringLiteral("select CEGNEV, ADATBAZIS from CEGEK where ID = ?"), {cegId});
            // No row means the company is no longer in the system database.
            if (!q.next()) {
                e.uzenetek << GriIrasHiba(gri);
                return e;
            }
            cegnev = q.value(0).toString();
            adatbazis = q.value(1).toString();
            info.MentettCegNeve = cegnev;
        }
    } catch (const AdatbazisHiba&) {
        e.uzenetek << GriIrasHiba(gri);
        return e;
    }
    info.AdatbazisEredetiNeve = adatbazis;
    info.MasterDbVersion = GetDBSQLVersion(k.szerver, QStringLiteral("postgres"));
    info.DbVersion = GetDBSQLVersion(k.szerver, adatbazis);

    // Both files are made in a folder of this user only beside the chosen name and moved into
    // place at the end: a fresh information file, and no file at all after a failure.
    QTemporaryDir munka(QFileInfo(fajlNev).absolutePath() + QStringLiteral("/.zododo-mentes-XXXXXX"));
    if (!munka.isValid()) {
        e.uzenetek << GriIrasHiba(gri);
        return e;
    }
    QFile::setPermissions(munka.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString munkaGri = munka.filePath(QStringLiteral("mentes.gri"));
    const QString munkaDump = munka.filePath(QStringLiteral("mentes.dump"));
    if (!SajatFajlIras(munkaGri, GriTartalom(info))) {
        e.uzenetek << GriIrasHiba(gri);
        return e;
    }

    // The backup always holds "1", so a restored database checks the next invoice number again.
    std::optional<QString> kovSorszam;
    if (!rendszer) {
        // This has to come before pg_dump, which saves the row as it stands when the dump starts.
        SajatKapcsolat c(k, adatbazis);
        if (c.nyitva()) {
            kovSorszam = KovSorszamCheckOlvasas(c.db());
            if (*kovSorszam != QStringLiteral("1"))
                KovSorszamCheckIras(c.db(), QStringLiteral("1"));
        }
    }

    bool ok = SzerverProgramFuttatas(k, QStringLiteral("pg_dump"),
                                     {QStringLiteral("--format=custom"), QStringLiteral("--file=") + munkaDump,
                                      QStringLiteral("--dbname=") + adatbazis});
    // Until this rename a file already present under the chosen name is untouched, so a failing
    // dump leaves an earlier backup in place.
    ok = ok && QFile::setPermissions(munkaDump, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
         && Athelyezes(munkaDump, fajlNev);
    if (ok && !Athelyezes(munkaGri, gri)) {
        // Without its information file a dump cannot be restored by this module, and beside an
        // older one it would be described wrongly, so the dump is removed as well.
        FajlTorles(fajlNev);
        e.uzenetek << GriIrasHiba(gri);
        return e;
    }
    if (!ok) {
        e.uzenetek << MentesHibaUzenet(rendszer, cegnev);
        return e;
    }

    if (!rendszer) {
        if (kovSorszam && *kovSorszam != QStringLiteral("1")) {
            SajatKapcsolat c(k, adatbazis);
            if (c.nyitva())
                KovSorszamCheckIras(c.db(), QStringLiteral("0"));
        }
        // The backup files are already in place here, so a failure to record the time only adds a
        // message and the result still counts as a success.
        if (!Utasitas(
                k.rendszer,
                QStringLiteral("update CEGEK set BUILDNO = BUILDNO + 1, UTOLSOMENTES = LOCALTIMESTAMP where ID = ?"),
                {cegId}))
            e.uzenetek << QStringLiteral("A mentés időpontjának elmentése nem sikerült!");
    }
    e.siker = true;
    return e;
}

MentesEredmeny TeljesMentes(const MentesKornyezet& k, const QString& grsFajl, const QDate& datum,
                            const MentesJelzo& jelzo)
{
    // One suffix is made for the whole run, so the list in the system backup and the company files
    // agree.
    const QString utotag = u'_' + DatumStamp(datum);
    std::vector<MentettCeg> cegek;
    try {
        cegek = MentendoCegek(k.rendszer);
    } catch (const AdatbazisHiba& h) {
        return {false, {h.Szoveg()}};
    }
    // The system database comes first; if it fails, no company is backed up.
    MentesEredmeny e = AdatbazisMentes(k, grsFajl, true, utotag, 0);
    if (!e.siker)
        return e;
    const QString mappa = ExtractUtvonal(grsFajl);
    const QStringList fajlok = TeljesMentesCegFajlNevek(cegek, utotag);
    for (int n = 0; n < static_cast<int>(cegek.size()); ++n) {
        if (jelzo)
            jelzo(QString(), n + 1, static_cast<int>(cegek.size()));
        const MentesEredmeny r = AdatbazisMentes(k, mappa + fajlok[n], false, utotag, cegek[n].Id);
        // Messages are collected from successful backups too, since these may carry a warning
        // about the time that was not recorded.
        e.uzenetek << r.uzenetek;
        // The first failure ends the run. Files finished before it stay on the disk, but the
        // result is marked as failed.
        if (!r.siker) {
            e.siker = false;
            e.uzenetek << Sorok(QStringLiteral("A felmerült hiba miatt a mentési folyamat meg lett szakítva!\rHárítsa "
                                               "el a problémát, majd indítsa el újra a teljes rendszer lementését!"));
            return e;
        }
    }
    return e;
}

// ---------------------------------------------------------------------------------------------
// Restore

bool MentesFajlEllenorzes(const MentesKornyezet& k, const QString& fajl)
{
    if (!QFileInfo(fajl).isFile())
        return false;
    // The table of contents, then every block to the end: a file cut short passes the first.
    for (const QStringList& args : {QStringList{QStringLiteral("--list"), fajl},
                                    QStringList{QStringLiteral("--file=") + QProcess::nullDevice(), fajl}}) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(SzerverProgram(k, QStringLiteral("pg_restore")), args);
        if (!Megvar(p))
            return false;
    }
    return true;
}

// Checks the information file only, not the dump, which MentesFajlEllenorzes reads. The first
// failed check sets hiba and returns; rendben becomes true only at the very end.
VisszatoltesEllenorzes MentesInformacioEllenorzese(const MentesKornyezet& k, const QString& fajlNev, bool rendszer)
{
    VisszatoltesEllenorzes v;
    const QString gri = GriFajlNev(fajlNev);
    const QString fajl = QDir::toNativeSeparators(fajlNev);
    QByteArray tartalom;
    // A missing file is not an error of its own here: the content stays empty, and the check of
    // ProgramTipus below reports it together with invalid files.
    if (QFileInfo::exists(gri)) {
        QFile f(gri);
        if (!f.open(QIODevice::ReadOnly)) {
            v.hiba = Sorok(
                         QStringLiteral("Hiba történt a mentés információs fájl (%1) beolvasása közben!\rEllenőrizze, "
                                        "hogy valóban van-e olvasási jogosultsága a megadott fájlhoz!"))
                         .arg(QDir::toNativeSeparators(gri));
            return v;
        }
        tartalom = f.readAll();
    }
    v.info = GriErtelmezes(tartalom);
    if (v.info.ProgramTipus.trimmed().isEmpty()) {
        v.hiba = Sorok(QStringLiteral("A mentésállományt kísérő GRI kiterjesztésű információs fájl hiányzik vagy "
                                      "érvénytelen!\r(%1)"))
                     .arg(QDir::toNativeSeparators(gri));
        return v;
    }
    if (v.info.ProgramTipus != QStringLiteral("S3")) {
        v.hiba = QStringLiteral("A mentésállomány (%1) nem kompatilibis ezzel a programmal!").arg(fajl);
        return v;
    }
    const QString verzio = v.info.ProgramVerzio.isEmpty() ? QStringLiteral("0.0.0.0") : v.info.ProgramVerzio;
    if (GetBuildSzam(verzio) > GetBuildSzam(k.programVerzio)) {
        v.hiba = QStringLiteral("A mentésállomány (%1) nem tölthető be, mert a program egy frissebb verziójával "
                                "készült!")
                     .arg(fajl);
        return v;
    }
    if (rendszer) {
        // Only a backup of a system database restores into the system database.
        if (v.info.AdatbazisEredetiNeve != k.rendszerAdatbazis) {
            v.hiba = HianyosNevUzenet(fajlNev);
            return v;
        }
        // std::all_of is true for an empty list, so emptiness is tested separately. The names are
        // later joined to the backup's folder, so anything that could lead out of it is refused.
        if (v.info.CegSorok.isEmpty()
            || !std::all_of(v.info.CegSorok.cbegin(), v.info.CegSorok.cend(),
                            [](const QString& sor) { return SimaFajlNev(Ertekresz(sor, u'=')); })) {
            v.hiba = HianyosListaUzenet(fajlNev);
            return v;
        }
    }
    v.rendben = true;
    return v;
}

// An empty answer means that the names match exactly and the user need not be asked.
QString MasCegMenteseKerdes(const MentesInformacio& info, const QString& kivalasztottCegnev)
{
    if (info.MentettCegNeve == kivalasztottCegnev)
        return {};
    return Sorok(QStringLiteral("Figyelem! A mentésállomány \"%1\" adatait tartalmazza!\rBiztos folytatni kívánja az "
                                "adatok visszatöltését?"))
        .arg(info.MentettCegNeve);
}

MentesEredmeny CegVisszatoltes(const MentesKornyezet& k, const QString& fajlNev, int cegId)
{
    const VisszatoltesEllenorzes v = MentesInformacioEllenorzese(k, fajlNev, false);
    if (!v.rendben)
        return {false, {v.hiba}};
    QString cel;
    try {
        // The database to replace comes from the current system database by cegId, not from the
        // name in the information file. A backup of another company can therefore be loaded here,
        // which is what MasCegMenteseKerdes asks about.
        QSqlQuery q = LekerdezesFuttatas(k.rendszer, QStringLiteral("select ADATBAZIS from CEGEK where ID = ?"),
                                         {cegId});
        if (!q.next())
            return {false, {QStringLiteral("Ezt a céget egy másik felhasználó törölte a rendszerből!")}};
        cel = q.value(0).toString();
    } catch (const AdatbazisHiba& h) {
        return {false, {h.Szoveg()}};
    }
    const QString hiba = VisszatoltesHiba(k, fajlNev, v.info.MasterDbVersion);
    if (!MentesFajlEllenorzes(k, fajlNev))
        return {false, {hiba}};
    // The load goes into a database beside the live one, so users lose nothing if the dump turns
    // out to be bad.
    const QString uj = AtmenetiAdatbazisNev(k.szerver, cel, QStringLiteral("_uj"));
    if (!UjAdatbazisbaToltes(k, fajlNev, uj, QStringLiteral("BEALLITASOK")))
        return {false, {hiba}};
    QStringList regiek;
    // If the swap fails, the live database still has its name and only the newly loaded one has to
    // go.
    if (!Csere(k, {{uj, cel}}, regiek)) {
        AdatbazisTorles(k.szerver, uj);
        return {false, {hiba}};
    }
    AdatbazisokTorlese(k, regiek);
    return {true, {}};
}

// Checks a full backup without changing any database. tervKi is emptied first and filled only when
// every file has passed, so a failed check leaves no usable plan behind.
MentesEredmeny TeljesVisszatoltesEllenorzese(const MentesKornyezet& k, const QString& grsFajl,
                                             TeljesVisszatoltesTerv& tervKi)
{
    tervKi = {};
    const VisszatoltesEllenorzes v = MentesInformacioEllenorzese(k, grsFajl, true);
    if (!v.rendben)
        return {false, {v.hiba}};
    TeljesVisszatoltesTerv terv;
    terv.grsFajl = grsFajl;
    terv.info = v.info;
    if (!MentesFajlEllenorzes(k, grsFajl))
        return {false, {VisszatoltesHiba(k, grsFajl, v.info.MasterDbVersion)}};
    const QDir mappa = QFileInfo(grsFajl).absoluteDir();
    QSet<QString> nevek;
    for (const QString& sor : std::as_const(v.info.CegSorok)) {
        const QString fajl = mappa.filePath(Ertekresz(sor, u'='));
        const VisszatoltesEllenorzes c = MentesInformacioEllenorzese(k, fajl, false);
        if (!c.rendben)
            return {false, {c.hiba}};
        const QString db = c.info.AdatbazisEredetiNeve;
        // Two files for the same database would make it unclear which one to load, so a repeated
        // name is refused without regard to case.
        if (!CegAdatbazisNevSzabalyos(db, k.rendszerAdatbazis) || nevek.contains(db.toLower()))
            return {false, {HianyosNevUzenet(fajl)}};
        nevek.insert(db.toLower());
        if (!MentesFajlEllenorzes(k, fajl))
            return {false, {VisszatoltesHiba(k, fajl, c.info.MasterDbVersion)}};
        terv.cegFajlok.push_back({fajl, db});
    }
    try {
        // The databases in use now are noted in the plan, so that TeljesVisszatoltes can clear
        // away companies that the backup does not have.
        for (const MentettCeg& c : MentendoCegek(k.rendszer))
            terv.jelenlegiAdatbazisok << c.Adatbazis;
    } catch (const AdatbazisHiba& h) {
        return {false, {h.Szoveg()}};
    }
    tervKi = terv;
    return {true, {}};
}

// Expects a plan filled by a successful TeljesVisszatoltesEllenorzese. Everything is loaded under
// temporary names first, and the system database and all companies change places in a single Csere
// call, so old and new parts are never mixed.
MentesEredmeny TeljesVisszatoltes(const MentesKornyezet& k, const TeljesVisszatoltesTerv& terv,
                                  const MentesJelzo& jelzo)
{
    const auto jelez = [&](const QString& s, int p, int n) {
        if (jelzo)
            jelzo(s, p, n);
    };
    QStringList ujak;
    // Every failure goes through here and drops the databases loaded so far. One enters ujak only
    // after its load succeeded, because UjAdatbazisbaToltes drops its own failed database.
    const auto felad = [&](const QString& uzenet) {
        AdatbazisokTorlese(k, ujak);
        return MentesEredmeny{false, {uzenet}};
    };

    jelez(QStringLiteral("Rendszeradatbázis visszatöltése"), 0, 0);
    const QString ujRendszer = AtmenetiAdatbazisNev(k.szerver, k.rendszerAdatbazis, QStringLiteral("_uj"));
    if (!UjAdatbazisbaToltes(k, terv.grsFajl, ujRendszer, QStringLiteral("CEGEK")))
        return felad(VisszatoltesHiba(k, terv.grsFajl, terv.info.MasterDbVersion));
    ujak << ujRendszer;

    // Every company of the restored list comes from exactly one listed file, and its database
    // name is one of the program's own rule: a name in a file never chooses what is replaced.
    QHash<QString, QString> fajlAdatbazisbol;
    for (const auto& c : terv.cegFajlok)
        fajlAdatbazisbol.insert(c.adatbazis.toLower(), c.fajl);
    QStringList celok;
    {
        // The company list is read from the restored system database, as that is the one the
        // program will work with after the swap. The block closes the connection before the
        // renames.
        SajatKapcsolat c(k, ujRendszer);
        QSqlQuery q = PontosLekerdezes(c.db());
        if (!c.nyitva() || !LekerdezesProbalas(q, QStringLiteral("select ADATBAZIS from CEGEK order by ID")))
            return felad(VisszatoltesHiba(k, terv.grsFajl, terv.info.MasterDbVersion));
        while (q.next())
            celok << q.value(0).toString();
    }
    QSet<QString> lattak;
    for (const QString& cel : std::as_const(celok)) {
        if (!CegAdatbazisNevSzabalyos(cel, k.rendszerAdatbazis) || !fajlAdatbazisbol.contains(cel.toLower())
            || lattak.contains(cel.toLower()))
            return felad(HianyosListaUzenet(terv.grsFajl));
        lattak.insert(cel.toLower());
    }
    // The loop has shown that each company has a file; equal sizes show that each file has a
    // company. With three files and two companies the sizes differ and the restore stops.
    if (lattak.size() != fajlAdatbazisbol.size())
        return felad(HianyosListaUzenet(terv.grsFajl));

    QList<QPair<QString, QString>> csere{{ujRendszer, k.rendszerAdatbazis}};
    int n = 0;
    for (const QString& cel : std::as_const(celok)) {
        jelez(QStringLiteral("Cégadatok visszatöltése..."), ++n, static_cast<int>(celok.size()));
        const QString fajl = fajlAdatbazisbol.value(cel.toLower());
        const QString uj = AtmenetiAdatbazisNev(k.szerver, cel, QStringLiteral("_uj"));
        if (!UjAdatbazisbaToltes(k, fajl, uj, QStringLiteral("BEALLITASOK")))
            return felad(VisszatoltesHiba(k, fajl, terv.info.MasterDbVersion));
        ujak << uj;
        csere.append({uj, cel});
    }

    // Current companies that the restored list lacks go with the rest.
    jelez(QStringLiteral("Jelenlegi cégek törlése..."), 0, 0);
    QList<QPair<QString, QString>> felre;
    // A company listed now whose database no longer exists is skipped, since renaming it would
    // make the whole swap fail.
    for (const QString& j : terv.jelenlegiAdatbazisok)
        if (!lattak.contains(j.toLower()) && AdatbazisLetezikSzerveren(k.szerver, j))
            felre.append({j, AtmenetiAdatbazisNev(k.szerver, j, QStringLiteral("_regi"))});
    QStringList regiek;
    // The extra pairs only rename a current database to its free "_regi" name, in the same
    // transaction as the rest. If the swap fails, the loaded databases still bear the names in
    // ujak, so felad can drop them.
    if (!Csere(k, csere + felre, regiek))
        return felad(VisszatoltesHiba(k, terv.grsFajl, terv.info.MasterDbVersion));
    // Csere reports only databases it moved out of the way of a target, so those set aside through
    // felre are added here to be dropped too.
    for (const auto& [j, regi] : std::as_const(felre))
        regiek << regi;
    AdatbazisokTorlese(k, regiek);
    return {true, {}};
}
