/*
 * Edits one account in a modal dialog. Each time it is shown it asks the logic what the logged-in
 * user may change, loads the account and locks or hides fields to match. Saving collects the
 * fields, has them checked, and stores them against the state loaded at show time, so a change
 * made elsewhere is noticed. The caller sets ModositandoId before showing and reads MentettId
 * after Accepted.
 */
#include "shell/ui/felhasznalomod.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTimer>

#include "core/datamodule.h"
#include "core/jogosultsag.h"
#include "core/mainallapot.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"

namespace {

QLineEdit* JelszoMezo(QWidget* szulo, const char* nev)
{
    auto* e = new QLineEdit(szulo);
    e->setObjectName(QString::fromLatin1(nev));
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(JelszoHossz);
    return e;
}

} // namespace

TFelhasznalokModForm::TFelhasznalokModForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("FelhasznalokModForm"));
    Fejlec(UjFelhasznaloCim, QStringLiteral("BigBejelentkezes"));

    auto* l = new QFormLayout(Tartalom());
    l->setContentsMargins(0, 0, 0, 0);
    DBLoginname = new QLineEdit(Tartalom());
    DBLoginname->setObjectName(QStringLiteral("DBLoginname"));
    DBLoginname->setMaxLength(LoginNevHossz);
    // Wide enough for the longer of the two titles beside the help link.
    DBLoginname->setMinimumWidth(380);
    DBFullname = new QLineEdit(Tartalom());
    DBFullname->setObjectName(QStringLiteral("DBFullname"));
    DBFullname->setMaxLength(TeljesNevHossz);
    JelenlegiPassword = JelszoMezo(Tartalom(), "JelenlegiPassword");
    DBPassword = JelszoMezo(Tartalom(), "DBPassword");
    IsmetPassword = JelszoMezo(Tartalom(), "IsmetPassword");
    CBJelszoMod = new QCheckBox(QStringLiteral("A jelszót a felhasználó szabadon módosíthatja"), Tartalom());
    CBJelszoMod->setObjectName(QStringLiteral("CBJelszoMod"));
    l->addRow(QStringLiteral("Felhasználónév:"), DBLoginname);
    l->addRow(QStringLiteral("Teljes név:"), DBFullname);
    m_jelenlegiCimke = new QLabel(QStringLiteral("Jelenlegi jelszó:"), Tartalom());
    l->addRow(m_jelenlegiCimke, JelenlegiPassword);
    l->addRow(QStringLiteral("Jelszó:"), DBPassword);
    l->addRow(QStringLiteral("Jelszó ismételt megadása:"), IsmetPassword);
    l->addRow(QString(), CBJelszoMod);

    OKBtn = RendbenGombHozzaadasa(QStringLiteral("&Mentés"));
    MegseGombHozzaadasa(QStringLiteral("Mégse"));

    // FormShow runs while the dialog is still being shown. The timer puts the rejection off until
    // the event loop runs, so the dialog is fully open by then and closes in the normal way with
    // Rejected.
    AzonnaliBezaras = new QTimer(this);
    AzonnaliBezaras->setSingleShot(true);
    AzonnaliBezaras->setInterval(1);
    connect(AzonnaliBezaras, &QTimer::timeout, this, [this] { reject(); });
}

// Spontaneous events come from the window system, for example when a minimised window is restored.
// Loading again then would wipe what the user has typed.
void TFelhasznalokModForm::showEvent(QShowEvent* e)
{
    if (!e->spontaneous())
        FormShow();
    TAlapAblak::showEvent(e);
}

