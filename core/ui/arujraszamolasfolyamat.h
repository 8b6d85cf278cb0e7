#pragma once
// The price recalculation as a window runs it: under the progress window, the calling
// window disabled meanwhile.
#include <QSqlDatabase>

class QWidget;

// The progress window's text while the prices are recomputed.
inline const QString ArUjraszamolasUzenet = QStringLiteral("Egységárak újraszámítása...");

// TermekArakUjraszamitasa with the progress window "Egységárak újraszámítása..." and the
// hourglass for its length (its failure message is shown while the window is up); the
// window closes and the caller is enabled again afterwards, also when it fails.
bool TermekArakUjraszamitasaFolyamatban(QWidget* hivo, QSqlDatabase db, bool bruttoMod, int egysegarTizedes,
                                        bool tizedesekMentese);
