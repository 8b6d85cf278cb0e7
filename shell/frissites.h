#pragma once
// The update check and the remote system messages: the information file "!fajlinfo.txt" of
// the update site, the questions it leads to, and the download, signature check and start of
// a newer installer. Downloads go through urlletolto.
#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QUrl>
#include <functional>

// The program's product number on the update site.
inline constexpr int kFrissitesTermekSzam = 3;
// Installation value: the update site's base address (HTTPS only). When empty, the maker's web
// address ("Weboldal") + "/letoltes/frissitesek".
inline const QString kFrissitesiOldalBeallitas = QStringLiteral("Frissítési oldal");
// Installation value: the maker's public key (PEM) that signs the installers.
inline const QString kFrissitesKulcsBeallitas = QStringLiteral("Frissítés aláíró kulcs");
inline const QString kFajlinfoNev = QStringLiteral("!fajlinfo.txt");

// HKCU Beállítások "Frissítések keresése" and Rendszeruzenet "Rendszeruzenetek engedelyezese"
// are "1" (both by default).
bool FrissitesKeresesBekapcsolva();
bool RendszeruzenetekEngedelyezve();
// The start-up's daily contact: when either switch is on and today's day number (days since
// 30 December 1899) is above the one stored in Beállítások "LastTryConnectToZelmoravit",
// stores today's and answers true.
bool NapiKapcsolatEsedekes(const QDate& ma);
// The version menu's switches: store the value and tell the user what it means.
void FrissitesKeresesKapcsolas(bool be);
void RendszeruzenetekKapcsolas(bool be);

// A page under the maker's web address: "https://" assumed when it names no scheme; invalid
// when the web address is empty.
QUrl KeszitoOldalCim(const QString& weboldal, const QString& ut);
// The update site's base address (the installation value above), without a trailing "/".
QString FrissitesiOldalCim();

// Whether every condition word of a system message holds ("EZODODO_1"/"EZODODO_0": the company
// invoices electronically or not; "NAVBEKOT_1"/"NAVBEKOT_0": it has an online-invoice user or
// not). Other words are ignored; an empty text holds.
bool RendszeruzenetFeltetelekTeljesulnek(const QString& feltetelek, bool elektronikus, bool navBekotes);
// "zododo_frissites_" + the version with "." replaced by "_" + ".exe".
QString TelepitoFajlNev(const QString& verzio);
// Whether `alairas` is a valid detached signature (SHA-256; Ed25519 keys sign the file itself)
// of the file's contents under the PEM public key.
bool AlairasEllenorzes(const QString& fajl, const QByteArray& alairas, const QByteArray& nyilvanosKulcsPem);

struct FrissitesKornyezet {
    // Where the information file and the installer are downloaded (the program folder).
    QString letoltesMappa;
    QString programVerzio;
    // The company's BEALLITASOK "Zododozasi mod" and "NAVONLINE-USER".
    QString zododozasiMod = QStringLiteral("PAPER");
    QString navOnlineUser;
    // The update site's base address and the maker's web address.
    QString oldalCim;
    QString weboldal;
    QByteArray nyilvanosKulcs;
    // Downloads the address into the file; true when the file is there afterwards.
    std::function<bool(const QString& url, const QString& fajl)> letoltes;
    std::function<bool(const QUrl&)> bongeszo;
    // Starts the installer without waiting (QProcess with an argument list); tests replace it.
    std::function<bool(const QString& program)> telepitoInditas;
    // Ends the application after the installer started.
    std::function<void()> kilepes;
};

// Program folder, version, site, web address and key from Main() and the installation values;
// urlletolto downloads, the installer starts detached; the company values stay at their
// defaults, the browser and the ending are null.
FrissitesKornyezet AlapFrissitesKornyezet();
// The company's two values for the conditions of system messages.
void CegesFeltetelekBetoltese(QSqlDatabase db, FrissitesKornyezet& k);

enum class FrissitesEredmeny {
    // Nothing to report, or every message shown.
    Kesz,
    // The information file, its reading, or the installer failed.
    Sikertelen,
    // The installer was started and the application is ending.
    Telepites,
};

// TMainForm.FrissitesKeresese: downloads and reads the information file, asks about a newer
// version and shows the system messages due; installs when the user agrees. A failure of a
// manual search offers the download page.
FrissitesEredmeny FrissitesKeresese(bool automatikus, bool frissitesKereses, bool rendszeruzenetek,
                                    const FrissitesKornyezet& k);
