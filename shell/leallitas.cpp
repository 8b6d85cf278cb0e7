/*
 * Holds the decisions and texts needed when a company is left: the day's backup file, the reminder
 * of an overdue backup and the question about unfinished invoice reports. Settings are read into a
 * struct that the caller passes on, so nothing is remembered here between calls. Automatamentes
 * builds the day's file name, makes the backup and only then gives the same name stem to
 * AutomataMentesRotacio, which finds older files by rebuilding their names day by day. The time
 * read by UtolsoMentes feeds both the reminder check and the reminder text.
 */
#include "shell/leallitas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/datamodule.h"
#include "core/datumrutinok.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "shell/inditaslepesek.h"

namespace {

const QString kBeallitasok = QStringLiteral("Beállítások");

int Szam(const QString& kulcs, int alap)
{
    bool ok = false;
    // The default goes in as text and is parsed like a stored value; text that is no whole number,
    // such as "abc", also ends in the default.
    const int n = GetRegFuggo(true, kBeallitasok, kulcs, QString::number(alap)).trimmed().toInt(&ok);
    return ok ? n : alap;
}

QString Sorok(QString s)
{
    // Each CR becomes one LF, so a CR LF pair would turn into two line breaks.
    return s.replace(u'\r', u'\n');
}

QString MentesIdoSzoveg(const QDateTime& ido)
{
    return ido.toString(QStringLiteral("yyyy.MM.dd. HH:mm:ss"));
}

} // namespace

LeallitasBeallitasok LeallitasBeallitasokBetoltese(const QString& programUtvonal)
{
    LeallitasBeallitasok b;
    // Only the exact text "1" switches the message on; any other stored text switches it off.
    b.KilepeskorUzenet = GetRegFuggo(true, kBeallitasok, QStringLiteral("Program kilépéskor üzenet"),
                                     QStringLiteral("1"))
                         == QStringLiteral("1");
    const int mod = Szam(QStringLiteral("Automatamentés programból"), 1);
    // Values outside 0 to 2 fall back to the daily mode: 3 and -1 both become 1.
    b.AutomataMentesMod = mod == 0 ? 0 : (mod == 2 ? 2 : 1);
    QString program = programUtvonal;
    // Strips every trailing separator, so "/opt/x//" gives "/opt/x" and a bare "/" becomes empty,
    // which leaves no default folder below.
    while (program.endsWith(u'/') || program.endsWith(u'\\'))
        program.chop(1);
    // Without a program folder there is no default folder (never one in the root).
    b.AutomataMentesMappa = GetRegFuggo(true, kBeallitasok, QStringLiteral("Automatamentés útvonal"),
                                        program.isEmpty() ? QString()
                                                          : program + QStringLiteral("/Automatikus mentés"));
    b.MaxFajlok = Szam(QStringLiteral("Automatamentés max fájlok"), 5);
    b.FigyelmeztetesNap = Szam(QStringLiteral("Mentés figyelmeztetés nap"), 7);
    return b;
}

QString AutomataMentesAlapNev(const QString& cegnev)
{
    return QStringLiteral("automata_mentés_zm_gralvinto_") + MentesCegnevResz(cegnev);
}

