#pragma once
// The register window that the partner and product registers (and the document registers
// after them) are built on: the ids of the filtered rows go into a temporary table of the
// company connection, the grid's model reads the ids and the sort field of the listed rows
// once, orders them in memory and reads the rows themselves only a screenful at a time as the
// grid shows them; the header band says what is filtered, the search box searches the current
// column incrementally, rows are coloured by the current row or the hidden state, and the
// actions live in one table with their keys, rights and row needs. The same window is a
// picker when ElsoKijeloltId >= 0.
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QSqlQuery>
#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "core/ui/ablakkeret.h"
#include "masterdata/nyilvforras.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QTimer;

// A column of the register's result set, in the result set's field order.
struct TNyilvOszlop {
    enum class Fajta { Szoveg, Szam, Penz, Szazalek, Szamitott };
    QString Mezo;          // field name, upper case ("SZLANEV")
    QString Cim;           // grid title
    int Szelesseg = 10;    // characters; 0 = hidden by default
    Fajta Tipus = Fajta::Szoveg;
    bool Kozepre = false;
};

// The grid's model. At opening it reads the ids of the listed rows with the sort field and
// orders them; a row's fields are read when the grid (or a caller) first needs them, a block
// of the rows around it in one query, and kept. Numeric fields are exact text, calculated
// columns come from a callback. Its columns are the column definitions in their order; fields
// of the select without a definition are not shown but can be read with Ertek. Every row
// number of the model is a row of its current order (Rendezes). Ids are unique.
class TNyilvModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TNyilvModell(QObject* parent = nullptr);

    // Reads the listed rows' ids ordered by the field (none or unknown: by ID). Throws
    // AdatbazisHiba.
    void Megnyitas(QSqlDatabase db, const TNyilvForras& forras, const QString& rendezoMezo = {},
                   bool csokkeno = false);
    // Orders the rows by a field of the select as the server would: texts in the Hungarian
    // alphabet, numbers, dates and ids by value, NULLs last ascending and first descending,
    // equal values by ID ascending. An unknown field orders by ID. Views keep their current
    // row and their column layout. The field's values are read once (the last one is kept).
    // Throws AdatbazisHiba; the order then stays.
    void Rendezes(const QString& mezo, bool csokkeno);
    // The first row, in the current order, whose shown text of the field starts with the text
    // (case-insensitive); -1 when none. Throws AdatbazisHiba.
    int ElotagKereses(const QString& mezo, const QString& szoveg) const;
    void Lezaras();
    bool Nyitott() const { return m_nyitott; }
    // The fields of the select.
    const QSqlRecord& record() const { return m_rekord; }

    // Column definitions and their order.
    void SetOszlopok(const QList<TNyilvOszlop>& oszlopok);
    const QList<TNyilvOszlop>& Oszlopok() const { return m_oszlopok; }
    int OszlopIndex(const QString& mezo) const;   // -1 when absent
    // Changes a column's title (the price names of the product register).
    void SetOszlopCim(const QString& mezo, const QString& cim);

    // The value of a field (calculated ones included) in a row; numbers as exact text. A row
    // that has gone from the table since the opening has only its ID.
    QVariant Ertek(int sor, const QString& mezo) const;
    // The text the grid shows for a field in a row.
    QString MegjelenitettErtek(int sor, const QString& mezo) const;
    // Reads the row's fields now if they are not at hand yet.
    void SorBetoltese(int sor) const;
    // Row of the row whose ID is the id; -1 when none.
    int SorAzonositobol(int id) const;
    // How many row reads ran since the opening (the grid reads a block at a time).
    int SorOlvasasok() const { return m_sorOlvasasok; }

    // Calculated fields: (row, field) → shown text.
    std::function<QString(int sor, const QString& mezo)> SzamitottErtek;
    // Price display: decimals and the currency name after a blank.
    int PenzTizedes = 2;
    QString PenzNev;

    // Row colours: the current-row id (drawn on SzinAktualisSor when that is not white),
    // otherwise rows whose TOROLT is 'T' on SzinGridTorolt.
    int AktualisSorId = 0;
    void SetAktualisSorId(int id);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant MezoErtek(int sor, int mezoIndex) const;
    // The same by the row of the listing (the order of the id read).
    QVariant NyersErtek(int eredetiSor, int mezoIndex) const;
    int EredetiSor(int sor) const;
    QString Formazas(const TNyilvOszlop& o, const QVariant& v) const;
    // Whether ordering by the field needs its values read.
    bool ErtekekKellenek(int mezoIndex) const;
    // The order by the field; its values by row of the listing when the caller has them.
    void SorrendKeszites(int mezoIndex, bool csokkeno, std::vector<QVariant> ertekek = {});
    // Every listed row's value of the field, by row of the listing (NULL for a row gone).
    std::vector<QVariant> OszlopErtekei(int mezoIndex) const;
    // The same, kept: the values just read when the caller has them, else the kept ones of the
    // field, else read now.
    const std::vector<QVariant>& MezoErtekei(int mezoIndex, std::vector<QVariant> olvasott = {}) const;
    // The fields of a row of the listing, read with its block when not yet at hand; nullptr
    // when the row has gone or the read failed.
    const std::vector<QVariant>* Sor(int eredetiSor) const;
    // Reads the rows of the ids into the store; korlattal the store starts anew when it would
    // hold too many.
    void SorokOlvasasa(const std::vector<int>& idk, bool korlattal) const;
    // Every row at once (the search of a calculated column shows each of them).
    void MindenSorOlvasasa() const;
    int IdSorbol(int id) const;   // row of the listing; -1 when none
    void IdIndexKeszites();
    void SorrendUrites();

    QSqlDatabase m_db;
    TNyilvForras m_forras;
    QSqlRecord m_rekord;
    QList<TNyilvOszlop> m_oszlopok;
    QList<int> m_mezoIndexek;   // field index of the select per column; -1 for calculated
    int m_idIndex = -1;
    int m_toroltIndex = -1;
    bool m_nyitott = false;

    // Order: shown row → row of the listing, and back.
    std::vector<int> m_sorrend;
    std::vector<int> m_hely;
    std::vector<int> m_idk;       // ID per row of the listing
    std::vector<std::pair<int, int>> m_idSor;  // (ID, row of the listing), sorted
    // The rows read so far by row of the listing; an empty one is a row that has gone.
    mutable std::vector<std::vector<QVariant>> m_sorok;
    mutable std::vector<char> m_beolvasott;
    mutable size_t m_beolvasottDb = 0;
    mutable int m_sorOlvasasok = 0;
    // The values of the field last read whole (ordered by or searched), for the other
    // direction and the next search.
    mutable int m_ertekMezo = -1;
    mutable std::vector<QVariant> m_ertekek;
    // One text field's values and their ranks in the Hungarian alphabet, kept for the other
    // direction and for the search.
    int m_kulcsMezo = -1;
    std::vector<QString> m_kulcsSzovegek;
    std::vector<int> m_rangok;
    std::vector<char> m_kulcsNullok;
    // Case-folded shown text of the searched field per row of the listing.
    mutable QString m_keresettMezo;
    mutable std::vector<QString> m_keresettSzovegek;
};

