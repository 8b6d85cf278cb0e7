/*
 * Looks for a newer build of the program and for system messages meant for the running build, and
 * installs the update when the user agrees. FrissitesKeresese downloads a "|" separated info file,
 * reads it line by line, asks the questions and passes an accepted version to Telepites, which
 * starts the installer only after AlairasEllenorzes has accepted its signature. Downloading,
 * browsing, starting and exiting go through the functions in FrissitesKornyezet, so the caller
 * decides what they do. The switches, the day of the last attempt and the messages already read
 * are kept through GetRegFuggo and SetRegFuggo.
 */
#include "shell/frissites.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <memory>
#include <optional>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include "core/beallitasok.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/tarsprogram.h"
#include "core/uzenet.h"
#include "shell/informaciospult.h"

namespace {

const QString kBeallitasok = QStringLiteral("Beállítások");
const QString kRendszeruzenet = QStringLiteral("Rendszeruzenet");
const QString kFrissitesekKeresese = QStringLiteral("Frissítések keresése");
const QString kRendszeruzenetekEngedelyezese = QStringLiteral("Rendszeruzenetek engedelyezese");
const QString kOlvasottUzenet = QStringLiteral("Olvasott uzenet_");
const QString kInformacio = QStringLiteral("Információ");
const QString kFrissites = QStringLiteral("Frissítés");

// Requires a host and the http or https scheme, so a file path or another scheme from outside
// never gets to the browser.
bool WebCim(const QUrl& cim)
{
    const QString s = cim.scheme().toLower();
    return cim.isValid() && !cim.host().isEmpty() && (s == u"http" || s == u"https");
}

bool HttpsCim(const QString& cim)
{
    // Strict parsing makes a malformed address invalid instead of letting Qt correct it. An empty
    // address has no host and fails too.
    const QUrl u(cim, QUrl::StrictMode);
    return WebCim(u) && u.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
}

// Empty text, trailing letters and numbers too large for int all give none, which stays distinct
// from a valid 0.
std::optional<int> Szam(const QString& s)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// A "DETAIL:" or "SYSMSG:" line's product, or the product line's number.
std::optional<int> Termek(const QString& mezo, const QString& elotag)
{
    if (!mezo.startsWith(elotag, Qt::CaseInsensitive))
        return std::nullopt;
    // With the prefix "DETAIL:" the field "DETAIL: 12" gives 12. A result of none never equals the
    // product number, so callers can compare without testing it first.
    return Szam(mezo.mid(elotag.size()));
}

// Thrown for a malformed line of the info file and caught in FrissitesKeresese, where it ends the
// reading and makes the search unsuccessful.
struct OlvasasHiba {};

int SzamVagyHiba(const QString& s)
{
    const auto n = Szam(s);
    if (!n)
        throw OlvasasHiba{};
    return *n;
}

void BongeszoHibaUzenet(const QString& cim)
{
    FigyelmeztetoUzenet(QStringLiteral("Az internet böngésző alkalmazás automatikus megnyitása nem sikerült!\r"
                                       "Látogassa meg az alábbi linket:\r")
                        + cim);
}

bool Megnyitas(const FrissitesKornyezet& k, const QUrl& cim)
{
    // An unset bongeszo counts as a failed opening, so the caller falls back to showing the
    // address as text.
    return WebCim(cim) && k.bongeszo && k.bongeszo(cim);
}

void FajlTorles(const QString& fajl)
{
    // The result is dropped: removing a file that does not exist merely returns false, so this can
    // be called before a download and after a failure alike.
    QFile::remove(fajl);
}

// Asks the two questions before installing; true when the user agreed to both.
bool TelepitesKerdes(const QString& verzio, const QString& leiras, bool* ertesitesKell)
{
    QString kerdes = QStringLiteral("Már elérhető a program új verziója (") + verzio + u')';
    if (leiras.isEmpty())
        kerdes += QStringLiteral("!\r\r");
    else
        kerdes += QStringLiteral(", mely az alábbi fejlesztéseket tartalmazza:\r\r") + leiras + QStringLiteral("\r\r");
    kerdes += QStringLiteral("Kívánja most feltelepíteni az új verziót?");
    // Only this refusal writes *ertesitesKell, so the caller has to initialise it. Backing out at
    // the last question leaves it as it was, and the search stays switched on.
    if (!IgenNemKerdes(kFrissites, kerdes)) {
        *ertesitesKell = IgenNemKerdes(
            QStringLiteral("Kérdés"),
            QStringLiteral(
                "Szeretné, hogy a program a jövőben is automatikusan értesítse Önt az új verziók megjelenéséről?"));
        return false;
    }
    FigyelmeztetoUzenet(
        QStringLiteral("Figyelem!\r\rAmennyiben a programot hálózatosan használja más felhasználókkal közösen, úgy "
                       "nagyon fontos, hogy a frissítést csak akkor telepítse, ha minden felhasználó, minden gépen "
                       "bezárta a programot! Több számítógép esetén a frissítést minden számítógépen el kell majd "
                       "végezni!\r\rÉrtesítse most a többi felhasználót, hogy zárják be a programot, majd kattintson "
                       "az OK gombra!"));
    return IgenNemKerdes(
        QStringLiteral("Figyelem"),
        QStringLiteral("Biztos benne, hogy minden gépén bezárták a programot és indulhat a telepítés?"));
}

// A "SYSMSG:" line of the product: its question when it is due.
void Rendszeruzenet(const QStringList& mezok, const FrissitesKornyezet& k)
{
    // Fields: 0 the prefix with the product, 1 the build range, 2 the conditions, 3 the message
    // number, 4 the address, which may be empty, and from 5 on the text.
    if (mezok.size() < 6)
        throw OlvasasHiba{};
    const QStringList tartomany = mezok[1].split(u'-');
    if (tartomany.size() != 2)
        throw OlvasasHiba{};
    // The numbers are converted before any filter, so a malformed line stops the reading even when
    // the message is meant for another build.
    const int legkisebb = SzamVagyHiba(tartomany[0]);
    const int legnagyobb = SzamVagyHiba(tartomany[1]);
    const int szam = SzamVagyHiba(mezok[3]);
    const QString cim = mezok[4].trimmed();
    // The text runs up to the closing "|".
    QStringList szovegMezok = mezok.mid(5);
    // A text closed by "|" leaves an empty last piece: "A|B|" splits into A, B and an empty one,
    // and joining the first two gives "A|B" back. A single empty piece is kept, so an empty text
    // is no error.
    if (szovegMezok.size() > 1 && szovegMezok.last().isEmpty())
        szovegMezok.removeLast();
    const QString szoveg = szovegMezok.join(u'|');

    // Both ends belong to the range: "100-250" covers builds 100 and 250 too.
    const int build = GetBuildSzam(k.programVerzio);
    if (build < legkisebb || build > legnagyobb)
        return;
    // Every mode other than PAPER counts as electronic, an empty one included, so
    // CegesFeltetelekBetoltese should have run before the messages are judged.
    if (!RendszeruzenetFeltetelekTeljesulnek(mezok[2], k.zododozasiMod.compare(u"PAPER", Qt::CaseInsensitive) != 0,
                                             !k.navOnlineUser.isEmpty()))
        return;
    // Message 12 is remembered under "Olvasott uzenet_12". A number used again for another text
    // would therefore stay hidden from those who dismissed the first.
    const QString olvasott = kOlvasottUzenet + QString::number(szam);
    if (GetRegFuggo(true, kRendszeruzenet, olvasott, QStringLiteral("0")) != u"0")
        return;

    QString kerdes = szoveg + QStringLiteral("\r\r");
    if (!cim.isEmpty())
        kerdes += QStringLiteral("Az üzenet elolvasása után a program fel fogja navigálni erre az oldalra:\r") + cim
                  + QStringLiteral("\r\r");
    kerdes += QStringLiteral("Szeretné, hogy ez az üzenet legközelebb is megjelenjen?");
    // The question is whether to show it again, so "no" marks it as read. This happens before the
    // browser is tried, so a failed opening does not bring the message back.
    if (!IgenNemKerdes(QStringLiteral("Rendszerüzenet"), kerdes))
        SetRegFuggo(true, kRendszeruzenet, olvasott, QStringLiteral("1"));
    if (cim.isEmpty())
        return;
    // Only a web page address from the remote file reaches the browser.
    const QUrl url(cim, QUrl::StrictMode);
    if (!WebCim(url))
        return;
    if (!Megnyitas(k, url))
        BongeszoHibaUzenet(cim);
}

// Downloads the installer and its signature; starts it only when the signature holds.
bool Telepites(const QString& verzio, const FrissitesKornyezet& k)
{
    const QString nev = TelepitoFajlNev(verzio);
    const QString fajl = QDir(k.letoltesMappa).filePath(nev);
    const QString alairasFajl = fajl + QStringLiteral(".sig");
    // Leftovers of an earlier attempt go first, so what is verified below can only come from this
    // download.
    FajlTorles(fajl);
    FajlTorles(alairasFajl);
    const QString url = k.oldalCim + u'/' + nev;
    // The signature is fetched only after the installer has arrived. If either fails, both files
    // are removed, partial ones included.
    if (!k.letoltes || !k.letoltes(url, fajl) || !k.letoltes(url + QStringLiteral(".sig"), alairasFajl)) {
        FajlTorles(fajl);
        FajlTorles(alairasFajl);
        return false;
    }
    // Stays empty when the signature file cannot be opened, and AlairasEllenorzes refuses an empty
    // signature. The inner block closes the file before it is deleted, which Windows requires.
    QByteArray alairas;
    {
        QFile f(alairasFajl);
        if (f.open(QIODevice::ReadOnly))
            alairas = f.readAll();
    }
    FajlTorles(alairasFajl);
    if (!AlairasEllenorzes(fajl, alairas, k.nyilvanosKulcs)) {
        FajlTorles(fajl);
        FigyelmeztetoUzenet(QStringLiteral("A letöltött telepítő nem a program készítőjének érvényes aláírásával "
                                           "érkezett, ezért a program törölte és nem indítja el!"));
        return false;
    }
    // The execute right is given only after the signature held; systems with permission bits need
    // it to start the file.
    QFile::setPermissions(fajl, QFile::permissions(fajl) | QFile::ExeOwner | QFile::ExeUser);
    return k.telepitoInditas && k.telepitoInditas(fajl);
}

void LetoltesiOldalFelajanlasa(const FrissitesKornyezet& k)
{
    if (!IgenNemKerdes(
            kFrissites,
            QStringLiteral("Nem sikerült az Interneten keresztül történő kapcsolódás!\r\rKívánja megnyitni a "
                           "frissítés letöltésére szolgáló weboldalt?")))
        return;
    FigyelmeztetoUzenet(QStringLiteral("A frissítés telepítése előtt feltétlen lépjen ki a programból!"));
    const QUrl oldal = KeszitoOldalCim(k.weboldal, QStringLiteral("frissites.php?programid=")
                                                       + QString::number(kFrissitesTermekSzam));
    // An empty or malformed website setting gives an invalid address, so this fails and the user
    // gets the setting as text.
    if (!Megnyitas(k, oldal))
        FigyelmeztetoUzenet(QStringLiteral("Az internet böngésző alkalmazás automatikus megnyitása nem sikerült!\r"
                                           "Látogassa meg a program készítőjének weboldalát: ")
                            + k.weboldal);
}

} // namespace

