/*
 * Creates, configures, starts and stops a PostgreSQL cluster of the program's own, using the
 * server's command-line tools. The start function ties it together: it asks whether a server
 * answers on the port and whether that is this cluster, creates the cluster if there is none,
 * rewrites the network settings, then starts the server and asks again. Creating a cluster may
 * fill in the password of the caller's settings. Error texts come back through an optional
 * pointer. Run as root, the tools work as the postgres user, so files made here must be handed
 * over to it.
 */
#include "core/helyiszerver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QSaveFile>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QTextStream>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <unistd.h>

#include "core/regbeallitas.h"

namespace {

// In seconds, as the limit for pg_ctl; the wait for the pg_ctl process itself is ten seconds
// longer, so pg_ctl gives up first and can report why.
constexpr int kInditasiIdoMp = 60;

// Written when a cluster is created and searched for later, so a changed text would be added again
// to existing clusters. The if_exists form matters because the line is written before the file it
// names.
const QString kHalozatiInclude = QStringLiteral("include_if_exists = 'zododo-halozat.conf'");
// The marks are compared as whole lines; if their text changes, a block written earlier is no
// longer recognised and stays in pg_hba.conf.
const QString kHbaKezdet = QStringLiteral("# zododo: office network");
const QString kHbaVeg = QStringLiteral("# zododo: office network end");

bool RootKent()
{
    return ::geteuid() == 0;
}

// As root the cluster belongs to the postgres user: PostgreSQL refuses to run as root.
QStringList Parancs(const QString& program, const QStringList& args, QString& futtatando)
{
    if (RootKent()) {
        futtatando = QStringLiteral("runuser");
        // The "--" ends runuser's own options, so that arguments such as -D reach the program.
        return QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + args;
    }
    futtatando = program;
    return args;
}

// Returns the program's exit code, or -1 when it did not start, ran out of time or crashed. The
// output text is set only if the process ended; otherwise the caller's string stays as it was.
int Futtat(const QString& program, const QStringList& args, QString* kimenet, int idoMs = 120000)
{
    QString futtatando;
    const QStringList a = Parancs(program, args, futtatando);
    QProcess p;
    // The tools write their errors to standard error; merging the channels brings them into the
    // text shown to the user.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(futtatando, a);
    if (!p.waitForStarted(10000))
        return -1;
    if (!p.waitForFinished(idoMs)) {
        p.kill();
        // Waits for the killed process to go, so the QProcess object is not destroyed while it
        // still runs.
        p.waitForFinished(5000);
        return -1;
    }
    if (kimenet)
        *kimenet = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString VeletlenJelszo()
{
    // The easily confused I, O, l, 0 and 1 are left out. With letters and digits only, the
    // password needs no quoting anywhere.
    static const QString abc = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString r;
    for (int i = 0; i < 24; ++i)
        r += abc[QRandomGenerator::system()->bounded(static_cast<int>(abc.size()))];
    return r;
}

bool TulajdonosBeallitasa(const QString& mappa)
{
    if (!RootKent())
        return true;
    // Started directly and not through Futtat, which would run it as postgres, a user who may not
    // give files away.
    QProcess p;
    p.start(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("postgres:postgres"), mappa});
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

// The order matters: folder, password file and ownership must be ready before initdb, and the
// configuration can be extended only once initdb has written it. An empty password in b is
// replaced by a random one, which the caller then reads from b.
bool Letrehozas(HelyiSzerverBeallitasok& b, const AllapotKiiro& kiiro, QString* hiba)
{
    if (kiiro)
        kiiro(QStringLiteral("Helyi adatbázis-szerver létrehozása"));
    const QFileInfo adat(b.adatMappa);
    // The password file goes beside the data folder, because initdb refuses a folder that is not
    // empty.
    const QString szulo = adat.absolutePath();
    if (!QDir().mkpath(b.adatMappa)) {
        if (hiba)
            *hiba = QStringLiteral("A(z) %1 mappa nem hozható létre.").arg(b.adatMappa);
        return false;
    }
    // PostgreSQL does not start on a data folder that other users can write or read freely.
    QFile::setPermissions(b.adatMappa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (b.jelszo.isEmpty())
        b.jelszo = VeletlenJelszo();

    // initdb reads the superuser's password from a file that only its owner can read.
    const QString jelszoFajl = szulo + QStringLiteral("/.initdb-pw-")
                               + QString::number(QRandomGenerator::system()->generate());
    {
        // The inner block closes the file, so the password is on disk before initdb reads it.
        QFile f(jelszoFajl);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            if (hiba)
                *hiba = QStringLiteral("A(z) %1 fájl nem írható.").arg(jelszoFajl);
            return false;
        }
        // The rights are narrowed before the password is written, not after.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(b.jelszo.toUtf8() + '\n');
    }
    // Under root initdb runs as postgres and must be able to write the folder and read the
    // password file.
    if (!TulajdonosBeallitasa(b.adatMappa) || !TulajdonosBeallitasa(jelszoFajl)) {
        QFile::remove(jelszoFajl);
        if (hiba)
            *hiba = QStringLiteral("A(z) %1 mappa tulajdonosa nem állítható be.").arg(b.adatMappa);
        return false;
    }
    QString kimenet;
    // ICU with hu-HU governs the sorting of text, while C.UTF-8 serves the remaining locale
    // settings. The scram-sha-256 method applies to socket connections as well, so local programs
    // need the password too.
    const int rc = Futtat(b.binMappa + QStringLiteral("/initdb"),
                          {QStringLiteral("-D"), b.adatMappa, QStringLiteral("-U"), b.felhasznalo,
                           QStringLiteral("--pwfile=") + jelszoFajl, QStringLiteral("--auth=scram-sha-256"),
                           QStringLiteral("--encoding=UTF8"), QStringLiteral("--locale-provider=icu"),
                           QStringLiteral("--icu-locale=hu-HU"), QStringLiteral("--locale=C.UTF-8")},
                          &kimenet);
    // Removed before the exit code is looked at, so the password file goes on success and on
    // failure alike.
    QFile::remove(jelszoFajl);
    if (rc != 0) {
        if (hiba)
            *hiba = kimenet.trimmed();
        return false;
    }
    // Loopback only; the socket stays inside the data folder so no system folder is needed.
    QFile conf(b.adatMappa + QStringLiteral("/postgresql.conf"));
    // Appending is enough: when a setting occurs more than once in postgresql.conf, the last one
    // counts. The include comes at the very end, so the network file can override the loopback
    // address written here.
    if (!conf.open(QIODevice::Append | QIODevice::Text)) {
        if (hiba)
            *hiba = QStringLiteral("A(z) %1 fájl nem írható.").arg(conf.fileName());
        return false;
    }
    QString socketMappa = b.adatMappa;
    // Inside a quoted configuration value an apostrophe is written twice, so a folder named o'x
    // becomes o''x.
    socketMappa.replace(u'\'', QStringLiteral("''"));
    QTextStream ts(&conf);
    ts << "\n# zododo\nlisten_addresses = '127.0.0.1'\nunix_socket_directories = '" << socketMappa << "'\n"
       << kHalozatiInclude << "\n";
    return true;
}

// Takes "*" or a numeric IPv4 or IPv6 address, but no host names. The accepted text later goes
// between apostrophes in the configuration, and a numeric address contains none.
bool CimRendben(const QString& cim)
{
    const QByteArray c = cim.toLatin1();
    // Sixteen bytes hold an IPv6 address, the larger of the two kinds.
    unsigned char buf[16];
    return cim == QStringLiteral("*") || ::inet_pton(AF_INET, c.constData(), buf) == 1
           || ::inet_pton(AF_INET6, c.constData(), buf) == 1;
}

bool HalozatRendben(const QString& halozat)
{
    const qsizetype per = halozat.indexOf(u'/');
    // Covers both a missing slash, where indexOf gives -1, and a slash with no address before it.
    if (per <= 0)
        return false;
    const QString hossz = halozat.mid(per + 1);
    // Only digits pass, so a sign or a space is refused, and three of them at most cannot overflow
    // the conversion.
    if (hossz.isEmpty() || hossz.size() > 3
        || !std::all_of(hossz.begin(), hossz.end(), [](QChar x) { return x >= u'0' && x <= u'9'; }))
        return false;
    const int h = hossz.toInt();
    const QByteArray c = halozat.left(per).toLatin1();
    unsigned char buf[16];
    // A valid IPv4 address is decided here: /24 passes and /33 fails without being tried as IPv6,
    // where up to 128 is allowed.
    if (::inet_pton(AF_INET, c.constData(), buf) == 1)
        return h <= 32;
    return ::inet_pton(AF_INET6, c.constData(), buf) == 1 && h <= 128;
}

// Writes a file of the data folder in one step, for the cluster's owner only.
bool FajlIrasa(const QString& utvonal, const QByteArray& tartalom, QString* hiba)
{
    // QSaveFile writes to a temporary file and replaces the old one only at commit, so a failed
    // write leaves the previous configuration in place.
    QSaveFile f(utvonal);
    if (!f.open(QIODevice::WriteOnly) || f.write(tartalom) != tartalom.size() || !f.commit()) {
        if (hiba)
            *hiba = QStringLiteral("A(z) %1 fájl nem írható.").arg(utvonal);
        return false;
    }
    // The replacement is a new file belonging to the running user, so its rights and owner must be
    // set again after each write.
    QFile::setPermissions(utvonal, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return TulajdonosBeallitasa(utvonal);
}

// A file that cannot be opened gives the same empty text as an empty file; the writer of the
// network settings treats an empty postgresql.conf as an error.
QString Olvasas(const QString& utvonal)
{
    QFile f(utvonal);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The certificate's name: this machine's, in characters a subject line takes as they are.
QString TanusitvanyNev()
{
    QString r;
    // A slash or an equals sign would be read as part of the subject's syntax. A machine named
    // iroda_gép.local gives irodagp.local, and a name with nothing left becomes zododo.
    for (QChar c : QSysInfo::machineHostName()) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'.')
            r += c;
    }
    return r.isEmpty() ? QStringLiteral("zododo") : r;
}

} // namespace

// An empty result means the settings can be used. When access is not open, the addresses and the
// network are not examined at all.
QString HalozatiHozzaferesHiba(const HalozatiHozzaferes& h)
{
    if (!h.Nyitott())
        return {};
    if (h.cimek.isEmpty() || h.halozat.isEmpty())
        return QStringLiteral("A hálózati eléréshez a kiszolgáló címeit és az engedélyezett hálózatot is meg kell "
                              "adni!");
    for (const QString& c : h.cimek) {
        if (!CimRendben(c))
            return QStringLiteral("Érvénytelen kiszolgáló cím: „%1”").arg(c);
    }
    if (!HalozatRendben(h.halozat))
        return QStringLiteral("Érvénytelen engedélyezett hálózat: „%1” (cím/előtag, pl. 192.168.1.0/24)")
            .arg(h.halozat);
    return {};
}

bool TanusitvanyKeszites(const HelyiSzerverBeallitasok& b, QString* hiba)
{
    const QString crt = b.adatMappa + QStringLiteral("/server.crt");
    const QString key = b.adatMappa + QStringLiteral("/server.key");
    // A complete pair is kept, so clients meet the same certificate after every start. If either
    // file is missing, both are made anew, as a key fits only its own certificate.
    if (QFileInfo::exists(crt) && QFileInfo::exists(key))
        return true;
    QString kimenet;
    // Run through Futtat, so under root the files belong to postgres from the start. With -nodes
    // the key has no passphrase, which the server could not ask for when started unattended.
    const int rc = Futtat(QStringLiteral("openssl"),
                          {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                           QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                           QStringLiteral("3650"), QStringLiteral("-subj"), QStringLiteral("/CN=") + TanusitvanyNev(),
                           QStringLiteral("-keyout"), key, QStringLiteral("-out"), crt},
                          &kimenet);
    // The server takes a key that only its owner can read.
    QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A half-finished pair is deleted, so the next attempt starts from nothing.
    if (rc != 0 || !QFileInfo::exists(crt) || !QFileInfo::exists(key)) {
        QFile::remove(crt);
        QFile::remove(key);
        if (hiba)
            *hiba = QStringLiteral("Az adatbázis-szerver tanúsítványa nem készíthető el: %1").arg(kimenet.trimmed());
        return false;
    }
    return true;
}

// The settings are checked before anything is written. With open access the certificate must exist
// first, because the configuration turns ssl on and the server would not start without the files
// it names.
bool HalozatiBeallitasIrasa(const HelyiSzerverBeallitasok& b, QString* hiba)
{
    const QString hibaSzoveg = HalozatiHozzaferesHiba(b.halozat);
    if (!hibaSzoveg.isEmpty()) {
        if (hiba)
            *hiba = hibaSzoveg;
        return false;
    }
    const bool nyitott = b.halozat.Nyitott();
    if (nyitott && !TanusitvanyKeszites(b, hiba))
        return false;

    // The network's entry of pg_hba.conf stands between the program's own marks; the rest stays.
    const QString hbaUt = b.adatMappa + QStringLiteral("/pg_hba.conf");
    QStringList ujHba;
    bool blokkban = false;
    // An earlier block, marks included, is left out of the copy, so repeated runs replace it
    // instead of adding another. With closed access nothing takes its place and the network loses
    // its entry.
    for (const QString& sor : Olvasas(hbaUt).split(u'\n')) {
        if (sor == kHbaKezdet)
            blokkban = true;
        else if (sor == kHbaVeg)
            blokkban = false;
        else if (!blokkban)
            ujHba << sor;
    }
    // Splitting leaves an empty last element for the final newline. Empty lines at the end are
    // dropped and a single one is added back below, so the file does not grow with each start.
    while (!ujHba.isEmpty() && ujHba.last().isEmpty())
        ujHba.removeLast();
    // A hostssl line matches encrypted connections only. The server uses the first line that fits
    // a connection, so entries above this block go before it.
    if (nyitott)
        ujHba << kHbaKezdet << QStringLiteral("hostssl all all %1 scram-sha-256").arg(b.halozat.halozat) << kHbaVeg;
    ujHba << QString();

    QString conf = QStringLiteral("# Written by the program from its installation settings.\n");
    // Loopback stays in the list even with open access, because the running check connects to
    // 127.0.0.1.
    conf += QStringLiteral("listen_addresses = '%1'\n")
                .arg(nyitott ? QStringLiteral("127.0.0.1,") + b.halozat.cimek.join(u',') : QStringLiteral("127.0.0.1"));
    // The server looks up these relative names in its data folder, where the certificate was made.
    if (nyitott)
        conf += QStringLiteral("ssl = on\nssl_cert_file = 'server.crt'\nssl_key_file = 'server.key'\n"
                               "password_encryption = 'scram-sha-256'\n");

    // An older cluster reads the file once its configuration names it.
    const QString confUt = b.adatMappa + QStringLiteral("/postgresql.conf");
    const QString foConf = Olvasas(confUt);
    if (foConf.isEmpty()) {
        if (hiba)
            *hiba = QStringLiteral("A(z) %1 fájl nem olvasható.").arg(confUt);
        return false;
    }
    // The main file is touched only if the include line is missing; clusters created by this code
    // have it already.
    if (!foConf.contains(kHalozatiInclude)
        && !FajlIrasa(confUt, (foConf + u'\n' + kHalozatiInclude + u'\n').toUtf8(), hiba))
        return false;
    return FajlIrasa(b.adatMappa + QStringLiteral("/zododo-halozat.conf"), conf.toUtf8(), hiba)
           && FajlIrasa(hbaUt, ujHba.join(u'\n').toUtf8(), hiba);
}

HelyiSzerverBeallitasok HelyiSzerverBeallitasokBetoltese(const QString& peldanyNev, int port,
                                                         const QString& felhasznalo, const QString& jelszo)
{
    HelyiSzerverBeallitasok b;
    b.binMappa = GetRegFuggo(false, QString(), QStringLiteral("PG programok"),
                             QStringLiteral("/usr/lib/postgresql/15/bin"));
    // Each instance name gets its own data folder. Root and ordinary users have different default
    // locations, so the same instance started both ways means two separate clusters unless the
    // folder is set.
    const QString peldany = peldanyNev.isEmpty() ? QStringLiteral("ALAP") : peldanyNev;
    QString alap;
    if (RootKent())
        alap = QStringLiteral("/var/lib/zododo/") + peldany;
    else
        alap = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
               + QStringLiteral("/ZELMORAVIT/Zododo/pg-") + peldany;
    b.adatMappa = GetRegFuggo(false, QString(), QStringLiteral("PG adatmappa"), alap);
    b.port = port;
    b.felhasznalo = felhasznalo;
    b.jelszo = jelszo;
    for (const QString& c : GetRegFuggo(false, QString(), QStringLiteral("PG hálózati címek"), QString())
                                .split(u',', Qt::SkipEmptyParts)) {
        if (!c.trimmed().isEmpty())
            b.halozat.cimek << c.trimmed();
    }
    b.halozat.halozat = GetRegFuggo(false, QString(), QStringLiteral("PG engedélyezett hálózat"), QString()).trimmed();
    return b;
}

// pg_isready needs no password and returns 0 only when the server accepts connections, so one that
// is still starting counts as not running. The answer does not tell whose server it is.
bool HelyiSzerverFut(const HelyiSzerverBeallitasok& b)
{
    QProcess p;
    p.start(b.binMappa + QStringLiteral("/pg_isready"),
            {QStringLiteral("-q"), QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
             QString::number(b.port), QStringLiteral("-t"), QStringLiteral("3")});
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Tells whether this data folder's own server holds the port: the recorded port must match and the
// recorded process must exist. Signal 0 delivers nothing and only tests for the process; EPERM
// means it exists under another user. A missing or incomplete file gives false.
bool SajatKlaszterFut(const HelyiSzerverBeallitasok& b)
{
    // postmaster.pid: the process id, the data folder, the start time and the port, a line each.
    QFile f(b.adatMappa + QStringLiteral("/postmaster.pid"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QStringList sorok = QString::fromLocal8Bit(f.readAll()).split(u'\n');
    if (sorok.size() < 4)
        return false;
    bool ok = false;
    const qint64 pid = sorok[0].trimmed().toLongLong(&ok);
    if (!ok || pid <= 0 || sorok[3].trimmed().toInt() != b.port)
        return false;
    // A file left by a crash names a process that is gone.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Returns 1 when the server runs, 0 when starting it failed, -1 when the tools are missing, the
// preparation failed or an exception came, and HelyiSzerverIdegen when another server answers on
// the port.
int SQLSzolgaltatasInditas(HelyiSzerverBeallitasok& b, const AllapotKiiro& kiiro, QString* hiba)
{
    try {
        if (kiiro)
            kiiro(QStringLiteral("SQL példány futásának ellenőrzése"));
        if (!QFileInfo(b.binMappa + QStringLiteral("/pg_ctl")).isExecutable()) {
            if (hiba)
                *hiba = QStringLiteral("A PostgreSQL programjai nem találhatók: %1").arg(b.binMappa);
            return -1;
        }
        if (HelyiSzerverFut(b)) {
            // A running cluster is accepted as it is, before the network settings are written, so
            // changed settings wait for the next start after a stop.
            if (SajatKlaszterFut(b))
                return 1;
            if (hiba)
                *hiba = QStringLiteral("A(z) %1 porton egy másik adatbázis-szerver fut, nem a program saját "
                                       "adatbázis-szervere (adatmappa: %2), ezért a program nem kapcsolódik hozzá.\r\r"
                                       "Állítsa le a porton futó másik szervert, vagy adjon meg a programnak egy "
                                       "szabad portot a „PG port” telepítési beállításban!")
                            .arg(b.port)
                            .arg(b.adatMappa);
            return HelyiSzerverIdegen;
        }
        // initdb writes PG_VERSION, so this file shows that a cluster exists; the bare folder
        // would not.
        if (!QFileInfo::exists(b.adatMappa + QStringLiteral("/PG_VERSION"))) {
            if (!Letrehozas(b, kiiro, hiba))
                return -1;
        }
        // The network setting as the installation holds it now.
        if (!HalozatiBeallitasIrasa(b, hiba))
            return -1;
        if (kiiro)
            kiiro(QStringLiteral("SQL példány indítása"));
        // The log stands beside the data folder: /var/lib/zododo/ALAP logs to
        // /var/lib/zododo/ALAP.log.
        const QString naplo = QFileInfo(b.adatMappa).absolutePath() + u'/' + QFileInfo(b.adatMappa).fileName()
                              + QStringLiteral(".log");
        // Under root the parent folder may not be writable for postgres, so the empty log is
        // created here and handed over before pg_ctl opens it.
        if (RootKent() && !QFileInfo::exists(naplo)) {
            QFile f(naplo);
            f.open(QIODevice::WriteOnly);
            f.close();
            TulajdonosBeallitasa(naplo);
        }
        QString kimenet;
        // With -w pg_ctl returns only when the server is ready or the time is up. The port goes to
        // the server on its command line, which overrides the one in postgresql.conf.
        const int rc = Futtat(b.binMappa + QStringLiteral("/pg_ctl"),
                              {QStringLiteral("-D"), b.adatMappa, QStringLiteral("-l"), naplo, QStringLiteral("-w"),
                               QStringLiteral("-t"), QString::number(kInditasiIdoMp), QStringLiteral("-o"),
                               QStringLiteral("-p %1").arg(b.port), QStringLiteral("start")},
                              &kimenet, (kInditasiIdoMp + 10) * 1000);
        if (rc != 0) {
            if (hiba)
                *hiba = kimenet.trimmed();
            return 0;
        }
        return HelyiSzerverFut(b) ? 1 : 0;
    } catch (...) {
        SetRegFuggo(true, QStringLiteral("Running"), QStringLiteral("SQLAgent"), QStringLiteral("0"));
        return -1;
    }
}

// Fast mode disconnects the clients and rolls back their transactions instead of waiting for them.
// The exit code is not used: a cluster that was already down makes pg_ctl fail, yet the result is
// true if nothing answers on the port.
bool HelyiSzerverLeallitasa(const HelyiSzerverBeallitasok& b)
{
    Futtat(b.binMappa + QStringLiteral("/pg_ctl"),
           {QStringLiteral("-D"), b.adatMappa, QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
            QStringLiteral("stop")},
           nullptr);
    return !HelyiSzerverFut(b);
}
