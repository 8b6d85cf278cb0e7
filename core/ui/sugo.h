#pragma once
// Help topics: every window has an HTML page in the program's help folder, opened in the
// browser with F1 or the window's "Segítség [F1]" button.
#include <QString>
#include <QUrl>
#include <functional>

// Opens an address in the default program; true when that succeeded.
using SugoMegnyito = std::function<bool(const QUrl&)>;

// Installs the opener (tests install a recorder); returns the previous one. An empty
// function puts back the default, QDesktopServices::openUrl.
SugoMegnyito SetSugoMegnyito(SugoMegnyito m);

// Opens the help page of the topic ("<page>.htm", optionally "#anchor"; empty: the start
// page) from the help folder of the program folder. A missing page or a failed opening is
// reported with a warning.
void SugoTemaMegnyitasa(const QString& tema);