bool FrissitesKeresesBekapcsolva()
{
    // On until switched off: a missing value reads as "1", and a stored value other than "1" means
    // off.
    return GetRegFuggo(true, kBeallitasok, kFrissitesekKeresese, QStringLiteral("1")) == u"1";
}

bool RendszeruzenetekEngedelyezve()
{
    return GetRegFuggo(true, kRendszeruzenet, kRendszeruzenetekEngedelyezese, QStringLiteral("1")) == u"1";
}

// Asking has an effect: a true answer is recorded at once, so it comes at most once a day and a
// failed connection is not tried again until the next day. With both switches off nothing is
// recorded, so switching one on can still give an attempt on the same day.
bool NapiKapcsolatEsedekes(const QDate& ma)
{
    if (!FrissitesKeresesBekapcsolva() && !RendszeruzenetekEngedelyezve())
        return false;
    const QString kulcs = QStringLiteral("LastTryConnectToZelmoravit");
    bool ok = false;
    qint64 utolso = GetRegFuggo(true, kBeallitasok, kulcs, QStringLiteral("0")).trimmed().toLongLong(&ok);
    if (!ok)
        utolso = 0;
    // A day number counted from 30 December 1899, the zero of Delphi and OLE dates; 1 January 1900
    // is 2. An unreadable stored value became 0 above, which makes the attempt due.
    const qint64 nap = QDate(1899, 12, 30).daysTo(ma);
    if (nap <= utolso)
        return false;
    SetRegFuggo(true, kBeallitasok, kulcs, QString::number(nap));
    return true;
}

