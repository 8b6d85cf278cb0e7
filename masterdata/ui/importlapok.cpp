/*
 * Provides the common frame of a four-step Excel import wizard: choosing the file, assigning
 * columns, checking the data, and previewing before storing. The Next button drives everything,
 * and what it does depends on the page in view. Reading the table fills a log, and an empty log
 * lets the wizard pass straight from the check to the preview. While reading or storing, m_foglalt
 * is set, and both step buttons and closing do nothing until it is released. Felepites has to run
 * before the window is shown, because it creates the pages and buttons the other methods use.
 */
#include "masterdata/ui/importlapok.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/ui/homokora.h"
#include "core/uzenet.h"
#include "masterdata/xlsolvaso.h"

namespace {

// With a title the label holds HTML, so the text is escaped to keep characters such as "<"
// literal. Without a title the text is passed to the label unchanged.
QLabel* Figyelmeztetes(const QString& cim, const QString& szoveg)
{
    auto* l = new QLabel(cim.isEmpty() ? szoveg : QStringLiteral("<b>%1</b><br>%2").arg(cim, szoveg.toHtmlEscaped()));
    l->setWordWrap(true);
    l->setFrameShape(QFrame::Box);
    l->setMargin(8);
    l->setStyleSheet(QStringLiteral("QLabel { background: #fff8dc; }"));
    return l;
}

QLabel* Cim(const QString& szoveg)
{
    auto* l = new QLabel(szoveg);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    l->setFont(f);
    return l;
}

QLineEdit* SorMezo()
{
    auto* e = new QLineEdit;
    // Up to five digits or nothing at all; the empty field is allowed here and becomes 1 through
    // SorErtek. The field owns its validator.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), e));
    e->setMaximumWidth(80);
    return e;
}

} // namespace

// Sets only the title and the size. The pages are left to Felepites, which needs the two callbacks
// that fill in the fields of the particular import.
TImportVarazslo::TImportVarazslo(TImportTipus importTipus, const QString& cim, QWidget* parent)
    : TAlapAblak(parent), ImportTipus(importTipus)
{
    Fejlec(cim, QStringLiteral("BigXlsImport"));
    // The width is given for 96 dpi and scaled to the screen: at 144 dpi it becomes 832 pixels.
    setMinimumWidth(555 * logicalDpiX() / 96);
    SetAtmeretezheto(true);
}

// Pages must be added in step order, since Lepes and LepesBeallitasa convert between step and page
// index by adding or taking one. They also have to exist before the connections, as TallozBtn is
// created with the first page. The first callback is used for the modifying import only, the
// second for both kinds.
void TImportVarazslo::Felepites(const std::function<void(QGridLayout*)>& elsoLapTobbi,
                                const std::function<void(QVBoxLayout*)>& masodikLap)
{
    m_lapok = new QStackedWidget;
    m_lapok->addWidget(ElsoLap(elsoLapTobbi));
    m_lapok->addWidget(MasodikLap(masodikLap));
    m_lapok->addWidget(HarmadikLap());
    m_lapok->addWidget(NegyedikLap());
    auto* l = new QVBoxLayout(Tartalom());
    l->addWidget(m_lapok);

    VisszaBtn = GombHozzaadasa(QStringLiteral("&Vissza"), QKeySequence(Qt::ALT | Qt::Key_V), QStringLiteral("Vissza"));
    TovabbBtn = GombHozzaadasa(QStringLiteral("&Tovább"), QKeySequence(Qt::ALT | Qt::Key_T), QStringLiteral("Tovabb"));
    MegseGombHozzaadasa();
    // A default button is pressed by Enter, so it is given up when EnterNavigacio is on.
    TovabbBtn->setDefault(!Main().EnterNavigacio);
    connect(TovabbBtn, &QPushButton::clicked, this, &TImportVarazslo::TovabbBtnClick);
    connect(VisszaBtn, &QPushButton::clicked, this, &TImportVarazslo::VisszaBtnClick);
    connect(TallozBtn, &QPushButton::clicked, this, &TImportVarazslo::TallozBtnClick);
    // Comes last because it also hides the Back button, which has to exist by then.
    LepesBeallitasa(1);
}

// With uresIs the first entry is blank, so a column can be left unassigned, and
// OszlopKotelezoEllenorzes reports the blank as missing.
QComboBox* TImportVarazslo::OszlopLista(bool uresIs)
{
    auto* c = new QComboBox;
    if (uresIs)
        c->addItem(QString());
    c->addItems(XlsOszlopBetuk());
    c->setMaxVisibleItems(20);
    c->setMinimumContentsLength(4);
    return c;
}

