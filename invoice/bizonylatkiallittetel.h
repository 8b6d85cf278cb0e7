#pragma once
// The line-item editor apart from its widgets: loading a new, copied or changed line, taking a
// product's data into it, the line arithmetic in net and gross entry, the checks before the save
// and the save into the calling document's temporary line table. The six document windows share
// it; one editor serves every line of one document and keeps some choices between its showings.
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "core/decimal.h"
#include "invoice/bizonylattetel.h"

// What the calling document window sets before every showing.
struct TTetelSzerkesztesAdatok {
    bool UjTetel = true;                    // false: the caller's current line (ModositandoTetelId) is changed
    int MasolandoTetelId = 0;               // a line of the same table whose data fill the new line; 0 none
    int ModositandoTetelId = 0;             // the line being changed
    bool FolyamatosRogzites = false;        // after a save a fresh empty line follows
    bool EarTipusValaszthato = true;        // the user may switch between net and gross entry
    int TizedesEar = 2;                     // unit-price decimals of the document's currency
    int TizedesResz = 2;                    // line-amount decimals of the document's currency
    QString Devizanem;                      // the document's currency
    QString TempTablaNev = TempSzamlaTetel; // one of the six names of bizonylattetel.h
    int UgyfelId = 0;                       // the document's partner; 0 none
    Decimal Arfolyam;                       // the rate shown in the document window
    bool KeziZododoMod = false;             // only the hand-written invoice window
    // The EU tax numbers found in the calling window's issuer and buyer data (the EU
    // tax-exempt detection); empty when none.
    QString KiallitoEUAdoszam;
    QString VevoEUAdoszam;
};

// One row of the VAT list of the editor.
struct TTetelAfaSor {
    int Id = 0;
    QString RovidNev;
    QString HosszuNev;
    Decimal Kulcs;
    bool Alapertelmezett = false;
};

// The numbers of the line as the boxes show them.
struct TTetelOsszegek {
    Decimal Mennyiseg = Decimal(1);
    Decimal Egysegar;             // the base unit price of the current entry mode, before the discount
    Decimal Kedvezmeny;           // percent; negative: surcharge
    Decimal KedvezmenyesEgysegar; // the unit price after the discount
    Decimal Netto;
    Decimal Afa;
    Decimal Brutto;
    bool operator==(const TTetelOsszegek&) const = default;
};

// How the line is computed: entry mode, the VAT rate and the decimals.
struct TTetelSzamitasMod {
    bool BruttoMod = false;
    Decimal Kulcs; // percent of the selected VAT code
    int TizedesEar = 2;
    int TizedesResz = 2;
    bool KeziZododoMod = false;
};

// The amounts from the unit price, the discount and the quantity. An arithmetic overflow
// answers false with the numbers reset (quantity 1, everything else 0).
bool TetelUjraszamitas(TTetelOsszegek& o, const TTetelSzamitasMod& m);
// The unit price back from the amount of the entry mode (the gross in gross entry, the net in
// net entry), then the amounts again from that rounded price. A zero quantity or a discount of
// 100 sets that amount to 0. False as above.
bool EgysegarVisszaszamitas(TTetelOsszegek& o, const TTetelSzamitasMod& m);
// The label under the price: "(Kedvezményes egységár: 9,00 Ft)" or "(Feláras egységár: ...)";
// empty without a discount.
QString KedvezmenyesFelirat(const TTetelOsszegek& o, int tizedesEar, const QString& deviza);
// A price of the home currency in the document's currency: divided by the rate and rounded to the
// unit-price decimals; unchanged in the home currency or without a rate.
Decimal Valutasitas(const Decimal& ar, const QString& deviza, const QString& foDeviza, const Decimal& arfolyam,
                    int tizedesEar);
// Whether the VAT fits its rate: a zero rate takes no VAT; another rate, for a net of at least
// 100 (either sign), within 0.6 percent points of it.
bool AfaErtekElfogadhato(const Decimal& kulcs, const Decimal& netto, const Decimal& afa);
// The line's prices and amounts as the save writes them: the base and the discounted unit price
// of the entry mode as typed, the other mode's base price from the rate, its discounted price
// the amount over the quantity.
void TetelArakKitoltese(TBizonylatTetel& t, const TTetelOsszegek& o, const TTetelSzamitasMod& m);

