/*
 * Does the money arithmetic and writes amounts as digits or as Hungarian words. The rounding
 * routines work on Decimal and go through Kerekites, and so does Formazas, which turns the rounded
 * value's text into the displayed form. SzamBetuvel instead works on the raw integer, rounds to
 * hundredths by its own rule and has EgeszBetuvel spell the integer part in groups of three
 * digits. The overloads without a forint or separator parameter take that value from the login
 * state, Main().
 */
#include "core/szamrutinok.h"

#include <array>

#include "core/mainallapot.h"

namespace {

using U128 = unsigned __int128;

// The separators of the program's number texts, whatever the machine's locale is.
constexpr QChar kEzresElvalaszto = u' ';
constexpr QChar kTizedesJel = u',';

// Gives the magnitude without overflow. The smallest raw value has no positive counterpart in the
// signed type, so one is added before negating and again after the cast; with 8 bits, -128 would
// go to -127, 127 and then 128.
U128 Abszolut(Decimal::Raw r)
{
    return r < 0 ? static_cast<U128>(-(r + 1)) + 1 : static_cast<U128>(r);
}

// "-1234.50" (the exact text of the rounded value) with Hungarian separators.
QString Formazas(int tizedes, const Decimal& x, bool ezresekkel)
{
    // A negative number of decimals counts as 0.
    const int d = qMax(0, tizedes);
    QString s = Kerekites(d, x).ToString(d);
    // The sign is taken off before grouping, because the loop below counts characters: "-123"
    // would otherwise become "- 123".
    const bool negativ = s.startsWith(u'-');
    if (negativ)
        s.remove(0, 1);
    const qsizetype pont = s.indexOf(u'.');
    QString egesz = pont < 0 ? s : s.left(pont);
    const QString tort = pont < 0 ? QString() : s.mid(pont + 1);
    if (ezresekkel) {
        // Goes from right to left, so an inserted blank does not shift the positions still to
        // come. "1234567" gets blanks at 4 and then at 1, giving "1 234 567".
        for (qsizetype i = egesz.size() - 3; i > 0; i -= 3)
            egesz.insert(i, kEzresElvalaszto);
    }
    QString r = negativ ? QStringLiteral("-") + egesz : egesz;
    if (!tort.isEmpty())
        r += kTizedesJel + tort;
    return r;
}

const std::array<QString, 10>& Egyesek()
{
    static const std::array<QString, 10> t = {
        QStringLiteral("nulla"), QStringLiteral("egy"),    QStringLiteral("kettő"), QStringLiteral("három"),
        QStringLiteral("négy"),  QStringLiteral("öt"),     QStringLiteral("hat"),   QStringLiteral("hét"),
        QStringLiteral("nyolc"), QStringLiteral("kilenc"),
    };
    return t;
}

// The tens as they stand before a unit. Index 0 is empty so that 105 needs no special case; 10 and
// 20 standing alone have other words, which HaromJegy supplies.
const std::array<QString, 10>& Tizesek()
{
    static const std::array<QString, 10> t = {
        QString(),
        QStringLiteral("tizen"),
        QStringLiteral("huszon"),
        QStringLiteral("harminc"),
        QStringLiteral("negyven"),
        QStringLiteral("ötven"),
        QStringLiteral("hatvan"),
        QStringLiteral("hetven"),
        QStringLiteral("nyolcvan"),
        QStringLiteral("kilencven"),
    };
    return t;
}

// A group of at most three digits (0..999) in words; 0 is "nulla".
QString HaromJegy(int n)
{
    const int egyes = n % 10;
    const int tizes = n / 10 % 10;
    const int szazas = n / 100;
    // The one way to get "nulla": past this point a zero unit adds no word.
    if (n < 10)
        return Egyesek()[egyes];
    QString r;
    if (szazas != 0)
        r = Egyesek()[szazas] + QStringLiteral("száz");
    // A unit selects the joining form of the tens: 21 is "huszon" + "egy", while 20 is "húsz". For
    // 200 no branch applies and the hundreds stand alone.
    if (egyes != 0)
        r += Tizesek()[tizes] + Egyesek()[egyes];
    else if (tizes == 1)
        r += QStringLiteral("tíz");
    else if (tizes == 2)
        r += QStringLiteral("húsz");
    else if (tizes >= 3)
        r += Tizesek()[tizes];
    return r;
}

// The names of the three-digit groups from the thousands up. The "-árd" groups stand between
// blanks; after the others a "-" joins the next written group.
struct Csoportnev {
    const char16_t* nev;
    bool ard;
};
// The index is the power of 1000, so the order matters. Nine groups cover integers below 10^27.
constexpr Csoportnev kCsoportnevek[] = {
    {u"", false},        {u"ezer", false},    {u"millió", false},   {u"milliárd", true},    {u"billió", false},
    {u"billiárd", true}, {u"trillió", false}, {u"trilliárd", true}, {u"kvadrillió", false},
};
constexpr int kCsoportokSzama = static_cast<int>(std::size(kCsoportnevek));

// Cuts the number into groups from the lowest up, then writes them from the highest down. Zero
// groups are skipped, so 0 gives an empty text and the caller has to handle it.
QString EgeszBetuvel(U128 n)
{
    std::array<int, kCsoportokSzama> csoport{};
    for (int i = 0; i < kCsoportokSzama; ++i) {
        csoport[i] = static_cast<int>(n % 1000);
        n /= 1000;
    }
    QString r;
    bool kotojelKell = false;
    for (int i = kCsoportokSzama - 1; i >= 0; --i) {
        if (csoport[i] == 0)
            continue;
        const Csoportnev& cs = kCsoportnevek[i];
        if (kotojelKell)
            r += u'-';
        if (cs.ard)
            r += HaromJegy(csoport[i]) + u' ' + QString::fromUtf16(cs.nev) + u' ';
        else
            r += HaromJegy(csoport[i]) + QString::fromUtf16(cs.nev);
        // Remembered for the next group that is written, not for the next index: 2000000005 gives
        // "kettő milliárd " and then "öt" without a hyphen, while 1000001 gives "egymillió-egy".
        kotojelKell = !cs.ard;
    }
    return r;
}

} // namespace

