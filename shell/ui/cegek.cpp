/*
 * Shows the companies in a grid and runs new, modify, delete, backup, restore and refresh on them.
 * The constructor builds the actions, and the base window calls back through the overrides for its
 * connection, list source and settings key. New, modify and delete end in FrissitesIdre, which
 * notes the id to locate and reads the list again. The record dialog, the backup, the restore and
 * the main window's updates are reached through std::function hooks, which are tested for being
 * empty before they are called.
 */
#include "shell/ui/cegek.h"

#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QShowEvent>
#include <QTableView>
#include <cmath>

#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/ui/ablakmemoria.h"
#include "core/ui/homokora.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "masterdata/ui/torzsnyilvantartas.h"
#include "shell/cegeklogika.h"
#include "shell/ui/cegekmod.h"

namespace {

const QString kCim = QStringLiteral("Cégek karbantartása");

// Every action made here starts as the administrator's; a caller that wants it open to others
// clears the flag on the list's last element afterwards.
TNyilvMuvelet CegMuvelet(const char* nev, const QString& gomb, const QKeySequence& billentyu, const QString& kep,
                         std::function<void()> vegrehajtas)
{
    TNyilvMuvelet m = TTorzsNyilvantartas::MuveletLeiras(nev, gomb, billentyu);
    m.Gomb = gomb;
    m.GombKep = kep;
    m.Vegrehajtas = std::move(vegrehajtas);
    // Companies, their databases and their backups are the administrator's.
    m.Rendszergazda = true;
    return m;
}

// The id is copied out after a cancel too, when it is 0, so callers look at the returned bool
// first.
bool ModDialogusFuttatasa(QWidget* szulo, int modositandoId, int& mentettId)
{
    TCegekModForm f(szulo);
    f.ModositandoId = modositandoId;
    const bool ok = f.exec() == QDialog::Accepted;
    mentettId = f.MentettId;
    return ok;
}

} // namespace

