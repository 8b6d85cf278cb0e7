#pragma once
// "Partner etikett nyomtatása": the partners' postal addresses on sheets of self-adhesive
// labels. The sheet, the first label to use and the font are kept per user.
#include <functional>
#include <memory>

#include "core/ui/ablakkeret.h"
#include "masterdata/listanyomtatas.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QSpinBox;

class TPartnerEtikettForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TPartnerEtikettForm(QWidget* parent = nullptr);

    // True: a label for every row of Adat; false: only for its row AktualisSor.
    bool TablazatAlapjan = true;
    std::shared_ptr<const RiportAdatforras> Adat;
    int AktualisSor = 0;
    // The preview; replaceable in tests.
    std::function<bool(Riport& riport, int mod)> Elokep;

    QDoubleSpinBox* lapszelesseg = nullptr;
    QDoubleSpinBox* laphosszusag = nullptr;
    QSpinBox* lapmargofelso = nullptr;
    QSpinBox* lapmargoalso = nullptr;
    QSpinBox* lapmargobal = nullptr;
    QSpinBox* lapmargojobb = nullptr;
    QSpinBox* oszlopok = nullptr;
    QSpinBox* sorok = nullptr;
    QSpinBox* etikettmargofelso = nullptr;
    QSpinBox* etikettmargoalso = nullptr;
    QSpinBox* etikettmargobal = nullptr;
    QSpinBox* etikettmargojobb = nullptr;
    QSpinBox* elsopozoszlop = nullptr;
    QSpinBox* elsopozsor = nullptr;
    QFontComboBox* BetutipusCombo = nullptr;
    QComboBox* BetumeretCombo = nullptr;
    QCheckBox* CBnagybetus = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void RendbenKattintas() override;
    void SugoMegnyitasa() override;
};
