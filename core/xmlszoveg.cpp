#include "core/xmlszoveg.h"

#include <QHash>
#include <QLocale>

#include "core/cp1250.h"

namespace {

void Csere(QByteArray& s, const char* mit, const char* mire)
{
    s.replace(mit, mire);
}

void Csere(QString& s, const char* mit, const char* mire)
{
    s.replace(QLatin1StringView(mit), QLatin1StringView(mire));
}

template <class T> T EntitasKodolas(T s)
{
    // "&" first, or the other entities' own "&" would be escaped again.
    Csere(s, "&", "&amp;");
    Csere(s, "<", "&lt;");
    Csere(s, ">", "&gt;");
    Csere(s, "'", "&apos;");
    Csere(s, "\"", "&quot;");
    return s;
}

template <class T> T EntitasDekodolas(T s)
{
    Csere(s, "&lt;", "<");
    Csere(s, "&gt;", ">");
    Csere(s, "&apos;", "'");
    Csere(s, "&quot;", "\"");
    // Last, so that a text "&lt;" written by a user (sent as "&amp;lt;") stays "&lt;".
    Csere(s, "&amp;", "&");
    return s;
}

// The UTF-8 form of each defined upper byte of code page 1250, and the reverse.
struct Utf8Tabla {
    QByteArray kodok[128];
    QHash<QByteArray, char> bajtok;
};

const Utf8Tabla& Tabla()
{
    static const Utf8Tabla t = [] {
        Utf8Tabla u;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const QChar c = Cp1250Karakter(static_cast<unsigned char>(b));
            if (c.unicode() == 0xFFFD)
                continue;
            u.kodok[b - 0x80] = QString(c).toUtf8();
            u.bajtok.insert(u.kodok[b - 0x80], static_cast<char>(b));
        }
        return u;
    }();
    return t;
}

bool CsakSzamjegy(QStringView s)
{
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return !s.isEmpty();
}

// The text read with `jel` as decimal separator: the other separator makes it no number.
std::optional<Decimal> ElvalasztovalOlvasas(const QString& s, QChar jel)
{
    const QChar masik = jel == u'.' ? u',' : u'.';
    if (s.contains(masik))
        return std::nullopt;
    return Decimal::Parse(s);
}

} // namespace

QByteArray NAVSzovegTisztitas(const QByteArray& cp1250)
{
    const QByteArray s = EntitasKodolas(cp1250);
    const Utf8Tabla& t = Tabla();
    QByteArray ki;
    ki.reserve(s.size() * 2);
    for (const char ch : s) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 32)
            ki.append(b == 10 ? '\n' : '?');
        else if (b < 128)
            ki.append(ch);
        else if (t.kodok[b - 0x80].isEmpty())
            ki.append('?');
        else
            ki.append(t.kodok[b - 0x80]);
    }
    return ki;
}

QString NAVSzovegTisztitas(const QString& szoveg)
{
    return QString::fromUtf8(NAVSzovegTisztitas(Cp1250Kodolas(szoveg, '?')));
}

QByteArray XMLSzovegDekodolas(const QByteArray& utf8)
{
    // The three-byte sequences (E2 ..) and the two-byte ones (C2-CB ..) of the table can never
    // overlap, so one pass from the left that tries the longer first does what two passes over
    // the whole text would, and never reads a replaced byte again.
    const auto& bajtok = Tabla().bajtok;
    QByteArray ki;
    ki.reserve(utf8.size());
    qsizetype i = 0;
    while (i < utf8.size()) {
        bool csere = false;
        for (const int hossz : {3, 2}) {
            if (i + hossz > utf8.size())
                continue;
            const auto it = bajtok.constFind(utf8.mid(i, hossz));
            if (it != bajtok.constEnd()) {
                ki.append(it.value());
                i += hossz;
                csere = true;
                break;
            }
        }
        if (!csere)
            ki.append(utf8.at(i++));
    }
    return EntitasDekodolas(ki);
}

QString XMLSzovegDekodolas(const QString& szoveg)
{
    return EntitasDekodolas(szoveg);
}

