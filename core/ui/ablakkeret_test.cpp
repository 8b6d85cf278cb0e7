/*
 * Drives the frame through a small sample window with synthetic key events and checks counters,
 * focus, dialog result and stored geometry. Tests that depend on colours, default buttons or
 * restored places show the window first, because the frame sets these up in its show event. The
 * fixture puts the shared Main() state back and clears the stored sizes around each test, so the
 * tests do not depend on their order.
 */
#include "tests/common/tesztfajl.h"
#include "core/ui/ablakkeret.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "core/ui/ablakmemoria.h"

namespace {

// A window of the program with two fields, counting what the frame calls.
class ProbaAblak : public TAlapAblak {
public:
    explicit ProbaAblak(const QString& nev = QStringLiteral("ProbaAblakForm"))
    {
        // The object name is the key under which place and size are stored, so two windows with
        // the same name share them. It has to be set before the first show.
        setObjectName(nev);
        Fejlec(QStringLiteral("Partner adatai"), QStringLiteral("BigPartnerek"));
        auto* l = new QFormLayout(Tartalom());
        nev_ = new QLineEdit(Tartalom());
        varos = new QLineEdit(Tartalom());
        l->addRow(QStringLiteral("Név:"), nev_);
        l->addRow(QStringLiteral("Város:"), varos);
        RendbenGombHozzaadasa();
        MegseGombHozzaadasa();
    }

    QLineEdit* nev_ = nullptr;
    QLineEdit* varos = nullptr;
    int sugo = 0;
    int rendben = 0;
    int megse = 0;

protected:
    void SugoMegnyitasa() override { ++sugo; }
    void RendbenKattintas() override
    {
        // Counts first and then calls the base, so the window really closes and both the counter
        // and result() can be checked.
        ++rendben;
        TAlapAblak::RendbenKattintas();
    }
    void MegseKattintas() override
    {
        ++megse;
        TAlapAblak::MegseKattintas();
    }
};

// Sends a press and a release the way a keyboard would. sendEvent returns only after the event is
// handled, so results can be checked on the next line. A key the field ignores travels up to the
// dialog, as in real use. The press may close the window, but the tests' windows live on the
// stack, so the target still exists for the release.
void Billentyu(QWidget* cel, int kulcs, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QString szoveg;
    if (kulcs == Qt::Key_Return)
        szoveg = QStringLiteral("\r");
    else if (kulcs == Qt::Key_Escape)
        szoveg = QString(QChar(0x1b));
    QKeyEvent le(QEvent::KeyPress, kulcs, mod, szoveg);
    QApplication::sendEvent(cel, &le);
    QKeyEvent fel(QEvent::KeyRelease, kulcs, mod, szoveg);
    QApplication::sendEvent(cel, &fel);
}

class AblakKeretTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The whole state is copied, so a test may change whatever setting it likes.
        m_mentett = Main();
        // Places remembered by an earlier window would otherwise be applied when this test shows
        // its own.
        Main().AblakPoziciok.clear();
        Torles();
    }
    void TearDown() override
    {
        Main() = m_mentett;
        Torles();
    }
    static void Torles()
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZELMORAVIT"), QStringLiteral("Zododo"));
        s.remove(kAblakMeretSzakasz);
        // Writes the removal out at once, so it does not wait for the event loop.
        s.sync();
    }
    static void Megjelenites(QWidget* w)
    {
        w->show();
        // Focus and Enter navigation need an active window, and processEvents lets the pending
        // show and activation events run before the test goes on.
        w->activateWindow();
        QApplication::processEvents();
    }

private:
    MainAllapot m_mentett;
};

