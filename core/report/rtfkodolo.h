#pragma once
// The rich text of notes and templates between its stored RTF and a QTextDocument: fonts,
// sizes, bold, italic, underline, strike-out, colours, paragraph alignment, line breaks and
// tabs. What lies outside this set (pictures, tables, styles, other destinations) is not shown;
// such a text is stored back unchanged as long as the user does not edit it.
#include <QString>

class QTextDocument;

// Fills the document from the stored text; a text that is no RTF goes in as plain text. The
// document is left unmodified. False when the RTF held something outside the set.
bool RtfBetoltes(const QString& tarolt, QTextDocument& doc);

// The document as RTF: code page 1250, Hungarian, the document's default font for text
// without a font of its own.
QString RtfIras(const QTextDocument& doc);

// The text to store after the editor: the loaded text itself while the document is unmodified
// (so nothing the codec cannot show is lost), otherwise the document written anew.
QString RtfMentendo(const QString& betoltott, const QTextDocument& doc);
