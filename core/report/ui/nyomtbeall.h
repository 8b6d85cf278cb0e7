#pragma once
// The printer settings dialog "Nyomtató beállítások" behind the preview's "&Beállítások":
// printer, tray, duplex, copies, top and bottom margins and the pages of the next print, for
// that one report. The dialog stores nothing; the preview applies its fields after OK.
#include <QAbstractSpinBox>
#include <QStringList>
#include <functional>

#include "core/report/nyomtbeallitas.h"
#include "core/ui/ablakkeret.h"

class QComboBox;
class QRadioButton;

// A number field with spin buttons: only digits, at most the given count, may be empty; the
// buttons step within their range, typing is not bound by it.
class TLeptetoMezo : public QAbstractSpinBox {
    Q_OBJECT
public:
    TLeptetoMezo(int jegyek, int minimum, int maximum, QWidget* parent = nullptr);

    QString Szoveg() const;
    void SetSzoveg(const QString& szoveg);

    void stepBy(int lepes) override;
    QValidator::State validate(QString& szoveg, int& pozicio) const override;

signals:
    // The user typed or stepped (not a value set by the program).
    void Valtozas();

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_min;
    int m_max;
};

// The installed printers and the trays of a printer; tests replace them. The printer
// "Alapértelmezett" stands for the system's default one.
inline std::function<QStringList()> TelepitettNyomtatok;
inline std::function<QStringList(const QString& nyomtato)> NyomtatoTalcai;

class TNyomtBeallForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TNyomtBeallForm(const NyomtBeallMezok& mezok, QWidget* parent = nullptr);

    // Envelopes and labels: the margins cannot be changed.
    void SetMargoZarolt(bool zarolt);
    // The fields as they stand.
    NyomtBeallMezok Mezok() const;

    QComboBox* NyomtatoCombo = nullptr;
    QComboBox* TalcaCombo = nullptr;
    QComboBox* ComboDuplex = nullptr;
    TLeptetoMezo* EditPeldanyszam = nullptr;
    TLeptetoMezo* FelsoMargo = nullptr;
    TLeptetoMezo* Alsomargo = nullptr;
    QRadioButton* RBOsszes = nullptr;
    QRadioButton* RBAktualis = nullptr;
    QRadioButton* RBResz = nullptr;
    TLeptetoMezo* EditOldaltol = nullptr;
    TLeptetoMezo* EditOldalig = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;

private:
    void Betoltes();
    void TalcakBetoltese(const QString& kivalasztott);
    void RBOsszesClick();
    void MargoValtozas();

    NyomtBeallMezok m_mezok;
};
