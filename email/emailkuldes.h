#pragma once
// The composer's rules without its window: the address fields, the macro words, the signature
// appended to a template, what the window proposes (partner, remembered values, the default
// template of the function), the template list with its default bindings, and the checks
// before a send as findings for the window to show.
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "email/emailfiok.h"

inline const QString EmailCimHibaUzenet = QStringLiteral(
    "Kérem, hogy a mezőbe csak valós e-mail címet adjon meg!\rTöbb e-mail cím esetén vesszővel "
    "vagy pontosvesszővel válassza el a címeket!");

// One address field: its normalised text (blanks removed, ";" and "," written ", "), which
// the window writes back in any case, and the addresses when the field is valid. An empty
// field is valid and holds none.
struct TEmailCimMezo {
    bool Ervenyes = true;
    QString Normalizalt;
    QStringList Cimek;
};
TEmailCimMezo EmailCimEllenorzesOk(const QString& mezo);

// The values of the macro words. Rendszergazda: the administrator is logged in, whose name
// is never put into a letter.
struct TEmailMakroErtekek {
    QDateTime Most;
    QString KapcsolattartoNev;
    QString CegNev;
    QString BizonylatSzam;
    QString Fizetendo;
    QString FizetesiHatarido;
    QString FizetesiMod;
    QString FelhasznaloTeljesNev;
    bool Rendszergazda = false;
};
// The text with every "#MAKRO." word replaced, case-sensitively. In an RTF text the values are
// written as RTF characters, so a name holding "\", "{" or "}" stays text.
QString MakrokFelismerese(const QString& szoveg, const TEmailMakroErtekek& e);

// A plain text as the body of an RTF: CR LF + "\par " for each line break.
QString RtfTorzsSzovegbol(const QString& szoveg);
// The template body with the sender's signature appended (the body unchanged when the
// signature is empty): the body's closing brace gives way to the signature from its font
// table on, whose own closing brace closes the whole.
QString AlairasMerge(const QString& torzs, const QString& alairas);

// The recipient proposed: the partner's address and contact person when a partner is given
// (a missing row gives both empty), else the caller's; an empty contact is "Partnerünk".
struct TEmailCimzettJavaslat {
    QString Cim;
    QString KapcsolattartoNev;
};
TEmailCimzettJavaslat EmailCimzettJavaslat(QSqlDatabase db, int partnerId, const QString& cimzettCim,
                                           const QString& cimzettNev);

// The composer's remembered values of the company's account (user section "E-mail").
inline const QStringList EmailFontossagok{QStringLiteral("Nem sürgős"), QStringLiteral("Átlagos"),
                                          QStringLiteral("Sürgős")};
struct TEmailMentettErtekek {
    QString TitkosMasolat;
    int Prioritas = 1; // index into EmailFontossagok
    bool Visszaigazolas = false;
    QString Alairas;
};
TEmailMentettErtekek EmailMentettErtekek(const QString& utotag);
// After a successful send.
void EmailKuldesErtekekMentese(const QString& utotag, int prioritas, bool visszaigazolas);
// The folder the attachment dialog starts in, and the folder of a file added (the path up to
// its last separator) stored back.
QString EmailMellekletMappa(const QString& utotag);
void EmailMellekletMappaMentes(const QString& utotag, const QString& elsoFajl);

// The default look of a body written without template; no company suffix. Szin is the stored
// colour ($00BBGGRR as a signed decimal); a negative one is the system's text colour.
inline constexpr qint64 EmailAlapBetuszin = -2147483640;
struct TEmailAlapStilus {
    QString FontName = QStringLiteral("Tahoma");
    int FontSize = 10;
    qint64 FontColor = EmailAlapBetuszin;
    bool FontBold = false;
    bool FontItalic = false;
};
TEmailAlapStilus EmailAlapStilus();
void EmailAlapStilusMentes(const TEmailAlapStilus& s);

// Which files handed in by the caller may be deleted when the window closes: only those under
// the temporary folder or the forced temporary folder of the mail settings.
bool EmailTorolhetoFajl(const QString& fajl);
// Deletes those of the list; every other is left, a failure ignored.
void IdeiglenesCsatoltAllomanyokTorlese(const QStringList& fajlok);

// ---------------------------------------------------------------------------------------------
// Templates

struct TEmailSablonElem {
    int Id = 0;
    QString Megnevezes;
    QString Targy;
    QString Szoveg; // RTF with macro words
};
// Every template in name order. Throws AdatbazisHiba.
QList<TEmailSablonElem> EmailSablonLista(QSqlDatabase db);
// The BEALLITASOK name of the function's default template.
QString EmailSablonBeallitasNev(const QString& funkcioNev);
// The default template of the function when it is still in the list, else 0. Throws
// AdatbazisHiba.
int EmailAlapSablon(QSqlDatabase db, const QString& funkcioNev, const QList<TEmailSablonElem>& lista);
// Binds the template as the function's default; false (told by SetBeallitas) on failure.
bool EmailAlapSablonBeallitas(QSqlDatabase db, const QString& funkcioNev, int sablonId);
// Removes the function's binding; false on failure (nothing changed).
bool EmailAlapSablonMegszuntetes(QSqlDatabase db, const QString& funkcioNev);

// The items of the template menu and the right each checks.
inline const QString JogSablonUj = QStringLiteral("MEGJEGYSABLON_UJ");
inline const QString JogSablonModosit = QStringLiteral("MEGJEGYSABLON_MODOSIT");
inline const QString JogSablonTorol = QStringLiteral("MEGJEGYSABLON_TOROL");
QString EmailAlapSablonMenuFelirat(const QString& funkcioNev);
QString EmailAlapSablonMegszuntetesFelirat(const QString& funkcioNev);
// The refusal when an item needs a chosen template and none is (chooser value 0): empty when
// one is chosen.
QString EmailSablonValasztasHiany(int valasztottId, bool vanSablon);

// ---------------------------------------------------------------------------------------------
// Checks before sending

// The limit of the attachments of an OAuth 2.0 account; exactly this much passes.
inline constexpr qint64 EmailOAuthMellekletKorlat = 3145728;

struct TEmailKuldesMezok {
    QString Cimzett;
    QString Masolat;
    QString TitkosMasolat;
    QString Targy;
    QStringList Mellekletek;
    QString SimaSzoveg; // the body's plain text
};

struct TEmailEllenorzes {
    enum class Mezo { Nincs, Cimzett, Masolat, TitkosMasolat, Targy, Melleklet, Torzs };
    bool Ok = false;
    Mezo Hiba = Mezo::Nincs;
    QString Uzenet;          // the warning, title "Figyelmeztetés"
    int Melleklet = -1;      // the attachment to select
    bool Beallitas = false;  // no host yet: the account window opens after the warning
    TEmailKuldesMezok Mezok; // trimmed, the address fields normalised
    TEmailUzenet Level;      // addresses and attachments, when Ok
};
// The checks in their order, stopping at the first failure.
TEmailEllenorzes EmailEllenorzesOk(const TEmailKuldesMezok& mezok, const TEmailKapcsolat& kapcsolat);

// What a document window hands to the e-mail composer: the partner (its address wins over the
// given one), the function whose default template is proposed, the subject, one attachment and
// the values of the macros.
struct TEmailKuldesAdatok {
    int PartnerId = 0;
    QString CimzettCim;
    QString CimzettNev;
    QString CegNev;
    QString FunkcioNev;
    QString Targy;
    QString Csatolmany;
    QString BizonylatSzam;
    QString Fizetendo;
    QString FizetesiMod;
    QString FizetesiHatarido;
};
