#pragma once
// The product register and picker ("Szolgáltatás- és cikktörzs"): the products of the filter
// dialog's criteria in a temporary table, prices in the home currency, price categories 2 and
// 3 only when used, new, modify, copy, delete (hide when a document line refers to the
// product), mass delete and mass restore, filter and refresh, and the photo quick view over the
// grid's right edge, the bulk VAT change, bulk re-pricing, the list print and the export. The
// imports and the document views are present and disabled.
#include <QPixmap>
#include <QString>
#include <functional>

#include "masterdata/ui/torzsnyilvantartas.h"
#include "masterdata/torzsnyilvlogika.h"

class QFrame;
class QLabel;
class QTimer;
class TTermekSzuresForm;

class TTermeknyilvForm : public TTorzsNyilvantartas {
    Q_OBJECT
public:
    // The filter dialog stays the caller's; it must outlive the register.
    explicit TTermeknyilvForm(TTermekSzuresForm* szures, QWidget* parent = nullptr);
    ~TTermeknyilvForm() override;

    // The grid's current (searched) column at opening; empty: the user's preference
    // ("Termék felajánlás mező").
    QString RendezoMezo;
    // The product whose photo the quick view shows; 0 makes the next tick reload it.
    int MutatottKepId = 0;

    TTermekSzuresForm* SzuresForm() const { return m_szures; }

    // The photo quick view: the frame, the picture in it and its 500 ms timer.
    QFrame* KepDoboz = nullptr;
    QLabel* TermekKep = nullptr;
    QTimer* KepIdozito = nullptr;
    // One tick of the timer: loads the current product's photo when the row changed and
    // places the frame; the frame shows only with a photo.
    void KepGyorsnezet();
    // F6 and a left click on the photo: the picture viewer, only while the quick view shows.
    void KepMegnyitasa();
    // A right click on the photo: turns the quick view off for this user (BEALLIT_KEZELES).
    void KepGyorsnezetKikapcsolasa();
    // The viewer of KepMegnyitasa (a modal TKepGalleriaForm); tests replace it.
    std::function<void(const QPixmap&)> KepMegjelenito;

    // Whether the quick view runs for this user: HKCU "Kép gyorsnézet terméktörzs", by default
    // on at the server machine only.
    static bool GyorsnezetBekapcsolva();

    static QString HivatkozottUzenet();
    static QString TorlesHibaUzenet();

protected:
    QString TempTabla() const override;
    QString GridParameterKulcs() const override;
    QString NevMezo() const override;
    bool TempTablaKeszites(QStringList& leiras) override;
    TNyilvForras ListaForras() const override;
    void OszlopokIgazitasa(const QString& mentettElrendezes) override;
    QString FejlecSzoveg(int sorokSzama) const override;
    void VillamSzuresBeallitas(const QString& szoveg, int mod) override;
    void MegnyitasElott() override;
    QString KezdoOszlop() const override;
    void ListaFrissult() override;
    void SugoMegnyitasa() override;
    void done(int eredmeny) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    TTorzsSzovegek Szovegek() const override;
    bool SzerkesztoAblakFuttatasa(int modositandoId, int masolandoId, int& mentettId) override;

private:
    void ListaNyomtatasa();
    // The list of the last rebuild: its select repeats the filter's conditions.
    TNyilvForras m_forras;
    void KepUres();
    void KepDobozElhelyezese();

    TTermekSzuresForm* m_szures = nullptr;
    TArkategoriaHasznalat m_arak;
    QPixmap m_kep;
    bool m_vanKep = false;
};

// The live product register, or nullptr.
TTermeknyilvForm* TermeknyilvForm();

// The product picker: checks the right, refuses while a register is open, opens the register
// on the active products positioned on elsoKijeloltId (0: by the name keresettNev) with the
// caller's typed text in the search box and rendezoMezo as the searched column; answers the
// chosen id, 0 when cancelled or refused.
int TermekValasztas(QWidget* hivo, int elsoKijeloltId, const QString& keresoSzoveg, const QString& keresettNev,
                    const QString& rendezoMezo);
// The main window's register: preset "DUPLA_MEGNEVEZES" or "DUPLA_TERMEKKOD" lists the
// duplicate names or codes, idLista ("1,2,3|label") only those products; with neither, the
// active products.
void TermeknyilvantartasMegnyitasa(QWidget* hivo, const QString& preset, const QString& idLista);
