#pragma once
// "Adóhatósági ellenőrzési adatszolgáltatás": the dialog that writes the issued invoices of a
// period (and pad) into the tax-audit file when the tax authority asks for it. Windows that
// need the file without the dialog call NavEllenorzesFajlKeszites (invoice/navellenorzes.h).
#include <QDate>
#include <QSqlDatabase>
#include <functional>

#include "core/ui/ablakkeret.h"
#include "invoice/navellenorzes.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

class TNavEllenorzesForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TNavEllenorzesForm(QSqlDatabase db, QWidget* parent = nullptr);

    // Prepares the window: the remembered path and the pad list (interactive), "minden" chosen.
    void ShowEljaras(bool automatikus, const QString& zododoSzam);
    // The export with the values of the controls; true when the file was written.
    bool ZododokFeladasaOk();
    // The values of the controls; a date picker left empty gives a null date.
    NavEllenorzesAdatok Adatok() const;
    int SzamlakSzama() const { return m_szamlakSzama; }

    bool AutomatikusMod = false;
    QString ZododoSzam;
    bool EgyZododo = false;

    // The file dialog; tests answer in its place. Empty: cancelled.
    std::function<QString(const QString& kezdoUtvonal)> FajlValaszto;

    QLabel* FigyelmeztetesCim = nullptr;
    QLabel* Figyelmeztetes = nullptr;
    QLineEdit* EditUtvonal = nullptr;
    QToolButton* TallozBtn = nullptr;
    QDateEdit* kelttol = nullptr;
    QDateEdit* keltig = nullptr;
    QToolButton* IdoszakBtn1 = nullptr;
    QMenu* DatumPopup = nullptr;
    QDateEdit* teljesitestol = nullptr;
    QDateEdit* teljesitesig = nullptr;
    QLineEdit* szamlasorszamtol = nullptr;
    QLineEdit* szamlasorszamig = nullptr;
    QComboBox* ComboElotag = nullptr;

    // The date of a picker, null when it is empty; a null date empties it.
    static QDate Datum(const QDateEdit* d);
    static void SetDatum(QDateEdit* d, const QDate& datum);

public slots:
    void done(int eredmeny) override;

protected:
    void showEvent(QShowEvent* e) override;
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void TallozBtnClick();
    void IdoszakValasztas(const QString& kod);

    QSqlDatabase m_db;
    bool m_fut = false;
    bool m_elokeszitve = false;
    int m_szamlakSzama = 0;
};

// The main window's menu item: the dialog, modal.
void NavEllenorzesMegnyitasa(QWidget* szulo);
