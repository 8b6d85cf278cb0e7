#pragma once
// A stand-in of the tax authority's online invoice service for the tests: navhelyettes.py
// beside this file, on 127.0.0.1 with the tests' CA. It knows one technical user, checks every
// request as the service does (schemas, passwordHash, requestSignature, requestId, exchange
// token), keeps what was submitted and answers from it; failures and processing results are
// scripted per operation. The requests it received can be read back.
//
//     teszt::NavHelyettes nav;                 // starts it; the companions trust its CA
//     NavKliens k = nav.Kliens(db);            // a client pointed at it, user and keys set
//     nav.Feldolgozas({{u"PROCESSING"_s, u"DONE"_s}, {{u"WARN"_s, u"KOD"_s, u"szöveg"_s}}});
//     nav.Hiba(u"manageInvoice"_s, {teszt::NavHibaMod::Statusz, 503});
//     ... FuncXMLKULDO(k, ...) ...
//     EXPECT_EQ(nav.ErvenytelenKeresek(), QStringList());
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <string>

#include "core/base64.h"
#include "core/beallitasok.h"
#include "core/cp1250.h"
#include "core/mainallapot.h"
#include "core/navtitok.h"
#include "core/regbeallitas.h"
#include "nav/navkuldes.h"
#include "tests/common/tarsprogramkornyezet.h"

