#pragma once
// Products from the first worksheet of an .xls workbook, the twin of the partner import: new
// products, or the mapped fields of products found by id, name or product code; prices net or
// gross, recomputed at the row's VAT rate.
#include "masterdata/partnerimport.h"
#include "masterdata/termekszerklogika.h"

const QList<TImportMezo>& TermekImportMezok();
inline const QString TermekImportSzakasz = QStringLiteral("Termekimport");

// TermekAzonCombo: by id, by name, by product code.
enum class TTermekAzonositas { Sorszam = 0, Megnevezes = 1, Termekkod = 2 };

struct TTermekImportBeallitas {
    TImportTipus Tipus = TImportTipus::Uj;
    QString Fajlnev;
    int ElsoSor = 2;
    int UtolsoSor = 2;
    TTermekAzonositas Azonositas = TTermekAzonositas::Sorszam;
    QString AzoOszlop = QStringLiteral("A");
    QHash<QString, QString> Oszlopok;
    bool Brutto = false;          // the price columns hold gross prices
    int Tizedes = 2;              // the home currency's unit-price decimals
    bool AzonosNevTiltas = false; // "Azonos terméknév tiltás"
    bool AzonosKodTiltas = false; // "Azonos termékkód tiltás"
    QString AlapMee = QStringLiteral("db");
    QStringList ArNevek{QStringLiteral("1. egységár"), QStringLiteral("2. egységár"), QStringLiteral("3. egységár")};

    QString Oszlop(const QString& lista) const { return ImportOszlop(Oszlopok, lista); }
    bool Lekepezett(const QString& lista) const { return !Oszlop(lista).isEmpty(); }
};

// The kept values and the company settings ("Bruttóár használat" presets the price mode).
// Throws AdatbazisHiba.
TTermekImportBeallitas TermekImportBeallitasBetoltese(QSqlDatabase db, TImportTipus tipus, int tizedes);
void TermekImportFajlMentese(const TTermekImportBeallitas& b);
void TermekImportOszlopokMentese(const TTermekImportBeallitas& b);

struct TTermekImportSor {
    int Sor = 0;
    TTermekAdatok Adat; // Id: the product to update (0: new); BuildNo: its version when read
    QString Tcsop1;
    bool CsoportKihagyva = false;
};
struct TTermekBeolvasas {
    QList<TTermekImportSor> Sorok;
    QStringList Naplo;
};

// Reads the rows into the preview with the log. Throws AdatbazisHiba.
TTermekBeolvasas TermekTablazatBeolvasasa(QSqlDatabase db, const TXlsMunkalap& lap, const TTermekImportBeallitas& b,
                                          const TImportJogok& jogok, const ImportHaladas& haladas = {});

inline const QString TermekImportKerdes = QStringLiteral(
    "Biztos benne, hogy a táblázatban szereplő adatokat szeretné beemelni a szolgáltatás- és "
    "cikktörzsbe?\r(Figyelem: A művelet nem visszavonható!)");

// Stores the preview in one unit of work: all rows or none.
TImportTarolas TermekImportalasVeglegesitese(QSqlDatabase db, const TTermekBeolvasas& beolvasas,
                                             const TTermekImportBeallitas& b, const TImportJogok& jogok);

// The short names of the VAT rates by id, for the preview. Throws AdatbazisHiba.
QHash<int, QString> AfakulcsRovidnevek(QSqlDatabase db);
