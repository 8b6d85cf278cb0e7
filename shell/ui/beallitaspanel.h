#pragma once
// A panel of the settings window built on a table of keys: each control is bound to its key,
// the loaded values go onto the controls and come back from them for the save; a key with no
// control keeps its loaded value.
#include <QList>
#include <QWidget>

#include "shell/beallitaspanellogika.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;

class TBeallitasPanel : public QWidget {
    Q_OBJECT
public:
    explicit TBeallitasPanel(const char* nev, QWidget* parent = nullptr);

    // The values loaded last, as the controls show them.
    void ErtekekPanelre(const TBeallitasErtekek& ertekek);
    TBeallitasErtekek ErtekekPanelrol() const;
    // The control bound to the key; nullptr when there is none.
    QWidget* Vezerlo(const QString& kulcs) const;

protected:
    QCheckBox* Jelolo(QWidget* szulo, const char* nev, const QString& kulcs, const QString& felirat);
    QComboBox* Valaszto(QWidget* szulo, const char* nev, const QString& kulcs, const TValasztoLista& lista);
    QLineEdit* Mezo(QWidget* szulo, const char* nev, const QString& kulcs, int hossz);
    // A one-digit field with its range noted after it, on the next row of the grid.
    QLineEdit* Szamjegy(QGridLayout* g, const char* nev, const QString& kulcs, const QString& felirat,
                        const QString& megjegyzes);
    QGroupBox* Csoport(const char* nev, const QString& felirat);
    // A caption with its field on the next row of a grid.
    static void Sor(QGridLayout* g, const QString& felirat, QWidget* mezo);

private:
    struct Kotes {
        QString kulcs;
        QCheckBox* jelolo = nullptr;
        QComboBox* valaszto = nullptr;
        const TValasztoLista* lista = nullptr;
        QLineEdit* mezo = nullptr;
    };
    QList<Kotes> m_kotesek;
    TBeallitasErtekek m_betoltott;
};
