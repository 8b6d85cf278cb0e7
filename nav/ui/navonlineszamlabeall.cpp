/*
 * Edits the technical user's data for the tax authority's Online Számla service and saves them
 * only after a test of the account. Showing the window loads the stored account into m_betoltott
 * and the fields; OK checks the fields, runs Teszt, saves, then closes. While the test runs,
 * m_folyamatban blocks a second OK and any closing through done or closeEvent. The caller sets
 * Adoszam before exec and reads MentettAdoszam after acceptance.
 */
#include "nav/ui/navonlineszamlabeall.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/lekerdezes.h"
#include "core/ui/homokora.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"

namespace {

// A hossz of 0 leaves Qt's default length limit in place, as the password field does. With rejtett
// the typed text is masked.
QLineEdit* Mezo(QWidget* szulo, const char* nev, int hossz, bool rejtett)
{
    auto* e = new QLineEdit(szulo);
    e->setObjectName(QString::fromLatin1(nev));
    if (hossz > 0)
        e->setMaxLength(hossz);
    if (rejtett)
        e->setEchoMode(QLineEdit::Password);
    e->setMinimumWidth(300);
    return e;
}

// Gives the #rrggbb form that style sheets accept.
QString SzinNev(TColor szin)
{
    return SzinbolQColor(szin).name();
}

} // namespace

TNAVOnlineszamlaBeallForm::TNAVOnlineszamlaBeallForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("NAVOnlineszamlaBeallForm"));
    Fejlec(QStringLiteral("NAV Online Számla fiók beállítása"), QStringLiteral("BigBeallitasok"));

    auto* l = new QVBoxLayout(Tartalom());
    l->setContentsMargins(0, 0, 0, 0);

    FigyelemShape = new QFrame(Tartalom());
    // The style sheet in SzinekBeallitasa selects the frame by this name, so the two must change
    // together.
    FigyelemShape->setObjectName(QStringLiteral("FigyelemShape"));
    auto* fl = new QVBoxLayout(FigyelemShape);
    fl->setContentsMargins(10, 8, 10, 8);
    Label6 = new QLabel(QStringLiteral("FIGYELEM!"), FigyelemShape);
    Label6->setObjectName(QStringLiteral("Label6"));
    QFont vastag = Label6->font();
    vastag.setBold(true);
    Label6->setFont(vastag);
    Label7 = new QLabel(
        QStringLiteral("2021. január 4-től minden belföldi adóalany által kiállított számlát automatikusan fel kell "
                       "adni a NAV számára!\r\n\r\nBelföldi adóalanyként regisztráljon a NAV Online Számla rendszerbe "
                       "és töltse ki az alábbi adatokat,  ellenkező esetben nem lesz lehetősége a számlák "
                       "kiállítására!\r\n\r\nBővebb útmutatást a bekötésről a jobb felül található Segítség gombra "
                       "kattintva olvashat!"),
        FigyelemShape);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setWordWrap(true);
    fl->addWidget(Label6);
    fl->addWidget(Label7);
    l->addWidget(FigyelemShape);

    Label4 = new QLabel(QStringLiteral("Adja meg a NAV Online Számla rendszerben lévő technikai felhasználó adatait:"),
                        Tartalom());
    Label4->setObjectName(QStringLiteral("Label4"));
    l->addWidget(Label4);

    GroupBox1 = new QGroupBox(QStringLiteral("Technikai felhasználó adatai"), Tartalom());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* g1 = new QFormLayout(GroupBox1);
    EditTechUser = Mezo(GroupBox1, "EditTechUser", kNavTechUserMaxHossz, false);
    EditTechPass = Mezo(GroupBox1, "EditTechPass", 0, true);
    EditXMLAlairokulcs = Mezo(GroupBox1, "EditXMLAlairokulcs", kNavAlairoKulcsHossz, true);
    EditXMLCserekulcs = Mezo(GroupBox1, "EditXMLCserekulcs", kNavCsereKulcsHossz, true);
    g1->addRow(QStringLiteral("Technikai felhasználó neve:"), EditTechUser);
    g1->addRow(QStringLiteral("Technikai felhasználó jelszava:"), EditTechPass);
    g1->addRow(QStringLiteral("XML aláírókulcs:"), EditXMLAlairokulcs);
    g1->addRow(QStringLiteral("XML cserekulcs:"), EditXMLCserekulcs);
    l->addWidget(GroupBox1);

    GroupBox2 = new QGroupBox(QStringLiteral("Beállítások"), Tartalom());
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* g2 = new QVBoxLayout(GroupBox2);
    CBVevoTaxOnline = new QCheckBox(QStringLiteral("Online adószám funkciók (adószám ellenőrzése a számla "
                                                   "kiállításakor, cím kitöltése adószám alapján)"),
                                    GroupBox2);
    CBVevoTaxOnline->setObjectName(QStringLiteral("CBVevoTaxOnline"));
    CBVevoCimOnline = new QCheckBox(QStringLiteral("Cím ellenőrzése a számla kiállításakor"), GroupBox2);
    CBVevoCimOnline->setObjectName(QStringLiteral("CBVevoCimOnline"));
    g2->addWidget(CBVevoTaxOnline);
    g2->addWidget(CBVevoCimOnline);
    l->addWidget(GroupBox2);

    OKBtn = RendbenGombHozzaadasa(QStringLiteral("&Rendben"));
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    MegseBtn = MegseGombHozzaadasa(QStringLiteral("Mégse"));
    MegseBtn->setObjectName(QStringLiteral("MegseBtn"));
    SugoGomb->setToolTip(QStringLiteral("Segítség az ablak használatához"));

    // The default test opens its client only when called, so building the window needs no database
    // connection. Being a stored function, it can be replaced; an empty one makes EllenorzesOK use
    // the result 0.
    Teszt = [](const QString& adoszam, const NavFiokAdatok& a) {
        NavKliens kliens = NavKliensLetrehozas(DataModule1().MainConnection());
        return NavFiokTeszt(kliens, adoszam, a);
    };
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored. Loading again then would overwrite what the user has typed.
void TNAVOnlineszamlaBeallForm::showEvent(QShowEvent* e)
{
    if (!e->spontaneous())
        FormShow();
    TAlapAblak::showEvent(e);
}

