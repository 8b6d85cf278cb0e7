#include "email/smtpkuldes.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <QUuid>
#include <cerrno>
#include <curl/curl.h>
#include <iconv.h>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace {

// --- character sets ---------------------------------------------------------------------

// The text in the character set `nev`; nothing when iconv does not know the set or the text
// holds a character the set lacks.
std::optional<QByteArray> IconvKodolas(const QString& s, const QByteArray& nev)
{
    const iconv_t c = iconv_open(nev.constData(), "UTF-8");
    if (c == iconv_t(-1))
        return std::nullopt;
    QByteArray be = s.toUtf8();
    QByteArray ki;
    char* bemenet = be.data();
    size_t maradek = size_t(be.size());
    char puffer[4096];
    bool rendben = true;
    for (;;) {
        char* kimenet = puffer;
        size_t hely = sizeof puffer;
        // With the input used up, the call writes what a stateful set needs to end in its
        // base state.
        const bool vege = maradek == 0;
        const size_t r = vege ? iconv(c, nullptr, nullptr, &kimenet, &hely)
                              : iconv(c, &bemenet, &maradek, &kimenet, &hely);
        ki.append(puffer, kimenet - puffer);
        if (r == size_t(-1)) {
            if (errno == E2BIG)
                continue;
            rendben = false;
            break;
        }
        if (vege)
            break;
    }
    iconv_close(c);
    if (!rendben)
        return std::nullopt;
    return ki;
}

struct Kodolt {
    QByteArray keszlet;
    QByteArray bajtok;
};

// A character set name goes into headers: only a plain token is taken.
bool KeszletNevRendben(const QString& nev)
{
    if (nev.isEmpty() || nev.size() > 40)
        return false;
    for (QChar c : nev) {
        const bool jo = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'
                        || c == u'_' || c == u'.' || c == u':' || c == u'+';
        if (!jo)
            return false;
    }
    return true;
}

// In the account's set when it holds the whole text; otherwise in UTF-8, which loses nothing.
Kodolt Kodolas(const QString& s, const QString& keszlet)
{
    if (KeszletNevRendben(keszlet)) {
        const QByteArray nev = keszlet.toLatin1();
        if (auto b = IconvKodolas(s, nev))
            return {nev, *b};
    }
    return {QByteArrayLiteral("UTF-8"), s.toUtf8()};
}

// --- headers ----------------------------------------------------------------------------

// A header value is one line: every line break (CR LF, CR or LF) becomes a blank, and so
// does every other control character but the tab.
QString EgySor(const QString& s)
{
    QString r = s;
    r.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : r) {
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7f)
            c = u' ';
    }
    return r;
}

bool CsakAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 0x7e)
            return false;
    return true;
}

// Encoded words are needed beyond ASCII, for a text that looks like one, and for a word
// too long to fold.
bool KodolniKell(const QString& s)
{
    if (!CsakAscii(s) || s.contains(QStringLiteral("=?")))
        return true;
    for (const QString& szo : s.split(u' '))
        if (szo.size() > 70)
            return true;
    return false;
}

// RFC 2047 "B" words of at most 75 characters, separated by blanks, the first one short
// enough to share its line with the `elotte` characters before it; a character is never
// split between two words, and each word is converted on its own (stateful sets end each
// word in their base state).
QByteArray KodoltSzavak(const QString& s, const QString& keszlet, qsizetype elotte)
{
    const QByteArray nev = Kodolas(s, keszlet).keszlet;
    const QString nevSzoveg = QString::fromLatin1(nev);
    auto Hely = [&nev](qsizetype szoHossz) { return (szoHossz - 7 - nev.size()) / 4 * 3; };
    qsizetype bajtHely = Hely(76 - elotte) >= 12 ? Hely(76 - elotte) : Hely(75);
    auto Szo = [&nev, &nevSzoveg](const QString& darab) {
        return "=?" + nev + "?B?" + Kodolas(darab, nevSzoveg).bajtok.toBase64() + "?=";
    };
    QByteArray ki;
    QString darab;
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype n = s.at(i).isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
        const QString kov = darab + s.mid(i, n);
        if (!darab.isEmpty() && Kodolas(kov, nevSzoveg).bajtok.size() > bajtHely) {
            ki += (ki.isEmpty() ? "" : " ") + Szo(darab);
            darab = s.mid(i, n);
            bajtHely = Hely(75);
        } else {
            darab = kov;
        }
        i += n;
    }
    if (!darab.isEmpty() || ki.isEmpty())
        ki += (ki.isEmpty() ? "" : " ") + Szo(darab);
    return ki;
}

