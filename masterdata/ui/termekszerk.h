#pragma once
// The product editor: one product or service with its three unit prices, VAT rate, unit,
// codes, notes and photo, created, copied or changed.
#include <QByteArray>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <functional>

#include "core/decimal.h"
#include "core/ui/ablakkeret.h"
#include "masterdata/termekszerklogika.h"
#include "masterdata/ui/torzsszerkeszto.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

// A price edit in the home currency: shows the value with the currency's decimals and name,
// takes typed text with "," or ".".
class TArMezo : public QLineEdit {
    Q_OBJECT
public:
    explicit TArMezo(QWidget* parent = nullptr);
    Decimal Ertek() const { return m_ertek; }
    void SetErtek(const Decimal& ertek);
    void SetFormatum(int tizedes, const QString& deviza);
    // False while the typed text is no number.
    bool Ervenyes() const { return m_ervenyes; }

signals:
    // A change typed by the user (not by SetErtek).
    void ErtekValtozott();
    // Focus left the edit after it was entered.
    void Elhagyva();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void Megjelenites();
    Decimal m_ertek;
    bool m_ervenyes = true;
    int m_tizedes = 2;
    QString m_deviza;
};

class TTermekszerkForm : public TTorzsSzerkeszto {
    Q_OBJECT
public:
    explicit TTermekszerkForm(QWidget* parent = nullptr);
    ~TTermekszerkForm() override;

    // The file chooser of "Kép megadása": (parent, title, start folder, filter) → chosen file
    // or empty. Tests replace it.
    using KepValaszto = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    KepValaszto KepFajlValaszto;

    // Published operations.
    void FormShow() override;
    void TermekAdatokbetoltese();
    bool Ellenorzesok();
    bool Adatmentes() override;
    void AutoArkalkulacio();

    // Price handlers: the exit computations of the rows (0..2), and the VAT change.
    void NettoArExit(int sor);
    void BruttoArExit(int sor);
    void DBAfakodChange();

    // Photo actions.
    void KepMegadasaActExecute();
    void KepTorleseMenuClick();
    void KepMegnyitActExecute();
    // Loads a chosen JPEG file as the photo (the rules of "Kép megadása" after the choice).
    void KepFajlMegadasa(const QString& fajl);

    void SzinekBeallitasa() override;

    // The rate of the selected VAT row (percent).
    Decimal AktualisKulcs() const;
    bool BruttoMod() const { return m_bruttoMod; }
    bool VanKep() const { return m_vanKep; }
    KepMuvelet FenykepMuvelet() const { return m_kepMuvelet; }
    QByteArray KepAdat() const { return m_kepJpeg; }

    // Controls.
    QLabel* DBTermekidFelirat = nullptr;
    QLabel* DBTermekid = nullptr;
    QLineEdit* DBEditMegnevezes = nullptr;
    QLabel* DBTermekkodFelirat = nullptr;
    QLineEdit* DBTermekkod = nullptr;
    QLabel* DBEditVTSZFelirat = nullptr;
    QLineEdit* DBEditVTSZ = nullptr;
    QLineEdit* DBMee = nullptr;
    QComboBox* DBAfakod = nullptr;
    QComboBox* DBCsoport1 = nullptr;
    QToolButton* CsoportTorlesGomb = nullptr;
    QLabel* ArFelirat[3] = {};
    TArMezo* NettoAr[3] = {};
    TArMezo* BruttoAr[3] = {};
    QCheckBox* CBNincsKedvezmeny = nullptr;
    QPlainTextEdit* MemoMegjegyzesSzla = nullptr;
    QPlainTextEdit* MemoMegjegyzes = nullptr;
    QLabel* Inaktivlabel = nullptr;
    QFrame* KepDoboz = nullptr;
    QLabel* Termekkep = nullptr;
    QMenu* KepMenu = nullptr;
    QAction* KepMegadasaAct = nullptr;
    QAction* KepTorleseAct = nullptr;
    QAction* KepMegnyitAct = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void SugoMegnyitasa() override;
    void AdatokBetoltese() override;
    bool Leptetheto() const override;

private:
    void ListakMegnyitasa();
    void AfaListaMegnyitasa();
    void CsoportListaMegnyitasa();
    int AfakodErtek() const;
    int Csoport1Ertek() const;
    void SetAfakod(int id);
    void SetCsoport1(int id);
    void KepUres();
    bool KepBeallitasa(const QByteArray& jpeg);
    void KepIgazitas();
    void ArSzerkeszthetoseg();

    bool m_vanKep = false;
    KepMuvelet m_kepMuvelet = KepMuvelet::Nincs;
    QByteArray m_kepJpeg;
    QPixmap m_kep;
    bool m_bruttoMod = false;
    bool m_arModositas = true;
    Decimal m_p2, m_p3;
    int m_tizedes = 2;
    TTermekAdatok m_ellenorzott; // the row as the last passed check left it
};

// The open product editor, or nullptr.
TTermekszerkForm* TermekszerkForm();
