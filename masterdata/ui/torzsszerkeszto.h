#pragma once
// What the partner and the product editor share: how they are opened from a register or a
// picker, the changed flag with its save question, browsing through the register, the
// confirm and cancel buttons, and the quick close when the row is gone.
#include <QList>
#include <QString>

#include "core/ui/ablakkeret.h"
#include "masterdata/torzslistak.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class TNyilvantartasAblak;

class TTorzsSzerkeszto : public TAlapAblak {
    Q_OBJECT
public:
    ~TTorzsSzerkeszto() override;

    int ModositandoId = 0;
    int MasolandoId = 0;
    QString HivoForm;
    int MentettId = 0;
    TNyilvantartasAblak* Nyilvantartas = nullptr;

    // Runs on every (non-spontaneous) show: settings, rights, then the row.
    virtual void FormShow() = 0;
    virtual bool Adatmentes() = 0;
    // Unsaved changes: asks whether to save them; answers false only when a wanted save failed.
    bool ValtozasEllenor();

    void ElozoBtnClick();
    void KovetkezoBtnClick();

    bool Valtozott() const { return m_valtozott; }

    TAlakosGomb* ElozoBtn = nullptr;
    TAlakosGomb* KovetkezoBtn = nullptr;
    TAlakosGomb* MentesBtn = nullptr;
    TAlakosGomb* MegseBtn = nullptr;

protected:
    // nyilvantartasForm: the HivoForm of the register that may be browsed; valtozasKerdes: the
    // text of ValtozasEllenor's question.
    TTorzsSzerkeszto(const QString& nyilvantartasForm, const QString& valtozasKerdes, QWidget* parent);

    // Loads ModositandoId (or a copy, or a new row) into the fields.
    virtual void AdatokBetoltese() = 0;
    // Whether the loaded row may be left for its neighbour in the register.
    virtual bool Leptetheto() const = 0;

    // Előző, Következő, Mentés and Mégse in the button band.
    void SzerkesztoGombokHozzaadasa();
    // Előző and Következő are shown when a row is changed from the register.
    void LeptetoGombokLathatosaga();
    // The edit whose text makes a new row worth the cancel question.
    void SetNevMezo(QLineEdit* mezo) { m_nevMezo = mezo; }
    // A change by the user (not while loading).
    void Valtozas();
    // The window closes right after the current event (a read failed).
    void AzonnaliBezaras();
    // Loading stopped (the row vanished, a read failed): nothing counts as changed and the
    // window closes.
    void BetoltesMegszakitasa();
    // A choice list of the rows (name, id), the default flag of each in role alapSzerep;
    // nothing selected.
    static void ValasztoListaMegnyitasa(QComboBox* combo, const QList<TValasztoElem>& elemek, int alapSzerep);
    // Selects the list's default row (role alapSzerep), or none.
    static void AlapertelmezettKivalasztasa(QComboBox* combo, int alapSzerep);
    // The hidden-state caption in the colour of hidden rows.
    static void InaktivFeliratSzinezese(QLabel* felirat);
    // The right to change an existing row (asked only when kell); a read error is shown and
    // counts as refusal.
    static bool ModositasiJog(bool kell, const QString& kod);

    void showEvent(QShowEvent* e) override;
    void RendbenKattintas() override;
    void MegseKattintas() override;

    bool m_betoltes = false;
    bool m_valtozott = false;
    int m_betoltottBuildNo = 0;

private:
    void Leptetes(int irany);

    QString m_nyilvantartasForm;
    QString m_valtozasKerdes;
    QLineEdit* m_nevMezo = nullptr;
    QTimer* m_azonnaliBezaras = nullptr;
};