void TFelhasznalokModForm::FormShow()
{
    MentettId = 0;
    m_betoltott = TFelhasznaloAdat();
    const TFelhasznaloSzerkesztes sz = FelhasznaloSzerkesztes(Main().AktualisFelhasznaloId, ModositandoId);
    // Without the right to the names a new account makes no sense, so id 0 is refused too, even if
    // the logic allows editing as such.
    if (!sz.Szabad || (ModositandoId == 0 && !sz.NevekEsJog)) {
        FigyelmeztetoUzenet(NincsJogosultsagUzenet);
        AzonnaliBezaras->start();
        return;
    }
    if (ModositandoId != 0) {
        Fejlec(FelhasznaloModositasCim, FejlecKepNev());
        std::optional<TFelhasznaloAdat> a;
        try {
            a = FelhasznaloBetoltese(DataModule1().RendszerConnection(), ModositandoId);
        } catch (const AdatbazisHiba& e) {
            HibaUzenet(e.Szoveg());
            AzonnaliBezaras->start();
            return;
        }
        // An empty result means the row is gone, while a failed read arrives as an exception. Both
        // close the dialog, each with its own message.
        if (!a) {
            FigyelmeztetoUzenet(FelhasznaloToroltUzenet);
            AzonnaliBezaras->start();
            return;
        }
        // Kept unchanged until the save, which compares the database with it. For a new account it
        // stays the default value, and the fields below are filled from that.
        m_betoltott = *a;
    } else {
        Fejlec(UjFelhasznaloCim, FejlecKepNev());
    }
    DBLoginname->setText(m_betoltott.LoginNev);
    DBFullname->setText(m_betoltott.TeljesNev);
    // The stored form is never shown.
    JelenlegiPassword->clear();
    DBPassword->clear();
    IsmetPassword->clear();
    CBJelszoMod->setChecked(m_betoltott.JelszoModosithat);

    DBLoginname->setEnabled(sz.NevekEsJog);
    DBFullname->setEnabled(sz.NevekEsJog);
    CBJelszoMod->setVisible(sz.NevekEsJog);
    // For kovacs on his own account the names are locked and the focus starts here; for a new
    // account there is no current password to ask.
    const bool jelenlegi = sz.JelenlegiJelszo && ModositandoId != 0;
    JelenlegiPassword->setVisible(jelenlegi);
    m_jelenlegiCimke->setVisible(jelenlegi);
    if (sz.NevekEsJog)
        DBLoginname->setFocus();
    else if (jelenlegi)
        JelenlegiPassword->setFocus();
    else
        DBPassword->setFocus();
    adjustSize();
}

// Turns the field named by a failed check into its widget, so the focus can go there. The last
// return covers a value outside the enumeration.
QWidget* TFelhasznalokModForm::Mezo(FelhasznaloMezo m) const
{
    switch (m) {
    case FelhasznaloMezo::LoginNev: return DBLoginname;
    case FelhasznaloMezo::TeljesNev: return DBFullname;
    case FelhasznaloMezo::JelenlegiJelszo: return JelenlegiPassword;
    case FelhasznaloMezo::Jelszo: return DBPassword;
    }
    return DBPassword;
}

void TFelhasznalokModForm::RendbenKattintas()
{
    MentesActExecute();
}

void TFelhasznalokModForm::MentesActExecute()
{
    // F10 leaves the focus in the field being typed in; this moves it out before the texts are
    // read. A refused check then sets it on the field at fault.
    OKBtn->setFocus();
    TFelhasznaloBevitel b;
    b.LoginNev = DBLoginname->text();
    b.TeljesNev = DBFullname->text();
    b.JelenlegiJelszo = JelenlegiPassword->text();
    b.Jelszo = DBPassword->text();
    b.JelszoIsmet = IsmetPassword->text();
    b.JelszoModosithat = CBJelszoMod->isChecked();
    QSqlDatabase rendszer = DataModule1().RendszerConnection();
    const int bejelentkezett = Main().AktualisFelhasznaloId;
    TFelhasznaloMentesEredmeny e;
    try {
        if (const auto hiba = FelhasznaloEllenorzes(rendszer, bejelentkezett, m_betoltott, b)) {
            FigyelmeztetoUzenet(hiba->Uzenet);
            Mezo(hiba->Mezo)->setFocus();
            return;
        }
        e = FelhasznaloMentese(rendszer, bejelentkezett, m_betoltott, b);
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(FelhasznaloMentesHibaUzenet);
        return;
    }
    // A conflict leaves the dialog open with the input and MentettId still 0. The loaded state is
    // not refreshed, so pressing save again compares with the same old version.
    switch (e.Eredmeny) {
    case VerzioEredmeny::Torolve: FigyelmeztetoUzenet(FelhasznaloMentesToroltUzenet); return;
    case VerzioEredmeny::Modositva: FigyelmeztetoUzenet(FelhasznaloMentesModositottUzenet); return;
    case VerzioEredmeny::Mentve: break;
    }
    MentettId = e.Id;
    // The account itself is already stored at this point, so a failure to save the password-change
    // right gives a warning and the dialog still ends with Accepted.
    if (!e.JogMentve)
        FigyelmeztetoUzenet(JelszoModJogMentesHibaUzenet);
    accept();
}

void TFelhasznalokModForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("felhasznalok_rogzites.htm"));
}
