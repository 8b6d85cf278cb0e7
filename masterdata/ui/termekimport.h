#pragma once
// TTermekImportForm: imports products from an .xls sheet (new products, or the mapped fields of
// products found by id, name or code), the partner import's twin.
#include "masterdata/termekimport.h"
#include "masterdata/ui/importlapok.h"

class TTermekImportForm : public TImportVarazslo {
    Q_OBJECT
public:
    explicit TTermekImportForm(TImportTipus importTipus, QWidget* parent = nullptr);

    QComboBox* TermekAzonCombo = nullptr; // update mode only
    QComboBox* EarCombo = nullptr;

protected:
    void SugoMegnyitasa() override;
    QComboBox* KotelezoLista() const override;
    void BeallitasokListakbol() override;
    void FajlMentese() override;
    void OszlopokMentese() override;
    QStringList Beolvasas() override;
    int SorokSzama() const override;
    QString TarolasKerdes() const override;
    TImportTarolas Tarolas() override;

private:
    void Mezok(QVBoxLayout* l);
    void ElonezetFeltoltese();

    TTermekImportBeallitas m_beallitas;
    TImportJogok m_jogok;
    TTermekBeolvasas m_beolvasas;
    QString m_deviza;
};
