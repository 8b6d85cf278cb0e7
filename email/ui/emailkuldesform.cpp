/*
 * Composes one e-mail and hands it to an installed sending function. The first showing fills the
 * window from the caller's fields, the stored settings and the default template or, failing that,
 * the stored signature. Sending runs in a fixed order: EllenorzesOk checks the fields and fills
 * m_kapcsolat and m_level, EmailKuldesOk adds the bodies and sends, then the look and the choices
 * are stored and the window closes through done. Sending, account settings and template editing
 * are reached through hooks set from outside. Two flags guard against re-entry: m_kijelolesOr
 * while code changes the text, m_kuldes while a message is being sent.
 */
#include "email/ui/emailkuldesform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/jogosultsag.h"
#include "core/mainallapot.h"
#include "core/report/rtfkodolo.h"
#include "core/rtfolvaso.h"
#include "core/szovegrutinok.h"
#include "core/ui/betueszkoztar.h"
#include "core/ui/egypeldany.h"
#include "core/ui/homokora.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "email/richedittohtml.h"
#include "email/emailsablon.h"
#include "email/ui/linkjeloles.h"

namespace {

const QList<int> kMeretek{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36};

// The installed hook of each kind.
template <class Fv> Fv& Horog()
{
    // One static per function type. The hook types must therefore differ in their signature: two
    // aliases of the same std::function type would share this variable and overwrite each other.
    static Fv h;
    return h;
}

// $00BBGGRR as the settings keep colours; a negative value is the system's text colour.
QColor TaroltSzin(qint64 szin)
{
    // Gives an invalid QColor, so callers have to test isValid before they use the result.
    if (szin < 0)
        return {};
    // Red sits in the lowest byte: 255 gives pure red, and 16711680 (255 * 65536) gives pure blue.
    return QColor(int(szin & 0xFF), int((szin >> 8) & 0xFF), int((szin >> 16) & 0xFF));
}

// The reverse of TaroltSzin: red 255 alone gives 255, blue 255 alone gives 16711680. Transparency
// is not kept, and an invalid colour becomes the default text colour.
qint64 SzinTarolva(const QColor& szin)
{
    if (!szin.isValid())
        return EmailAlapBetuszin;
    return qint64(szin.red()) | (qint64(szin.green()) << 8) | (qint64(szin.blue()) << 16);
}

// The plain text of the body with CR LF line breaks.
QString SimaSzoveg(const QTextDocument& doc)
{
    // The separators have to become \n before \n becomes \r\n. In the reverse order they would end
    // up as bare line feeds.
    QString s = doc.toPlainText();
    s.replace(QChar::LineSeparator, u'\n');
    s.replace(QChar::ParagraphSeparator, u'\n');
    s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return s;
}

// Clears a flag at the end of the scope, also when it is left by an exception.
struct Jelzo {
    // The destructor sets the flag to false and not to its former value, so two of these must not
    // be nested on the same flag: the inner one would end the protection of the outer one.
    // TorzsBetoltes and LinkJeloles are called one after the other for this reason.
    explicit Jelzo(bool& j) : m_j(j) { m_j = true; }
    ~Jelzo() { m_j = false; }
    Jelzo(const Jelzo&) = delete;
    Jelzo& operator=(const Jelzo&) = delete;
    bool& m_j;
};

} // namespace

// An empty function removes the hook; EmailKuldesOk then reports the sending as failed.
void SetEmailKuldesHorog(EmailKuldesFv horog)
{
    Horog<EmailKuldesFv>() = std::move(horog);
}

// Without this hook the settings button does nothing.
void SetEmailBeallitasHorog(EmailBeallitasFv horog)
{
    Horog<EmailBeallitasFv>() = std::move(horog);
}

// Without this hook the menu items for a new, changed or copied template do nothing once their
// checks have passed.
void SetEmailSablonSzerkHorog(EmailSablonSzerkFv horog)
{
    Horog<EmailSablonSzerkFv>() = std::move(horog);
}

void SetEmailKuldesSzolgaltatas(EmailKuldesSzolgaltatasFv szolgaltatas)
{
    Horog<EmailKuldesSzolgaltatasFv>() = std::move(szolgaltatas);
}

bool EmailKuldesSzolgaltatasVan()
{
    return static_cast<bool>(Horog<EmailKuldesSzolgaltatasFv>());
}

bool EmailKuldesSzolgaltatas(const TEmailKuldesAdatok& adatok, QWidget* szulo)
{
    const EmailKuldesSzolgaltatasFv& f = Horog<EmailKuldesSzolgaltatasFv>();
    // False can mean that no service is installed or that the service itself returned false.
    // EmailKuldesSzolgaltatasVan tells the two apart.
    return f && f(adatok, szulo);
}

