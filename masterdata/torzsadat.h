#pragma once
// The company's code tables kept in the master-data window: their categories, lists, the
// record checks and save of the record dialog, and delete or hide by reference. Refusals and
// questions go through core/uzenet.h; database errors are caught where the user is told,
// elsewhere they throw AdatbazisHiba.
#include <QChar>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "core/forditas.h"
#include "core/nyilvrendezes.h"
#include "nav/afaesetek.h"

// One column of a category's list.
struct TTorzsOszlop {
    QString Felirat;
    QString Mezo;
    int Szelesseg = 0; // characters
};

// One category (a leaf of the window's tree).
struct TTorzsKategoria {
    QString Felirat; // node caption, also the record dialog's caption
    QString Kulcs;   // table word: "Devizanem", "Afakulcs", ...
    QString Szulo;   // "Csoportosítások" / "Megjegyzés sablonok" or empty
    QChar Tipus;     // TIPUS letter of a group or template, null otherwise
    QString RendezoMezo;
    bool Csokkeno = false;
    QList<TTorzsOszlop> Oszlopok;
    bool VanAlapertelmezett = false; // the record has a default box
    bool VanInaktiv = false;         // the record has an inactive box
    QString Tabla() const { return Kulcs.toUpper(); }
};

inline const QString CsoportositasokFelirat = QStringLiteral("Csoportosítások");
inline const QString MegjegyzesSablonokFelirat = QStringLiteral("Megjegyzés sablonok");

// Every category in the tree's order.
const QList<TTorzsKategoria>& TorzsKategoriak();
// The category of a caption, nullptr for a parent node or an unknown text.
const TTorzsKategoria* TorzsKategoria(const QString& felirat);
// The TIPUS letter of a group or template caption.
QChar TorzsTipusBetu(const QString& felirat);

// One row of a list.
struct TTorzsListaSor {
    int Id = 0;
    bool Rejtett = false;         // TOROLT = 'T'
    bool Alapertelmezett = false; // ALAPERTELMEZETT = 'T'
    QVariantList Ertekek;         // the category's columns in order
};
// The category's rows (hidden ones too) ordered by the column (one of its list columns);
// fajtak, when given, receives how each list column's values are ordered.
QList<TTorzsListaSor> TorzsLista(QSqlDatabase db, const TTorzsKategoria& k, const QString& mezo, bool csokkeno,
                                 QList<NyilvKulcsFajta>* fajtak = nullptr);
// Orders the listed rows again in memory as TorzsLista orders them on the server (rate dates
// with the currency after them), so a click on a column title needs no query.
void TorzsListaRendezes(QList<TTorzsListaSor>& sorok, const TTorzsKategoria& k, const QList<NyilvKulcsFajta>& fajtak,
                        const QString& mezo, bool csokkeno);

enum class TorzsTorlesEredmeny {
    Elutasitva, // a rule refused it before the question
    Megse,      // the user said no
    Torolve,
    Rejtve,      // referred to: hidden instead
    Hivatkozott, // referred to and kept as it was
    Hiba,        // the delete failed and was rolled back
};
// Whether anything refers to the row (the home currency always counts as referred to).
bool TorzsHivatkozott(QSqlDatabase db, const TTorzsKategoria& k, int id);
// The delete with its refusals, question and messages; the right is the caller's.
TorzsTorlesEredmeny TorzsTetelTorlese(QSqlDatabase db, const TTorzsKategoria& k, int id);

// The row of the record dialog: its columns by upper-case name as the dialog edits them.
struct TTorzsRekord {
    int Id = 0; // 0: new
    int BuildNo = 0;
    QVariantMap Mezok;
    bool Alapertelmezett = false;
    bool Inaktiv = false;
    // A payment method's foreign names; written with the row when changed.
    TTorzsForditasok Forditasok;
    bool ForditasValtozott = false;
    QVariant Mezo(const QString& nev) const { return Mezok.value(nev); }
    QString Szoveg(const QString& nev) const { return Mezok.value(nev).toString(); }
};
// The stored row (a payment method with its foreign names), or false when it is gone.
bool TorzsRekordBetoltes(QSqlDatabase db, const TTorzsKategoria& k, int id, TTorzsRekord& r);
// A new row's starting values (currency decimals 2, zero balances ...).
TTorzsRekord TorzsUjRekord(const TTorzsKategoria& k);

// The denominations that typing a new currency's name presets.
QString CimletekNevhez(const QString& nev);
// The exemption cases of a 0 % VAT rate in the list's order, "<Nincs megadva>" first (case 0).
using TAfaEset = TAfaCaseElem;
const QList<TAfaEset>& AfaEsetek();

// The category's checks, then the common ones (default and inactive, row version); shows
// the first refusal and tells which column to focus. May clean names and, after a Yes,
// raise the decimals in r. eredeti is the row as loaded (unused for a new row).
bool TorzsRekordEllenorzes(QSqlDatabase db, const TTorzsKategoria& k, TTorzsRekord& r, const TTorzsRekord& eredeti,
                           QString* fokusz = nullptr);
// The save transaction: the row, the single default, changed foreign names; answers the saved id, 0 after the
// error message (nothing saved). The row version is checked in the UPDATE itself.
int TorzsRekordMentes(QSqlDatabase db, const TTorzsKategoria& k, const TTorzsRekord& r);

// The supplier profile that this user's computer offers by default in the company (0: none).
int GepiAlapProfil(int cegId);
// After a profile's save: a ticked box makes it this computer's default; a cleared box forgets
// the default when it was this profile; on the server machine (no box shown) the computer's
// default is always forgotten, the company-wide mark being the one that counts there.
void GepiAlapProfilMentese(int cegId, int profilId, bool dobozLathato, bool kijelolt);

// The foreign currencies (every DEVIZANEM row but the home currency) by name, the default
// one's name in alapertelmezett.
QStringList KulfoldiDevizak(QSqlDatabase db, QString* alapertelmezett = nullptr);
// How many currencies the table holds.
int DevizakSzama(QSqlDatabase db);
