#pragma once
// The two bodies of a message: the HTML body written from the rich text of the editor, the
// link marking of the editor and the footers that name the program.
#include <QString>

class QTextDocument;

struct TEmailLablecek {
    QString SzovegesLablec; // CR LF CR LF + the sentence with the web address
    QString HtmlLablec;
};
TEmailLablecek InitCOStrings();

// The HTML text of the document, character by character with its face, size, colour and styles.
QString RichEditToHtml(const QTextDocument& doc);

// Underlines the web and mail links of the document and colours them blue; true when any link
// was found (the editor then gives its caret back the format it had).
bool LinkFelismerese(QTextDocument& doc);
