/*
 * Moves products from one VAT rate to another and recalculates their three price pairs from the
 * side that is kept. AfacsopmodEllenorzes checks the two choices; the move itself looks up the new
 * percentage again inside its transaction. Each product is calculated in full and tested against
 * the price limit, then either written with one update or put on the skipped list. Messages appear
 * only after the transaction has ended.
 */
#include "masterdata/afacsopmodlogika.h"

#include <QSqlQuery>
#include <QVariant>
#include <exception>
#include <optional>

#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"
#include "core/uzenet.h"
#include "masterdata/torzslistak.h"
#include "masterdata/torzsnyilvlogika.h"

namespace {

// Gives the percentage of a listed rate, or nothing. An id of 0 or below is never matched, even if
// the list had such an entry, so an empty choice cannot pass as a rate.
std::optional<Decimal> AktivKulcs(const QList<TValasztoElem>& kulcsok, int id)
{
    for (const TValasztoElem& e : kulcsok) {
        if (e.Id == id && id > 0)
            return e.Kulcs;
    }
    return std::nullopt;
}

} // namespace

TAfacsopmodEllenorzes AfacsopmodEllenorzes(QSqlDatabase db, int regiAfakod, int ujAfakod)
{
    const QList<TValasztoElem> kulcsok = AfakulcsValasztek(db, 0, 0);
    const QString nincs = QStringLiteral("Kérem, adja meg az ÁFA kulcsot!");
    if (!AktivKulcs(kulcsok, regiAfakod))
        return {AfacsopmodHibaHely::Regi, nincs};
    if (!AktivKulcs(kulcsok, ujAfakod))
        return {AfacsopmodHibaHely::Uj, nincs};
    // Compared last, so 0 and 0 asks for the old rate instead of complaining that the two are
    // equal.
    if (regiAfakod == ujAfakod)
        return {AfacsopmodHibaHely::Uj,
                QStringLiteral("A két ÁFA kulcs nem lehet azonos! Kérem, adjon meg egy másik ÁFA kulcsot!")};
    return {};
}

// From 27 % to 18 %, a kept net of 1000 gives 1000 + 180 = 1180 gross, while a kept gross of 1270
// gives 1270 / 1.18 = 1076.27 net.
TArPar AfavaltasArPar(bool bruttoMarad, int tizedes, const TArPar& ar, const Decimal& ujKulcs)
{
    if (bruttoMarad)
        return {NettoArBruttobol(tizedes, ar.Brutto, ujKulcs), ar.Brutto};
    return {ar.Netto, Kerekites(tizedes, ar.Netto + SzazalekErtek(tizedes, ar.Netto, ujKulcs))};
}

QString AfacsopmodKihagyottUzenet(int termekId)
{
    return QStringLiteral("Az egyik tétel (sorszám: ") + QString::number(termekId)
           + QStringLiteral(") áfakulcsának átállítása nem lehetséges, mert az egységár meghaladná a megengedett "
                            "értéket!");
}

TAfacsopmodEredmeny AfakulcsCsoportosModositasa(QSqlDatabase db, const TAfacsopmodBeallitas& b)
{
    TAfacsopmodEredmeny e;
    try {
        AdatbazisTranzakcio tr(db);
        const std::optional<Decimal> ujKulcs = AktivKulcs(AfakulcsValasztek(db, 0, 0), b.UjAfakod);
        if (!ujKulcs)
            throw AdatbazisHiba(QStringLiteral("Az új ÁFA kulcs nem található."));
        QString sql = QStringLiteral("select id, nettoar, bruttoar, nettoar2, bruttoar2, nettoar3, bruttoar3, buildno "
                                     "from termek where afakod=? ");
        if (b.CsakSzurtLista)
            sql += QStringLiteral("and id in (select id from ") + TempTablaNev(TermekTempTabla) + QStringLiteral(") ");
        sql += QStringLiteral("order by id");
        QSqlQuery q = LekerdezesFuttatas(db, sql, {b.RegiAfakod});
        // A separate query object, because q is still being read while the updates run.
        QSqlQuery u = PontosLekerdezes(db);
        while (q.next()) {
            const int id = q.value(0).toInt();
            QVariantList ertekek{b.UjAfakod};
            bool hatarban = true;
            // Pair n is in columns 1 + 2n and 2 + 2n, so n = 2 reads 5 and 6. The loop stops at
            // the first pair over the limit, and the half-filled value list is then dropped.
            for (int n = 0; n < 3 && hatarban; ++n) {
                const TArPar p = AfavaltasArPar(
                    b.BruttoMarad, b.Tizedes,
                    {Decimal::FromVariant(q.value(1 + 2 * n)), Decimal::FromVariant(q.value(2 + 2 * n))}, *ujKulcs);
                hatarban = ArKorlatEllenorzes(p.Netto) && ArKorlatEllenorzes(p.Brutto);
                ertekek << p.Netto.ToVariant() << p.Brutto.ToVariant();
            }
            if (!hatarban) {
                e.Kihagyottak << id;
                continue;
            }
            // The order must follow the question marks: seven new values first, then the three of
            // the where clause.
            ertekek << id << q.value(7) << b.RegiAfakod;
            LekerdezesFuttatas(u,
                               QStringLiteral("update termek set afakod=?, nettoar=?, bruttoar=?, nettoar2=?, "
                                              "bruttoar2=?, nettoar3=?, bruttoar3=?, buildno=buildno+1 "
                                              "where id=? and buildno=? and afakod=?"),
                               ertekek);
            // The where clause repeats the buildno and rate read above, so no affected row means
            // the product changed in between, and the whole move is abandoned.
            if (u.numRowsAffected() != 1)
                throw AdatbazisHiba(QStringLiteral("A termék (sorszám: %1) időközben megváltozott.").arg(id));
            ++e.Modositott;
        }
        tr.commit();
    } catch (const std::exception&) {
        // Leaving the try block has already destroyed the uncommitted transaction, so no lock
        // waits on the message. The empty result also discards the counts gathered so far.
        FigyelmeztetoUzenet(AfacsopmodHibaUzenet);
        return {};
    }
    for (const int id : e.Kihagyottak)
        FigyelmeztetoUzenet(AfacsopmodKihagyottUzenet(id));
    InformacioUzenet(AfacsopmodSikerUzenet);
    e.Sikeres = true;
    return e;
}
