#pragma once
// Test helpers of the companion programs: throw-away certificates made with the openssl
// command, and the local HTTPS server and CONNECT proxy of httpsszerver.py on 127.0.0.1.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace teszt {

struct TesztTanusitvanyok {
    // The CA that the tests trust, and a server certificate for 127.0.0.1 signed by it.
    QString ca;
    QString szerverCert;
    QString szerverKulcs;
    // Another CA with a server certificate of its own: not trusted.
    QString idegenCa;
    QString idegenCert;
    QString idegenKulcs;
    // Signed by the trusted CA, but for another host name.
    QString masNevCert;
    QString masNevKulcs;
};

namespace reszlet {

inline bool OpenSsl(const QString& dir, const QStringList& args, QString* hiba)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *hiba = QStringLiteral("openssl %1: %2").arg(args.join(u' '), QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    return true;
}

inline const QStringList& EcKulcs()
{
    static const QStringList k{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                               QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    return k;
}

inline bool Ca(const QString& dir, const QString& ca, QString* hiba)
{
    return OpenSsl(dir,
                   QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + EcKulcs()
                       + QStringList{QStringLiteral("-keyout"), ca + QStringLiteral(".key"), QStringLiteral("-out"),
                                     ca + QStringLiteral(".pem"), QStringLiteral("-days"), QStringLiteral("2"),
                                     QStringLiteral("-subj"), QStringLiteral("/CN=Teszt ") + ca,
                                     QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                     QStringLiteral("-addext"),
                                     QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
                   hiba);
}

// A server certificate for the names in `san`, signed by the CA `ca`.
inline bool Szerver(const QString& dir, const QString& ca, const QString& sz, const QByteArray& san, QString* hiba)
{
    QFile ext(dir + u'/' + sz + QStringLiteral(".ext"));
    if (!ext.open(QIODevice::WriteOnly))
        return false;
    ext.write("subjectAltName=" + san
              + "\nbasicConstraints=CA:FALSE\n"
                "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n");
    ext.close();
    return OpenSsl(dir,
                   QStringList{QStringLiteral("req")} + EcKulcs()
                       + QStringList{QStringLiteral("-keyout"), sz + QStringLiteral(".key"), QStringLiteral("-out"),
                                     sz + QStringLiteral(".csr"), QStringLiteral("-subj"), QStringLiteral("/CN=") + sz},
                   hiba)
           && OpenSsl(dir,
                      {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                       sz + QStringLiteral(".csr"), QStringLiteral("-CA"), ca + QStringLiteral(".pem"),
                       QStringLiteral("-CAkey"), ca + QStringLiteral(".key"), QStringLiteral("-CAcreateserial"),
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
                       sz + QStringLiteral(".ext"), QStringLiteral("-out"), sz + QStringLiteral(".pem")},
                      hiba);
}

} // namespace reszlet

// Made once per test program; every test may use them.
inline const TesztTanusitvanyok& Tanusitvanyok()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zododo-tls-XXXXXX"));
    static const TesztTanusitvanyok t = [] {
        QString hiba;
        const QString d = dir.path();
        const QByteArray helyi = "IP:127.0.0.1,DNS:localhost";
        if (!reszlet::Ca(d, QStringLiteral("sajat-ca"), &hiba) || !reszlet::Ca(d, QStringLiteral("idegen-ca"), &hiba)
            || !reszlet::Szerver(d, QStringLiteral("sajat-ca"), QStringLiteral("sajat"), helyi, &hiba)
            || !reszlet::Szerver(d, QStringLiteral("idegen-ca"), QStringLiteral("idegen"), helyi, &hiba)
            || !reszlet::Szerver(d, QStringLiteral("sajat-ca"), QStringLiteral("masnev"), "DNS:mas.example", &hiba))
            ADD_FAILURE() << hiba.toStdString();
        auto f = [&d](const char* n) { return d + u'/' + QString::fromLatin1(n); };
        return TesztTanusitvanyok{f("sajat-ca.pem"), f("sajat.pem"),  f("sajat.key"),  f("idegen-ca.pem"),
                                  f("idegen.pem"),   f("idegen.key"), f("masnev.pem"), f("masnev.key")};
    }();
    return t;
}

// One server process of httpsszerver.py for one test; stopped when the object goes.
class TesztSzerver {
public:
    // `mod`: "https" or "proxy"; `extra`: further arguments (--cert, --tls-max ...).
    explicit TesztSzerver(const QString& mod, const QStringList& extra = {}, int elettartamMp = 60)
    {
        m_naplo = m_dir.filePath(QStringLiteral("naplo.jsonl"));
        const QString szkript = qEnvironmentVariable("ZODODO_SOURCE_DIR")
                                + QStringLiteral("/companions/common/teszt/httpsszerver.py");
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(QStringLiteral("python3"),
                  QStringList{szkript, QStringLiteral("--mod"), mod, QStringLiteral("--naplo"), m_naplo,
                              QStringLiteral("--elettartam"), QString::number(elettartamMp)}
                      + extra);
        if (!m_p.waitForStarted(10000))
            return;
        while (m_port == 0 && m_p.waitForReadyRead(10000)) {
            while (m_p.canReadLine()) {
                const QByteArray sor = m_p.readLine().trimmed();
                if (sor.startsWith("PORT "))
                    m_port = sor.mid(5).toInt();
            }
        }
    }
    ~TesztSzerver()
    {
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(2000)) {
            m_p.kill();
            m_p.waitForFinished(2000);
        }
    }
    TesztSzerver(const TesztSzerver&) = delete;
    TesztSzerver& operator=(const TesztSzerver&) = delete;