// Fills the fields from the stored account. A database error is reported, and the window goes on
// with an empty account. MentettAdoszam is cleared first, so a value from an earlier showing can't
// remain.
void TNAVOnlineszamlaBeallForm::FormShow()
{
    MentettAdoszam.clear();
    try {
        m_betoltott = NavFiokBetoltes(DataModule1().MainConnection());
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
        m_betoltott = NavFiokAdatok();
    }
    EditTechUser->setText(m_betoltott.techUser);
    // Only the password's hash is kept: it is never shown, and left blank it stays as it is.
    EditTechPass->clear();
    EditTechPass->setPlaceholderText(m_betoltott.taroltJelszoHash.isEmpty()
                                         ? QString()
                                         : QStringLiteral("(tárolt jelszó, csak módosításkor adja meg)"));
    EditXMLAlairokulcs->setText(m_betoltott.alairoKulcs);
    EditXMLCserekulcs->setText(m_betoltott.csereKulcs);
    CBVevoTaxOnline->setChecked(m_betoltott.vevoTaxOnline);
    CBVevoCimOnline->setChecked(m_betoltott.vevoCimOnline);
    adjustSize();
    EditTechUser->setFocus();
}

void TNAVOnlineszamlaBeallForm::SzinekBeallitasa()
{
    TAlapAblak::SzinekBeallitasa();
    const MainAllapot& m = Main();
    // The name selector matters because QLabel is itself a QFrame: a plain QFrame rule would draw
    // the dotted border round both labels too.
    FigyelemShape->setStyleSheet(QStringLiteral("QFrame#FigyelemShape { background: %1; border: 1px dotted %2; }")
                                     .arg(SzinNev(m.SzinFigyelemHatter), SzinNev(m.SzinFigyelemKeret)));
    SugoGomb->setStyleSheet(QStringLiteral("color: %1;").arg(SzinNev(m.SzinLink)));
}

// The :: calls the free function of the same name, which this method hides. It may change ertek,
// and the changed text goes back into the field even when there is an error, except for the
// password. Its last argument tells whether a password hash was loaded.
bool TNAVOnlineszamlaBeallForm::MezoEllenorzes(QLineEdit* edit, NavFiokMezo mezo)
{
    QString ertek = edit->text();
    const QString hiba = ::MezoEllenorzes(mezo, ertek, !m_betoltott.taroltJelszoHash.isEmpty());
    if (mezo != NavFiokMezo::TechPass)
        edit->setText(ertek);
    if (hiba.isEmpty())
        return true;
    edit->setFocus();
    FigyelmeztetoUzenet(hiba);
    return false;
}

