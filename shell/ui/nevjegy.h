#pragma once
// The about box "Névjegy": program, version, the maker's contacts, this computer and the
// server; the administrator changes the server here for the next start.
#include <QStringList>
#include <QUrl>
#include <functional>

#include "core/ui/ablakkeret.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TLinkFelirat;

class TNevjegyForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TNevjegyForm(QWidget* parent = nullptr);

    void SzinekBeallitasa() override;

    // Opens mailto: and web addresses; failures are ignored. Tests record them.
    std::function<bool(const QUrl&)> BongeszoMegnyito;
    // Ends the program after the new data source is stored.
    std::function<void()> Leallito;
    // The command line without the program's name.
    QStringList Argumentumok;
    // Stores the data source; false when it did not take.
    std::function<bool(const QString&)> AdatforrasTarolo;

    QLabel* CimLabel = nullptr;
    QLabel* VerzioLabel = nullptr;
    QLabel* GepNevLabel = nullptr;
    TLinkFelirat* fcLabelCsatlakozasInfo = nullptr;
    QLineEdit* EditAdatforras = nullptr;
    QPushButton* MentesBtn = nullptr;
    QPushButton* MegseBtn = nullptr;
    QLabel* KeszitoNevLabel = nullptr;
    TLinkFelirat* UgyfelszolgalatLink = nullptr;
    TLinkFelirat* EmailLink = nullptr;
    TLinkFelirat* WeboldalLink = nullptr;
    QLabel* PostacimLabel = nullptr;
    QLabel* TermekKep = nullptr;

    // The server link's click, "Mégse" and "Mentés" of the edit.
    void CsatlakozasInfoClick();
    void MegseBtnClick();
    void MentesBtnClick();

protected:
    void SugoMegnyitasa() override;

private:
    void Megnyitas(const QUrl& cim);
    void SzerkesztesMutatasa(bool be);
    QString m_weboldal;
};
