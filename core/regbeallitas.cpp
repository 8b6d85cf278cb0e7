/*
 * Reads and writes text settings in INI files, one store for the user and one for the
 * installation, and answers a few questions about the machine and its folders. GetRegFuggo and
 * SetRegFuggo fill in this program's names and pass on to the Programban pair, which opens a
 * QSettings for the call, builds the key with Kulcs and finds its stored spelling with
 * TaroltKulcs. The folder redirection must run before the first access, since QSettings::setPath
 * does not affect objects that already exist.
 */
#include "core/regbeallitas.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "core/mainallapot.h"

namespace {

const QString kSzervezet = QStringLiteral("ZELMORAVIT");
const QString kProgram = QStringLiteral("Zododo");

// Joins section and name into one key: "AblakMeret\" with "TProba" gives "AblakMeret/TProba", and
// the name "a/b\c" becomes "a|b|c". The only slash left is the one between the two parts, and
// TaroltKulcs relies on that when it splits the key.
QString Kulcs(const QString& section, const QString& name)
{
    QString s = section;
    if (!s.isEmpty() && s.endsWith(u'\\'))
        s.chop(1);
    // Slashes would open subgroups in QSettings; a section is one group.
    s.replace(u'\\', u'|').replace(u'/', u'|');
    QString n = name;
    n.replace(u'\\', u'|').replace(u'/', u'|');
    return s.isEmpty() ? n : s + u'/' + n;
}

QSettings::Scope Hatokor(bool perUser)
{
    return perUser ? QSettings::UserScope : QSettings::SystemScope;
}

// Value names match without regard to case, as the program's older settings store did: the
// stored key that differs from k only in case, else k itself.
QString TaroltKulcs(const QSettings& s, const QString& k)
{
    if (s.contains(k))
        return k;
    const qsizetype per = k.lastIndexOf(u'/');
    const QString csoport = per < 0 ? QString() : k.left(per);
    const QString nev = k.mid(per + 1);
    // beginGroup is not const, hence the cast. The group must be closed again before returning, or
    // the caller's next lookup would be resolved inside it.
    QSettings& m = const_cast<QSettings&>(s);
    m.beginGroup(csoport);
    QString talalt;
    for (const QString& kulcs : m.childKeys()) {
        if (kulcs.compare(nev, Qt::CaseInsensitive) == 0) {
            talalt = kulcs;
            break;
        }
    }
    m.endGroup();
    return talalt.isEmpty() ? k : (csoport.isEmpty() ? talalt : csoport + u'/' + talalt);
}

} // namespace

void BeallitasHelyekBeallitasa()
{
    const QString dir = qEnvironmentVariable("ZODODO_SETTINGS_DIR");
    if (!dir.isEmpty())
        BeallitasHelyekMappaban(dir);
}

void BeallitasHelyekMappaban(const QString& dir)
{
    QDir().mkpath(dir + QStringLiteral("/user"));
    QDir().mkpath(dir + QStringLiteral("/system"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir + QStringLiteral("/user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir + QStringLiteral("/system"));
}

QString GetRegFuggoProgramban(const QString& szervezet, const QString& program, bool perUser, const QString& section,
                              const QString& name, const QString& defaultValue)
{
    QSettings s(QSettings::IniFormat, Hatokor(perUser), szervezet, program);
    // A system-scope object falls back to nothing; a user-scope one must not read
    // installation values as if they were the user's.
    s.setFallbacksEnabled(false);
    const QString k = TaroltKulcs(s, Kulcs(section, name));
    if (!s.contains(k))
        return defaultValue;
    return s.value(k).toString();
}

void SetRegFuggoProgramban(const QString& szervezet, const QString& program, bool perUser, const QString& section,
                           const QString& name, const QString& value)
{
    QSettings s(QSettings::IniFormat, Hatokor(perUser), szervezet, program);
    s.setFallbacksEnabled(false);
    if (!s.isWritable())
        return;
    s.setValue(TaroltKulcs(s, Kulcs(section, name)), value);
    s.sync();
}

QString RegFajlNev(bool perUser)
{
    return QSettings(QSettings::IniFormat, Hatokor(perUser), kSzervezet, kProgram).fileName();
}

QString GetRegFuggo(bool perUser, const QString& section, const QString& name, const QString& defaultValue)
{
    return GetRegFuggoProgramban(kSzervezet, kProgram, perUser, section, name, defaultValue);
}

void SetRegFuggo(bool perUser, const QString& section, const QString& name, const QString& value)
{
    SetRegFuggoProgramban(kSzervezet, kProgram, perUser, section, name, value);
}

int GetBuildSzam(const QString& version)
{
    QString gyujto;
    for (QChar c : version) {
        if (c == u'.')
            gyujto.clear();
        else
            gyujto.append(c);
    }
    bool ok = false;
    const int n = gyujto.toInt(&ok, 10);
    return ok ? n : 0;
}

QString GetAktualisGepNev()
{
    return QSysInfo::machineHostName();
}

QString GetTempUtvonal()
{
    // Falls back to the program's own folder when the system names no temporary folder or one that
    // does not exist.
    QString t = QDir::tempPath();
    if (t.isEmpty() || !QFileInfo(t).isDir())
        t = Main().ProgramUtvonal;
    if (!t.endsWith(u'/'))
        t += u'/';
    return t;
}

QString FelhasznaloiBeallitasMappa()
{
    // Opened only to learn where the INI file stands; the folder is made beside it under the
    // program's name.
    QSettings s(QSettings::IniFormat, QSettings::UserScope, kSzervezet, kProgram);
    const QString dir = QFileInfo(s.fileName()).absolutePath() + u'/' + kProgram;
    QDir().mkpath(dir);
    return dir;
}

bool GetEgergorgoIranyitas()
{
    // A missing value reads as an empty text and therefore as false.
    return GetRegFuggo(true, QStringLiteral("Desktop"), QStringLiteral("MouseWheelRouting"), QString()).trimmed()
           == QStringLiteral("2");
}

void SetEgergorgoIranyitas()
{
    SetRegFuggo(true, QStringLiteral("Desktop"), QStringLiteral("MouseWheelRouting"), QStringLiteral("0"));
}
