#pragma once
// The register window that the partner and product registers (and the document registers
// after them) are built on, over the register engine of core (core/nyilvmodell.h,
// core/nyilvmegnyitas.h): the grid shows the engine's model, the header band says what is
// filtered, the search box searches the current column incrementally, rows are coloured by
// the current row or the hidden state, and the actions live in one table with their keys,
// rights and row needs. The same window is a picker when ElsoKijeloltId >= 0.
#include <QKeySequence>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/nyilvmodell.h"
#include "core/ui/ablakkeret.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QTimer;

// One action of a register: menu item, button, key and the conditions under which it runs.
struct TNyilvMuvelet {
    QString Nev; // object name of the QAction
    QString Felirat;
    QKeySequence Billentyu;
    QStringList Jogok;                 // every right must be held (checked when the action runs)
    bool SorKell = false;              // does nothing on an empty list
    bool Rendszergazda = false;        // administrator only (user id 1), with the register's warning
    std::function<void()> Vegrehajtas; // empty: the action is present and disabled

    // Where it appears besides its key: a button of the band (caption, picture, right-hand
    // group), an item of the Egyéb menu and of the grid's context menu (caption, submenu).
    QString Gomb;
    QString GombKep;
    bool GombJobbra = false;
    QString Egyeb;
    QString EgyebAlmenu;
    QString Helyi;
    QString HelyiAlmenu;
    // The menus list it only while this holds (e.g. restore on a hidden row).
    std::function<bool()> Lathato;
    // The modify action: Enter and double click in a plain register, Alt+D in a picker.
    bool Modosito = false;
};

// An entry of a menu laid out by the register itself: an action by its name (Felirat, when
// given, in place of the action's menu caption), a submenu (Felirat and Almenu) or, when all
// are empty, a separator.
struct TNyilvMenuElem {
    QString Muvelet;
    QString Felirat;
    QList<TNyilvMenuElem> Almenu;
    // Shown only while this holds (for the current row, say); separators too.
    std::function<bool()> Lathato = {};
    // The caption of the moment, in place of Felirat.
    std::function<QString()> Cimke = {};
};

// Whether a character typed in the grid starts the search: "!" to "`", "{", "|", "}", the
// letters and the Hungarian accented capitals, compared upper-cased (so no blank).
bool KeresoKarakter(QChar c);

class TNyilvantartasAblak : public TAlapAblak {
    Q_OBJECT
public:
    explicit TNyilvantartasAblak(QWidget* parent = nullptr);
    ~TNyilvantartasAblak() override;

    // -1 plain register; 0 picker without a preset row; > 0 picker positioned on this id.
    int ElsoKijeloltId = -1;
    QString KeresoSzoveg;     // picker: typed in the caller, goes into the search box
    QString KeresettNev;      // picker: name to locate (case-insensitive prefix) when no id
    QStringList SzuresLeiras; // readable lines of the current filter
    QString RendezettMezo;
    QString RendezesIrany = QStringLiteral("ASC");
    int VisszaallitandoId = 0;
    bool VillamSzures = false;
    bool MegjegyzesekIs = false;

    bool Picker() const { return ElsoKijeloltId >= 0; }

    // Rebuild the temporary table and the list, then go back to VisszaallitandoId, keeping
    // the current column. A database error is shown; the list is then empty.
    void Frissites();
    // After a recovered server connection a shown register reads its list again, on the row
    // that was current.
    void KapcsolatHelyreallt();
    void GenerateQuery();
    void RendezettsegfeliratFrissites();
    // Orders the listed rows by the field (not calculated) and direction again in memory,
    // without a query; the current row stays current.
    void Rendezes(const QString& mezo, const QString& irany);

    QTableView* Racs() const { return m_racs; }
    TNyilvModell* Modell() const { return m_modell; }
    QLineEdit* KeresoMezo() const { return m_kereso; }
    QLabel* szurtlistajelzo = nullptr;
    QLabel* SzuresKikapcsolasLink = nullptr;
    QLabel* RendezesFelirat = nullptr;
    QLabel* KeresesTipp = nullptr;
    TAlakosGomb* KivalasztasGomb = nullptr;
    TAlakosGomb* BezarasGomb = nullptr;

    // The current row's ID (0 on an empty list) and a field of it.
    int AktualisId() const;
    QVariant AktualisErtek(const QString& mezo) const;
    bool VanSor() const;
    // Moves to the row of the id; false when it is not listed.
    bool Pozicionalas(int id);
    // Moves to the first row, in the current order, whose field starts with the text
    // (case-insensitive); false when none does.
    bool PozicionalasElotagra(const QString& mezo, const QString& szoveg);
    // Moves the current row by -1 or +1 and answers the id of the row then current (at either
    // end the current one): the editors step through the list with it.
    int Leptetes(int irany);
    // The field the search box searches ("SZLANEV", "MEGNEVEZES", ...).
    QString KeresettMezo() const;
    // The field of the grid's current column.
    QString AktualisOszlopMezo() const;
    void SetAktualisOszlop(const QString& mezo);
    // Runs the pending search of the box at once (it otherwise runs after a short pause).
    void KeresesMost();

