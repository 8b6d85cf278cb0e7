/*
 * Keeps each company's mail account in the settings and turns it into what a send needs.
 * EmailFiokBetoltes reads the values as text into a TEmailFiok, and EmailFiokMentes writes the
 * edited ones back under the same keys. EmailKapcsolatParameterek is the step where text becomes
 * numbers and flags, so unusable values are replaced there and not on loading. The password is
 * readable only in memory: it is converted on the way in and out of the settings. The remaining
 * functions supply names, the failure text and the priority.
 */
#include "email/emailfiok.h"

#include "core/regbeallitas.h"
#include "core/szovegrutinok.h"

namespace {

// The key is the name followed by the company's suffix, as in "Port CEG902"; the given default
// comes back for a value that isn't stored.
QString Olvas(const QString& utotag, const QString& nev, const QString& alap)
{
    return GetRegFuggo(true, kEmailSzakasz, nev + utotag, alap);
}

void Ir(const QString& utotag, const QString& nev, const QString& ertek)
{
    SetRegFuggo(true, kEmailSzakasz, nev + utotag, ertek);
}

// Blanks around the number are accepted; empty text, letters or a value too large for an int give
// the default. Only readability is decided here, not whether the number suits its use.
int Szam(const QString& s, int alap)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok, 10);
    return ok ? n : alap;
}

} // namespace

// The leading blank is part of the stored key, so changing this form would cut off the accounts
// already saved.
QString EmailBeallitasUtotag(int cegId)
{
    return QStringLiteral(" CEG") + QString::number(cegId);
}

// Each read passes the field's own initial value as the default, so the defaults are kept in one
// place, the initializers of TEmailFiok.
TEmailFiok EmailFiokBetoltes(int cegId)
{
    const QString u = EmailBeallitasUtotag(cegId);
    TEmailFiok f;
    f.FeladoEmail = Olvas(u, QStringLiteral("Feladó e-mail"), f.FeladoEmail);
    f.FeladoNev = Olvas(u, QStringLiteral("Feladó neve"), f.FeladoNev);
    f.TitkosMasolat = Olvas(u, QStringLiteral("Titkos másolat"), f.TitkosMasolat);
    f.FeladoAlairas = Olvas(u, QStringLiteral("Feladó alairas"), f.FeladoAlairas);
    f.Kiszolgalo = Olvas(u, QStringLiteral("Kiszolgáló"), f.Kiszolgalo);
    f.Felhasznalo = Olvas(u, QStringLiteral("Felhasználó"), f.Felhasznalo);
    // The one value converted on reading: the settings hold its stored form, so the default is an
    // empty stored form.
    f.Jelszo = JelszoVisszaallitas(Olvas(u, QStringLiteral("Jelszó"), QString()));
    f.Port = Olvas(u, QStringLiteral("Port"), f.Port);
    f.Timeout = Olvas(u, QStringLiteral("Timeout"), f.Timeout);
    f.Hitelesites = Olvas(u, QStringLiteral("Hitelesítés"), f.Hitelesites);
    f.SSL = Olvas(u, QStringLiteral("SSL"), f.SSL);
    f.TLSMODE = Olvas(u, QStringLiteral("TLSMODE"), f.TLSMODE);
    f.Kodolas = Olvas(u, QStringLiteral("Kódolás"), f.Kodolas);
    // EmailFiokMentes doesn't write these last four, so values put in the settings by other means
    // survive a save.
    f.BoundIP = Olvas(u, QStringLiteral("BoundIP"), f.BoundIP);
    f.BoundPort = Olvas(u, QStringLiteral("BoundPort"), f.BoundPort);
    f.HeloName = Olvas(u, QStringLiteral("HeloName"), f.HeloName);
    f.UseEhlo = Olvas(u, QStringLiteral("UseEhlo"), f.UseEhlo);
    return f;
}

bool EmailFiokMentes(int cegId, const TEmailFiok& f)
{
    // Encrypted before the first write, so that a failure leaves the whole earlier account in
    // place and not a mix of old and new values.
    QString jelszo;
    // An empty password skips encryption because an empty result is the sign of failure; it is
    // then stored empty and clears the earlier one.
    if (!f.Jelszo.isEmpty()) {
        jelszo = JelszoElrejtes(f.Jelszo);
        if (jelszo.isEmpty())
            return false;
    }
    const QString u = EmailBeallitasUtotag(cegId);
    Ir(u, QStringLiteral("Feladó e-mail"), f.FeladoEmail);
    Ir(u, QStringLiteral("Feladó neve"), f.FeladoNev);
    Ir(u, QStringLiteral("Feladó alairas"), f.FeladoAlairas);
    Ir(u, QStringLiteral("Titkos másolat"), f.TitkosMasolat);
    Ir(u, QStringLiteral("Kiszolgáló"), f.Kiszolgalo);
    Ir(u, QStringLiteral("Felhasználó"), f.Felhasznalo);
    Ir(u, QStringLiteral("Jelszó"), jelszo);
    Ir(u, QStringLiteral("Port"), f.Port);
    Ir(u, QStringLiteral("Timeout"), f.Timeout);
    Ir(u, QStringLiteral("Hitelesítés"), f.Hitelesites);
    Ir(u, QStringLiteral("SSL"), f.SSL);
    Ir(u, QStringLiteral("TLSMODE"), f.TLSMODE);
    Ir(u, QStringLiteral("Kódolás"), f.Kodolas);
    return true;
}

