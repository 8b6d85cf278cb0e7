#pragma once
// Moving products from one VAT rate to another ("ÁFA kulcs csoportos módosítása"), keeping
// either their net or their gross prices. The whole move is one transaction: a failure leaves
// every product as it was.
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "core/decimal.h"
#include "masterdata/termekszerklogika.h"

struct TAfacsopmodBeallitas {
    int RegiAfakod = 0;
    int UjAfakod = 0;
    bool CsakSzurtLista = false; // only the products of the register's list
    bool BruttoMarad = false;    // keep the gross prices; false: keep the net prices
    int Tizedes = 2;             // the home currency's unit-price decimals
};

// Which choice a refusal points to.
enum class AfacsopmodHibaHely { Nincs, Regi, Uj };

struct TAfacsopmodEllenorzes {
    AfacsopmodHibaHely Hely = AfacsopmodHibaHely::Nincs;
    QString Uzenet; // title "Figyelmeztetés"
};

// Both rates are looked up again among the rates in use (logically deleted ones do not count):
// each must be found and they must differ. Throws AdatbazisHiba.
TAfacsopmodEllenorzes AfacsopmodEllenorzes(QSqlDatabase db, int regiAfakod, int ujAfakod);

// One category's pair at the new rate; the kept side stays as stored.
TArPar AfavaltasArPar(bool bruttoMarad, int tizedes, const TArPar& ar, const Decimal& ujKulcs);

inline const QString AfacsopmodHibaUzenet = QStringLiteral(
    "Hiba történt az ÁFA kulcs csoportos módosítása során! A módosítás félbeszakítva!");
inline const QString AfacsopmodSikerUzenet = QStringLiteral(
    "Az ÁFA kulcs csoportos módosítása sikeresen befejeződött!");
// The report of a product whose new price would be out of range.
QString AfacsopmodKihagyottUzenet(int termekId);

struct TAfacsopmodEredmeny {
    bool Sikeres = false;
    int Modositott = 0;
    QList<int> Kihagyottak; // over the price limit: they keep their rate and prices
};

// Moves the products of the old rate (of the register's list only, when asked) to the new rate
// with BUILDNO raised, in one transaction. Products over the price limit are skipped. After the
// transaction the skipped products are reported one by one and the success message is shown;
// on a failure nothing is changed and AfacsopmodHibaUzenet is shown.
TAfacsopmodEredmeny AfakulcsCsoportosModositasa(QSqlDatabase db, const TAfacsopmodBeallitas& b);
