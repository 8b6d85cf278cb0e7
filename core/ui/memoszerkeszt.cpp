#include "core/ui/memoszerkeszt.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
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
#include "core/ui/keptar.h"
#include "core/ui/sugo.h"

namespace {

const QList<int> Meretek{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

QColor SzinDialogus(const QColor& kezdo, QWidget* szulo)
{
    return QColorDialog::getColor(kezdo, szulo, QString());
}

} // namespace

TMemoSzerkesztForm::TMemoSzerkesztForm(const MemoMezo& mezo, const QFont& betu, QWidget* parent)
    : TAlapAblak(parent), m_mezo(mezo), m_szinValaszto(&SzinDialogus)
{
    setObjectName(QStringLiteral("MemoSzerkesztForm"));
    Fejlec(QStringLiteral("Megjegyzés szerkesztése"), QStringLiteral("BigZododotomb"));
    SetAtmeretezheto(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setMinimumSize(qRound(800 * logicalDpiX() / 96.0), 599);

    auto* fo = new QVBoxLayout(Tartalom());
    auto* sav = new QHBoxLayout;
    fo->addLayout(sav);

    auto gomb = [&](QAction*& act, QToolButton*& btn, const QString& tipp, const QString& kep,
                    const QKeySequence& billentyu, bool kapcsolo) {
        act = new QAction(Ikon(kep), tipp, this);
        act->setToolTip(tipp);
        act->setShortcut(billentyu);
        act->setCheckable(kapcsolo);
        addAction(act);
        btn = new QToolButton(Tartalom());
        btn->setDefaultAction(act);
        btn->setAutoRaise(true);
        sav->addWidget(btn);
    };
    QToolButton* kivag = nullptr;
    QToolButton* masol = nullptr;
    QToolButton* beilleszt = nullptr;
    gomb(ActBalraIgazit, BtnAlignLeft, QStringLiteral("Balra igazít"), QStringLiteral("IgazitasBalra"),
         QKeySequence(Qt::CTRL | Qt::Key_L), true);
    gomb(ActKozepreIgazit, BtnAlignCenter, QStringLiteral("Középre igazít"), QStringLiteral("IgazitasKozepre"),
         QKeySequence(Qt::CTRL | Qt::Key_E), true);
    gomb(ActJobbraIgazit, BtnAlignRight, QStringLiteral("Jobbra igazít"), QStringLiteral("IgazitasJobbra"),
         QKeySequence(Qt::CTRL | Qt::Key_R), true);
    auto* igazitasok = new QActionGroup(this);
    igazitasok->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* a : {ActBalraIgazit, ActKozepreIgazit, ActJobbraIgazit})
        igazitasok->addAction(a);
    sav->addSpacing(8);
    gomb(ActBold, BtnBold, QStringLiteral("Félkövér"), QStringLiteral("FontFelkover"),
         QKeySequence(Qt::CTRL | Qt::Key_F), true);
    gomb(ActItalic, BtnItalic, QStringLiteral("Dőlt"), QStringLiteral("FontDolt"), QKeySequence(Qt::CTRL | Qt::Key_D),
         true);
    gomb(ActUnderline, BtnUnderline, QStringLiteral("Aláhúzott"), QStringLiteral("FontAlahuzott"),
         QKeySequence(Qt::CTRL | Qt::Key_A), true);
    gomb(ActStikeOut, BtnStrikeout, QStringLiteral("Áthúzott"), QStringLiteral("FontAthuzott"), QKeySequence(), true);
    QAction* szinAct = nullptr;
    gomb(szinAct, BtnFontColor, QStringLiteral("Betű színe"), QStringLiteral("FontSzin"), QKeySequence(), false);
    sav->addSpacing(8);
    gomb(ActCut, kivag, QStringLiteral("Kivágás"), QStringLiteral("VagolapKivag"), QKeySequence(), false);
    gomb(ActCopy, masol, QStringLiteral("Másolás"), QStringLiteral("VagolapMasolas"), QKeySequence(), false);
    gomb(ActPaste, beilleszt, QStringLiteral("Beillesztés"), QStringLiteral("VagolapPaste"), QKeySequence(), false);
    sav->addSpacing(8);
    BetumeretCombo = new QComboBox(Tartalom());
    BetumeretCombo->setToolTip(QStringLiteral("Betűméret"));
    for (int m : Meretek)
        BetumeretCombo->addItem(QString::number(m), m);
    sav->addWidget(BetumeretCombo);
    fcFontCombo1 = new QFontComboBox(Tartalom());
    fcFontCombo1->setToolTip(QStringLiteral("Betűtípus"));
    sav->addWidget(fcFontCombo1);
    sav->addStretch();

    DBRichEdit1 = new QTextEdit(Tartalom());
    DBRichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBRichEdit1->setFont(betu);
    DBRichEdit1->document()->setDefaultFont(betu);
    DBRichEdit1->installEventFilter(this);
    fo->addWidget(DBRichEdit1, 1);
    LabelSorokSzama = new QLabel(Tartalom());
    fo->addWidget(LabelSorokSzama);

    RendbenGombHozzaadasa();
    MegseGombHozzaadasa();

    m_eredeti = m_mezo.Olvasas ? m_mezo.Olvasas() : QString();
    RtfBetoltes(m_eredeti, *DBRichEdit1->document());

    connect(ActBalraIgazit, &QAction::triggered, this, [this] { Igazitas(Qt::AlignLeft); });
    connect(ActKozepreIgazit, &QAction::triggered, this, [this] { Igazitas(Qt::AlignHCenter); });
    connect(ActJobbraIgazit, &QAction::triggered, this, [this] { Igazitas(Qt::AlignRight); });
    connect(ActBold, &QAction::triggered, this, [this](bool be) {
        QTextCharFormat f;
        f.setFontWeight(be ? QFont::Bold : QFont::Normal);
        Stilus(f);
    });
    connect(ActItalic, &QAction::triggered, this, [this](bool be) {
        QTextCharFormat f;
        f.setFontItalic(be);
        Stilus(f);
    });
    connect(ActUnderline, &QAction::triggered, this, [this](bool be) {
        QTextCharFormat f;
        f.setFontUnderline(be);
        Stilus(f);
    });
    connect(ActStikeOut, &QAction::triggered, this, [this](bool be) {
        QTextCharFormat f;
        f.setFontStrikeOut(be);
        Stilus(f);
    });
    connect(szinAct, &QAction::triggered, this, &TMemoSzerkesztForm::BetuSzin);
    connect(ActCut, &QAction::triggered, DBRichEdit1, &QTextEdit::cut);
    connect(ActCopy, &QAction::triggered, DBRichEdit1, &QTextEdit::copy);
    connect(ActPaste, &QAction::triggered, DBRichEdit1, &QTextEdit::paste);
    connect(BetumeretCombo, &QComboBox::activated, this, [this](int i) {
        if (m_allapotFrissites || i < 0)
            return;
        QTextCharFormat f;
        f.setFontPointSize(BetumeretCombo->itemData(i).toInt());
        Stilus(f);
    });
    connect(fcFontCombo1, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        if (m_allapotFrissites)
            return;
        QTextCharFormat f;
        f.setFontFamilies(QStringList{font.family()});
        Stilus(f);
    });
    connect(DBRichEdit1, &QTextEdit::cursorPositionChanged, this, &TMemoSzerkesztForm::EszkoztarAllapot);
    connect(DBRichEdit1, &QTextEdit::selectionChanged, this, &TMemoSzerkesztForm::EszkoztarAllapot);
    connect(DBRichEdit1, &QTextEdit::textChanged, this, [this] {
        MezoIrasa();
        SorokFrissitese();
    });
    EszkoztarAllapot();
    SorokFrissitese();
}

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

