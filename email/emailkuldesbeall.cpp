/*
 * Fills in an outgoing mail account and decides whether it may be stored, keeping no state beyond
 * constant tables built on first use. A sender address goes through EmailFeladoJavaslatok, which
 * looks its domain up in the table and hands a matching host to EmailKiszolgaloBeallitasai for the
 * port, SSL, TLS and login values. EmailKuldesBeallEllenorzes later trims the same TEmailFiok in
 * place and returns the first finding. The account holds these values as strings, so item numbers
 * are converted on the way in and out.
 */
#include "email/emailkuldesbeall.h"

namespace {

// Upper-cases both sides, so a hand-typed "SMTP.Gmail.COM" still gets the Gmail preset. The whole
// text must agree and blanks are not removed.
bool KiszolgaloEgyezik(const QString& a, const QString& b)
{
    return a.toUpper() == b.toUpper();
}

// Turns exactly "0" into an empty string, so one emptiness test covers both "not given" and zero.
// The text must be trimmed first: " 0 " would pass through unchanged.
QString Nulla(const QString& s)
{
    return s == u"0" ? QString() : s;
}

// The braces fill TEmailBeallEllenorzes by position, so reordering its members would change the
// meaning here. Both flags are false: the save stops and no password question is asked.
TEmailBeallEllenorzes Hiba(EmailBeallMezo mezo, const QString& uzenet)
{
    return {false, false, mezo, uzenet};
}

} // namespace

const QStringList& EmailKiszolgalok()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid. A
    // host used in EmailTartomanyok must also stand here with the same spelling.
    static const QStringList l{
        QStringLiteral("mail.t-online.hu"),
        QStringLiteral("smtp.upcmail.hu"),
        QStringLiteral("smtp.digikabel.hu"),
        QStringLiteral("mail.invitel.hu"),
        QStringLiteral("mail.externet.hu"),
        QStringLiteral("smtp.freemail.hu"),
        QStringLiteral("smtp.citromail.hu"),
        QStringLiteral("smtp.indamail.hu"),
        kGoogleKiszolgalo,
        kOffice365Kiszolgalo,
        QStringLiteral("smtp-mail.outlook.com"),
        QStringLiteral("smtp.mail.yahoo.com"),
        QStringLiteral("smtp.aol.com"),
        QStringLiteral("smtp.mail.me.com"),
        QStringLiteral("smtp.zoho.eu"),
        QStringLiteral("smtp.zoho.com"),
        QStringLiteral("mail.gmx.net"),
        QStringLiteral("smtp.web.de"),
        QStringLiteral("smtp.mail.com"),
        QStringLiteral("smtp.yandex.com"),
        QStringLiteral("smtp.mail.ru"),
        QStringLiteral("smtp.fastmail.com"),
        QStringLiteral("smtp.mailbox.org"),
        QStringLiteral("smtp.seznam.cz"),
        QStringLiteral("smtp.ionos.com"),
        QStringLiteral("smtp.strato.de"),
        QStringLiteral("securesmtp.t-online.de"),
        QStringLiteral("smtp.wp.pl"),
        QStringLiteral("smtp.protonmail.ch"),
        QStringLiteral("smtp.sendgrid.net"),
        QStringLiteral("smtp.mailgun.org"),
        kEgyeniKiszolgalo,
    };
    return l;
}

const QList<TEmailTartomany>& EmailTartomanyok()
{
    // Domains are written without the "@", which EmailFeladoJavaslatok puts in front when
    // matching. Several domains may share a host, but a domain entered twice would take the host
    // of its last pair.
    static const QList<TEmailTartomany> l{
        {QStringLiteral("t-online.hu"), QStringLiteral("mail.t-online.hu")},
        {QStringLiteral("upcmail.hu"), QStringLiteral("smtp.upcmail.hu")},
        {QStringLiteral("digikabel.hu"), QStringLiteral("smtp.digikabel.hu")},
        {QStringLiteral("invitel.hu"), QStringLiteral("mail.invitel.hu")},
        {QStringLiteral("externet.hu"), QStringLiteral("mail.externet.hu")},
        {QStringLiteral("freemail.hu"), QStringLiteral("smtp.freemail.hu")},
        {QStringLiteral("citromail.hu"), QStringLiteral("smtp.citromail.hu")},
        {QStringLiteral("indamail.hu"), QStringLiteral("smtp.indamail.hu")},
        // Regional providers whose mail is served by a larger one.
        {QStringLiteral("axelero.hu"), QStringLiteral("mail.t-online.hu")},
        {QStringLiteral("chello.hu"), QStringLiteral("smtp.upcmail.hu")},
        {QStringLiteral("enternet.hu"), QStringLiteral("mail.invitel.hu")},
        {QStringLiteral("gmail.com"), kGoogleKiszolgalo},
        // Hungarian free-mail domains kept on Google's servers.
        {QStringLiteral("vipmail.hu"), kGoogleKiszolgalo},
        {QStringLiteral("mailbox.hu"), kGoogleKiszolgalo},
        {QStringLiteral("outlook.com"), kOffice365Kiszolgalo},
        {QStringLiteral("hotmail.com"), QStringLiteral("smtp-mail.outlook.com")},
        {QStringLiteral("yahoo.com"), QStringLiteral("smtp.mail.yahoo.com")},
        {QStringLiteral("aol.com"), QStringLiteral("smtp.aol.com")},
        {QStringLiteral("icloud.com"), QStringLiteral("smtp.mail.me.com")},
        {QStringLiteral("gmx.net"), QStringLiteral("mail.gmx.net")},
        {QStringLiteral("web.de"), QStringLiteral("smtp.web.de")},
        {QStringLiteral("mail.com"), QStringLiteral("smtp.mail.com")},
        {QStringLiteral("yandex.com"), QStringLiteral("smtp.yandex.com")},
        {QStringLiteral("mail.ru"), QStringLiteral("smtp.mail.ru")},
    };
    return l;
}