bool IsForintDeviza(const QString& deviza)
{
    const QString n = deviza.toUpper();
    return n == u"FT" || n == u"HUF";
}

int GetDevizaTizedes(int tizedes, const QString& deviza, int forintTizedes)
{
    // IsForintDeviza does not trim, so " huf " is recognised as forint only because of the
    // trimming here.
    return IsForintDeviza(deviza.trimmed()) ? forintTizedes : tizedes;
}

int GetDevizaTizedes(int tizedes, const QString& deviza)
{
    return GetDevizaTizedes(tizedes, deviza, Main().ForintTizedes);
}

QString TizedesFormatum(QChar jegy, int darab)
{
    if (darab <= 0)
        return QString();
    return u'.' + QString(darab, jegy);
}

Decimal Kerekites(int tizedes, const Decimal& x)
{
    return x.Kerekit(tizedes);
}

Decimal EgeszreKerekites(const Decimal& x)
{
    return x.Kerekit(0);
}

Decimal SzazalekErtek(int tizedes, const Decimal& osszeg, const Decimal& szazalek)
{
    // Rounds once, after the multiplication: 27 percent of 123.45 is 33.3315, which gives 33.33 at
    // two decimals.
    return Kerekites(tizedes, szazalek / Decimal(100) * osszeg);
}

Decimal NettoArBruttobol(int tizedes, const Decimal& brutto, const Decimal& szazalek)
{
    // Rounding the VAT twice keeps net and VAT consistent with the gross at these decimals.
    const Decimal afa1 = Kerekites(tizedes, brutto - brutto / (szazalek / Decimal(100) + Decimal(1)));
    // For a gross of 100 at 27 percent and no decimals, the first VAT is 21.26 rounded to 21, the
    // net is 79, the second VAT is 21 and the result is 79.
    const Decimal netto = Kerekites(tizedes, brutto - afa1);
    const Decimal afa2 = Kerekites(tizedes, brutto - netto);
    return brutto - afa2;
}