void FrissitesKeresesKapcsolas(bool be)
{
    SetRegFuggo(true, kBeallitasok, kFrissitesekKeresese, be ? QStringLiteral("1") : QStringLiteral("0"));
    InformacioUzenet(be ? QStringLiteral("Frissítések automatikus keresése bekapcsolva!\rA program induláskor "
                                         "ellenőrizni fogja, hogy biztosan a legfrissebb verzióval dolgozik-e.")
                        : QStringLiteral("Frissítések automatikus keresése kikapcsolva!\rA program frissen tartásához "
                                         "rendszeresen látogasson el honlapunkra!"),
                     kInformacio);
}

void RendszeruzenetekKapcsolas(bool be)
{
    SetRegFuggo(true, kRendszeruzenet, kRendszeruzenetekEngedelyezese, be ? QStringLiteral("1") : QStringLiteral("0"));
    InformacioUzenet(be ? QStringLiteral("Távoli rendszerüzenetek engedélyezve!\rA program induláskor ellenőrizni "
                                         "fogja, hogy van-e fontos rendszerüzenet (pl. jogszabályváltozás) az Ön által "
                                         "használt verzióra vonatkozóan.")
                        : QStringLiteral("Távoli rendszerüzenetek letiltva!\rFIGYELEM! A funkció letiltása miatt nem "
                                         "tudjuk majd értesíteni, ha fontos jogszabályváltozás történne az Ön által "
                                         "használt verzióban!"),
                     kInformacio);
}