namespace teszt {

struct NavTechnikaiFelhasznalo {
    QString login{};
    // The password as typed; the stand-in compares the SHA-512 of its UTF-8 bytes.
    QString jelszo{};
    QString alairoKulcs{};
    // 16 characters: the AES-128 key of the exchange token.
    QString csereKulcs{};
    // The company's tax number as typed; the requests carry its first 8 digits.
    QString adoszam{};
};

inline NavTechnikaiFelhasznalo NavAlapFelhasznalo()
{
    return {QStringLiteral("tesztuser01"), QStringLiteral("Jel&szó<1"),
            QStringLiteral("ce-8f5e-215119fa7dd621DLMRHRLH2S"), QStringLiteral("1234567890ABCDEF"),
            QStringLiteral("12345676-2-41")};
}

// A validation message of a processed invoice.
struct NavValidacioUzenet {
    QString eredmeny{}; // validationResultCode: ERROR, WARN, INFO
    QString kod{};      // validationErrorCode
    QString uzenet{};
    bool technikai = false; // technicalValidationMessages, else businessValidationMessages
};

// How the next submission (manageInvoice or manageAnnulment) is processed.
struct NavFeldolgozas {
    // The invoiceStatus of the successive status queries; the last one stays.
    QStringList allapotok{QStringLiteral("DONE")};
    QList<NavValidacioUzenet> uzenetek;
    // The annulmentVerificationStatus of a manageAnnulment.
    QString ellenorzes = QStringLiteral("VERIFICATION_PENDING");
    // For every later submission too (until Torles).
    bool tartos = false;
};

enum class NavHibaMod {
    Statusz,     // HTTP `statusz` with a GeneralErrorResponse of errorCode `kod`
    UresStatusz, // HTTP `statusz`, empty body
    Csend,       // no answer at all: the client's read time-out
    Csonka,      // half the announced body, then the connection is closed
    FelValasz,   // a complete HTTP 200 whose XML stops half-way
    Kesleltetes, // the answer after `ms` milliseconds: the service's throttling
    FuncError,   // HTTP 200 with funcCode ERROR and errorCode `kod`
};

// A scripted failure of one operation: the next call, or every call when tartos.
struct NavHiba {
    NavHiba(NavHibaMod m, int s = 500, const QString& k = QString(), const QString& u = QString())
        : mod(m), statusz(s), kod(k), uzenet(u)
    {}
    NavHibaMod mod;
    int statusz;
    QString kod{};
    QString uzenet{};
    int ms = 2000;
    bool tartos = false;
};

// A taxpayer of queryTaxpayer; unknown numbers get no taxpayerValidity.
struct NavAdozo {
    QString adoszam{}; // 8 digits
    bool ervenyes = true;
    QString nev = QStringLiteral("TESZT KERESKEDELMI KORLÁTOLT FELELŐSSÉGŰ TÁRSASÁG");
    QString rovidNev = QStringLiteral("TESZT KFT");
    QString afaKod = QStringLiteral("2");
    QString megyeKod = QStringLiteral("41");
    QString irsz = QStringLiteral("1011");
    QString varos = QStringLiteral("BUDAPEST");
    QString kozterulet = QStringLiteral("FŐ");
    QString jelleg = QStringLiteral("UTCA");
    QString hazszam = QStringLiteral("1.");
};

// An invoice the service holds without this program's submission (an incoming invoice, or
// an outgoing one reported elsewhere): queryInvoiceData, queryInvoiceDigest and
// queryInvoiceCheck find it. The parties and the date are read from the document when left
// empty.
struct NavTaroltSzamla {
    QString szamlaszam{};
    QString irany = QStringLiteral("INBOUND");
    QByteArray adat{}; // the InvoiceData XML
    bool tomoritett = false;
    QString transactionId{};
    QString kelt{};
    QString eladoAdoszam{}, eladoNev{}, vevoAdoszam{}, vevoNev{};
};

// One request the stand-in received.
struct NavKapottKeres {
    QString muvelet{};
    QString requestId{};
    QString torzs{};
    // Why the request or one of its documents was invalid; empty when it was valid.
    QStringList hibak{};
    // The invoice data or annulment documents, decoded.
    QStringList dokumentumok{};
    int http = 0;
    // "OK", the errorCode of a refusal, or the scripted failure.
    QString valaszKod{};
    QString transactionId{};
};

class NavHelyettes {
public:
    explicit NavHelyettes(NavTechnikaiFelhasznalo felhasznalo = NavAlapFelhasznalo())
        : m_felhasznalo(felhasznalo), m_regiVerzio(Main().ProgramVerzio)
    {
        // The program's start sets the version, which the software block must carry; a test
        // process has none.
        if (Main().ProgramVerzio.isEmpty())
            Main().ProgramVerzio = QStringLiteral("3.8.8.124");
        m_naplo = m_dir.filePath(QStringLiteral("naplo.jsonl"));
        const QString forras = qEnvironmentVariable("ZODODO_SOURCE_DIR");
        const auto& t = Tanusitvanyok();
        // The system's interpreter: it has the lxml of the Debian package.
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(python, {forras + QStringLiteral("/tests/common/navhelyettes.py"), QStringLiteral("--cert"),
                           t.szerverCert, QStringLiteral("--kulcs"), t.szerverKulcs, QStringLiteral("--xsd"),
                           forras + QStringLiteral("/nav/testdata/xsd"), QStringLiteral("--naplo"), m_naplo});
        if (!m_p.waitForStarted(10000))
            return;
        const QByteArray sor = Sor();
        if (sor.startsWith("PORT "))
            m_port = sor.mid(5).toInt();
        if (m_port == 0) {
            ADD_FAILURE() << "a NAV helyettes nem indult el";
            return;
        }
        Parancs({{QStringLiteral("parancs"), QStringLiteral("felhasznalo")},
                 {QStringLiteral("login"), m_felhasznalo.login},
                 {QStringLiteral("jelszo"), m_felhasznalo.jelszo},
                 {QStringLiteral("alairoKulcs"), m_felhasznalo.alairoKulcs},
                 {QStringLiteral("csereKulcs"), m_felhasznalo.csereKulcs},
                 {QStringLiteral("adoszam"), m_felhasznalo.adoszam}});
    }
    ~NavHelyettes()
    {
        Main().ProgramVerzio = m_regiVerzio;
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(3000)) {
            m_p.kill();
            m_p.waitForFinished(3000);
        }
    }
    NavHelyettes(const NavHelyettes&) = delete;
    NavHelyettes& operator=(const NavHelyettes&) = delete;

    bool fut() const { return m_port != 0; }
    // The wait for xmlkuldo in the clients made after it (0: the program's own). xmlkuldo's
    // read time-out is 15 s; a shorter wait stops it earlier, which the client sees as the
    // same missing answer.
    void RovidVarakozas(int ms) { m_varakozasMs = ms; }
    // What the client puts after "https://": "127.0.0.1:<port>".
    QString apiHost() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    const NavTechnikaiFelhasznalo& felhasznalo() const { return m_felhasznalo; }

