/*
 * Finds the program's pictures by name and loads them from icon theme folders on the machine. The
 * table kKepek turns a picture name into a theme icon and a size, Betoltes searches the folders
 * for it, and Meretre brings what it finds to that size. TKepTarForm::Kep remembers the result,
 * found or not, so one instance searches for a name once. The free functions Kep and Ikon go
 * through the shared instance, which KepTarForm() makes on first use.
 */
#include "core/ui/keptar.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>

#include <iterator>

#include "core/regbeallitas.h"
#include "core/ui/egypeldany.h"

namespace {

constexpr int kFejlec = 48;  // window header pictures
constexpr int kKicsi = 16;   // small icons
constexpr int kGomb = 24;    // button glyphs
constexpr int kEszkoz = 16;  // toolbar glyphs of the text editor
constexpr int kProgram = 32; // the program icon and the hourglass

// One picture of the interface. The text pointers refer to string literals, which live as long as
// the program. Several names may share an icon: BoritekLA4 and BoritekLC5 both show internet-mail.
// meret is the side of a square in pixels and also selects the theme folder, so 24 means 24x24.
struct KepLeiras {
    const char* nev;
    const char* kontextus; // folder of the theme: actions, apps, ...
    const char* fajl;      // icon name in the theme
    int meret;
};

// Each picture of the interface and the Tango icon that stands for it.
const KepLeiras kKepek[] = {
    {"Ikon", "mimetypes", "x-office-spreadsheet", kProgram},
    {"smweb", "apps", "internet-web-browser", kKicsi},
    {"BigPartnerEtikett", "mimetypes", "x-office-address-book", kFejlec},
    {"safe", "devices", "drive-harddisk", kGomb},
    {"BigSafe", "devices", "drive-harddisk", kFejlec},
    {"BigAtarazas", "apps", "accessories-calculator", kFejlec},
    {"BigZododotomb", "mimetypes", "x-office-document-template", kFejlec},
    {"BigArajanlat", "mimetypes", "x-office-presentation", kFejlec},
    {"BigSzallitolevel", "mimetypes", "package-x-generic", kFejlec},
    {"UjBizonylat", "actions", "document-new", kGomb},
    {"BoritekLA4", "apps", "internet-mail", kGomb},
    {"BoritekLC5", "apps", "internet-mail", kGomb},
    {"BoritekLC6", "apps", "internet-mail", kGomb},
    {"BoritekLC65", "apps", "internet-mail", kGomb},
    {"BigProforma", "mimetypes", "text-x-generic", kFejlec},
    {"BigMenuBlue", "categories", "applications-office", kFejlec},
    {"BigArajanlatBlue", "mimetypes", "x-office-presentation", kFejlec},
    {"BigProformaBlue", "mimetypes", "text-x-generic", kFejlec},
    {"BigXlskep", "mimetypes", "x-office-spreadsheet", kFejlec},
    {"Partnerek", "apps", "system-users", kGomb},
    {"Termekek", "mimetypes", "package-x-generic", kGomb},
    {"Rendben", "actions", "go-jump", kGomb},
    {"nagyit", "actions", "list-add", kGomb},
    {"kicsinyit", "actions", "list-remove", kGomb},
    {"Sablonok", "mimetypes", "x-office-document-template", kGomb},
    {"Megse", "actions", "process-stop", kGomb},
    {"Modosit", "actions", "document-properties", kGomb},
    {"Szures", "actions", "system-search", kGomb},
    {"Torles", "actions", "edit-delete", kGomb},
    {"Uj", "actions", "document-new", kGomb},
    {"SzuresKi", "actions", "edit-clear", kGomb},
    {"Masolas", "actions", "edit-copy", kGomb},
    {"Xlskep", "mimetypes", "x-office-spreadsheet", kGomb},
    {"Elozo", "actions", "go-previous", kGomb},
    {"Kovetkezo", "actions", "go-next", kGomb},
    {"Frissit", "actions", "view-refresh", kGomb},
    {"MenuKep", "actions", "go-home", kGomb},
    {"ElsoOldal", "actions", "go-first", kGomb},
    {"ElozoOldal", "actions", "go-previous", kGomb},
    {"KovetkezoOldal", "actions", "go-next", kGomb},
    {"UtolsoOldal", "actions", "go-last", kGomb},
    {"igazitszel", "actions", "format-justify-fill", kGomb},
    {"igazithossz", "actions", "view-fullscreen", kGomb},
    {"TorzsKarb", "mimetypes", "x-office-address-book", kGomb},
    {"Kilep", "actions", "system-log-out", kGomb},
    {"blueelokep", "actions", "document-print-preview", kGomb},
    {"orangeelokep", "actions", "document-print-preview", kGomb},
    {"GreenKovetkezo", "actions", "go-next", kGomb},
    {"Nyomtatas", "actions", "document-print", kGomb},
    {"BlueNyomtatas", "actions", "document-print", kGomb},
    {"pdf", "mimetypes", "x-office-document", kGomb},
    {"beallitasok", "categories", "preferences-system", kGomb},
    {"Bluebeallitasok", "categories", "preferences-system", kGomb},
    {"GreenNyomtatas", "actions", "document-print", kGomb},
    {"GreenGrayRendben", "actions", "go-jump", kGomb},
    {"Allapot", "status", "dialog-information", kGomb},
    {"cegmentes", "actions", "document-save", kGomb},
    {"cegtoltes", "actions", "document-open", kGomb},
    {"Felretesz", "actions", "bookmark-new", kGomb},
    {"GrafikonMent", "actions", "document-save-as", kGomb},
    {"GrafikonNezet", "apps", "utilities-system-monitor", kGomb},
    {"Email", "actions", "mail-message-new", kGomb},
    {"bejelentkezes", "apps", "system-users", kGomb},
    {"Kiegyenlit", "apps", "accessories-calculator", kGomb},
    {"bizonylatleker", "actions", "edit-find", kGomb},
    {"Jogosultsagok", "actions", "system-lock-screen", kGomb},
    {"TeljesJog", "emblems", "emblem-system", kGomb},
    {"ForgalmiKimut", "apps", "utilities-system-monitor", kGomb},
    {"BigCimAdatokBlue", "mimetypes", "x-office-address-book", kFejlec},
    {"BigAltBeallBlue", "categories", "preferences-system", kFejlec},
    {"BigCimAdatok", "mimetypes", "x-office-address-book", kFejlec},
    {"BigAltBeall", "categories", "preferences-system", kFejlec},
    {"SMKereses", "actions", "edit-find", kKicsi},
    {"ComboClear", "actions", "edit-clear", kKicsi},
    {"SMPartnernyilv", "apps", "system-users", kKicsi},
    {"SMtermekek", "mimetypes", "package-x-generic", kKicsi},
    {"SMEmail", "apps", "internet-mail", kKicsi},
    {"smhelp16", "apps", "help-browser", kKicsi},
    {"sminfo", "status", "dialog-information", kKicsi},
    {"smnaptar", "apps", "office-calendar", kKicsi},
    {"SMlock", "emblems", "emblem-readonly", kKicsi},
    {"SMUnlock", "actions", "document-properties", kKicsi},
    {"smGrafAlMenu", "apps", "utilities-system-monitor", kKicsi},
    {"SMletoltes", "actions", "go-bottom", kKicsi},
    {"SmZaszlo", "apps", "preferences-desktop-locale", kKicsi},
    {"smuj", "actions", "document-new", kKicsi},
    {"SMAlairas", "mimetypes", "application-certificate", kKicsi},
    {"FontFelkover", "actions", "format-text-bold", kEszkoz},
    {"FontDolt", "actions", "format-text-italic", kEszkoz},
    {"FontAlahuzott", "actions", "format-text-underline", kEszkoz},
    {"FontAthuzott", "actions", "format-text-strikethrough", kEszkoz},
    {"IgazitasBalra", "actions", "format-justify-left", kEszkoz},
    {"IgazitasKozepre", "actions", "format-justify-center", kEszkoz},
    {"IgazitasJobbra", "actions", "format-justify-right", kEszkoz},
    {"FontSzin", "categories", "applications-graphics", kEszkoz},
    {"VagolapKivag", "actions", "edit-cut", kEszkoz},
    {"VagolapMasolas", "actions", "edit-copy", kEszkoz},
    {"VagolapPaste", "actions", "edit-paste", kEszkoz},
    {"BigSzotar", "apps", "preferences-desktop-locale", kFejlec},
    {"BigKilep", "actions", "system-log-out", kFejlec},
    {"BigPartnerek", "apps", "system-users", kFejlec},
    {"BigSzures", "actions", "system-search", kFejlec},
    {"BigNyomtat", "actions", "document-print", kFejlec},
    {"BigElokep", "actions", "document-print-preview", kFejlec},
    {"BigTermekek", "mimetypes", "package-x-generic", kFejlec},
    {"BigBeallitasok", "categories", "preferences-system", kFejlec},
    {"BigXlsImport", "mimetypes", "x-office-spreadsheet", kFejlec},
    {"BigKezeles", "categories", "preferences-desktop", kFejlec},
    {"BigSzinek", "apps", "preferences-desktop-theme", kFejlec},
    {"BigCegek", "apps", "system-file-manager", kFejlec},
    {"BigBejelentkezes", "apps", "system-users", kFejlec},
    {"BigJogosultsagok", "actions", "system-lock-screen", kFejlec},
    {"BigUj", "actions", "document-new", kFejlec},
    {"BigModosit", "actions", "document-properties", kFejlec},
    {"BigTorzsKarb", "mimetypes", "x-office-address-book", kFejlec},
    {"BigForgalmiKimut", "apps", "utilities-system-monitor", kFejlec},
    {"BigBoritekcimzes", "apps", "internet-mail", kFejlec},
    {"BigAtAfazas", "apps", "accessories-calculator", kFejlec},
    {"BigVisszajaro", "actions", "view-refresh", kFejlec},
    {"BigKiegyenlit", "apps", "accessories-calculator", kFejlec},
    {"BigBizonylatLeker", "actions", "edit-find", kFejlec},
    {"BigEmail", "actions", "mail-message-new", kFejlec},
    {"BigSablonok", "mimetypes", "x-office-document-template", kFejlec},
    {"BigFeladas", "actions", "mail-forward", kFejlec},
    {"BigGrafikon", "apps", "utilities-system-monitor", kFejlec},
    {"BigZododoSetBlue", "mimetypes", "x-office-document", kFejlec},
    {"BigZododo", "mimetypes", "x-office-document", kFejlec},
    {"BigZododoSet", "mimetypes", "x-office-document", kFejlec},
    {"nincskepjpg", "status", "image-missing", kFejlec},
    {"BigKpMozgas", "apps", "accessories-calculator", kFejlec},
    {"Bejovoszamla", "actions", "document-open", kGomb},
    {"MainImageClose", "actions", "process-stop", kGomb},
    {"Homokora", "status", "image-loading", kProgram},
    {"Rendben20", "actions", "go-jump", 20},
    {"Megse20", "actions", "process-stop", 20},
    {"BigIgazolas", "mimetypes", "application-certificate", kFejlec},
};
// Stops the build when a row is added or lost without changing the number here, so adding a
// picture means updating both.
static_assert(std::size(kKepek) == 136);

// Scans the table from the top and returns a pointer into it, or null for an unknown name. The
// comparison is case-sensitive, so the spelling has to match the table exactly: "smuj" is found,
// "SMuj" is not.
const KepLeiras* Leiras(const QString& nev)
{
    for (const KepLeiras& k : kKepek) {
        if (nev == QLatin1String(k.nev))
            return &k;
    }
    return nullptr;
}

// PNG sizes tried when neither the exact size nor a scalable drawing could be loaded. Keep them
// ascending: the choice in Betoltes depends on meeting the smaller sizes first.
constexpr int kPngMeretek[] = {16, 22, 24, 32};

// Builds the list of theme folders in order of priority: those from the setting, then icons/Tango
// under each of the system's data locations, then the fixed path.
QStringList AlapUtvonalak()
{
    QStringList l;
    const QString beallitott = GetRegFuggo(false, QString(), QStringLiteral("KepTarUtvonal"), QString());
    // The setting holds folders separated by semicolons: "/a; /b;;" gives "/a" and "/b", as empty
    // parts are skipped and the spaces trimmed.
    for (const QString& u : beallitott.split(u';', Qt::SkipEmptyParts))
        l.append(u.trimmed());
    for (const QString& adat : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        l.append(adat + QStringLiteral("/icons/Tango"));
    l.append(QStringLiteral("/usr/share/icons/Tango"));
    // The fixed path may already be among the data locations. The first occurrence is kept, so the
    // priorities do not change.
    l.removeDuplicates();
    return l;
}

// Scales an image to fit a square of side meret and turns it into a pixmap. The aspect ratio is
// kept, so a 32x16 image asked for at 48 becomes 48x24, not a full square. An image that already
// has the size is passed on without resampling, and a null image gives a null pixmap.
QPixmap Meretre(const QImage& kep, int meret)
{
    if (kep.isNull())
        return {};
    if (kep.width() == meret && kep.height() == meret)
        return QPixmap::fromImage(kep);
    return QPixmap::fromImage(kep.scaled(meret, meret, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

// The folder list is read from the settings here, so a later change of the setting does not reach
// an existing instance.
TKepTarForm::TKepTarForm(QObject* parent) : TKepTarForm(AlapUtvonalak(), parent)
{}

// Takes the theme folders from the caller instead of the settings; they are searched in the order
// given.
TKepTarForm::TKepTarForm(const QStringList& utvonalak, QObject* parent) : QObject(parent), m_utvonalak(utvonalak)
{
    setObjectName(QStringLiteral("KepTarForm"));
}

// Searches in four stages and returns the first picture that loads, or a null pixmap. Each of the
// first three goes through the folders before the next begins, so a drawing of the exact size in
// the last folder beats a scalable one in the first. "Rendben20", for example, looks for 20x20,
// then for an SVG drawn at 20, then takes the nearest PNG, such as 22x22 scaled down.
QPixmap TKepTarForm::Betoltes(const QString& kontextus, const QString& fajlNev, int meret) const
{
    const QString meretMappa = QStringLiteral("%1x%1").arg(meret);
    // The theme's own drawing of that size is the sharpest.
    for (const QString& gyoker : m_utvonalak) {
        const QString png = QStringLiteral("%1/%2/%3/%4.png").arg(gyoker, meretMappa, kontextus, fajlNev);
        if (QFileInfo::exists(png)) {
            const QImage kep(png);
            // A file that exists but cannot be decoded does not end the search; the next folder is
            // tried.
            if (!kep.isNull())
                return Meretre(kep, meret);
        }
    }
    // Then the scalable drawing (when the SVG image plugin is there).
    for (const QString& gyoker : m_utvonalak) {
        const QString svg = QStringLiteral("%1/scalable/%2/%3.svg").arg(gyoker, kontextus, fajlNev);
        if (!QFileInfo::exists(svg))
            continue;
        QImageReader olvaso(svg);
        // Has to be set before read(), so that the SVG is drawn at the target size and not scaled
        // afterwards as a bitmap.
        olvaso.setScaledSize(QSize(meret, meret));
        const QImage kep = olvaso.read();
        if (!kep.isNull())
            return Meretre(kep, meret);
    }
    // Then the nearest other size, larger first.
    for (const QString& gyoker : m_utvonalak) {
        QImage legjobb;
        for (int m : kPngMeretek) {
            // An arg() call fills the lowest marker left, so m goes into both places of %2 and 32
            // gives the folder 32x32. A missing file simply yields a null image, so no separate
            // check for existence is needed.
            const QImage kep(QStringLiteral("%1/%2x%2/%3/%4.png").arg(gyoker).arg(m).arg(kontextus, fajlNev));
            if (kep.isNull())
                continue;
            // The choice grows until it reaches meret. With all four sizes present and meret 20,
            // 16 is taken first, 22 replaces it, and 24 is refused because 22 is no longer below
            // 20. For 48 the choice ends at 32, which is then scaled up.
            if (legjobb.isNull() || (legjobb.width() < meret && kep.width() > legjobb.width()))
                legjobb = kep;
        }
        // Here the folder counts before the size: the first one with a usable PNG ends the search,
        // even if a later folder has a closer size.
        if (!legjobb.isNull())
            return Meretre(legjobb, meret);
    }
    // Last, whatever icon theme the desktop has.
    const QIcon tema = QIcon::fromTheme(fajlNev);
    // No Meretre follows, so the picture can be smaller than meret when the theme has only smaller
    // ones.
    if (!tema.isNull())
        return tema.pixmap(meret, meret);
    return {};
}

// Returns the picture from the cache or loads it at the size given in the table. The cache is
// filled without a lock and QPixmap belongs to the user-interface thread, so call it from there.
QPixmap TKepTarForm::Kep(const QString& nev) const
{
    // The iterator tells a name that was not asked for yet from one stored with a null pixmap; a
    // plain value lookup would return null for both and repeat the search.
    const auto talalt = m_gyorstar.constFind(nev);
    if (talalt != m_gyorstar.constEnd())
        return *talalt;
    QPixmap kep;
    if (const KepLeiras* l = Leiras(nev))
        kep = Betoltes(QLatin1String(l->kontextus), QLatin1String(l->fajl), l->meret);
    // Unknown names and failed loads are stored as well. A missing picture costs one search, and
    // an icon installed later is not noticed by this instance.
    m_gyorstar.insert(nev, kep);
    return kep;
}

// A missing picture gives a null icon, which the caller can test with isNull().
QIcon TKepTarForm::Ikon(const QString& nev) const
{
    const QPixmap kep = Kep(nev);
    return kep.isNull() ? QIcon() : QIcon(kep);
}

// Lists the names in table order, whether or not their icons can be loaded on this machine.
QStringList TKepTarForm::KepNevek() const
{
    QStringList l;
    l.reserve(static_cast<qsizetype>(std::size(kKepek)));
    for (const KepLeiras& k : kKepek)
        l.append(QLatin1String(k.nev));
    return l;
}

// Reads the size from the table without loading anything; 0 means that the name is unknown. The
// pixmap from Kep can differ from it when the source image is not square.
int TKepTarForm::KepMeret(const QString& nev) const
{
    const KepLeiras* l = Leiras(nev);
    return l ? l->meret : 0;
}

// tulajdonos becomes the parent of an instance made by this call, and Qt deletes the instance
// together with that parent.
TKepTarForm* KepTarFormLetrehozasa(QObject* tulajdonos)
{
    return TEgyPeldany<TKepTarForm>::Letrehozas([tulajdonos] { return new TKepTarForm(tulajdonos); });
}

TKepTarForm* KepTarForm()
{
    // Made without an owner it is never freed, so no pixmap is destroyed after the
    // application object.
    return TEgyPeldany<TKepTarForm>::Letrehozas([] { return new TKepTarForm(nullptr); });
}

// Shortcut to the shared instance and its cache; the progress window gets its hourglass this way.
// The result is a null pixmap when the name is unknown or nothing could be loaded.
QPixmap Kep(const QString& nev)
{
    return KepTarForm()->Kep(nev);
}

QIcon Ikon(const QString& nev)
{
    return KepTarForm()->Ikon(nev);
}
