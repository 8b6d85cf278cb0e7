#pragma once
// "Számla tétel": the dialog in which one line of a document is added, copied or changed. The
// document window makes one for its life and opens it for every line, so the entry mode, the
// VAT lock and the product filter of the picker stay for the next line.
#include <QSqlDatabase>
#include <functional>

#include "core/ui/ablakkeret.h"
#include "core/szuresfeltetel.h"
#include "invoice/bizonylatkiallittetel.h"
#include "masterdata/termekszures.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TArMezo;

class TBizonylatKiallitTetelForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TBizonylatKiallitTetelForm(QSqlDatabase db, QWidget* parent = nullptr);
    ~TBizonylatKiallitTetelForm() override;

    // Set by the caller before every showing.
    bool UjTetel = true;
    int MasolandoTetelId = 0;
    int ModositandoTetelId = 0; // the caller's current line when changing
    bool FolyamatosRogzites = false;
    bool EarTipusValaszthato = true;
    int TizedesEar = 2;
    int TizedesResz = 2;
    QString Devizanem;
    QString TempTablaNev = TempSzamlaTetel;
    int UgyfelId = 0;
    Decimal Arfolyam;
    bool KeziZododoMod = false;
    QString KiallitoEUAdoszam; // for the EU tax-exempt detection
    QString VevoEUAdoszam;

    // The caller's protocol in one call: the fields from the data, then the dialog modally.
    // True on OK; with continuous entry also on Cancel when lines were saved meanwhile.
    // MentettTetelId is the line saved last (0 none).
    bool TetelMeghivas(const TTetelSzerkesztesAdatok& adatok);
    int MentettTetelId() const { return m_sz.MentettId; }
    bool VoltMentes() const { return m_voltMentes; }

    TBizonylatTetelSzerkeszto& Szerkeszto() { return m_sz; }

    // The product picker and editor; tests replace them. The picker gets (initial text, search
    // field) and answers the chosen id (0 none); the editor (product id, copied id) the saved one.
    std::function<int(const QString& kezdoSzoveg, const QString& keresoMezo)> TermekValaszto;
    std::function<int(int termekId, int masolandoId)> TermekSzerkeszto;

    // Published operations.
    void TermekTallozas(const QString& kezdoSzoveg, const QString& keresoMezo);
    void TermekSzerkMeghivas(int termekId, int masolandoId);
    void ActUjTermekExecute();
    void ActTermekAdatlapExecute();
    void ArHintBtnClick();
    void AfafixBtnClick();

    // Controls.
    QLabel* AblakFejlec = nullptr;
    QLineEdit* DBTermeknev = nullptr;
    TAlakosGomb* UjTermekBtn = nullptr;
    TAlakosGomb* TallozBtn = nullptr;
    TAlakosGomb* AdatlapBtn = nullptr;
    QLabel* TermekkodLabel = nullptr;
    QLineEdit* DBTermekkod = nullptr;
    QLabel* VtszLabel = nullptr;
    QLineEdit* DBVtsz = nullptr;
    QLineEdit* DBMee = nullptr;
    QPlainTextEdit* DBMegjegyzes = nullptr;
    TArMezo* EditMennyiseg = nullptr;
    QComboBox* EarTipusCombo = nullptr;
    QLabel* EarLabel = nullptr;
    TArMezo* EditOrigEgysegar = nullptr;
    QComboBox* EarCombo = nullptr;
    QToolButton* ArHintBtn = nullptr;
    TArMezo* EditKedvezmeny = nullptr;
    TArMezo* EditEgysegar = nullptr;
    QLabel* KedvezmenyesLabel = nullptr;
    TArMezo* EditNetto = nullptr;
    TArMezo* EditAFA = nullptr;
    TArMezo* EditBrutto = nullptr;
    QComboBox* DBAfakod = nullptr;
    QToolButton* AfafixBtn = nullptr;
    QAction* ActUjTermek = nullptr;
    QAction* ActTermekTalloz = nullptr;
    QAction* ActTermekAdatlap = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;
    bool eventFilter(QObject* o, QEvent* e) override;

public slots:
    void done(int eredmeny) override;

private:
    void FormShow();
    void Megjelenites();
    void OsszegekMegjelenitese();
    void AfaListaMegjelenitese();
    void MezokBeolvasasa();
    void Engedelyezesek();
    void FokuszMezore(TetelMezo mezo);
    void AlapTermekValaszto();
    // The chosen or saved product into the line (0: nothing).
    void TermekAtvetele(int termekId);

    TBizonylatTetelSzerkeszto m_sz;
    bool m_betoltes = false;
    bool m_voltMentes = false;
    bool m_termekkodValtozott = false;
    // The product filter kept between two openings of the picker.
    TTermekSzuroAdatok m_termekSzuroAdatok;
    TSzuresCsopArray m_afakulcsSzures, m_termekCsop1Szures;
};
