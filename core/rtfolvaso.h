#pragma once
// The walk over the RTF that the note editors store: groups, control words with their
// parameter, \'xx characters in code page 1250 and \u characters with their stand-ins. The
// plain text of a note and the rich-text codec of the report layer both read through it.
#include <QString>
#include <optional>

class RtfFigyelo {
public:
    virtual ~RtfFigyelo() = default;
    // celpont is the destination of the innermost group that named one ("fonttbl", "colortbl",
    // "pict", the word after "\*" ...), inherited by its inner groups; empty in the text itself.
    virtual void CsoportKezdet() {}
    virtual void CsoportVeg() {}
    virtual void Vezerloszo(const QString& szo, std::optional<int> szam, const QString& celpont) = 0;
    virtual void Karakter(QChar c, const QString& celpont) = 0;
};

// True when the text is RTF at all (starts with "{\rtf").
bool RtfSzoveg(const QString& szoveg);

// Walks the RTF. Control symbols reach the watcher as characters (\~ a no-break space, \_ a
// hyphen, \\ \{ \} themselves); \uc and the stand-ins after \u are handled here.
void RtfBejaras(const QString& rtf, RtfFigyelo& figyelo);

// Text for the body of an RTF: \ { } escaped, other characters beyond ASCII as \'xx in code
// page 1250 or as \uN? when the code page lacks them; tabs and line breaks are left to the caller.
QString RtfKarakterek(const QString& szoveg);
