/*
 * Builds the about box: program title, version, machine name, server and the maker's contact
 * details. The constructor creates every widget once and wires the links and buttons; web and mail
 * links all end in Megnyitas, which hands the address to the opener function. The server name is a
 * link that can be swapped for an edit row: a permitted click opens the row, and saving or
 * cancelling goes through SzerkesztesMutatasa to swap back. The link's text is the shared state of
 * that path, as it fills the edit and serves as the old value on saving. After a successful save
 * the shutdown function is called.
 */
#include "shell/ui/nevjegy.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/mainallapot.h"
#include "core/ui/sugo.h"
#include "shell/frissites.h"
#include "shell/inditaslepesek.h"
#include "shell/nevjegy.h"
#include "shell/ui/linkfelirat.h"
#include "shell/ui/splashform.h"

namespace {

constexpr int kAdatforrasHossz = 128;

QLabel* Cimke(const QString& szoveg, QWidget* szulo)
{
    auto* l = new QLabel(szoveg, szulo);
    // Without this QLabel guesses the format, and a machine name or address containing tags would
    // be rendered as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

TLinkFelirat* Link(const char* nev, const QString& szoveg, QWidget* szulo)
{
    auto* l = new TLinkFelirat(szoveg, szulo);
    l->setObjectName(QLatin1String(nev));
    return l;
}

} // namespace

// The function members start with the real actions: opening the browser, ending the event loop,
// storing the data source. They are read only when a click needs them, so one replaced after
// construction takes effect. Argumentumok drops the first argument, the program's own path.
TNevjegyForm::TNevjegyForm(QWidget* parent)
    : TAlapAblak(parent), BongeszoMegnyito([](const QUrl& u) { return QDesktopServices::openUrl(u); }),
      Leallito([] { QCoreApplication::exit(0); }), Argumentumok(QCoreApplication::arguments().mid(1)),
      AdatforrasTarolo(AdatforrasTarolasa)
{
    setObjectName(QStringLiteral("NevjegyForm"));
    Fejlec(QStringLiteral("Névjegy"), QStringLiteral("BigZododo"));
    const MainAllapot& a = Main();
    const KeszitoAdatok keszito = NevjegyKeszitoAdatok();
    // Kept as a member because the link handlers run long after the local keszito is gone.
    m_weboldal = keszito.weboldal;

    auto* fo = new QHBoxLayout(Tartalom());
    fo->setContentsMargins(0, 0, 0, 0);
    fo->setSpacing(16);

    // The product picture is the splash window's.
    TermekKep = new QLabel(Tartalom());
    TermekKep->setObjectName(QStringLiteral("TermekKep"));
    {
        // The splash is never shown: grab() renders it off screen, and the block destroys it once
        // the picture is copied. Scaling to width keeps the proportions, so a 480 by 300 picture
        // becomes 240 by 150.
        TSplashForm splash;
        TermekKep->setPixmap(splash.grab().scaledToWidth(240, Qt::SmoothTransformation));
    }
    fo->addWidget(TermekKep, 0, Qt::AlignTop);

    auto* jobb = new QVBoxLayout;
    jobb->setSpacing(6);
    fo->addLayout(jobb, 1);

    CimLabel = Cimke(ProgramCim, Tartalom());
    CimLabel->setObjectName(QStringLiteral("CimLabel"));
    QFont cf = CimLabel->font();
    cf.setPointSize(cf.pointSize() + 6);
    cf.setBold(true);
    CimLabel->setFont(cf);
    jobb->addWidget(CimLabel);
    VerzioLabel = Cimke(NevjegyVerzioSor(a), Tartalom());
    VerzioLabel->setObjectName(QStringLiteral("VerzioLabel"));
    jobb->addWidget(VerzioLabel);
    jobb->addSpacing(8);

    auto* gepek = new QGridLayout;
    gepek->setHorizontalSpacing(8);
    gepek->addWidget(Cimke(QStringLiteral("Számítógép neve:"), Tartalom()), 0, 0);
    GepNevLabel = Cimke(a.AktualisGepNev, Tartalom());
    GepNevLabel->setObjectName(QStringLiteral("GepNevLabel"));
    gepek->addWidget(GepNevLabel, 0, 1);
    gepek->addWidget(Cimke(QStringLiteral("Csatlakozik ehhez:"), Tartalom()), 1, 0);
    auto* szerverSor = new QHBoxLayout;
    szerverSor->setSpacing(4);
    fcLabelCsatlakozasInfo = Link("fcLabelCsatlakozasInfo", NevjegyKiszolgalo(a), Tartalom());
    connect(fcLabelCsatlakozasInfo, &TLinkFelirat::kattintas, this, &TNevjegyForm::CsatlakozasInfoClick);
    EditAdatforras = new QLineEdit(Tartalom());
    EditAdatforras->setObjectName(QStringLiteral("EditAdatforras"));
    // QLineEdit applies the limit to setText as well, so a longer server name would be cut to 128
    // characters when editing starts.
    EditAdatforras->setMaxLength(kAdatforrasHossz);
    MentesBtn = new QPushButton(QStringLiteral("Mentés"), Tartalom());
    MentesBtn->setObjectName(QStringLiteral("MentesBtn"));
    // Keeps Enter from clicking the button as a dialog default; Enter in the edit already saves
    // through returnPressed.
    MentesBtn->setAutoDefault(false);
    MegseBtn = new QPushButton(QStringLiteral("Mégse"), Tartalom());
    MegseBtn->setObjectName(QStringLiteral("MegseBtn"));
    MegseBtn->setAutoDefault(false);
    // Small buttons beside the edit, as high as it is.
    for (QPushButton* b : {MentesBtn, MegseBtn}) {
        b->setFixedHeight(EditAdatforras->sizeHint().height());
        // The text width plus 16 pixels of padding: a 40 pixel caption gives a 56 pixel button.
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 16);
    }
    connect(MentesBtn, &QPushButton::clicked, this, &TNevjegyForm::MentesBtnClick);
    connect(MegseBtn, &QPushButton::clicked, this, &TNevjegyForm::MegseBtnClick);
    connect(EditAdatforras, &QLineEdit::returnPressed, this, &TNevjegyForm::MentesBtnClick);
    szerverSor->addWidget(fcLabelCsatlakozasInfo);
    szerverSor->addWidget(EditAdatforras);
    szerverSor->addWidget(MentesBtn);
    szerverSor->addWidget(MegseBtn);
    szerverSor->addStretch(1);
    gepek->addLayout(szerverSor, 1, 1);
    gepek->setColumnStretch(1, 1);
    jobb->addLayout(gepek);
    // Must follow the creation of the link, the edit and both buttons, since it uses all four.
    // Without it the link and the edit row would both be visible at first.
    SzerkesztesMutatasa(false);

