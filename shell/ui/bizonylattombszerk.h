#pragma once
// The pad editor: one document pad's prefix, start serial, note, default mark and the
// payment methods, currencies or supplier profiles it is offered for.
#include <QList>
#include <QString>

#include "core/ui/ablakkeret.h"
#include "shell/bizonylattomblogika.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QTimer;

class TBizonylattombSzerkForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TBizonylattombSzerkForm(QWidget* parent = nullptr);

    QString BizonylatTipus = QStringLiteral("S");
    int ModositandoId = 0; // 0: a new pad
    int MentettId = 0;     // the saved pad's id, after OK

    void FormShow();
    void FelajanlComboChange();
    void AjanlasTorzsBetoltese(bool taroltIdk);
    bool EllenorzesOK();
    bool Adatmentes();
    void Mind1Click();
    void Inverz1Click();
    // True while a chosen offer waits for its pause before its list is shown.
    bool AjanlasFuggoben() const;

    QLineEdit* Elotag = nullptr;
    QLineEdit* NyitoSorszam = nullptr;
    QLineEdit* Megjegyzes = nullptr;
    QCheckBox* Alapertelmezett = nullptr;
    QComboBox* FelajanlCombo = nullptr;
    QGroupBox* AjanlasCsoport = nullptr;
    QListWidget* AjanlasLista = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;

private:
    QList<TAjanlasElem> Lista() const;
    void AjanlasMegjelenitese();
    void MagassagIgazitas();
    QString ValasztottKod() const;

    TBizonylattombAdat m_adat;
    QString m_betoltottElotag;
    QList<TFelajanlasMod> m_modok;
    bool m_epites = false;       // the combo is being filled
    bool m_megjelenites = false; // the stored offer is being shown
    bool m_mutatva = false;
    QTimer* m_ajanlasIdozito = nullptr;
};