TEmailKuldesForm::TEmailKuldesForm(QSqlDatabase db, QWidget* parent) : TAlapAblak(parent), m_db(db)
{
    TEgyPeldany<TEmailKuldesForm>::Bejelentkezes(this);
    setObjectName(QStringLiteral("EmailKuldesForm"));
    Fejlec(QStringLiteral("E-mail küldés"), QStringLiteral("BigZododotomb"));
    SetAtmeretezheto(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The width follows the screen's resolution: 1024 at 96 dpi, 1280 at 120 dpi. The height stays
    // at 600.
    setMinimumSize(qRound(1024 * logicalDpiX() / 96.0), 600);

    // These four functions are members with defaults, so the rights check, the file chooser, the
    // file opener and the clock can be replaced after construction.
    Jogosultsag = [](const QString& kod) { return JogosultsagEllenorzes(kod); };
    FajlValaszto = [this](const QString& kezdo) {
        return QFileDialog::getOpenFileNames(
            this, QStringLiteral("Melléklet csatolása"), kezdo,
            QStringLiteral("Minden fájl (*);;PDF fájlok (*.pdf);;Zelmoravit mentés fájlok (*.gri *.grm *.grs *._gri "
                           "*._grm *._grs);;Excel táblázatok (*.xls *.xlsx);;Word dokumentumok (*.doc *.docx)"));
    };
    FajlMegnyito = [](const QString& fajl) { return QDesktopServices::openUrl(QUrl::fromLocalFile(fajl)); };
    Ora = [] { return QDateTime::currentDateTime(); };

    auto* fo = new QVBoxLayout(Tartalom());
    auto* racs = new QGridLayout;
    fo->addLayout(racs);
    // Adds one labelled row. The buddy ties the label to its field, which is what makes an &
    // shortcut in a label work.
    auto sor = [&](int r, const QString& felirat, QWidget* w) {
        auto* l = new QLabel(felirat, Tartalom());
        l->setBuddy(w);
        racs->addWidget(l, r, 0);
        racs->addWidget(w, r, 1);
    };
    EditCimzett = new QLineEdit(Tartalom());
    EditMasolat = new QLineEdit(Tartalom());
    EditTitkosMasolat = new QLineEdit(Tartalom());
    EditTargy = new QLineEdit(Tartalom());
    EditTargy->setMaxLength(255);
    sor(0, QStringLiteral("Címzett:"), EditCimzett);
    sor(1, QStringLiteral("Másolat:"), EditMasolat);
    sor(2, QStringLiteral("Titkos másolat:"), EditTitkosMasolat);
    sor(3, QStringLiteral("Tárgy:"), EditTargy);
    ListBox1 = new QListWidget(Tartalom());
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setFixedHeight(64);
    // Two filters are needed: mouse presses arrive at the viewport of the list, key presses at the
    // list itself.
    ListBox1->viewport()->installEventFilter(this);
    ListBox1->installEventFilter(this);
    sor(4, QStringLiteral("Melléklet:"), ListBox1);

    auto* opciok = new QHBoxLayout;
    fo->addLayout(opciok);
    SablonValasztasCombo = new QComboBox(Tartalom());
    SablonValasztasCombo->setMinimumWidth(220);
    SablonValasztasCombo->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* sablonFelirat = new QLabel(QStringLiteral("S&ablon:"), Tartalom());
    sablonFelirat->setBuddy(SablonValasztasCombo);
    opciok->addWidget(sablonFelirat);
    opciok->addWidget(SablonValasztasCombo);
    opciok->addSpacing(16);
    ComboPrioritas = new QComboBox(Tartalom());
    ComboPrioritas->addItems(EmailFontossagok);
    auto* fontossagFelirat = new QLabel(QStringLiteral("&Fontosság:"), Tartalom());
    fontossagFelirat->setBuddy(ComboPrioritas);
    opciok->addWidget(fontossagFelirat);
    opciok->addWidget(ComboPrioritas);
    opciok->addSpacing(16);
    CBVisszaigazolas = new QCheckBox(QStringLiteral("Az üzenet &olvasásának visszaigazolása"), Tartalom());
    opciok->addWidget(CBVisszaigazolas);
    opciok->addStretch();

    auto* sav = new QHBoxLayout;
    fo->addLayout(sav);
    RichEdit1 = new QTextEdit(Tartalom());
    RichEdit1->setAcceptRichText(true);
    RichEdit1->installEventFilter(this);
    fo->addWidget(RichEdit1, 1);
    // Needs the finished editor and the row above it, so it comes after both. The row was added to
    // the layout before the editor, which puts the toolbar above the text.
    Eszkoztar = new TBetuEszkoztar(RichEdit1, this, sav, kMeretek);
    sav->addStretch();
    // While code rewrites the text the toolbar is told to pause; callers then refresh it once with
    // Allapot.
    Eszkoztar->Felfuggesztve = [this] { return m_kijelolesOr; };

    SablonBtn = GombHozzaadasa(QStringLiteral("&Sablonok"), {}, QStringLiteral("Sablonok"), GombOldal::Bal);
    BeallBtn = GombHozzaadasa(QStringLiteral("&Beállítások"), {}, QStringLiteral("beallitasok"), GombOldal::Bal);
    OkBtn = RendbenGombHozzaadasa(QStringLiteral("Küldés"), QStringLiteral("Email"));
    MegseBtn = MegseGombHozzaadasa();

    SablonMenu = new QMenu(this);
    UjSablonMenu = SablonMenu->addAction(QStringLiteral("Új sablon rögzítése"));
    ModositSablonMenu = SablonMenu->addAction(QStringLiteral("Kiválasztott sablon módosítása"));
    MasolSablonMenu = SablonMenu->addAction(QStringLiteral("Kiválasztott sablon másolása"));
    TorolSablonMenu = SablonMenu->addAction(QStringLiteral("Kiválasztott sablon törlése"));
    SablonMenu->addSeparator();
    // FunkcioNev may still change after construction, so SablonMenuPopup sets these two texts
    // again at each opening of the menu.
    AlapSablonMenu = SablonMenu->addAction(EmailAlapSablonMenuFelirat(FunkcioNev));
    AlapSablonMenu2 = SablonMenu->addAction(EmailAlapSablonMegszuntetesFelirat(FunkcioNev));
    AlapSablonMenu2->setVisible(false);
    connect(SablonMenu, &QMenu::aboutToShow, this, &TEmailKuldesForm::SablonMenuPopup);
    connect(UjSablonMenu, &QAction::triggered, this, &TEmailKuldesForm::UjSablonMenuClick);
    connect(ModositSablonMenu, &QAction::triggered, this, &TEmailKuldesForm::ModositSablonMenuClick);
    connect(MasolSablonMenu, &QAction::triggered, this, &TEmailKuldesForm::MasolSablonMenuClick);
    connect(TorolSablonMenu, &QAction::triggered, this, &TEmailKuldesForm::TorolSablonMenuClick);
    connect(AlapSablonMenu, &QAction::triggered, this, &TEmailKuldesForm::AlapSablonMenuClick);
    connect(AlapSablonMenu2, &QAction::triggered, this, &TEmailKuldesForm::AlapSablonMenu2Click);

    MellekletMenu = new QMenu(this);
    UjMellekletMenu = MellekletMenu->addAction(QStringLiteral("Új melléklet hozzáadása"));
    MellekletMegnyitMenu = MellekletMenu->addAction(QStringLiteral("Melléklet megnyitása"));
    MellekletTorolMenu = MellekletMenu->addAction(QStringLiteral("Melléklet eltávolítása"));
    // Opening and removing make sense only when something is attached, so the two items are hidden
    // for an empty list.
    connect(MellekletMenu, &QMenu::aboutToShow, this, [this] {
        const bool van = ListBox1->count() > 0;
        MellekletMegnyitMenu->setVisible(van);
        MellekletTorolMenu->setVisible(van);
    });
    connect(UjMellekletMenu, &QAction::triggered, this, &TEmailKuldesForm::UjMellekletMenuClick);
    connect(MellekletMegnyitMenu, &QAction::triggered, this, &TEmailKuldesForm::MellekletMegnyitMenuClick);
    connect(MellekletTorolMenu, &QAction::triggered, this, &TEmailKuldesForm::MellekletTorolMenuClick);

    connect(SablonBtn, &QPushButton::clicked, this, [this] { SablonMenu->popup(QCursor::pos()); });
    connect(SablonValasztasCombo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { SablonMenu->popup(SablonValasztasCombo->mapToGlobal(p)); });
    // The activated signal comes only from a choice by the user. Setting the index from code does
    // not load a template, so such code calls SablonValasztasComboChange itself when it wants the
    // body replaced.
    connect(SablonValasztasCombo, &QComboBox::activated, this, [this] { SablonValasztasComboChange(); });
    connect(BeallBtn, &QPushButton::clicked, this, &TEmailKuldesForm::BeallBtnClick);
    // Marking the links changes the document and can raise textChanged again. The flag stops that
    // from calling itself without end, and also keeps half-loaded bodies from being marked.
    connect(RichEdit1, &QTextEdit::textChanged, this, [this] {
        if (!m_kijelolesOr)
            LinkJeloles();
    });
}

TEmailKuldesForm::~TEmailKuldesForm()
{
    // A window freed without closing still lets go of the caller's files.
    FajlokTorlese();
    TEgyPeldany<TEmailKuldesForm>::Kijelentkezes(this);
}

void TEmailKuldesForm::AlapStilusBetoltese(QTextEdit& edit)
{
    const TEmailAlapStilus s = EmailAlapStilus();
    QFont betu(s.FontName);
    betu.setPointSize(s.FontSize);
    betu.setBold(s.FontBold);
    betu.setItalic(s.FontItalic);
    edit.setFont(betu);
    // The widget, the document default and the current character format are all set: the first two
    // cover text without a format of its own, the last one what is typed next.
    edit.document()->setDefaultFont(betu);
    QTextCharFormat f;
    f.setFont(betu);
    const QColor szin = TaroltSzin(s.FontColor);
    // Without a stored colour the foreground stays unset. AlapStilusMentese later recognises this
    // by the missing brush and stores the default colour again.
    if (szin.isValid())
        f.setForeground(szin);
    edit.setCurrentCharFormat(f);
}

// Runs the global function of the same name under the guard, so the format changes it makes don't
// start another marking through textChanged.
void TEmailKuldesForm::LinkJeloles()
{
    Jelzo jelzo(m_kijelolesOr);
    ::LinkJeloles(RichEdit1);
}

TEmailMakroErtekek TEmailKuldesForm::MakroErtekek() const
{
    TEmailMakroErtekek e;
    // Taken at each call, so a template chosen later gets the time of its choice and not that of
    // the window's opening.
    e.Most = Ora ? Ora() : QDateTime::currentDateTime();
    e.KapcsolattartoNev = KapcsolattartoNev;
    e.CegNev = CegNev;
    e.BizonylatSzam = BizonylatSzam;
    e.Fizetendo = Fizetendo;
    e.FizetesiHatarido = FizetesiHatarido;
    e.FizetesiMod = FizetesiMod;
    e.FelhasznaloTeljesNev = Main().FelhasznaloTeljesNev;
    // The user with id 1 counts as the administrator.
    e.Rendszergazda = Main().AktualisFelhasznaloId == 1;
    return e;
}

// Replaces the whole body and leaves the cursor at its start. The guard suppresses link marking
// meanwhile, so callers run LinkJeloles afterwards.
void TEmailKuldesForm::TorzsBetoltes(const QString& szoveg)
{
    Jelzo jelzo(m_kijelolesOr);
    if (RtfSzoveg(szoveg)) {
        RtfBetoltes(szoveg, *RichEdit1->document());
    } else {
        // Plain text carries no look of its own, so the format in use is read before the text is
        // replaced and then laid over the whole document.
        const QTextCharFormat f = RichEdit1->currentCharFormat();
        RichEdit1->setPlainText(szoveg);
        QTextCursor minden(RichEdit1->document());
        minden.select(QTextCursor::Document);
        minden.setCharFormat(f);
    }
    QTextCursor c(RichEdit1->document());
    RichEdit1->setTextCursor(c);
}

void TEmailKuldesForm::showEvent(QShowEvent* e)
{
    TAlapAblak::showEvent(e);
    // Show events come again, for example after the window was hidden. Filling it a second time
    // would throw away what the user has written.
    if (!m_megmutatva) {
        m_megmutatva = true;
        FormShow();
    }
}

// The caller's fields, such as PartnerId, Targy, FunkcioNev and the attachments, have to be set
// before the window is first shown, as they are read here.
void TEmailKuldesForm::FormShow()
{
    Homokora homokora;
    // Comes first because the stored values and the signature are looked up with this suffix.
    BeallitasUtotag = EmailBeallitasUtotag(Main().AktualisCegId);
    KapcsolattartoNev.clear();
    EditCimzett->clear();
    const TEmailCimzettJavaslat cimzett = EmailCimzettJavaslat(m_db, PartnerId, CimzettCim, CimzettNev);
    EditCimzett->setText(cimzett.Cim);
    // Has to be set before a template or signature is loaded, since MakroErtekek reads it for the
    // macros.
    KapcsolattartoNev = cimzett.KapcsolattartoNev;
    const TEmailMentettErtekek mentett = EmailMentettErtekek(BeallitasUtotag);
    EditMasolat->clear();
    EditTitkosMasolat->setText(mentett.TitkosMasolat);
    EditTargy->setText(Targy);
    ComboPrioritas->setCurrentIndex(mentett.Prioritas);
    CBVisszaigazolas->setChecked(mentett.Visszaigazolas);

    {
        Jelzo jelzo(m_kijelolesOr);
        RichEdit1->clear();
    }
    // Only the attachments present at this moment are noted for deletion: those the caller put in.
    // Files the user attaches later are not on this list and stay on the disk.
    TorlendoFajlok.clear();
    for (int i = 0; i < ListBox1->count(); ++i)
        TorlendoFajlok << ListBox1->item(i)->text();

    AlapSablonMenu2->setVisible(false);
    SablonListaMegnyitasa(0);
    const int alap = EmailAlapSablon(m_db, FunkcioNev, m_sablonok);
    if (alap > 0) {
        // Setting the index doesn't load the template, hence the direct call after it.
        SablonValasztasCombo->setCurrentIndex(SablonValasztasCombo->findData(alap));
        SablonValasztasComboChange();
        AlapSablonMenu2->setVisible(true);
    } else {
        AlapStilusBetoltese(*RichEdit1);
        // The signature is loaded alone only when there is no default template; with one,
        // SablonValasztasComboChange merges the signature into the template's text.
        if (!mentett.Alairas.isEmpty()) {
            TorzsBetoltes(MakrokFelismerese(mentett.Alairas, MakroErtekek()));
            LinkJeloles();
        }
    }
    Eszkoztar->Allapot();

    // The focus goes to the first empty one of recipient, subject and body, and to the send button
    // when the three are filled.
    if (EditCimzett->text().trimmed().isEmpty())
        EditCimzett->setFocus();
    else if (EditTargy->text().trimmed().isEmpty())
        EditTargy->setFocus();
    else if (RichEdit1->toPlainText().trimmed().isEmpty())
        RichEdit1->setFocus();
    else
        OkBtn->setFocus();
}

void TEmailKuldesForm::SablonListaMegnyitasa(int valasztando)
{
    m_sablonok = EmailSablonLista(m_db);
    SablonValasztasCombo->clear();
    // The placeholder carries 0, which ValasztottSablonId returns and the callers read as no
    // template chosen.
    SablonValasztasCombo->addItem(QStringLiteral("<Sablon kiválasztása>"), 0);
    for (const TEmailSablonElem& s : m_sablonok)
        SablonValasztasCombo->addItem(s.Megnevezes, s.Id);
    // findData gives -1 when the wanted template no longer exists; the placeholder is then
    // selected.
    const int i = SablonValasztasCombo->findData(valasztando);
    SablonValasztasCombo->setCurrentIndex(i < 0 ? 0 : i);
}

int TEmailKuldesForm::ValasztottSablonId() const
{
    return SablonValasztasCombo->currentData().toInt();
}

// Overwrites the subject and the body with the chosen template. When no listed template has the
// chosen id, as with the placeholder, both stay as they are.
void TEmailKuldesForm::SablonValasztasComboChange()
{
    const int id = ValasztottSablonId();
    for (const TEmailSablonElem& s : m_sablonok) {
        if (s.Id != id)
            continue;
        const TEmailMakroErtekek e = MakroErtekek();
        EditTargy->setText(MakrokFelismerese(s.Targy, e));
        const QString alairas = EmailMentettErtekek(BeallitasUtotag).Alairas;
        // The signature is merged in before the macros are replaced, so macros inside the
        // signature are filled in as well. It is read from the settings each time, which picks up
        // a change made since the window opened.
        TorzsBetoltes(MakrokFelismerese(AlairasMerge(s.Szoveg, alairas), e));
        LinkJeloles();
        break;
    }
    Eszkoztar->Allapot();
}

void TEmailKuldesForm::SablonMenuPopup()
{
    AlapSablonMenu->setText(EmailAlapSablonMenuFelirat(FunkcioNev));
    AlapSablonMenu2->setText(EmailAlapSablonMegszuntetesFelirat(FunkcioNev));
}

bool TEmailKuldesForm::VanKivalasztottSablon()
{
    const QString hiany = EmailSablonValasztasHiany(ValasztottSablonId(), !m_sablonok.isEmpty());
    if (hiany.isEmpty())
        return true;
    FigyelmeztetoUzenet(hiany);
    // The focus moves to the list only if it holds a template to choose.
    if (!m_sablonok.isEmpty())
        SablonValasztasCombo->setFocus();
    return false;
}

// The pair of ids selects the task: (0, 0) makes a new template, (5, 0) changes number 5, (0, 5)
// makes a copy of it. A false answer from the hook leaves the list untouched.
void TEmailKuldesForm::EmailSablonSzerkeszt(int sablonId, int masolandoId)
{
    if (!Horog<EmailSablonSzerkFv>() || !Horog<EmailSablonSzerkFv>()(this, sablonId, masolandoId))
        return;
    SablonListaMegnyitasa(ValasztottSablonId());
    // The body is loaded again only when the changed template is the selected one. After a new one
    // or a copy, the letter being written is left alone.
    if (sablonId > 0 && ValasztottSablonId() == sablonId)
        SablonValasztasComboChange();
}

void TEmailKuldesForm::UjSablonMenuClick()
{
    if (Jogosultsag(JogSablonUj))
        EmailSablonSzerkeszt(0, 0);
}

void TEmailKuldesForm::ModositSablonMenuClick()
{
    if (Jogosultsag(JogSablonModosit) && VanKivalasztottSablon())
        EmailSablonSzerkeszt(ValasztottSablonId(), 0);
}

void TEmailKuldesForm::MasolSablonMenuClick()
{
    if (Jogosultsag(JogSablonUj) && VanKivalasztottSablon())
        EmailSablonSzerkeszt(0, ValasztottSablonId());
}

void TEmailKuldesForm::TorolSablonMenuClick()
{
    if (!Jogosultsag(JogSablonTorol) || !VanKivalasztottSablon())
        return;
    // "Nem" is preselected, since a deletion can't be taken back.
    if (!IgenNemKerdes(QStringLiteral("Törlés"),
                       QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné a(z) ")
                           + SablonValasztasCombo->currentText() + QStringLiteral(" nevű sablont?"),
                       AlapValasz::Nem))
        return;
    if (!EmailSablonTorles(m_db, ValasztottSablonId(), FunkcioNev)) {
        FigyelmeztetoUzenet(QStringLiteral("A sablon törlése nem sikerült!"));
        return;
    }
    SablonListaMegnyitasa(0);
    // Can only hide the item, never show it: it stays visible if it was so before and a default
    // template still exists after the deletion.
    AlapSablonMenu2->setVisible(AlapSablonMenu2->isVisible() && EmailAlapSablon(m_db, FunkcioNev, m_sablonok) > 0);
}

void TEmailKuldesForm::AlapSablonMenuClick()
{
    if (!Jogosultsag(JogSablonModosit) || !VanKivalasztottSablon())
        return;
    if (EmailAlapSablonBeallitas(m_db, FunkcioNev, ValasztottSablonId())) {
        InformacioUzenet(QStringLiteral("A kívánt beállítás elmentésre került!"));
        AlapSablonMenu2->setVisible(true);
    }
}

// Needs no selected template, because the assignment is removed by the name of the function alone.
void TEmailKuldesForm::AlapSablonMenu2Click()
{
    if (!Jogosultsag(JogSablonModosit))
        return;
    if (!IgenNemKerdes(QStringLiteral("Figyelem"), QStringLiteral("Biztos benne, hogy megszünteti a menüponthoz (")
                                                       + FunkcioNev
                                                       + QStringLiteral(") tartozó sablon hozzárendelését?")))
        return;
    if (!EmailAlapSablonMegszuntetes(m_db, FunkcioNev)) {
        FigyelmeztetoUzenet(QStringLiteral("A beállítás eltávolítása nem sikerült!"));
        return;
    }
    AlapSablonMenu2->setVisible(false);
    InformacioUzenet(QStringLiteral("A kívánt beállítás elmentésre került!"));
}

void TEmailKuldesForm::UjMellekletMenuClick()
{
    const QStringList fajlok = FajlValaszto ? FajlValaszto(EmailMellekletMappa(BeallitasUtotag)) : QStringList();
    if (fajlok.isEmpty())
        return;
    // The chosen files come from one folder, so the first is enough to remember it. A cancelled
    // choice has already returned and leaves the remembered folder as it was.
    EmailMellekletMappaMentes(BeallitasUtotag, fajlok.first());
    ListBox1->addItems(fajlok);
}

void TEmailKuldesForm::MellekletMegnyitMenuClick()
{
    QStringList fajlok;
    // A single attachment is opened without being selected; with several, only the selected ones
    // are opened.
    if (ListBox1->count() == 1) {
        fajlok << ListBox1->item(0)->text();
    } else {
        for (int i = 0; i < ListBox1->count(); ++i) {
            if (ListBox1->item(i)->isSelected())
                fajlok << ListBox1->item(i)->text();
        }
    }
    if (fajlok.isEmpty()) {
        FigyelmeztetoUzenet(QStringLiteral("Az egér bal gombjával jelölje ki a megnyitni kívánt mellékletet!"));
        return;
    }
    for (const QString& f : fajlok) {
        // A file that can't be opened gets its own message, and the loop goes on with the rest.
        if (!FajlMegnyito(f))
            FigyelmeztetoUzenet(QStringLiteral("A melléklet (") + f + QStringLiteral(") megnyitása nem sikerült!\r")
                                + MegnyitasHibaSzoveg(QUrl::fromLocalFile(f)));
    }
}

void TEmailKuldesForm::MellekletTorolMenuClick()
{
    // With one attachment no selection is asked for; clearing an empty list does no harm.
    if (ListBox1->count() <= 1) {
        ListBox1->clear();
        return;
    }
    const QList<QListWidgetItem*> kijelolt = ListBox1->selectedItems();
    if (kijelolt.isEmpty()) {
        FigyelmeztetoUzenet(QStringLiteral("Az egér bal gombjával jelölje ki az eltávolítani kívánt mellékletet!"));
        return;
    }
    // Deleting a QListWidgetItem also takes it out of its list. selectedItems returned a separate
    // list of pointers, so it isn't disturbed by this.
    qDeleteAll(kijelolt);
}

void TEmailKuldesForm::BeallBtnClick()
{
    if (!Horog<EmailBeallitasFv>() || !Horog<EmailBeallitasFv>()(this, BeallitasUtotag))
        return;
    // The stored blind copy is filled in only when the field is empty, so an address already typed
    // is kept.
    if (EditTitkosMasolat->text().isEmpty())
        EditTitkosMasolat->setText(EmailMentettErtekek(BeallitasUtotag).TitkosMasolat);
}

bool TEmailKuldesForm::EllenorzesOk()
{
    // Takes the focus out of the field being edited, so that its leaving is handled before the
    // values are read.
    OkBtn->setFocus();
    TEmailKuldesMezok m;
    m.Cimzett = EditCimzett->text();
    m.Masolat = EditMasolat->text();
    m.TitkosMasolat = EditTitkosMasolat->text();
    m.Targy = EditTargy->text();
    for (int i = 0; i < ListBox1->count(); ++i)
        m.Mellekletek << ListBox1->item(i)->text();
    m.SimaSzoveg = RichEdit1->toPlainText();
    // Loaded again at each attempt, so account settings changed after a refusal count at the next
    // one. EmailKuldesOk uses the same connection data.
    m_kapcsolat = EmailKapcsolatParameterek(EmailFiokBetoltes(Main().AktualisCegId), SajatCegNev);
    const TEmailEllenorzes r = EmailEllenorzesOk(m, m_kapcsolat);
    // The checked forms are written back even after a refusal, so the user goes on from the texts
    // the check has returned.
    EditCimzett->setText(r.Mezok.Cimzett);
    EditMasolat->setText(r.Mezok.Masolat);
    EditTitkosMasolat->setText(r.Mezok.TitkosMasolat);
    EditTargy->setText(r.Mezok.Targy);
    if (r.Ok) {
        m_level = r.Level;
        return true;
    }
    FigyelmeztetoUzenet(r.Uzenet);
    using Mezo = TEmailEllenorzes::Mezo;
    switch (r.Hiba) {
    case Mezo::Cimzett: EditCimzett->setFocus(); break;
    case Mezo::Masolat: EditMasolat->setFocus(); break;
    case Mezo::TitkosMasolat: EditTitkosMasolat->setFocus(); break;
    case Mezo::Targy: EditTargy->setFocus(); break;
    case Mezo::Melleklet:
        // The list allows several selected rows, so the old selection is cleared first and only
        // the refused attachment stands out.
        if (r.Melleklet >= 0) {
            ListBox1->clearSelection();
            ListBox1->item(r.Melleklet)->setSelected(true);
            ListBox1->setCurrentRow(r.Melleklet);
        }
        ListBox1->setFocus();
        break;
    case Mezo::Torzs: RichEdit1->setFocus(); break;
    case Mezo::Nincs: break;
    }
    // The account settings open after the message, but the answer is still false: the user has to
    // press the send button again.
    if (r.Beallitas)
        BeallBtnClick();
    return false;
}

// Relies on m_kapcsolat and m_level from an EllenorzesOk that returned true just before. It adds
// what the check leaves out: the two bodies with their footers, the priority and the read receipt.
bool TEmailKuldesForm::EmailKuldesOk()
{
    const TEmailLablecek lablec = InitCOStrings();
    m_level.SimaSzoveg = SimaSzoveg(*RichEdit1->document()) + lablec.SzovegesLablec;
    m_level.HtmlSzoveg = RichEditToHtml(*RichEdit1->document()) + lablec.HtmlLablec;
    m_level.Prioritas = EmailFontossag(ComboPrioritas->currentText());
    m_level.OlvasasiVisszaigazolas = CBVisszaigazolas->isChecked();
    TEmailKuldesEredmeny e;
    if (Horog<EmailKuldesFv>())
        e = Horog<EmailKuldesFv>()(m_kapcsolat, m_level);
    else
        e.Uzenet = GetNemSikerultUzenet(m_kapcsolat.FeladoCim);
    // A failure without a text shows nothing here; the window simply stays open.
    if (!e.Sikeres && !e.Uzenet.isEmpty())
        FigyelmeztetoUzenet(e.Uzenet);
    return e.Sikeres;
}

// Font, size, bold and italic come from the toolbar, so the caller must first make it show the
// first character's look. Only the colour is read from the document.
void TEmailKuldesForm::AlapStilusMentese()
{
    TEmailAlapStilus s;
    QTextCursor c(RichEdit1->document());
    // characterCount includes the closing paragraph mark: "Hi" gives 3 and position 1, whose
    // format is that of the H; an empty body gives 1 and position 0, so the cursor never leaves
    // the document.
    c.setPosition(qMin(1, RichEdit1->document()->characterCount() - 1));
    const QTextCharFormat f = c.charFormat();
    s.FontName = Eszkoztar->fcFontCombo1->currentText();
    s.FontSize = Eszkoztar->BetumeretCombo->currentText().toInt();
    // An empty or unreadable size converts to 0 and is replaced by the default size.
    if (s.FontSize <= 0)
        s.FontSize = TEmailAlapStilus().FontSize;
    s.FontColor = f.foreground().style() == Qt::NoBrush ? EmailAlapBetuszin : SzinTarolva(f.foreground().color());
    s.FontBold = Eszkoztar->ActBold->isChecked();
    s.FontItalic = Eszkoztar->ActItalic->isChecked();
    EmailAlapStilusMentes(s);
}

void TEmailKuldesForm::RendbenActExecute()
{
    // Events may be handled while a message is being sent, so a second press of the button must
    // not send it again.
    if (m_kuldes)
        return;
    {
        Jelzo jelzo(m_kuldes);
        Homokora homokora;
        LinkJeloles();
        // Sending starts only after a successful check. On failure of either step nothing below is
        // stored and the window stays open.
        if (!EllenorzesOk() || !EmailKuldesOk())
            return;
        // With a template the look comes from the template, so it must not become the user's
        // default style.
        if (ValasztottSablonId() == 0) {
            // The toolbar shows the first character's look.
            QTextCursor c(RichEdit1->document());
            c.setPosition(0);
            c.setPosition(qMin(1, RichEdit1->document()->characterCount() - 1), QTextCursor::KeepAnchor);
            RichEdit1->setTextCursor(c);
            Eszkoztar->Allapot();
            AlapStilusMentese();
        }
        EmailKuldesErtekekMentese(BeallitasUtotag, ComboPrioritas->currentIndex(), CBVisszaigazolas->isChecked());
    }
    // Outside the block on purpose: done returns at once while m_kuldes is set, so calling accept
    // within it would leave the window open.
    accept();
}

void TEmailKuldesForm::RendbenKattintas()
{
    RendbenActExecute();
}

void TEmailKuldesForm::FajlokTorlese()
{
    // Both done and the destructor come here; the flag keeps the deletion to a single run.
    if (m_torolve)
        return;
    m_torolve = true;
    IdeiglenesCsatoltAllomanyokTorlese(TorlendoFajlok);
}

// Cancel, Esc and sending end here. During sending the call is ignored, so the window can't vanish
// under the running send. A body with any text, even a loaded signature alone, brings up the
// question first, and "Nem" keeps the window and its files.
void TEmailKuldesForm::done(int eredmeny)
{
    if (m_kuldes)
        return;
    if (eredmeny != QDialog::Accepted && !RichEdit1->toPlainText().trimmed().isEmpty()
        && !IgenNemKerdes(QStringLiteral("Figyelem"), QStringLiteral("Biztos benne, hogy bezárja az ablakot?")))
        return;
    FajlokTorlese();
    TAlapAblak::done(eredmeny);
}

void TEmailKuldesForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("emailkuldes.htm"));
}

bool TEmailKuldesForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == RichEdit1 && Eszkoztar->AblakBillentyu(e)) {
        // Returning true keeps the key from the editor, while the ignored state lets Qt offer a
        // key press to the parent widget.
        e->ignore();
        return true;
    }
    if (o == ListBox1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Insert) {
            UjMellekletMenuClick();
            return true;
        }
        if (k == Qt::Key_Delete) {
            MellekletTorolMenuClick();
            return true;
        }
    }
    if (o == ListBox1->viewport() && e->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(e);
        // On an empty list a press of any mouse button opens the file chooser directly, so the
        // menu is never needed there.
        if (ListBox1->count() == 0) {
            UjMellekletMenuClick();
            return true;
        }
        if (m->button() == Qt::RightButton) {
            MellekletMenu->popup(m->globalPosition().toPoint());
            // The press is consumed, so a right click opens the menu without changing which
            // attachments are selected.
            return true;
        }
    }
    return TAlapAblak::eventFilter(o, e);
}
