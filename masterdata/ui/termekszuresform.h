#pragma once
// The product register's filter dialog.
#include <QString>

#include "core/ui/ablakkeret.h"
#include "masterdata/termekszures.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TSzuroCsekkLista;

class TTermekSzuresForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TTermekSzuresForm(QWidget* parent = nullptr);
    ~TTermekSzuresForm() override;

    // Every criterion and preset emptied, every tick removed, the combos on "every product";
    // the price captions are read again from the company settings.
    void SzuresTorlese();
    // The criteria of the controls (Kitoltve false).
    TTermekSzuroAdatok SzuroAdatok() const;
    TTermekElore Elore() const;
    // Net or gross prices as the heading shows them, and the three price names.
    TTermekSzuresKornyezet Kornyezet() const;
    void SetStatusz(int index);
    // The register's quick filter: the name criterion with its mode.
    void SetMegnevezesSzures(const QString& szoveg, int mod);

    // The state the line editors keep between two openings of the picker.
    void TermekSzuroAdatokElmentese(TTermekSzuroAdatok& adatok, TSzuresCsopArray& csoportok,
                                    TSzuresCsopArray& afakulcsok);
    // Puts a kept state back; a state never kept (Kitoltve false) changes nothing.
    void TermekSzuroAdatokBetoltese(const TTermekSzuroAdatok& adatok, const TSzuresCsopArray& csoportok,
                                    const TSzuresCsopArray& afakulcsok);

    TSzuresCsopArray TermekCsop1Szures, AfakulcsSzures;
    // Presets of the main window's openers.
    QString TermekIdLista;
    bool DuplaMegnevezes = false, DuplaTermekkod = false;

    QLineEdit *megnevezes = nullptr, *termekkod = nullptr, *mee = nullptr, *vtsz = nullptr;
    QLineEdit *megjegyzes = nullptr, *megjegyzesszla = nullptr;
    QComboBox *megnevezesszurmod = nullptr, *termekkodszurmod = nullptr, *meeszurmod = nullptr, *vtszszurmod = nullptr,
              *megjegyzesszurmod = nullptr, *megjegyzesszlaszurmod = nullptr;
    QLineEdit *kodtol = nullptr, *kodig = nullptr;
    QLineEdit *eartol = nullptr, *earig = nullptr, *eartol2 = nullptr, *earig2 = nullptr, *eartol3 = nullptr,
              *earig3 = nullptr;
    QLabel *LabelEar1 = nullptr, *LabelEar2 = nullptr, *LabelEar3 = nullptr, *EarJelzo = nullptr;
    TSzuroCsekkLista* TermekCsop1CLB = nullptr;
    TSzuroCsekkLista* AfakulcsCLB = nullptr;
    QComboBox* StatuszCombo = nullptr;
    QComboBox* FenykepCombo = nullptr;
    QComboBox* NincsKedvezmenyCombo = nullptr;
    TAlakosGomb* SzuresKiGomb = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;

private:
    void Vezerlokbe(const TTermekSzuroAdatok& adatok);
    void ArFeliratok();
    void ArMezokFormazasa();
    void ListakFeltoltese();
    void PipakBeallitasa();
};

// The live filter dialog of the product register, or nullptr.
TTermekSzuresForm* TermekSzuresForm();
