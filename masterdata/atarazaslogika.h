#pragma once
// Bulk re-pricing of the products ("Tömeges átárazás"): the new price pair of one category,
// the checks of the entered value, and the run over all products or the register's list in
// one transaction. Products that cannot be re-priced (a price out of range, no VAT rate row)
// keep their prices and are reported.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/decimal.h"
#include "masterdata/termekszerklogika.h"

class AdatbazisTranzakcio;

// The category choice "Összes árkategória egyszerre" after the three categories.
inline constexpr int OsszesArkategoria = 3;

struct TAtarazasBeallitas {
    bool CsakSzurtLista = false; // only the products of the register's list
    int Arkategoria = 0;         // 0-2 one category, OsszesArkategoria all three
    bool Emeles = true;          // increase; false: decrease
    bool Szazalekos = true;      // by percent; false: by amount
    bool Brutto = false;         // the change applies to the gross price
    Decimal Ertek;
    bool Arszorzokkal = false; // categories 2 and 3 from category 1 by the multipliers
    bool NegativMehet = false; // negative results allowed
    int Tizedes = 2;           // the home currency's unit-price decimals
};

// The multiplier box is offered for category 1 only.
bool ArszorzoDobozLathato(int arkategoria);
// The negative-price box is offered only for a decrease by amount.
bool NegativDobozLathato(bool emeles, bool szazalekos);

// The category names (company settings "1.egységár név" ...), then "Összes árkategória egyszerre".
QStringList AtarazasArkategoriak();

// The new pair of one category: the entered side changed and rounded, the other side from the
// VAT rate; a negative result becomes 0/0 unless negative prices are allowed where the box is
// offered.
TArPar UjArSzamitas(const TAtarazasBeallitas& b, const TArPar& ar, const Decimal& kulcs);

// The refusal of the entered value (title "Figyelmeztetés"); empty when it may run.
QString AtarazasEllenorzes(const TAtarazasBeallitas& b);
inline const QString AtarazasKerdes = QStringLiteral("Biztosan el kívánja indítani az átárazást?");
inline const QString AtarazasHibaUzenet = QStringLiteral(
    "Hiba történt a tömeges átárazás során! Az átárazás visszavonva!");
inline const QString AtarazasSikerUzenet = QStringLiteral("A tömeges átárazás sikeresen befejeződött!");
// The progress window's text for the number of products.
QString AtarazasFolyamatUzenet(int darab);

struct TAtarazasKihagyott {
    enum class Ok { ArKorlat, NincsAfakulcs };
    int Id = 0;
    Ok Miert = Ok::ArKorlat;
    bool operator==(const TAtarazasKihagyott&) const = default;
};

struct TAtarazasEredmeny {
    int Atarazott = 0;
    QList<TAtarazasKihagyott> Kihagyottak;
};

// The closing message: the success text when no product was skipped, else the list of the
// skipped ones (at most 20 named).
QString AtarazasZaroUzenet(const TAtarazasEredmeny& e);

// One run. The constructor begins the transaction and reads the products; Lepes re-prices the
// next one (so that the caller can move its progress bar between them); Befejezes commits.
// The multipliers ("Árszorzó2", "Árszorzó3") are read once, by the constructor.
// Every step throws AdatbazisHiba on failure, and a run not committed is rolled back whole.
// A product changed by someone else since it was read fails the run (BUILDNO is checked).
class TTermekAtarazas {
public:
    TTermekAtarazas(QSqlDatabase db, const TAtarazasBeallitas& b);
    ~TTermekAtarazas();
    TTermekAtarazas(const TTermekAtarazas&) = delete;
    TTermekAtarazas& operator=(const TTermekAtarazas&) = delete;

    int Darab() const { return static_cast<int>(m_termekek.size()); }
    // False when no product is left.
    bool Lepes();
    TAtarazasEredmeny Befejezes();

private:
    struct Termek {
        int Id = 0;
        bool VanKulcs = false;
        Decimal Kulcs;
        TArPar Ar[3];
        int BuildNo = 0;
    };
    QSqlDatabase m_db;
    TAtarazasBeallitas m_b;
    std::unique_ptr<AdatbazisTranzakcio> m_tr;
    std::vector<Termek> m_termekek;
    size_t m_kovetkezo = 0;
    Decimal m_szorzo[2]; // categories 2 and 3, percent; 0: that category stays
    TAtarazasEredmeny m_eredmeny;
};
