/*
 * Edits one rich-text note in a dialog that is bound to the caller's field through two callbacks.
 * The constructor reads the stored RTF, keeps it in m_eredeti and loads it into the editor; from
 * then on each change of the document is written to the field at once. m_eredeti serves both as
 * the reference for encoding and as the text put back when the dialog ends without OK. Character
 * formatting belongs to the shared toolbar object, alignment is handled here, and a callback from
 * the toolbar keeps the two in step.
 */
#include "core/ui/memoszerkeszt.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/report/rtfkodolo.h"
#include "core/ui/betueszkoztar.h"
#include "core/ui/sugo.h"

namespace {

const QList<int> Meretek{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

} // namespace

TMemoSzerkesztForm::TMemoSzerkesztForm(const MemoMezo& mezo, const QFont& betu, QWidget* parent)
    : TAlapAblak(parent), m_mezo(mezo)
{
    setObjectName(QStringLiteral("MemoSzerkesztForm"));
    Fejlec(QStringLiteral("Megjegyzés szerkesztése"), QStringLiteral("BigZododotomb"));
    SetAtmeretezheto(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The width grows with the screen's resolution: 800 at 96 dpi, 1000 at 120 dpi. The height is
    // a fixed 599.
    setMinimumSize(qRound(800 * logicalDpiX() / 96.0), 599);

    auto* fo = new QVBoxLayout(Tartalom());
    auto* sav = new QHBoxLayout;
    fo->addLayout(sav);

    const auto gomb = [&](QAction*& act, QToolButton*& btn, const QString& tipp, const QString& kep,
                          const QKeySequence& billentyu) {
        act = EszkoztarGomb(this, sav, btn, tipp, kep, billentyu, true);
    };
    gomb(ActBalraIgazit, BtnAlignLeft, QStringLiteral("Balra igazít"), QStringLiteral("IgazitasBalra"),
         QKeySequence(Qt::CTRL | Qt::Key_L));
    gomb(ActKozepreIgazit, BtnAlignCenter, QStringLiteral("Középre igazít"), QStringLiteral("IgazitasKozepre"),
         QKeySequence(Qt::CTRL | Qt::Key_E));
    gomb(ActJobbraIgazit, BtnAlignRight, QStringLiteral("Jobbra igazít"), QStringLiteral("IgazitasJobbra"),
         QKeySequence(Qt::CTRL | Qt::Key_R));
    auto* igazitasok = new QActionGroup(this);
    // The optional form lets all three buttons be up, as a justified paragraph needs. It also lets
    // a click release the pressed button, but Igazitas refreshes the state afterwards and presses
    // it again.
    igazitasok->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* a : {ActBalraIgazit, ActKozepreIgazit, ActJobbraIgazit})
        igazitasok->addAction(a);
    sav->addSpacing(8);

    DBRichEdit1 = new QTextEdit(Tartalom());
    DBRichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBRichEdit1->setFont(betu);
    DBRichEdit1->document()->setDefaultFont(betu);
    DBRichEdit1->installEventFilter(this);
    fo->addWidget(DBRichEdit1, 1);
    // The toolbar needs the finished editor, yet its buttons land above it, because the row "sav"
    // was added to the layout first.
    m_eszkoztar = new TBetuEszkoztar(DBRichEdit1, this, sav, Meretek);
    sav->addStretch();
    m_eszkoztar->Frissult = [this] { IgazitasAllapot(); };
    // These members point to the toolbar's own actions and widgets, so they can be reached through
    // the form as well.
    ActBold = m_eszkoztar->ActBold;
    ActItalic = m_eszkoztar->ActItalic;
    ActUnderline = m_eszkoztar->ActUnderline;
    ActStikeOut = m_eszkoztar->ActStikeOut;
    ActCut = m_eszkoztar->ActCut;
    ActCopy = m_eszkoztar->ActCopy;
    ActPaste = m_eszkoztar->ActPaste;
    BtnBold = m_eszkoztar->BtnBold;
    BtnItalic = m_eszkoztar->BtnItalic;
    BtnUnderline = m_eszkoztar->BtnUnderline;
    BtnStrikeout = m_eszkoztar->BtnStrikeout;
    BtnFontColor = m_eszkoztar->BtnFontColor;
    BetumeretCombo = m_eszkoztar->BetumeretCombo;
    fcFontCombo1 = m_eszkoztar->fcFontCombo1;
    LabelSorokSzama = new QLabel(Tartalom());
    fo->addWidget(LabelSorokSzama);

    RendbenGombHozzaadasa();
    MegseGombHozzaadasa();

    m_eredeti = m_mezo.Olvasas ? m_mezo.Olvasas() : QString();
    // Must come before textChanged is connected below, otherwise merely loading the note would
    // write it back to the field.
    RtfBetoltes(m_eredeti, *DBRichEdit1->document());

    connect(ActBalraIgazit, &QAction::triggered, this, [this] { Igazitas(Qt::AlignLeft); });
    connect(ActKozepreIgazit, &QAction::triggered, this, [this] { Igazitas(Qt::AlignHCenter); });
    connect(ActJobbraIgazit, &QAction::triggered, this, [this] { Igazitas(Qt::AlignRight); });
    // textChanged also fires for pure formatting changes, so a new colour or alignment reaches the
    // field just as typed text does.
    connect(DBRichEdit1, &QTextEdit::textChanged, this, [this] {
        MezoIrasa();
        SorokFrissitese();
    });
    EszkoztarAllapot();
    SorokFrissitese();
}

// Adds up the laid-out lines of each paragraph: three paragraphs of which the second wraps once
// give 1 + 2 + 1 = 4. A paragraph counts as at least one line, even when it has no layout yet.
int TMemoSzerkesztForm::SorokSzama() const
{
    QTextDocument* doc = DBRichEdit1->document();
    doc->documentLayout()->documentSize(); // lays the whole text out
    int sorok = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        sorok += qMax(1, b.layout() ? b.layout()->lineCount() : 1);
    return sorok;
}

void TMemoSzerkesztForm::SorokFrissitese()
{
    LabelSorokSzama->setText(QStringLiteral("Sorok száma: %1").arg(SorokSzama()));
}

// The encoder gets the text as it was at opening, not the field's latest content, so every write
// is measured against the same original.
void TMemoSzerkesztForm::MezoIrasa()
{
    if (m_mezo.Iras)
        m_mezo.Iras(RtfMentendo(m_eredeti, *DBRichEdit1->document()));
}

// The alignment buttons follow the paragraph; the character toolbar calls it after its own.
void TMemoSzerkesztForm::IgazitasAllapot()
{
    // Left and right also cover leading and trailing; any other alignment leaves all three buttons
    // up. setChecked does not emit triggered, so showing the state never realigns the text.
    const Qt::Alignment a = DBRichEdit1->textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    ActBalraIgazit->setChecked(a == Qt::AlignLeft || a == Qt::AlignLeading);
    ActKozepreIgazit->setChecked(a == Qt::AlignHCenter);
    ActJobbraIgazit->setChecked(a == Qt::AlignRight || a == Qt::AlignTrailing);
}

// One call refreshes both halves: the toolbar updates its own buttons and then runs Frissult,
// which leads to IgazitasAllapot.
void TMemoSzerkesztForm::EszkoztarAllapot()
{
    m_eszkoztar->Allapot();
}

void TMemoSzerkesztForm::Igazitas(Qt::Alignment a)
{
    DBRichEdit1->setAlignment(a);
    EszkoztarAllapot();
}

void TMemoSzerkesztForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("megjegyzesszerkesztes.htm"));
}