void TMemoSzerkesztForm::MezoIrasa()
{
    if (m_mezo.Iras)
        m_mezo.Iras(RtfMentendo(m_eredeti, *DBRichEdit1->document()));
}

// Shows the selection's look; the flag keeps the combos' own handlers from changing the text.
void TMemoSzerkesztForm::EszkoztarAllapot()
{
    m_allapotFrissites = true;
    const QTextCursor c = DBRichEdit1->textCursor();
    const Qt::Alignment a = c.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    ActBalraIgazit->setChecked(a == Qt::AlignLeft || a == Qt::AlignLeading);
    ActKozepreIgazit->setChecked(a == Qt::AlignHCenter);
    ActJobbraIgazit->setChecked(a == Qt::AlignRight || a == Qt::AlignTrailing);
    QTextCharFormat f = c.charFormat();
    if (c.hasSelection()) {
        // The first selected character, as the selection's look.
        QTextCursor elso(DBRichEdit1->document());
        elso.setPosition(c.selectionStart() + 1);
        f = elso.charFormat();
    }
    ActBold->setChecked(f.fontWeight() >= QFont::DemiBold);
    ActItalic->setChecked(f.fontItalic());
    ActUnderline->setChecked(f.fontUnderline());
    ActStikeOut->setChecked(f.fontStrikeOut());
    const QStringList csaladok = f.fontFamilies().toStringList();
    const QString csalad = c.hasSelection() && !csaladok.isEmpty() ? csaladok.first() : DBRichEdit1->font().family();
    fcFontCombo1->setCurrentFont(QFont(csalad));
    const double meret = f.fontPointSize() > 0 ? f.fontPointSize() : DBRichEdit1->font().pointSizeF();
    BetumeretCombo->setCurrentIndex(qFuzzyCompare(meret, qRound(meret) * 1.0) ? BetumeretCombo->findData(qRound(meret))
                                                                              : -1);
    m_allapotFrissites = false;
}