    // Points the client at the stand-in: its address, the companions of the build and the
    // technical user with its secrets. The request files go to a folder of the stand-in.
    void Bekotes(NavKliens& k) const
    {
        k.telepites.apiHost = apiHost();
        k.programUtvonal = qEnvironmentVariable("ZODODO_PROGRAM_DIR");
        if (k.programVerzio.isEmpty())
            k.programVerzio = Main().ProgramVerzio;
        const int korlat = m_varakozasMs;
        k.futtato = [korlat](const QString& utvonal, const QString& nev, const QList<TarsParameter>& p,
                             const QByteArray& bemenet, int idokorlatMs) {
            return TarsProgramFuttatas(utvonal, nev, p, bemenet,
                                       korlat > 0 ? std::min(korlat, idokorlatMs) : idokorlatMs);
        };
        k.kapcsolat.techUser = m_felhasznalo.login;
        k.kapcsolat.jelszoHash = NavJelszoHash(m_felhasznalo.jelszo);
        k.kapcsolat.alairoKulcs = m_felhasznalo.alairoKulcs;
        k.kapcsolat.csereKulcs = m_felhasznalo.csereKulcs;
        k.kapcsolat.cegAdoszam = m_felhasznalo.adoszam;
        k.kapcsolat.xmlHelye = m_dir.filePath(QStringLiteral("xml"));
        k.kapcsolat.xmlDelete = true;
    }
    NavKliens Kliens(QSqlDatabase db) const
    {
        NavKliens k = NavKliensLetrehozas(db);
        Bekotes(k);
        return k;
    }
    // For code that builds its own client: the technical user in the company's settings (as
    // the settings window stores it, so FuncXMLKULDOInit reads it) and the stand-in's address
    // in the installation settings (use it under a TesztBeallitasok).
    bool Beallitas(QSqlDatabase db) const
    {
        SetRegFuggo(false, QStringLiteral("NAVONLINE"), QStringLiteral("API host"), apiHost());
        return SetBeallitas(db, QStringLiteral("NAVONLINE-USER"), Base64Kodol(Cp1250Kodolas(m_felhasznalo.login)))
               && SetBeallitas(db, QStringLiteral("CEG_ADOSZAM"), m_felhasznalo.adoszam)
               && NavTitokMentes(db, kNavJelszoKulcs, NavJelszoHash(m_felhasznalo.jelszo))
               && NavTitokMentes(db, kNavAlairoKulcs, m_felhasznalo.alairoKulcs)
               && NavTitokMentes(db, kNavCsereKulcs, m_felhasznalo.csereKulcs);
    }

    // A failure of the operation (as the API spells it; "*" any operation).
    void Hiba(const QString& muvelet, const NavHiba& h)
    {
        static const char* const modok[] = {"statusz",   "ures",        "csend",    "csonka",
                                            "felvalasz", "kesleltetes", "funcerror"};
        Parancs({{QStringLiteral("parancs"), QStringLiteral("hiba")},
                 {QStringLiteral("muvelet"), muvelet},
                 {QStringLiteral("mod"), QString::fromLatin1(modok[int(h.mod)])},
                 {QStringLiteral("statusz"), h.statusz},
                 {QStringLiteral("kod"), h.kod},
                 {QStringLiteral("uzenet"), h.uzenet},
                 {QStringLiteral("ms"), h.ms},
                 {QStringLiteral("tartos"), h.tartos}});
    }
    void Feldolgozas(const NavFeldolgozas& f)
    {
        QJsonArray uzenetek;
        for (const NavValidacioUzenet& u : f.uzenetek)
            uzenetek.append(QJsonObject{{QStringLiteral("eredmeny"), u.eredmeny},
                                        {QStringLiteral("kod"), u.kod},
                                        {QStringLiteral("uzenet"), u.uzenet},
                                        {QStringLiteral("technikai"), u.technikai}});
        Parancs({{QStringLiteral("parancs"), QStringLiteral("feldolgozas")},
                 {QStringLiteral("allapotok"), QJsonArray::fromStringList(f.allapotok)},
                 {QStringLiteral("uzenetek"), uzenetek},
                 {QStringLiteral("ellenorzes"), f.ellenorzes},
                 {QStringLiteral("tartos"), f.tartos}});
    }
    void Adozo(const NavAdozo& a)
    {
        Parancs({{QStringLiteral("parancs"), QStringLiteral("adozo")},
                 {QStringLiteral("adoszam"), a.adoszam},
                 {QStringLiteral("ervenyes"), a.ervenyes},
                 {QStringLiteral("nev"), a.nev},
                 {QStringLiteral("rovidNev"), a.rovidNev},
                 {QStringLiteral("afaKod"), a.afaKod},
                 {QStringLiteral("megyeKod"), a.megyeKod},
                 {QStringLiteral("irsz"), a.irsz},
                 {QStringLiteral("varos"), a.varos},
                 {QStringLiteral("kozterulet"), a.kozterulet},
                 {QStringLiteral("jelleg"), a.jelleg},
                 {QStringLiteral("hazszam"), a.hazszam}});
    }
    void Szamla(const NavTaroltSzamla& s)
    {
        Parancs({{QStringLiteral("parancs"), QStringLiteral("szamla")},
                 {QStringLiteral("szamlaszam"), s.szamlaszam},
                 {QStringLiteral("irany"), s.irany},
                 {QStringLiteral("adat"), QString::fromUtf8(s.adat)},
                 {QStringLiteral("tomoritett"), s.tomoritett},
                 {QStringLiteral("transactionId"), s.transactionId},
                 {QStringLiteral("kelt"), s.kelt},
                 {QStringLiteral("eladoAdoszam"), s.eladoAdoszam},
                 {QStringLiteral("eladoNev"), s.eladoNev},
                 {QStringLiteral("vevoAdoszam"), s.vevoAdoszam},
                 {QStringLiteral("vevoNev"), s.vevoNev}});
    }
    // Forgets the scripted failures and processing results.
    void Torles() { Parancs({{QStringLiteral("parancs"), QStringLiteral("torles")}}); }

