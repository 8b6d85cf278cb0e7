#include "core/helyiszerver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextStream>
#include <cerrno>
#include <csignal>
#include <unistd.h>

#include "core/regbeallitas.h"

namespace {

constexpr int kInditasiIdoMp = 60;

bool RootKent()
{
    return ::geteuid() == 0;
}

// As root the cluster belongs to the postgres user: PostgreSQL refuses to run as root.
QStringList Parancs(const QString& program, const QStringList& args, QString& futtatando)
{
    if (RootKent()) {
        futtatando = QStringLiteral("runuser");
        return QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + args;
    }
    futtatando = program;
    return args;
}

int Futtat(const QString& program, const QStringList& args, QString* kimenet, int idoMs = 120000)
{
    QString futtatando;
    const QStringList a = Parancs(program, args, futtatando);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(futtatando, a);
    if (!p.waitForStarted(10000))
        return -1;
    if (!p.waitForFinished(idoMs)) {
        p.kill();
        p.waitForFinished(5000);
        return -1;
    }
    if (kimenet)
        *kimenet = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString VeletlenJelszo()
{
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
    QProcess p;
    p.start(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("postgres:postgres"), mappa});
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

bool Letrehozas(HelyiSzerverBeallitasok& b, const AllapotKiiro& kiiro, QString* hiba)
{
    if (kiiro)
        kiiro(QStringLiteral("Helyi adatbázis-szerver létrehozása"));
    const QFileInfo adat(b.adatMappa);
    const QString szulo = adat.absolutePath();
    if (!QDir().mkpath(b.adatMappa)) {
        if (hiba)
            *hiba = QStringLiteral("A(z) %1 mappa nem hozható létre.").arg(b.adatMappa);
        return false;
    }
    QFile::setPermissions(b.adatMappa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (b.jelszo.isEmpty())
        b.jelszo = VeletlenJelszo();

    // initdb reads the superuser's password from a file that only its owner can read.
    const QString jelszoFajl = szulo + QStringLiteral("/.initdb-pw-")
                               + QString::number(QRandomGenerator::system()->generate());
    {
        QFile f(jelszoFajl);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            if (hiba)
                *hiba = QStringLiteral("A(z) %1 fájl nem írható.").arg(jelszoFajl);
            return false;
        }
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(b.jelszo.toUtf8() + '\n');
    }
    if (!TulajdonosBeallitasa(b.adatMappa) || !TulajdonosBeallitasa(jelszoFajl)) {
        QFile::remove(jelszoFajl);
        if (hiba)
            *hiba = QStringLiteral("A(z) %1 mappa tulajdonosa nem állítható be.").arg(b.adatMappa);
        return false;
    }
    QString kimenet;
    const int rc = Futtat(b.binMappa + QStringLiteral("/initdb"),
                          {QStringLiteral("-D"), b.adatMappa, QStringLiteral("-U"), b.felhasznalo,
                           QStringLiteral("--pwfile=") + jelszoFajl, QStringLiteral("--auth=scram-sha-256"),
                           QStringLiteral("--encoding=UTF8"), QStringLiteral("--locale-provider=icu"),
                           QStringLiteral("--icu-locale=hu-HU"), QStringLiteral("--locale=C.UTF-8")},
                          &kimenet);
    QFile::remove(jelszoFajl);
    if (rc != 0) {
        if (hiba)
            *hiba = kimenet.trimmed();
        return false;
    }
    // Loopback only; the socket stays inside the data folder so no system folder is needed.
    QFile conf(b.adatMappa + QStringLiteral("/postgresql.conf"));
    if (!conf.open(QIODevice::Append | QIODevice::Text)) {
        if (hiba)
            *hiba = QStringLiteral("A(z) %1 fájl nem írható.").arg(conf.fileName());
        return false;
    }
    QString socketMappa = b.adatMappa;
    socketMappa.replace(u'\'', QStringLiteral("''"));
    QTextStream ts(&conf);
    ts << "\n# zododo\nlisten_addresses = '127.0.0.1'\nunix_socket_directories = '" << socketMappa << "'\n";
    return true;
}

} // namespace

HelyiSzerverBeallitasok HelyiSzerverBeallitasokBetoltese(const QString& peldanyNev, int port,
                                                         const QString& felhasznalo, const QString& jelszo)
{
    HelyiSzerverBeallitasok b;
    b.binMappa = GetRegFuggo(false, QString(), QStringLiteral("PG programok"),
                             QStringLiteral("/usr/lib/postgresql/15/bin"));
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
    return b;
}

bool HelyiSzerverFut(const HelyiSzerverBeallitasok& b)
{
    QProcess p;
    p.start(b.binMappa + QStringLiteral("/pg_isready"),
            {QStringLiteral("-q"), QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
             QString::number(b.port), QStringLiteral("-t"), QStringLiteral("3")});
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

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
        if (!QFileInfo::exists(b.adatMappa + QStringLiteral("/PG_VERSION"))) {
            if (!Letrehozas(b, kiiro, hiba))
                return -1;
        }
        if (kiiro)
            kiiro(QStringLiteral("SQL példány indítása"));
        const QString naplo = QFileInfo(b.adatMappa).absolutePath() + u'/' + QFileInfo(b.adatMappa).fileName()
                              + QStringLiteral(".log");
        if (RootKent() && !QFileInfo::exists(naplo)) {
            QFile f(naplo);
            f.open(QIODevice::WriteOnly);
            f.close();
            TulajdonosBeallitasa(naplo);
        }
        QString kimenet;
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

bool HelyiSzerverLeallitasa(const HelyiSzerverBeallitasok& b)
{
    Futtat(b.binMappa + QStringLiteral("/pg_ctl"),
           {QStringLiteral("-D"), b.adatMappa, QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
            QStringLiteral("stop")},
           nullptr);
    return !HelyiSzerverFut(b);
}