    // The action of the table by its object name, and its button (nullptr without one).
    QAction* Muvelet(const QString& nev) const;
    TAlakosGomb* MuveletGomb(const QString& nev) const;
    // The Egyéb menu and the grid's context menu, filled anew each time they pop up.
    QMenu* EgyebMenu() const;
    QMenu* HelyiMenu() const;
    // The "Egyéb funkciók:" menu at the mouse (the handler of the Egyéb action).
    void EgyebMenuMegjelenitese();

    void SzinekBeallitasa() override;

    // Texts of the window.
    static QString AlapKeresesTipp();
    static QString RendszergazdaUzenet();

protected:
    // The register's own parts.
    // The connection its list and temporary table live on; the company's by default.
    virtual QSqlDatabase Kapcsolat() const;
    virtual QString TempTabla() const = 0;          // "#tempugyfelek"
    virtual QString GridParameterKulcs() const = 0; // "Partnernyilvantartas"
    virtual QString NevMezo() const = 0;            // "SZLANEV": quick filter and KeresettNev
    // Builds the temporary table from the filter; adds the readable lines; true when filtered.
    // Runs inside the rebuild's transaction (it begins none of its own). Throws AdatbazisHiba.
    virtual bool TempTablaKeszites(QStringList& leiras) = 0;
    // Where the model reads the listed rows; by default the rows of the temporary table
    // (TempTablaForras). Its ids are read right after TempTablaKeszites in
    // the same snapshot, so a select with the temporary table's own conditions lists its rows.
    virtual TNyilvForras ListaForras() const;
    // After each opening: column visibility and titles against the saved layout text.
    virtual void OszlopokIgazitasa(const QString& mentettElrendezes);
    virtual QString FejlecSzoveg(int sorokSzama) const = 0;
    // Quick filter: the typed name into the filter (mode 0 starts with, 2 contains).
    virtual void VillamSzuresBeallitas(const QString& szoveg, int mod) = 0;
    // From the show event, before the first rebuild: read the settings, set RendezettMezo.
    virtual void MegnyitasElott();
    // The field that becomes the grid's current column at opening; RendezettMezo by default.
    virtual QString KezdoOszlop() const;
    // The link "Szűrés kikapcsolása".
    virtual void SzuresKikapcsolasa();
    // At the end of every rebuild (GenerateQuery), after the heading and the indicator.
    virtual void ListaFrissult();

    // The actions, in the order of the buttons and menus; called once, before Felepites.
    void MuveletekHozzaadasa(const QList<TNyilvMuvelet>& muveletek);
    // Builds the window: grid, search panel, order caption, filter indicator and link,
    // buttons; called by the derived class's constructor after SetOszlopok on Modell() and
    // MuveletekHozzaadasa.
    void Felepites(const QString& cim, const QString& fejlecKep);
    // Runs an action by its conditions (rows, administrator, rights), reporting errors.
    void MuveletFuttatas(const QString& nev);
    // Pops a menu up at the mouse without waiting for it.
    void MenuFelugrasztasa(QMenu* menu);
    // Heading of the grid's context menu.
    QString HelyiMenuFejlec;
    // The Egyéb menu and the context menu in an order of the register's own, with separators and
    // nested submenus; empty: the actions' Egyeb / Helyi captions in the order of the table.
    QList<TNyilvMenuElem> EgyebElrendezes;
    QList<TNyilvMenuElem> HelyiElrendezes;

    // The opening: settings, first rebuild, positioning, the picker's search text.
    void showEvent(QShowEvent* e) override;
    // Drops the temporary table; a plain register also closes its list, a picker keeps it
    // for the caller to read.
    void done(int eredmeny) override;
    // The grid's Enter, Home, End and search characters; the search box's focus, Enter, Esc.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void OszlopElrendezes();
    void Kivalasztas();
    void EnterAGridben();
    void KeresoInditas(const QString& karakter);
    void SorraAllas(int sor);
    void FejlecKattintas(int oszlop);
    void KeresoBelepes();
    void KeresoKilepes();
    void Kereses(bool villamIs);
    void AktualisSorValtozott();
    void MenuFeltoltes(QMenu* menu, bool egyeb);
    void MenuElrendezes(QMenu* menu, const QList<TNyilvMenuElem>& elemek);
    QAction* MenuPont(QMenu* menu, int index, const QString& felirat);
    void PickerModBeallitas();

    // Members of the implementation.
    struct Belso;
    Belso* d = nullptr;
    QTableView* m_racs = nullptr;
    TNyilvModell* m_modell = nullptr;
    QLineEdit* m_kereso = nullptr;
};