    // 0 when the server did not come up.
    int port() const { return m_port; }
    QString url(const QString& ut) const { return QStringLiteral("https://127.0.0.1:%1%2").arg(m_port).arg(ut); }
    // The requests logged so far, oldest first.
    QList<QJsonObject> naplo() const
    {
        QList<QJsonObject> ki;
        QFile f(m_naplo);
        if (!f.open(QIODevice::ReadOnly))
            return ki;
        while (!f.atEnd()) {
            const QByteArray sor = f.readLine().trimmed();
            if (!sor.isEmpty())
                ki << QJsonDocument::fromJson(sor).object();
        }
        return ki;
    }
    // The logged requests that have a method (not the handshake errors).
    QList<QJsonObject> keresek() const
    {
        QList<QJsonObject> ki;
        for (const QJsonObject& o : naplo())
            if (o.contains(QStringLiteral("metodus")))
                ki << o;
        return ki;
    }

private:
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/zododo-szerver-XXXXXX")};
    QString m_naplo;
    QProcess m_p;
    int m_port = 0;
};

// A header's value in a logged request; empty when absent.
inline QString Fejlec(const QJsonObject& keres, const QString& nev)
{
    for (const QJsonValue& f : keres.value(QStringLiteral("fejlecek")).toArray()) {
        const QJsonArray par = f.toArray();
        if (par.at(0).toString().compare(nev, Qt::CaseInsensitive) == 0)
            return par.at(1).toString();
    }
    return QString();
}

inline bool VanFejlec(const QJsonObject& keres, const QString& nev)
{
    for (const QJsonValue& f : keres.value(QStringLiteral("fejlecek")).toArray())
        if (f.toArray().at(0).toString().compare(nev, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The file's bytes; "(nincs)" when it cannot be read, so a missing file never equals content.
inline QByteArray Tartalom(const QString& nev)
{
    QFile f(nev);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nincs)");
}

inline void Iras(const QString& nev, const QByteArray& adat)
{
    QFile f(nev);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << nev.toStdString();
    ASSERT_EQ(f.write(adat), adat.size());
}

struct TarsFutas {
    // The exit code; negative when the program did not start (-2), did not end (-3) or crashed (-4).
    int kod = -1;
    QString hiba;
};

// A companion program of the build: "<program folder>/SSL/<name>".
inline QString TarsProgram(const QString& nev)
{
    return qEnvironmentVariable("ZODODO_PROGRAM_DIR") + QStringLiteral("/SSL/") + nev;
}

// Runs the program itself with `bemenet` on its standard input, trusting the CA `ca` through
// the environment; its standard error comes back as the message text.
inline TarsFutas TarsFuttatas(const QString& program, const QStringList& argumentumok, const QByteArray& bemenet,
                              const QString& ca)
{
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZODODO_CA_BUNDLE"), ca);
    p.setProcessEnvironment(env);
    p.start(program, argumentumok);
    if (!p.waitForStarted(10000))
        return {-2, p.errorString()};
    p.write(bemenet);
    p.closeWriteChannel();
    if (!p.waitForFinished(90000)) {
        p.kill();
        p.waitForFinished();
        return {-3, QStringLiteral("nem állt le")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -4, QString::fromUtf8(p.readAllStandardError())};
}

// The usual HTTPS server with the trusted certificate.
inline std::unique_ptr<TesztSzerver> HttpsSzerver(const QStringList& extra = {})
{
    const auto& t = Tanusitvanyok();
    return std::make_unique<TesztSzerver>(
        QStringLiteral("https"),
        QStringList{QStringLiteral("--cert"), t.szerverCert, QStringLiteral("--kulcs"), t.szerverKulcs} + extra);
}

} // namespace teszt
