#pragma once
// The users window "Felhasználói fiókok karbantartása": the accounts of the installation on the
// register engine, over the system connection, with new, modify, delete, rights and refresh.
// Only the administrator opens it (the main window's link).
#include <functional>

#include "masterdata/ui/nyilvantartas.h"

class TFelhasznalokModForm;
class TJogosultsagokForm;

class TFelhasznalokForm : public TNyilvantartasAblak {
    Q_OBJECT
public:
    explicit TFelhasznalokForm(QWidget* parent = nullptr);

    // Show the user dialog and the rights window modally and answer their result; tests
    // replace them.
    std::function<int(TFelhasznalokModForm& szerk)> SzerkesztoFuttatas;
    std::function<int(TJogosultsagokForm& jog)> JogosultsagFuttatas;

    void UjFiok();
    void Modositas();
    void Torles();
    void Jogosultsag();
    void FrissitesGomb();

protected:
    QSqlDatabase Kapcsolat() const override;
    QString TempTabla() const override;
    QString GridParameterKulcs() const override;
    QString NevMezo() const override;
    bool TempTablaKeszites(QStringList& leiras) override;
    TNyilvForras ListaForras() const override;
    QString FejlecSzoveg(int sorokSzama) const override;
    void VillamSzuresBeallitas(const QString& szoveg, int mod) override;
    void MegnyitasElott() override;
    void SugoMegnyitasa() override;
    void showEvent(QShowEvent* e) override;

private:
    void SzerkMeghivas(int id);
};
