#pragma once
// The payment letter window: the documents the letter is about, the template texts before and
// after the list, the issuer, the languages and the dates; then the preview and print, or a
// PDF handed to the e-mail composer.
#include <QDate>
#include <QSqlDatabase>
#include <functional>

#include "core/ui/ablakkeret.h"
#include "register/felszolitas.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QTableWidget;
class QTextEdit;
class TAlakosGomb;

class TFelszolitasForm : public TAlapAblak {
    Q_OBJECT
public:
    TFelszolitasForm(QSqlDatabase db, const TFelszolitasKeres& keres, QWidget* parent = nullptr);

    const TFelszolitasKeres Keres;
    QDate Ma = QDate::currentDate();

    QComboBox* SablonValasztasCombo = nullptr;
    QComboBox* ComboKiallito = nullptr;
    QDateEdit* LevelKelte = nullptr;
    QDateEdit* EKFordulonap = nullptr;
    QComboBox* FordulonapMode = nullptr;
    QComboBox* NyelvElso = nullptr;
    QComboBox* NyelvMasod = nullptr;
    QTableWidget* wwDBGrid1 = nullptr;
    QLabel* Lablec = nullptr;
    QTextEdit* DBFelsoMemo = nullptr;
    QTextEdit* DBAlsoMemo = nullptr;
    TAlakosGomb* SzuresGomb = nullptr;
    TAlakosGomb* TorlesGomb = nullptr;
    QMenu* SzuresMenu = nullptr;

    // The listed documents.
    const QList<TFelszolitasSor>& Sorok() const { return m_sorok; }
    void SzuresValasztas(FelszolitasSzures szures);
    void Torles();
    // The letter as it would print now.
    TFelszolitasLevel Level() const;

    // The preview (true: printed) and the PDF of the e-mail (its path, empty on failure);
    // tests replace them.
    std::function<bool(Riport&)> Elokep;
    std::function<QString(Riport&)> PdfKeszites;

protected:
    void showEvent(QShowEvent* e) override;
    void RendbenKattintas() override;
    void SugoMegnyitasa() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool Betoltes();
    void GenerateQuery();
    void SablonValtas();
    void MemoSzerkesztesInditas(QTextEdit* memo);
    TFelszolitasLekerdezes Lekerdezes() const;

    QSqlDatabase m_db;
    QList<TFelszolitasSor> m_sorok;
    QList<TMegjegySablon> m_sablonok;
    QList<int> m_torolt;
    FelszolitasSzures m_szures = FelszolitasSzures::Kivalasztott;
    int m_tizedes = 0;
    bool m_betoltve = false;
};
