#include "masterdata/torzslistak.h"

#include <QSqlQuery>

#include "core/rekordlekerdezes.h"

namespace {

// megtartas keeps the row's own entry; [paramid] stands for the id of the row on tabla.
QList<TValasztoElem> Valasztek(QSqlDatabase db, const QString& alapSql, const QString& megtartas, const QString& tabla,
                               int masolandoId, int modositandoId, const QString& rendezes, const QString& nevMezo,
                               bool kulccsal)
{
    const QString sql = CsoportSzuresSQL(alapSql, megtartas, tabla, QString(), masolandoId, modositandoId, rendezes);
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, sql);
    QList<TValasztoElem> lista;
    while (q.next()) {
        TValasztoElem e;
        e.Id = q.value(QStringLiteral("id")).toInt();
        e.Megnevezes = q.value(nevMezo).toString();
        e.Alapertelmezett = q.value(QStringLiteral("alapertelmezett")).toString() == QStringLiteral("T");
        if (kulccsal)
            e.Kulcs = Decimal::FromVariant(q.value(QStringLiteral("kulcs")));
        lista.append(e);
    }
    return lista;
}

const QString kNevSzerint = QStringLiteral("order by megnevezes");

} // namespace

QList<TValasztoElem> PartnerCsoportValasztek(QSqlDatabase db, int masolandoId, int modositandoId)
{
    return Valasztek(db, QStringLiteral("select * from csoportok where tipus='P'"),
                     QStringLiteral("id in (select csoport1 from ugyfel where id=[paramid])"), QStringLiteral("UGYFEL"),
                     masolandoId, modositandoId, kNevSzerint, QStringLiteral("megnevezes"), false);
}

QList<TValasztoElem> FizmodValasztek(QSqlDatabase db, int masolandoId, int modositandoId)
{
    return Valasztek(db, QStringLiteral("select * from fizmod"),
                     QStringLiteral("id in (select fizmodkod from ugyfel where id=[paramid])"), QStringLiteral("UGYFEL"),
                     masolandoId, modositandoId, kNevSzerint, QStringLiteral("megnevezes"), false);
}

QList<TValasztoElem> TermekCsoportValasztek(QSqlDatabase db, int masolandoId, int modositandoId)
{
    return Valasztek(db, QStringLiteral("select * from csoportok where tipus='T'"),
                     QStringLiteral("id in (select csoport1 from termek where id=[paramid])"), QStringLiteral("TERMEK"),
                     masolandoId, modositandoId, kNevSzerint, QStringLiteral("megnevezes"), false);
}

QList<TValasztoElem> AfakulcsValasztek(QSqlDatabase db, int masolandoId, int modositandoId)
{
    return Valasztek(db, QStringLiteral("select * from afakulcs"),
                     QStringLiteral("id in (select afakod from termek where id=[paramid])"), QStringLiteral("TERMEK"),
                     masolandoId, modositandoId, QStringLiteral("order by kulcs desc, hosszunev"),
                     QStringLiteral("hosszunev"), true);
}

bool PartnerCsoportSzuroLista(QSqlDatabase db, TSzuresCsopArray& tomb)
{
    return CsoportListaFeltoltes(db, QStringLiteral("CSOPORTOK"), QStringLiteral("tipus='P' and torolt is null"),
                                 QString(), true, tomb, QStringLiteral("MEGNEVEZES"), QStringLiteral("ID"));
}

bool FizmodSzuroLista(QSqlDatabase db, TSzuresCsopArray& tomb)
{
    return CsoportListaFeltoltes(db, QStringLiteral("FIZMOD"), QStringLiteral("torolt is null"), QString(), true, tomb,
                                 QStringLiteral("MEGNEVEZES"), QStringLiteral("ID"));
}

bool TermekCsoportSzuroLista(QSqlDatabase db, TSzuresCsopArray& tomb)
{
    return CsoportListaFeltoltes(db, QStringLiteral("CSOPORTOK"), QStringLiteral("tipus='T' and torolt is null"),
                                 QString(), true, tomb, QStringLiteral("MEGNEVEZES"), QStringLiteral("ID"));
}

bool AfakulcsSzuroLista(QSqlDatabase db, TSzuresCsopArray& tomb)
{
    return CsoportListaFeltoltes(db, QStringLiteral("AFAKULCS"), QStringLiteral("torolt is null"),
                                 QStringLiteral("kulcs desc, hosszunev"), false, tomb, QStringLiteral("HOSSZUNEV"),
                                 QStringLiteral("ID"));
}
