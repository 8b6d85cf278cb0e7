/*
 * Leads the user through backup and restore: questions, file choice, the work under a progress
 * window, then messages. The button handlers check that the program runs on the server machine and
 * lead to four actions, which can also be called directly. Both backups share one flow; each
 * restore has its own, because the connections it closes differ. The actions stop at the first
 * refusal or failure and return false. A restore closes the connections to the databases it
 * replaces, so it must either reopen them after a failure or end the program after success. The
 * file chooser and the program's ending are replaceable functions.
 */
#include "shell/ui/cegmentesablak.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

#include "core/cegmentes.h"
#include "core/datamodule.h"
#include "core/fajlrutinok.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/ui/folyamatban.h"
#include "core/uzenet.h"
#include "shell/leallitas.h"

namespace {

const QString kBeallitasok = QStringLiteral("Beállítások");
const QString kMentesPath = QStringLiteral("Mentés path");
const QString kCegSzuro = QStringLiteral("Összes cégadat mentés fájl (*.grm)");
const QString kRendszerSzuro = QStringLiteral("Összes rendszermentés fájl (*.grs)");

// The default chooser. A save dialog accepts a name that does not exist yet, an open dialog only
// an existing file; a name typed without an extension gets k.kiterjesztes.
QString AlapFajlValaszto(QWidget* szulo, const MentesFajlKerdes& k)
{
    QFileDialog d(szulo, k.cim, k.mappa, k.szuro);
    d.setAcceptMode(k.mentes ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(k.mentes ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setDefaultSuffix(k.kiterjesztes);
    if (!k.javasoltNev.isEmpty())
        d.selectFile(QDir(k.mappa).filePath(k.javasoltNev));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().first();
}

// Holds the chooser in use. The reference lets SetMentesFajlValaszto replace it in place, and the
// static is set up at the first call, so it does not depend on the order in which globals are
// initialised.
MentesFajlValaszto& FajlValaszto()
{
    static MentesFajlValaszto v = AlapFajlValaszto;
    return v;
}

// Kept the same way as the chooser. The default only asks the event loop to end and then returns,
// so the code after a call to it still runs.
ProgramLeallito& Leallito()
{
    static ProgramLeallito l = [] { QCoreApplication::exit(0); };
    return l;
}

// Reads with the same first three arguments that FajlValasztas writes with; if one side changes,
// the last folder is no longer found.
QString MentesMappa()
{
    return GetRegFuggo(true, kBeallitasok, kMentesPath, Main().ProgramUtvonal);
}

// The dialog's answer; the folder is kept for the next time. Empty: cancelled (told).
QString FajlValasztas(QWidget* szulo, MentesFajlKerdes k, const QString& megszakitva)
{
    // Overwrites whatever folder the caller gave, which is why the callers leave that field empty.
    // k is a copy, so their question stays as it was.
    k.mappa = MentesMappa();
    const QString fajl = FajlValaszto()(szulo, k);
    if (fajl.isEmpty()) {
        FigyelmeztetoUzenet(megszakitva);
        return {};
    }
    // Stored as soon as a file is chosen, so the folder is remembered even if the work fails
    // later. On Windows, D:\Mentes\a.grm is first turned into D:/Mentes/a.grm.
    SetRegFuggo(true, kBeallitasok, kMentesPath, ExtractUtvonal(QDir::fromNativeSeparators(fajl)));
    return fajl;
}

QString MentesMegszakitva()
{
    return QStringLiteral("Mentési folyamat megszakítva!");
}
QString VisszatoltesMegszakitva()
{
    return QStringLiteral("Visszatöltési folyamat megszakítva!");
}

// Compares the two machine names exactly, letter case included. funkcio is the button's name, used
// only in the message.
bool SzerverGepen(const QString& funkcio)
{
    const MainAllapot& a = Main();
    if (a.AktualisGepNev == a.SzerverGepNev)
        return true;
    FigyelmeztetoUzenet(
        QStringLiteral("A %1 funkció csak a kiszolgáló gépről (%2) indítható!").arg(funkcio, a.SzerverGepNev));
    return false;
}

void Uzenetek(const QStringList& uzenetek)
{
    for (const QString& u : uzenetek)
        FigyelmeztetoUzenet(u);
}

// An empty result has already been reported to the user, so callers just return.
std::optional<MentesKornyezet> Kornyezet()
{
    std::optional<MentesKornyezet> k = ProgramMentesKornyezete();
    if (!k)
        KiszolgaloKapcsolodasHibaUzenet(Main().Adatforras);
    return k;
}

// Despite its name it only ends the program; starting it again is left to the user, who is told so
// first.
void Ujrainditas()
{
    FigyelmeztetoUzenet(QStringLiteral("A visszatöltés után a program azonnali újraindítása szükséges!"));
    Leallito()();
}

// Called when the progress window is gone and before the messages appear, so that they come up
// with the maintenance window in front. A null szulo is accepted.
void Visszahoz(QWidget* szulo)
{
    if (szulo) {
        szulo->raise();
        szulo->activateWindow();
    }
}

} // namespace

// An empty v brings the default dialog back. The old chooser is copied out first, because the
// assignment overwrites it.
MentesFajlValaszto SetMentesFajlValaszto(MentesFajlValaszto v)
{
    MentesFajlValaszto regi = FajlValaszto();
    FajlValaszto() = v ? std::move(v) : MentesFajlValaszto(AlapFajlValaszto);
    return regi;
}

// Here an empty l is stored as it is, without a return to the default, so pass something callable;
// to undo a replacement, pass the returned value back.
ProgramLeallito SetProgramLeallito(ProgramLeallito l)
{
    ProgramLeallito regi = Leallito();
    Leallito() = std::move(l);
    return regi;
}

namespace {

// The texts are pointers to literals, which live as long as the program, so copying a MenuPont is
// cheap and leaves nothing dangling.
struct MenuPont {
    const char16_t* felirat;
    const char16_t* nev;
    bool (*muvelet)(const CegMentesHivas&);
};

// A menu of two items, the first the default.
QMenu* KetPontosMenu(const CegMentesHivas& h, const QString& nev, const MenuPont& elso, const MenuPont& masodik)
{
    auto* m = new QMenu(h.szulo);
    m->setObjectName(nev);
    for (const MenuPont& p : {elso, masodik}) {
        QAction* a = m->addAction(QString::fromUtf16(p.felirat));
        a->setObjectName(QString::fromUtf16(p.nev));
        // h is captured by value because the menu is returned to the caller and may outlive the
        // object h refers to. With m as the context, the connection ends with the menu. The
        // action's bool result is dropped here.
        QObject::connect(a, &QAction::triggered, m, [h, f = p.muvelet] { f(h); });
    }
    m->setDefaultAction(m->actions().constFirst());
    return m;
}

} // namespace

QMenu* MentesMenuKeszites(const CegMentesHivas& h)
{
    return KetPontosMenu(
        h, QStringLiteral("MentMenu"),
        {u"Kiválasztott cég adatainak elmentése", u"Kivlasztottcgmentse1", &KivalasztottCegMentese},
        {u"Aktuális rendszerállapot (összes cég) elmentése", u"Teljesrendszersszescgmentse1", &TeljesRendszerMentese});
}

QMenu* VisszatoltesMenuKeszites(const CegMentesHivas& h)
{
    return KetPontosMenu(
        h, QStringLiteral("ToltMenu"),
        {u"Kiválasztott cég adatainak visszatöltése", u"Kivlasztottcgvisszatltse1", &KivalasztottCegVisszatoltese},
        {u"Korábbi rendszerállapot (összes cég) helyreállítása", u"Teljesrendszervisszatltse1",
         &TeljesRendszerVisszatoltese});
}

void MentesGombKezelo(const CegMentesHivas& h)
{
    if (!SzerverGepen(QStringLiteral("Mentés")))
        return;
    // With a single company the full backup covers it as well, so there is nothing to choose. Any
    // other count, 0 included, goes on to the menu.
    if (h.cegekSzama == 1) {
        TeljesRendszerMentese(h);
        return;
    }
    QMenu* m = MentesMenuKeszites(h);
    m->exec(h.menuHelye);
    // The menu has h.szulo as its parent and would otherwise stay until that window is destroyed,
    // one more for each click.
    m->deleteLater();
}

void VisszatoltesGombKezelo(const CegMentesHivas& h)
{
    if (!SzerverGepen(QStringLiteral("Visszatöltés")))
        return;
    QMenu* m = VisszatoltesMenuKeszites(h);
    m->exec(h.menuHelye);
    m->deleteLater();
}

namespace {

using MentesMunka = std::function<MentesEredmeny(const MentesKornyezet& k, const QString& fajl, FolyamatbanMunka& m)>;

// A backup by the rules of both menu items: the question, the save dialog, the work with the
// window disabled, its messages, the success message and the refreshed list.
bool MentesFolyamat(const CegMentesHivas& h, const QString& kerdes, const MentesFajlKerdes& fajlKerdes,
                    const MentesMunka& munka)
{
    // Question, file, server: the server is contacted only after the user has agreed and chosen a
    // file, so a cancel costs nothing.
    if (!IgenNemKerdes(QStringLiteral("Figyelem"), kerdes))
        return false;
    const QString fajl = FajlValasztas(h.szulo, fajlKerdes, MentesMegszakitva());
    if (fajl.isEmpty())
        return false;
    std::optional<MentesKornyezet> k = Kornyezet();
    if (!k)
        return false;
    MentesEredmeny e;
    {
        // The block ends the progress window before the messages below are shown; without it they
        // would appear while the maintenance window is still disabled.
        FolyamatbanMunka m(h.szulo);
        e = munka(*k, fajl, m);
    }
    Visszahoz(h.szulo);
    // Shown before the result is looked at, so messages that come with a successful backup reach
    // the user too.
    Uzenetek(e.uzenetek);
    if (!e.siker)
        return false;
    InformacioUzenet(QStringLiteral("A mentés sikeresen befejeződött!"));
    if (h.frissites)
        h.frissites();
    return true;
}

} // namespace

bool KivalasztottCegMentese(const CegMentesHivas& h)
{
    return MentesFolyamat(
        h,
        QStringLiteral("FIGYELEM!\n\nÖn a(z) %1 adatainak elmentésére készül!\n\nBiztos benne, hogy szeretné "
                       "elindítani a mentési folyamatot?")
            .arg(h.cegnev),
        {true, QStringLiteral("Mentés helye"), {}, CegMentesJavasoltNev(h.cegnev), kCegSzuro, QStringLiteral("grm")},
        [&h](const MentesKornyezet& k, const QString& fajl, FolyamatbanMunka&) {
            // Unlike the full backup, this reports no steps, so the progress object goes unused.
            // Capturing h by reference is fine, since MentesFolyamat runs the work before it
            // returns.
            return AdatbazisMentes(k, fajl, false, QString(), h.cegId);
        });
}

bool TeljesRendszerMentese(const CegMentesHivas& h)
{
    return MentesFolyamat(
        h,
        QStringLiteral("FIGYELEM!\n\nÖn a teljes rendszer elmentésére készül!\nA teljes mentés magába foglalja az "
                       "összes cég adatainak, valamint a rendszeradatbázis tartalmának mentését is!\n\nA későbbi "
                       "teljes visszatöltéshez a mentés folyamán létrehozott összes fájlra szükség lesz!\n\nBiztos "
                       "benne, hogy szeretné elindítani a mentési folyamatot?"),
        {true, QStringLiteral("Mentés helye"), {}, RendszerMentesJavasoltNev, kRendszerSzuro, QStringLiteral("grs")},
        [&h](const MentesKornyezet& k, const QString& fajl, FolyamatbanMunka& m) {
            // The list is reloaded before the backup starts, and MentesFolyamat reloads it once
            // more after success.
            if (h.frissites)
                h.frissites();
            return TeljesMentes(k, fajl, QDate::currentDate(), [&m](const QString&, int pozicio, int lepesek) {
                // The first step also sets the length of the bar: a report of 1 of 4 calls Sav(4)
                // and then Lepes(1), while 2 of 4 only calls Lepes(2). The text of the report is
                // not shown.
                if (pozicio == 1)
                    m.Sav(lepesek);
                m.Lepes(pozicio);
            });
        });
}

// The order matters: everything that can refuse the file or be declined by the user comes before
// the connection is closed, so those exits have nothing to undo.
bool KivalasztottCegVisszatoltese(const CegMentesHivas& h)
{
    if (!IgenNemKerdes(
            QStringLiteral("Figyelem"),
            QStringLiteral("FIGYELEM!\n\nÖn a(z) %1 adatainak fájlból történő visszatöltésére készül! A "
                           "visszatöltés során a jelenlegi adatok felülírásra kerülnek!\n\nAz adatok "
                           "visszatöltését akkor ajánlott elindítani, amikor más felhasználók nem használják "
                           "a programot ebbe a cégbe bejelentkezve!\n\nBiztos benne, hogy szeretné felülírni "
                           "az eddigi adatokat?")
                .arg(h.cegnev),
            AlapValasz::Nem))
        return false;
    // The filter also offers *._grm files, which the save dialog for a company does not.
    const QString fajl = FajlValasztas(h.szulo,
                                       {false,
                                        QStringLiteral("Visszatölteni kívánt állomány megadása"),
                                        {},
                                        {},
                                        QStringLiteral("Összes cégadat mentés fájl (*.grm *._grm)"),
                                        QStringLiteral("grm")},
                                       VisszatoltesMegszakitva());
    if (fajl.isEmpty())
        return false;
    std::optional<MentesKornyezet> k = Kornyezet();
    if (!k)
        return false;
    const VisszatoltesEllenorzes v = MentesInformacioEllenorzese(*k, fajl, false);
    if (!v.rendben) {
        FigyelmeztetoUzenet(v.hiba);
        return false;
    }
    // An empty text means there is nothing to ask. Otherwise the user must agree once more, with
    // No as the default answer.
    const QString kerdes = MasCegMenteseKerdes(v.info, h.cegnev);
    if (!kerdes.isEmpty() && !IgenNemKerdes(QStringLiteral("Figyelem"), kerdes, AlapValasz::Nem))
        return false;

    // The current company's connection must let its database go; it returns when nothing changed.
    const bool aktualis = Main().AktualisCegId == h.cegId;
    if (aktualis)
        DataModule1().MainConnection().close();
    MentesEredmeny e;
    {
        FolyamatbanMunka munka(h.szulo);
        e = CegVisszatoltes(*k, fajl, h.cegId);
    }
    Visszahoz(h.szulo);
    Uzenetek(e.uzenetek);
    if (!e.siker) {
        // The program keeps running after a failure and needs its connection again. After success
        // it is left closed, as Ujrainditas ends the program.
        if (aktualis)
            DataModule1().MainConnection().open();
        return false;
    }
    InformacioUzenet(QStringLiteral("A visszatöltés sikeresen befejeződött!"));
    // Only a restore of the company in use forces the program to end; for another company a fresh
    // list is enough.
    if (aktualis)
        Ujrainditas();
    else if (h.frissites)
        h.frissites();
    return true;
}

bool TeljesRendszerVisszatoltese(const CegMentesHivas& h)
{
    if (!IgenNemKerdes(
            QStringLiteral("Figyelem"),
            QStringLiteral("FIGYELEM!\n\nÖn egy korábbi rendszerállapot helyreállítására készül!\nA korábbi "
                           "rendszerállapot helyreállításával a jelenlegi adatok az összes cégben el fognak "
                           "veszni!\n\nKérjük a visszatöltést csak akkor indítsa el, ha más felhasználók "
                           "jelenleg nem használják a programot!\n\nBiztos benne, hogy szeretné felülírni az "
                           "eddigi összes adatot a korábbi rendszerállapot szerint?"),
            AlapValasz::Nem))
        return false;
    const QString fajl = FajlValasztas(h.szulo,
                                       {false,
                                        QStringLiteral("Visszatölteni kívánt állomány megadása"),
                                        {},
                                        {},
                                        kRendszerSzuro,
                                        QStringLiteral("grs")},
                                       VisszatoltesMegszakitva());
    if (fajl.isEmpty())
        return false;
    MentesEredmeny e;
    // Becomes true just before the connections are closed. It tells a failed check, where they are
    // still open, from a failed restore, where they have to be reopened.
    bool csere = false;
    {
        FolyamatbanMunka munka(h.szulo);
        munka.Uzenet(QStringLiteral("Kapcsolódás a kiszolgálóhoz"));
        std::optional<MentesKornyezet> k = ProgramMentesKornyezete();
        if (!k) {
            KiszolgaloKapcsolodasHibaUzenet(Main().Adatforras);
            return false;
        }
        // Every file is checked before any database is touched.
        TeljesVisszatoltesTerv terv;
        // Fills terv, which the restore below works from, so the restore must not run unless this
        // check succeeded.
        e = TeljesVisszatoltesEllenorzese(*k, fajl, terv);
        if (e.siker) {
            csere = true;
            DataModule1().MainConnection().close();
            DataModule1().RendszerConnection().close();
            e = TeljesVisszatoltes(*k, terv, [&munka](const QString& uzenet, int pozicio, int lepesek) {
                munka.Uzenet(uzenet);
                // A report without steps changes only the text and leaves the bar alone. With
                // steps, the first one sets the length: 1 of 3 calls Sav(3) and then Lepes(1).
                if (lepesek > 0) {
                    if (pozicio == 1)
                        munka.Sav(lepesek);
                    munka.Lepes(pozicio);
                }
            });
        }
    }
    Visszahoz(h.szulo);
    Uzenetek(e.uzenetek);
    if (!e.siker) {
        // Nothing was replaced: the program goes on with its data.
        if (csere) {
            // Both connections were closed above, so both must return before the list is reloaded
            // below.
            DataModule1().RendszerConnection().open();
            DataModule1().MainConnection().open();
        }
        if (h.frissites)
            h.frissites();
        return false;
    }
    InformacioUzenet(QStringLiteral("A visszatöltés sikeresen befejeződött!"));
    // The databases under both connections were replaced, so they are not reopened and, unlike
    // after the restore of one company, the program ends in every case.
    Ujrainditas();
    return true;
}
