/*
 * Asks for a password through the same core function the program uses, with the dialog installed
 * as its prompt, and also checks the dialog's texts and hidden input directly. The installed
 * prompt is global state, so the first test removes it again.
 */
#include "core/ui/sqljelszoform.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/sqljelszo.h"
#include "tests/common/tesztfajl.h"

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// The dialog as the prompt opens it: the answer typed and confirmed (or cancelled) once its
// modal loop runs.
std::optional<QString> Bekeres(const QString& beirt, bool rendben)
{
    // The call below blocks until the dialog closes, so the answer is queued beforehand. The zero
    // timer fires only once an event loop runs, which is the dialog's own, and by then it is the
    // active modal widget.
    QTimer::singleShot(0, [beirt, rendben] {
        auto* f = qobject_cast<TSQLJelszoForm*>(QApplication::activeModalWidget());
        if (!f) {
            ADD_FAILURE() << "no password dialog";
            return;
        }
        f->JelszoEdit->setText(beirt);
        if (rendben)
            f->RendbenGomb()->click();
        else
            f->MegseGomb()->click();
    });
    return SQLJelszoBekerese(QStringLiteral("SZERVER\\ZODODO"), QStringLiteral("sa"));
}

TEST(SQLJelszoForm, TheInstalledPromptAnswersTheTypedPasswordOrNothing)
{
    SQLJelszoAblakTelepitese();
    // Spaces, a colon, a backslash and accented letters must come back unchanged.
    EXPECT_EQ(Bekeres(QStringLiteral("Ti tk:os\\jelszó"), true), std::optional<QString>(U("Ti tk:os\\jelszó")));
    EXPECT_EQ(Bekeres(QStringLiteral("nem kell"), false), std::nullopt);
    // An empty function removes the prompt; a question then gets nullopt and opens no window.
    SetSQLJelszoBekero({});
    EXPECT_EQ(SQLJelszoBekerese(QStringLiteral("SZERVER\\ZODODO"), QStringLiteral("sa")), std::nullopt);
}

TEST(SQLJelszoForm, TextsAndAHiddenPasswordField)
{
    TSQLJelszoForm f(QStringLiteral("SZERVER\\ZODODO"), QStringLiteral("sa"));
    EXPECT_EQ(f.windowTitle(), U("SQL jelszó megadása"));
    EXPECT_EQ(f.AblakFejFelirat->text(), U("SQL jelszó megadása"));
    EXPECT_EQ(f.Szoveg->text(), U("A kiszolgáló (SZERVER\\ZODODO) nem fogadta el a(z) „sa” SQL felhasználó "
                                  "jelszavát.\nKérem, adja meg az SQL jelszót!"));
    EXPECT_EQ(f.JelszoEdit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.RendbenGomb()->BillentyuFelirat(), QStringLiteral("[ F10 ]"));
    EXPECT_EQ(f.MegseGomb()->BillentyuFelirat(), QStringLiteral("[ Esc ]"));
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(teszt::KimenetFajl(QStringLiteral("sqljelszo.png"))));
}

} // namespace
