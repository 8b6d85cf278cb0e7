/*
 * Checks the fitting arithmetic from a table, its use on a real label, and the viewer's size and
 * ways of closing. The viewer's exec() blocks, so its input is sent by a timer queued beforehand.
 */
#include "core/ui/kepgalleria.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// One row of the table: a name for failure messages, the natural size, the frame and the expected
// rectangle.
struct IllesztesEset {
    const char* nev;
    QSize kep;
    QRect keret;
    QRect vart;
};

TEST(KepIllesztesTeglalap, EsetekTablaja)
{
    // A 210x160 frame leaves 200x150. The tall 500x1000 picture has factors 0.4 and 0.15, so it
    // becomes 75x150. The 200x100 picture equals its room exactly and keeps its size, as only a
    // larger one is scaled. The shifted frame adds its origin: 20 + 100 - 50 = 70 and 30 + 75 - 25
    // = 80.
    const IllesztesEset esetek[] = {
        {"kicsi marad es kozepre kerul", {100, 50}, {0, 0, 200, 150}, {50, 50, 100, 50}},
        {"szeles kep", {1000, 500}, {0, 0, 210, 160}, {5, 30, 200, 100}},
        {"magas kep", {500, 1000}, {0, 0, 210, 160}, {68, 5, 75, 150}},
        // A wide picture whose height still decides: the width-only rule would give 200x180.
        {"szeles, de a magassag dont", {1000, 900}, {0, 0, 210, 160}, {22, 5, 167, 150}},
        {"300x200 a 210x110 keretben", {300, 200}, {0, 0, 210, 110}, {30, 5, 150, 100}},
        {"pontosan kitolti", {200, 100}, {0, 0, 210, 110}, {5, 5, 200, 100}},
        {"eltolt keret", {100, 50}, {20, 30, 200, 150}, {70, 80, 100, 50}},
    };
    for (const IllesztesEset& e : esetek) {
        SCOPED_TRACE(e.nev);
        const QRect r = KepIllesztesTeglalap(e.kep, e.keret);
        EXPECT_EQ(r, e.vart) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        // The picture always stays inside the frame less its margins.
        EXPECT_TRUE(e.keret.adjusted(5, 5, -5, -5).contains(r));
    }
}

TEST(KepIllesztes, NyujtasCsakKicsinyitettKepnel)
{
    QWidget szulo;
    QLabel kep(&szulo);
    QPixmap p(1000, 500);
    p.fill(Qt::red);
    kep.setPixmap(p);
    KepIllesztes(&kep, QRect(0, 0, 210, 160));
    EXPECT_EQ(kep.geometry(), QRect(5, 30, 200, 100));
    EXPECT_TRUE(kep.hasScaledContents());

    // The same label is used again, so the small picture must also switch off the stretching left
    // on by the large one.
    QPixmap kicsi(100, 50);
    kicsi.fill(Qt::blue);
    kep.setPixmap(kicsi);
    KepIllesztes(&kep, QRect(0, 0, 200, 150));
    EXPECT_EQ(kep.geometry(), QRect(50, 50, 100, 50));
    EXPECT_FALSE(kep.hasScaledContents());
}

QPixmap Kep(int w, int h)
{
    QPixmap p(w, h);
    p.fill(Qt::green);
    return p;
}

TEST(TKepGalleriaForm, KepMeretePlusszKetPixel)
{
    TKepGalleriaForm f;
    f.SetKep(Kep(320, 240));
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.size(), QSize(322, 242));
    // The label starts at 1,1 and leaves one pixel on each side, hence 322x242 for a 320x240
    // picture.
    EXPECT_EQ(f.Image1->geometry(), QRect(1, 1, 320, 240));
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    f.close();
}

TEST(TKepGalleriaForm, KattintasraEsEscreBezarodik)
{
    enum class Mod { Kattintas, Esc };
    for (Mod mod : {Mod::Kattintas, Mod::Esc}) {
        TKepGalleriaForm f;
        f.SetKep(Kep(50, 40));
        // Queued before exec(), so it runs inside the dialog's event loop.
        QTimer::singleShot(0, &f, [&f, mod] {
            if (mod == Mod::Kattintas) {
                const QPointF hely(10, 10);
                QMouseEvent e(QEvent::MouseButtonPress, hely, f.Image1->mapToGlobal(hely), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
                // Sent to the label, not the dialog, so that the click takes the path through the
                // event filter.
                QApplication::sendEvent(f.Image1, &e);
            } else {
                QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&f, &e);
            }
        });
        // A second timer fails the test instead of hanging when the close did not happen.
        bool lejart = false;
        // Accepting gives a result other than Rejected, so both checks below fail. With f as
        // context the timer is dropped when f is destroyed, and a round that passed leaves nothing
        // to fire later on dead variables.
        QTimer::singleShot(3000, &f, [&] {
            lejart = true;
            f.accept();
        });
        EXPECT_EQ(f.exec(), QDialog::Rejected);
        EXPECT_FALSE(lejart);
    }
}

} // namespace