// The lookup is case sensitive, so " b " is first turned into "B". Unknown letters select the
// first entry: the blank one if the list has it, otherwise the first column.
void TImportVarazslo::ListaBeallitasa(QComboBox* c, const QString& betuk)
{
    const int i = c->findText(betuk.trimmed().toUpper());
    c->setCurrentIndex(i >= 0 ? i : 0);
}

// Rows count from 1: an empty field and 0 both give 1.
int TImportVarazslo::SorErtek(QLineEdit* e)
{
    const int n = e->text().toInt();
    return n < 1 ? 1 : n;
}

QWidget* TImportVarazslo::ElsoLap(const std::function<void(QGridLayout*)>& tobbi)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->addWidget(Cim(QStringLiteral("1. lépés: Táblázat megadása")));
    l->addWidget(
        Figyelmeztetes(QStringLiteral("FIGYELMEZTETÉS!"),
                       QStringLiteral("Az adatok beemelése előtt mindenképpen javasolt a program adatbázisáról "
                                      "biztonsági mentést készíteni, így később visszaállíthatja az eredeti "
                                      "állapotot!")));
    auto* s = new QLabel(
        QStringLiteral("A Tallózás gombra kattintva adja meg, mely Excel fájl-t szeretné importálni?"));
    s->setWordWrap(true);
    l->addWidget(s);
    auto* f = new QHBoxLayout;
    FilenevKiir = new QLineEdit;
    FilenevKiir->setReadOnly(true);
    TallozBtn = new TAlakosGomb(QStringLiteral("T&allózás"));
    f->addWidget(FilenevKiir, 1);
    f->addWidget(TallozBtn);
    l->addLayout(f);

    auto* g = new QGridLayout;
    EditInduloSor = SorMezo();
    EditZaroSor = SorMezo();
    g->addWidget(new QLabel(QStringLiteral("A táblázat hányadik sorától induljon a beolvasás?")), 0, 0);
    g->addWidget(EditInduloSor, 0, 1);
    auto* megj = new QLabel(QStringLiteral("(Amennyiben a táblázat első sora fejlécet tartalmaz, úgy adja meg, hogy "
                                           "legalább a 2. sortól induljon a beolvasás!)"));
    megj->setWordWrap(true);
    g->addWidget(megj, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("A táblázat hányadik soráig tartson a beolvasás?")), 2, 0);
    g->addWidget(EditZaroSor, 2, 1);
    // Rows 0 to 2 of the grid are taken, so the callback has to place its own fields from row 3
    // on.
    if (ImportTipus == TImportTipus::Modositas)
        tobbi(g);
    g->setColumnStretch(0, 1);
    l->addLayout(g);
    l->addStretch(1);
    // On leaving the field its text is replaced by the number really used: "007" becomes "7" and
    // an empty field "1". Text set from code does not pass through here.
    for (QLineEdit* e : {EditInduloSor, EditZaroSor})
        connect(e, &QLineEdit::editingFinished, e, [e] { e->setText(QString::number(SorErtek(e))); });
    return w;
}

QWidget* TImportVarazslo::MasodikLap(const std::function<void(QVBoxLayout*)>& mezok)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->addWidget(Cim(QStringLiteral("2. lépés: Beállítások megadása")));
    l->addWidget(
        new QLabel(QStringLiteral("Adja meg, hogy a táblázatban melyik oszlopok felelnek meg az alábbi mezőknek:")));
    KotelezoInfoLabel = new QLabel(ImportTipus == TImportTipus::Uj
                                       ? QStringLiteral("(A kötelezően megadandó mező *-al jelölve!) ")
                                       : QStringLiteral("(Kizárólag csak azokat az adatokat adja meg, melyeket "
                                                        "frissíteni kíván!) "));
    l->addWidget(KotelezoInfoLabel);
    mezok(l);
    l->addStretch(1);
    return w;
}

QWidget* TImportVarazslo::HarmadikLap()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->addWidget(Cim(QStringLiteral("3. lépés: Táblázat adatainak ellenőrzése")));
    l->addWidget(Figyelmeztetes({}, QStringLiteral("Amennyiben a program bármilyen hibát észlel, úgy a beolvasási "
                                                   "folyamat végét követően módosítsa az Excel állományt a kiírt "
                                                   "üzeneteknek megfelelően, majd ismételje meg ezt a funkciót!")));
    // The label shows the progress of the reading. The log below it also steers the wizard: any
    // text in it counts as a reported problem.
    LabelFolyamatjelzo = new QLabel;
    l->addWidget(LabelFolyamatjelzo);
    l->addWidget(new QLabel(QStringLiteral("Hibák, figyelmeztetések:")));
    EllenorNaplo = new QPlainTextEdit;
    EllenorNaplo->setReadOnly(true);
    l->addWidget(EllenorNaplo, 1);
    return w;
}

