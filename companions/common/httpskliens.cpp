/*
 * Performs one blocking HTTP or HTTPS request per call over its own libcurl handle and reports the
 * outcome in a returned value. A request method builds a Kero around the settings and an empty
 * answer, prepares the handle with Elokeszites, adds its method and body, and starts the transfer
 * with Vegrehajtas. While curl runs, the three callbacks share one Atvitel record: headers supply
 * the status line, body bytes go to memory or to a file, and progress calls measure silence. The
 * flags they leave there let Vegrehajtas explain why a transfer was stopped. Elokeszites has to
 * succeed before the handle is used further.
 */
#include "companions/common/httpskliens.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <curl/curl.h>
#include <list>
#include <memory>
#include <mutex>

namespace tars {

namespace {

// These deleters let unique_ptr own the curl objects, so the many early returns below need no
// cleanup of their own.
struct CurlTorlo {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct ListaTorlo {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct MimeTorlo {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

// What the callbacks of one transfer share.
struct Atvitel {
    CURL* h = nullptr;
    HttpsValasz* valasz = nullptr;
    // GetFajlba: the target, opened at the first byte of a 2xx body.
    QString fajlNev;
    // Stays null until body data of a 2xx answer arrives. QSaveFile collects the data beside the
    // target, which changes only on commit().
    std::unique_ptr<QSaveFile> fajl;
    qint64 irtBajtok = 0;
    // The silence limit.
    int olvasasIdokorlatMs = 0;
    QElapsedTimer csend;
    // Real counters start at 0, so -1 makes the first progress call count as movement and restart
    // the clock.
    curl_off_t utolsoLe = -1;
    curl_off_t utolsoFel = -1;
    bool idotullepes = false;
    // The body size limit (0: none) and what the last answer brought so far.
    qint64 legnagyobb = 0;
    qint64 fogadott = 0;
    bool meretTullepes = false;
};

bool Sikeres2xx(CURL* h)
{
    long kod = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &kod);
    return kod >= 200 && kod <= 299;
}

// curl hands over one complete header line per call, without a terminating zero, hence the
// explicit length. Returning anything but meret * db would abort the transfer.
size_t FejlecFogado(char* adat, size_t meret, size_t db, void* sajat)
{
    auto* a = static_cast<Atvitel*>(sajat);
    const QByteArray sor(adat, qsizetype(meret * db));
    // Every answer (100 Continue included) starts with its status line; the last one counts.
    if (sor.startsWith("HTTP/")) {
        a->valasz->statuszSor = sor.trimmed();
        // Bytes of an earlier answer must neither end up in the result nor use up the size limit
        // of the next one.
        a->valasz->torzs.clear();
        a->fogadott = 0;
    }
    return meret * db;
}

size_t TorzsFogado(char* adat, size_t meret, size_t db, void* sajat)
{
    auto* a = static_cast<Atvitel*>(sajat);
    const size_t n = meret * db;
    // An answer without a length (or lying about it) is stopped here, not only by its header.
    if (a->legnagyobb > 0 && a->fogadott + qint64(n) > a->legnagyobb) {
        // With a limit of 100 and 90 bytes taken, a block of 10 still passes, while one of 20
        // makes 110 and is dropped whole. Returning 0 makes curl fail with a general write error,
        // so the flag keeps the real reason.
        a->meretTullepes = true;
        return 0;
    }
    a->fogadott += qint64(n);
    if (a->fajlNev.isEmpty()) {
        a->valasz->torzs.append(adat, qsizetype(n));
        return n;
    }
    // The body of an error status is not the file the caller asked for.
    if (!Sikeres2xx(a->h))
        return n;
    // Opening this late means that an error status or an empty body never creates anything on
    // disk, and that a bad path is reported only when there is something to write.
    if (!a->fajl) {
        a->fajl = std::make_unique<QSaveFile>(a->fajlNev);
        if (!a->fajl->open(QIODevice::WriteOnly)) {
            // The flag also tells Vegrehajtas to keep this message instead of replacing it with
            // curl's write error.
            a->valasz->fajlHiba = true;
            a->valasz->hiba = a->fajl->errorString();
            return 0;
        }
    }
    if (a->fajl->write(adat, qint64(n)) != qint64(n)) {
        a->valasz->fajlHiba = true;
        a->valasz->hiba = a->fajl->errorString();
        return 0;
    }
    a->irtBajtok += qint64(n);
    return n;
}

// curl calls this regularly, even while nothing moves; a non-zero result aborts the transfer. le
// and fel are the bytes received and sent so far. Waiting for the connection counts as silence
// too, as both stand still.
int HaladasFigyelo(void* sajat, curl_off_t, curl_off_t le, curl_off_t, curl_off_t fel)
{
    auto* a = static_cast<Atvitel*>(sajat);
    if (a->olvasasIdokorlatMs <= 0)
        return 0;
    // Movement in either direction restarts the clock, so a slow transfer may last longer than the
    // limit as long as bytes keep flowing.
    if (le != a->utolsoLe || fel != a->utolsoFel) {
        a->utolsoLe = le;
        a->utolsoFel = fel;
        a->csend.restart();
        return 0;
    }
    if (a->csend.elapsed() > a->olvasasIdokorlatMs) {
        a->idotullepes = true;
        return 1;
    }
    return 0;
}

QByteArray ProxyCim(const QString& kiszolgalo)
{
    if (kiszolgalo.contains(QStringLiteral("://")))
        return kiszolgalo.toUtf8();
    // A bare IPv6 address needs its brackets inside a URL.
    if (kiszolgalo.contains(u':') && !kiszolgalo.startsWith(u'['))
        return "http://[" + kiszolgalo.toUtf8() + "]";
    return "http://" + kiszolgalo.toUtf8();
}

// Quoted-printable by hand: with curl's own encoder the size is unknown and the body would go
// chunked, which not every upload script accepts.
QByteArray QuotedPrintable(const QByteArray& be)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray ki;
    qsizetype sorHossz = 0;
    // Takes a single character or a whole "=XX" group, so a soft break never splits an escape. The
    // limit of 75 leaves room for the "=" of the break itself: at length 72 a group of three still
    // fits, at 73 it goes to the next line.
    auto Hozzaad = [&](const QByteArray& darab) {
        if (sorHossz + darab.size() > 75) {
            ki += "=\r\n";
            sorHossz = 0;
        }
        ki += darab;
        sorHossz += darab.size();
    };
    for (qsizetype i = 0; i < be.size(); ++i) {
        const auto c = static_cast<unsigned char>(be[i]);
        // A CR LF pair stays a real line break and starts a new count. A lone CR or LF falls
        // through and is escaped as =0D or =0A.
        if (c == '\r' && i + 1 < be.size() && be[i + 1] == '\n') {
            ki += "\r\n";
            sorHossz = 0;
            ++i;
            continue;
        }
        // A blank at the end of a line or of the data may be stripped on the way, so there it is
        // escaped (=20, or =09 for a tab); elsewhere it stays readable.
        const bool sorVeg = i + 1 == be.size() || (be[i + 1] == '\r' && i + 2 < be.size() && be[i + 2] == '\n');
        const bool szokoz = c == ' ' || c == '\t';
        if ((c >= 33 && c <= 126 && c != '=') || (szokoz && !sorVeg))
            Hozzaad(QByteArray(1, char(c)));
        else
            Hozzaad(QByteArray("=") + hex[c >> 4] + hex[c & 15]);
    }
    return ki;
}

// Either character alone counts, because a lenient receiver may end a header line at a single one.
bool VanSortores(const QByteArray& s)
{
    return s.contains('\r') || s.contains('\n');
}


// One object serves one transfer. It keeps references to the settings and the answer, so both must
// outlive it, and after Elokeszites it must stay where it is, because curl holds the addresses of
// m_a and m_hibaPuffer.
class Kero {
public:
    Kero(const HttpsBeallitasok& b, HttpsValasz& v) : m_b(b), m_v(v) {}

