#include "core/beallitasok.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/lekerdezes.h"
#include "core/szamrutinok.h"
#include "core/uzenet.h"

namespace {

// Names are cut as the column holds them, on reading too, so a long name saved is found again.
QString Kulcs(const QString& kulcs)
{
    return kulcs.left(BeallitasKulcsHossz);
}

// One line of the differences: "<what> jelenleg: <now>, a bizonylaton: <document>."
QString Elteres(const QString& mi, int jelenleg, int bizonylaton)
{
    return mi + QStringLiteral(" tizedes száma jelenleg: ") + QString::number(jelenleg)
           + QStringLiteral(", a bizonylaton: ") + QString::number(bizonylaton) + QStringLiteral(".\r");
}

} // namespace

QString GetBeallitas(const QString& kulcs, const QString& alapertek)
{
    return GetBeallitasKapcsolattal(DataModule1().MainConnection(), kulcs, alapertek);
}

QString GetBeallitasKapcsolattal(QSqlDatabase db, const QString& kulcs, const QString& alapertek)
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q,
                       QStringLiteral("select ertek from beallitasok where lower(cim) = lower(?) order by cim limit 1"),
                       {Kulcs(kulcs)});
    if (!q.next())
        return alapertek;
    const QVariant v = q.value(0);
    return v.isNull() ? QStringLiteral("") : v.toString();
}

bool SetBeallitas(const QString& kulcs, const QString& ertek)
{
    return SetBeallitas(DataModule1().MainConnection(), kulcs, ertek);
}

bool SetBeallitas(QSqlDatabase db, const QString& kulcs, const QString& ertek)
{
    const QString k = Kulcs(kulcs);
    const QString e = ertek.left(BeallitasErtekHossz);
    try {
        // One statement: the row of the name in any case is updated, else one is inserted; a
        // workstation inserting the same name at the same moment turns the insert into an update.
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q,
                           QStringLiteral("with regi as (update beallitasok set ertek = ? where lower(cim) = lower(?) "
                                          "returning 1) "
                                          "insert into beallitasok (cim, ertek) select ?, ? "
                                          "where not exists (select 1 from regi) "
                                          "on conflict (cim) do update set ertek = excluded.ertek"),
                           {SzovegErtek(e), SzovegErtek(k), SzovegErtek(k), SzovegErtek(e)});
        return true;
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(QStringLiteral("A beállítást (") + kulcs + QStringLiteral(") nem sikerült elmenteni!"),
                            QStringLiteral("Figyelmeztetés"));
        return false;
    }
}

QString GetBizonylatTizedesBeallitas(QSqlDatabase db, int id, const QString& tabla)
{
    SqlNevEllenorzes(tabla);
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select tizedesbeallitasok from %1 where id = ?").arg(tabla), {id});
    return q.next() ? q.value(0).toString() : QString();
}

bool BizonylatTizedesEllenorzes(QSqlDatabase db, const QString& beallitas, const QString& deviza, bool csakMennyiseg,
                                int mennyisegTizedes)
{
    if (beallitas.size() <= 3) {
        FigyelmeztetoUzenet(
            QStringLiteral("A funkció nem indítható, mert a bizonylathoz tartozó tizedesbeállítások nem állnak "
                           "rendelkezésre! Ellenőrizze, hogy a bizonylat nem lett-e törölve!"),
            QStringLiteral("Figyelmeztetés"));
        return false;
    }
    const TizedesBeallitasok b = TizedesBeallitasBontas(beallitas);
    QString lista;
    if (mennyisegTizedes < b.Mennyiseg)
        lista += Elteres(QStringLiteral("A mennyiség"), mennyisegTizedes, b.Mennyiseg);
    if (!csakMennyiseg) {
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q,
                           QStringLiteral("select tizedesear, tizedesresz, tizedesveg from devizanem "
                                          "where lower(megnevezes) = lower(?) order by id limit 1"),
                           {deviza});
        if (q.next()) {
            const int ear = q.value(0).toInt();
            const int resz = q.value(1).toInt();
            const int veg = q.value(2).toInt();
            if (ear < b.Egysegar)
                lista += Elteres(deviza + QStringLiteral(" egységár"), ear, b.Egysegar);
            if (resz < b.Reszosszeg)
                lista += Elteres(deviza + QStringLiteral(" részösszeg"), resz, b.Reszosszeg);
            if (veg < b.Vegosszeg)
                lista += Elteres(deviza + QStringLiteral(" végösszeg"), veg, b.Vegosszeg);
        }
    }
    if (lista.isEmpty())
        return true;
    FigyelmeztetoUzenet(QStringLiteral("Ez a funkció ennél a bizonylatnál jelenleg nem indítható, mert a "
                                       "tizedesbeállítások a bizonylat létrehozása óta meg lettek változtatva!")
                            + u'\r' + lista,
                        QStringLiteral("Figyelmeztetés"));
    return false;
}

bool BizonylatTizedesEllenorzes(QSqlDatabase db, const QString& beallitas, const QString& deviza, bool csakMennyiseg)
{
    return BizonylatTizedesEllenorzes(db, beallitas, deviza, csakMennyiseg, Main().MennyisegTizedes);
}

int GetDevizaTizedesMezo(QSqlDatabase db, int devizaId, const QString& deviza, const QString& mezo)
{
    const QString m = mezo.trimmed().toLower();
    if (m != u"tizedesear" && m != u"tizedesresz" && m != u"tizedesveg")
        return 0;
    try {
        QSqlQuery q = PontosLekerdezes(db);
        if (devizaId > 0)
            LekerdezesFuttatas(q, QStringLiteral("select %1 as tizedes from devizanem where id = ?").arg(m),
                               {devizaId});
        else
            LekerdezesFuttatas(q,
                               QStringLiteral("select %1 as tizedes from devizanem where lower(megnevezes) = lower(?) "
                                              "order by id limit 1")
                                   .arg(m),
                               {deviza});
        if (!q.next())
            return 0;
        const int t = q.value(0).toInt();
        return t >= 0 && t <= 255 ? t : 0;
    } catch (const AdatbazisHiba&) {
        return 0;
    }
}

int GetMaxTizedes(QSqlDatabase db)
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select max(tizedesear) as maxertek from devizanem"));
    return q.next() ? q.value(0).toInt() : 0;
}
