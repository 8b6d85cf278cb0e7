#pragma once
// "E-mail küldés": the one window every document leaves by e-mail. It proposes the recipient,
// the remembered values of the company's account and the function's default template, keeps
// the attachments, edits the rich-text body and sends through the road installed below.
#include <QSqlDatabase>
#include <QStringList>
#include <functional>

#include "core/ui/ablakkeret.h"
#include "email/emailkuldes.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class TBetuEszkoztar;
class QTextEdit;

// The send itself (the own SMTP client or the outside mailer); the program block installs it.
using EmailKuldesFv = std::function<TEmailKuldesEredmeny(const TEmailKapcsolat&, const TEmailUzenet&)>;
void SetEmailKuldesHorog(EmailKuldesFv horog);
// The account window of the company (suffix " CEG" + id); true when it closed with OK. It
// refuses itself when it is open already.
using EmailBeallitasFv = std::function<bool(QWidget* szulo, const QString& beallitasUtotag)>;
void SetEmailBeallitasHorog(EmailBeallitasFv horog);
// The template editor: sablonId 0 for a new one, masolandoId the template to copy (0 none);
// true when it closed with OK.
using EmailSablonSzerkFv = std::function<bool(QWidget* szulo, int sablonId, int masolandoId)>;
void SetEmailSablonSzerkHorog(EmailSablonSzerkFv horog);
// The main window's e-mail service for the document windows: the composer opened on the data;
// true when the mail was sent. Without one installed nothing opens and the answer is false.
using EmailKuldesSzolgaltatasFv = std::function<bool(const TEmailKuldesAdatok& adatok, QWidget* szulo)>;
void SetEmailKuldesSzolgaltatas(EmailKuldesSzolgaltatasFv szolgaltatas);
bool EmailKuldesSzolgaltatas(const TEmailKuldesAdatok& adatok, QWidget* szulo);
bool EmailKuldesSzolgaltatasVan();

class TEmailKuldesForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TEmailKuldesForm(QSqlDatabase db, QWidget* parent = nullptr);
    ~TEmailKuldesForm() override;

    // Set by the opener before the window shows.
    int PartnerId = 0;
    QString CimzettCim;
    QString CimzettNev;
    QString CegNev;
    QString BizonylatSzam;
    QString Fizetendo;
    QString FizetesiHatarido;
    QString FizetesiMod;
    QString FunkcioNev;
    QString Targy;
    QString SajatCegNev; // the sending company, for the message's organisation

    QString BeallitasUtotag;
    QString KapcsolattartoNev;
    // The caller's files, taken when the window shows; deleted when it closes.
    QStringList TorlendoFajlok;

    QLineEdit* EditCimzett = nullptr;
    QLineEdit* EditMasolat = nullptr;
    QLineEdit* EditTitkosMasolat = nullptr;
    QLineEdit* EditTargy = nullptr;
    QListWidget* ListBox1 = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QComboBox* ComboPrioritas = nullptr;
    QCheckBox* CBVisszaigazolas = nullptr;
    QComboBox* SablonValasztasCombo = nullptr;
    TAlakosGomb* OkBtn = nullptr;
    TAlakosGomb* MegseBtn = nullptr;
    TAlakosGomb* BeallBtn = nullptr;
    TAlakosGomb* SablonBtn = nullptr;

    // The character toolbar over the body.
    TBetuEszkoztar* Eszkoztar = nullptr;

    QMenu* SablonMenu = nullptr;
    QAction* UjSablonMenu = nullptr;
    QAction* ModositSablonMenu = nullptr;
    QAction* MasolSablonMenu = nullptr;
    QAction* TorolSablonMenu = nullptr;
    QAction* AlapSablonMenu = nullptr;
    QAction* AlapSablonMenu2 = nullptr;
    QMenu* MellekletMenu = nullptr;
    QAction* UjMellekletMenu = nullptr;
    QAction* MellekletMegnyitMenu = nullptr;
    QAction* MellekletTorolMenu = nullptr;

    // What tests answer in place of the user and the desktop.
    std::function<bool(const QString& kod)> Jogosultsag;
    std::function<QStringList(const QString& kezdoMappa)> FajlValaszto;
    std::function<bool(const QString& fajl)> FajlMegnyito;
    std::function<QDateTime()> Ora;

    // Fills the window; runs at its first showing.
    void FormShow();
    // "Küldés": links, checks, the send, the remembered values, OK.
    void RendbenActExecute();
    bool EllenorzesOk();
    bool EmailKuldesOk();
    // True while a send runs: the window neither closes nor sends again.
    bool KuldesFolyamatban() const { return m_kuldes; }
    int ValasztottSablonId() const;
    void SablonValasztasComboChange();
    // The template menu's items.
    void UjSablonMenuClick();
    void ModositSablonMenuClick();
    void MasolSablonMenuClick();
    void TorolSablonMenuClick();
    void AlapSablonMenuClick();
    void AlapSablonMenu2Click();
    void SablonMenuPopup();
    // The attachment menu's items.
    void UjMellekletMenuClick();
    void MellekletMegnyitMenuClick();
    void MellekletTorolMenuClick();
    void BeallBtnClick();
    // Marks the body's links, keeping the caret's format.
    void LinkJeloles();
    // The macro values of this window.
    TEmailMakroErtekek MakroErtekek() const;

    // The default look of a body written without template.
    static void AlapStilusBetoltese(QTextEdit& edit);

public slots:
    void done(int eredmeny) override;

protected:
    void showEvent(QShowEvent* e) override;
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void TorzsBetoltes(const QString& szoveg);
    void SablonListaMegnyitasa(int valasztando);
    bool VanKivalasztottSablon();
    void EmailSablonSzerkeszt(int sablonId, int masolandoId);
    void AlapStilusMentese();
    void FajlokTorlese();

    QSqlDatabase m_db;
    QList<TEmailSablonElem> m_sablonok;
    TEmailKapcsolat m_kapcsolat;
    TEmailUzenet m_level;
    bool m_megmutatva = false;
    bool m_kuldes = false;
    bool m_kijelolesOr = false; // the window fills itself or marks links: no toolbar refresh
    bool m_torolve = false;
};
