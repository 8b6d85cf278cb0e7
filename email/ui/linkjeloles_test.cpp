#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "email/ui/linkjeloles.h"
#include "tests/common/billentyu.h"

using namespace Qt::StringLiterals;

namespace {

// Underlined and blue, or neither.
QString Jelolesek(QTextEdit& e)
{
    QString ki;
    const QString szoveg = e.toPlainText();
    for (int i = 0; i < szoveg.size(); ++i) {
        QTextCursor c(e.document());
        c.setPosition(i + 1);
        const QTextCharFormat f = c.charFormat();
        const bool kek = f.foreground().style() != Qt::NoBrush && f.foreground().color() == QColor(0, 0, 255);
        ki += f.fontUnderline() && kek ? u'x' : f.fontUnderline() || kek ? u'?' : u'.';
    }
    return ki;
}

void Gepeles(QTextEdit& e, const QString& szoveg)
{
    for (const QChar c : szoveg)
        teszt::Billentyu(&e, c == u' ' ? Qt::Key_Space : Qt::Key_A, QString(c));
}

// As the composer wires it: every change of the body marks the links.
struct Szerkeszto {
    QTextEdit e;
    int valtozasok = 0;
    Szerkeszto()
    {
        QObject::connect(&e, &QTextEdit::textChanged, &e, [this] {
            ++valtozasok;
            LinkJeloles(&e);
        });
        e.show();
        e.setFocus();
    }
};

TEST(LinkJeloles, GepelesKozbenALinkJeloltAUtanaIrtSzovegNem)
{
    Szerkeszto sz;
    Gepeles(sz.e, u"lásd www.pelda.hu ma"_s);
    EXPECT_EQ(sz.e.toPlainText(), u"lásd www.pelda.hu ma"_s);
    EXPECT_EQ(Jelolesek(sz.e), u".....xxxxxxxxxxxx..."_s);
    // One change per key: the marking itself reaches no handler.
    EXPECT_EQ(sz.valtozasok, 20);
    EXPECT_FALSE(sz.e.currentCharFormat().fontUnderline());
}

TEST(LinkJeloles, AKurzorFormatumaEsAKijelolesMarad)
{
    QTextEdit e;
    e.setPlainText(u"www.pelda.hu szöveg"_s);
    // The user chose bold for what he types next, at the end.
    QTextCursor c = e.textCursor();
    c.movePosition(QTextCursor::End);
    e.setTextCursor(c);
    QTextCharFormat felkover;
    felkover.setFontWeight(QFont::Bold);
    e.mergeCurrentCharFormat(felkover);
    EXPECT_TRUE(LinkJeloles(&e));
    EXPECT_EQ(e.currentCharFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(e.currentCharFormat().fontUnderline());
    EXPECT_EQ(Jelolesek(e), u"xxxxxxxxxxxx......."_s);

    // A selection across the link stays as it was; its text is not reformatted.
    QTextEdit k;
    k.setPlainText(u"ab www.x.hu cd"_s);
    QTextCursor kij = k.textCursor();
    kij.setPosition(1);
    kij.setPosition(5, QTextCursor::KeepAnchor);
    k.setTextCursor(kij);
    EXPECT_TRUE(LinkJeloles(&k));
    EXPECT_EQ(k.textCursor().anchor(), 1);
    EXPECT_EQ(k.textCursor().position(), 5);
    EXPECT_EQ(Jelolesek(k), u"...xxxxxxxx..."_s);
}

TEST(LinkJeloles, LinkNelkulFalseEsNincsValtozas)
{
    QTextEdit e;
    e.setPlainText(u"nincs benne cím"_s);
    e.document()->clearUndoRedoStacks();
    EXPECT_FALSE(LinkJeloles(&e));
    EXPECT_FALSE(e.document()->isUndoAvailable());
    EXPECT_EQ(Jelolesek(e), QString(15, u'.'));
}

} // namespace
