/*
 * Builds and paints the start-up window without any picture file. The constructor lays labels over
 * a fixed area of 480 x 270, and paintEvent draws the bands, the sheet of paper and the stamp
 * behind them. Uzenet changes the progress text, logs it and forces it onto the screen, as
 * start-up work may keep the event loop from running. Layout margins and painted coordinates
 * depend on each other, so a new size means changing both.
 */
#include "shell/ui/splashform.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// The style sheets below repeat the first two colours as #1f3b5c and #e4ebfc; change them
// together.
const QColor kSotet(0x1f, 0x3b, 0x5c);
const QColor kVilagos(0xe4, 0xeb, 0xfc);
const QColor kNarancs(0xff, 0x80, 0x00);
} // namespace

TSplashForm::TSplashForm(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(480, 270);
    // Closing only hides the window, so its owner has to delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* cim = new QLabel(QStringLiteral("Lendvor"), this);
    QFont f = cim->font();
    f.setPointSize(30);
    f.setBold(true);
    cim->setFont(f);
    cim->setStyleSheet(QStringLiteral("color: white;"));

    auto* alcim = new QLabel(QStringLiteral("számlázó program"), this);
    QFont f2 = alcim->font();
    f2.setPointSize(13);
    alcim->setFont(f2);
    alcim->setStyleSheet(QStringLiteral("color: #e4ebfc;"));

    auto* varjon = new QLabel(QStringLiteral("Kérem várjon..."), this);
    varjon->setStyleSheet(QStringLiteral("color: #1f3b5c; font-weight: bold;"));

    UzenetLabel = new QLabel(QStringLiteral("Program indítása folyamatban"), this);
    UzenetLabel->setObjectName(QStringLiteral("UzenetLabel"));
    UzenetLabel->setStyleSheet(QStringLiteral("color: #1f3b5c;"));

    auto* l = new QVBoxLayout(this);
    // The left margin of 150 keeps the texts clear of the sheet, which ends at x = 36 + 84 = 120.
    l->setContentsMargins(150, 36, 24, 18);
    l->addWidget(cim);
    l->addWidget(alcim);
    // Pushes the last two labels down into the light band, where their dark text can be read.
    l->addStretch(1);
    l->addWidget(varjon);
    l->addWidget(UzenetLabel);

    // Without a screen the pointer is null and the window keeps its default place.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
}

void TSplashForm::Uzenet(const QString& szoveg)
{
    UzenetLabel->setText(szoveg);
    m_naplo << szoveg;
    if (isVisible())
        repaint();
    // Other waiting events run here too, so their handlers may run before Uzenet returns.
    QCoreApplication::processEvents();
}

QString TSplashForm::UzenetSzoveg() const
{
    return UzenetLabel->text();
}

void TSplashForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Dark upper band with the title, light lower band with the progress text.
    p.fillRect(rect(), kVilagos);
    // The dark band covers y 0 to 159, the orange stripe 160 to 163, and the light fill stays
    // visible below.
    p.fillRect(QRect(0, 0, width(), 160), kSotet);
    p.fillRect(QRect(0, 160, width(), 4), kNarancs);

    // The product picture: a sheet of paper with lines and a stamp.
    const QRectF lap(36, 30, 84, 108);
    QPainterPath sarok;
    sarok.moveTo(lap.topLeft());
    // The corner is cut by 22 both ways, and the fold drawn later uses the same 22 to meet the cut
    // edge.
    sarok.lineTo(lap.right() - 22, lap.top());
    sarok.lineTo(lap.right(), lap.top() + 22);
    sarok.lineTo(lap.bottomRight());
    sarok.lineTo(lap.bottomLeft());
    sarok.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(sarok);
    p.setBrush(QColor(0xc8, 0xd4, 0xe8));
    QPainterPath hajtas;
    hajtas.moveTo(lap.right() - 22, lap.top());
    hajtas.lineTo(lap.right() - 22, lap.top() + 22);
    hajtas.lineTo(lap.right(), lap.top() + 22);
    hajtas.closeSubpath();
    p.drawPath(hajtas);
    p.setPen(QPen(QColor(0x9a, 0xaa, 0xc4), 3));
    // The lines stand at y = 66, 79, 92, 105 and 118; the last ends at x = 80, leaving room for
    // the stamp, which starts at 91.
    for (int i = 0; i < 5; ++i) {
        const qreal y = lap.top() + 36 + i * 13;
        p.drawLine(QPointF(lap.left() + 12, y), QPointF(lap.right() - (i == 4 ? 40 : 12), y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kNarancs);
    p.drawEllipse(QPointF(lap.right() - 18, lap.bottom() - 16), 11, 11);

    p.setPen(QColor(0x1f, 0x3b, 0x5c));
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges one pixel outside the given rectangle,
    // hence the -1.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
