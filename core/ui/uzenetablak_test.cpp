/*
 * Tests the message boxes by driving real ones, and the component lookup on a small widget tree. A
 * box blocks its caller inside exec(), so each test first calls Megnyomas, which starts a timer,
 * and then the message routine; the timer fires in the box's own event loop, records the box and
 * closes it. What was seen comes back through a shared Latott, to be read after the message
 * routine returns. The fixture installs the real displayer before each test and puts the previous
 * one back afterwards.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include "core/ui/uzenetablak.h"
#include "core/uzenet.h"

namespace {

// What the open box looked like, captured from inside its event loop.
struct Latott {
    bool volt = false;
    QString cim;
    QString szoveg;
    QMessageBox::Icon ikon = QMessageBox::NoIcon;
    // Starts as a shape that no test expects, so a box shown without an override cursor fails the
    // comparison with the arrow.
    Qt::CursorShape kurzor = Qt::BlankCursor;
    QStringList gombok;
    QString alapGomb; // the text of the button that Enter presses
};

// Waits for the modal box that the next call opens, records it and presses the button
// (NoButton: closes it as Escape does; enter: presses Enter instead of any button).
std::shared_ptr<Latott> Megnyomas(QMessageBox::StandardButton gomb, bool enter = false)
{
    // Owned jointly by the test and the timer's lambda, so the record stays alive whichever of
    // them ends first.
    auto l = std::make_shared<Latott>();
    auto* idozito = new QTimer;
    QElapsedTimer ora;
    ora.start();
    // The lambda copies ora after its start, so the five-second limit counts from the call of
    // Megnyomas and not from the first tick.
    QObject::connect(idozito, &QTimer::timeout, [idozito, ora, l, gomb, enter] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // When no box turns up in time the timer removes itself; volt stays false and the
            // test's ASSERT on it reports the miss.
            if (ora.elapsed() > 5000)
                idozito->deleteLater();
            return;
        }
        // Everything is read before the key or click below, because that closes the box.
        l->volt = true;
        l->cim = box->windowTitle();
        l->szoveg = box->text();
        l->ikon = box->icon();
        if (const QCursor* c = QGuiApplication::overrideCursor())
            l->kurzor = c->shape();
        for (QAbstractButton* b : box->buttons())
            l->gombok << b->text();
        if (const QPushButton* alap = box->defaultButton())
            l->alapGomb = alap->text();
        // Tested before gomb, so with enter set the value of gomb has no effect. The key goes to
        // the box itself, where QDialog turns Return into a click on the default button.
        if (enter) {
            QKeyEvent enterLe(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &enterLe);
        } else if (gomb == QMessageBox::NoButton) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &esc);
        } else
            box->button(gomb)->click();
        // Stopped at once so that a further tick cannot press a button in the next box;
        // deleteLater is used because the timer is still emitting the signal that runs this code.
        idozito->stop();
        idozito->deleteLater();
    });
    idozito->start(10);
    return l;
}

class UzenetAblakok : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Passing null returns the displayer in use and leaves the stderr one for a moment; the
        // next line replaces that with the boxes.
        m_regi = SetUzenetMegjelenito(nullptr);
        UzenetAblakokTelepitese();
    }
    void TearDown() override
    {
        SetUzenetMegjelenito(m_regi);
        // An ASSERT that fails in the middle of a test returns early and can leave a cursor on the
        // stack, which would then spoil the tests that follow.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

private:
    UzenetMegjelenito m_regi;
};

TEST_F(UzenetAblakok, EachKindShowsItsTitleIconAndButtons)
{
    struct Eset {
        std::function<void()> hivas;
        const char* cim;
        QMessageBox::Icon ikon;
    };
    const Eset esetek[] = {
        {[] { FigyelmeztetoUzenet(QStringLiteral("Nincs kijelölt tétel!")); }, "Figyelmeztetés", QMessageBox::Warning},
        {[] { InformacioUzenet(QStringLiteral("Nincs kijelölt tétel!")); }, "Információ", QMessageBox::Information},
        {[] { HibaUzenet(QStringLiteral("Nincs kijelölt tétel!")); }, "Hibaüzenet", QMessageBox::Critical},
    };
    for (const auto& e : esetek) {
        // Armed anew for each case, since one call handles one box.
        const auto l = Megnyomas(QMessageBox::Ok);
        e.hivas();
        ASSERT_TRUE(l->volt) << e.cim;
        EXPECT_EQ(l->cim, QString::fromUtf8(e.cim));
        EXPECT_EQ(l->ikon, e.ikon) << e.cim;
        EXPECT_EQ(l->szoveg, QStringLiteral("Nincs kijelölt tétel!"));
        EXPECT_EQ(l->gombok.size(), 1) << e.cim;
    }
}

TEST_F(UzenetAblakok, ArrowCursorWhileOpenThenThePreviousOne)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The override stack goes from wait to wait plus arrow while the box is open, then back to
    // wait; the restore below empties it for the second half.
    const auto l = Megnyomas(QMessageBox::Ok);
    FigyelmeztetoUzenet(QStringLiteral("x"), QStringLiteral("Figyelmeztetés"));
    ASSERT_TRUE(l->volt);
    EXPECT_EQ(l->kurzor, Qt::ArrowCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
    // Without a running operation nothing is left behind.
    const auto m = Megnyomas(QMessageBox::Ok);
    InformacioUzenet(QStringLiteral("y"));
    ASSERT_TRUE(m->volt);
    EXPECT_EQ(m->kurzor, Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(UzenetAblakok, LineBreaksAndMarkupInTexts)
{
    const auto l = Megnyomas(QMessageBox::Ok);
    // One break of each sort: the three become three "\n", and a fourth would mean that the "\r\n"
    // pair was counted twice.
    InformacioUzenet(QStringLiteral("első\r\nmásodik\rharmadik\nnegyedik"));
    ASSERT_TRUE(l->volt);
    EXPECT_EQ(l->szoveg, QStringLiteral("első\nmásodik\nharmadik\nnegyedik"));

    // A file name with "<b>" in it is shown as it is, not as bold text.
    const auto m = Megnyomas(QMessageBox::Ok);
    FigyelmeztetoUzenet(QStringLiteral("A fájl nem írható: <b>x</b>.pdf"));
    ASSERT_TRUE(m->volt);
    EXPECT_EQ(m->szoveg, QStringLiteral("A fájl nem írható: <b>x</b>.pdf"));
}

TEST_F(UzenetAblakok, QuestionAnswersYesOrNo)
{
    struct Eset {
        QMessageBox::StandardButton gomb;
        bool valasz;
    };
    // NoButton sends Escape, which has to answer the same as No.
    const Eset esetek[] = {{QMessageBox::Yes, true}, {QMessageBox::No, false}, {QMessageBox::NoButton, false}};
    for (const auto& e : esetek) {
        const auto l = Megnyomas(e.gomb);
        const bool v = IgenNemKerdes(QStringLiteral("Kérdés"), QStringLiteral("Biztos benne?"));
        ASSERT_TRUE(l->volt);
        EXPECT_EQ(v, e.valasz) << e.gomb;
        EXPECT_EQ(l->cim, QStringLiteral("Kérdés"));
        EXPECT_EQ(l->ikon, QMessageBox::Question);
        EXPECT_TRUE(l->gombok.contains(QStringLiteral("&Igen")) && l->gombok.contains(QStringLiteral("&Nem")))
            << l->gombok.join(u',').toStdString();
    }
}

// A question whose Yes loses data defaults to No: Enter alone must not say yes.
TEST_F(UzenetAblakok, EnterPressesTheDefaultAnswerOfTheQuestion)
{
    struct Eset {
        AlapValasz alap;
        const char* alapGomb;
        bool valasz;
    };
    // With Nem as the default, Enter gives false; with Igen it gives true, so the key follows alap
    // and not the button order.
    const Eset esetek[] = {{AlapValasz::Nem, "&Nem", false}, {AlapValasz::Igen, "&Igen", true}};
    for (const auto& e : esetek) {
        const auto l = Megnyomas(QMessageBox::NoButton, true);
        const bool v = IgenNemKerdes(QStringLiteral("Figyelem"), QStringLiteral("Biztos benne?"), e.alap);
        ASSERT_TRUE(l->volt) << e.alapGomb;
        EXPECT_EQ(l->alapGomb, QString::fromUtf8(e.alapGomb));
        EXPECT_EQ(v, e.valasz) << e.alapGomb;
    }
}

// A box is never empty: a blank text shows the generic message.
TEST_F(UzenetAblakok, BlankTextShowsTheGenericMessage)
{
    // The second text holds only spaces and a line break, which trimmed() reduces to nothing, so
    // it is replaced like the empty ones.
    const std::function<void()> hivasok[] = {
        [] { HibaUzenet(QString()); },
        [] { HibaUzenet(QStringLiteral("  \r\n")); },
        [] { FigyelmeztetoUzenet(QString()); },
    };
    for (const auto& h : hivasok) {
        const auto l = Megnyomas(QMessageBox::Ok);
        h();
        ASSERT_TRUE(l->volt);
        EXPECT_EQ(l->szoveg, QStringLiteral("Ismeretlen hiba történt!"));
    }
}

TEST(GetKomponensIndex, FindsOwnedObjectsRegardlessOfCase)
{
    QWidget form;
    form.setObjectName(QStringLiteral("TPartnerSzuresForm"));
    auto* panel = new QWidget(&form);
    panel->setObjectName(QStringLiteral("FoPanel"));
    // A grandchild of the form, which makes the lookup go below the first level.
    auto* nev = new QLineEdit(panel);
    nev->setObjectName(QStringLiteral("nev"));
    auto* felirat = new QLabel(&form);
    felirat->setObjectName(QStringLiteral("LabelNev"));

    const QList<QObject*> lista = FormKomponensei(&form);
    // "NEV" must find "nev" and not "LabelNev": the whole name is compared, only case is ignored.
    for (const QString& n : {QStringLiteral("FoPanel"), QStringLiteral("NEV"), QStringLiteral("labelnev")}) {
        const int i = GetKomponensIndex(&form, n);
        ASSERT_GE(i, 0) << n.toStdString();
        // Checked through the list and not against fixed numbers, since Qt widgets may own unnamed
        // child objects that take up places in it.
        EXPECT_EQ(lista.at(i)->objectName().toLower(), n.toLower());
    }
    EXPECT_EQ(lista.at(GetKomponensIndex(&form, QStringLiteral("nev"))), nev);
    EXPECT_EQ(GetKomponensIndex(&form, QStringLiteral("TPartnerSzuresForm")), -1); // the form itself is not owned
    EXPECT_EQ(GetKomponensIndex(&form, QStringLiteral("nincs")), -1);
    EXPECT_EQ(GetKomponensIndex(&form, QString()), -1);
    EXPECT_EQ(GetKomponensIndex(nullptr, QStringLiteral("nev")), -1);
}

} // namespace