bool Automatamentes(const MentesKornyezet& k, int cegId, const LeallitasBeallitasok& b, bool szerverGepen,
                    const QDate& ma)
{
    // These checks come before any disk or database access, so a call that has nothing to do
    // leaves no folder behind.
    if (!szerverGepen || b.AutomataMentesMod == 0 || b.AutomataMentesMappa.trimmed().isEmpty())
        return false;
    const QString mappa = b.AutomataMentesMappa;
    if (!QFileInfo(mappa).isDir()) {
        // Permissions are narrowed only on a folder made here; one that already exists keeps its
        // own.
        if (!QDir().mkdir(mappa))
            return false;
        // The backups hold whole company databases.
        QFile::setPermissions(mappa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    std::optional<CegRekord> ceg;
    try {
        ceg = CegRekordBetoltese(k.rendszer, cegId);
    } catch (const AdatbazisHiba&) {
        // A database error ends as a plain false, because leaving the company must not be stopped
        // by it.
        return false;
    }
    if (!ceg)
        return false;
    // The stem comes from the company's present name, so files saved under a former name are
    // outside the rotation.
    const QString alap = AutomataMentesAlapNev(ceg->Cegnev);
    const QString datum = DatumStamp(ma);
    const QString cel = QDir(mappa).filePath(alap + u'_' + datum + QStringLiteral(".grm"));
    // In mode 1 the mere presence of today's file decides; its content is not looked at.
    if (QFileInfo::exists(cel) && b.AutomataMentesMod != 2)
        return false;
    // Rotation comes after this exit, so a failed backup never costs an older file.
    if (!AdatbazisMentes(k, cel, false, u'_' + datum, cegId).siker)
        return false;
    // The guard is needed: with 0 the rotation would delete every earlier daily file it finds.
    if (b.MaxFajlok > 0)
        AutomataMentesRotacio(mappa, alap, ma, b.MaxFajlok);
    return true;
}

void AutomataMentesRotacio(const QString& mappa, const QString& alapNev, const QDate& ma, int megtartott)
{
    const QDir d(mappa);
    // Starts at 1 for today's file, which is counted without looking for it and is never deleted.
    int szam = 1;
    for (int nap = 1; nap <= 365; ++nap) {
        const QString alap = d.filePath(alapNev + u'_' + DatumStamp(ma.addDays(-nap)));
        // A day without a ".grm" uses up no place in the count, and a lone ".gri" of that day
        // stays.
        if (!QFileInfo::exists(alap + QStringLiteral(".grm")))
            continue;
        // Keeping 3 with files 1, 3, 4 and 7 days old: the count reaches 2 and 3, which stay, then
        // 4 and 5, which go.
        if (++szam > megtartott) {
            QFile::remove(alap + QStringLiteral(".grm"));
            QFile::remove(alap + QStringLiteral(".gri"));
        }
    }
}

bool MentesEmlekeztetoEsedekes(const QDateTime& utolsoMentes, const QDate& ma, int napok)
{
    // Tested before the null time, so a switched-off reminder stays silent even for a company
    // never backed up.
    if (napok <= 0)
        return false;
    if (utolsoMentes.isNull())
        return true;
    // Counts calendar days: from 12 to 19 December is 7 whatever the hour. A backup dated after
    // today gives a negative number and is not due.
    return utolsoMentes.date().daysTo(ma) >= napok;
}

QString MentesEmlekeztetoSzoveg(MentesEmlekeztetoFajta fajta, const QString& szerverGepNev,
                                const QDateTime& utolsoMentes)
{
    const QString visszaallithato = QStringLiteral(
        "A mentésállomány alapján a jelenlegi állapot a későbbiekben bármikor visszaállítható!");
    // Carries its own leading blank line, so leaving it out leaves no gap in the text.
    const QString utolso = utolsoMentes.isNull()
                               ? QString()
                               : QStringLiteral("\n\nAz utolsó mentés dátuma: ") + MentesIdoSzoveg(utolsoMentes);
    switch (fajta) {
    case MentesEmlekeztetoFajta::RendszergazdaMasGepen:
        return szerverGepNev
               + QStringLiteral(" nevű kiszolgáló gépre bejelentkezve készítsen biztonsági mentést a program "
                                "adatairól!\n")
               + visszaallithato + utolso;
    case MentesEmlekeztetoFajta::RendszergazdaSzerveren:
        return QStringLiteral("A programból történő kilépés előtt készítsen adatairól biztonsági mentést!\n")
               + visszaallithato + utolso
               + QStringLiteral("\n\nKívánja megnyitni a mentés elkészítésére szolgáló ablakot?");
    // Leaves the switch for the return below, which also gives the function a result for every
    // path.
    case MentesEmlekeztetoFajta::Felhasznalo: break;
    }
    return QStringLiteral("Értesítse a Rendszergazdát, hogy készítsen biztonsági mentést a program adatairól!\n")
           + visszaallithato + utolso;
}

std::optional<QDateTime> UtolsoMentes(QSqlDatabase rendszer, int cegId)
{
    QSqlQuery q = PontosLekerdezes(rendszer);
    if (!LekerdezesProbalas(q, QStringLiteral("select UTOLSOMENTES from CEGEK where ID = ?"), {cegId}) || !q.next())
        return std::nullopt;
    // A NULL column becomes a null time inside a filled optional, which keeps "never" apart from
    // "could not be read".
    return q.value(0).isNull() ? QDateTime() : q.value(0).toDateTime();
}

QString NavKilepesKerdes(int n, bool navJog)
{
    // Without the right the question is about breaking off the exit, not about viewing invoices,
    // so a yes means something different to the caller.
    const QString kerdes = !navJog  ? QStringLiteral("Kívánja megszakítani az állományból történő kilépést?")
                           : n == 1 ? QStringLiteral("Szeretné megtekinteni a folyamatban lévő számlát?")
                                    : QStringLiteral("Szeretné megtekinteni a folyamatban lévő számlákat?");
    return Sorok(QStringLiteral("FIGYELEM!\r\r%1 db NAV bekötést érintő számla adatszolgáltatása még nem teljesült!\r"
                                "Az adatszolgáltatást legkésőbb a kiállítástól számított 24 órán belül kell megtenni, "
                                "az ezt meghaladó késedelmes adatszolgáltatás számlánként 500 ezer forint bírsággal "
                                "járhat!\rA programból most is kiléphet, de ebben az esetben gondoskodjon róla, hogy "
                                "legkésőbb 24 órán belül ismét indítsa el azt, hogy a feladási folyamat sikeresen "
                                "lezáruljon!\r\r"))
               .arg(n)
           + kerdes;
}

std::optional<MentesKornyezet> ProgramMentesKornyezete()
{
    const MainAllapot& a = Main();
    QSqlDatabase szerver = DataModule1().SzerverConnection();
    // Connects only when the server connection is not open yet; the system connection is taken
    // below as it stands.
    if (!szerver.isOpen()
        && !Kapcsolodas(SzerverConnectionNev, a.SQLJelszo, a.SQLFelhasznalo, true, a.Adatforras,
                        QStringLiteral("master")))
        return std::nullopt;
    MentesKornyezet k;
    // Fetched again because the handle above was taken before connecting.
    k.szerver = DataModule1().SzerverConnection();
    k.rendszer = DataModule1().RendszerConnection();
    k.rendszerAdatbazis = RendszerAdatbazisNev;
    k.programVerzio = a.ProgramVerzio;
    return k;
}
