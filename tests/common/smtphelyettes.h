#pragma once
// A local SMTP server for the tests: smtphelyettes.py beside this file (aiosmtpd), on
// 127.0.0.1 with the tests' certificates. It knows one user (AUTH LOGIN and PLAIN) and
// records every STARTTLS, AUTH and message; a message comes back with the analysis of
// Python's own e-mail parser.
//
//     teszt::SmtpHelyettes smtp({teszt::SmtpMod::StartTls});
//     EmailKuldesIndy9(kapcsolat, uzenet, smtp.Bekotes(u"smtp.pelda.hu"_s, 587));
//     const teszt::SmtpLevel l = smtp.Levelek().value(0);
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "companions/common/teszt/httpsteszt.h"
#include "email/smtpkuldes.h"

namespace teszt {

enum class SmtpMod {
    Sima,     // plain, no STARTTLS
    StartTls, // plain, STARTTLS offered
    Tls,      // TLS from the first byte
};

enum class SmtpTanusitvany {
    Sajat,  // signed by the tests' CA, for 127.0.0.1 and localhost
    Idegen, // signed by a CA nobody trusts
    MasNev, // signed by the tests' CA, for another host name
};

enum class SmtpCsend {
    Nincs,
    Udvozles, // takes the connection and never greets
    Data,     // takes the message and never answers it
    Torzs,    // answers DATA and reads no more of the body
};

struct SmtpHelyettesBeallitas {
    SmtpMod mod = SmtpMod::Sima;
    // AUTH neither offered nor accepted before TLS.
    bool authCsakTlsben = false;
    SmtpTanusitvany tanusitvany = SmtpTanusitvany::Sajat;
    SmtpCsend csend = SmtpCsend::Nincs;
    // EHLO refused: only HELO greets.
    bool csakHelo = false;
    // TLS 1.0 and 1.1 only.
    bool regiTls = false;
    QString felhasznalo = QStringLiteral("iroda@pelda.hu");
    QString jelszo = QStringLiteral("Jó jelszó 1");
};

// One message the server took.
struct SmtpLevel {
    QString felado;        // envelope sender
    QStringList cimzettek; // RCPT addresses in order
    QByteArray nyers;      // the data as it came
    bool tls = false;      // the session was inside TLS
    QString tlsVerzio;     // "TLSv1.3" ...
    QString login;         // the user logged in, empty without login
    QString koszontes;     // the EHLO / HELO name
    bool ehlo = false;     // greeted with EHLO
    QString partnerCim;    // the client's address and port
    int partnerPort = 0;
    QJsonObject elemzes; // fejlecek, szerkezet, reszek, hibak, feladoNev, feladoCim

    // The decoded value of the first header of that name; empty when absent.
    QString Fejlec(const QString& nev) const
    {
        for (const QJsonValue& f : elemzes.value(QStringLiteral("fejlecek")).toArray())
            if (f.toArray().at(0).toString().compare(nev, Qt::CaseInsensitive) == 0)
                return f.toArray().at(1).toString();
        return QString();
    }
    int FejlecSzam(const QString& nev) const
    {
        int n = 0;
        for (const QJsonValue& f : elemzes.value(QStringLiteral("fejlecek")).toArray())
            n += f.toArray().at(0).toString().compare(nev, Qt::CaseInsensitive) == 0;
        return n;
    }
    // The raw header block as it came (folded lines included).
    QByteArray NyersFejlecek() const { return nyers.left(nyers.indexOf("\r\n\r\n") + 2); }
    QJsonArray Reszek() const { return elemzes.value(QStringLiteral("reszek")).toArray(); }
    QString Szerkezet() const { return elemzes.value(QStringLiteral("szerkezet")).toString(); }
    QStringList Hibak() const
    {
        QStringList ki;
        for (const QJsonValue& v : elemzes.value(QStringLiteral("hibak")).toArray())
            ki << v.toString();
        return ki;
    }
};

// One AUTH: its mechanism and whether it came inside TLS; for a checked login its user and
// result.
struct SmtpAuth {
    QString mechanizmus;
    bool tls = false;
    bool siker = false;
    QString login;
};

class SmtpHelyettes {
public:
    explicit SmtpHelyettes(SmtpHelyettesBeallitas b = {}) : m_b(b)
    {
        m_naplo = m_dir.filePath(QStringLiteral("naplo.jsonl"));
        const auto& t = Tanusitvanyok();
        QString cert = t.szerverCert, kulcs = t.szerverKulcs;
        if (b.tanusitvany == SmtpTanusitvany::Idegen) {
            cert = t.idegenCert;
            kulcs = t.idegenKulcs;
        } else if (b.tanusitvany == SmtpTanusitvany::MasNev) {
            cert = t.masNevCert;
            kulcs = t.masNevKulcs;
        }
        static const char* const modok[] = {"sima", "starttls", "tls"};
        static const char* const csendek[] = {"", "udvozles", "data", "torzs"};
        QStringList a{qEnvironmentVariable("ZODODO_SOURCE_DIR") + QStringLiteral("/tests/common/smtphelyettes.py"),
                      QStringLiteral("--mod"),
                      QString::fromLatin1(modok[int(b.mod)]),
                      QStringLiteral("--cert"),
                      cert,
                      QStringLiteral("--kulcs"),
                      kulcs,
                      QStringLiteral("--felhasznalo"),
                      b.felhasznalo,
                      QStringLiteral("--jelszo"),
                      b.jelszo,
                      QStringLiteral("--csend"),
                      QString::fromLatin1(csendek[int(b.csend)]),
                      QStringLiteral("--naplo"),
                      m_naplo};
        if (b.authCsakTlsben)
            a << QStringLiteral("--auth-tls-kell");
        if (b.csakHelo)
            a << QStringLiteral("--csak-helo");
        if (b.regiTls)
            a << QStringLiteral("--tls-max") << QStringLiteral("1.1");
        // The system's interpreter: it has aiosmtpd of the Debian package.
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(python, a);
        if (!m_p.waitForStarted(10000))
            return;
        while (m_port == 0 && (m_p.canReadLine() || m_p.waitForReadyRead(15000))) {
            const QByteArray sor = m_p.readLine().trimmed();
            if (sor.startsWith("PORT "))
                m_port = sor.mid(5).toInt();
        }
        if (m_port == 0)
            ADD_FAILURE() << "az SMTP helyettes nem indult el";
    }
    ~SmtpHelyettes()
    {
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(3000)) {
            m_p.kill();
            m_p.waitForFinished(3000);
        }
    }
    SmtpHelyettes(const SmtpHelyettes&) = delete;
    SmtpHelyettes& operator=(const SmtpHelyettes&) = delete;

