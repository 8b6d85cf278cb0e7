/*
 * A text label that behaves like a link: it emits kattintas on a left click and is underlined
 * while the mouse is over it. A press sets m_lenyomva, and the release decides whether it was a
 * click. Disabling the label stops clicks, fades the text and removes the underline and the hand
 * cursor.
 */
#include "shell/ui/linkfelirat.h"

#include <QMouseEvent>

TLinkFelirat::TLinkFelirat(const QString& szoveg, QWidget* parent) : QLabel(szoveg, parent)
{
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    KurzorBeallitasa();
}

void TLinkFelirat::SetSzin(const QColor& szin)
{
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::WindowText, szin);
    p.setColor(QPalette::Inactive, QPalette::WindowText, szin);
    QColor halvany = szin;
    halvany.setAlphaF(0.55);
    p.setColor(QPalette::Disabled, QPalette::WindowText, halvany);
    setPalette(p);
}

void TLinkFelirat::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && isEnabled()) {
        m_lenyomva = true;
        e->accept();
        return;
    }
    QLabel::mousePressEvent(e);
}

void TLinkFelirat::mouseReleaseEvent(QMouseEvent* e)
{
    // A click needs press and release on the label; dragging off before letting go cancels it.
    const bool kattintott = m_lenyomva && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_lenyomva = false;
    if (kattintott && isEnabled()) {
        e->accept();
        emit kattintas();
        return;
    }
    QLabel::mouseReleaseEvent(e);
}

void TLinkFelirat::enterEvent(QEnterEvent* e)
{
    Alahuzas(isEnabled());
    QLabel::enterEvent(e);
}

void TLinkFelirat::leaveEvent(QEvent* e)
{
    Alahuzas(false);
    QLabel::leaveEvent(e);
}

void TLinkFelirat::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange) {
        KurzorBeallitasa();
        // The label can be disabled with the mouse still over it, so the underline is not left
        // waiting for the leave event.
        if (!isEnabled())
            Alahuzas(false);
    }
    QLabel::changeEvent(e);
}

void TLinkFelirat::Alahuzas(bool be)
{
    QFont f = font();
    if (f.underline() == be)
        return;
    f.setUnderline(be);
    setFont(f);
}

void TLinkFelirat::KurzorBeallitasa()
{
    // The hourglass of a running task is an override cursor, so it still wins over the hand.
    if (isEnabled())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}
