#pragma once
// A link label of the main window: coloured text that reacts to a click, with the hand
// cursor under the mouse and an underline while the mouse is over it. A disabled link shows
// its text and does nothing.
#include <QLabel>

class TLinkFelirat : public QLabel {
    Q_OBJECT
public:
    explicit TLinkFelirat(const QString& szoveg = {}, QWidget* parent = nullptr);

    // The text colour; the disabled look is derived from it.
    void SetSzin(const QColor& szin);

signals:
    void kattintas();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Alahuzas(bool be);
    void KurzorBeallitasa();

    bool m_lenyomva = false;
};