    int port() const { return m_port; }
    const SmtpHelyettesBeallitas& beallitas() const { return m_b; }

    // "host:port" of the account goes to this server; the tests' CA is trusted.
    TSmtpBekotes Bekotes(const QString& host, int port) const
    {
        TSmtpBekotes b;
        b.Csatlakozas << QStringLiteral("%1:%2:127.0.0.1:%3").arg(host).arg(port).arg(m_port);
        b.CaFajl = Tanusitvanyok().ca;
        return b;
    }

    QList<SmtpLevel> Levelek() const
    {
        QList<SmtpLevel> ki;
        for (const QJsonObject& o : Esemenyek(QStringLiteral("level"))) {
            SmtpLevel l;
            l.felado = o.value(QStringLiteral("felado")).toString();
            for (const QJsonValue& c : o.value(QStringLiteral("cimzettek")).toArray())
                l.cimzettek << c.toString();
            l.nyers = QByteArray::fromBase64(o.value(QStringLiteral("nyers")).toString().toLatin1());
            l.tls = o.value(QStringLiteral("tls")).toBool();
            l.tlsVerzio = o.value(QStringLiteral("tlsVerzio")).toString();
            l.login = o.value(QStringLiteral("login")).toString();
            l.koszontes = o.value(QStringLiteral("koszontes")).toString();
            l.ehlo = o.value(QStringLiteral("ehlo")).toBool();
            const QJsonArray p = o.value(QStringLiteral("partner")).toArray();
            l.partnerCim = p.at(0).toString();
            l.partnerPort = p.at(1).toInt();
            l.elemzes = o.value(QStringLiteral("elemzes")).toObject();
            ki << l;
        }
        return ki;
    }
    // Every AUTH command, refused ones too.
    QList<SmtpAuth> AuthParancsok() const { return Authok(QStringLiteral("authparancs")); }
    // Every login the server checked.
    QList<SmtpAuth> Bejelentkezesek() const { return Authok(QStringLiteral("auth")); }
    int StartTlsSzam() const { return int(Esemenyek(QStringLiteral("starttls")).size()); }

private:
    QList<SmtpAuth> Authok(const QString& fajta) const
    {
        QList<SmtpAuth> ki;
        for (const QJsonObject& o : Esemenyek(fajta))
            ki << SmtpAuth{o.value(QStringLiteral("mechanizmus")).toString(), o.value(QStringLiteral("tls")).toBool(),
                           o.value(QStringLiteral("siker")).toBool(), o.value(QStringLiteral("login")).toString()};
        return ki;
    }
    QList<QJsonObject> Esemenyek(const QString& fajta) const
    {
        QList<QJsonObject> ki;
        QFile f(m_naplo);
        if (!f.open(QIODevice::ReadOnly))
            return ki;
        while (!f.atEnd()) {
            const QJsonObject o = QJsonDocument::fromJson(f.readLine()).object();
            if (o.value(QStringLiteral("esemeny")).toString() == fajta)
                ki << o;
        }
        return ki;
    }

    SmtpHelyettesBeallitas m_b;
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/zododo-smtphely-XXXXXX")};
    QString m_naplo;
    QProcess m_p;
    int m_port = 0;
};

} // namespace teszt
