/*
 * Embeds a version block in the program and reads such blocks from files. setFileName takes a file
 * through FajlBlokk, BlokkKereses and BlokkBontas, which yield the entries in file order, and then
 * fills its two parallel lists in the order of VerzioKulcsok. ProgramFajlVerzio runs the same
 * parser over the block in memory, so it needs no file access. A block that breaks the format
 * anywhere is dropped whole, and the search goes on behind it.
 */
#include "core/verzio.h"

#include <QByteArray>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <optional>

#include "core/regbeallitas.h"

namespace {

// The separators stay in literals of their own: "\x1E" written together with a following
// "FileVersion" would take the F as another hex digit.
#define ZODODO_VERZIO_ERTEK(kulcs, ertek) kulcs "\x1F" ertek "\x1E"

// This program's version block. Kept in the file even though only the reader below looks at it.
[[gnu::used]] const char kProgramVerzioBlokk[] = "ZODODO.VERSIONINFO\x1D" ZODODO_VERZIO_ERTEK("CompanyName",
                                                                                              "ZELMORAVIT")
    ZODODO_VERZIO_ERTEK("FileDescription", "ZELMORAVIT Lendvor") ZODODO_VERZIO_ERTEK("FileVersion", ZODODO_VERSION)
        ZODODO_VERZIO_ERTEK("InternalName", "zododo") ZODODO_VERZIO_ERTEK("LegalCopyright", "ZELMORAVIT")
            ZODODO_VERZIO_ERTEK("OriginalFilename", "zododo") ZODODO_VERZIO_ERTEK("ProductName", "ZELMORAVIT Lendvor")
                ZODODO_VERZIO_ERTEK("ProductVersion", ZODODO_VERSION) "\x04";

#undef ZODODO_VERZIO_ERTEK

// An empty marker would match at every offset. The literal that opens kProgramVerzioBlokk repeats
// the marker's text, so the two have to change together.
static_assert(sizeof(VerzioBlokkJelolo) > 1);

constexpr char kKulcsVege = '\x1F';
constexpr char kErtekVege = '\x1E';
constexpr char kBlokkVege = '\x04';
constexpr qsizetype kLegnagyobbBlokk = 64 * 1024;

using Ertekek = QList<QPair<QString, QString>>;

// The entries of a block that begins at p (after its marker); nothing when the bytes there are
// no well-formed block (the marker can also stand alone in a file, as any text can).
std::optional<Ertekek> BlokkBontas(const char* p, qsizetype n)
{
    Ertekek ertekek;
    qsizetype i = 0;
    // Caps how far a stray marker can make the parser read; a block whose end byte lies beyond the
    // cap counts as malformed.
    const qsizetype hatar = qMin(n, kLegnagyobbBlokk);
    while (i < hatar) {
        // The end byte is accepted only between entries. A block that ends at once is well formed
        // and gives an empty list, which is not the same as nullopt.
        if (p[i] == kBlokkVege)
            return ertekek;
        const qsizetype kulcsEleje = i;
        while (i < hatar && p[i] != kKulcsVege) {
            const char c = p[i];
            // Keys are plain ASCII letters, so the zero byte that ends a bare copy of the marker
            // string already rules it out as a block.
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
                return std::nullopt;
            ++i;
        }
        if (i >= hatar || i == kulcsEleje)
            return std::nullopt;
        const QString kulcs = QString::fromLatin1(p + kulcsEleje, i - kulcsEleje);
        const qsizetype ertekEleje = ++i;
        while (i < hatar && p[i] != kErtekVege) {
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // there and be refused as control characters.
            if (static_cast<unsigned char>(p[i]) < 0x20)
                return std::nullopt;
            ++i;
        }
        if (i >= hatar)
            return std::nullopt;
        ertekek.append({kulcs, QString::fromUtf8(p + ertekEleje, i - ertekEleje)});
        ++i;
    }
    return std::nullopt;
}

// The first well-formed block of the bytes.
std::optional<Ertekek> BlokkKereses(const QByteArray& adat)
{
    const QByteArray jelolo(VerzioBlokkJelolo);
    qsizetype hely = adat.indexOf(jelolo);
    while (hely >= 0) {
        const qsizetype eleje = hely + jelolo.size();
        if (std::optional<Ertekek> e = BlokkBontas(adat.constData() + eleje, adat.size() - eleje))
            return e;
        // Resumes one byte after the failed marker, so a good block that follows closely is still
        // found.
        hely = adat.indexOf(jelolo, hely + 1);
    }
    return std::nullopt;
}

std::optional<Ertekek> FajlBlokk(const QString& fajlNev)
{
    QFile f(fajlNev);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 meret = f.size();
    if (meret <= 0)
        return std::nullopt;
    // fromRawData copies nothing, so the bytes are valid only while f is open; the parser copies
    // keys and values into QStrings before that ends. When mapping fails the file is read into
    // memory instead.
    if (uchar* m = f.map(0, meret))
        return BlokkKereses(QByteArray::fromRawData(reinterpret_cast<const char*>(m), meret));
    return BlokkKereses(f.readAll());
}

} // namespace

QStringList VerzioKulcsok()
{
    return {QStringLiteral("CompanyName"),  QStringLiteral("FileDescription"), QStringLiteral("FileVersion"),
            QStringLiteral("InternalName"), QStringLiteral("LegalCopyright"),  QStringLiteral("OriginalFilename"),
            QStringLiteral("ProductName"),  QStringLiteral("ProductVersion")};
}

TGetVersionInfoFromFile::TGetVersionInfoFromFile(QObject* tulajdonos) : QObject(tulajdonos)
{}

void TGetVersionInfoFromFile::setFileName(const QString& fileName)
{
    m_strings.clear();
    m_categories.clear();
    const QFileInfo fi(fileName);
    if (fileName.isEmpty() || !fi.exists() || !fi.isFile()) {
        m_fileName.clear();
        return;
    }
    m_fileName = fileName;
    const std::optional<Ertekek> blokk = FajlBlokk(fileName);
    if (!blokk)
        return;
    for (const QString& kulcs : VerzioKulcsok()) {
        const auto talalat = std::find_if(blokk->cbegin(), blokk->cend(), [&](const QPair<QString, QString>& e) {
            return e.first.compare(kulcs, Qt::CaseInsensitive) == 0;
        });
        // With FileVersion present but InternalName missing, three keys are kept at most, even if
        // ProductName follows in the block.
        if (talalat == blokk->cend())
            break;
        if (talalat->second.isEmpty())
            continue;
        // Appended in pairs, since GetVersionString uses an index of one list in the other.
        m_strings << talalat->second;
        m_categories << kulcs;
    }
}

QString TGetVersionInfoFromFile::GetVersionString(const QString& kulcs) const
{
    for (qsizetype i = 0; i < m_categories.size(); ++i) {
        if (m_categories[i].compare(kulcs, Qt::CaseInsensitive) == 0)
            return m_strings[i];
    }
    return {};
}

QString ProgramFajlVerzio()
{
    // The length leaves out the literal's closing zero byte; the array is static, so the uncopied
    // view stays valid.
    const QByteArray blokk = QByteArray::fromRawData(kProgramVerzioBlokk, sizeof(kProgramVerzioBlokk) - 1);
    if (const std::optional<Ertekek> e = BlokkKereses(blokk)) {
        for (const auto& [kulcs, ertek] : *e) {
            if (kulcs == u"FileVersion")
                return ertek;
        }
    }
    return {};
}

int ProgramBuildSzam()
{
    return GetBuildSzam(ProgramFajlVerzio());
}
