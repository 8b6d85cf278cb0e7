#pragma once
// "NAV Online Számla fiók beállítása": the technical user's login, password and keys with the
// two switches of the online tax-number functions. "&Rendben" checks the fields, proves them
// with a test token exchange and only then stores them, with the tax number the settings window
// shows.
#include <QString>
#include <functional>

#include "core/ui/ablakkeret.h"
#include "nav/navfiok.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

class TNAVOnlineszamlaBeallForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TNAVOnlineszamlaBeallForm(QWidget* parent = nullptr);

    // Set by the opener: the tax number of the settings window, as typed there.
    QString Adoszam;
    // Read after OK: the trimmed tax number that was stored.
    QString MentettAdoszam;
    // The test token exchange; by default against the service with the installation's client.
    std::function<int(const QString& adoszam, const NavFiokAdatok& adatok)> Teszt;

    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QFrame* FigyelemShape = nullptr;
    QLabel* Label4 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* EditTechUser = nullptr;
    QLineEdit* EditTechPass = nullptr;
    QLineEdit* EditXMLAlairokulcs = nullptr;
    QLineEdit* EditXMLCserekulcs = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox* CBVevoTaxOnline = nullptr;
    QCheckBox* CBVevoCimOnline = nullptr;
    TAlakosGomb* OKBtn = nullptr;
    TAlakosGomb* MegseBtn = nullptr;

    // A test is running: the edits are disabled and the window cannot be closed.
    bool Folyamatban() const { return m_folyamatban; }

    bool EllenorzesOK();
    void RendbenActExecute();
    void SzinekBeallitasa() override;

public slots:
    void done(int eredmeny) override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void RendbenKattintas() override;
    void SugoMegnyitasa() override;

private:
    void FormShow();
    bool MezoEllenorzes(QLineEdit* edit, NavFiokMezo mezo);
    NavFiokAdatok Adatok() const;
    void Folyamat(bool fut);

    NavFiokAdatok m_betoltott;
    bool m_folyamatban = false;
};

// Opens the window modally for the tax number; true when the account was stored, with the
// stored tax number in `mentettAdoszam`.
bool NavFiokBeallitasMegnyitasa(const QString& adoszam, QString& mentettAdoszam);
