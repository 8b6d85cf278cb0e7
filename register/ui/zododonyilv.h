#pragma once
// The invoice register: the invoices of the filter coloured by their state, with the state
// text and the NAV state, totals in the footer, sort, search, filter, refresh and the .xls
// export. The filter dialog and the settlements are other windows, reached through hooks.
#include <QDate>
#include <QString>
#include <functional>

#include "masterdata/ui/nyilvantartas.h"
#include "nav/navlognezet.h"
#include "masterdata/ui/partneretikettform.h"
#include "invoice/ui/eszamlaemail.h"
#include "register/ui/adatmod.h"
#include "register/ui/boritek.h"
#include "register/ui/felszolitas.h"
#include "register/zododonyilv.h"

class TZododonyilvLablec;

// The filter dialog on the register's record and lists: true on OK (it has stored them back).
using TZododoSzuresHorog = std::function<bool(QWidget* szulo, TZododoSzuroAdatok& adatok, TZododoSzuroListak& listak)>;
// The settlements of the invoice; true when something was saved.
using TZododoKiegyenlitesHorog = std::function<bool(QWidget* szulo, int zododoId)>;
// Both are installed by the program block; each answers the previous one.
TZododoSzuresHorog SetZododoSzuresHorog(TZododoSzuresHorog h);
TZododoKiegyenlitesHorog SetZododoKiegyenlitesHorog(TZododoKiegyenlitesHorog h);
// The NAV log window's hooks, installed by the program block.
void SetZododonyilvNavLogHorgok(const TNavLogHorgok& h);

class TZododonyilvForm : public TNyilvantartasAblak {
    Q_OBJECT
public:
    explicit TZododonyilvForm(QWidget* parent = nullptr);
    ~TZododonyilvForm() override;

    TZododoSzuroAdatok SzuroAdatok;
    TZododoSzuroListak Listak;
    TZododonyilvOsszesen Osszesen;
    int OsszTizedes = 2;
    // The runs of the label window, of the folder question of the PDF export and of the output of
    // one invoice in the batch run (tests answer them).
    std::function<int(TPartnerEtikettForm&)> EtikettAblakFuttatas = [](TPartnerEtikettForm& f) { return f.exec(); };
    std::function<QString(QWidget*, const QString& mappa)> PdfMappaValasztas;
    std::function<void(int id, const QString& eszkoz, const QString& mappa)> KotegeltSzamlaKimenet;
    std::function<void(int id, const QString& mappa)> KotegeltEszamlaLetoltes;
    // The e-mail of an invoice (tests answer it).
    std::function<bool(QWidget*, QSqlDatabase, int)> SzamlaEmailFuttatas = [](QWidget* w, QSqlDatabase db, int id) {
        return EszamlaEmailKuldes(w, db, id);
    };
    std::function<int(TFelszolitasForm&)> FelszolitasAblakFuttatas = [](TFelszolitasForm& f) { return f.exec(); };
    std::function<int(TBoritekForm&)> BoritekAblakFuttatas = [](TBoritekForm& f) { return f.exec(); };
    // How the group change window runs (tests answer it).
    std::function<int(TAdatmodForm&)> CsoportAblakFuttatas = [](TAdatmodForm& f) { return f.exec(); };
    // The day the states and the overdue test are reckoned on.
    QDate Ma = QDate::currentDate();

    // The period of the user's settings on the issue or the performance date.
    void InduloElsoalaphelyzet();
    // The filter dialog; true when confirmed. Without frissitesNelkul the list is rebuilt.
    bool SzuresMeghivasa(bool frissitesNelkul);
    void CalcOsszesen();
    // The footer text of a column's field.
    QString Lablec(const QString& mezo) const;
    // The calculated text of a row's field (ALLAPOT, CALCNAVSTATUS, CALCSZLATIPUS).
    QString SzamitottMezo(int sor, const QString& mezo) const;
    // The row's background as a TColor.
    TColor SorSzin(int sor) const;
    // The .xls export of the list (save dialog, sheet, the offer to open it).
    void ExcelExportalas();
    // The pending NAV work of the status timer, before a rebuild.
    void FuggoNavMunka();

    static QString Cim();
    // "Számlák áttekintése (n számla)".
    QString FejlecSzoveg(int sorokSzama) const override;

protected:
    QString TempTabla() const override;
    QString GridParameterKulcs() const override;
    QString NevMezo() const override;
    bool TempTablaKeszites(QStringList& leiras) override;
    void OszlopokIgazitasa(const QString& mentettElrendezes) override;
    void VillamSzuresBeallitas(const QString& szoveg, int mod) override;
    void MegnyitasElott() override;
    QString KezdoOszlop() const override;
    void SzuresKikapcsolasa() override;
    void ListaFrissult() override;
    void SugoMegnyitasa() override;

private:
    void FrissitesGomb();
    void Szures();
    void Kiegyenlites();
    void NavNaplo();
    void MenukElrendezese();
    // The document actions on the current row.
    void UjZododo();
    void Helyesbites();
    void Storno();
    void Masolas();
    void Beszamitas();
    void Elokep();
    void UjKezi();
    void Felretett();
    void PartnerAdatlap();
    void ErintettTermekek();
    void CsoportModositas();
    bool Kikuldveallitas(int zododoId, bool kikuldve);
    void KikuldveValtas();
    void KikuldveJeloles(bool tablazat);
    void EtikettNyomtatasPro(bool tablazat);
    void KotegeltZododoNyomtatas(bool pdf);
    void BoritekNyomtatasPro(bool tablazat);
    void FelszolitasMeghivasa(const QString& tipus, bool email);
    void SzamlaEmailKuldes();
    // The invoice window in the mode on the source; the hand-written window on the invoice to
    // modify or to copy. After a save the list is rebuilt on the saved invoice.
    void Ujtetel(int forrasId, int mod);
    void KeziszamlarogzitMeghiv(int modositandoId, int masolandoId);
    // The decimals the row was made with still fit (the stored ones read again when tarolt).
    bool TizedesRendben(bool tarolt);
    QString SorTipus() const;
    bool m_tobbDeviza = false;
    bool m_felretett = false;
    bool m_keziMenu = false;
    bool m_navFiok = false;
    TZododonyilvLablec* m_lablec = nullptr;
};

// How the main window opens the register.
enum class TZododonyilvNyitas { Sima, LejartKintlevoseg, NavFigyelmeztetes };
// Checks the entry right, prepares the record for the way of opening and shows the register
// modally; the plain way asks for the filter first when the user's setting says so.
void ZododonyilvMegnyitas(QWidget* hivo, TZododonyilvNyitas mod);
