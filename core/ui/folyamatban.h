#pragma once
// The progress window "Kis türelmét kérem...", shown without modality while a long operation
// runs on the user-interface thread. The caller keeps it painted by processing pending
// events between its steps.
#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

class TFolyamatbanForm : public QWidget {
    Q_OBJECT
public:
    explicit TFolyamatbanForm(QWidget* parent = nullptr);

    // The message, replacing the default; the window paints it at once.
    void UzenetBeallitasa(const QString& uzenet);
    // Shows the bar for `maximum` steps, at position 0.
    void SavBeallitasa(int maximum);
    // Moves the bar and lets the window paint.
    void SavPozicio(int pozicio);
    // Processes pending events so that the window paints while the caller works.
    static void Frissites();

    QLabel* Image1 = nullptr;
    QLabel* UzenetLabel = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

// Creates the program's progress window (the main window does it at start-up, as its owner).
TFolyamatbanForm* FolyamatbanFormLetrehozasa(QWidget* foAblak);
// The program's progress window; made on first use when the main window has not made it.
TFolyamatbanForm* FolyamatbanForm();

// One long operation by the rules of the progress window: the calling window is disabled,
// the progress window shown with the message (and a bar when there are steps), the hourglass
// cursor set; at the end, also when the work throws, the caller is enabled again, the window
// closed and the cursor restored. Nested operations share the window; the outermost closes it.
class FolyamatbanMunka {
public:
    explicit FolyamatbanMunka(QWidget* hivo, const QString& uzenet = QString(), int lepesek = 0);
    ~FolyamatbanMunka();
    FolyamatbanMunka(const FolyamatbanMunka&) = delete;
    FolyamatbanMunka& operator=(const FolyamatbanMunka&) = delete;

    void Uzenet(const QString& uzenet);
    void Sav(int lepesek);
    void Lepes(int pozicio);

private:
    QPointer<QWidget> m_hivo;
    bool m_hivoTiltva = false; // this operation disabled the caller
};