QWidget* TImportVarazslo::NegyedikLap()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->addWidget(Cim(QStringLiteral("4. lépés: Beemelni kívánt adatok megtekintése (előnézet)")));
    LabelFolyamatjelzo2 = new QLabel;
    l->addWidget(LabelFolyamatjelzo2);
    Elonezet = new QTableView;
    m_elonezetModell = new QStandardItemModel(this);
    Elonezet->setModel(m_elonezetModell);
    Elonezet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Elonezet->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Connected after setModel, because that call gives the view a new selection model and a
    // connection to the old one would be lost.
    connect(Elonezet->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& uj, const QModelIndex& regi) { AktualisSorSzinezese(regi.row(), uj.row()); });
    l->addWidget(Elonezet, 1);
    return w;
}

// Moves the highlight: the row left behind loses its colours and the new one gets them. Either
// number may be -1 when there is no such row, or lie past the end after the model has shrunk, so
// both are checked first.
void TImportVarazslo::AktualisSorSzinezese(int elozo, int aktualis)
{
    constexpr TColor kFeher = 0xFFFFFF;
    const TColor szin = Main().SzinAktualisSor;
    for (const int r : {elozo, aktualis}) {
        if (r < 0 || r >= m_elonezetModell->rowCount())
            continue;
        // White as the configured colour means no highlight, and the row keeps the style's own
        // colours. An empty QVariant removes a colour set earlier.
        const bool festett = r == aktualis && szin != kFeher;
        for (int c = 0; c < m_elonezetModell->columnCount(); ++c) {
            QStandardItem* i = m_elonezetModell->item(r, c);
            // The model returns null for a cell that was never filled.
            if (!i)
                continue;
            i->setData(festett ? QVariant(SzinbolQColor(szin)) : QVariant(), Qt::BackgroundRole);
            i->setData(festett ? QVariant(QColor(Qt::black)) : QVariant(), Qt::ForegroundRole);
        }
    }
}

ImportHaladas TImportVarazslo::Haladas()
{
    // The returned function holds a pointer to this window and must not be called after the window
    // is gone.
    return [this](const QString& szoveg) {
        LabelFolyamatjelzo->setText(szoveg);
        // The window stays live while it reads; m_foglalt keeps the buttons and closing still.
        QCoreApplication::processEvents();
    };
}

int TImportVarazslo::Lepes() const
{
    return m_lapok->currentIndex() + 1;
}

void TImportVarazslo::LepesBeallitasa(int lepes)
{
    m_lapok->setCurrentIndex(lepes - 1);
    VisszaBtn->setVisible(lepes > 1);
}

void TImportVarazslo::showEvent(QShowEvent* e)
{
    TAlapAblak::showEvent(e);
    // A window can be shown more than once; the focus goes to the browse button only the first
    // time, so it does not jump away from later work.
    if (!m_kijelzett) {
        m_kijelzett = true;
        TallozBtn->setFocus();
    }
}

void TImportVarazslo::TallozBtnClick()
{
    const QString fajl = QFileDialog::getOpenFileName(this, QStringLiteral("Fájlnév megadása"),
                                                      QFileInfo(FilenevKiir->text()).absolutePath(),
                                                      QStringLiteral("Excel fájlok (*.xls)"));
    // Cancelling keeps the file chosen before.
    if (fajl.isEmpty())
        return;
    FilenevKiir->setText(fajl);
    EditInduloSor->setFocus();
}

// Returns true when the column is missing, so the caller has to stop on true. The focus is set
// before the message, which leaves the user on the right list once it is closed.
bool TImportVarazslo::OszlopKotelezoEllenorzes(QComboBox* lista)
{
    if (!lista->currentText().trimmed().isEmpty())
        return false;
    lista->setFocus();
    FigyelmeztetoUzenet(QStringLiteral("Kérem, adja meg az oszlop betűjelét!"));
    return true;
}

// Accepting, cancelling and Esc all arrive here, so this one check keeps the window open during
// reading and storing.
void TImportVarazslo::done(int eredmeny)
{
    if (m_foglalt)
        return;
    TAlapAblak::done(eredmeny);
}

