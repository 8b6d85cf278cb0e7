#pragma once
// What the partner and the product registers share: the delete button and its menu, the
// single and the mass delete (hide when referred to), the restores, filter, filter off and
// refresh, the editor run with the repositioning after it, and the opening protocol's steps.
// The registers give the texts and the database operations.
#include <QDialog>
#include <QKeySequence>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

#include "masterdata/nyilvexcel.h"
#include "masterdata/torzsnyilvlogika.h"
#include "masterdata/ui/nyilvantartas.h"

class QMenu;

// The texts that differ between the registers.
struct TTorzsSzovegek {
    QString NevMezo;                  // the name shown in the delete question's title
    QString TorlesKerdes;             // the single delete's question
    QString TomegesTorlesKerdes;      // the mass delete's first question, %1 the row count
    QString TomegesTorlesTajekoztato; // the mass delete's third question (hide versus delete)
    QString TorlesFolyamatban;        // the progress window's text
    QString TomegesVisszaallitasKerdes;
    QString HivatkozottUzenet; // a referred row was hidden
    QString TorlesHibaUzenet;  // empty: a failed single delete's error goes on up
};

// The rights and captions of the register's shared actions.
struct TTorzsMuveletSzovegek {
    QString JogUj, JogMegtekint, JogTorol;
    QString UjFelirat, UjGomb;     // "Új partner rögzítése" / "Új partner"
    QString TomegesTorlesFelirat;  // also the delete menu's second item
    QString KijeloltTorlesFelirat; // the delete menu's first item
    QString NyomtatasJog;
    QString EgyebGombKep;
    QString RejtettKijeloltFelirat; // "Kijelölt partnernél"
    QString RejtettOsszesFelirat;   // "Táblázatban látható összes rejtett partnernél"
    TExcelNyilvantartas ExcelFajta = TExcelNyilvantartas::Partner;
    QString ExcelMegjegyzesFelirat; // the export menu's second item
};

// The register's database operations (torzsnyilvlogika).
struct TTorzsAdatMuveletek {
    TorlesEredmeny (*Torles)(QSqlDatabase db, int id) = nullptr;
    void (*TomegesTorles)(QSqlDatabase db) = nullptr;
    void (*RejtettVisszavonas)(QSqlDatabase db, int id) = nullptr;
    void (*TomegesVisszaallitas)(QSqlDatabase db) = nullptr;
};

class TTorzsNyilvantartas : public TNyilvantartasAblak {
    Q_OBJECT
public:
    TTorzsNyilvantartas(const TTorzsAdatMuveletek& muveletek, QWidget* parent = nullptr);

    // The editor on a new row (0) or on a copy of the row.
    void Ujtetel(int masolandoId);
    // The delete button's menu (selected row / every listed row).
    QMenu* TorlesMenu() const { return m_torlesMenu; }
    // The export menu ("Csak a táblázatban látható oszlopok" / with the notes).
    QMenu* ExcelMenu() const { return m_excelMenu; }

    // A register's column.
    static TNyilvOszlop OszlopLeiras(const char* mezo, const QString& cim, int szelesseg,
                                     TNyilvOszlop::Fajta tipus = TNyilvOszlop::Fajta::Szoveg, bool kozepre = false);
    // A register's action entry.
    static TNyilvMuvelet MuveletLeiras(const char* nev, const QString& felirat, const QKeySequence& billentyu = {},
                                       const QStringList& jogok = {}, bool sorKell = false);
    // A failed mass delete.
    static QString TomegesTorlesHibaUzenet();
    // The refusal while a register is open in the background.
    static QString NyitvaUzenet(const QWidget* ablak);

protected:
    // The register's texts.
    virtual TTorzsSzovegek Szovegek() const = 0;
    // Runs the editor; answers whether it closed with OK and the id it saved (0: none).
    virtual bool SzerkesztoAblakFuttatasa(int modositandoId, int masolandoId, int& mentettId) = 0;

    // The filter dialog the handlers run, clear and, after a mass delete, set to mindStatusz.
    template <class Szuro> void SzuroKotese(Szuro* szuro, int mindStatusz)
    {
        m_szuroFuttatas = [szuro] { return szuro->exec() == QDialog::Accepted; };
        m_szuroTorles = [szuro] { szuro->SzuresTorlese(); };
        m_szuroMind = [szuro, mindStatusz] { szuro->SetStatusz(mindStatusz); };
    }
    // The shared part of SzerkesztoAblakFuttatasa on the register's own editor.
    template <class Szerk>
    bool SzerkesztoExec(Szerk& szerk, const QString& hivoForm, int modositandoId, int masolandoId, int& mentettId)
    {
        szerk.HivoForm = hivoForm;
        szerk.ModositandoId = modositandoId;
        szerk.MasolandoId = masolandoId;
        szerk.Nyilvantartas = this;
        const bool rendben = szerk.exec() == QDialog::Accepted;
        mentettId = szerk.MentettId;
        return rendben;
    }

    // Uj ... SzuresKi, in the order of the buttons.
    QList<TNyilvMuvelet> SzerkesztoMuveletek(const TTorzsMuveletSzovegek& s);
    // Print, export and the Egyéb button.
    QList<TNyilvMuvelet> ListaMuveletek(const TTorzsMuveletSzovegek& s);
    // The two restores of the Egyéb menu's "Rejtett állapot visszavonása".
    QList<TNyilvMuvelet> RejtettMuveletek(const TTorzsMuveletSzovegek& s);
    // The document views under the submenu; bejovoBillentyu for "Bejövő számlák".
    static QList<TNyilvMuvelet> BizonylatNezetek(const QString& almenu, const QKeySequence& bejovoBillentyu);
    TNyilvMuvelet FrissitesMuvelet();
    // After Felepites: the delete button's key and its menu.
    void TorlesMenuKeszites(const TTorzsMuveletSzovegek& s);

    bool AktualisRejtett() const;
    void SzuresKikapcsolasa() override;

    void Modositas();
    void SzerkesztoFuttatasa(int modositandoId, int masolandoId);
    void Torles();
    void TorlesGomb();
    void TomegesTorles();
    void RejtettAllapotVisszavonasa();
    void TomegesVisszaallitas();
    void Szures();
    void SzuresKi();
    void FrissitesGomb();

private:
    TTorzsAdatMuveletek m_adat;
    std::function<bool()> m_szuroFuttatas;
    std::function<void()> m_szuroTorles;
    std::function<void()> m_szuroMind;
    QMenu* m_torlesMenu = nullptr;
    QMenu* m_excelMenu = nullptr;
};

// The opening protocol's first steps: the entry right (a database error is shown) and one
// register at a time (nyitott: the live one or nullptr). True when the register may open.
bool TorzsNyilvantartasNyithato(const QString& jog, const QWidget* nyitott);
// The picker's search: the typed text, and the name only when no id is preset.
void TorzsKeresesBeallitasa(TNyilvantartasAblak& nyilv, int elsoKijeloltId, const QString& keresoSzoveg,
                            const QString& keresettNev);
// Runs the register; answers the picked id (0: cancelled or a plain register) and closes the list.
int TorzsNyilvantartasFuttatasa(TNyilvantartasAblak& nyilv);