TEST(SzinAtalakitas, BgrSorrend)
{
    EXPECT_EQ(SzinbolQColor(0x0080FF), QColor(255, 128, 0));
    // Three different bytes reveal swapped channels: FC is blue, EB green, E4 red. White and black
    // would pass in either order.
    EXPECT_EQ(SzinbolQColor(0xFCEBE4), QColor(0xE4, 0xEB, 0xFC));
    EXPECT_EQ(SzinbolQColor(0xFFFFFF), QColor(Qt::white));
    EXPECT_EQ(SzinbolQColor(0), QColor(Qt::black));
}

TEST_F(AblakKeretTeszt, FelepitesEsFeliratok)
{
    ProbaAblak a;
    EXPECT_EQ(a.AblakFejFelirat->text(), QStringLiteral("Partner adatai"));
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Partner adatai"));
    EXPECT_FALSE(a.FejlecKep->pixmap().isNull());
    EXPECT_EQ(a.SugoGomb->text(), QStringLiteral("Segítség [F1]"));
    ASSERT_NE(a.RendbenGomb(), nullptr);
    ASSERT_NE(a.MegseGomb(), nullptr);
    // text() still holds the "&" of the mnemonic; it is left out only in drawing and measuring.
    EXPECT_EQ(a.RendbenGomb()->text(), QStringLiteral("&Rendben"));
    EXPECT_EQ(a.RendbenGomb()->BillentyuFelirat(), QStringLiteral("[ F10 ]"));
    EXPECT_EQ(a.MegseGomb()->text(), QStringLiteral("Mégse"));
    EXPECT_EQ(a.MegseGomb()->BillentyuFelirat(), QStringLiteral("[ Esc ]"));
    // Checked without a show, since GombHozzaadasa fixes both dimensions. The short caption plus
    // 16 pixels stays within the minimum width of 75.
    EXPECT_EQ(a.RendbenGomb()->size(), QSize(75, 70));
}

TEST_F(AblakKeretTeszt, SzinekMegjeleneskor)
{
    // Set to a value of the test's own, so the check cannot pass merely because the palette
    // already had that colour.
    Main().SzinAblakHatter = 0x102030;
    ProbaAblak a;
    Megjelenites(&a);
    EXPECT_EQ(a.palette().color(QPalette::Window), SzinbolQColor(0x102030));
    EXPECT_EQ(a.findChild<QWidget*>(QStringLiteral("FejlecPanel"))->palette().color(QPalette::Window),
              QColor(Qt::white));
    EXPECT_EQ(a.findChild<QWidget*>(QStringLiteral("FejlecVonal"))->palette().color(QPalette::Window),
              QColor(255, 128, 0));
    EXPECT_EQ(a.findChild<QWidget*>(QStringLiteral("GombPanel"))->palette().color(QPalette::Window),
              SzinbolQColor(Main().SzinGombPanel));
    EXPECT_EQ(a.SugoGomb->palette().color(QPalette::ButtonText), SzinbolQColor(Main().SzinLink));
    // Band buttons of 75 x 70 blend into the band.
    EXPECT_EQ(a.RendbenGomb()->Szin(), SzinbolQColor(Main().SzinGombPanel));

    // A changed scheme shows when the window is shown again.
    a.hide();
    Main().SzinAblakHatter = 0x405060;
    // A show after hide() is not spontaneous, so the frame reads the scheme again.
    Megjelenites(&a);
    EXPECT_EQ(a.palette().color(QPalette::Window), SzinbolQColor(0x405060));
}

