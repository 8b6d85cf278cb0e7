#pragma once
// Version information carried by the program files. Every program built with this library
// holds one version block: the marker below, then for each key the key, 0x1F, the value (UTF-8)
// and 0x1E, and at the end 0x04. The reader finds that block in any file, so a program can read
// the version of another program file as well as its own.
#include <QObject>
#include <QString>
#include <QStringList>

// The bytes that open a version block.
inline constexpr char VerzioBlokkJelolo[] = "ZODODO.VERSIONINFO\x1D";

// The keys read, in reading order.
QStringList VerzioKulcsok();

// Reads the version strings of a file.
class TGetVersionInfoFromFile : public QObject {
public:
    explicit TGetVersionInfoFromFile(QObject* tulajdonos = nullptr);

    QString fileName() const { return m_fileName; }
    // Clears both lists; for an existing file keeps the name and reads its version strings,
    // otherwise the name becomes empty. The keys are read in order; the first key that the
    // block lacks ends the reading, and an empty value is left out.
    void setFileName(const QString& fileName);

    // The values found, in reading order, and the key of each at the same index.
    const QStringList& VersionStrings() const { return m_strings; }
    const QStringList& VersionCategories() const { return m_categories; }

    // The value stored under the key (compared without regard to case); empty when the key
    // was not read.
    QString GetVersionString(const QString& kulcs) const;

private:
    QString m_fileName;
    QStringList m_strings;
    QStringList m_categories;
};

// The "FileVersion" of this program's own version block: four numbers joined by dots, the last
// one the build number.
QString ProgramFajlVerzio();
// The build number of this program (the last part of its file version).
int ProgramBuildSzam();
