/*
 * Stores SQL passwords in a text file, one colon-separated line per login, and holds the function
 * that asks the user for one. Loading and saving both read the lines through Sorok and split them
 * with Mezok, which undoes what Escape did at saving. The prompt lives in the static of Bekero and
 * is empty until SetSQLJelszoBekero fills it.
 */
#include "core/sqljelszo.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <utility>

#include "core/regbeallitas.h"

namespace {

QString Escape(const QString& s)
{
    QString r = s;
    // Backslashes are doubled first; done second, this would also double the ones put before the
    // colons. The text a:b becomes a\:b.
    r.replace(u'\\', QStringLiteral("\\\\")).replace(u':', QStringLiteral("\\:"));
    return r;
}

// A backslash makes the next character literal, so a\:b:5432 gives a:b and 5432. A lone backslash
// at the end is kept, and an empty line gives one empty field.
QStringList Mezok(const QString& sor)
{
    QStringList r;
    QString cur;
    for (qsizetype i = 0; i < sor.size(); ++i) {
        const QChar c = sor[i];
        if (c == u'\\' && i + 1 < sor.size()) {
            cur += sor[++i];
        } else if (c == u':') {
            r << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    r << cur;
    return r;
}

bool Illeszkedik(const QString& minta, const QString& ertek)
{
    return minta == u'*' || minta == ertek;
}

QStringList Sorok()
{
    QFile f(SQLJelszoFajl());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList r;
    QTextStream ts(&f);
    while (!ts.atEnd())
        r << ts.readLine();
    return r;
}

SQLJelszoBekero& Bekero()
{
    static SQLJelszoBekero b;
    return b;
}

} // namespace

SQLJelszoBekero SetSQLJelszoBekero(SQLJelszoBekero bekero)
{
    return std::exchange(Bekero(), std::move(bekero));
}

std::optional<QString> SQLJelszoBekerese(const QString& adatforras, const QString& felhasznalo)
{
    if (!Bekero())
        return std::nullopt;
    return Bekero()(adatforras, felhasznalo);
}

QString SQLJelszoFajl()
{
    return FelhasznaloiBeallitasMappa() + QStringLiteral("/pgpass");
}

std::optional<QString> SQLJelszoBetoltese(const QString& host, int port, const QString& felhasznalo)
{
    for (const QString& sor : Sorok()) {
        if (sor.trimmed().isEmpty() || sor.startsWith(u'#'))
            continue;
        const QStringList m = Mezok(sor);
        if (m.size() != 5)
            continue;
        // The first matching line wins; the database field m[2] is not looked at.
        if (Illeszkedik(m[0], host) && Illeszkedik(m[1], QString::number(port)) && Illeszkedik(m[3], felhasznalo))
            return m[4];
    }
    return std::nullopt;
}

bool SQLJelszoMentese(const QString& host, int port, const QString& felhasznalo, const QString& jelszo)
{
    QStringList megtartott;
    for (const QString& sor : Sorok()) {
        const QStringList m = Mezok(sor);
        if (m.size() == 5 && m[0] == host && m[1] == QString::number(port) && m[3] == felhasznalo)
            continue;
        megtartott << sor;
    }
    megtartott << QStringLiteral("%1:%2:*:%3:%4").arg(Escape(host)).arg(port).arg(Escape(felhasznalo), Escape(jelszo));
    QSaveFile f(SQLJelszoFajl());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    // Set before the lines are written, so that no password goes into a file with wider rights.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QTextStream ts(&f);
    for (const QString& s : std::as_const(megtartott))
        ts << s << '\n';
    // Empties the stream's buffer into the file; without it commit could put a file in place that
    // lacks the buffered text.
    ts.flush();
    if (!f.commit())
        return false;
    QFile::setPermissions(SQLJelszoFajl(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}
