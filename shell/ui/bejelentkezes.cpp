/*
 * One window serves two steps, a login with name and password or the choice of a company, and
 * BelepesMod() decides which. FormShow sets up the matching panel at each showing, and
 * RendbenActExecute asks the same question again to check the input. Success writes the result
 * into the shared Main() state, remembers it for the next time and closes the window with
 * accept(). The company step works for the user in Main().AktualisFelhasznaloId, so that has to be
 * set before the window is shown for it.
 */
#include "shell/ui/bejelentkezes.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "shell/bejelentkezeslogika.h"

namespace {
constexpr int kMezoHossz = 30;
constexpr int kTartalomSzelesseg = 360;
} // namespace

// Both panels are built once here; FormShow hides both and then shows the one needed.
TBejelentkezesForm::TBejelentkezesForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("BejelentkezesForm"));
    Fejlec(QStringLiteral("Bejelentkezés"), QStringLiteral("BigBejelentkezes"));

    auto* fo = new QVBoxLayout(Tartalom());
    fo->setContentsMargins(0, 0, 0, 0);

    JelszoPanel = new QWidget(Tartalom());
    JelszoPanel->setObjectName(QStringLiteral("JelszoPanel"));
    auto* jl = new QFormLayout(JelszoPanel);
    jl->setContentsMargins(0, 0, 0, 0);
    jl->setHorizontalSpacing(12);
    jl->setVerticalSpacing(10);
    EditLogin = new QLineEdit(JelszoPanel);
    EditLogin->setObjectName(QStringLiteral("EditLogin"));
    EditLogin->setMaxLength(kMezoHossz);
    EditPassword = new QLineEdit(JelszoPanel);
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    EditPassword->setMaxLength(kMezoHossz);
    EditPassword->setEchoMode(QLineEdit::Password);
    EditPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    jl->addRow(QStringLiteral("Felhasználónév:"), EditLogin);
    jl->addRow(QStringLiteral("Jelszó:"), EditPassword);
    fo->addWidget(JelszoPanel);

    CegvalPanel = new QWidget(Tartalom());
    CegvalPanel->setObjectName(QStringLiteral("CegvalPanel"));
    auto* cl = new QVBoxLayout(CegvalPanel);
    cl->setContentsMargins(0, 0, 0, 0);
    auto* cimke = new QLabel(QStringLiteral("Cégek listája:"), CegvalPanel);
    CegekLista = new QListWidget(CegvalPanel);
    CegekLista->setObjectName(QStringLiteral("CegekLista"));
    CegekLista->setMinimumHeight(180);
    cimke->setBuddy(CegekLista);
    cl->addWidget(cimke);
    cl->addWidget(CegekLista);
    fo->addWidget(CegvalPanel);
    Tartalom()->setFixedWidth(kTartalomSzelesseg);

    OKBtn = RendbenGombHozzaadasa(QStringLiteral("&Rendben"));
    MegseBtn = MegseGombHozzaadasa(QStringLiteral("Mégse"));

    // A double click takes the same path as the OK button, with the same checks.
    connect(CegekLista, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { RendbenActExecute(); });
}

// Gives 0 when no company is chosen. An item can be current without being selected, for instance
// through the keyboard focus, so both are required.
int TBejelentkezesForm::KivalasztottCegId() const
{
    const QListWidgetItem* i = CegekLista->currentItem();
    return i && i->isSelected() ? i->data(Qt::UserRole).toInt() : 0;
}

void TBejelentkezesForm::showEvent(QShowEvent* e)
{
    // A spontaneous event comes from the window system, for example when a minimized window is
    // restored. Setting up again then would wipe the typed password or the selected company.
    if (!e->spontaneous())
        FormShow();
    TAlapAblak::showEvent(e);
}

void TBejelentkezesForm::FormShow()
{
    JelszoPanel->hide();
    CegvalPanel->hide();
    if (BelepesMod()) {
        Fejlec(QStringLiteral("Bejelentkezés"), QStringLiteral("BigBejelentkezes"));
        JelszoPanel->show();
        // The last user's name is filled in, so the focus can go straight to the password.
        EditLogin->setText(LegutolsoFelhasznalo());
        EditPassword->clear();
        EditPassword->setFocus();
    } else {
        Fejlec(QStringLiteral("Cég kiválasztása"), QStringLiteral("BigCegek"));
        CegvalPanel->show();
        CegekBetoltese();
        CegekLista->setFocus();
    }
}

// On a database error the message is shown and the list stays empty, so no company can be chosen.
void TBejelentkezesForm::CegekBetoltese()
{
    CegekLista->clear();
    QList<CegAdat> cegek;
    try {
        cegek = BelepheroCegek(DataModule1().RendszerConnection(), Main().AktualisFelhasznaloId);
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        return;
    }
    const int legutolso = LegutolsoCeg();
    for (const CegAdat& c : std::as_const(cegek)) {
        // Passing the list as parent both appends the item and gives the list its ownership; the
        // id stored below is what KivalasztottCegId reads back.
        auto* i = new QListWidgetItem(c.Cegnev, CegekLista);
        i->setData(Qt::UserRole, c.Id);
        // The check for a positive id keeps 0 from counting as a remembered company.
        if (c.Id == legutolso && legutolso > 0) {
            CegekLista->setCurrentItem(i);
            i->setSelected(true);
        }
    }
    // When the remembered company is not among the listed ones, nothing is left preselected and
    // the user has to choose.
    if (!CegekLista->currentItem() || !CegekLista->currentItem()->isSelected())
        CegekLista->setCurrentRow(-1);
}

void TBejelentkezesForm::RendbenKattintas()
{
    RendbenActExecute();
}

void TBejelentkezesForm::RendbenActExecute()
{
    // Takes the focus out of the input field or the list before the check; a refused login puts it
    // back on the name.
    OKBtn->setFocus();
    MainAllapot& m = Main();
    QSqlDatabase rendszer = DataModule1().RendszerConnection();
    try {
        if (BelepesMod()) {
            const std::optional<FelhasznaloAdat> f = Bejelentkezes(rendszer, EditLogin->text(), EditPassword->text());
            if (!f) {
                // The focus is set before the message, so the user can correct the name as soon as
                // it is closed.
                EditLogin->setFocus();
                FigyelmeztetoUzenet(HibasBelepesUzenet);
                return;
            }
            BejelentkezettFelhasznaloBeallitasa(m, *f);
            // Reached only after an accepted login, so a mistyped name is never remembered.
            LegutolsoFelhasznaloMentese(EditLogin->text());
            accept();
            return;
        }
        const int cegId = KivalasztottCegId();
        // A refused choice, including the 0 of an empty selection if the check rejects it, leaves
        // the window open and Main() unchanged here.
        if (!CegValasztasEllenorzes(rendszer, cegId, m.AktualisFelhasznaloId))
            return;
        m.AktualisCegId = cegId;
        LegutolsoCegMentese(cegId);
        accept();
    } catch (const AdatbazisHiba& e) {
        // accept() is not reached after a database error, so the window stays open for another
        // attempt.
        HibaUzenet(e.Szoveg());
    }
}

void TBejelentkezesForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("bejelentkezes.htm"));
}