    // Everything the transfer needs apart from its method and body; false with the reason
    // in the answer when it cannot start.
    bool Elokeszites(const QString& url, const QString& fajlNev)
    {
        m_h.reset(curl_easy_init());
        if (!m_h) {
            m_v.hiba = QStringLiteral("A HTTPS-ügyfél nem indítható.");
            return false;
        }
        CURL* h = m_h.get();
        m_a.h = h;
        m_a.valasz = &m_v;
        m_a.fajlNev = fajlNev;
        m_a.olvasasIdokorlatMs = m_b.olvasasIdokorlatMs;
        m_a.legnagyobb = m_b.legnagyobbTorzs;
        m_a.csend.start();
        m_url = url.toUtf8();
        // curl does not fill the buffer on each failure; emptied here, it adds no stray text to
        // the message in Vegrehajtas.
        m_hibaPuffer[0] = '\0';

        // Basic credentials are readable by anyone on the way unless the connection is TLS.
        if (!m_b.basicAuthKodolt.trimmed().isEmpty() && !url.trimmed().startsWith(u"https://", Qt::CaseInsensitive)) {
            m_v.hiba = TitkositatlanAuthHiba;
            return false;
        }

        curl_easy_setopt(h, CURLOPT_URL, m_url.constData());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect is returned to the caller as the answer, with its 3xx status, and the new
        // address is not contacted.
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps curl from using signals for its time-outs, which would disturb a program with
        // several threads.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, m_hibaPuffer);
        // One status line per answer, with its text.
        curl_easy_setopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));

