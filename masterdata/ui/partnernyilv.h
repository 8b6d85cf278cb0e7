#pragma once
// The partner register and picker: the partners of the filter dialog's criteria in a temporary
// table, with new, modify, copy, delete (hide when a document refers to the partner), mass
// delete and mass restore, filter and refresh, list print and labels. Export, envelope,
// imports and the document views are present and disabled.
#include <QString>
#include <array>

#include "masterdata/ui/torzsnyilvantartas.h"

class TPartnerSzuresForm;

class TPartnernyilvForm : public TTorzsNyilvantartas {
    Q_OBJECT
public:
    // The filter dialog stays the caller's; it must outlive the register.
    explicit TPartnernyilvForm(TPartnerSzuresForm* szures, QWidget* parent = nullptr);
    ~TPartnernyilvForm() override;

    bool VegyesZododozas = false;
    std::array<QString, 3> ArkategoriaNevek;

    TPartnerSzuresForm* SzuresForm() const { return m_szures; }

    static QString HivatkozottUzenet();

protected:
    QString TempTabla() const override;
    QString GridParameterKulcs() const override;
    QString NevMezo() const override;
    bool TempTablaKeszites(QStringList& leiras) override;
    TNyilvForras ListaForras() const override;
    void OszlopokIgazitasa(const QString& mentettElrendezes) override;
    QString FejlecSzoveg(int sorokSzama) const override;
    void VillamSzuresBeallitas(const QString& szoveg, int mod) override;
    void MegnyitasElott() override;
    void SugoMegnyitasa() override;

    TTorzsSzovegek Szovegek() const override;
    bool SzerkesztoAblakFuttatasa(int modositandoId, int masolandoId, int& mentettId) override;

private:
    void ListaNyomtatasa();
    void EtikettNyomtatas(bool tablazat);
    // The list of the last rebuild: its select repeats the filter's conditions.
    TNyilvForras m_forras;
    QString SzamitottMezo(int sor, const QString& mezo) const;

    TPartnerSzuresForm* m_szures = nullptr;
};

// The live partner register, or nullptr.
TPartnernyilvForm* PartnernyilvForm();

// The partner picker: checks the right, refuses while a register is open, opens the register
// on the active partners positioned on elsoKijeloltId (0: by the name keresettNev) with the
// caller's typed text in the search box; answers the chosen id, 0 when cancelled or refused.
int PartnerValasztas(QWidget* hivo, int elsoKijeloltId, const QString& keresoSzoveg, const QString& keresettNev);
// The plain register of the main window.
void PartnernyilvantartasMegnyitasa(QWidget* hivo);