// Upper-casing comes first so that small letters pass the A-Z test. Accented letters are dropped,
// not replaced: "iroda-gép_2.local" gives "IRODAGP2LOCAL". A name with no usable character gives
// an empty text.
QString EmailKoszontoNev(const QString& gepNev)
{
    QString s;
    for (QChar c : gepNev.toUpper()) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            s += c;
    }
    return s;
}

QString EkezetekNelkul(const QString& s)
{
    // The two strings are paired by position: "Ő" is at index 5 in the first and "O" at index 5 in
    // the second. A new letter must be added to both at the same place.
    static const QString kEkezetes = QStringLiteral("ÁÉÍÓÖŐÚÜŰáéíóöőúüű");
    static const QString kEkezetlen = QStringLiteral("AEIOOOUUUaeiooouuu");
    QString r = s;
    for (QChar& c : r) {
        const qsizetype i = kEkezetes.indexOf(c);
        if (i >= 0)
            c = kEkezetlen.at(i);
    }
    return r;
}

QString EmailLevelezoNev()
{
    return EkezetekNelkul(QStringLiteral("ZELMORAVIT Lendvor"));
}

// Every number falls back separately, so one unreadable value doesn't discard the rest of the
// account.
TEmailKapcsolat EmailKapcsolatParameterek(const TEmailFiok& f, const QString& cegNev)
{
    TEmailKapcsolat k;
    k.Levelezo = EmailLevelezoNev();
    k.Kiszolgalo = f.Kiszolgalo;
    k.Felhasznalo = f.Felhasznalo;
    k.Jelszo = f.Jelszo;
    k.Port = Szam(f.Port, 25);
    k.Hitelesites = Szam(f.Hitelesites, 1);
    k.HelyiCim = f.BoundIP.trimmed();
    k.HelyiPort = Szam(f.BoundPort, 0);
    // A stored greeting name is used exactly as it is; only the computer's name goes through the
    // A-Z and digit filter.
    k.KoszontoNev = f.HeloName.isEmpty() ? EmailKoszontoNev(GetAktualisGepNev()) : f.HeloName;
    // Stored in seconds, used in milliseconds: "45" gives 45000 and an unreadable text 20000.
    k.IdokorlatMs = Szam(f.Timeout, 20) * 1000;
    k.UseEhlo = f.UseEhlo;
    // Only the exact text "1" turns it on; anything else counts as off.
    k.SSL = f.SSL == u"1";
    k.TlsMod = Szam(f.TLSMODE, 0);
    // The stored encoding may carry a description after its name: "ISO-8859-2 (Latin-2/...)" is
    // cut at the first blank to "ISO-8859-2", while "UTF-8" has no blank and is taken whole. Text
    // that is empty or starts with a blank leaves nothing, and the default below steps in.
    const qsizetype ures = f.Kodolas.indexOf(u' ');
    k.Karakterkeszlet = ures < 0 ? f.Kodolas : f.Kodolas.left(ures);
    if (k.Karakterkeszlet.isEmpty())
        k.Karakterkeszlet = QStringLiteral("ISO-8859-2");
    k.FeladoCim = f.FeladoEmail;
    k.FeladoNev = f.FeladoNev;
    k.Szervezet = cegNev;
    return k;
}

QString GetNemSikerultUzenet(const QString& feladoCim)
{
    // Google's mail domain is an installation value, so a change of the provider needs no build.
    const QString tartomany = GetRegFuggo(false, kEmailSzakasz, QStringLiteral("Google levelezés tartomány"),
                                          QStringLiteral("gmail.com"));
    if (!tartomany.isEmpty() && feladoCim.toUpper().contains(u'@' + tartomany.toUpper())) {
        return QStringLiteral("Az üzenet elküldése nem sikerült!\rA Beállítások gombra kattintva ellenőrizze a "
                              "levélfiók beállításait (pl. portszám: 587)! \r\rLépjen be GMAIL fiókjába és a "
                              "Beállítások\\Fiókok\\Biztonság résznél kapcsolja be a kétlépcsős azonosítást és "
                              "generáljon alkalmazás jelszót, majd ezt a jelszót adja meg az e-mail küldéshez!");
    }
    return QStringLiteral("Az üzenet elküldése nem sikerült!\rA Beállítások gombra kattintva ellenőrizze a "
                          "levélfiók beállításait!");
}

// Compares with the exact Hungarian labels, case included, so a label changed on the screen must
// be changed here too or it counts as normal.
TEmailUzenet::Fontossag EmailFontossag(const QString& felirat)
{
    if (felirat == u"Nem sürgős")
        return TEmailUzenet::Fontossag::Alacsony;
    if (felirat == u"Sürgős")
        return TEmailUzenet::Fontossag::Magas;
    return TEmailUzenet::Fontossag::Normal;
}