QUrl KeszitoOldalCim(const QString& weboldal, const QString& ut)
{
    QString alap = weboldal.trimmed();
    if (alap.isEmpty())
        return {};
    // A scheme that was given is kept, http included; https is added only when there is none.
    if (!alap.contains(QStringLiteral("://")))
        alap.prepend(QStringLiteral("https://"));
    if (!alap.endsWith(u'/'))
        alap += u'/';
    return QUrl(alap + ut, QUrl::StrictMode);
}

QString FrissitesiOldalCim()
{
    // The page's own setting wins; the address derived from Weboldal is the fallback. That one
    // inherits the scheme of the website, and with http FrissitesKeresese will not download from
    // it.
    QString cim = GetRegFuggo(false, QString(), kFrissitesiOldalBeallitas, QString()).trimmed();
    if (cim.isEmpty()) {
        const QUrl alap = KeszitoOldalCim(GetRegFuggo(false, QString(), QStringLiteral("Weboldal"), QString()),
                                          QStringLiteral("letoltes/frissitesek"));
        cim = alap.isValid() ? alap.toString() : QString();
    }
    // The callers append "/" and a file name, so closing slashes are cut here.
    while (cim.endsWith(u'/'))
        cim.chop(1);
    return cim;
}

// Every known word must hold and unknown words are ignored, so an empty list is fulfilled.
// "EZODODO_1, NAVBEKOT_0" with both flags true fails on the second word. Letter case does not
// matter, and anything but letters, digits and the underscore separates words.
bool RendszeruzenetFeltetelekTeljesulnek(const QString& feltetelek, bool elektronikus, bool navBekotes)
{
    static const QRegularExpression elvalaszto(QStringLiteral("[^A-Za-z0-9_]+"));
    for (const QString& szo : feltetelek.toUpper().split(elvalaszto, Qt::SkipEmptyParts)) {
        if ((szo == u"EZODODO_1" && !elektronikus) || (szo == u"EZODODO_0" && elektronikus)
            || (szo == u"NAVBEKOT_1" && !navBekotes) || (szo == u"NAVBEKOT_0" && navBekotes))
            return false;
    }
    return true;
}

