#pragma once
// The one record dialog of every master-data category: the panel of the category, its
// fields by column, the save through the category's checks.
#include <QDate>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

#include "core/cimbontas.h"
#include "core/decimal.h"
#include "core/ui/ablakkeret.h"
#include "masterdata/torzsadat.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

class TTorzsModForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TTorzsModForm(QWidget* parent = nullptr);

    QString TorzsNev;     // table word: "Devizanem", "Afakulcs", ...
    QString TorzsFelirat; // the category's caption ("Partnercsoport", "árfolyam")
    int ModositandoId = 0;
    bool ArfolyamElotoltes = false;
    QDate ArfolyamDatum;
    QString Devizanem;
    QString Arfolyam; // the prefilled rate as typed
    int MentettId = 0;

    // The editors the notes open: the memo editor of a template's note over its field (true
    // when the text was changed) and the address editor of a supplier profile's issuer
    // address. FormShow puts the program's own in place unless the opener gave others (tests).
    std::function<bool(QWidget* mezo, QString& szoveg)> MegjegyzesSzerkeszto;
    CimSzerkesztoAblak KiallitoSzerkeszto;

    // Shows the panel and loads the row; false when the dialog closes at once (the row is
    // gone, no foreign currency for a rate).
    bool FormShow();
    // The checks and the save; true when saved.
    bool Adatmentes();

    // The field of a column on the shown panel (nullptr when the panel has none).
    QWidget* Mezo(const QString& oszlop) const { return m_mezok.value(oszlop); }
    // The category shown (nullptr before FormShow).
    const TTorzsKategoria* Kategoria() const { return m_kat; }
    QCheckBox* AlapertelmezettBox() const { return m_alap; }
    QCheckBox* InaktivBox() const { return m_inaktiv; }
    QPushButton* NyelvBtn = nullptr; // the payment method's foreign names
    QComboBox* NavCaseCombo = nullptr;
    QCheckBox* HufFormatumBox = nullptr;
    // Supplier profile: the company's name, this computer's default and the warning box.
    QLabel* LabelCegnev = nullptr;
    QCheckBox* CBAktGepSzallitoiProfil = nullptr;
    QFrame* FigyelemDoboz = nullptr;

    // The cash decimals of the currency's balances as typed now.
    int PenztarTizedes() const { return m_penztarTizedes; }

protected:
    void RendbenKattintas() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void SugoMegnyitasa() override;
    void SzinekBeallitasa() override;

private:
    QWidget* PanelEpites(const QString& kulcs);
    QLineEdit* Szoveg(QWidget* panel, const QString& oszlop, int hossz);
    void Betoltes();
    void Kiolvasas(TTorzsRekord& r) const;
    void AfaKulcsValtozas();
    void DevizaNevValtozas();
    void PenztarOsszegFormazasok();
    void NyelvBtnClick();
    void SablonKiiras(const QString& oszlop);
    void SablonSzerkesztes(const QString& oszlop);
    void KiallitoCimSzerkesztes();
    // The issuer memo's keys: Esc and Enter as everywhere, any other key opens the editor.
    bool KiallitoBillentyu(QKeyEvent* k);

    const TTorzsKategoria* m_kat = nullptr;
    TTorzsRekord m_eredeti;
    TTorzsRekord m_rekord;
    QStackedWidget* m_panelek = nullptr;
    QMap<QString, QWidget*> m_mezok;
    QCheckBox* m_alap = nullptr;
    QCheckBox* m_inaktiv = nullptr;
    QLabel* m_devizaFelirat = nullptr;
    QWidget* m_hufCsoport = nullptr;
    int m_penztarTizedes = 2;
    bool m_betoltes = false;
};

// The rate prompt's recorder (UjArfolyamRogzito): the record dialog of a new rate of the
// currency for the day, prefilled with the value; the rate saved, nothing after Cancel.
std::optional<Decimal> UjArfolyamRogzitese(const QString& deviza, const QDate& datum, const Decimal& ertek,
                                           QWidget* szulo);
