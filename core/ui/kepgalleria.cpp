/*
 * Fits pictures into a frame and shows one at natural size in a borderless viewer.
 * KepIllesztesTeglalap only calculates, and KepIllesztes applies its result to a label. In the
 * viewer, Meretezes derives the window size from the picture, and a click or Esc calls reject(),
 * which passes through done() so that AblakPozicioMegjegyzese runs before the dialog closes.
 */
#include "core/ui/kepgalleria.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "core/ui/ablakmemoria.h"

namespace {
constexpr int KepMargo = 10; // 5 pixels free on each side once centred

int Kerekit(double x)
{
    return static_cast<int>(std::lround(x));
}
} // namespace

QRect KepIllesztesTeglalap(QSize kep, QRect keret)
{
    const int W = keret.width() - KepMargo;
    const int H = keret.height() - KepMargo;
    int w = kep.width();
    int h = kep.height();
    // An empty picture or a frame of 10 pixels or less skips the scaling, which avoids a division
    // by zero and a negative factor.
    if (w > 0 && h > 0 && W > 0 && H > 0 && (w > W || h > H)) {
        // The smaller factor keeps both sides inside the room.
        const double arany = std::min(static_cast<double>(W) / w, static_cast<double>(H) / h);
        // For 1000x900 in a 210x160 frame the room is 200x150, the factors are 0.2 and 0.1667, and
        // the result is 167x150. The lower bound keeps a very thin picture at least one pixel
        // wide.
        w = std::clamp(Kerekit(w * arany), 1, W);
        h = std::clamp(Kerekit(h * arany), 1, H);
    }
    // Halves are kept until the single rounding: width 75 in a 210 frame gives 105 - 37.5 = 67.5,
    // so left is 68.
    const int top = Kerekit(keret.top() + keret.height() / 2.0 - h / 2.0);
    const int left = Kerekit(keret.left() + keret.width() / 2.0 - w / 2.0);
    return QRect(left, top, w, h);
}

void KepIllesztes(QLabel* kep, const QRect& keret)
{
    if (!kep)
        return;
    const QPixmap p = kep->pixmap();
    // Device-independent size matches the units of the label's geometry on high-density screens.
    const QSize termeszetes = p.isNull() ? kep->sizeHint() : p.deviceIndependentSize().toSize();
    const QRect hely = KepIllesztesTeglalap(termeszetes, keret);
    kep->setScaledContents(hely.size() != termeszetes);
    kep->setGeometry(hely);
}

TKepGalleriaForm::TKepGalleriaForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("KepGalleriaForm"));
    // The one-pixel frame is the window's background showing around the picture.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(false);
    // The label covers the window except for the frame, so clicks on the picture arrive there
    // first and are caught in eventFilter.
    Image1->installEventFilter(this);
}

void TKepGalleriaForm::SetKep(const QPixmap& kep)
{
    Image1->setPixmap(kep);
    Meretezes();
}

void TKepGalleriaForm::Meretezes()
{
    const QPixmap p = Image1->pixmap();
    const QSize meret = p.isNull() ? QSize(0, 0) : p.deviceIndependentSize().toSize();
    Image1->setGeometry(1, 1, meret.width(), meret.height());
    setFixedSize(meret + QSize(2, 2));
}

void TKepGalleriaForm::showEvent(QShowEvent* e)
{
    // Repeated because a caller may have set the picture on Image1 directly. The centring below
    // needs the final size.
    Meretezes();
    if (QScreen* kepernyo = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect terulet = kepernyo->availableGeometry();
        move(terulet.center() - QPoint(width() / 2, height() / 2));
    }
    // Comes after the centring, so a position set here takes precedence over it.
    AblakPozicioBetoltese(this);
    QDialog::showEvent(e);
}

void TKepGalleriaForm::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    reject();
}

void TKepGalleriaForm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TKepGalleriaForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == Image1 && e->type() == QEvent::MouseButtonPress) {
        reject();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TKepGalleriaForm::done(int eredmeny)
{
    AblakPozicioMegjegyzese(this);
    QDialog::done(eredmeny);
}
