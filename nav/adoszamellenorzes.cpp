/*
 * Recognises, checks and completes Hungarian tax numbers, and holds two smaller helpers for
 * comparing addresses and judging exchange rates. Detection works on free text: labels are
 * searched line by line, and the domestic and EU numbers then fill in for each other. Checking
 * goes from cheap to costly, first form, then checksum, then the online callable passed in by the
 * caller. AdoszambolCimkitoltes puts settings and empty-field conditions in front of that check
 * and copies the answer into the partner's fields.
 */
#include "nav/adoszamellenorzes.h"

#include "core/beallitasok.h"
#include "core/rekordlekerdezes.h"
#include "core/szovegrutinok.h"
#include "core/uzenet.h"

#include <exception>

namespace {

// Only the ASCII digits count, not every digit Unicode knows.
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

// Tests the eighth digit against a weighted sum of the first seven. For 12345676 the sum is
// 9+14+9+4+45+42+21 = 144, and 10 - 4 = 6 matches. Anything but a digit is dropped beforehand, so
// hyphens make no difference.
bool AdoszamCDVEllenorzes(const QString& adoszam)
{
    QString d = Szamjegyei(adoszam);
    // The full form carries three more digits that the checksum does not cover.
    if (d.size() == 11)
        d.truncate(8);
    if (d.size() != 8)
        return false;
    static constexpr int kSulyok[] = {9, 7, 3, 1, 9, 7, 3};
    int osszeg = 0;
    for (int i = 0; i < 7; ++i)
        osszeg += kSulyok[i] * d.at(i).digitValue();
    // The outer remainder turns 10 into 0 when the sum ends in 0.
    const int ellenorzo = (10 - osszeg % 10) % 10;
    return ellenorzo == d.at(7).digitValue();
}

// Judges by form: no slash, no letter, and 8 or 11 digits in total. Hyphens and blanks may stand
// anywhere.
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
    // With a foreign country the form alone is too weak a sign, so the checksum must agree as
    // well; an empty country counts as home.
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

// Each step returns at the first failure, so the service is asked only about a number that has
// passed both form and checksum. Messages quote the number as it was given, not the shortened text
// used for checking.
TNAVAdoszambolCim ValosAdoszamEllenorzes(const QString& adoszam, bool csendes, bool huElotag,
                                         const AdoszamOnlineLekerdezes& online)
{
    TNAVAdoszambolCim cim;
    // Works on the shared result by reference and returns a copy. Silent mode suppresses only the
    // window; the text is still stored in Uzenet.
    const auto uzenet = [&](const QString& szoveg, bool ervenyes) {
        cim.Ervenyes = ervenyes;
        cim.Uzenet = szoveg;
        if (!csendes)
            FigyelmeztetoUzenet(szoveg, QStringLiteral("Figyelmeztetés"));
        return cim;
    };

    QString s = adoszam;
    s.remove(u'-');
    // With the prefix allowed, "HU-12345676" has become "HU12345676", ten characters, and loses
    // its first two.
    if (huElotag && s.size() == 10 && s.startsWith(QStringLiteral("HU"), Qt::CaseInsensitive))
        s = s.mid(2);
    if (s.size() != 8 && s.size() != 11)
        return uzenet(AdoszamFormatumUzenet(adoszam), false);
    // The checks and the service use only the base: 12345676241 is reduced to 12345676.
    s = s.left(8).toUpper();
    // The length test alone would let "1234567A" through.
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
    // No answer at all ends without a message and with a default result.
    if (!kod)
        return cim;
    if (*kod == u"-1")
        return uzenet(AdoszamNemLetezikUzenet(adoszam), false);
    if (*kod == u"0")
        return uzenet(AdoszamNemErvenyesUzenet(adoszam), false);
    // An unreachable service never makes a number invalid; any other answer does.
    const bool elerhetetlen = kod->isEmpty() || *kod == u"COMMUNICATION_ERROR";
    // Both cases show the same text; only the validity flag differs.
    return uzenet(AdoszamSzolgaltatasNemElerhetoUzenet, elerhetetlen);
}

// Returns the ninth character when it is 4 or 5, otherwise 0. "12345676-4-41" becomes
// "12345676441" and gives 4.
int CsoportosAdoszam(const QString& adoszam)
{
    QString s = adoszam.trimmed();
    s.remove(u'-');
    if (s.size() != 11)
        return 0;
    if (s.at(8) == u'4')
        return 4;
    if (s.at(8) == u'5')
        return 5;
    return 0;
}

namespace {

// "12345676-241" is a base number with a stray tail: the base is kept.
QString AlapszamFarokNelkul(const QString& s)
{
    // Looks at the first hyphen only: in "12345676-2-41" four characters follow it, so the full
    // form is left alone.
    const qsizetype kotojel = s.indexOf(u'-');
    if (kotojel == 8 && s.size() - kotojel - 1 == 3)
        return s.left(8);
    return s;
}

} // namespace

// Returns the text after the label and its colon, up to the next blank. Label and text are both
// upper-cased, so case does not matter and the result comes back in capitals. An empty result
// means no label, no colon or no value.
QString GetAdoszamFromString(const QString& szoveg, const QString& cimke, bool normalizalas)
{
    if (cimke.isEmpty())
        return {};
    QString t = szoveg.toUpper();
    // A comma has to end the value just as a blank does.
    t.replace(u',', u' ');
    const QString minta = cimke.toUpper() + u':';
    const qsizetype p = t.indexOf(minta);
    if (p < 0)
        return {};
    QString v = t.mid(p + minta.size()).trimmed();
    // Must come before the cut at the first blank, or "HU 12345676" would end as "HU".
    if (normalizalas && v.size() > 2 && (v.at(2) == u' ' || v.at(2) == u'-'))
        v.remove(2, 1);
    const qsizetype szokoz = v.indexOf(u' ');
    if (szokoz >= 0)
        v.truncate(szokoz);
    if (normalizalas) {
        v.remove(u' ');
        // The tail is recognised by its hyphen, so this has to run before the hyphens are removed.
        v = AlapszamFarokNelkul(v);
        if (v != u"-")
            v.remove(u'-');
    }
    return v;
}

// The order is the search order: within a line, the first label that yields a value wins.
const QStringList& AdoszamCimkek()
{
    static const QStringList c = {
        QStringLiteral("Adószám"),      QStringLiteral("Tax number"),
        QStringLiteral("Steuernummer"), QStringLiteral("Numéro de taxation"),
        QStringLiteral("Partita IVA"),  QStringLiteral("NIF"),
        QStringLiteral("Cod fiscal"),   QStringLiteral("Daňové ID"),
        QStringLiteral("Porezni broj"), QStringLiteral("NIP"),
    };
    return c;
}

const QStringList& EUAdoszamCimkek()
{
    static const QStringList c = {
        QStringLiteral("Eu adószám"),
        QStringLiteral("EU tax number"),
        QStringLiteral("EU-Steuernummer"),
        QStringLiteral("Numéro intracommunautaire"),
        QStringLiteral("Partita IVA comunitaria"),
        QStringLiteral("NIF comunitario"),
        QStringLiteral("Cod fiscal EU"),
        QStringLiteral("Číslo IČ DPH pre EU"),
        QStringLiteral("Porezni broj EU"),
        QStringLiteral("VAT UE"),
    };
    return c;
}

// Both numbers are in and out parameters: field mode tidies what they hold, box mode discards it
// and searches the text. The steps after that are common to both and depend on their order, as
// each looks at what the earlier ones left empty.
void AdoszamDetektFromBox(QSqlDatabase db, QChar tipus, const QString& doboz, QString& adoszam, QString& euAdoszam,
                          bool mezokbolKell, const QString& orszag)
{
    const bool vevo = tipus == u'V';
    if (mezokbolKell) {
        adoszam.remove(u' ');
        adoszam = AlapszamFarokNelkul(adoszam);
        // For 'V' a lone "-" is a value in itself and must survive the clean-up.
        if (!(vevo && adoszam == u"-"))
            adoszam.remove(u'-');
        euAdoszam.remove(u' ');
        euAdoszam.remove(u'-');
    } else {
        adoszam.clear();
        euAdoszam.clear();
        // The first hit wins across lines too, since a number already found is not searched for
        // again.
        for (QString sor : doboz.split(u'\n')) {
            sor.remove(u'\r');
            for (const QString& cimke : EUAdoszamCimkek()) {
                if (!euAdoszam.isEmpty())
                    break;
                euAdoszam = GetAdoszamFromString(sor, cimke, true);
                // Without its EU label the line cannot give "Adószám" out of "Eu adószám".
                if (!euAdoszam.isEmpty())
                    sor.remove(cimke, Qt::CaseInsensitive);
            }
            for (const QString& cimke : AdoszamCimkek()) {
                if (!adoszam.isEmpty())
                    break;
                adoszam = GetAdoszamFromString(sor, cimke, true);
            }
        }
    }
    if (!(vevo && adoszam == u"-")) {
        // An empty country counts as home, where a number needs 8 characters; abroad 6 are enough.
        const bool itthon = orszag.trimmed().isEmpty() || IsMagyarorszag(orszag);
        if (adoszam.size() < (itthon ? 8 : 6))
            adoszam.clear();
    }
    const bool huElotag = euAdoszam.startsWith(QStringLiteral("HU"), Qt::CaseInsensitive);
    // "HU" and eight digits make ten characters; "HU12345676" supplies "12345676".
    if (adoszam.isEmpty() && euAdoszam.size() > 9 && huElotag)
        adoszam = euAdoszam.mid(2, 8);
    if (adoszam.isEmpty() && euAdoszam.size() >= 8 && euAdoszam.size() <= 11)
        adoszam = euAdoszam;
    // The opposite case: an EU number written in the domestic place is moved over and its base
    // kept.
    if (euAdoszam.isEmpty() && adoszam.size() == 10 && adoszam.startsWith(QStringLiteral("HU"), Qt::CaseInsensitive)) {
        euAdoszam = adoszam;
        adoszam = adoszam.mid(2, 8);
    }
    // The database is touched only for 'K' without a number, so other calls get by with an empty
    // connection.
    if (tipus == u'K' && adoszam.isEmpty()
        && RekordokSzama(db, QStringLiteral("ID"), QStringLiteral("SZALLITOIPROFIL"), QString()) == 0)
        adoszam = Szamjegyei(GetBeallitasKapcsolattal(db, QStringLiteral("CEG_ADOSZAM"), QString()));
}

QString CsopAdoszamDetektFromBox(const QString& doboz)
{
    for (QString sor : doboz.split(u'\n')) {
        sor.remove(u'\r');
        // Only the first "-4-" of a line is looked at. In "Adószám:12345676-4-41 (tag)" it stands
        // at 16, the base starts at 8 and the colon at 7 is an accepted neighbour.
        const qsizetype i = sor.indexOf(QStringLiteral("-4-"));
        // The base needs its 8 characters before the mark and the county its 2 after it.
        if (i < 8 || sor.size() < i + 5)
            continue;
        // When the base opens the line there is no character before it to read.
        if (i > 8 && sor.at(i - 9) != u':' && sor.at(i - 9) != u' ')
            continue;
        if (sor.size() > i + 5 && sor.at(i + 5) != u' ')
            continue;
        const QString alap = Szamjegyei(sor.mid(i - 8, 8));
        const QString megye = Szamjegyei(sor.mid(i + 3, 2));
        // Counting the digits again rejects a base or county with a letter in it, and the search
        // moves to the next line.
        if (alap.size() == 8 && megye.size() == 2)
            return alap + u'4' + megye;
    }
    return {};
}

QString CorrectVarosresz(const QString& varosresz)
{
    QString s = varosresz;
    for (QChar c : {u'-', u',', u'/', u'(', u')'})
        s.replace(c, u' ');
    return s.trimmed();
}

namespace {

QString CimKulcs(const QString& cim)
{
    QString s = cim.toUpper();
    // Has to precede the removal of dots, so that "UTCA" and "U." both end as "U". The key serves
    // comparison only and is not meant for display.
    s.replace(QStringLiteral("UTCA"), QStringLiteral("U."));
    for (QChar c : {u' ', u'.', u',', u'/', u'-'})
        s.remove(c);
    return s;
}

} // namespace

bool CompareAddressIsSame(const QString& cim1, const QString& cim2)
{
    return CimKulcs(cim1) == CimKulcs(cim2);
}

// Tells whether a rate falls outside the band of its currency. The limits themselves are accepted:
// EUR 500 is in, 500.01 is out. A currency without a band is not reported.
bool ExtremArfolyamDetected(const QString& devizanem, const Decimal& arfolyam)
{
    struct Sav {
        const char* deviza;
        int min;
        int max;
    };
    static constexpr Sav kSavok[] = {
        {"EUR", 250, 500}, {"USD", 200, 500}, {"GBP", 250, 600}, {"CHF", 200, 500}, {"BGN", 120, 300}, {"RON", 50, 150},
        {"PLN", 50, 150},  {"UAH", 2, 30},    {"SEK", 20, 60},   {"NOK", 20, 60},   {"MKD", 2, 20},    {"CZK", 5, 40},
        {"ILS", 40, 200},  {"DKK", 20, 100},  {"RSD", 1, 9},     {"BAM", 100, 300}, {"HRK", 30, 90},
    };
    const QString d = devizanem.trimmed().toUpper();
    for (const Sav& s : kSavok) {
        if (d == QLatin1String(s.deviza))
            return arfolyam < Decimal(s.min) || arfolyam > Decimal(s.max);
    }
    return false;
}

// Leaves the result empty when no check was due, "0" when it failed and "1" when the number was
// accepted.
void AdoszambolCimkitoltes(QSqlDatabase db, QString& eredmeny, QString& adoszam, bool kenyszeritett, QString& cim,
                           QString& varos, QString& irsz, QString& orszag, QString& nev,
                           const AdoszamOnlineLekerdezes& online)
{
    eredmeny.clear();
    QString szam = adoszam.trimmed();
    szam.remove(u'-');
    if (!(orszag.trimmed().isEmpty() || IsMagyarorszag(orszag)) || (szam.size() != 8 && szam.size() != 11))
        return;
    // Taken before anything is written; the address counts as empty only when all three parts are.
    const bool cimUres = irsz.trimmed().isEmpty() && varos.trimmed().isEmpty() && cim.trimmed().isEmpty();
    if (!nev.trimmed().isEmpty() && !cimUres)
        return;
    try {
        if (GetBeallitasKapcsolattal(db, QStringLiteral("NAVONLINE-USER"), QString()).isEmpty())
            return;
        if (!kenyszeritett
            && GetBeallitasKapcsolattal(db, QStringLiteral("NAVONLINE-VEVOTAXCHECKINV"), QStringLiteral("1")) != u"1")
            return;
        // Set before the check, so that an exception from the service also leaves "0" behind.
        eredmeny = QStringLiteral("0");
        const TNAVAdoszambolCim c = ValosAdoszamEllenorzes(adoszam, false, false, online);
        if (!c.Ervenyes)
            return;
        eredmeny = QStringLiteral("1");
        if (nev.trimmed().isEmpty())
            nev = c.Nev;
        // The address is replaced as a whole or not at all, so parts of two addresses never mix.
        if (cimUres) {
            orszag = c.Orszag;
            irsz = c.Irsz;
            varos = c.Varos;
            cim = c.Cim;
        }
        // Only a bare base is extended, and only when both codes have their proper length:
        // "12345676" becomes "12345676-2-41".
        if (adoszam.trimmed().size() == 8 && c.AfaKod.size() == 1 && c.MegyeKod.size() == 2)
            adoszam = adoszam.trimmed() + u'-' + c.AfaKod + u'-' + c.MegyeKod;
    } catch (const std::exception&) {
        FigyelmeztetoUzenet(AdoszamOnlineHibaUzenet, QStringLiteral("Figyelmeztetés"));
    }
}