void TMemoSzerkesztForm::RendbenKattintas()
{
    // The focus goes through the editor to the OK button, so whichever control had it has lost it
    // before the last write.
    DBRichEdit1->setFocus();
    if (RendbenGomb())
        RendbenGomb()->setFocus();
    MezoIrasa();
    TAlapAblak::RendbenKattintas();
}

// Cancel, Escape and closing the window all arrive here with a result other than Accepted. The
// kept string is then written back as it was read, not encoded again, before the base class ends
// the dialog.
void TMemoSzerkesztForm::done(int eredmeny)
{
    if (eredmeny != QDialog::Accepted && m_mezo.Iras)
        m_mezo.Iras(m_eredeti);
    TAlapAblak::done(eredmeny);
}

void TMemoSzerkesztForm::resizeEvent(QResizeEvent* e)
{
    TAlapAblak::resizeEvent(e);
    // The label is null until the constructor makes it. A new width can change the wrapping, so
    // the count is taken again.
    if (LabelSorokSzama)
        SorokFrissitese();
}

// The editor's own keys would take Ctrl+A (select all) and the other style keys first.
bool TMemoSzerkesztForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == DBRichEdit1 && m_eszkoztar->AblakBillentyu(e, {ActBalraIgazit, ActKozepreIgazit, ActJobbraIgazit})) {
        // The event is stopped but left unaccepted, which tells Qt to go on and match the key
        // against the shortcuts; an accepted one would go to the editor as ordinary typing.
        e->ignore();
        return true;
    }
    return TAlapAblak::eventFilter(o, e);
}

// Blocks until the dialog closes, and the callbacks run during that time, so what they refer to
// must live until the return. Without a calling control the default font is used and the dialog
// has no parent.
int MemoSzerkesztes(QWidget* hivoVezerlo, const MemoMezo& mezo)
{
    TMemoSzerkesztForm ablak(mezo, hivoVezerlo ? hivoVezerlo->font() : QFont(),
                             hivoVezerlo ? hivoVezerlo->window() : nullptr);
    const int eredmeny = ablak.exec();
    if (hivoVezerlo)
        hivoVezerlo->setFocus();
    return eredmeny;
}
