#pragma once
// The main window's service to the accounting relay: an invoice's PDF as Base64 text. An
// e-invoice whose PDF is on the service is downloaded; any other is printed into a PDF.
#include <QString>
#include <functional>

// Each leaves the PDF's path in Main().UtolsoPDFFajl; true when it made the file.
using ZododoPDFLetolto = std::function<bool(int zododoId)>;
using ZododoPDFNyomtato = std::function<bool(int zododoId)>;

// CashBookZododoPDFExport: empties Main().UtolsoPDFFajl; downloads when `eszamlaFajl` names an
// uploaded PDF (not blank, not "ELECTRONIC" in any case), else prints; a failure of either,
// thrown or answered, empties the path (a null routine makes no file). Answers the
// file's bytes Base64-encoded; empty when there is no file or it cannot be read. `tipusInfo`
// is not used.
QString CashBookZododoPDFExport(int zododoId, const QString& tipusInfo, const QString& eszamlaFajl,
                                const ZododoPDFLetolto& letolto, const ZododoPDFNyomtato& nyomtato);