    auto* csoport = new QGroupBox(QStringLiteral("A programot készítette"), Tartalom());
    csoport->setObjectName(QStringLiteral("KeszitoCsoport"));
    auto* g = new QGridLayout(csoport);
    g->setHorizontalSpacing(8);
    KeszitoNevLabel = Cimke(keszito.nev, csoport);
    KeszitoNevLabel->setObjectName(QStringLiteral("KeszitoNevLabel"));
    QFont nf = KeszitoNevLabel->font();
    nf.setBold(true);
    KeszitoNevLabel->setFont(nf);
    g->addWidget(KeszitoNevLabel, 0, 0, 1, 2);
    // No telephone number: the customer-service page takes its place.
    g->addWidget(Cimke(QStringLiteral("Ügyfélszolgálat:"), csoport), 1, 0);
    UgyfelszolgalatLink = Link("UgyfelszolgalatLink", QStringLiteral("Kattintson erre a linkre!"), csoport);
    g->addWidget(UgyfelszolgalatLink, 1, 1);
    g->addWidget(Cimke(QStringLiteral("E-mail cím:"), csoport), 2, 0);
    EmailLink = Link("EmailLink", keszito.email, csoport);
    g->addWidget(EmailLink, 2, 1);
    g->addWidget(Cimke(QStringLiteral("Weboldal:"), csoport), 3, 0);
    WeboldalLink = Link("WeboldalLink", keszito.weboldal, csoport);
    g->addWidget(WeboldalLink, 3, 1);
    g->addWidget(Cimke(QStringLiteral("Postacím:"), csoport), 4, 0);
    PostacimLabel = Cimke(keszito.postacim, csoport);
    PostacimLabel->setObjectName(QStringLiteral("PostacimLabel"));
    g->addWidget(PostacimLabel, 4, 1);
    g->setColumnStretch(1, 1);
    jobb->addWidget(csoport);
    jobb->addStretch(1);

