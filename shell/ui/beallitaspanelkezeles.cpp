/*
 * Builds a settings page and moves its values between the stored settings and the controls.
 * Betoltes fills the controls through the inherited ErtekekPanelre and Mentes collects them with
 * ErtekekPanelrol, while the Enter choice and the wheel permission are converted by hand in both.
 * The backup folder field is read-only: its mouse and key events pass through eventFilter, which
 * opens the folder dialog. Whether the backup fields can be used follows the automatic backup
 * combo, both after a load and on each change.
 */
#include "shell/ui/beallitaspanelkezeles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/uzenet.h"
#include "shell/kezelesbeallitas.h"

TKezelesPanel::TKezelesPanel(QWidget* parent) : TBeallitasPanel("KezelesPanel", parent)
{
    auto* enter = Csoport("EnterCsoport", QStringLiteral("ENTER billentyű használata"));
    auto* el = new QVBoxLayout(enter);
    CBENTERKELL = new QRadioButton(QStringLiteral("Az ENTER billentyűt a mezők közötti navigáláshoz használom"), enter);
    CBENTERKELL->setObjectName(QStringLiteral("CBENTERKELL"));
    CBENTERNEMKELL = new QRadioButton(
        QStringLiteral("Az ENTER billentyűt az ablak elfogadásához használom (pl. Mentés gomb)"), enter);
    CBENTERNEMKELL->setObjectName(QStringLiteral("CBENTERNEMKELL"));
    el->addWidget(CBENTERKELL);
    el->addWidget(CBENTERNEMKELL);

    auto* egyeb = Csoport("EgyebCsoport", QStringLiteral("Egyéb"));
    auto* gl = new QVBoxLayout(egyeb);
    // These names are paired by position with KezelesJelolok(), so the order must match, and a
    // ninth entry there needs a ninth name here or the loop reads past the array.
    const char* nevek[] = {"CBFolyamatosRogzitesUzenet", "CBUgrasElsoZododora", "CBKilepKerdes",  "CBInfoPult",
                           "CBSzuroAblakKell",           "CBTermekSzurMemo",    "CBVillamszures", "CBKepGyorsnezet"};
    for (int i = 0; i < KezelesJelolok().size(); ++i)
        gl->addWidget(Jelolo(egyeb, nevek[i], KezelesJelolok()[i].felirat, KezelesJelolok()[i].ertek));
    // Made directly and not with Jelolo, because its stored value is inverted: checked is "0" and
    // unchecked is "1". Betoltes and Mentes do the conversion.
    CBMouseWheelRouting = new QCheckBox(
        QStringLiteral("Inaktív ablak görgetés Windows funkció használatának engedélyezése"), egyeb);
    CBMouseWheelRouting->setObjectName(QStringLiteral("CBMouseWheelRouting"));
    gl->addWidget(CBMouseWheelRouting);

    auto* ajanlat = Csoport("FelajanlasokCsoport", QStringLiteral("Felajánlások"));
    auto* ag = new QGridLayout(ajanlat);
    Sor(ag, QStringLiteral("Szolgáltatás/cikk keresésnél elsődleges adat:"),
        Valaszto(ajanlat, "ComboTermekTallozas", QStringLiteral("Termék felajánlás mező"), TermekFelajanlasLista()));
    Sor(ag, QStringLiteral("Szűréseknél elsődleges adat:"),
        Valaszto(ajanlat, "ComboZododoSzures", QStringLiteral("Számla szűrés felajánlás mező"), SzuresMezoLista()));
    Sor(ag, QStringLiteral("Szűréseknél felajánlott időszak:"),
        Valaszto(ajanlat, "ComboKimutIdoszak", QStringLiteral("Számla szűrés dátum intervallum"),
                 SzuresIdoszakLista()));
    MentesFigyelemCombo = Valaszto(ajanlat, "MentesFigyelemCombo", QStringLiteral("Mentés figyelmeztetés nap"),
                                   MentesFigyelmeztetesLista());
    Sor(ag, QStringLiteral("Biztonsági mentésre történő figyelmeztetés:"), MentesFigyelemCombo);
    ComboAutMentes = Valaszto(ajanlat, "ComboAutMentes", AutMentesKulcs, AutMentesLista());
    Sor(ag, QStringLiteral("Automatikus biztonsági mentés funkció:"), ComboAutMentes);
    ComboAutMentesFajlok = Valaszto(ajanlat, "ComboAutMentesFajlok", QStringLiteral("Automatamentés max fájlok"),
                                    AutMentesFajlokLista());
    Sor(ag, QStringLiteral("Automatikus biztonsági mentések megtartása:"), ComboAutMentesFajlok);
    EditAutMentesHelye = Mezo(ajanlat, "EditAutMentesHelye", AutMentesHelyKulcs, 255);
    EditAutMentesHelye->setReadOnly(true);
    EditAutMentesHelye->setMinimumWidth(320);
    // A read-only line edit has no click signal, so the filter catches the events that open the
    // folder dialog.
    EditAutMentesHelye->installEventFilter(this);
    Sor(ag, QStringLiteral("Automatikus biztonsági mentések helye:"), EditAutMentesHelye);

    auto* l = new QGridLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(enter, 0, 0);
    l->addWidget(egyeb, 1, 0);
    l->addWidget(ajanlat, 0, 1, 2, 1);
    ag->setColumnStretch(1, 1);

    connect(ComboAutMentes, &QComboBox::currentIndexChanged, this, &TKezelesPanel::ComboAutMentesChange);
    // AnyFile accepts a name that does not exist yet, and the preset name lets the user confirm a
    // folder that holds no such file. Only the folder of the answer is used later.
    MappaValasztas = [this](const QString& mappa) {
        QFileDialog d(this, QString(), mappa, QStringLiteral("Zelmoravit mentés fájlok (*.grm)"));
        d.setFileMode(QFileDialog::AnyFile);
        d.selectFile(QStringLiteral("példa mentésállomány.grm"));
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
    hide();
}

// The general values go in first, then the controls that need conversion are set from the same map
// or from the running state.
void TKezelesPanel::Betoltes()
{
    const TBeallitasErtekek e = BeallitasErtekekBetoltese(DataModule1().MainConnection(), KezelesKulcsok(Main()));
    ErtekekPanelre(e);
    // The running state, not the stored text.
    CBENTERKELL->setChecked(Main().EnterNavigacio);
    CBENTERNEMKELL->setChecked(!Main().EnterNavigacio);
    // Only the exact text "0" counts as allowed; any other text, an empty one included, leaves the
    // box clear and open to change.
    const bool engedve = e.value(EgerGorgetesKulcs) == QStringLiteral("0");
    CBMouseWheelRouting->setChecked(engedve);
    // Once allowed it cannot be taken back.
    CBMouseWheelRouting->setEnabled(!engedve);
    // Called directly because the combo sends no change signal when the loaded value leaves its
    // index as it was.
    ComboAutMentesChange();
    (Main().EnterNavigacio ? CBENTERKELL : CBENTERNEMKELL)->setFocus();
}

// Returns false when the save fails; the panel then keeps its values, except for a newly given
// wheel permission.
bool TKezelesPanel::Mentes()
{
    TBeallitasErtekek e = ErtekekPanelrol();
    e[NavigalasKulcs] = CBENTERKELL->isChecked() ? QStringLiteral("Enter") : QStringLiteral("Tab");
    e[EgerGorgetesKulcs] = CBMouseWheelRouting->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    // Betoltes disables the box once the permission is stored, so enabled and checked together
    // mean that it is being given now.
    const bool uj = CBMouseWheelRouting->isEnabled() && CBMouseWheelRouting->isChecked();
    if (!KezelesMentese(DataModule1().MainConnection(), e, uj)) {
        // A failed save takes the new tick back, so the user has to give the permission again
        // before the next attempt.
        if (uj && e.value(EgerGorgetesKulcs) == QStringLiteral("0"))
            CBMouseWheelRouting->setChecked(false);
        return false;
    }
    return true;
}

// Compares the value behind the selected entry, not its position, so the list can be reordered.
// Disabling the folder field also stops eventFilter from opening the dialog.
void TKezelesPanel::ComboAutMentesChange()
{
    const bool be = AutMentesLista().Ertek(ComboAutMentes->currentIndex()) != QStringLiteral("0");
    ComboAutMentesFajlok->setEnabled(be);
    EditAutMentesHelye->setEnabled(be);
}

void TKezelesPanel::EditAutMentesHelyeClick()
{
    InformacioUzenet(AutMentesHelyInfo, QStringLiteral("Információ"));
    // An empty function counts as a cancelled dialog, and the folder stays unchanged.
    const QString fajl = MappaValasztas ? MappaValasztas(EditAutMentesHelye->text()) : QString();
    if (fajl.isEmpty())
        return;
    // The file name is dropped: /mentes/a.grm gives /mentes. Trailing separators are then cut, but
    // one character is always kept, so a file in the root still gives "/" and not an empty text.
    QString mappa = QDir::toNativeSeparators(QFileInfo(fajl).absolutePath());
    while (mappa.size() > 1 && (mappa.endsWith(u'/') || mappa.endsWith(u'\\')))
        mappa.chop(1);
    EditAutMentesHelye->setText(mappa);
}

bool TKezelesPanel::eventFilter(QObject* o, QEvent* e)
{
    // While the field is disabled, its events go straight to the base class.
    if (o == EditAutMentesHelye && EditAutMentesHelye->isEnabled()) {
        if (e->type() == QEvent::MouseButtonRelease) {
            EditAutMentesHelyeClick();
            return true;
        }
        // Keys without text, such as Shift or the arrows, pass through too. Enter opens the dialog
        // only when it is not used for navigation. Returning true keeps the handled key from the
        // field.
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            // Tab moves on; Enter too while Enter navigates; any other key chooses the folder.
            if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab && !(enter && Main().EnterNavigacio)
                && !k->text().isEmpty()) {
                EditAutMentesHelyeClick();
                return true;
            }
        }
    }
    return TBeallitasPanel::eventFilter(o, e);
}
