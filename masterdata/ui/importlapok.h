#pragma once
// The building blocks that the import wizards share: captions, notes, the column lists and the
// row fields of step 1, the log of step 3 and the preview grid of step 4.
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStandardItemModel;
class QTableView;
class QWidget;

QLabel* ImportFigyelmeztetes(const QString& cim, const QString& szoveg);
QLabel* ImportLepesCim(const QString& szoveg);
// "A" to "IV", with an empty first entry when the column may stay unmapped.
QComboBox* ImportOszlopLista(bool uresIs);
// Sets the list to its letters; letters not in the list leave it on the first entry.
void ImportListaBeallitasa(QComboBox* c, const QString& betuk);
QLineEdit* ImportSorMezo();
// The row number of the field, at least 1.
int ImportSorErtek(QLineEdit* e);
// Warns and focuses the list when it is empty; true then.
bool ImportOszlopHianyzik(QComboBox* lista);

// Step 3: the note, the progress label and the log.
QWidget* ImportEllenorzesLap(QLabel*& folyamatjelzo, QPlainTextEdit*& naplo);
// Step 4: the progress label and the read-only preview grid on its model.
QWidget* ImportElonezetLap(QLabel*& folyamatjelzo, QTableView*& elonezet, QStandardItemModel* modell);
