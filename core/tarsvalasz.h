#pragma once
// The answer file that a sending companion writes beside the uploaded document: both the
// companion and zododo derive its name by this one rule.
#include <QString>

// The document's own file name (never its folders) with the first occurrence of keresVeg
// (case matters) replaced by valaszVeg, in the document's folder. A name without keresVeg
// gets valaszVeg appended, so the answer never takes the document's place.
QString TarsValaszFajlNev(const QString& keresFajl, const QString& keresVeg, const QString& valaszVeg);

// pdfkuldo's answer: ".pdf" replaced by "-ok.dat".
QString PdfKuldoValaszFajl(const QString& pdfFajl);
