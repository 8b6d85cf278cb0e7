#pragma once
// The e-invoice side of the invoice data: the PDF made for the upload with the fixed PDF
// options, and the invoice data writer's hooks that upload it and read its hash back.
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "invoice/navszamlaadat.h"
#include "nav/eszamlafeltoltes.h"

// Prints the invoice into a PDF and leaves its path in Main().UtolsoPDFFajl (the print of the
// invoice window: TZododoNyomtForm::Nyomtatas with "PDFFile", mode 0, "zododo").
using SzamlaPdfNyomtatas = std::function<bool(int zododoId)>;

// The PDF of the upload: 108 pixels per inch, fonts not embedded, the options of the user
// restored afterwards. The path, or empty when the print failed.
QString EszamlaPdfKeszites(const SzamlaPdfNyomtatas& nyomtatas, int zododoId);

// Fills EszamlaHashFajlnevbol and EszamlaElokeszites of the hooks: the hash from the stored
// name, and the PDF made, uploaded and recorded on db with the environment of the run.
void EszamlaHorgokBeallitasa(TNavSzamlaXmlHorgok& horgok, QSqlDatabase db, SzamlaPdfNyomtatas nyomtatas,
                             std::function<PdfFeltoltesKornyezet()> kornyezet = PdfFeltoltesKornyezetBetoltes);