QString NullakkalKitoltes(int szam, int szelesseg)
{
    const QString s = QString::number(szam);
    if (szelesseg == 2 && szam < 10)
        return u'0' + s;
    if (szelesseg == 3 && szam < 10)
        return QStringLiteral("00") + s;
    if (szelesseg == 3 && szam < 100)
        return u'0' + s;
    return s;
}

QString ISODatum(const QDate& datum)
{
    return QString::number(datum.year()) + u'-' + NullakkalKitoltes(datum.month(), 2) + u'-'
           + NullakkalKitoltes(datum.day(), 2);
}

QString ISODatumIdo(const QDateTime& idopont)
{
    const QTime t = idopont.time();
    return ISODatum(idopont.date()) + u'T' + NullakkalKitoltes(t.hour(), 2) + u':' + NullakkalKitoltes(t.minute(), 2)
           + u':' + NullakkalKitoltes(t.second(), 2) + u'.' + NullakkalKitoltes(t.msec(), 3);
}

QDate ISODatumErtelmezes(const QString& szoveg)
{
    const QStringView ev = QStringView(szoveg).mid(0, 4);
    const QStringView honap = QStringView(szoveg).mid(5, 2);
    const QStringView nap = QStringView(szoveg).mid(8, 2);
    if (ev.size() != 4 || honap.size() != 2 || nap.size() != 2 || !CsakSzamjegy(ev) || !CsakSzamjegy(honap)
        || !CsakSzamjegy(nap))
        return QDate();
    const QDate d(ev.toInt(), honap.toInt(), nap.toInt());
    return d.isValid() ? d : QDate();
}

QString VesszoPontra(const QString& szoveg)
{
    QString s = szoveg;
    return s.replace(u',', u'.');
}

Decimal NAVSzamErtelmezes(const QString& szoveg)
{
    // Parse takes one "." or "," as the separator and refuses a second one, which is what
    // trying the text with either separator comes to.
    return Decimal::Parse(szoveg).value_or(Decimal(0));
}

Decimal SzamErtelmezes(const QString& szoveg, QChar tizedesJel)
{
    QString s;
    for (const QChar c : szoveg.trimmed()) {
        if (c.isSpace())
            continue;
        if (!c.isDigit() && c != u',' && c != u'.')
            break;
        s.append(c);
    }
    if (s.isEmpty())
        return Decimal(0);
    if (auto d = ElvalasztovalOlvasas(s, tizedesJel))
        return *d;
    if (s.contains(u'.') && !s.contains(u','))
        return ElvalasztovalOlvasas(s, u'.').value_or(Decimal(0));
    if (!s.contains(u'.'))
        return ElvalasztovalOlvasas(s, u',').value_or(Decimal(0));
    return Decimal(0);
}

Decimal SzamErtelmezes(const QString& szoveg)
{
    const QString jel = QLocale::system().decimalPoint();
    return SzamErtelmezes(szoveg, jel.isEmpty() ? QChar(u',') : jel.at(0));
}

int SzovegElofordulas(const QString& minta, const QString& szoveg, bool kisNagybetuSzamit)
{
    if (minta.isEmpty())
        return 0;
    const QString m = kisNagybetuSzamit ? minta : minta.toUpper();
    QString s = kisNagybetuSzamit ? szoveg : szoveg.toUpper();
    int db = 0;
    for (qsizetype p = s.indexOf(m); p >= 0; p = s.indexOf(m)) {
        s.remove(p, m.size());
        ++db;
    }
    return db;
}

QString NedikMezo(const QString& szoveg, QChar elvalaszto, int n)
{
    if (n < 1)
        return QString();
    QString s = szoveg.trimmed();
    if (!s.endsWith(elvalaszto))
        s.append(elvalaszto);
    const QStringList mezok = s.split(elvalaszto);
    // The split leaves an empty piece after the closing separator, which is no field.
    if (n > mezok.size() - 1)
        return QString();
    return mezok.at(n - 1);
}