void TImportVarazslo::TovabbBtnClick()
{
    if (m_foglalt)
        return;
    // Taking the focus ends the editing of a row field, so its number is put right before the
    // settings are read below.
    TovabbBtn->setFocus();
    switch (Lepes()) {
    case 1: {
        const QString hiba = XlsFajlEllenorzes(FilenevKiir->text());
        if (!hiba.isEmpty()) {
            TallozBtn->setFocus();
            FigyelmeztetoUzenet(hiba);
            return;
        }
        // OszlopAzo may be null, and then no identifier column is asked for.
        if (OszlopAzo && OszlopKotelezoEllenorzes(OszlopAzo))
            return;
        BeallitasokListakbol();
        FajlMentese();
        LepesBeallitasa(2);
        KotelezoLista()->setFocus();
        return;
    }
    case 2:
        if (ImportTipus == TImportTipus::Uj && OszlopKotelezoEllenorzes(KotelezoLista()))
            return;
        BeallitasokListakbol();
        OszlopokMentese();
        // The page is turned before the reading starts, so that the progress text and the log can
        // be seen meanwhile.
        LepesBeallitasa(3);
        TablazatBeolvasasa();
        // With nothing in the log this calls itself once more, now on step 3, and goes on to the
        // preview without a question. It works because TablazatBeolvasasa has already released
        // m_foglalt on return.
        if (EllenorNaplo->toPlainText().isEmpty())
            TovabbBtnClick();
        return;
    case 3:
        // The log may hold row problems or the text of a failed reading; in both cases going on
        // needs a yes.
        if (!EllenorNaplo->toPlainText().isEmpty()
            && !IgenNemKerdes(
                QStringLiteral("Kérdés"),
                QStringLiteral("A feltárt hibák ellenére biztos benne, hogy folytatja az adatok beemelését?")))
            return;
        LepesBeallitasa(4);
        // showMaximized would also bring up a hidden window, so it is called only when the window
        // is already in view.
        if (isVisible())
            showMaximized();
        LabelFolyamatjelzo2->setText(ImportSorokSzoveg(SorokSzama()));
        return;
    case 4:
        // m_foglalt is free again by the time accept runs; otherwise done would ignore it. After a
        // refusal or a failure the wizard stays on the preview and the row count is written
        // afresh.
        if (ImportalasVeglegesitese()) {
            accept();
            return;
        }
        Elonezet->setFocus();
        LabelFolyamatjelzo2->setText(ImportSorokSzoveg(SorokSzama()));
        return;
    default: return;
    }
}

void TImportVarazslo::VisszaBtnClick()
{
    if (m_foglalt)
        return;
    // Undoes the maximizing that came with the preview.
    if (Lepes() == 4 && isMaximized())
        showNormal();
    if (Lepes() > 1)
        LepesBeallitasa(Lepes() - 1);
}

void TImportVarazslo::TablazatBeolvasasa()
{
    Homokora homokora;
    // Restores the old value on every way out, including an exception that neither handler below
    // catches.
    const QScopedValueRollback foglalt(m_foglalt, true);
    LabelFolyamatjelzo->clear();
    EllenorNaplo->clear();
    try {
        const QStringList naplo = Beolvasas();
        EllenorNaplo->setPlainText(naplo.join(u'\n'));
        // Making the first row current triggers its colouring through the selection model.
        // NoUpdate leaves the selection itself alone.
        if (m_elonezetModell->rowCount() > 0)
            Elonezet->selectionModel()->setCurrentIndex(m_elonezetModell->index(0, 0), QItemSelectionModel::NoUpdate);
    } catch (const XlsHiba& h) {
        // Both handlers also write to the log, so a failed reading does not count as free of
        // problems and the wizard stops on step 3. For a database error the box shows the detailed
        // text, the log a general one.
        HibaUzenet(h.szoveg());
        EllenorNaplo->setPlainText(h.szoveg());
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(QString::fromStdString(h.what()));
        EllenorNaplo->setPlainText(AdatbazisHibaSzoveg);
    }
}

// Returns true only when the rows were stored, which is the caller's sign to close. An empty
// preview is refused before the question is asked.
bool TImportVarazslo::ImportalasVeglegesitese()
{
    if (SorokSzama() == 0) {
        FigyelmeztetoUzenet(ImportUresUzenet);
        return false;
    }
    if (!IgenNemKerdes(QStringLiteral("Kérdés"), TarolasKerdes()))
        return false;
    Homokora homokora;
    // Locked only after the question; the lock then covers the storing and the message about its
    // result.
    const QScopedValueRollback foglalt(m_foglalt, true);
    const TImportTarolas t = Tarolas();
    if (t.Sikeres)
        InformacioUzenet(t.Uzenet);
    else
        FigyelmeztetoUzenet(t.Uzenet);
    return t.Sikeres;
}