// An unstructured value (Subject, Organization) of the header `fejlec`: as it is, or in
// encoded words.
QByteArray Szoveg(const QByteArray& fejlec, const QString& s, const QString& keszlet)
{
    const QString egy = EgySor(s);
    return KodolniKell(egy) ? KodoltSzavak(egy, keszlet, fejlec.size() + 2) : egy.toLatin1();
}

// The display name before an address: atoms as they are, otherwise a quoted string, or
// encoded words beyond ASCII.
QByteArray Nev(const QByteArray& fejlec, const QString& s, const QString& keszlet)
{
    const QString egy = EgySor(s).trimmed();
    if (KodolniKell(egy))
        return KodoltSzavak(egy, keszlet, fejlec.size() + 2);
    static const QString kKulonleges = QStringLiteral("()<>[]:;@\\,.\"");
    bool atom = true;
    for (QChar c : egy)
        if (kKulonleges.contains(c))
            atom = false;
    if (atom)
        return egy.toLatin1();
    QByteArray q = egy.toLatin1();
    q.replace("\\", "\\\\");
    q.replace("\"", "\\\"");
    return '"' + q + '"';
}

// Folds a header line before blanks so that a line stays within 76 characters where it can.
QByteArray Hajtogatas(const QByteArray& sor)
{
    qsizetype sorKezdet = 0;
    qsizetype utolsoSzokoz = -1;
    QByteArray s = sor;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == ' ')
            utolsoSzokoz = i;
        if (i - sorKezdet >= 76 && utolsoSzokoz > sorKezdet) {
            s.insert(utolsoSzokoz, "\r\n");
            sorKezdet = utolsoSzokoz + 2;
            i = sorKezdet;
            utolsoSzokoz = -1;
        }
    }
    return s;
}

// An address of the envelope and the headers: no blank, control character, angle bracket
// or separator, so that it can neither break a command nor add a recipient.
bool CimRendben(const QString& cim)
{
    if (cim.isEmpty())
        return false;
    for (QChar c : cim) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f || c == u'<' || c == u'>' || c == u',' || c == u';' || c == u'"')
            return false;
    }
    return true;
}

QByteArray CimLista(const QStringList& cimek)
{
    return cimek.join(QStringLiteral(", ")).toUtf8();
}

QByteArray Tartomany(const QString& cim)
{
    const qsizetype i = cim.lastIndexOf(u'@');
    const QString t = i >= 0 ? cim.mid(i + 1) : QString();
    return t.isEmpty() ? QByteArrayLiteral("localhost") : t.toUtf8();
}

// RFC 2231 for a file name beyond ASCII; a plain quoted name otherwise.
QByteArray FajlnevParameter(const QString& parameter, const QString& nev)
{
    const QString egy = EgySor(nev);
    if (CsakAscii(egy)) {
        QByteArray q = egy.toLatin1();
        q.replace("\\", "\\\\");
        q.replace("\"", "\\\"");
        return parameter.toLatin1() + "=\"" + q + '"';
    }
    return parameter.toLatin1() + "*=UTF-8''" + QUrl::toPercentEncoding(egy, "!#$&+-.^_`|~");
}

// --- CR LF ------------------------------------------------------------------------------

QString CrLf(const QString& s)
{
    QString r;
    r.reserve(s.size() + s.size() / 20);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'\r') {
            r += QStringLiteral("\r\n");
            if (i + 1 < s.size() && s.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            r += QStringLiteral("\r\n");
        } else {
            r += c;
        }
    }
    return r;
}

// --- libcurl ----------------------------------------------------------------------------

// A text list of libcurl that frees itself; each text is copied into it.
class Lista {
public:
    void Hozzaad(const QByteArray& s) { m_l.reset(curl_slist_append(m_l.release(), s.constData())); }
    curl_slist* get() const { return m_l.get(); }
    // For a call that takes the list over.
    curl_slist* Atadas() { return m_l.release(); }

private:
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> m_l{nullptr, &curl_slist_free_all};
};

// Stops a body that the server no longer takes: no byte has gone out for the time-out.
struct Orszem {
    int korlatMs = 0;
    QElapsedTimer csend;
    curl_off_t utolso = 0;
    bool tullepes = false;
};

int HaladasFigyelo(void* sajat, curl_off_t, curl_off_t, curl_off_t, curl_off_t fel)
{
    auto* o = static_cast<Orszem*>(sajat);
    // Before the body the commands run under the reply time-out.
    if (fel != o->utolso || fel == 0) {
        o->utolso = fel;
        o->csend.restart();
        return 0;
    }
    if (o->csend.elapsed() > o->korlatMs) {
        o->tullepes = true;
        return 1;
    }
    return 0;
}

