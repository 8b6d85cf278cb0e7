#pragma once
// Product photos: fitting a picture into its frame, and the borderless viewer that shows a
// picture at its natural size.
#include <QDialog>
#include <QPixmap>
#include <QRect>
#include <QSize>

class QLabel;

// Where a picture of natural size `kep` goes inside `keret`: 5 pixels stay free on each side;
// a picture larger than that room is scaled down, aspect kept, by the smaller of the two
// factors so that it never overflows; a smaller one keeps its size. Always centred.
QRect KepIllesztesTeglalap(QSize kep, QRect keret);

// Places the picture label by KepIllesztesTeglalap (keret in the label's parent coordinates);
// a scaled picture is stretched to the label, one of natural size is not.
void KepIllesztes(QLabel* kep, const QRect& keret);

// The viewer: the caller assigns the picture to Image1 (or SetKep) and runs exec(). The
// window takes the picture's size plus a one-pixel frame; a click or Esc closes it.
class TKepGalleriaForm : public QDialog {
    Q_OBJECT
public:
    explicit TKepGalleriaForm(QWidget* parent = nullptr);
    void SetKep(const QPixmap& kep);

    QLabel* Image1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int eredmeny) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Meretezes();
};
