#pragma once
// "Sablon szerkesztése": one e-mail template of the company (name, subject, rich-text body
// with macro words) or, in signature mode, the sender signature of the mail account, which
// this window only hands back to its opener.
#include <QString>
#include <QStringList>
#include <functional>

#include "core/ui/ablakkeret.h"
#include "email/emailsablon.h"

class QLabel;
class QLineEdit;
class QMenu;
class QTextEdit;
class QTimer;
class TBetuEszkoztar;

// Gives a new body the default body font (the composer's routine, set by its module).
void SetEmailAlapStilus(std::function<void(QTextEdit&)> alapStilus);

class TEmailSablonSzerkForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TEmailSablonSzerkForm(QWidget* parent = nullptr);

    // Set before showing.
    int SablonId = 0;    // the template; 0 a new one. Signature mode: 1 when a signature exists
    int MasolandoId = 0; // a new template copies this one while it exists
    bool AlairasMod = false;
    // Signature mode: the signature (RTF) going in, and the edited one after OK.
    QString Alairas;

    QLabel* LabelMegnevezes = nullptr;
    QLineEdit* DBMegnevezes = nullptr;
    QLabel* LabelTargy = nullptr;
    QLineEdit* DBTargy = nullptr;
    QTextEdit* DBRichEdit1 = nullptr;
    TBetuEszkoztar* Eszkoztar = nullptr;
    QMenu* MakroMenu = nullptr;
    QTimer* AzonnaliBezaras = nullptr;
    TAlakosGomb* OKBtn = nullptr;
    TAlakosGomb* MegseBtn = nullptr;

    // The template as stored when it was opened (or the new one's values).
    const TEmailSablon& Sablon() const { return m_sablon; }

    // The word goes into the subject at its caret when the subject has the focus, else it
    // replaces the body's selection.
    void MAKROCEGNEVCgneve1Click(const QString& szo);
    bool EllenorzesOK();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    void LinkJeloles();
    void TorzsBetoltes(const QString& szoveg, bool alapStilus);

    TEmailSablon m_sablon;
    QString m_betoltottSzoveg;
    bool m_megjelenitve = false;
    bool m_linkJeloles = false;
};

// Opens the template editor for a template (0: a new one, copying masolandoId when not 0)
// after the right of the action (MEGJEGYSABLON_UJ for a new one or a copy,
// MEGJEGYSABLON_MODOSIT for a change); the dialog's result, rejected when refused.
int EmailSablonSzerkesztes(int sablonId, int masolandoId, QWidget* parent);

// Deletes the template after the right MEGJEGYSABLON_TOROL and the user's yes, with the
// function's binding to it; true when deleted.
bool EmailSablonTorlese(int sablonId, const QString& nev, const QString& funkcioNev);