TEST_F(AblakKeretTeszt, EnterNavigacioBekapcsolva)
{
    Main().EnterNavigacio = true;
    ProbaAblak a;
    Megjelenites(&a);
    EXPECT_FALSE(a.RendbenGomb()->isDefault());
    EXPECT_FALSE(a.RendbenGomb()->autoDefault());
    a.nev_->setFocus();
    Billentyu(a.nev_, Qt::Key_Return);
    EXPECT_EQ(a.focusWidget(), a.varos);
    // Enter never confirms: not from the last field, not from the confirm button either.
    for (int i = 0; i < 4; ++i)
        Billentyu(a.focusWidget(), Qt::Key_Return);
    // Focus is set by hand, so this check does not depend on where the loop above left it.
    a.RendbenGomb()->setFocus();
    // Covers two rules at once: the button must not take Enter for itself, and the keypad modifier
    // must not hide the key from navigation.
    Billentyu(a.RendbenGomb(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(a.isVisible());
    EXPECT_EQ(a.rendben, 0);
    EXPECT_EQ(a.result(), 0);

    // F10 still confirms.
    Billentyu(a.varos, Qt::Key_F10);
    EXPECT_EQ(a.rendben, 1);
    EXPECT_EQ(a.result(), QDialog::Accepted);
    EXPECT_FALSE(a.isVisible());
}

TEST_F(AblakKeretTeszt, EnterNavigacioKikapcsolva)
{
    Main().EnterNavigacio = false;
    ProbaAblak a;
    Megjelenites(&a);
    EXPECT_TRUE(a.RendbenGomb()->isDefault());
    a.nev_->setFocus();
    Billentyu(a.nev_, Qt::Key_Return);
    // Exactly one call shows that Enter reached the default button and was not handled twice.
    EXPECT_EQ(a.rendben, 1);
    EXPECT_EQ(a.result(), QDialog::Accepted);
    EXPECT_FALSE(a.isVisible());
}

TEST_F(AblakKeretTeszt, EscMegsevel)
{
    ProbaAblak a;
    Megjelenites(&a);
    a.nev_->setFocus();
    Billentyu(a.nev_, Qt::Key_Escape);
    // The counter shows that Esc went through the cancel button; QDialog's own Esc handling would
    // reject without raising it.
    EXPECT_EQ(a.megse, 1);
    EXPECT_EQ(a.rendben, 0);
    EXPECT_EQ(a.result(), QDialog::Rejected);
    EXPECT_FALSE(a.isVisible());
}

TEST_F(AblakKeretTeszt, TiltottGombBillentyujeNemHat)
{
    ProbaAblak a;
    Megjelenites(&a);
    a.RendbenGomb()->setEnabled(false);
    a.MegseGomb()->setEnabled(false);
    Billentyu(a.nev_, Qt::Key_F10);
    Billentyu(a.nev_, Qt::Key_Escape);
    // Esc has to be swallowed here: passed on to QDialog, it would close the window past the
    // disabled button.
    EXPECT_TRUE(a.isVisible());
    EXPECT_EQ(a.rendben, 0);
    EXPECT_EQ(a.megse, 0);

    // Other keys of the band work the same way.
    int torles = 0;
    TAlakosGomb* g = a.GombHozzaadasa(QStringLiteral("Szűrés KI"), QKeySequence(Qt::SHIFT | Qt::Key_F4),
                                      QStringLiteral("SzuresKi"), TAlapAblak::GombOldal::Bal);
    QObject::connect(g, &QPushButton::clicked, [&] { ++torles; });
    QApplication::processEvents(); // a button added to a shown window appears with the next events
    EXPECT_EQ(g->BillentyuFelirat(), QStringLiteral("[ Shift+F4 ]"));
    Billentyu(a.varos, Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(torles, 1);
    // The same key without Shift must not count, as the whole combination is compared.
    Billentyu(a.varos, Qt::Key_F4);
    EXPECT_EQ(torles, 1);
}

TEST_F(AblakKeretTeszt, SugoF1EsGomb)
{
    ProbaAblak a;
    Megjelenites(&a);
    Billentyu(a.nev_, Qt::Key_F1);
    EXPECT_EQ(a.sugo, 1);
    a.SugoGomb->click();
    // Key and button lead to the same virtual routine, so one counter sees both.
    EXPECT_EQ(a.sugo, 2);
    EXPECT_TRUE(a.isVisible());

    // The frame itself has no help page: F1 does nothing and no harm.
    TAlapAblak ures;
    Megjelenites(&ures);
    Billentyu(&ures, Qt::Key_F1);
    EXPECT_TRUE(ures.isVisible());
}

TEST_F(AblakKeretTeszt, PozicioBezaraskorMegjegyezve)
{
    {
        // The inner block destroys the first window, so the second can get its place only from the
        // stored state.
        ProbaAblak a(QStringLiteral("HelyKeretForm"));
        Megjelenites(&a);
        a.move(150, 120);
        QApplication::processEvents();
        // Closing with Esc runs done(), which notes the place while the window is still visible.
        Billentyu(a.nev_, Qt::Key_Escape);
    }
    EXPECT_EQ(Main().AblakPoziciok, QStringLiteral("HelyKeretForm=150,120|"));
    // A fixed window keeps no size.
    EXPECT_TRUE(GetRegFuggo(true, kAblakMeretSzakasz, QStringLiteral("HelyKeretForm"), QString()).isEmpty());

    ProbaAblak b(QStringLiteral("HelyKeretForm"));
    Megjelenites(&b);
    EXPECT_EQ(b.pos(), QPoint(150, 120));
}

TEST_F(AblakKeretTeszt, AtmeretezhetoMeretetTart)
{
    {
        ProbaAblak a(QStringLiteral("MeretKeretForm"));
        // Must come before the show, where the flag decides whether a stored size is loaded.
        a.SetAtmeretezheto(true);
        Megjelenites(&a);
        a.resize(640, 480);
        QApplication::processEvents();
        // close() reaches done() through reject(), so the size is kept without any button being
        // pressed.
        a.close();
    }
    EXPECT_EQ(GetRegFuggo(true, kAblakMeretSzakasz, QStringLiteral("MeretKeretForm"), QString()),
              QStringLiteral("640x480"));

    ProbaAblak b(QStringLiteral("MeretKeretForm"));
    b.SetAtmeretezheto(true);
    Megjelenites(&b);
    EXPECT_EQ(b.size(), QSize(640, 480));
}

TEST_F(AblakKeretTeszt, KepernyokepAblakrol)
{
    // With navigation off the confirm button is the default, so the picture includes its faint
    // ring.
    Main().EnterNavigacio = false;
    ProbaAblak a(QStringLiteral("KepKeretForm"));
    auto* l = static_cast<QFormLayout*>(a.Tartalom()->layout());
    auto* fizetes = new QComboBox(a.Tartalom());
    fizetes->addItems({QStringLiteral("Átutalás"), QStringLiteral("Készpénz")});
    l->addRow(QStringLiteral("Fizetési mód:"), fizetes);
    l->addRow(QString(), new QCheckBox(QStringLiteral("Alapértelmezett partner"), a.Tartalom()));
    a.nev_->setText(QStringLiteral("Kovács és Társa Kft."));
    a.varos->setText(QStringLiteral("Győr"));
    a.nev_->setMinimumWidth(300);
    a.GombHozzaadasa(QStringLiteral("Új"), QKeySequence(Qt::Key_F2), QStringLiteral("Uj"), TAlapAblak::GombOldal::Bal);
    Megjelenites(&a);
    a.nev_->setFocus();
    QApplication::processEvents();
    // grab() paints the window without the system's title bar, so the coordinates below start at
    // the frame's own corner.
    const QImage kep = a.grab().toImage();
    ASSERT_FALSE(kep.isNull());
    EXPECT_TRUE(kep.save(teszt::KimenetFajl(QStringLiteral("ablakkeret.png"))));
    // The header band is white, the content has the window colour.
    EXPECT_EQ(kep.pixelColor(kep.width() / 2, 4), QColor(Qt::white));
    // Both sampled points lie in margins, clear of text and fields: 4 is less than the header's
    // top margin of 10 and the content's margins of 16 and 14.
    EXPECT_EQ(kep.pixelColor(4, a.Tartalom()->geometry().top() + 4), SzinbolQColor(Main().SzinAblakHatter));
}

} // namespace