// One action of a register: menu item, button, key and the conditions under which it runs.
struct TNyilvMuvelet {
    QString Nev;              // object name of the QAction
    QString Felirat;
    QKeySequence Billentyu;
    QStringList Jogok;        // every right must be held (checked when the action runs)
    bool SorKell = false;     // does nothing on an empty list
    bool Rendszergazda = false; // administrator only (user id 1), with the register's warning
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
    virtual QString TempTabla() const = 0;             // "#tempugyfelek"
    virtual QString GridParameterKulcs() const = 0;    // "Partnernyilvantartas"
    virtual QString NevMezo() const = 0;               // "SZLANEV": quick filter and KeresettNev
    // Builds the temporary table from the filter; adds the readable lines; true when filtered.
    // Runs inside the rebuild's transaction (it begins none of its own). Throws AdatbazisHiba.
    virtual bool TempTablaKeszites(QStringList& leiras) = 0;
    // Where the model reads the listed rows; by default the rows of the temporary table
    // ("select * from <temp> where id>0"). Its ids are read right after TempTablaKeszites in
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

    // The opening: settings, first rebuild, positioning, the picker's search text.
    void showEvent(QShowEvent* e) override;
    // Drops the temporary table; a plain register also closes its list, a picker keeps it
    // for the caller to read.
    void done(int eredmeny) override;
    // The grid's Enter, Home, End and search characters; the search box's focus, Enter, Esc.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void OszlopElrendezes();
    void ModellMegnyitasa();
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
    void PickerModBeallitas();

    // Members of the implementation.
    struct Belso;
    Belso* d = nullptr;
    QTableView* m_racs = nullptr;
    TNyilvModell* m_modell = nullptr;
    QLineEdit* m_kereso = nullptr;
};