// Reads the fields afresh at each call, once for the test and once for saving. The loaded hash
// travels beside the typed password, so a blank password field still carries the stored one's
// hash.
NavFiokAdatok TNAVOnlineszamlaBeallForm::Adatok() const
{
    NavFiokAdatok a;
    a.techUser = EditTechUser->text();
    a.jelszo = EditTechPass->text();
    a.alairoKulcs = EditXMLAlairokulcs->text();
    a.csereKulcs = EditXMLCserekulcs->text();
    a.vevoTaxOnline = CBVevoTaxOnline->isChecked();
    a.vevoCimOnline = CBVevoCimOnline->isChecked();
    a.taroltJelszoHash = m_betoltott.taroltJelszoHash;
    return a;
}

// Sets the flag that the OK and closing handlers read, and locks the text fields so that the
// account data can't be edited under a running test.
void TNAVOnlineszamlaBeallForm::Folyamat(bool fut)
{
    m_folyamatban = fut;
    for (QLineEdit* e : {EditTechUser, EditTechPass, EditXMLAlairokulcs, EditXMLCserekulcs})
        e->setEnabled(!fut);
}

// The checks stop at the first bad field, so the user gets one message at a time. Only when all
// four pass does the account test run; an empty text from NavFiokTesztUzenet means success.
bool TNAVOnlineszamlaBeallForm::EllenorzesOK()
{
    if (!MezoEllenorzes(EditTechUser, NavFiokMezo::TechUser) || !MezoEllenorzes(EditTechPass, NavFiokMezo::TechPass)
        || !MezoEllenorzes(EditXMLAlairokulcs, NavFiokMezo::XMLAlairokulcs)
        || !MezoEllenorzes(EditXMLCserekulcs, NavFiokMezo::XMLCserekulcs))
        return false;
    // Stays 0 when a database error ends the test, and is then turned into a message like any
    // other result.
    int eredmeny = 0;
    {
        // Busy to the end of the test, whatever leaves it.
        struct Foglalt {
            TNAVOnlineszamlaBeallForm* w;
            explicit Foglalt(TNAVOnlineszamlaBeallForm* a) : w(a) { w->Folyamat(true); }
            ~Foglalt() { w->Folyamat(false); }
        };
        Homokora h;
        // Declared after the Homokora, so destroyed before it: the fields are enabled again first.
        // The destructor also runs when an exception not caught here leaves the block, otherwise
        // the window could no longer be closed.
        Foglalt f(this);
        try {
            eredmeny = Teszt ? Teszt(Adoszam.trimmed(), Adatok()) : 0;
        } catch (const AdatbazisHiba& hiba) {
            HibaUzenet(hiba.Szoveg());
        }
    }
    const QString uzenet = NavFiokTesztUzenet(eredmeny);
    if (uzenet.isEmpty())
        return true;
    FigyelmeztetoUzenet(uzenet);
    return false;
}

// Saving comes only after a passed test, and a failed save leaves the window open without the
// success message. MentettAdoszam is set before accept, because the caller reads it once exec
// returns.
void TNAVOnlineszamlaBeallForm::RendbenActExecute()
{
    if (m_folyamatban)
        return;
    // Takes the focus from the field being edited, so its editing is finished before the checks
    // read it.
    OKBtn->setFocus();
    if (!EllenorzesOK())
        return;
    const NavFiokAdatok a = Adatok();
    if (!NavFiokMentes(DataModule1().MainConnection(), a, Adoszam))
        return;
    MentettAdoszam = Adoszam.trimmed();
    InformacioUzenet(kNavBekotesSikeresUzenet);
    accept();
}

void TNAVOnlineszamlaBeallForm::RendbenKattintas()
{
    RendbenActExecute();
}

// QDialog's accept and reject both end here, so this one check also stops Esc during the test. The
// accept after saving gets through because the busy flag is already cleared by then.
void TNAVOnlineszamlaBeallForm::done(int eredmeny)
{
    if (m_folyamatban)
        return;
    TAlapAblak::done(eredmeny);
}

// Covers closing from the title bar; ignoring the event tells Qt to keep the window open.
void TNAVOnlineszamlaBeallForm::closeEvent(QCloseEvent* e)
{
    if (m_folyamatban) {
        e->ignore();
        return;
    }
    TAlapAblak::closeEvent(e);
}

void TNAVOnlineszamlaBeallForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("navonlineszamlabeall.htm"));
}

// Runs the window modally. mentettAdoszam is written only on acceptance, with the trimmed number,
// and after a cancel it keeps the caller's value.
bool NavFiokBeallitasMegnyitasa(const QString& adoszam, QString& mentettAdoszam)
{
    TNAVOnlineszamlaBeallForm w;
    w.Adoszam = adoszam;
    if (w.exec() != QDialog::Accepted)
        return false;
    mentettAdoszam = w.MentettAdoszam;
    return true;
}
