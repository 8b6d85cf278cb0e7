/*
 * Paints the frame as a rounded, slightly transparent box with a lighter outline; a new fill
 * colour schedules a repaint.
 */
#include "shell/ui/uzenetpanel.h"

#include <QPainter>
#include <QPainterPath>

TUzenetPanel::TUzenetPanel(QWidget* parent) : QFrame(parent), m_kitoltes(Qt::darkGray)
{
    setFrameShape(QFrame::NoFrame);
    // The rounded corners let the picture behind show through.
    setAttribute(Qt::WA_TranslucentBackground);
}

void TUzenetPanel::SetKitoltes(const QColor& szin)
{
    m_kitoltes = szin;
    update();
}

void TUzenetPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath alak;
    // The half-pixel inset keeps the one-pixel outline whole inside the widget.
    alak.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    QColor kitoltes = m_kitoltes;
    // Only the local copy becomes transparent, so Kitoltes() still returns the colour that was
    // set.
    kitoltes.setAlpha(238);
    p.fillPath(alak, kitoltes);
    p.setPen(QPen(m_kitoltes.lighter(160), 1));
    p.drawPath(alak);
}
