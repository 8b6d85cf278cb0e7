#pragma once
// TPartnerImportForm: imports partners from an .xls sheet (new partners, or the mapped fields of
// existing ones), with the column choices kept between runs.
#include "masterdata/partnerimport.h"
#include "masterdata/ui/importlapok.h"

class TPartnerImportForm : public TImportVarazslo {
    Q_OBJECT
public:
    explicit TPartnerImportForm(TImportTipus importTipus, QWidget* parent = nullptr);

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

    TPartnerImportBeallitas m_beallitas;
    TImportJogok m_jogok;
    TPartnerBeolvasas m_beolvasas;
};
