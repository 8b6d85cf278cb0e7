#pragma once
// The e-invoice PDF download from a window: the save dialog "Elektronikus számla letöltése"
// and the system's opener around the logic of core/ekszamlaletoltes.h.
#include <QSqlDatabase>

#include "core/ekszamlaletoltes.h"

class QWidget;

// The save dialog as the download asks for it: title "Elektronikus számla letöltése", the
// filters "PDF fájlok" and "Összes fájl", extension "pdf", the folder and the proposed name.
EszamlaMentesValaszto EszamlaMentesDialogus(QWidget* szulo);

// EszamlaPDFLetoltes with that dialog and the system's opener, on the given company connection.
bool EszamlaPDFLetoltesAblakbol(QWidget* hivo, QSqlDatabase db, int id, bool automatikus, const QString& mappa);