void TMemoSzerkesztForm::Igazitas(Qt::Alignment a)
{
    DBRichEdit1->setAlignment(a);
    EszkoztarAllapot();
}

void TMemoSzerkesztForm::Stilus(const QTextCharFormat& f)
{
    DBRichEdit1->mergeCurrentCharFormat(f);
    EszkoztarAllapot();
}

void TMemoSzerkesztForm::BetuSzin()
{
    QTextCursor c = DBRichEdit1->textCursor();
    const QColor most = c.charFormat().foreground().style() == Qt::NoBrush ? DBRichEdit1->textColor()
                                                                           : c.charFormat().foreground().color();
    const QColor szin = m_szinValaszto(most, this);
    if (!szin.isValid())
        return;
    QTextCharFormat f;
    f.setForeground(szin);
    if (c.hasSelection()) {
        DBRichEdit1->mergeCurrentCharFormat(f);
    } else {
        // Nothing selected: the colour of the whole text.
        QTextCursor minden(DBRichEdit1->document());
        minden.select(QTextCursor::Document);
        minden.mergeCharFormat(f);
        DBRichEdit1->setTextColor(szin);
    }
    EszkoztarAllapot();
}

void TMemoSzerkesztForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("megjegyzesszerkesztes.htm"));
}

void TMemoSzerkesztForm::RendbenKattintas()
{
    DBRichEdit1->setFocus();
    if (RendbenGomb())
        RendbenGomb()->setFocus();
    MezoIrasa();
    TAlapAblak::RendbenKattintas();
}

void TMemoSzerkesztForm::done(int eredmeny)
{
    if (eredmeny != QDialog::Accepted && m_mezo.Iras)
        m_mezo.Iras(m_eredeti);
    TAlapAblak::done(eredmeny);
}

void TMemoSzerkesztForm::resizeEvent(QResizeEvent* e)
{
    TAlapAblak::resizeEvent(e);
    if (LabelSorokSzama)
        SorokFrissitese();
}

// The editor's own keys would take Ctrl+A (select all) and the other style keys first.
bool TMemoSzerkesztForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == DBRichEdit1 && e->type() == QEvent::ShortcutOverride) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QKeySequence kulcs(k->keyCombination());
        for (QAction* a : {ActBalraIgazit, ActKozepreIgazit, ActJobbraIgazit, ActBold, ActItalic, ActUnderline}) {
            if (a->shortcut() == kulcs) {
                e->ignore();
                return true;
            }
        }
    }
    return TAlapAblak::eventFilter(o, e);
}

int MemoSzerkesztes(QWidget* hivoVezerlo, const MemoMezo& mezo)
{
    TMemoSzerkesztForm ablak(mezo, hivoVezerlo ? hivoVezerlo->font() : QFont(),
                             hivoVezerlo ? hivoVezerlo->window() : nullptr);
    const int eredmeny = ablak.exec();
    if (hivoVezerlo)
        hivoVezerlo->setFocus();
    return eredmeny;
}