QString TelepitoFajlNev(const QString& verzio)
{
    // "2.10.3" becomes zododo_frissites_2_10_3.exe. The same name is used in the download address,
    // so the server has to follow it. The copy is needed because replace changes the string in
    // place.
    return QStringLiteral("zododo_frissites_") + QString(verzio).replace(u'.', u'_') + QStringLiteral(".exe");
}

bool AlairasEllenorzes(const QString& fajl, const QByteArray& alairas, const QByteArray& nyilvanosKulcsPem)
{
    // Without a configured key nothing can be verified, so no installer is accepted at all.
    if (alairas.isEmpty() || nyilvanosKulcsPem.trimmed().isEmpty())
        return false;
    QFile f(fajl);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray tartalom = f.readAll();

    // The BIO reads the caller's bytes without copying them, so they must outlive it. The smart
    // pointers free the OpenSSL objects on every early return.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(nyilvanosKulcsPem.constData(), static_cast<int>(nyilvanosKulcsPem.size())), &BIO_free);
    if (!bio)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> kulcs(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                              &EVP_PKEY_free);
    if (!kulcs)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx)
        return false;
    // Ed25519 and Ed448 sign the message itself, without a separate digest.
    const int tipus = EVP_PKEY_get_base_id(kulcs.get());
    // RSA and EC keys are verified with SHA-256, so the installer has to be signed that way.
    const EVP_MD* md = (tipus == EVP_PKEY_ED25519 || tipus == EVP_PKEY_ED448) ? nullptr : EVP_sha256();
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, kulcs.get()) != 1)
        return false;
    // OpenSSL answers 1 for a match, 0 for a wrong signature and possibly a negative number for an
    // error, so the result must be compared with 1 and not taken as a truth value.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(alairas.constData()),
                            static_cast<size_t>(alairas.size()),
                            reinterpret_cast<const unsigned char*>(tartalom.constData()),
                            static_cast<size_t>(tartalom.size()))
           == 1;
}

// Fills in the program's own values but not bongeszo and kilepes, nor the company's zododozasiMod
// and navOnlineUser. The first two are left to the caller, the others to CegesFeltetelekBetoltese.
FrissitesKornyezet AlapFrissitesKornyezet()
{
    FrissitesKornyezet k;
    k.letoltesMappa = Main().ProgramUtvonal;
    k.programVerzio = Main().ProgramVerzio;
    k.oldalCim = FrissitesiOldalCim();
    k.weboldal = GetRegFuggo(false, QString(), QStringLiteral("Weboldal"), QString()).trimmed();
    k.nyilvanosKulcs = GetRegFuggo(false, QString(), kFrissitesKulcsBeallitas, QString()).toUtf8();
    k.letoltes = [](const QString& url, const QString& fajl) { return UrlLetoltes(url, fajl, nullptr); };
    // Started detached, because the installer has to go on running after kilepes has closed this
    // program.
    k.telepitoInditas = [](const QString& program) { return QProcess::startDetached(program, QStringList()); };
    return k;
}

void CegesFeltetelekBetoltese(QSqlDatabase db, FrissitesKornyezet& k)
{
    k.zododozasiMod = GetBeallitasKapcsolattal(db, QStringLiteral("Zododozasi mod"), QStringLiteral("PAPER"));
    // Just a marker: the conditions only ask whether the text is empty.
    k.navOnlineUser = NavOnlineFiokVan(db) ? QStringLiteral("1") : QString();
}

