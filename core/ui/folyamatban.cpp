/*
 * Shows one shared progress window while work holds the user-interface thread, and puts the
 * interface back when the work ends. FolyamatbanMunka drives it: the constructor disables the
 * caller, counts itself in g_munkaMelyseg, shows the window and pushes a wait cursor, and the
 * destructor undoes these steps. New messages and bar positions run pending events through
 * Frissites, because the event loop gets no turn of its own meanwhile.
 */
#include "core/ui/folyamatban.h"

#include <QApplication>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include "core/ablakmemoriaszoveg.h"
#include "core/ui/ablakkeret.h"
#include "core/ui/egypeldany.h"
#include "core/ui/keptar.h"

namespace {

const QString kAlapUzenet = QStringLiteral("Kis türelmét kérem...");
constexpr TColor kHatter = 0xF2F8F9;

// Number of FolyamatbanMunka objects alive. The one that raises it from 0 shows the window and the
// one that brings it back to 0 closes it. It has no lock, so operations belong on the
// user-interface thread.
int g_munkaMelyseg = 0;

} // namespace

TFolyamatbanForm::TFolyamatbanForm(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FolyamatbanForm"));
    setWindowTitle(kAlapUzenet);
    setWindowModality(Qt::NonModal);
    // Closing it must never end the program, even before the main window is up.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(376, 97);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(32, 32);
    Image1->setAlignment(Qt::AlignCenter);

    UzenetLabel = new QLabel(kAlapUzenet, this);
    UzenetLabel->setObjectName(QStringLiteral("UzenetLabel"));
    QFont betu(QStringLiteral("Tahoma"));
    betu.setPointSize(9);
    betu.setBold(true);
    UzenetLabel->setFont(betu);
    UzenetLabel->setAlignment(Qt::AlignCenter);
    UzenetLabel->setWordWrap(true);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(12);
    ProgressBar1->hide();

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(14, 8, 14, 8);
    l->setSpacing(4);
    l->addWidget(Image1, 0, Qt::AlignHCenter);
    l->addWidget(UzenetLabel, 1);
    l->addWidget(ProgressBar1);
}

void TFolyamatbanForm::UzenetBeallitasa(const QString& uzenet)
{
    UzenetLabel->setText(uzenet);
    Frissites();
}

void TFolyamatbanForm::SavBeallitasa(int maximum)
{
    // A maximum of 0 or less gives the range 0 to 0, which Qt draws as a busy indicator.
    ProgressBar1->setRange(0, qMax(0, maximum));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    Frissites();
}

void TFolyamatbanForm::SavPozicio(int pozicio)
{
    ProgressBar1->setValue(pozicio);
    Frissites();
}

void TFolyamatbanForm::Frissites()
{
    // Input events are handled here too, so code of other enabled windows can run in the middle of
    // the caller's work.
    QCoreApplication::processEvents();
}

void TFolyamatbanForm::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    // Painted at once, before the caller's work holds the event loop.
    if (visible)
        Frissites();
}

void TFolyamatbanForm::showEvent(QShowEvent* e)
{
    Image1->setPixmap(Kep(QStringLiteral("Homokora")));
    // Showing resets the text, so a message has to be set after show(), as the FolyamatbanMunka
    // constructor does.
    UzenetLabel->setText(kAlapUzenet);
    QScreen* kepernyo = parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : screen();
    if (!kepernyo)
        kepernyo = QGuiApplication::primaryScreen();
    if (kepernyo) {
        const QRect t = kepernyo->availableGeometry();
        move(KozepreIgazitottKezdet(t.left(), t.width(), width()),
             KozepreIgazitottKezdet(t.top(), t.height(), height()));
    }
    QWidget::showEvent(e);
}

// A spontaneous hide comes from the window system, not from the program, and leaves the bar as it
// is.
void TFolyamatbanForm::hideEvent(QHideEvent* e)
{
    // The next user starts without a bar.
    if (!e->spontaneous())
        ProgressBar1->hide();
    QWidget::hideEvent(e);
}

void TFolyamatbanForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor hatter = SzinbolQColor(kHatter);
    p.fillRect(rect(), hatter);
    p.setPen(hatter.darker(150));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so the
    // rectangle is shrunk to keep the right and bottom edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

TFolyamatbanForm* FolyamatbanFormLetrehozasa(QWidget* foAblak)
{
    return TEgyPeldany<TFolyamatbanForm>::Letrehozas([foAblak] { return new TFolyamatbanForm(foAblak); });
}

TFolyamatbanForm* FolyamatbanForm()
{
    return TEgyPeldany<TFolyamatbanForm>::Letrehozas([] { return new TFolyamatbanForm(nullptr); });
}

FolyamatbanMunka::FolyamatbanMunka(QWidget* hivo, const QString& uzenet, int lepesek) : m_hivo(hivo)
{
    // Only a caller that was enabled is disabled and marked. A nested operation on the same window
    // therefore does not enable it while the outer one still runs.
    if (m_hivo && m_hivo->isEnabled()) {
        m_hivo->setEnabled(false);
        m_hivoTiltva = true;
    }
    TFolyamatbanForm* f = FolyamatbanForm();
    const bool elso = g_munkaMelyseg++ == 0;
    if (elso)
        f->show();
    f->raise();
    // A nested operation without steps leaves the outer bar showing. The outermost one hides a bar
    // left on a window that was already open.
    if (lepesek > 0)
        f->SavBeallitasa(lepesek);
    else if (elso)
        f->ProgressBar1->hide();
    // An empty message keeps the current text: the default after a fresh show, or the outer
    // operation's message when nested.
    if (!uzenet.isEmpty())
        f->UzenetBeallitasa(uzenet);
    TFolyamatbanForm::Frissites();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

FolyamatbanMunka::~FolyamatbanMunka()
{
    // m_hivo is a QPointer, so it is null here if the window was deleted during the work.
    if (m_hivo && m_hivoTiltva)
        m_hivo->setEnabled(true);
    if (--g_munkaMelyseg == 0 && TEgyPeldany<TFolyamatbanForm>::Nyitott())
        TEgyPeldany<TFolyamatbanForm>::Peldany()->close();
    // Override cursors form a stack. Each operation pops its own, so the hourglass stays until the
    // outermost ends.
    QApplication::restoreOverrideCursor();
}

void FolyamatbanMunka::Uzenet(const QString& uzenet)
{
    FolyamatbanForm()->UzenetBeallitasa(uzenet);
}

void FolyamatbanMunka::Sav(int lepesek)
{
    FolyamatbanForm()->SavBeallitasa(lepesek);
}

void FolyamatbanMunka::Lepes(int pozicio)
{
    FolyamatbanForm()->SavPozicio(pozicio);
}