void CurlInditas()
{
    static std::once_flag egyszer;
    std::call_once(egyszer, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QByteArray Url(const TEmailKapcsolat& k, TSmtpVedelem v)
{
    QString gep = k.Kiszolgalo.trimmed();
    // A bare IPv6 address needs its brackets inside a URL.
    if (gep.contains(u':') && !gep.startsWith(u'['))
        gep = u'[' + gep + u']';
    // libcurl greets with the path of the URL.
    return (v == TSmtpVedelem::Tls ? "smtps://" : "smtp://") + QUrl::toPercentEncoding(gep, ":[]") + ':'
           + QByteArray::number(k.Port) + '/' + QUrl::toPercentEncoding(k.KoszontoNev);
}

} // namespace

TEmailUt EmailUtvalasztas(const TEmailKapcsolat& k)
{
    return k.Hitelesites == 2 ? TEmailUt::Levelkuldo : TEmailUt::SajatKliens;
}

TSmtpVedelem SmtpVedelem(const TEmailKapcsolat& k)
{
    const bool bejelentkezes = k.Hitelesites == 1;
    if (k.Port == 587)
        return k.SSL || bejelentkezes ? TSmtpVedelem::StartTlsKell : TSmtpVedelem::StartTlsHaVan;
    if (k.SSL)
        return TSmtpVedelem::Tls;
    return bejelentkezes ? TSmtpVedelem::StartTlsKell : TSmtpVedelem::Nincs;
}

TEmailKuldesEredmeny EmailKuldesIndy9(const TEmailKapcsolat& k, const TEmailUzenet& u, const TSmtpBekotes& bekotes)
{
    TEmailKuldesEredmeny e;
    auto Hiba = [&e, &k](const QString& ok) {
        e.Sikeres = false;
        e.Uzenet = GetNemSikerultUzenet(k.FeladoCim);
        e.Reszletek = ok;
        return e;
    };

    if (k.Kiszolgalo.trimmed().isEmpty())
        return Hiba(QStringLiteral("Nincs megadva a kiszolgáló."));
    if (!CimRendben(k.FeladoCim))
        return Hiba(QStringLiteral("Hibás feladó cím: %1").arg(k.FeladoCim));
    const QStringList osszes = u.Cimzettek + u.Masolat + u.TitkosMasolat;
    if (osszes.isEmpty())
        return Hiba(QStringLiteral("Nincs címzett."));
    for (const QString& c : osszes)
        if (!CimRendben(c))
            return Hiba(QStringLiteral("Hibás címzett: %1").arg(c));

    // The lists outlive the handle that points to them.
    Lista csatlakozas, rcpt, fejlecek;
    CurlInditas();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> hp(curl_easy_init(), &curl_easy_cleanup);
    if (!hp)
        return Hiba(QStringLiteral("Az SMTP-ügyfél nem indítható."));
    CURL* h = hp.get();

    const TSmtpVedelem vedelem = SmtpVedelem(k);
    const QByteArray url = Url(k, vedelem);
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    char hibaPuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, hibaPuffer);
    // Never a proxy of the environment.
    curl_easy_setopt(h, CURLOPT_PROXY, "");

    switch (vedelem) {
    case TSmtpVedelem::Nincs: curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_NONE)); break;
    case TSmtpVedelem::StartTlsHaVan: curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY)); break;
    case TSmtpVedelem::StartTlsKell:
    case TSmtpVedelem::Tls: curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL)); break;
    }
    // Both modes of the account ("TLS 1.0" too) get TLS 1.2 or newer, always verified.
    curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_3));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = QFile::encodeName(bekotes.CaFajl);
    if (!ca.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
        curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
    }
    for (const QString& c : bekotes.Csatlakozas)
        csatlakozas.Hozzaad(c.toUtf8());
    if (csatlakozas.get())
        curl_easy_setopt(h, CURLOPT_CONNECT_TO, csatlakozas.get());

    const QByteArray helyi = "host!" + k.HelyiCim.toUtf8();
    if (!k.HelyiCim.isEmpty())
        curl_easy_setopt(h, CURLOPT_INTERFACE, helyi.constData());
    if (k.HelyiPort > 0 && k.HelyiPort < 65536) {
        curl_easy_setopt(h, CURLOPT_LOCALPORT, long(k.HelyiPort));
        curl_easy_setopt(h, CURLOPT_LOCALPORTRANGE, 1L);
    }

    // The time-out bounds the connection with its greeting and commands, every reply of the
    // server and a stalled body alike.
    const int idokorlatMs = k.IdokorlatMs > 0 ? k.IdokorlatMs : 20000;
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(idokorlatMs));
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long((idokorlatMs + 999) / 1000));
    Orszem orszem;
    orszem.korlatMs = idokorlatMs;
    orszem.csend.start();
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, HaladasFigyelo);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &orszem);

    const QByteArray felhasznalo = k.Felhasznalo.toUtf8();
    const QByteArray jelszo = k.Jelszo.toUtf8();
    if (k.Hitelesites == 1) {
        curl_easy_setopt(h, CURLOPT_USERNAME, felhasznalo.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, jelszo.constData());
        curl_easy_setopt(h, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }

    const QByteArray feladoBoritek = '<' + k.FeladoCim.toUtf8() + '>';
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, feladoBoritek.constData());
    for (const QString& c : osszes)
        rcpt.Hozzaad('<' + c.toUtf8() + '>');
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt.get());

    // Headers. Bcc is left out: its addresses are only in the envelope.
    const QString& cs = k.Karakterkeszlet;
    auto Fejlec = [&fejlecek](const QByteArray& nev, const QByteArray& ertek) {
        fejlecek.Hozzaad(Hajtogatas(nev + ": " + ertek));
    };
    const QByteArray feladoCim = k.FeladoCim.toUtf8();
    Fejlec("From", k.FeladoNev.trimmed().isEmpty() ? feladoCim : Nev("From", k.FeladoNev, cs) + " <" + feladoCim + '>');
    if (!u.Cimzettek.isEmpty())
        Fejlec("To", CimLista(u.Cimzettek));
    if (!u.Masolat.isEmpty())
        Fejlec("Cc", CimLista(u.Masolat));
    Fejlec("Subject", Szoveg("Subject", u.Targy, cs));
    Fejlec("Date", QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
    Fejlec("Message-ID",
           '<' + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' + Tartomany(k.FeladoCim) + '>');
    Fejlec("X-Mailer", Szoveg("X-Mailer", k.Levelezo, cs));
    if (!EgySor(k.Szervezet).trimmed().isEmpty())
        Fejlec("Organization", Szoveg("Organization", k.Szervezet, cs));
    if (u.OlvasasiVisszaigazolas)
        Fejlec("Disposition-Notification-To", feladoCim);
    if (u.Prioritas == TEmailUzenet::Fontossag::Alacsony)
        Fejlec("X-Priority", "5");
    else if (u.Prioritas == TEmailUzenet::Fontossag::Magas)
        Fejlec("X-Priority", "1");
    // libcurl writes its own boundary after the type named here.
    Fejlec("Content-Type", u.Mellekletek.isEmpty() ? "multipart/alternative" : "multipart/mixed");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, fejlecek.get());

    const std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(curl_mime_init(h), &curl_mime_free);
    const QMimeDatabase tipusok;
    for (const QString& m : u.Mellekletek) {
        const QString ut = m.trimmed();
        curl_mimepart* p = curl_mime_addpart(mime.get());
        if (curl_mime_filedata(p, QFile::encodeName(ut).constData()) != CURLE_OK)
            return Hiba(QStringLiteral("A melléklet nem olvasható: %1").arg(ut));
        const QString nev = QFileInfo(ut).fileName();
        const QByteArray tipus = tipusok.mimeTypeForFile(ut, QMimeDatabase::MatchExtension).name().toLatin1();
        curl_mime_type(p, (tipus + "; " + FajlnevParameter(QStringLiteral("name"), nev)).constData());
        curl_mime_encoder(p, "base64");
        Lista elhelyezes;
        elhelyezes.Hozzaad("Content-Disposition: attachment; " + FajlnevParameter(QStringLiteral("filename"), nev));
        curl_mime_headers(p, elhelyezes.Atadas(), 1);
    }
    const Kodolt sima = Kodolas(CrLf(u.SimaSzoveg), cs);
    const Kodolt html = Kodolas(CrLf(u.HtmlSzoveg), cs);
    for (const auto& [kodolt, tipus] : {std::pair{&sima, "text/plain"}, std::pair{&html, "text/html"}}) {
        curl_mimepart* p = curl_mime_addpart(mime.get());
        curl_mime_data(p, kodolt->bajtok.constData(), size_t(kodolt->bajtok.size()));
        curl_mime_type(p, (QByteArray(tipus) + "; charset=" + kodolt->keszlet).constData());
        curl_mime_encoder(p, "quoted-printable");
    }
    curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());

    const CURLcode rc = curl_easy_perform(h);
    if (rc != CURLE_OK) {
        long valasz = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &valasz);
        QString ok = orszem.tullepes
                         ? QStringLiteral("A kiszolgáló %1 ms óta nem veszi át az üzenetet.").arg(idokorlatMs)
                         : QString::fromUtf8(curl_easy_strerror(rc));
        const QString reszlet = QString::fromUtf8(hibaPuffer).trimmed();
        if (!reszlet.isEmpty())
            ok += QStringLiteral(" (%1)").arg(reszlet);
        if (valasz > 0)
            ok += QStringLiteral(", utolsó válaszkód: %1").arg(valasz);
        return Hiba(ok);
    }
    e.Sikeres = true;
    return e;
}
