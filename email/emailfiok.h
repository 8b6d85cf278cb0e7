#pragma once
// The mail account of a company for the user: the values of the user settings section
// "E-mail", each name followed by " CEG" + the company id, and the connection parameters
// both sending roads take from it.
#include <QString>
#include <QStringList>

inline const QString kEmailSzakasz = QStringLiteral("E-mail");
inline const QString kAlapKodolas = QStringLiteral("ISO-8859-2 (Latin-2/közép-európai, magyar)");

// " CEG" + company id.
QString EmailBeallitasUtotag(int cegId);

// The stored values as text, with the defaults of a value never stored. Jelszo is the
// password itself (the stored form is decrypted; the older obscured form is turned back).
struct TEmailFiok {
    QString FeladoEmail;
    QString FeladoNev;
    QString TitkosMasolat;
    QString FeladoAlairas; // RTF
    QString Kiszolgalo;
    QString Felhasznalo;
    QString Jelszo;
    QString Port = QStringLiteral("25");
    QString Timeout = QStringLiteral("20");    // seconds
    QString Hitelesites = QStringLiteral("1"); // 0 none, 1 normal login, 2 OAuth 2.0
    QString SSL = QStringLiteral("0");
    QString TLSMODE = QStringLiteral("0"); // 0 "TLS 1.0", 1 "TLS 1.1/1.2"
    QString Kodolas = kAlapKodolas;
    // Values without an editor; they count when present.
    QString BoundIP;
    QString BoundPort = QStringLiteral("0");
    QString HeloName; // empty: the computer's name, see EmailKoszontoNev
    QString UseEhlo = QStringLiteral("1");
};

TEmailFiok EmailFiokBetoltes(int cegId);
// Writes the values that the account window edits, in its order; the password only in the
// encrypted stored form (an empty password is stored empty). False when the password could
// not be encrypted (nothing is written then).
bool EmailFiokMentes(int cegId, const TEmailFiok& fiok);

// The connection parameters of a send.
struct TEmailKapcsolat {
    QString Levelezo; // mail agent: the product name without accents
    QString Kiszolgalo;
    QString Felhasznalo;
    QString Jelszo;
    int Port = 25;
    int Hitelesites = 1; // 0, 1, 2
    QString HelyiCim;    // local address to bind, empty any
    int HelyiPort = 0;
    QString KoszontoNev; // EHLO / HELO name
    int IdokorlatMs = 20000;
    QString UseEhlo = QStringLiteral("1"); // as stored; "1" greets with EHLO
    bool SSL = false;
    int TlsMod = 0;
    QString Karakterkeszlet = QStringLiteral("ISO-8859-2");
    QString FeladoCim;
    QString FeladoNev;
    QString Szervezet; // the company's name
};
// A stored number that is not one falls back to the default.
TEmailKapcsolat EmailKapcsolatParameterek(const TEmailFiok& fiok, const QString& cegNev);

// The computer's name in upper case, letters A-Z and digits only.
QString EmailKoszontoNev(const QString& gepNev);
// "Á" → "A", "ő" → "o", ...; every other character stays.
QString EkezetekNelkul(const QString& s);
// The product name that goes into X-Mailer and the hand-off.
QString EmailLevelezoNev();

// The failure text of a send from that sender address (longer for Google's mail domain).
QString GetNemSikerultUzenet(const QString& feladoCim);

// A message ready to send: addresses parsed, bodies with their footers.
struct TEmailUzenet {
    QStringList Cimzettek;
    QStringList Masolat;
    QStringList TitkosMasolat;
    QString Targy;
    QString SimaSzoveg;      // CR LF line breaks, footer included
    QString HtmlSzoveg;      // footer included
    QStringList Mellekletek; // full paths, in list order
    enum class Fontossag { Normal, Alacsony, Magas };
    Fontossag Prioritas = Fontossag::Normal;
    bool OlvasasiVisszaigazolas = false;
};
// "Nem sürgős" lowest, "Sürgős" highest, anything else normal.
TEmailUzenet::Fontossag EmailFontossag(const QString& felirat);

// The outcome of a send by either road. Uzenet is the warning to show (title "Figyelmeztetés")
// when not empty; Reszletek the technical cause, for the log and the tests, never shown.
struct TEmailKuldesEredmeny {
    bool Sikeres = false;
    QString Uzenet;
    QString Reszletek;
};
