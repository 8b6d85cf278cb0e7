/*
 * Lets the user edit the mail sending account of one company in a dialog, then checks and stores
 * it. The constructor loads the account into m_fiok and shows it; from then on Megjelenites writes
 * a record into the widgets and Ertekek reads them back into one. The host, sender and OK handlers
 * all work as a round trip: read the widgets, let a helper work on the record, show it again. The
 * signature has no widget, so it travels in the member Alairas beside that path. Nothing is stored
 * until RendbenKattintas has passed the check.
 */
#include "email/ui/emailkuldesbeall.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "core/mainallapot.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "email/ui/emailsablonszerk.h"

namespace {

EmailCimListaEllenorzo& CimListaHely()
{
    // Built on first use, so the setter below works even if called during static initialisation of
    // another unit.
    static EmailCimListaEllenorzo e;
    return e;
}

std::optional<QString> AlairasSablonSzerkesztovel(const QString& alairas, QWidget* szulo)
{
    TEmailSablonSzerkForm f(szulo);
    f.AlairasMod = true;
    // An empty signature opens the editor with id 0, any other text with id 1.
    f.SablonId = alairas.isEmpty() ? 0 : 1;
    f.MasolandoId = 0;
    f.Alairas = alairas;
    // Cancelling gives nullopt, which the caller can tell from an accepted but empty signature.
    if (f.exec() != QDialog::Accepted)
        return std::nullopt;
    return f.Alairas;
}

// Turns a stored list index into one that a combo of darab items can take; anything unusable
// becomes 0. With three items " 2 " gives 2, while "3", "-1", "x" and an empty string give 0.
int ElemSzam(const QString& s, int darab)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok && n >= 0 && n < darab ? n : 0;
}

} // namespace

// Takes effect for forms constructed afterwards, since the constructor reads the checker; call it
// before opening the dialog.
void SetEmailKuldesBeallCimListaEllenorzo(EmailCimListaEllenorzo e)
{
    CimListaHely() = std::move(e);
}

TEmailKuldesBeallForm::TEmailKuldesBeallForm(int cegId, QWidget* parent)
    : TAlapAblak(parent), m_cegId(cegId), m_cimLista(CimListaHely()), m_alairasSzerkeszto(&AlairasSablonSzerkesztovel)
{
    setObjectName(QStringLiteral("EmailKuldesBeallForm"));
    Fejlec(QStringLiteral("E-mail küldés beállítása"), QStringLiteral("BigEmail"));

    auto* racs = new QGridLayout(Tartalom());
    racs->setHorizontalSpacing(10);
    int sor = 0;
    // Puts a caption and its field in the next grid row. With utana the two widgets share a
    // stretched row layout, so the trailing label stays right beside the field. sor is captured by
    // reference, so the order of calls is the order on screen.
    auto mezo = [&](const QString& felirat, QWidget* w, QWidget* utana = nullptr) {
        auto* l = new QLabel(felirat, Tartalom());
        l->setBuddy(w);
        racs->addWidget(l, sor, 0);
        if (utana) {
            auto* sav = new QHBoxLayout;
            sav->addWidget(w);
            sav->addWidget(utana);
            sav->addStretch();
            racs->addLayout(sav, sor, 1);
        } else {
            racs->addWidget(w, sor, 1);
        }
        ++sor;
    };
    auto szerkeszto = [&](int hossz) {
        auto* e = new QLineEdit(Tartalom());
        e->setMaxLength(hossz);
        return e;
    };
    auto szamMezo = [&](int jegyek) {
        QLineEdit* e = szerkeszto(jegyek);
        // The pattern also accepts an empty text, so the field can be cleared while typing;
        // eventFilter puts "0" there on leaving.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        e->setFixedWidth(fontMetrics().horizontalAdvance(u'0') * 7 + 12);
        e->installEventFilter(this);
        return e;
    };

    EditFromAddress = szerkeszto(255);
    EditFromAddress->installEventFilter(this);
    mezo(QStringLiteral("Feladó e-mail címe:"), EditFromAddress);
    EditFromName = szerkeszto(255);
    mezo(QStringLiteral("Feladó neve:"), EditFromName);
    EditTitkosMasolat = szerkeszto(1000);
    mezo(QStringLiteral("Alapértelmezett titkos másolat:"), EditTitkosMasolat);

    ComboHost = new QComboBox(Tartalom());
    ComboHost->setEditable(true);
    // A host typed by hand stays in the edit line and is not added to the list of known servers.
    ComboHost->setInsertPolicy(QComboBox::NoInsert);
    ComboHost->addItems(EmailKiszolgalok());
    ComboHost->lineEdit()->setMaxLength(255);
    ComboHost->setMinimumContentsLength(30);
    mezo(QStringLiteral("Kimenő levelek kiszolgálója:"), ComboHost);
    EditUsername = szerkeszto(255);
    mezo(QStringLiteral("Felhasználónév:"), EditUsername);
    EditPassword = szerkeszto(100);
    EditPassword->setEchoMode(QLineEdit::Password);
    EditPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    mezo(QStringLiteral("Jelszó:"), EditPassword);
    EditPort = szamMezo(5);
    mezo(QStringLiteral("Kiszolgáló portszáma:"), EditPort);
    EditTimeOut = szamMezo(2);
    mezo(QStringLiteral("Max. várakozási idő:"), EditTimeOut, new QLabel(QStringLiteral("másodperc"), Tartalom()));

    ListHitelesites = new QComboBox(Tartalom());
    ListHitelesites->addItems(EmailHitelesitesNevek());
    mezo(QStringLiteral("Hitelesítés:"), ListHitelesites);
    CBSSL = new QCheckBox(QStringLiteral("Levél küldése SSL protokollal védett kapcsolaton keresztül:"), Tartalom());
    CBSSL->setLayoutDirection(Qt::RightToLeft); // the box after its caption
    TLSCombo = new QComboBox(Tartalom());
    TLSCombo->addItems(EmailTlsModNevek());
    auto* sslSav = new QHBoxLayout;
    sslSav->addWidget(CBSSL);
    sslSav->addWidget(TLSCombo);
    sslSav->addStretch();
    // This row spans both columns and bypasses mezo, so it has to advance sor itself.
    racs->addLayout(sslSav, sor++, 0, 1, 2);
    ComboKodolas = new QComboBox(Tartalom());
    ComboKodolas->addItems(EmailKodolasNevek());
    mezo(QStringLiteral("Karakterkódolás:"), ComboKodolas);

    AlairasBtn = GombHozzaadasa(QStringLiteral("&Aláírás beállítása"), QKeySequence(), QStringLiteral("SMAlairas"),
                                GombOldal::Bal);
    AlairasBtn->setObjectName(QStringLiteral("AlairasBtn"));
    OKBtn = RendbenGombHozzaadasa();
    MegseBtn = MegseGombHozzaadasa();

    // activated fires on a user's choice, not on changes made by code, so Megjelenites can set the
    // host without starting ComboHostClick again.
    connect(ComboHost, &QComboBox::activated, this, &TEmailKuldesBeallForm::ComboHostClick);
    connect(CBSSL, &QCheckBox::toggled, TLSCombo, &QWidget::setEnabled);
    connect(AlairasBtn, &QPushButton::clicked, this, &TEmailKuldesBeallForm::AlairasBtnClick);

    // Loaded last, because Megjelenites needs every widget and filled combo to exist.
    m_fiok = EmailFiokBetoltes(m_cegId);
    Alairas = m_fiok.FeladoAlairas;
    Megjelenites(m_fiok);
}

