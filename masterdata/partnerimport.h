#pragma once
// Partners from the first worksheet of an .xls workbook: the column mapping and its kept
// values, reading the rows into a preview with a log of doubtful cells, and storing the
// preview into UGYFEL in one unit of work (new partners, or mapped fields of existing ones).
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/lekerdezes.h"
#include "masterdata/partnerszerklogika.h"

class TXlsMunkalap;

enum class TImportTipus { Uj, Modositas }; // 'U' and 'M'

// One mapped field: its step-2 label, its list (also the kept value's name), the UGYFEL column,
// its length (0: not cut) and the word of its truncation line.
struct TImportMezo {
    QString Lista;
    QString Felirat;
    QString Oszlop;
    int Hossz = 0;
    QString Szo;
};
const QList<TImportMezo>& PartnerImportMezok();

// Shared by the imports. The letters of a mapped list (valid column letters), else empty.
QString ImportOszlop(const QHash<QString, QString>& oszlopok, const QString& lista);
// Keeps every list's letters under its name (a blank for none), but the one left out.
void ImportOszlopokMentese(const QString& szakasz, const QList<TImportMezo>& mezok,
                           const QHash<QString, QString>& oszlopok, const QString& kihagyott);
// The log lines of a bad cell and of a dropped row.
QString HibasCella(const QString& cella, const QString& mi);
QString KihagyottSor(int sor);
// The text cut to the field's length, with the truncation line when it was longer.
QString ImportVagott(const QString& szoveg, const TImportMezo& m, const QString& cella, QStringList& naplo);

// The reading's progress line, for the window to show while the rows are read.
using ImportHaladas = std::function<void(const QString& szoveg)>;
// The line before row i of n, and after the last row.
void ImportSorHaladas(const ImportHaladas& haladas, int i, int n);
void ImportBeolvasasKesz(const ImportHaladas& haladas, int n);
// How many rows the first and last row fields take in (none when the last is before the first).
int ImportSorokSzama(int elsoSor, int utolsoSor);

inline const QString PartnerImportSzakasz = QStringLiteral("Partnerimport");
inline const QString ZododozasiModLista = QStringLiteral("OszlopZododozasiMod");

// What the user chose and what the company settings say.
struct TPartnerImportBeallitas {
    TImportTipus Tipus = TImportTipus::Uj;
    QString Fajlnev;
    int ElsoSor = 2;
    int UtolsoSor = 2;
    QString AzoOszlop = QStringLiteral("A"); // update mode: the partner code's column
    QHash<QString, QString> Oszlopok;        // list -> column letters; blank: not mapped
    bool ZododozasiModLathato = false;       // the company invoices on paper and electronically
    bool ArkategoriaEngedve = true;          // "ARMODOSITAS"
    bool KedvezmenyEngedve = true;           // "KEDVEZMENYMODOSITAS"
    QString AlapOrszag = QStringLiteral("Magyarország");
    QStringList ArkategoriaNevek{QStringLiteral("1. egységár"), QStringLiteral("2. egységár"),
                                 QStringLiteral("3. egységár")};

    // The letters of a mapped list, else empty (a disabled or hidden list maps nothing).
    QString Oszlop(const QString& lista) const;
    bool Lekepezett(const QString& lista) const { return !Oszlop(lista).isEmpty(); }
};

// The kept values of the section and the company settings; the lists whose right is missing
// are emptied. Throws AdatbazisHiba.
TPartnerImportBeallitas PartnerImportBeallitasBetoltese(QSqlDatabase db, TImportTipus tipus, bool arJog,
                                                        bool kedvezmenyJog);
// Step 1's values (file, rows, the code column in update mode).
void PartnerImportFajlMentese(const TPartnerImportBeallitas& b);
// Step 2's values: every list's letters (the invoice-type list only while it shows).
void PartnerImportOszlopokMentese(const TPartnerImportBeallitas& b);

