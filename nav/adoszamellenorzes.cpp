#include "nav/adoszamellenorzes.h"

#include "core/szovegrutinok.h"
#include "core/uzenet.h"

namespace {

bool Szamjegy(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// An ASCII letter, or an accented Hungarian vowel (that folds to one).
bool Betu(QChar c)
{
    static const QString kEkezetes = QStringLiteral("áéíóöőúüűÁÉÍÓÖŐÚÜŰ");
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || kEkezetes.contains(c);
}

QString Szamjegyei(const QString& szoveg)
{
    QString s;
    for (QChar c : szoveg) {
        if (Szamjegy(c))
            s += c;
    }
    return s;
}

} // namespace

bool AdoszamCDVEllenorzes(const QString& adoszam)
{
    QString d = Szamjegyei(adoszam);
    if (d.size() == 11)
        d.truncate(8);
    if (d.size() != 8)
        return false;
    static constexpr int kSulyok[] = {9, 7, 3, 1, 9, 7, 3};
    int osszeg = 0;
    for (int i = 0; i < 7; ++i)
        osszeg += kSulyok[i] * d.at(i).digitValue();
    const int ellenorzo = (10 - osszeg % 10) % 10;
    return ellenorzo == d.at(7).digitValue();
}

bool IsMagyarAdoszam(const QString& adoszam, const QString& orszag)
{
    if (adoszam.contains(u'/') || adoszam.contains(u'\\'))
        return false;
    int szamjegyek = 0;
    for (QChar c : adoszam) {
        if (Betu(c))
            return false;
        if (Szamjegy(c))
            ++szamjegyek;
    }
    if (szamjegyek != 8 && szamjegyek != 11)
        return false;
    const QString o = orszag.trimmed();
    if (!o.isEmpty() && !IsMagyarorszag(o))
        return AdoszamCDVEllenorzes(adoszam);
    return true;
}

QString AdoszamFormatumUzenet(const QString& adoszam)
{
    return QStringLiteral("A megadott adószám (") + adoszam
           + QStringLiteral(") formátuma alapján nem magyar adóalanyhoz tartozik!");
}

QString AdoszamNemValodiUzenet(const QString& adoszam)
{
    return QStringLiteral("A megadott adószám (") + adoszam + QStringLiteral(") nem valódi!");
}

QString AdoszamNemLetezikUzenet(const QString& adoszam)
{
    return QStringLiteral("NAV online ellenőrzés alapján a megadott adószám (") + adoszam
           + QStringLiteral(") nem létezik!");
}

QString AdoszamNemErvenyesUzenet(const QString& adoszam)
{
    return QStringLiteral("NAV online ellenőrzés alapján a megadott adószám (") + adoszam
           + QStringLiteral(") nem érvényes!");
}

TNAVAdoszambolCim ValosAdoszamEllenorzes(const QString& adoszam, bool csendes, bool huElotag,
                                         const AdoszamOnlineLekerdezes& online)
{
    TNAVAdoszambolCim cim;
    const auto uzenet = [&](const QString& szoveg, bool ervenyes) {
        cim.Ervenyes = ervenyes;
        cim.Uzenet = szoveg;
        if (!csendes)
            FigyelmeztetoUzenet(szoveg, QStringLiteral("Figyelmeztetés"));
        return cim;
    };

    QString s = adoszam;
    s.remove(u'-');
    if (huElotag && s.size() == 10 && s.startsWith(QStringLiteral("HU"), Qt::CaseInsensitive))
        s = s.mid(2);
    if (s.size() != 8 && s.size() != 11)
        return uzenet(AdoszamFormatumUzenet(adoszam), false);
    s = s.left(8).toUpper();
    if (!IsMagyarAdoszam(s, QString()))
        return uzenet(AdoszamFormatumUzenet(adoszam), false);
    if (!AdoszamCDVEllenorzes(s))
        return uzenet(AdoszamNemValodiUzenet(adoszam), false);
    if (!online)
        return cim;

    const std::optional<QString> kod = online(s, csendes, cim);
    if (kod == u"1") {
        cim.Ervenyes = true;
        return cim;
    }
    // The texts belong to a valid answer only.
    cim = TNAVAdoszambolCim{};
    if (!kod)
        return cim;
    if (*kod == u"-1")
        return uzenet(AdoszamNemLetezikUzenet(adoszam), false);
    if (*kod == u"0")
        return uzenet(AdoszamNemErvenyesUzenet(adoszam), false);
    // An unreachable service never makes a number invalid; any other answer does.
    const bool elerhetetlen = kod->isEmpty() || *kod == u"COMMUNICATION_ERROR";
    return uzenet(AdoszamSzolgaltatasNemElerhetoUzenet, elerhetetlen);
}