TEmailKuldesBeallForm::~TEmailKuldesBeallForm() = default;

void TEmailKuldesBeallForm::Megjelenites(const TEmailFiok& f)
{
    EditFromAddress->setText(f.FeladoEmail);
    EditFromName->setText(f.FeladoNev);
    EditTitkosMasolat->setText(f.TitkosMasolat);
    ComboHost->setEditText(f.Kiszolgalo);
    EditUsername->setText(f.Felhasznalo);
    EditPassword->setText(f.Jelszo);
    EditPort->setText(f.Port);
    EditTimeOut->setText(f.Timeout);
    ListHitelesites->setCurrentIndex(ElemSzam(f.Hitelesites, ListHitelesites->count()));
    CBSSL->setChecked(f.SSL == u"1");
    TLSCombo->setCurrentIndex(ElemSzam(f.TLSMODE, TLSCombo->count()));
    // findText matches exactly and gives -1 for an unknown name; the default encoding is then
    // selected instead.
    const int kodolas = ComboKodolas->findText(f.Kodolas);
    ComboKodolas->setCurrentIndex(kodolas >= 0 ? kodolas : ComboKodolas->findText(kAlapKodolas));
    // toggled is not emitted when the box already had this state, as on first showing an account
    // without SSL, so the combo is set here explicitly.
    TLSCombo->setEnabled(CBSSL->isChecked());
}

TEmailFiok TEmailKuldesBeallForm::Ertekek() const
{
    // Starting from the loaded record keeps whatever it holds that has no widget here.
    TEmailFiok f = m_fiok;
    f.FeladoEmail = EditFromAddress->text();
    f.FeladoNev = EditFromName->text();
    f.TitkosMasolat = EditTitkosMasolat->text();
    f.FeladoAlairas = Alairas;
    f.Kiszolgalo = ComboHost->currentText();
    f.Felhasznalo = EditUsername->text();
    f.Jelszo = EditPassword->text();
    f.Port = EditPort->text();
    f.Timeout = EditTimeOut->text();
    // The index is stored as text, the form ElemSzam reads back: the third item becomes "2".
    f.Hitelesites = QString::number(ListHitelesites->currentIndex());
    f.SSL = CBSSL->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    f.TLSMODE = QString::number(TLSCombo->currentIndex());
    f.Kodolas = ComboKodolas->currentText();
    return f;
}

void TEmailKuldesBeallForm::showEvent(QShowEvent* e)
{
    TAlapAblak::showEvent(e);
    // A window can get several show events, for example after being hidden; the focus is set on
    // the first one so that later ones don't move it.
    if (!m_megjelenitve) {
        m_megjelenitve = true;
        FormShow();
    }
}

