#pragma once
// Small text routines that every window uses: quoting for SQL literals and LIKE patterns,
// file-name cleaning, splitting at a character, shell-open error texts, random codes, Hungary
// among country names and the stored form of a password.
#include <QChar>
#include <QString>

class QUrl;

// Doubles every apostrophe, so the result can stand between apostrophes in an SQL literal.
// With likeMinta the result is also a LIKE/ILIKE pattern (default escape character "\"): "%",
// "_" and "\" match themselves, "**" is a literal "*", any other "*" matches any run of
// characters and "?" one character.
QString CorrectApostrof(const QString& szoveg, bool likeMinta);

// A document name made fit for a file name: " \ / | > < : * ? become "_", TAB and the unit
// separator (31) are dropped.
QString CorrectFileNevdata(const QString& szoveg);

// The text after the first ch; the whole text when ch does not occur.
QString Ertekresz(const QString& szoveg, QChar ch);
// The text before the first ch; empty when ch does not occur.
QString Cimresz(const QString& szoveg, QChar ch);
// 1-based position of the last ch; 0 when none.
int UtolsoKarakterPozicio(QChar ch, const QString& szoveg);
// The text without its last character.
QString UtolsoKarakterElhagyasa(const QString& szoveg);
// The first character upper-cased, the rest unchanged.
QString ElsoBetuNagy(const QString& szoveg);
// Every line break (CR LF, LF CR, LF, CR in this order) becomes one blank.
QString SortoresekCsereje(const QString& szoveg);
// The text a user sees in a stored rich text (the RTF that the note editors write: groups,
// control words, \'xx characters in code page 1250, \u characters, \par and \line as line
// breaks); font and colour tables, pictures and other hidden groups are left out. A text
// that is no RTF comes back unchanged.
QString RtfSimaSzoveg(const QString& rtf);

// "1" or "0": the text form of yes/no settings.
QString BoolToStr01(bool ertek);

// A code of the given length made of 0-9 and A-Z, from the system's random source.
QString VeletlenKod(int hossz);

// The Hungarian text of a shell-open error code; empty for any other code.
QString ShellExecuteHibaSzoveg(int kod);
// The text to show when opening the address with the default program failed: for a local
// file it says whether the file or its folder is missing or not readable, else that no
// program opens it.
QString MegnyitasHibaSzoveg(const QUrl& cim);

// True when the country name means Hungary (empty counts as Hungary).
bool IsMagyarorszag(const QString& orszag);
// SQL condition, in parentheses, that SZLAORSZAG of the alias means Hungary. The alias is a
// table alias from the program's own SQL text (empty: no alias).
QString MagyarorszagSQLFeltetel(const QString& alias);

// The stored form of a password (mail account): encrypted under the installation key.
// Empty when the password is empty or cannot be encrypted (the key cannot be kept).
QString JelszoElrejtes(const QString& jelszo);
// The password of a stored form; also reads the older form of earlier versions. A stored
// form that does not decrypt gives an empty password.
QString JelszoVisszaallitas(const QString& tarolt);