// The rights that storing depends on, of the current user in the current company.
struct TImportJogok {
    bool CsoportUj = false;      // "CSOPORTOK_UJ": a missing group may be created
    bool FizmodUj = false;       // "FIZMOD_UJ": a missing payment method may be created
    bool PartnerModosit = false; // "PARTNER_MODOSIT": the update mode may write
};
TImportJogok ImportJogokBetoltese();

// One preview row. Adat.Id is the partner to update (0: new), Adat.BuildNo its version when
// read; a group or payment method that may not be created is left out of the row.
struct TPartnerImportSor {
    int Sor = 0;
    TPartnerAdat Adat;
    QString Ucsop1;
    QString Fizetesimod;
    bool CsoportKihagyva = false;
    bool FizmodKihagyva = false;
};
struct TPartnerBeolvasas {
    QList<TPartnerImportSor> Sorok;
    QStringList Naplo;
};

// Reads the rows ElsoSor..UtolsoSor into the preview. Cell problems are logged, one line each,
// and never stop the reading. Throws AdatbazisHiba.
TPartnerBeolvasas PartnerTablazatBeolvasasa(QSqlDatabase db, const TXlsMunkalap& lap, const TPartnerImportBeallitas& b,
                                            const TImportJogok& jogok, const ImportHaladas& haladas = {});

// The invoice-type cell as 'P', 'E' or empty.
QString ZododozasiModCellabol(const QString& szoveg);

// The step-4 count line.
QString ImportSorokSzoveg(int sorok);
inline const QString ImportUresUzenet = QStringLiteral("A táblázat egyetlen beemelhető sort sem tartalmaz!");
inline const QString ImportHibaUzenet = QStringLiteral(
    "Az adatok beemelése során hiba lépett fel, a művelet megszakítva!");
inline const QString ImportKeszUzenet = QStringLiteral("Az adatok beemelése befejeződött!");
inline const QString PartnerImportKerdes = QStringLiteral(
    "Biztos benne, hogy a táblázatban szereplő adatokat szeretné beemelni a "
    "partnernyilvántartásba?\r(Figyelem: A művelet nem visszavonható!)");

// The failure message naming the row that stopped the storing and why.
QString ImportSorHibaUzenet(int sor, const QString& miert);

struct TImportTarolas {
    bool Sikeres = false;
    int Irt = 0;    // rows written
    QString Uzenet; // the message to show: done, or why nothing was stored
};
// How one row went: written, left alone (gone since the reading), or why the import stops.
struct TImportSorEredmeny {
    bool Irt = false;
    QString Hiba;
};

// The storing both imports share: one unit of work over the preview rows. In update mode a row
// starts from the stored row at the version the sheet was read against (a row deleted since is
// skipped); iras fills and writes it. The first failure rolls everything back.
template <class Sor, class Adat, class Betoltes, class Iras>
TImportTarolas ImportTarolasa(QSqlDatabase db, const QList<Sor>& sorok, bool uj, Betoltes betoltes, Iras iras)
{
    TImportTarolas ki;
    try {
        AdatbazisTranzakcio tr(db);
        for (const Sor& s : sorok) {
            Adat a;
            if (!uj) {
                const std::optional<Adat> tarolt = betoltes(db, s.Adat.Id);
                if (!tarolt)
                    continue;
                a = *tarolt;
                a.BuildNo = s.Adat.BuildNo;
            }
            const TImportSorEredmeny e = iras(s, a);
            if (!e.Hiba.isEmpty())
                return {false, 0, ImportSorHibaUzenet(s.Sor, e.Hiba)};
            if (e.Irt)
                ++ki.Irt;
        }
        tr.commit();
    } catch (const AdatbazisHiba&) {
        return {false, 0, ImportHibaUzenet};
    }
    ki.Sikeres = true;
    ki.Uzenet = ImportKeszUzenet;
    return ki;
}

// Stores the preview in one unit of work: all rows or none. maganszemely: the company setting
// "Alapértelmezett magánszemély" is on.
TImportTarolas PartnerImportalasVeglegesitese(QSqlDatabase db, const TPartnerBeolvasas& beolvasas,
                                              const TPartnerImportBeallitas& b, const TImportJogok& jogok,
                                              bool maganszemely);
