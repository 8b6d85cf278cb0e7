/*
 * Gives out the compiled-in SQL scripts by name and lists the company tables. A name is trimmed,
 * lower-cased, mapped from an older name if it is one, and turned into a resource path; Script and
 * VanScript share that path and both refuse blank names, so they look for the same resource.
 */
#include "core/scripttar.h"

#include <QFile>
#include <QHash>
#include <stdexcept>

// Outside any namespace: the resource's initialiser is declared where it is called.
void SemaForrasBetoltese()
{
    // A static library's resources are registered only when something asks for them.
    static const bool betoltve = [] {
        // Runs once, as the initialiser of a function-local static, which C++ also guards against
        // threads entering together.
        Q_INIT_RESOURCE(sema);
        return true;
    }();
    (void)betoltve;
}

namespace {

// Older names of two scripts: the incoming invoice tables were once called so.
const QHash<QString, QString>& RegiNevek()
{
    // Keys and values must be lower case: the lookup uses the lower-cased name, and the value goes
    // into the path as it stands.
    static const QHash<QString, QString> nevek{
        {QStringLiteral("createtablebejovoszamla"), QStringLiteral("createtablebejovozododo")},
        {QStringLiteral("createtablebejovoszamlatetel"), QStringLiteral("createtablebejovozododotetel")},
    };
    return nevek;
}

QString ForrasUtvonal(const QString& nev)
{
    SemaForrasBetoltese();
    const QString kisbetus = nev.trimmed().toLower();
    // " CreateTableZododo " leads to ":/sema/sql/createtablezododo.sql"; a name without an older
    // form maps to itself.
    return QStringLiteral(":/sema/sql/") + RegiNevek().value(kisbetus, kisbetus) + QStringLiteral(".sql");
}

} // namespace

QStringList TScriptForm::Script(const QString& nev)
{
    QFile f(ForrasUtvonal(nev));
    if (nev.trimmed().isEmpty() || !f.open(QIODevice::ReadOnly))
        throw std::invalid_argument("Ismeretlen script: " + nev.toStdString());
    // "A\r\nGO\r\n" splits into "A\r", "GO\r" and an empty text, and ends as the lines "A" and
    // "GO".
    QStringList sorok = QString::fromUtf8(f.readAll()).split(u'\n');
    for (QString& sor : sorok) {
        if (sor.endsWith(u'\r'))
            sor.chop(1);
    }
    // The line break after the last line is no line of its own.
    if (!sorok.isEmpty() && sorok.last().isEmpty())
        sorok.removeLast();
    return sorok;
}

bool TScriptForm::VanScript(const QString& nev)
{
    return !nev.trimmed().isEmpty() && QFile::exists(ForrasUtvonal(nev));
}

QStringList TScriptForm::TablaNevek()
{
    // Each name put after "CreateTable" must also name a script in the store.
    return {
        QStringLiteral("BEALLITASOK"),
        QStringLiteral("AFAKULCS"),
        QStringLiteral("CSOPORTOK"),
        QStringLiteral("FIZMOD"),
        QStringLiteral("IRSZ"),
        QStringLiteral("LOGO"),
        QStringLiteral("MEGJEGYSABLON"),
        QStringLiteral("ZODODO"),
        QStringLiteral("ZODODOTETEL"),
        QStringLiteral("TERMEK"),
        QStringLiteral("UGYFEL"),
        QStringLiteral("ARFOLYAM"),
        QStringLiteral("DEVIZANEM"),
        QStringLiteral("NYELVEK"),
        QStringLiteral("FORDITAS"),
        QStringLiteral("PENZMOZGASOK"),
        QStringLiteral("ARAJANLAT"),
        QStringLiteral("ARAJANLATTETEL"),
        QStringLiteral("DIJBEKERO"),
        QStringLiteral("DIJBEKEROTETEL"),
        QStringLiteral("BEJOVOZODODO"),
        QStringLiteral("BEJOVOZODODOTETEL"),
        QStringLiteral("SZALLITOIPROFIL"),
        QStringLiteral("EMAILSABLON"),
        QStringLiteral("FORDITASTORZS"),
        QStringLiteral("SZALLITOLEVEL"),
        QStringLiteral("SZALLITOLEVELTETEL"),
        QStringLiteral("CSATOLMANYOK"),
        QStringLiteral("BIZONYLATTOMB"),
        QStringLiteral("NAVLOG"),
        QStringLiteral("CIMBONTAS"),
        QStringLiteral("FENYKEPEK"),
        QStringLiteral("TELJIGAZOLAS"),
        QStringLiteral("TELJIGAZOLASTETEL"),
    };
}
