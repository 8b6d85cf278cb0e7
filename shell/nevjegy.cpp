/*
 * Supplies the texts of the about box and carries out the administrator's change of the data
 * source. KiszolgaloModositasKezdese decides whether the edit may open, and AdatforrasMentese then
 * compares, completes and stores the text and tells the user the outcome. The new value is only
 * written to the settings; the running program's state is left alone, hence the message asking for
 * a restart.
 */
#include "shell/nevjegy.h"

#include <QSettings>

#include "core/regbeallitas.h"
#include "core/uzenet.h"

namespace {
const QString kAdatforras = QStringLiteral("Adatforrás");
} // namespace

// The web address is trimmed before the test, so a stored value of blanks also gives the default.
// The e-mail is used as read.
KeszitoAdatok NevjegyKeszitoAdatok()
{
    const QString weboldal = GetRegFuggo(false, QString(), QStringLiteral("Weboldal"), QString()).trimmed();
    return KeszitoAdatok{QStringLiteral("ZELMORAVIT Kft."),
                         GetRegFuggo(false, QString(), QStringLiteral("Email"), QStringLiteral("info@zelmoravit.hu")),
                         weboldal.isEmpty() ? QStringLiteral("www.zelmoravit.hu") : weboldal,
                         QStringLiteral("1111 Budapest, Minta utca 1.")};
}

QString NevjegyVerzioSor(const MainAllapot& a)
{
    return QStringLiteral("Verziószám:") + u' ' + a.ProgramVerzio;
}

QString NevjegyKiszolgalo(const MainAllapot& a)
{
    if (a.SQLPeldanyNev.trimmed().isEmpty())
        return a.SzerverGepNev;
    return a.SzerverGepNev + u'\\' + a.SQLPeldanyNev;
}

// The user is checked first, so anyone but user 1 sees only that warning, whatever the arguments
// are. The result is otherwise the answer to the question, with No preselected.
bool KiszolgaloModositasKezdese(int felhasznaloId, const QStringList& argumentumok)
{
    if (felhasznaloId != 1) {
        FigyelmeztetoUzenet(QStringLiteral("A kiszolgáló gép megváltoztatása csak Rendszergazda jogosultsággal "
                                           "lehetséges!"));
        return false;
    }
    for (const QString& arg : argumentumok) {
        // A prefix match in either letter case: "-sSZERVER\X" stops the change just as "-S" does.
        if (arg.startsWith(QStringLiteral("-S"), Qt::CaseInsensitive)) {
            FigyelmeztetoUzenet(QStringLiteral("Ezen a számítógépen a csatlakozási adatok ikonos paraméterezésként "
                                               "vannak megadva, így a kiszolgáló gép nevét az ikon tulajdonságainál "
                                               "tudja szerkeszteni!"));
            return false;
        }
    }
    return IgenNemKerdes(QStringLiteral("Figyelem"),
                         QStringLiteral("Biztos benne, hogy módosítani kívánja a kiszolgáló gép nevét?\r\n"
                                        "( Helytelen kiszolgáló gép megadása esetén a program nem fog elindulni! )"),
                         AlapValasz::Nem);
}

// "\\SERVER2" loses its leading pair and, having no backslash left, becomes "SERVER2\ZELMORAVIT".
// "A\\B\\C" becomes "AB\\C" and gets no suffix, since a backslash remains.
QString AdatforrasSzerkesztettbol(const QString& szoveg)
{
    QString s = szoveg;
    const qsizetype dupla = s.indexOf(QStringLiteral("\\\\"));
    if (dupla >= 0)
        s.remove(dupla, 2);
    // Tested after the removal, so that "\\" alone counts as blank, and before the suffix, which
    // would otherwise turn a blank text into an instance without a machine.
    if (s.trimmed().isEmpty())
        return QString();
    if (!s.contains(u'\\'))
        s += QStringLiteral("\\ZELMORAVIT");
    return s;
}

bool AdatforrasTarolasa(const QString& adatforras)
{
    // Written here rather than through SetRegFuggo, which keeps a failure to itself.
    QSettings s(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("ZELMORAVIT"), QStringLiteral("Zododo"));
    s.setFallbacksEnabled(false);
    if (!s.isWritable())
        return false;
    s.setValue(kAdatforras, adatforras);
    // setValue only changes the copy in memory. The write happens here, so the status means
    // something only after this call.
    s.sync();
    return s.status() == QSettings::NoError;
}

// The comparison uses the text as typed, before any completion: with "SERVER2\ZELMORAVIT" shown,
// typing "SERVER2" counts as a change and is stored again in full form.
AdatforrasMentesEredmeny AdatforrasMentese(const QString& szerkesztett, const QString& mutatott,
                                           const std::function<bool(const QString&)>& tarolo)
{
    if (szerkesztett.compare(mutatott, Qt::CaseInsensitive) == 0)
        return {AdatforrasMentes::Valtozatlan, QString()};
    const QString adatforras = AdatforrasSzerkesztettbol(szerkesztett);
    if (adatforras.isEmpty()) {
        FigyelmeztetoUzenet(QStringLiteral("Kérem, adja meg a Kiszolgáló gép nevét vagy IP címét!"));
        return {AdatforrasMentes::Ures, QString()};
    }
    // An empty function object is treated like a failed store. The completed text is returned in
    // this case too.
    if (!tarolo || !tarolo(adatforras)) {
        FigyelmeztetoUzenet(QStringLiteral("A kiszolgáló gép nevének elmentése nem sikerült!\rFuttassa újra a "
                                           "programot vagy a telepítőt Rendszergazdai jogosultságokkal!"));
        return {AdatforrasMentes::Sikertelen, adatforras};
    }
    InformacioUzenet(QStringLiteral("A beállítások életbelépéséhez indítsa újra a programot!\r\nAmennyiben "
                                    "helytelenül adta meg a kiszolgáló gép nevét és a program ezt követően nem indul "
                                    "el, úgy futtassa újra a program telepítőjét!"),
                     QStringLiteral("Információ"));
    return {AdatforrasMentes::Mentve, adatforras};
}
