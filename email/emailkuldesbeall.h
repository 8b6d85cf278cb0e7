#pragma once
// The rules of the mail account window apart from its widgets: the host list and the domain
// table it proposes hosts from, the presets a picked host brings, the proposals from the
// sender address and the checks before the account is stored.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "email/emailfiok.h"

inline const QString kEgyeniKiszolgalo = QStringLiteral("Egyéni (írja be ide!)");
inline const QString kGoogleKiszolgalo = QStringLiteral("smtp.gmail.com");
inline const QString kOffice365Kiszolgalo = QStringLiteral("smtp.office365.com");
// OAuth 2.0 logins are offered only for hosts under this domain.
inline const QString kOffice365Tartomany = QStringLiteral("office365.com");

// Item numbers of the stored "Hitelesítés" value.
enum EmailHitelesites { NincsHitelesites = 0, NormalHitelesites = 1, OAuthHitelesites = 2 };

// The host list of the window: outgoing servers of Hungarian providers and international
// services, the custom item last.
const QStringList& EmailKiszolgalok();

struct TEmailTartomany {
    QString Tartomany;
    QString Kiszolgalo;
};
// The mail domains the window proposes a host for, in the order they are tried.
const QList<TEmailTartomany>& EmailTartomanyok();

// The items of the window's lists, in the order of their stored item numbers (the character
// sets are stored by their text).
const QStringList& EmailHitelesitesNevek();
const QStringList& EmailTlsModNevek();
const QStringList& EmailKodolasNevek();

// What picking an item of the host list sets: login, port, SSL and TLS mode.
void EmailKiszolgaloBeallitasai(const QString& kiszolgalo, TEmailFiok& fiok);

// After the sender address is typed: the user name from it when still empty (and a login is
// needed), the host from the domain table when still empty, with that host's presets. Every
// matching pair is applied in order, so a later one overrides an earlier one.
void EmailFeladoJavaslatok(TEmailFiok& fiok, const QList<TEmailTartomany>& tartomanyok = EmailTartomanyok());

// The sender address rule: at least 6 characters, the first "@" not at the start, none of
// "..", ",", ".@", "@-", "@@", ".-" and the blank.
bool EmailCimFormaOk(const QString& cim);

// Normalises an address list in place and tells whether it is valid (the composer's check of
// its address fields). An empty list is valid.
using EmailCimListaEllenorzo = std::function<bool(QString& cimek)>;

// The field a finding points to.
enum class EmailBeallMezo {
    Nincs,
    FeladoEmail,
    FeladoNev,
    TitkosMasolat,
    Kiszolgalo,
    Felhasznalo,
    Jelszo,
    Port,
    Timeout,
    Hitelesites,
};

inline const QString EmailBeallCimListaUzenet = QStringLiteral(
    "Kérem, hogy a mezőbe csak valós e-mail címet adjon meg!\rTöbb e-mail cím esetén vesszővel vagy "
    "pontosvesszővel válassza el a címeket!");
inline const QString EmailBeallJelszoKerdes = QStringLiteral(
    "Nem adta meg az e-mail címhez tartozó jelszót!\rBiztos benne, hogy a megadott e-mail címhez nem tartozik jelszó?");
inline const QString EmailBeallJelszoKerdesCim = QStringLiteral("Figyelem");

// The outcome of the checks: a warning (title "Figyelmeztetés") with its field, or the
// password question (EmailBeallJelszoKerdes, title "Figyelem", No preselected) whose Yes
// lets the save go on, or nothing to say.
struct TEmailBeallEllenorzes {
    bool Rendben = true;
    bool JelszoKerdes = false;
    EmailBeallMezo Mezo = EmailBeallMezo::Nincs;
    QString Uzenet;
};

// Trims the values in place (a port or timeout of "0" becomes empty, the blind copy is
// normalised by the address list check) and checks them in the window's order. Without an
// address list check the blind copy is taken as typed.
TEmailBeallEllenorzes EmailKuldesBeallEllenorzes(TEmailFiok& fiok, const EmailCimListaEllenorzo& cimLista);
