/*
 * Converts between the stored texts of window and grid settings and the values the program works
 * with. Window sizes, window positions and grid columns each have a writer and a reader that must
 * agree on the separators. Both position functions find an entry through the same helper, so they
 * accept the same names. The remaining functions compute centred starts, grid fonts, spreadsheet
 * column names and alignment numbers. No state is kept between calls, and unreadable text leads to
 * an empty result or a missing value instead of an error.
 */
#include "core/ablakmemoriaszoveg.h"

#include <QStringList>

namespace {

// Surrounding spaces are allowed. Text that is no whole number, a number too large for int, zero
// and negatives all give nullopt.
std::optional<int> PozitivEgesz(const QString& s)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok, 10);
    if (!ok || n <= 0)
        return std::nullopt;
    return n;
}

// Where the window's entry starts. Only a whole entry counts: "PartnerForm=" must not be
// found inside "UjPartnerForm=".
qsizetype BejegyzesKezdete(const QString& poziciok, const QString& ablakNev)
{
    if (ablakNev.isEmpty())
        return -1;
    const QString minta = ablakNev + u'=';
    qsizetype p = 0;
    // A hit counts only at the start of the text or right after a "|". In
    // "UjPartnerForm=1,2|PartnerForm=3,4|" the first hit for "PartnerForm=" is at 2, after a "j",
    // so the search goes on and returns 18.
    while ((p = poziciok.indexOf(minta, p)) >= 0) {
        if (p == 0 || poziciok.at(p - 1) == u'|')
            return p;
        ++p;
    }
    return -1;
}

} // namespace

AblakMeretErtek AblakMeretErtelmezese(const QString& ertek)
{
    AblakMeretErtek e;
    const QString s = ertek.trimmed();
    if (s.isEmpty())
        return e;
    // This must come before the search for "x": that search ignores case and would split "MAX" at
    // its last letter, giving Normal without sizes.
    if (s.compare(QStringLiteral("MAX"), Qt::CaseInsensitive) == 0) {
        e.allapot = AblakMeretErtek::Allapot::Maximalt;
        return e;
    }
    e.allapot = AblakMeretErtek::Allapot::Normal;
    const qsizetype x = s.indexOf(u'x', 0, Qt::CaseInsensitive);
    if (x < 0)
        return e;
    // The split is at the first "x", so "800x600x5" yields width 800, while "600x5" is no number
    // and leaves the height unset.
    e.szelesseg = PozitivEgesz(s.left(x));
    e.magassag = PozitivEgesz(s.mid(x + 1));
    return e;
}

QString AblakMeretSzovege(bool maximalt, int szelesseg, int magassag)
{
    if (maximalt)
        return QStringLiteral("MAX");
    return QStringLiteral("%1x%2").arg(szelesseg).arg(magassag);
}

QString AblakMeretAlapertek(const QString& ablakNev)
{
    if (ablakNev.toUpper() == QStringLiteral("MAINFORM"))
        return QStringLiteral("915x720");
    return {};
}

QString AblakPozicioBeirasa(const QString& poziciok, const QString& ablakNev, int bal, int felso)
{
    const QString uj = QStringLiteral("%1=%2,%3|").arg(ablakNev).arg(bal).arg(felso);
    const qsizetype p = BejegyzesKezdete(poziciok, ablakNev);
    if (p < 0)
        return uj + poziciok;
    // The old entry runs to its closing "|", or to the end of the text when that is missing. What
    // stands before p is empty or ends in "|", so the pieces join without a new separator.
    const qsizetype vege = poziciok.indexOf(u'|', p);
    const QString utana = vege < 0 ? QString() : poziciok.mid(vege + 1);
    return uj + poziciok.left(p) + utana;
}

std::optional<QPoint> AblakPozicioKeresese(const QString& poziciok, const QString& ablakNev)
{
    const qsizetype p = BejegyzesKezdete(poziciok, ablakNev);
    if (p < 0)
        return std::nullopt;
    const qsizetype kezdet = p + ablakNev.size() + 1;
    const qsizetype vege = poziciok.indexOf(u'|', kezdet);
    // The comma is looked for only inside this entry, so "AForm=10|BForm=1,2|" gives nothing for
    // AForm instead of borrowing the comma of BForm.
    const QString bejegyzes = poziciok.mid(kezdet, vege < 0 ? -1 : vege - kezdet);
    const qsizetype vesszo = bejegyzes.indexOf(u',');
    if (vesszo < 0)
        return std::nullopt;
    bool okBal = false;
    bool okFelso = false;
    const int bal = bejegyzes.left(vesszo).trimmed().toInt(&okBal, 10);
    const int felso = bejegyzes.mid(vesszo + 1).trimmed().toInt(&okFelso, 10);
    if (!okBal || !okFelso)
        return std::nullopt;
    return QPoint(bal, felso);
}