void TEmailKuldesBeallForm::FormShow()
{
    // With Enter navigation on, the signature button is left out of the focus order but can still
    // be clicked.
    AlairasBtn->setFocusPolicy(Main().EnterNavigacio ? Qt::NoFocus : Qt::StrongFocus);
    EditFromAddress->setFocus();
}

void TEmailKuldesBeallForm::ComboHostClick(int index)
{
    if (index < 0)
        return;
    // Going through the full record carries the user's unsaved edits in the other fields over the
    // redisplay.
    TEmailFiok f = Ertekek();
    EmailKiszolgaloBeallitasai(ComboHost->itemText(index), f);
    Megjelenites(f);
}

void TEmailKuldesBeallForm::EditFromAddressExit()
{
    TEmailFiok f = Ertekek();
    EmailFeladoJavaslatok(f);
    Megjelenites(f);
}

void TEmailKuldesBeallForm::AlairasBtnClick()
{
    // An unset editor function counts as a cancel. The new text stays in memory until the form is
    // saved.
    const std::optional<QString> uj = m_alairasSzerkeszto ? m_alairasSzerkeszto(Alairas, this) : std::nullopt;
    if (!uj)
        return;
    Alairas = *uj;
    InformacioUzenet(QStringLiteral("Az új aláírás betöltéséhez mentse el a beállítást a Rendben gombbal, majd "
                                    "nyissa meg újra a levelet vagy válasszon egy sablont!"));
}

QWidget* TEmailKuldesBeallForm::MezoVezerlo(EmailBeallMezo mezo) const
{
    switch (mezo) {
    case EmailBeallMezo::Nincs: return nullptr;
    case EmailBeallMezo::FeladoEmail: return EditFromAddress;
    case EmailBeallMezo::FeladoNev: return EditFromName;
    case EmailBeallMezo::TitkosMasolat: return EditTitkosMasolat;
    case EmailBeallMezo::Kiszolgalo: return ComboHost;
    case EmailBeallMezo::Felhasznalo: return EditUsername;
    case EmailBeallMezo::Jelszo: return EditPassword;
    case EmailBeallMezo::Port: return EditPort;
    case EmailBeallMezo::Timeout: return EditTimeOut;
    case EmailBeallMezo::Hitelesites: return ListHitelesites;
    }
    return nullptr;
}

bool TEmailKuldesBeallForm::EllenorzesOK()
{
    TEmailFiok f = Ertekek();
    const TEmailBeallEllenorzes e = EmailKuldesBeallEllenorzes(f, m_cimLista);
    // Shown even when the check fails. It must precede the return, because RendbenKattintas reads
    // the widgets again and would otherwise save the untrimmed values.
    Megjelenites(f); // the values as trimmed and normalised
    QWidget* vezerlo = MezoVezerlo(e.Mezo);
    // Looked at before Rendben: here the user's answer decides whether saving goes on, with No as
    // the default.
    if (e.JelszoKerdes) {
        vezerlo->setFocus();
        return IgenNemKerdes(EmailBeallJelszoKerdesCim, e.Uzenet, AlapValasz::Nem);
    }
    if (!e.Rendben) {
        FigyelmeztetoUzenet(e.Uzenet);
        if (vezerlo)
            vezerlo->setFocus();
        return false;
    }
    return true;
}

void TEmailKuldesBeallForm::RendbenKattintas()
{
    // Pressing Enter can trigger OK while a field still has the focus. Moving it first makes that
    // field's FocusOut run through eventFilter, so an empty port is already "0" and the sender
    // suggestions are applied before the check.
    OKBtn->setFocus();
    if (!EllenorzesOK())
        return;
    // On failure the dialog stays open with the entered values.
    if (!EmailFiokMentes(m_cegId, Ertekek()))
        return; // the password could not be encrypted; that was told
    TAlapAblak::RendbenKattintas();
}

void TEmailKuldesBeallForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("emailkuldesbeall.htm"));
}

bool TEmailKuldesBeallForm::eventFilter(QObject* o, QEvent* e)
{
    // Leaving the field, not the window (a message box or another window taking the focus).
    const auto kilepes = [e] {
        // The cast is valid because the condition below tests for FocusOut before calling this
        // lambda.
        const Qt::FocusReason ok = static_cast<QFocusEvent*>(e)->reason();
        return ok != Qt::ActiveWindowFocusReason && ok != Qt::PopupFocusReason;
    };
    if (e->type() == QEvent::FocusOut && kilepes()) {
        if (o == EditFromAddress) {
            EditFromAddressExit();
        } else if (o == EditPort || o == EditTimeOut) {
            auto* edit = static_cast<QLineEdit*>(o);
            if (edit->text().isEmpty())
                edit->setText(QStringLiteral("0"));
        }
    }
    // The event is passed on after the handling above, so the field still does its own focus-out
    // work.
    return TAlapAblak::eventFilter(o, e);
}

int EmailKuldesBeallitas(int cegId, QWidget* parent)
{
    TEmailKuldesBeallForm f(cegId, parent);
    return f.exec();
}