        // The first constant sets the lowest version and the MAX one the highest; curl expects the
        // two combined in one value.
        curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_3));
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!m_b.caFajl.isEmpty()) {
            m_ca = QFile::encodeName(m_b.caFajl);
            curl_easy_setopt(h, CURLOPT_CAINFO, m_ca.constData());
            // Without this, curl could also accept roots from its default certificate directory,
            // and caFajl would no longer be the only source of trust.
            curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
        }

        // Only the proxy of our own settings; never one from the environment.
        if (m_b.proxy && !m_b.proxy->kiszolgalo.trimmed().isEmpty()) {
            const ProxyAdatok& p = *m_b.proxy;
            m_proxy = ProxyCim(p.kiszolgalo.trimmed());
            curl_easy_setopt(h, CURLOPT_PROXY, m_proxy.constData());
            curl_easy_setopt(h, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
            if (p.port > 0)
                curl_easy_setopt(h, CURLOPT_PROXYPORT, long(p.port));
            // An empty list sends all hosts through the proxy and overrides a no_proxy variable in
            // the environment.
            curl_easy_setopt(h, CURLOPT_NOPROXY, "");
            // Keeps the proxy's reply to CONNECT away from FejlecFogado, which would take its
            // status line for an answer of the server.
            curl_easy_setopt(h, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
            if (p.basicAuth) {
                m_proxyFelhasznalo = p.felhasznalo.toUtf8();
                m_proxyJelszo = p.jelszo.toUtf8();
                curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, m_proxyFelhasznalo.constData());
                curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, m_proxyJelszo.constData());
                curl_easy_setopt(h, CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC));
            }
        } else {
            // The empty string switches proxies off. Leaving the option unset would let curl read
            // them from the environment.
            curl_easy_setopt(h, CURLOPT_PROXY, "");
        }

        if (m_b.kapcsolodasIdokorlatMs > 0)
            curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(m_b.kapcsolodasIdokorlatMs));
        if (m_b.legnagyobbTorzs > 0)
            curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_b.legnagyobbTorzs));
        // Progress calls are off by default in curl; without this line HaladasFigyelo would not
        // run and the silence limit would have no effect.
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, HaladasFigyelo);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &m_a);
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, FejlecFogado);
        curl_easy_setopt(h, CURLOPT_HEADERDATA, &m_a);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, TorzsFogado);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &m_a);

        // Header lines must not carry a line break: it would start a header of its own.
        if (VanSortores(m_b.accept) || VanSortores(m_b.basicAuthKodolt)) {
            m_v.hiba = QStringLiteral("Sortörés a kérés fejlécében.");
            return false;
        }
        if (!m_b.accept.isEmpty())
            Fejlec("Accept: " + m_b.accept);
        // Trimming only decides whether there is a value at all. The value itself goes out
        // unchanged, so " abc " gives two blanks after "Basic".
        if (!m_b.basicAuthKodolt.trimmed().isEmpty())
            Fejlec("Authorization:Basic " + m_b.basicAuthKodolt);
        for (const QByteArray& f : m_b.fejlecek) {
            if (VanSortores(f)) {
                m_v.hiba = QStringLiteral("Sortörés a kérés fejlécében.");
                return false;
            }
            Fejlec(f);
        }
        // No waiting for "100 Continue" before a body.
        Fejlec("Expect:");
        return true;
    }

    // curl_slist_append takes the old list, or null for the first line, and returns its head, so
    // ownership is released before the call and taken back after it. Callers check for line breaks
    // beforehand.
    void Fejlec(const QByteArray& sor)
    {
        m_fejlecSorok.push_back(sor);
        m_fejlecek.reset(curl_slist_append(m_fejlecek.release(), m_fejlecSorok.back().constData()));
    }

    CURL* h() const { return m_h.get(); }
    Atvitel& atvitel() { return m_a; }

    void Vegrehajtas()
    {
        CURL* h = m_h.get();
        // The list is attached only now, so that lines added after Elokeszites, such as the
        // Content-Type of Post, are included.
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, m_fejlecek.get());
        const CURLcode rc = curl_easy_perform(h);
        long kod = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &kod);
        m_v.statusz = int(kod);
        if (m_v.statusz == 0)
            m_v.statuszSor.clear();
        // A 404 or 500 also ends here, as curl is not told to treat error statuses as failures.
        // The caller tells them apart by statusz.
        if (rc == CURLE_OK) {
            m_v.atvitelRendben = true;
            return;
        }
        if (m_v.fajlHiba)
            return;
        // The limit can be hit in two ways: curl refuses an announced length, or TorzsFogado
        // counts too many bytes. Both give the same message.
        if (m_a.meretTullepes || rc == CURLE_FILESIZE_EXCEEDED) {
            m_v.hiba = QStringLiteral("A válasz nagyobb a megengedett %1 bájtnál.").arg(m_b.legnagyobbTorzs);
            return;
        }
        // For curl this is merely an abort by a callback, so the flag has to be checked before the
        // general message is built.
        if (m_a.idotullepes) {
            m_v.hiba = QStringLiteral("Időtúllépés: %1 ms óta nem érkezett adat.").arg(m_a.olvasasIdokorlatMs);
            return;
        }
        const QString reszlet = QString::fromUtf8(m_hibaPuffer).trimmed();
        m_v.hiba = QStringLiteral("Az átvitel nem sikerült: %1").arg(QString::fromUtf8(curl_easy_strerror(rc)));
        if (!reszlet.isEmpty())
            m_v.hiba += QStringLiteral(" (%1)").arg(reszlet);
    }