int KozepreIgazitottKezdet(int masikKezdet, int masikMeret, int sajatMeret)
{
    // round(a + b/2 - c/2) on halves: (2a + b - c) / 2, half away from zero.
    const long long ketszeres = 2LL * masikKezdet + masikMeret - sajatMeret;
    // Integer division cuts toward zero, so the negative case is mirrored. Start 0, length 400 and
    // own size 403 give -3, then -(4 / 2) = -2. The doubled sum is held in long long because it
    // may not fit an int.
    const long long fel = ketszeres >= 0 ? (ketszeres + 1) / 2 : -((-ketszeres + 1) / 2);
    return static_cast<int>(fel);
}

int FelMeret(int meret)
{
    return meret >= 0 ? (meret + 1) / 2 : -((-meret + 1) / 2);
}

// A column without a width is written with 0, which reads back as the width 0 and not as a missing
// one.
QString GridParameterSzovege(const QList<GridOszlopErtek>& oszlopok)
{
    QString s;
    for (const GridOszlopErtek& o : oszlopok)
        s += QStringLiteral("%1&%2|").arg(o.mezo).arg(o.szelesseg.value_or(0));
    return s;
}

QList<GridOszlopErtek> GridParameterErtelmezese(const QString& szoveg)
{
    QList<GridOszlopErtek> lista;
    // Splitting an empty text still gives one empty part, which the removal below takes out, so
    // the list is empty. Only one empty part is removed at the end.
    QStringList reszek = szoveg.split(u'|');
    // The closing "|" of the last entry leaves an empty part that is no entry.
    if (!reszek.isEmpty() && reszek.last().isEmpty())
        reszek.removeLast();
    for (const QString& r : reszek) {
        GridOszlopErtek o;
        const qsizetype es = r.indexOf(u'&');
        if (es < 0) {
            o.mezo = r.trimmed();
        } else {
            o.mezo = r.left(es).trimmed();
            bool ok = false;
            const int n = r.mid(es + 1).trimmed().toInt(&ok, 10);
            if (ok && n >= 0)
                o.szelesseg = n;
        }
        lista.append(o);
    }
    return lista;
}

// Size 8 gives Tahoma 8 cells with Arial 9 titles and 120 percent rows; size 9 gives Arial 9 for
// both and 110 percent.
GridBetuBeallitas GridBetuBeallitasMerethez(int betuMeret)
{
    GridBetuBeallitas b;
    b.fejlecCsalad = QStringLiteral("Arial");
    b.racsMeret = betuMeret;
    if (betuMeret > 8) {
        b.racsCsalad = QStringLiteral("Arial");
        b.fejlecMeret = betuMeret;
    } else {
        b.racsCsalad = QStringLiteral("Tahoma");
        b.fejlecMeret = betuMeret + 1;
    }
    if (betuMeret <= 8)
        b.sorSzazalek = 120;
    else if (betuMeret == 9)
        b.sorSzazalek = 110;
    else
        b.sorSzazalek = 100;
    return b;
}

QString ExcelOszlopKovetkezo(const QString& oszlop)
{
    const QString s = oszlop.trimmed().toUpper();
    auto betu = [](QChar c) { return c >= u'A' && c <= u'Z'; };
    if (s.isEmpty())
        return QStringLiteral("A");
    if (s.size() == 1 && betu(s[0])) {
        if (s[0] == u'Z')
            return QStringLiteral("AA");
        return QString(QChar(s[0].unicode() + 1));
    }
    // Works like a carry: "AY" only moves its second letter, while "AZ" moves the first and starts
    // again at "A", giving "BA".
    if (s.size() == 2 && betu(s[0]) && betu(s[1])) {
        if (s[1] != u'Z')
            return QString(s[0]) + QChar(s[1].unicode() + 1);
        if (s[0] == u'Z')
            return {}; // no column after "ZZ" among two-letter names
        return QString(QChar(s[0].unicode() + 1)) + u'A';
    }
    return {};
}

int ExcelIgazitas(int tipus)
{
    switch (tipus) {
    case 2: return -4108;
    case 1: return -4152;
    default: return -4131;
    }
}
