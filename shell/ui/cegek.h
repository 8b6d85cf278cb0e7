#pragma once
// "Cégek karbantartása": the companies of the system database, with new, modify, delete and
// refresh; backup and restore are handed to the hooks their code sets.
#include <QString>
#include <functional>

#include "masterdata/ui/nyilvantartas.h"

class TCegekForm : public TNyilvantartasAblak {
    Q_OBJECT
public:
    explicit TCegekForm(QWidget* parent = nullptr);

    // Backup ("Mentés", Alt+M) and restore ("Visszatöltés", Alt+V); their buttons and keys are
    // disabled while the hook is empty. Set before showing, or call KezelokIgazitasa after.
    std::function<void(TCegekForm&)> MentesKezelo;
    std::function<void(TCegekForm&)> VisszatoltesKezelo;
    void KezelokIgazitasa();

    // The company record dialog: (company to change, 0 for new; out: the id saved) → OK.
    // TCegekModForm by default.
    std::function<bool(int modositandoId, int& mentettId)> CegSzerkeszto;
    // The main window's updates: the number of companies after every reading of the list, and
    // the new name of the program's current company after it was changed here.
    std::function<void(int cegekSzama)> CegListaFrissult;
    std::function<void(const QString& cegnev)> AktualisCegAtnevezve;

    // What the backup and restore need of the window.
    int KijeloltCegId() const { return AktualisId(); } // 0 on an empty list
    QString KijeloltCegnev() const;
    QString KijeloltAdatbazis() const;
    int CegekSzama() const;
    // Reads the list again and locates the company (the first row when it is not listed).
    void FrissitesIdre(int cegId);
    // The window is disabled while a long work runs on it.
    void AblakEngedelyezese(bool engedelyezett) { setEnabled(engedelyezett); }

    // The actions.
    void UjCeg();
    void Modositas();
    void Torles();
    void FrissitAct();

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
    void ListaFrissult() override;
    void SugoMegnyitasa() override;
    void showEvent(QShowEvent* e) override;

private:
    void Szerkesztes(int modositandoId);
};