const QStringList& EmailHitelesitesNevek()
{
    // The position is the stored number and must stay in step with EmailHitelesites: 0 no login, 1
    // normal, 2 OAuth.
    static const QStringList l{QStringLiteral("Nincs hitelesítés"), QStringLiteral("Normál hitelesítés"),
                               QStringLiteral("OAuth 2.0 hitelesítés")};
    return l;
}

const QStringList& EmailTlsModNevek()
{
    // Position 1 is the value the host presets write into TLSMODE, so a new item belongs at the
    // end.
    static const QStringList l{QStringLiteral("TLS 1.0"), QStringLiteral("TLS 1.1/1.2")};
    return l;
}

const QStringList& EmailKodolasNevek()
{
    // These are stored by text, so rewording an item would cut it off from accounts already saved,
    // while its position is free of that tie.
    static const QStringList l{
        QStringLiteral("ISO-8859-1 (Latin-1/nyugat-európai)"),
        kAlapKodolas,
        QStringLiteral("ISO-8859-3 (Latin-3/dél-európai)"),
        QStringLiteral("ISO-8859-4 (Latin-4/észak-európai)"),
        QStringLiteral("ISO-8859-5 (Cirill)"),
        QStringLiteral("ISO-8859-6 (Arab)"),
        QStringLiteral("ISO-8859-7 (Görög)"),
        QStringLiteral("ISO-8859-8 (Héber)"),
        QStringLiteral("ISO-8859-9 (Latin-5/török)"),
        QStringLiteral("ISO-8859-10 (Latin-6/északi)"),
        QStringLiteral("ISO-8859-11 (Thai)"),
        QStringLiteral("ISO-8859-13 (Latin-7/balti római)"),
        QStringLiteral("ISO-8859-14 (Latin-8/kelta)"),
        QStringLiteral("ISO-8859-15 (Latin-9)"),
        QStringLiteral("ISO-8859-16 (Latin-10/délkelet-európai)"),
        QStringLiteral("US-ASCII (Egyesült Államok)"),
    };
    return l;
}

void EmailKiszolgaloBeallitasai(const QString& kiszolgalo, TEmailFiok& f)
{
    const QString tls = QString::number(1); // "TLS 1.1/1.2"
    // Set before the branches, so moving from Office 365 to another host takes the login back from
    // OAuth to normal. Only the Office 365 branch overrides it.
    f.Hitelesites = QString::number(NormalHitelesites);
    // The custom item is a fixed label and not a typed host name, so an exact comparison is
    // enough. TLSMODE keeps its earlier value here, as it does for Gmail.
    if (kiszolgalo == kEgyeniKiszolgalo) {
        f.Port = QStringLiteral("25");
        f.SSL = QStringLiteral("0");
    } else if (KiszolgaloEgyezik(kiszolgalo, kGoogleKiszolgalo)) {
        f.Port = QStringLiteral("587");
        f.SSL = QStringLiteral("0");
    } else if (KiszolgaloEgyezik(kiszolgalo, kOffice365Kiszolgalo)) {
        f.Port = QStringLiteral("587");
        f.SSL = QStringLiteral("1");
        f.TLSMODE = tls;
        f.Hitelesites = QString::number(OAuthHitelesites);
    } else {
        // Reached by every other text, including hosts that are not in the list.
        f.Port = QStringLiteral("465");
        f.SSL = QStringLiteral("1");
        f.TLSMODE = tls;
    }
}

