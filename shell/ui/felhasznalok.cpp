/*
 * Shows the program's user accounts in a register window and offers adding, changing, deleting,
 * setting rights and refreshing. The constructor describes the columns and actions, and the base
 * class builds the window from them and asks the small overrides for its data source and texts.
 * Each operation works on the current row's id. Those that change the list put the row to return
 * to in VisszaallitandoId and then call Frissites, in that order.
 */
#include "shell/ui/felhasznalok.h"

#include <QShowEvent>
#include <QTableView>

#include "core/datamodule.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "masterdata/ui/torzsnyilvantartas.h"
#include "shell/felhasznalologika.h"
#include "shell/ui/felhasznalomod.h"
#include "shell/ui/jogosultsagok.h"

namespace {

// An action with its button, caption and key.
TNyilvMuvelet MuveletSor(const char* nev, const QString& felirat, const QKeySequence& billentyu, bool sorKell,
                         std::function<void()> vegrehajtas)
{
    // The caption serves as the button's text too; callers add the picture and other details to
    // the returned value.
    TNyilvMuvelet m = TTorzsNyilvantartas::MuveletLeiras(nev, felirat, billentyu, {}, sorKell);
    m.Gomb = felirat;
    m.Vegrehajtas = std::move(vegrehajtas);
    return m;
}

} // namespace

TFelhasznalokForm::TFelhasznalokForm(QWidget* parent) : TNyilvantartasAblak(parent)
{
    setObjectName(QStringLiteral("FelhasznalokForm"));
    HelyiMenuFejlec = QStringLiteral("Felhasználóhoz kapcsolódó műveletek:");
    RendezettMezo = QStringLiteral("FULLNAME");
    Modell()->SetOszlopok({TTorzsNyilvantartas::OszlopLeiras("LOGINNAME", QStringLiteral("Bejelentkezési név"), 25),
                           TTorzsNyilvantartas::OszlopLeiras("FULLNAME", QStringLiteral("Teljes név"), 40)});

    QList<TNyilvMuvelet> t;
    t << MuveletSor("UjAct", QStringLiteral("Új fiók"), QKeySequence(Qt::Key_Insert), false, [this] { UjFiok(); });
    t.last().GombKep = QStringLiteral("Uj");
    // No row is required here, unlike for deletion and rights: on an empty list Modositas opens
    // the editor with id 0, just as for a new account.
    t << MuveletSor("ModositasAct", QStringLiteral("Módosítás"), {}, false, [this] { Modositas(); });
    t.last().GombKep = QStringLiteral("Modosit");
    t.last().Helyi = t.last().Felirat;
    t.last().Modosito = true;
    t << MuveletSor("TorlesAct", QStringLiteral("Törlés"), QKeySequence(Qt::CTRL | Qt::Key_Delete), true,
                    [this] { Torles(); });
    t.last().GombKep = QStringLiteral("Torles");
    t.last().Helyi = t.last().Felirat;
    t << MuveletSor("JogosultsagAct", QStringLiteral("Jogosultság"), QKeySequence(Qt::ALT | Qt::Key_J), true,
                    [this] { Jogosultsag(); });
    t.last().GombKep = QStringLiteral("Jogosultsagok");
    t.last().Helyi = t.last().Felirat;
    t << MuveletSor("FrissitesAct", QStringLiteral("Frissítés"), QKeySequence(Qt::Key_F5), false,
                    [this] { FrissitesGomb(); });
    t.last().GombKep = QStringLiteral("Frissit");
    t.last().GombJobbra = true;
    MuveletekHozzaadasa(t);
    Felepites(FelhasznalokCim, QStringLiteral("BigBejelentkezes"));
    // The width follows the screen's resolution, 780 at 96 dpi and 975 at 120 dpi, while the
    // height stays fixed.
    resize(780 * logicalDpiX() / 96, 500);

    // Both windows are run through replaceable functions, so a caller can answer in the user's
    // place without a modal loop.
    SzerkesztoFuttatas = [](TFelhasznalokModForm& szerk) { return szerk.exec(); };
    JogosultsagFuttatas = [](TJogosultsagokForm& jog) { return jog.exec(); };
}

