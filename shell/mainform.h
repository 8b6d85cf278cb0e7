#pragma once
// The main window: the program's home screen and the owner of the start-up.
#include <QMainWindow>
#include <QStringList>

class QLabel;
class QFrame;
class TSplashForm;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(TSplashForm* splash, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The whole start-up before the window first shows; false when a step failed and the
    // program must end (the step has told the user why).
    bool FormCreate(const QStringList& argumentumok);

    // Colours of the scheme applied to this window.
    void SzinekBeallitasa();

    QLabel* AblakFejFelirat = nullptr;
    QLabel* LabelVerzioFelirat = nullptr;
    QLabel* LabelVerzio = nullptr;
    QLabel* LabelNevjegy = nullptr;
    QLabel* FeliratCegnev = nullptr;
    QLabel* AllapotLabel = nullptr;
    QFrame* AllapotPanel = nullptr;
    QFrame* FejlecPanel = nullptr;
    QFrame* FejlecVonal = nullptr;
    QFrame* GombPanel = nullptr;

    // What the start-up reached, shown in the window while later steps are not available.
    QString AllapotSzoveg() const;

    // Every hint of the program hides after this long unless its widget says otherwise.
    static constexpr int kHintIdoMs = 2500;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void SplashUzenet(const QString& szoveg);
    void FormShow();
    void FormClose();
    bool HelyiSzerverInditasa();

    TSplashForm* m_splash = nullptr;
    bool m_elsoMegjelenes = true;
};

// The program's one main window (null before the program block made it).
TMainForm* MainForm();