void EmailFeladoJavaslatok(TEmailFiok& f, const QList<TEmailTartomany>& tartomanyok)
{
    // Works on a trimmed copy; the address in the account keeps its blanks until
    // EmailKuldesBeallEllenorzes runs.
    const QString cim = f.FeladoEmail.trimmed();
    if (cim.isEmpty())
        return;
    // Must come before the host presets, because they overwrite Hitelesites. With "0" stored and a
    // gmail.com address the user name stays empty, even though the preset then sets the login to
    // "1".
    if (f.Felhasznalo.isEmpty() && f.Hitelesites != QString::number(NincsHitelesites))
        f.Felhasznalo = cim;
    // A host already given keeps its port, SSL and login too, since the presets are applied only
    // in the loop below.
    if (!f.Kiszolgalo.isEmpty())
        return;
    const QString nagy = cim.toUpper();
    for (const TEmailTartomany& t : tartomanyok) {
        if (nagy.contains(u'@' + t.Tartomany.toUpper())) {
            // There is no break, and the emptiness test stays outside the loop, so a later pair
            // can replace this host. Port, SSL and login are rewritten each time, but a TLSMODE
            // set by an earlier match survives if the later preset leaves it alone.
            f.Kiszolgalo = t.Kiszolgalo;
            EmailKiszolgaloBeallitasai(t.Kiszolgalo, f);
        }
    }
}

bool EmailCimFormaOk(const QString& cim)
{
    if (cim.size() < 6 || cim.indexOf(u'@') < 1)
        return false;
    static const QStringList tilos{QStringLiteral(".."), QStringLiteral(","),  QStringLiteral(".@"),
                                   QStringLiteral("@-"), QStringLiteral("@@"), QStringLiteral(".-"),
                                   QStringLiteral(" ")};
    for (const QString& t : tilos) {
        if (cim.contains(t))
            return false;
    }
    return true;
}

TEmailBeallEllenorzes EmailKuldesBeallEllenorzes(TEmailFiok& f, const EmailCimListaEllenorzo& cimLista)
{
    // Pointers to the members let one loop trim the account itself. The changes remain even when a
    // check below fails.
    for (QString* s : {&f.FeladoEmail, &f.FeladoNev, &f.TitkosMasolat, &f.Kiszolgalo, &f.Felhasznalo, &f.Jelszo,
                       &f.Port, &f.Timeout})
        *s = s->trimmed();
    f.Port = Nulla(f.Port);
    f.Timeout = Nulla(f.Timeout);

    if (f.Kiszolgalo.isEmpty())
        return Hiba(EmailBeallMezo::Kiszolgalo, QStringLiteral("Kérem, adja meg a kimenő levelek kiszolgálóját!"));
    // toInt gives 0 for text that is not a number, which counts as no login.
    const int hitelesites = f.Hitelesites.toInt();
    // The dot in front demands a host below the domain: "smtp.office365.com" passes, a bare
    // "office365.com" does not.
    if (hitelesites == OAuthHitelesites && !f.Kiszolgalo.toUpper().contains(u'.' + kOffice365Tartomany.toUpper())) {
        return Hiba(EmailBeallMezo::Hitelesites,
                    QStringLiteral("Az OAuth2.0 hitelesítés jelenleg csak Office 365-ös e-mailcímeknél elérhető!\rA "
                                   "Kimenő levelek kiszolgálója mezőben adja meg ezt: ")
                        + kOffice365Kiszolgalo);
    }
    if (hitelesites != NincsHitelesites && f.Felhasznalo.isEmpty()) {
        return Hiba(EmailBeallMezo::Felhasznalo,
                    QStringLiteral("Kérem, adja meg a levél küldéséhez szükséges felhasználónevet!"));
    }
    if (f.Port.isEmpty())
        return Hiba(EmailBeallMezo::Port, QStringLiteral("Kérem, adja meg a kiszolgáló portszámát (alapesetben: 25)!"));
    if (f.Timeout.isEmpty()) {
        return Hiba(EmailBeallMezo::Timeout,
                    QStringLiteral("Kérem, adja meg a maximum várakozási időtartamot (alapesetben: 20 másodperc)!"));
    }
    if (f.FeladoEmail.isEmpty())
        return Hiba(EmailBeallMezo::FeladoEmail, QStringLiteral("Kérem, adja meg a feladó e-mail címét!"));
    // Comes after the emptiness check, as an empty address would fail here too and get the less
    // fitting message.
    if (!EmailCimFormaOk(f.FeladoEmail))
        return Hiba(EmailBeallMezo::FeladoEmail, QStringLiteral("Kérem, adjon meg egy valós e-mail címet!"));
    // The order of the conditions matters: an empty std::function throws when called, so it is
    // tested first. The call may rewrite TitkosMasolat.
    if (!f.TitkosMasolat.isEmpty() && cimLista && !cimLista(f.TitkosMasolat))
        return Hiba(EmailBeallMezo::TitkosMasolat, EmailBeallCimListaUzenet);
    // Stays last because a Yes lets the save go on, so nothing may remain unchecked after it.
    // OAuth needs no password here.
    if (hitelesites == NormalHitelesites && f.Jelszo.isEmpty())
        return {false, true, EmailBeallMezo::Jelszo, EmailBeallJelszoKerdes};
    // The member defaults mean success: Rendben true, no field, no message.
    return {};
}