Decimal KeszpenzKerekites(const Decimal& x)
{
    const Decimal a = EgeszreKerekites(x);
    const Decimal b = a.Abs();
    // The last integer digit, taken from the raw value because the whole amount may not fit in an
    // int. It is read from the absolute value, so negative amounts follow the same branches.
    const int d = static_cast<int>(Abszolut(b.RawValue() / Decimal::egy()) % 10);
    // The digits 0 and 5 match no branch and keep this value. 1232.40 becomes 1232 and then 1230;
    // 997.5 becomes 998 and then 1000.
    Decimal r = b;
    if (d == 1 || d == 2)
        r = b - Decimal(d);
    else if (d == 3 || d == 4)
        r = b + Decimal(5 - d);
    else if (d == 6 || d == 7)
        r = b - Decimal(d - 5);
    else if (d == 8 || d == 9)
        r = b + Decimal(10 - d);
    return a.Sign() < 0 ? -r : r;
}

QString SzamFormazas(int tizedes, const Decimal& x)
{
    return Formazas(tizedes, x, true);
}

QString SzamFormazasEgyszeru(int tizedes, const Decimal& x)
{
    return Formazas(tizedes, x, false);
}

QString SQLTizedesJel(const QString& szamSzoveg, QStringView szerverTizedesJel)
{
    if (szerverTizedesJel == QStringView(&kTizedesJel, 1))
        return szamSzoveg;
    QString r = szamSzoveg;
    return r.replace(kTizedesJel, szerverTizedesJel.toString());
}

QString SQLTizedesJel(const QString& szamSzoveg)
{
    return SQLTizedesJel(szamSzoveg, Main().SzerverTizedesJel);
}

TizedesBeallitasok TizedesBeallitasBontas(QStringView beallitas)
{
    // Reads one position on its own, so a bad character does not shift the others: "2a23" gives 2,
    // 0, 2, 3.
    const auto jegy = [&](qsizetype i) {
        return i < beallitas.size() && beallitas[i].isDigit() ? beallitas[i].digitValue() : 0;
    };
    TizedesBeallitasok t;
    t.Mennyiseg = jegy(0);
    t.Egysegar = jegy(1);
    t.Reszosszeg = jegy(2);
    t.Vegosszeg = jegy(3);
    return t;
}

QString OsszegDevizaval(const QString& deviza, QStringView beallitas, const Decimal& osszeg, int forintTizedes)
{
    const int tizedes = GetDevizaTizedes(TizedesBeallitasBontas(beallitas).Vegosszeg, deviza, forintTizedes);
    QString r = SzamFormazas(tizedes, osszeg);
    if (!deviza.trimmed().isEmpty())
        r += u' ' + deviza;
    return r;
}

QString OsszegDevizaval(const QString& deviza, QStringView beallitas, const Decimal& osszeg)
{
    return OsszegDevizaval(deviza, beallitas, osszeg, Main().ForintTizedes);
}

QString SzamBetuvel(const Decimal& osszeg)
{
    const U128 egy = static_cast<U128>(Decimal::egy());
    const U128 mag = Abszolut(osszeg.RawValue());
    U128 egesz = mag / egy;
    const U128 tort = mag % egy;

    // Hundredths, halves to even; 100 hundredths carry into the integer part.
    const U128 szazadEgyseg = egy / 100;
    int h = static_cast<int>(tort / szazadEgyseg);
    const U128 maradek = tort % szazadEgyseg;
    // The remainder is doubled to compare it with a half exactly. 12.125 has h = 12 and stays,
    // 12.135 has h = 13 and goes to 14.
    if (maradek * 2 > szazadEgyseg || (maradek * 2 == szazadEgyseg && h % 2 == 1))
        ++h;
    if (h == 100) {
        ++egesz;
        h = 0;
    }
    // Tested after the carry, so 0.004 is "nulla" but 0.999 has already become 1.
    if (egesz == 0 && h == 0)
        return Egyesek()[0];

    QString r = EgeszBetuvel(egesz);
    if (h != 0) {
        r += QStringLiteral(" egész ");
        // The ending tells the place value: 12.05 has h = 5 and gives "öt század", 12.5 has h = 50
        // and gives "öt tized". Other values, such as the 25 of 12.25, are written without an
        // ending.
        if (h < 10)
            r += HaromJegy(h) + QStringLiteral(" század");
        else if (h % 10 == 0)
            r += HaromJegy(h / 10) + QStringLiteral(" tized");
        else
            r += HaromJegy(h);
    }
    return r;
}