private:
    const HttpsBeallitasok& m_b;
    HttpsValasz& m_v;
    std::unique_ptr<CURL, CurlTorlo> m_h;
    std::unique_ptr<curl_slist, ListaTorlo> m_fejlecek;
    // curl keeps pointers to these for the whole transfer.
    std::list<QByteArray> m_fejlecSorok;
    QByteArray m_url, m_ca, m_proxy, m_proxyFelhasznalo, m_proxyJelszo;
    char m_hibaPuffer[CURL_ERROR_SIZE];
    Atvitel m_a;
};

} // namespace

HttpsKliens::HttpsKliens(HttpsBeallitasok beallitasok) : m_b(std::move(beallitasok))
{}

void HttpsKliens::GlobalisInditas()
{
    // Concurrent first callers wait here until the one initialisation has finished.
    static std::once_flag egyszer;
    std::call_once(egyszer, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpsValasz HttpsKliens::Get(const QString& url) const
{
    GlobalisInditas();
    HttpsValasz v;
    Kero k(m_b, v);
    if (!k.Elokeszites(url, QString()))
        return v;
    curl_easy_setopt(k.h(), CURLOPT_HTTPGET, 1L);
    k.Vegrehajtas();
    return v;
}

HttpsValasz HttpsKliens::GetFajlba(const QString& url, const QString& fajl) const
{
    GlobalisInditas();
    HttpsValasz v;
    // An empty name has to be refused here, since TorzsFogado takes it as the sign to keep the
    // body in memory.
    if (fajl.isEmpty()) {
        v.fajlHiba = true;
        v.hiba = QStringLiteral("Nincs megadva a fájl neve.");
        return v;
    }
    Kero k(m_b, v);
    if (!k.Elokeszites(url, fajl))
        return v;
    curl_easy_setopt(k.h(), CURLOPT_HTTPGET, 1L);
    k.Vegrehajtas();
    Atvitel& a = k.atvitel();
    // Only a whole, non-empty 2xx body replaces the file; anything else leaves it alone.
    if (a.fajl) {
        if (v.Sikeres() && a.irtBajtok > 0) {
            // Only commit() moves the new content over the target. If that fails, atvitelRendben
            // is withdrawn, so Sikeres() turns false although the download itself was complete.
            if (a.fajl->commit()) {
                v.fajlIrva = true;
            } else {
                v.fajlHiba = true;
                v.atvitelRendben = false;
                v.hiba = a.fajl->errorString();
            }
        } else {
            a.fajl->cancelWriting();
        }
    }
    return v;
}

HttpsValasz HttpsKliens::Post(const QString& url, const QByteArray& torzs, const QByteArray& tartalomTipus) const
{
    GlobalisInditas();
    HttpsValasz v;
    Kero k(m_b, v);
    if (VanSortores(tartalomTipus)) {
        v.hiba = QStringLiteral("Sortörés a kérés fejlécében.");
        return v;
    }
    if (!k.Elokeszites(url, QString()))
        return v;
    k.Fejlec("Content-Type: " + tartalomTipus);
    curl_easy_setopt(k.h(), CURLOPT_POST, 1L);
    // With the length given, curl does not look for a terminating zero: a body may contain zero
    // bytes, and an empty one is sent with length 0.
    curl_easy_setopt(k.h(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(torzs.size()));
    // curl does not copy the body; torzs must stay unchanged until Vegrehajtas returns.
    curl_easy_setopt(k.h(), CURLOPT_POSTFIELDS, torzs.constData());
    k.Vegrehajtas();
    return v;
}

HttpsValasz HttpsKliens::MultipartPost(const QString& url, const QList<MultipartResz>& reszek) const
{
    GlobalisInditas();
    HttpsValasz v;
    Kero k(m_b, v);
    if (!k.Elokeszites(url, QString()))
        return v;
    // The handle only refers to the form, so it has to live until the transfer is over.
    std::unique_ptr<curl_mime, MimeTorlo> mime(curl_mime_init(k.h()));
    for (const MultipartResz& r : reszek) {
        curl_mimepart* p = curl_mime_addpart(mime.get());
        const bool qp = r.kodolas.compare("quoted-printable", Qt::CaseInsensitive) == 0;
        // Each following step runs only while rc is still CURLE_OK, so the first error reaches the
        // single check at the end of the loop.
        CURLcode rc = curl_mime_name(p, r.nev.constData());
        if (rc == CURLE_OK && !r.fajlUtvonal.isEmpty()) {
            // Only the path is stored here; the content is read during the transfer. The call also
            // sets the file name of the part from the path, so a fajlNev has to be applied after
            // it.
            rc = curl_mime_filedata(p, QFile::encodeName(r.fajlUtvonal).constData());
        } else if (rc == CURLE_OK) {
            const QByteArray adat = qp ? QuotedPrintable(r.adat) : r.adat;
            rc = curl_mime_data(p, adat.constData(), size_t(adat.size()));
        }
        if (rc == CURLE_OK && !r.fajlNev.isEmpty())
            rc = curl_mime_filename(p, r.fajlNev.toUtf8().constData());
        if (rc == CURLE_OK && !r.tipus.isEmpty())
            rc = curl_mime_type(p, r.tipus.constData());
        // File content does not pass through QuotedPrintable, so the header added below would be
        // untrue for it; such a part is refused.
        if (rc == CURLE_OK && qp && !r.fajlUtvonal.isEmpty())
            rc = CURLE_BAD_FUNCTION_ARGUMENT;
        // The data is already encoded, so only the header is added. The final 1 hands the header
        // list over to the part, which frees it.
        if (rc == CURLE_OK && qp)
            rc = curl_mime_headers(p, curl_slist_append(nullptr, "Content-Transfer-Encoding: quoted-printable"), 1);
        else if (rc == CURLE_OK && !r.kodolas.isEmpty())
            rc = curl_mime_encoder(p, r.kodolas.constData());
        if (rc != CURLE_OK) {
            v.hiba = QStringLiteral("Az űrlap nem állítható össze: %1").arg(QString::fromUtf8(curl_easy_strerror(rc)));
            return v;
        }
    }
    curl_easy_setopt(k.h(), CURLOPT_MIMEPOST, mime.get());
    k.Vegrehajtas();
    return v;
}

} // namespace tars
