#pragma once
// The register engine's model: the ids of a register's listed rows with their sort field are
// read once at opening and ordered in memory (core/nyilvrendezes.h); the rows themselves are
// read only a block at a time as a view or a caller needs them. The windows put a grid, the
// search box and the colours over it.
#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "core/nyilvforras.h"

// A column of the register's result set, in the result set's field order.
struct TNyilvOszlop {
    enum class Fajta { Szoveg, Szam, Penz, Szazalek, Szamitott };
    QString Mezo;       // field name, upper case ("SZLANEV")
    QString Cim;        // grid title
    int Szelesseg = 10; // characters; 0 = hidden by default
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
    void Megnyitas(QSqlDatabase db, const TNyilvForras& forras, const QString& rendezoMezo = {}, bool csokkeno = false);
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
    int OszlopIndex(const QString& mezo) const; // -1 when absent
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

    // What a row is for its painting (the colours are the window's): the current row by
    // AktualisSorId (0: none), a hidden row by its TOROLT 'T' (read with its block).
    int AktualisSorId = 0;
    void SetAktualisSorId(int id);
    bool AktualisSor(int sor) const;
    bool RejtettSor(int sor) const;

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
    int IdSorbol(int id) const; // row of the listing; -1 when none
    void IdIndexKeszites();
    void SorrendUrites();

    QSqlDatabase m_db;
    TNyilvForras m_forras;
    QSqlRecord m_rekord;
    QList<TNyilvOszlop> m_oszlopok;
    QList<int> m_mezoIndexek; // field index of the select per column; -1 for calculated
    int m_idIndex = -1;
    int m_toroltIndex = -1;
    bool m_nyitott = false;

    // Order: shown row → row of the listing, and back.
    std::vector<int> m_sorrend;
    std::vector<int> m_hely;
    std::vector<int> m_idk;                   // ID per row of the listing
    std::vector<std::pair<int, int>> m_idSor; // (ID, row of the listing), sorted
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
