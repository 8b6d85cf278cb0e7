#pragma once
// The two bodies of a message: the HTML body written from the rich text of the editor, the
// link marking of the editor and the footers that name the program.
#include <QString>

class QTextDocument;

struct TEmailLablecek {
    QString SzovegesLablec; // CR LF CR LF + the sentence with the web address
    QString HtmlLablec;
};
// The footers with the maker's web address of the setting "Weboldal".
TEmailLablecek InitCOStrings();
// The same with the given web address (a leading "http://" or "https://" is dropped, so the
// link is not doubled).
TEmailLablecek InitCOStrings(const QString& weboldal);

// The HTML text of the document, character by character with its face, size, colour and styles.
// Text and names are escaped, the tags nest and all of them are closed at the end; web and mail
// addresses become anchors.
QString RichEditToHtml(const QTextDocument& doc);

// The HTML size class (1 to 7) of a point size.
int HtmlMeretOsztaly(int pontMeret);

// The two bodies of a message from the editor's document: the plain text with CR LF line breaks
// and the HTML, each followed by its footer.
struct TEmailTorzsek {
    QString SimaSzoveg;
    QString HtmlSzoveg;
};
TEmailTorzsek EmailTorzsek(const QTextDocument& doc, const TEmailLablecek& lablecek);

// Underlines the web and mail links of the document and colours them blue; true when any link
// was found (the editor then gives its caret back the format it had).
bool LinkFelismerese(QTextDocument& doc);
