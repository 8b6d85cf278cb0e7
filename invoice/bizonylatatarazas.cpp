/*
 * Re-prices the lines of a document's temporary table with one common discount or surcharge. The
 * opener checks and the starting discount only read the table; AtarazasFunc loads the lines, has
 * AtarazottTetel compute each one without touching the database, and writes them back in one
 * transaction. Table names pass through TetelTablaSqlNev before they are joined into SQL text.
 */
#include "invoice/bizonylatatarazas.h"

#include <QHash>
#include <QSqlQuery>
#include <stdexcept>

#include "core/beallitasok.h"
#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/szamrutinok.h"
#include "core/uzenet.h"

namespace {

// The defaults also serve a line that has no entry in the map: discount allowed, 0 % VAT.
struct TSorAdat {
    bool NincsKedvezmeny = false;
    Decimal AfaSzazalek;
};

} // namespace

bool BizonylatAtarazasIndithato(QSqlDatabase db, const QString& tempTabla)
{
    // The right comes first, so a user without it gets that message alone and the lines are not
    // counted.
    if (!JogosultsagEllenorzes(BizonylatAtarazasJog))
        return false;
    QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select count(*) from ") + TetelTablaSqlNev(tempTabla));
    if (q.next() && q.value(0).toInt() > 0)
        return true;
    FigyelmeztetoUzenet(BizonylatAtarazasNincsTetel);
    return false;
}

Decimal BizonylatAtarazasKezdoKedvezmeny(QSqlDatabase db, const QString& tempTabla)
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select distinct kedvezmeny from ") + TetelTablaSqlNev(tempTabla));
    QList<Decimal> ertekek;
    while (q.next())
        ertekek << Decimal::FromVariant(q.value(0));
    // Lines at 5, 5 and 5 give 5; 5, 10 and 5 give 0, and so does an empty table.
    return ertekek.size() == 1 ? ertekek.front() : Decimal();
}

QString BizonylatAtarazasEllenorzes(const Decimal& kedvezmeny)
{
    // Exactly 100 passes, 100.01 is refused.
    return kedvezmeny > BizonylatAtarazasMaximum ? BizonylatAtarazasTulNagy : QString();
}

QString BizonylatAtarazasTiltottUzenet(int sorok)
{
    return QStringLiteral("A bizonylat %1 olyan sort tartalmazott, ahol a kedvezményt nem lehetett alkalmazni, mivel "
                          "az letiltásra került a tétel adatlapján!")
        .arg(sorok);
}

TBizonylatTetel AtarazottTetel(const TBizonylatTetel& t, const Decimal& kedvezmeny, const Decimal& afaSzazalek,
                               int tizedesEar, int tizedesResz, bool brutto)
{
    // Checked before any computing, because both modes end by dividing an amount by the quantity.
    if (t.Mennyiseg.IsZero())
        throw std::domain_error("quantity 0");
    TBizonylatTetel u = t;
    u.Kedvezmeny = kedvezmeny;
    // A discount of 10 gives 0.9, a surcharge of -10 gives 1.1, and 100 gives 0.
    const Decimal f = Decimal(1) - kedvezmeny / Decimal(100);
    const Decimal& q = t.Mennyiseg;
    const Decimal& r = afaSzazalek;
    if (brutto) {
        u.EgysegarBrutto = Kerekites(tizedesEar, t.OrigEgysegarBrutto * f);
        u.Brutto = Kerekites(tizedesResz, u.EgysegarBrutto * q);
        u.Netto = NettoArBruttobol(tizedesResz, u.Brutto, r);
        // Without amount decimals the gross follows from the net, as the line editor does it.
        if (tizedesResz == 0)
            u.Brutto = Kerekites(0, u.Netto + SzazalekErtek(0, u.Netto, r));
        // Taken as the difference, so net plus VAT equals the gross exactly despite rounding.
        u.Afa = u.Brutto - u.Netto;
        // Left unrounded: 3801.57 for 4 pieces gives 950.3925.
        u.EgysegarNetto = u.Netto / q;
    } else {
        // 9.99 less 33 % is 6.6933, rounded to 6.69 before it is multiplied; rounding later could
        // give another net amount.
        u.EgysegarNetto = Kerekites(tizedesEar, t.OrigEgysegarNetto * f);
        u.Netto = Kerekites(tizedesResz, u.EgysegarNetto * q);
        u.Afa = SzazalekErtek(tizedesResz, u.Netto, r);
        u.Brutto = u.Netto + u.Afa;
        u.EgysegarBrutto = u.Brutto / q;
    }
    return u;
}

bool BizonylatAtarazasBruttoMod(QSqlDatabase db)
{
    // A missing setting reads as "0", which means net mode.
    return GetBeallitasKapcsolattal(db, QStringLiteral("Bruttóár használat"), QStringLiteral("0")).trimmed() == u"1";
}

TBizonylatAtarazasEredmeny AtarazasFunc(QSqlDatabase db, const QString& tempTabla, const TBizonylatAtarazas& b)
{
    TBizonylatAtarazasEredmeny e;
    try {
        const QString tabla = TetelTablaSqlNev(tempTabla);
        // The query outlives the transaction: its statements are freed after the rollback.
        QSqlQuery q = PontosLekerdezes(db);
        AdatbazisTranzakcio tr(db);
        LekerdezesFuttatas(q, QStringLiteral("select tmp.id, (select t.nincskedvezmeny from termek t where "
                                             "tmp.termekid = t.id) as nincskedvezmeny, (select a.kulcs from "
                                             "afakulcs a where a.id = tmp.afakod) as afaszazalek from ")
                                  + tabla + QStringLiteral(" tmp"));
        // Keyed by line id. A line without a product gets no ban, and one without a VAT rate row
        // counts as 0 %.
        QHash<int, TSorAdat> adatok;
        while (q.next())
            adatok.insert(q.value(0).toInt(),
                          {q.value(1).toString().trimmed().toUpper() == u"T", Decimal::FromVariant(q.value(2))});
        q.finish();
        int tiltott = 0;
        for (const TBizonylatTetel& t : TetelekBetoltese(db, tempTabla)) {
            const TSorAdat s = adatok.value(t.Id);
            Decimal kedvezmeny = b.Kedvezmeny;
            // A barred line gets 0, not its earlier discount. A surcharge or 0 passes unchanged
            // and is not counted.
            if (s.NincsKedvezmeny && b.Kedvezmeny > Decimal()) {
                kedvezmeny = Decimal();
                ++tiltott;
            }
            if (!TetelModositasa(db, tempTabla,
                                 AtarazottTetel(t, kedvezmeny, s.AfaSzazalek, b.TizedesEar, b.TizedesResz, b.Brutto)))
                throw AdatbazisHiba(QStringLiteral("A tétel eltűnt."));
        }
        // Success is reported only after the commit; an exception up to here ends in the empty
        // result.
        tr.commit();
        e.Sikeres = true;
        e.TiltottSorok = tiltott;
    } catch (const std::exception&) {
        // A failed statement, a line of quantity 0, an amount out of range: nothing was changed.
        e = {};
    }
    return e;
}
