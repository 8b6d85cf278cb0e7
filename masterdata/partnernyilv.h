#pragma once
// The partner register and picker: the partners of the filter dialog's criteria in a temporary
// table, with new, modify, copy, delete (hide when a document refers to the partner), mass
// delete and mass restore, filter and refresh. Print, export, envelope, labels, imports and
// the document views are present and disabled.
#include <QString>
#include <array>

#include "masterdata/nyilvantartas.h"

class TPartnerSzuresForm;
class QMenu;

class TPartnernyilvForm : public TNyilvantartasAblak {
    Q_OBJECT
public:
    // The filter dialog stays the caller's; it must outlive the register.
    explicit TPartnernyilvForm(TPartnerSzuresForm* szures, QWidget* parent = nullptr);
    ~TPartnernyilvForm() override;

    bool VegyesZododozas = false;
    std::array<QString, 3> ArkategoriaNevek;

    // The editor on a new partner (0) or on a copy of the partner.
    void Ujtetel(int masolandoId);
    TPartnerSzuresForm* SzuresForm() const { return m_szures; }
    // The delete button's menu ("Kijelölt partner törlése" / "Táblázatban látható összes
    // partner törlése").
    QMenu* TorlesMenu() const { return m_torlesMenu; }

    static QString HivatkozottUzenet();
    static QString TomegesTorlesHibaUzenet();

protected:
    QString TempTabla() const override;
    QString GridParameterKulcs() const override;
    QString NevMezo() const override;
    bool TempTablaKeszites(QStringList& leiras) override;
    void OszlopokIgazitasa(const QString& mentettElrendezes) override;
    QString FejlecSzoveg(int sorokSzama) const override;
    void VillamSzuresBeallitas(const QString& szoveg, int mod) override;
    void MegnyitasElott() override;
    void SzuresKikapcsolasa() override;
    void SugoMegnyitasa() override;

private:
    QString SzamitottMezo(int sor, const QString& mezo) const;
    bool AktualisRejtett() const;
    void Modositas();
    void SzerkesztoFuttatasa(int modositandoId, int masolandoId);
    void Torles();
    void TorlesGomb();
    void TomegesTorles();
    void RejtettAllapotVisszavonasa();
    void TomegesVisszaallitas();
    void Szures();
    void SzuresKi();
    void FrissitesGomb();

    TPartnerSzuresForm* m_szures = nullptr;
    QMenu* m_torlesMenu = nullptr;
};

// The live partner register, or nullptr.
TPartnernyilvForm* PartnernyilvForm();

// The partner picker: checks the right, refuses while a register is open, opens the register
// on the active partners positioned on elsoKijeloltId (0: by the name keresettNev) with the
// caller's typed text in the search box; answers the chosen id, 0 when cancelled or refused.
int PartnerValasztas(QWidget* hivo, int elsoKijeloltId, const QString& keresoSzoveg, const QString& keresettNev);
// The plain register of the main window.
void PartnernyilvantartasMegnyitasa(QWidget* hivo);