TCegekForm::TCegekForm(QWidget* parent) : TNyilvantartasAblak(parent)
{
    setObjectName(QStringLiteral("CegekForm"));
    CegSzerkeszto = [this](int id, int& mentett) { return ModDialogusFuttatasa(this, id, mentett); };
    Modell()->SetOszlopok(
        {TTorzsNyilvantartas::OszlopLeiras("CEGNEV", QStringLiteral("Cég neve"), 48),
         TTorzsNyilvantartas::OszlopLeiras("UTOLSOMENTES", QStringLiteral("Utolsó mentés dátuma"), 23)});

    QList<TNyilvMuvelet> t;
    t << CegMuvelet("UjAct", QStringLiteral("Új cég"), QKeySequence(Qt::Key_Insert), QStringLiteral("Uj"),
                    [this] { UjCeg(); });
    t << CegMuvelet("ModositAct", QStringLiteral("Módosítás"), {}, QStringLiteral("Modosit"), [this] { Modositas(); });
    // No SorKell here, unlike at delete: on an empty list Modositas turns into a new company, so
    // the action has to run without a row.
    t.last().Modosito = true;
    t << CegMuvelet("TorlesAct", QStringLiteral("Törlés"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                    QStringLiteral("Torles"), [this] { Torles(); });
    t.last().SorKell = true;
    t << CegMuvelet("MentAct", QStringLiteral("Mentés"), QKeySequence(Qt::ALT | Qt::Key_M), QStringLiteral("Rendben"),
                    [this] {
                        // The hook is looked up when the action runs, so it may be set or replaced
                        // after the constructor.
                        if (MentesKezelo)
                            MentesKezelo(*this);
                    });
    t << CegMuvelet("VisszatoltesAct", QStringLiteral("Visszatöltés"), QKeySequence(Qt::ALT | Qt::Key_V),
                    QStringLiteral("Frissit"), [this] {
                        if (VisszatoltesKezelo)
                            VisszatoltesKezelo(*this);
                    });
    t << CegMuvelet("FrissitAct", QStringLiteral("Frissítés"), QKeySequence(Qt::Key_F5), QStringLiteral("Frissit"),
                    [this] { FrissitAct(); });
    // Refreshing changes no data, so this one action is open to other users as well.
    t.last().Rendszergazda = false;
    MuveletekHozzaadasa(t);
    Felepites(kCim, QStringLiteral("BigCegek"));

    // The list has one order at a time, told by the grid's titles.
    if (auto* l = findChild<QLabel*>(QStringLiteral("SorrendCimke")))
        l->hide();
    RendezesFelirat->hide();
    SugoGomb->setToolTip(QStringLiteral("Segítség az ablak használatához"));
    QFont f = KeresoMezo()->font();
    f.setBold(true);
    KeresoMezo()->setFont(f);
    // Both hooks are still empty at this point, so backup and restore start out disabled.
    KezelokIgazitasa();
}

// A hook counts as present when its std::function holds a target. The action and its button are
// switched separately, and one that does not exist is passed over.
void TCegekForm::KezelokIgazitasa()
{
    for (const auto& [nev, kezelo] :
         {std::pair{QStringLiteral("MentAct"), static_cast<bool>(MentesKezelo)},
          std::pair{QStringLiteral("VisszatoltesAct"), static_cast<bool>(VisszatoltesKezelo)}}) {
        if (QAction* a = Muvelet(nev))
            a->setEnabled(kezelo);
        if (TAlakosGomb* g = MuveletGomb(nev))
            g->setEnabled(kezelo);
    }
}

QString TCegekForm::KijeloltCegnev() const
{
    return AktualisErtek(QStringLiteral("CEGNEV")).toString();
}

QString TCegekForm::KijeloltAdatbazis() const
{
    return AktualisErtek(QStringLiteral("ADATBAZIS")).toString();
}

int TCegekForm::CegekSzama() const
{
    return Modell()->rowCount();
}

void TCegekForm::FrissitesIdre(int cegId)
{
    // The id has to be stored before Frissites, because the reading it starts is what locates the
    // row.
    VisszaallitandoId = cegId;
    Frissites();
}

QSqlDatabase TCegekForm::Kapcsolat() const
{
    return DataModule1().RendszerConnection();
}

QString TCegekForm::TempTabla() const
{
    return QStringLiteral("#tempcegek");
}

QString TCegekForm::GridParameterKulcs() const
{
    // The grid's saved settings are kept under this text; with another text the users' stored
    // layout would no longer be found.
    return QStringLiteral("Cégek karbantartása V2");
}

QString TCegekForm::NevMezo() const
{
    return QStringLiteral("CEGNEV");
}

bool TCegekForm::TempTablaKeszites(QStringList&)
{
    // The list reads CEGEK itself: there is no filter to keep.
    return false;
}

TNyilvForras TCegekForm::ListaForras() const
{
    return CegekForras();
}

QString TCegekForm::FejlecSzoveg(int) const
{
    return kCim;
}

// There is nothing to store, since MegnyitasElott switches the quick filter off for this window.
void TCegekForm::VillamSzuresBeallitas(const QString&, int)
{}

void TCegekForm::MegnyitasElott()
{
    // Overrides the user's general quick filter setting, so typing in the grid searches instead of
    // filtering.
    VillamSzures = false;
    RendezettMezo = QStringLiteral("CEGNEV");
    // Hooks set between construction and showing take effect here, without a call by their owner.
    KezelokIgazitasa();
}

void TCegekForm::ListaFrissult()
{
    if (CegListaFrissult)
        CegListaFrissult(CegekSzama());
}

void TCegekForm::showEvent(QShowEvent* e)
{
    TNyilvantartasAblak::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; going on would reset the size and move the selection.
    if (e->spontaneous())
        return;
    // A smaller window than the registers': the default size, then the saved one.
    const int szelesseg = static_cast<int>(std::lround(logicalDpiX() / 96.0 * 661));
    // Only the width follows the screen's DPI: 661 at 96 DPI, and at 144 DPI 991.5, rounded to
    // 992. The height stays 510.
    setMinimumSize(szelesseg, 510);
    resize(szelesseg, 510);
    AblakMeretBetoltese(this);
    AblakElhelyezes(this);
    Pozicionalas(Main().AktualisCegId);
    Racs()->setFocus();
}

void TCegekForm::UjCeg()
{
    Szerkesztes(0);
}

void TCegekForm::Modositas()
{
    if (!VanSor()) {
        UjCeg();
        return;
    }
    Szerkesztes(AktualisId());
}

void TCegekForm::Szerkesztes(int modositandoId)
{
    int mentett = 0;
    if (!CegSzerkeszto || !CegSzerkeszto(modositandoId, mentett))
        return;
    FrissitesIdre(mentett);
    const int aktualis = Main().AktualisCegId;
    // The name is taken from the selected row, so that row must really be the current company: had
    // it vanished from the list meanwhile, another row's name would reach the main window. A new
    // company (0) is never reported as a rename.
    if (modositandoId != 0 && mentett == aktualis && AktualisId() == aktualis && AktualisCegAtnevezve)
        AktualisCegAtnevezve(KijeloltCegnev());
}

void TCegekForm::Torles()
{
    if (!VanSor())
        return;
    const int id = AktualisId();
    // The company in use is refused before the question, so the user is not asked about something
    // that cannot be done.
    if (id == Main().AktualisCegId) {
        FigyelmeztetoUzenet(CegAktualisNemTorolhetoUzenet);
        return;
    }
    if (!IgenNemKerdes(QStringLiteral("Törlés"), CegTorlesKerdes, AlapValasz::Nem))
        return;
    CegTorlesEredmeny e;
    {
        // The block limits the life of Homokora to the deletion, so it is gone before the message
        // below appears.
        Homokora homokora;
        e = CegTorlese(DataModule1().RendszerConnection(), NyitottSzerverKapcsolat(), id, Main().AktualisCegId);
    }
    if (e != CegTorlesEredmeny::Torolve) {
        FigyelmeztetoUzenet(CegTorlesUzenet(e));
        return;
    }
    // The deleted id can no longer be located; 0 stands for no company, so the first row is
    // selected.
    FrissitesIdre(0);
}

void TCegekForm::FrissitAct()
{
    FrissitesIdre(AktualisId());
}

void TCegekForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("cegek.htm"));
}
