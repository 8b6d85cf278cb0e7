#include "core/kiegyenlites.h"

#include <QSqlQuery>
#include <QVariant>
#include <optional>

#include "core/datamodule.h"
#include "core/hazipenztar.h"
#include "core/rekordlekerdezes.h"
#include "core/uzenet.h"

namespace {

void Frissites(QSqlDatabase db, const QString& tipus, int zododoId)
{
    const bool kimeno = tipus == u"K";
    const QString tabla = kimeno ? QStringLiteral("zododo") : QStringLiteral("bejovozododo");
    const QString osszeg = kimeno ? QStringLiteral("pm.bevetel - pm.kiadas") : QStringLiteral("pm.kiadas - pm.bevetel");
    const QString mozgasai
        = QStringLiteral("from penzmozgasok pm where pm.zododotipus = ? and pm.zododoid = %1.id").arg(tabla);
    const QString egy = QStringLiteral(" and %1.id = ?").arg(tabla);
    const bool egyedi = zododoId != 0;

    QSqlQuery q = PontosLekerdezes(db);
    QVariantList ertekek{tipus};
    if (egyedi)
        ertekek << zododoId;
    LekerdezesFuttatas(
        q,
        QStringLiteral("update %1 set kiegyenlitve = coalesce((select sum(%2) %3), 0)").arg(tabla, osszeg, mozgasai)
            + (egyedi ? QStringLiteral(" where %1.id = ?").arg(tabla) : QString()),
        ertekek);
    LekerdezesFuttatas(q,
                       QStringLiteral("update %1 set kiegyenlites = coalesce((select max(pm.datum) %2), %1.kelt) "
                                      "where kiegyenlitve = fizetendo")
                               .arg(tabla, mozgasai)
                           + (egyedi ? egy : QString()),
                       ertekek);
    QVariantList nyitott;
    if (egyedi)
        nyitott << zododoId;
    LekerdezesFuttatas(q,
                       QStringLiteral("update %1 set kiegyenlites = null where kiegyenlitve <> fizetendo").arg(tabla)
                           + (egyedi ? egy : QString()),
                       nyitott);
}

} // namespace

bool KiegyenlitesFrissites(QSqlDatabase db, const QString& tipus, int zododoId, bool sajatTranzakcio)
{
    try {
        std::optional<AdatbazisTranzakcio> tr;
        if (sajatTranzakcio)
            tr.emplace(db);
        Frissites(db, tipus, zododoId);
        if (tr)
            tr->commit();
        return true;
    } catch (const AdatbazisHiba&) {
        return false;
    }
}

int AutomatikusKeszpenzesKiegyenlites(QSqlDatabase db, const AutomatikusKiegyenlitesAdat& a)
{
    if (a.Osszeg.IsZero())
        return 0;
    const bool penztar = a.PVagyB == u"P";
    if (penztar) {
        const QDate zaras = GetPenztarZarasDatum(db, a.Devizanem);
        if (zaras.isValid() && a.Datum <= zaras) {
            FigyelmeztetoUzenet(QStringLiteral("A számla automatikus készpénzes kiegyenlítése nem lehetséges, mert a "
                                               "házipénztár ")
                                    + zaras.toString(QStringLiteral("yyyy.MM.dd."))
                                    + QStringLiteral("-ig már le van zárva!"),
                                QStringLiteral("Figyelmeztetés"));
            return 0;
        }
    }
    const int sorszam = penztar ? PenztarKovetkezoSorszam(db, a.Devizanem, a.Datum) : 1;

    const bool bevetel = (a.Osszeg > Decimal() && a.ZododoTipus == u"K")
                         || (a.Osszeg < Decimal() && a.ZododoTipus == u"B");
    QString jogcim = a.Jogcim;
    if (penztar && jogcim.trimmed().isEmpty())
        jogcim = bevetel ? QStringLiteral("kp. bevét") : QStringLiteral("kp. kivét");
    const Decimal mozgas = a.Osszeg.Abs();
    // For a cash invoice the difference to the document amount is the cash rounding.
    const Decimal osszeg1 = penztar ? a.BizonylatOsszeg.Abs() : mozgas;

    int id = 0;
    try {
        id = BeszurasAzonositoval(
            db,
            QStringLiteral("insert into penzmozgasok (sorszam, pvagyb, devizanem, bevetel, kiadas, osszeg1, datum, "
                           "bizonylatszam, jogcim, szoveg, ugyfelid, ugyfelnev, melleklet, zododotipus, zododoid) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {sorszam, SzovegErtek(a.PVagyB), SzovegErtek(a.Devizanem), (bevetel ? mozgas : Decimal()).ToVariant(),
             (bevetel ? Decimal() : mozgas).ToVariant(), osszeg1.ToVariant(), QVariant(a.Datum),
             SzovegErtek(a.Bizonylatszam), SzovegErtek(jogcim), SzovegErtek(a.Szoveg), a.UgyfelId,
             SzovegErtek(a.UgyfelNev), a.Melleklet, SzovegErtek(a.ZododoTipus), a.ZododoId});
    } catch (const AdatbazisHiba&) {
        return 0;
    }
    if (penztar)
        PenztarBeszurasEltolas(db, a.Devizanem, id, a.Datum, sorszam);
    return id;
}
