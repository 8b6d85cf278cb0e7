#include "email/ui/linkjeloles.h"

#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>

#include "email/richedittohtml.h"

bool LinkJeloles(QTextEdit* szerkeszto)
{
    const QTextCursor kurzor = szerkeszto->textCursor();
    const QTextCharFormat formatum = szerkeszto->currentCharFormat();
    const QSignalBlocker csend(szerkeszto);
    if (!LinkFelismerese(*szerkeszto->document()))
        return false;
    szerkeszto->setTextCursor(kurzor);
    // With a selection the format would be applied to the selected text.
    if (!kurzor.hasSelection())
        szerkeszto->setCurrentCharFormat(formatum);
    return true;
}
