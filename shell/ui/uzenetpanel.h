#pragma once
// The dark boxes of the main window that stand over the background picture: the settings
// warning, the information panel and the outage panel. The fill is the scheme's message panel
// colour, with rounded corners.
#include <QColor>
#include <QFrame>

class TUzenetPanel : public QFrame {
public:
    explicit TUzenetPanel(QWidget* parent = nullptr);

    QColor Kitoltes() const { return m_kitoltes; }
    void SetKitoltes(const QColor& szin);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor m_kitoltes;
};