    connect(UgyfelszolgalatLink, &TLinkFelirat::kattintas, this,
            [this] { Megnyitas(KeszitoOldalCim(m_weboldal, QStringLiteral("ugyfelszolgalat.php"))); });
    connect(EmailLink, &TLinkFelirat::kattintas, this,
            [this] { Megnyitas(QUrl(QStringLiteral("mailto:") + EmailLink->text())); });
    connect(WeboldalLink, &TLinkFelirat::kattintas, this,
            [this] { Megnyitas(KeszitoOldalCim(m_weboldal, QString())); });

    MegseGombHozzaadasa(QStringLiteral("Bezárás"));
}

// The base class sets its colours first, so the white set here wins and the other palette roles
// stay as they were. The links must already exist.
void TNevjegyForm::SzinekBeallitasa()
{
    TAlapAblak::SzinekBeallitasa();
    // The about box is white throughout.
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    Tartalom()->setPalette(p);
    // The content widget needs its own fill, because a child widget does not paint its palette
    // background by default.
    Tartalom()->setAutoFillBackground(true);
    for (TLinkFelirat* l : {fcLabelCsatlakozasInfo, UgyfelszolgalatLink, EmailLink, WeboldalLink})
        l->SetSzin(SzinbolQColor(Main().SzinLink));
}

void TNevjegyForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("nevjegy.htm"));
}

void TNevjegyForm::Megnyitas(const QUrl& cim)
{
    // An invalid address or an empty opener makes the click do nothing.
    if (cim.isValid() && BongeszoMegnyito)
        BongeszoMegnyito(cim);
}

// Switches between the link and the edit row, so that exactly one of them is shown.
void TNevjegyForm::SzerkesztesMutatasa(bool be)
{
    if (be) {
        // Refilled on each opening, so text abandoned by an earlier cancel does not come back.
        EditAdatforras->setText(fcLabelCsatlakozasInfo->text());
        // A tenth wider than the link: 200 pixels become 220.
        EditAdatforras->setFixedWidth(qRound(fcLabelCsatlakozasInfo->sizeHint().width() * 1.1));
    }
    fcLabelCsatlakozasInfo->setVisible(!be);
    EditAdatforras->setVisible(be);
    MentesBtn->setVisible(be);
    MegseBtn->setVisible(be);
    if (be)
        EditAdatforras->setFocus();
}

void TNevjegyForm::CsatlakozasInfoClick()
{
    // The decision depends on the current user and the command line arguments; on refusal the link
    // simply stays.
    if (KiszolgaloModositasKezdese(Main().AktualisFelhasznaloId, Argumentumok))
        SzerkesztesMutatasa(true);
}

void TNevjegyForm::MegseBtnClick()
{
    SzerkesztesMutatasa(false);
}

void TNevjegyForm::MentesBtnClick()
{
    // The link still holds the old value here, which lets the edited text be compared with it.
    const AdatforrasMentesEredmeny e = AdatforrasMentese(EditAdatforras->text(), fcLabelCsatlakozasInfo->text(),
                                                         AdatforrasTarolo);
    switch (e.allapot) {
    case AdatforrasMentes::Valtozatlan: SzerkesztesMutatasa(false); return;
    // Empty input and a failed save both leave the row open with the typed text, so the user can
    // correct it or try again.
    case AdatforrasMentes::Ures: EditAdatforras->setFocus(); return;
    case AdatforrasMentes::Sikertelen: return;
    case AdatforrasMentes::Mentve:
        SzerkesztesMutatasa(false);
        // Shows the value returned by the save rather than the raw edit text, and does so before
        // the shutdown call, so the window is right even when Leallito is empty.
        fcLabelCsatlakozasInfo->setText(e.adatforras);
        // The default only asks the event loop to end; control still returns here first.
        if (Leallito)
            Leallito();
        return;
    }
}
