#pragma once
// The print windows of the partner and product registers: the layout and its options, kept per
// user, then the list in the shared preview, from which it is printed. The windows print the
// rows the caller hands over, in the caller's order.
#include <functional>
#include <memory>

#include "core/ui/ablakkeret.h"
#include "masterdata/listanyomtatas.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

// Shows the report in the shared preview in the mode (0 lists, 3 envelopes and labels); true
// when the user printed it from there.
bool RiportElokepben(Riport& riport, int mod);
// Whether a printer is installed (the registers refuse printing without one).
bool NyomtatoTelepitve();
// The registers' warning when no printer is installed.
QString NincsNyomtatoUzenet();
// The printer test the registers run (NyomtatoTelepitve; tests replace it).
inline std::function<bool()> NyomtatoVizsgalat = NyomtatoTelepitve;
// The registers' printer test: false, with the warning, when there is no printer.
bool NyomtatoEllenorzes();

class TListaNyomtatasAblak : public TAlapAblak {
    Q_OBJECT
public:
    // The register's rows and filter state; the rows must live while the window does.
    std::shared_ptr<const RiportAdatforras> Adat;
    bool Szurt = false;
    QStringList SzuresLeiras;
    // The preview; replaceable in tests.
    std::function<bool(Riport& riport, int mod)> Elokep = RiportElokepben;

    QRadioButton* RB1 = nullptr;
    QRadioButton* RB2 = nullptr;
    QCheckBox* CBDatum = nullptr;
    QCheckBox* CBRacsozas = nullptr;
    QCheckBox* CBSatirozas = nullptr;

protected:
    TListaNyomtatasAblak(const QString& cim, const QString& egyszeru, const QString& reszletes, QWidget* parent);
    // The content group's own controls go after the date check box.
    QWidget* TartalomCsoport() const { return m_tartalmi; }
    void showEvent(QShowEvent* e) override;
    void RendbenKattintas() override;
    // The shared options into the controls and back.
    void OpciokMutatasa(const ListaOpciok& o);
    void OpciokOlvasasa(ListaOpciok& o) const;
    // Stores the options and builds the report of the chosen layout.
    virtual Riport RiportKeszites(const ListaFejAdatok& fej) = 0;

private:
    QWidget* m_tartalmi = nullptr;
};

class TPartnernyomtForm : public TListaNyomtatasAblak {
    Q_OBJECT
public:
    explicit TPartnernyomtForm(QWidget* parent = nullptr);
    QCheckBox* CBAzonosCimRejt = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    Riport RiportKeszites(const ListaFejAdatok& fej) override;
    void SugoMegnyitasa() override;
};

class TTermeknyomtForm : public TListaNyomtatasAblak {
    Q_OBJECT
public:
    explicit TTermeknyomtForm(QWidget* parent = nullptr);
    QComboBox* EarCombo = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    Riport RiportKeszites(const ListaFejAdatok& fej) override;
    void SugoMegnyitasa() override;

private:
    TermekListaAdatok m_adatok;
};
