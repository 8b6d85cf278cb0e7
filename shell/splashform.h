#pragma once
#include <QWidget>

class QLabel;

// The start-up window: product picture, fixed texts and the progress text.
class TSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);

    // Shows the text and lets it paint at once.
    void Uzenet(const QString& szoveg);
    QString UzenetSzoveg() const;

    QLabel* UzenetLabel = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;
};