// The company and user settings the editor shows by.
struct TTetelBeallitasok {
    bool NevCsakOlvashato = true; // names come only from the product register
    bool BruttoArHasznalat = false;
    bool TermekkodLathato = false;
    bool VtszLathato = false;
    QString ArkategoriaNevek[3];
    QString AlapMee = QStringLiteral("db");
    bool EUAdomentesEszleles = false;
    bool TermekkodFokusz = false;  // the first focus goes to the product code box
    bool FolyamatosUzenet = false; // continuous entry confirms each saved line
};
// Throws AdatbazisHiba.
TTetelBeallitasok TetelBeallitasokBetoltese(QSqlDatabase db);

// The field a refusal points the user to.
enum class TetelMezo { Nincs, Megnevezes, Termekkod, Mee, Mennyiseg, Egysegar, Kedvezmeny, Osszeg, Afakod };

class TBizonylatTetelSzerkeszto {
public:
    explicit TBizonylatTetelSzerkeszto(QSqlDatabase db);

    TTetelSzerkesztesAdatok Adatok;
    TTetelBeallitasok Beallitasok;

    // Kept between showings.
    bool BruttoMod = false;
    bool EarTipusBeallitva = false; // the entry mode was chosen for this document
    bool AfaLezarva = false;        // the VAT code is locked for the document
    int RogzitettAfakod = 0;
    bool AfafixLathato = false;
    int UtolsoTermekId = 0; // the product picked last (kept-filter picking)

    // Each showing.
    Decimal PartnerKedvezmeny;
    int PartnerArkategoria = 1;
    bool EgysegarModosithato = true;
    bool KedvezmenyModosithato = true;
    TBizonylatTetel Tetel;
    TTetelOsszegek Osszegek;
    int ArkategIndex = 0; // 0..2
    QList<TTetelAfaSor> AfaLista;
    QString Felirat; // "Új tétel rögzítése" or "Tétel módosítása"

    // Prepares a showing: settings, rights, entry mode, the partner's discount and price
    // category, the line itself and the EU tax-exempt detection. False when the line to change
    // is gone. Throws AdatbazisHiba.
    bool Elokeszites();
    // Loads the new, copied or changed line. False when the line to change is gone.
    bool TetelBetoltese();

    enum class TermekEredmeny { Semmi, NemTalalt, Betoltve };
    // Takes the product's data into the line: by id, or by the product code typed into
    // Tetel.TermekKod. A code not found is told to the user.
    TermekEredmeny TermekAdatokBeallitasa(int termekId, bool kodAlapjan);

    // The computations of the boxes; an overflow is told ("Túl nagy számokat adott meg!").
    bool Ujraszamitas();
    bool Visszaszamitas();
    void ArkategoriaValtozas(int index);
    void EarTipusValtozas(bool bruttoMod);
    // A VAT code chosen (0: none); the amounts follow from the typed amount.
    void AfakodValtozas(int afakod);
    void AfaLezaras(bool lezar);
    bool AfaEngedelyezett() const { return !AfaLezarva; }

    // The rate of the line's VAT code; 0 when the code is not in the list.
    Decimal Kulcs() const;
    TTetelSzamitasMod SzamitasMod() const;
    QString KedvezmenyesSzoveg() const;
    // The partner's last price of the line's product.
    QString ArInformacio() const;

    // The checks before the save; the first failure is told and its field answered.
    TetelMezo Ellenorzesok();

    enum class MentesEredmeny { Elutasitva, Hiba, Bezaras, Folytatas };
    // Checks and writes the line into the caller's table. With continuous entry a fresh empty
    // line follows (Folytatas). MentettId is the line written last.
    MentesEredmeny Adatmentes();
    int MentettId = 0;
    TetelMezo ElutasitottMezo = TetelMezo::Nincs; // the field of the last refusal

private:
    void AfaListaBetoltese(int megtartottId);
    const TTetelAfaSor* AfaSor(int id) const;
    void TermekArBeallitasa(const Decimal& netto, const Decimal& brutto);
    QSqlDatabase m_db;
};

// The texts the editor shows, for the windows and the tests.
namespace TetelSzoveg {
inline const QString AblakFelirat = QStringLiteral("Számla tétel");
inline const QString UjTetelFelirat = QStringLiteral("Új tétel rögzítése");
inline const QString ModositasFelirat = QStringLiteral("Tétel módosítása");
} // namespace TetelSzoveg