    // The requests received, oldest first; with a name only those of that operation.
    QList<NavKapottKeres> Keresek(const QString& muvelet = QString()) const
    {
        QList<NavKapottKeres> ki;
        QFile f(m_naplo);
        if (!f.open(QIODevice::ReadOnly))
            return ki;
        while (!f.atEnd()) {
            const QJsonObject o = QJsonDocument::fromJson(f.readLine()).object();
            NavKapottKeres k;
            k.muvelet = o.value(QStringLiteral("muvelet")).toString();
            if (!muvelet.isEmpty() && k.muvelet != muvelet)
                continue;
            k.requestId = o.value(QStringLiteral("requestId")).toString();
            k.torzs = o.value(QStringLiteral("torzs")).toString();
            for (const QJsonValue& v : o.value(QStringLiteral("hibak")).toArray())
                k.hibak << v.toString();
            for (const QJsonValue& v : o.value(QStringLiteral("valaszHibak")).toArray())
                k.hibak << QStringLiteral("a helyettes válasza: ") + v.toString();
            for (const QJsonValue& v : o.value(QStringLiteral("szamlak")).toArray())
                k.dokumentumok << v.toString();
            k.http = o.value(QStringLiteral("http")).toInt();
            k.valaszKod = o.value(QStringLiteral("valaszKod")).toString();
            k.transactionId = o.value(QStringLiteral("transactionId")).toString();
            ki << k;
        }
        return ki;
    }
    // One line per invalid request ("<operation> <requestId>: <reasons>"); empty when every
    // request so far was valid, its documents and the stand-in's answers too. Text, so that
    // EXPECT_EQ(nav.ErvenytelenKeresek(), "") shows the reasons.
    std::string ErvenytelenKeresek() const
    {
        QStringList ki;
        for (const NavKapottKeres& k : Keresek())
            if (!k.hibak.isEmpty())
                ki << k.muvelet + u' ' + k.requestId + QStringLiteral(": ") + k.hibak.join(QStringLiteral("; "));
        return ki.join(u'\n').toStdString();
    }

private:
    QByteArray Sor()
    {
        while (!m_p.canReadLine())
            if (!m_p.waitForReadyRead(15000))
                return QByteArray();
        return m_p.readLine().trimmed();
    }
    void Parancs(const QJsonObject& p)
    {
        if (!fut())
            return;
        m_p.write(QJsonDocument(p).toJson(QJsonDocument::Compact) + '\n');
        m_p.waitForBytesWritten(5000);
        const QByteArray v = Sor();
        if (v != "OK")
            ADD_FAILURE() << "NAV helyettes: " << v.toStdString();
    }

    NavTechnikaiFelhasznalo m_felhasznalo;
    QString m_regiVerzio;
    TarsProgramKornyezet m_tars;
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/zododo-navhely-XXXXXX")};
    QString m_naplo;
    QProcess m_p;
    int m_port = 0;
    int m_varakozasMs = 0;
};

} // namespace teszt
