#pragma once
// The shared print preview "Nyomtatási előkép". One instance lives for the whole run; callers
// hand it the pages of a report, set the mode and show it modally.
#include <QDialog>
#include <QImage>
#include <QList>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class TPreviewForm : public QDialog {
    Q_OBJECT
public:
    explicit TPreviewForm(QWidget* parent = nullptr);

    // 0: plain list print; 3: envelope or label printing (settings, PDF and print buttons shown).
    int ElokepMod = 0;

    // The pages of the report to show, as page images.
    void SetOldalak(const QList<QImage>& oldalak);
    qsizetype OldalSzam() const { return m_oldalak.size(); }

    QPushButton* BeallitasokGomb = nullptr;
    QPushButton* PDFGomb = nullptr;
    QPushButton* NyomtatasGomb = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QList<QImage> m_oldalak;
    QScrollArea* m_terulet = nullptr;
    QWidget* m_lapok = nullptr;
    QVBoxLayout* m_lapLayout = nullptr;
};

// The program's one preview window (created by the program block, after the main window).
TPreviewForm* PreviewForm();
void SetPreviewForm(TPreviewForm* f);