void TFelhasznalokForm::showEvent(QShowEvent* e)
{
    TNyilvantartasAblak::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; the size the user has chosen must survive them.
    if (e->spontaneous())
        return;
    // A narrow window of two columns, not the wide one of the registers: the register's
    // minimum is taken back, and a window left at it gets its own width.
    const int registerMinimum = 1024 * logicalDpiX() / 96;
    setMinimumSize(601 * logicalDpiX() / 96, 400);
    // At 96 dpi a window 1024 wide or narrower goes back to 780, while one of 1300 keeps its
    // width.
    if (width() <= registerMinimum)
        resize(780 * logicalDpiX() / 96, height());
}

QSqlDatabase TFelhasznalokForm::Kapcsolat() const
{
    return DataModule1().RendszerConnection();
}

QString TFelhasznalokForm::TempTabla() const
{
    return QStringLiteral("#tempfelhasznalok");
}

QString TFelhasznalokForm::GridParameterKulcs() const
{
    return FelhasznalokCim;
}

QString TFelhasznalokForm::NevMezo() const
{
    return QStringLiteral("FULLNAME");
}

bool TFelhasznalokForm::TempTablaKeszites(QStringList&)
{
    // The list is read straight from the table: it has no filter.
    return false;
}

TNyilvForras TFelhasznalokForm::ListaForras() const
{
    return FelhasznaloListaForras();
}

QString TFelhasznalokForm::FejlecSzoveg(int) const
{
    return FelhasznalokCim;
}

void TFelhasznalokForm::VillamSzuresBeallitas(const QString&, int)
{}

void TFelhasznalokForm::MegnyitasElott()
{
    RendezettMezo = QStringLiteral("FULLNAME");
}

// Shared by adding and changing, where id 0 means a new account. The grid is disabled while the
// editor runs and gets the focus back whatever the result. A cancelled editor leaves the list as
// it was; an accepted one reloads it and returns to the saved account, which for a new one is
// known only from MentettId.
void TFelhasznalokForm::SzerkMeghivas(int id)
{
    TFelhasznalokModForm szerk(this);
    szerk.ModositandoId = id;
    Racs()->setEnabled(false);
    const int eredmeny = SzerkesztoFuttatas(szerk);
    Racs()->setEnabled(true);
    Racs()->setFocus();
    if (eredmeny != QDialog::Accepted)
        return;
    VisszaallitandoId = szerk.MentettId;
    Frissites();
}

void TFelhasznalokForm::UjFiok()
{
    SzerkMeghivas(0);
}

void TFelhasznalokForm::Modositas()
{
    SzerkMeghivas(VanSor() ? AktualisId() : 0);
}

void TFelhasznalokForm::Torles()
{
    const int id = AktualisId();
    // The administrator's account is refused before the question, so the user is not asked to
    // confirm something that cannot happen.
    if (id == RendszergazdaFelhasznaloId) {
        FigyelmeztetoUzenet(RendszergazdaNemTorolhetoUzenet);
        return;
    }
    if (!IgenNemKerdes(QStringLiteral("Törlés"), FelhasznaloTorlesKerdes, AlapValasz::Nem))
        return;
    try {
        // A database error ends the operation with a message, and the list is not reloaded.
        FelhasznaloTorlese(Kapcsolat(), id);
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(FelhasznaloTorlesHibaUzenet);
        return;
    }
    // The deleted row can no longer be found, so no id is given to return to.
    VisszaallitandoId = 0;
    Frissites();
}

void TFelhasznalokForm::Jogosultsag()
{
    const int id = AktualisId();
    if (id == RendszergazdaFelhasznaloId) {
        FigyelmeztetoUzenet(RendszergazdaNemKorlatozhatoUzenet);
        return;
    }
    TJogosultsagokForm jog(this);
    jog.FelhasznaloId = id;
    jog.FelhasznaloNev = AktualisErtek(QStringLiteral("FULLNAME")).toString();
    // The result is not used and the list is not reloaded: its two columns show names, not rights.
    JogosultsagFuttatas(jog);
    Racs()->setFocus();
}

void TFelhasznalokForm::FrissitesGomb()
{
    // Remembers the current row, so that the reload does not lose the user's place.
    VisszaallitandoId = AktualisId();
    Frissites();
}

void TFelhasznalokForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("felhasznalok.htm"));
}