FrissitesEredmeny FrissitesKeresese(bool automatikus, bool frissitesKereses, bool rendszeruzenetek,
                                    const FrissitesKornyezet& k)
{
    const QString infoFajl = QDir(k.letoltesMappa).filePath(kFajlinfoNev);
    FajlTorles(infoFajl);
    // Only over HTTPS: the file decides what the user is asked and what is installed.
    bool sikeres = HttpsCim(k.oldalCim) && k.letoltes && k.letoltes(k.oldalCim + u'/' + kFajlinfoNev, infoFajl);

    QString ujVerzio;
    QString leiras;
    bool telepit = false;
    if (sikeres) {
        QFile f(infoFajl);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            sikeres = false;
        } else {
            QTextStream in(&f);
            in.setEncoding(QStringConverter::Utf8);
            try {
                // Ends at an accepted update, so system messages further down are not shown in
                // that run. The order of lines matters in another way too: the DETAIL line must
                // precede the product line for its text to be in the question.
                while (!telepit && !in.atEnd()) {
                    const QString sor = in.readLine();
                    const QStringList mezok = sor.split(u'|');
                    const QString elso = mezok.value(0).trimmed();
                    const bool termekSor = Szam(elso) == kFrissitesTermekSzam;
                    if (termekSor)
                        ujVerzio = mezok.value(1).trimmed();
                    if (frissitesKereses && Termek(elso, QStringLiteral("DETAIL:")) == kFrissitesTermekSzam) {
                        const QString datum = mezok.value(1);
                        // The date is taken apart by position, four digits, then two at 5 and two
                        // at 8, and is only checked for being numbers. A short field gives empty
                        // pieces and fails.
                        SzamVagyHiba(datum.mid(0, 4));
                        SzamVagyHiba(datum.mid(5, 2));
                        SzamVagyHiba(datum.mid(8, 2));
                        // The text fields are joined with nothing between them, so a "|" inside
                        // the description disappears.
                        leiras = mezok.mid(2).join(QString()).replace(QStringLiteral("<br>"), QStringLiteral("\r"),
                                                                      Qt::CaseInsensitive);
                        continue;
                    }
                    if (frissitesKereses && termekSor) {
                        if (GetBuildSzam(ujVerzio) > GetBuildSzam(k.programVerzio)) {
                            // Must start as true, since TelepitesKerdes writes it only when the
                            // user declines the update.
                            bool ertesites = true;
                            telepit = TelepitesKerdes(ujVerzio, leiras, &ertesites);
                            if (!ertesites)
                                SetRegFuggo(true, kBeallitasok, kFrissitesekKeresese, QStringLiteral("0"));
                        } else if (!automatikus) {
                            // Only a search the user started says that there is nothing newer; the
                            // automatic one stays silent.
                            InformacioUzenet(QStringLiteral("Jelenleg Ön a program legfrissebb verzióját használja!"),
                                             kInformacio);
                        }
                        continue;
                    }
                    if (rendszeruzenetek && Termek(elso, QStringLiteral("SYSMSG:")) == kFrissitesTermekSzam)
                        Rendszeruzenet(mezok, k);
                }
                if (in.status() != QTextStream::Ok)
                    sikeres = false;
            } catch (const OlvasasHiba&) {
                // Settings already changed by answers to earlier lines remain; only the result
                // turns to failure.
                sikeres = false;
            }
            f.close();
        }
        FajlTorles(infoFajl);
    }

    if (sikeres && telepit) {
        if (Telepites(ujVerzio, k)) {
            if (k.kilepes)
                k.kilepes();
            return FrissitesEredmeny::Telepites;
        }
        // A refused signature or a failed download or start is treated like a failed connection,
        // so a manual search still goes on to the offer below.
        sikeres = false;
    }
    if (sikeres)
        return FrissitesEredmeny::Kesz;
    // The web page is offered only after a manual search for updates; automatic runs and searches
    // for messages alone fail without a word.
    if (!automatikus && frissitesKereses)
        LetoltesiOldalFelajanlasa(k);
    return FrissitesEredmeny::Sikertelen;
}
