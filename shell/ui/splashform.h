#pragma once
#include <QStringList>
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
    // Every text shown since the window was made, oldest first.
    QStringList UzenetNaplo() const { return m_naplo; }

    QLabel* UzenetLabel = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QStringList m_naplo;
};
