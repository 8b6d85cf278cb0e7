#pragma once
// "E-mail küldés beállítása": the mail account of a company for the current user (outgoing
// server, port, time-out, security, login, sender, default blind copy, signature, character
// set). Nothing is stored before "Rendben", the signature included.
#include <QString>
#include <functional>
#include <optional>

#include "core/ui/ablakkeret.h"
#include "email/emailkuldesbeall.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// Edits a signature (RTF); the new one, or none when the editing was cancelled.
using AlairasSzerkeszto = std::function<std::optional<QString>(const QString& alairas, QWidget* szulo)>;

class TEmailKuldesBeallForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TEmailKuldesBeallForm(int cegId, QWidget* parent = nullptr);
    ~TEmailKuldesBeallForm() override;

    // The composer's check of an address list, for the blind copy.
    void SetCimListaEllenorzo(EmailCimListaEllenorzo e) { m_cimLista = std::move(e); }
    // The signature editor; by default the template editor in signature mode.
    void SetAlairasSzerkeszto(AlairasSzerkeszto sz) { m_alairasSzerkeszto = std::move(sz); }

    int CegId() const { return m_cegId; }

    // The signature being edited (RTF).
    QString Alairas;

    QLineEdit* EditFromAddress = nullptr;
    QLineEdit* EditFromName = nullptr;
    QLineEdit* EditTitkosMasolat = nullptr;
    QComboBox* ComboHost = nullptr;
    QLineEdit* EditUsername = nullptr;
    QLineEdit* EditPassword = nullptr;
    QLineEdit* EditPort = nullptr;
    QLineEdit* EditTimeOut = nullptr;
    QComboBox* ListHitelesites = nullptr;
    QCheckBox* CBSSL = nullptr;
    QComboBox* TLSCombo = nullptr;
    QComboBox* ComboKodolas = nullptr;
    TAlakosGomb* AlairasBtn = nullptr;
    TAlakosGomb* OKBtn = nullptr;
    TAlakosGomb* MegseBtn = nullptr;

    // The published handlers, also for the tests.
    void ComboHostClick(int index);
    void EditFromAddressExit();
    void AlairasBtnClick();
    bool EllenorzesOK();

protected:
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TEmailFiok Ertekek() const;
    void Megjelenites(const TEmailFiok& f);
    void FormShow();
    QWidget* MezoVezerlo(EmailBeallMezo mezo) const;

    int m_cegId = 0;
    TEmailFiok m_fiok;
    EmailCimListaEllenorzo m_cimLista;
    AlairasSzerkeszto m_alairasSzerkeszto;
    bool m_megjelenitve = false;
};

// The composer's check of an address list, set by the composer's module; the account window
// takes it for the blind copy.
void SetEmailKuldesBeallCimListaEllenorzo(EmailCimListaEllenorzo e);

// Opens the account window of the company modally; the dialog's
// result.
int EmailKuldesBeallitas(int cegId, QWidget* parent);
