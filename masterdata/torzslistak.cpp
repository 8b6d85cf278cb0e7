/*
 * Supplies the selection lists of the editors and of the filter dialogs. Each editor routine hands
 * a constant source description to one shared routine, which has the SQL composed, runs it and
 * copies the rows in query order. The filter routines pass table, condition and order to
 * CsoportListaFeltoltes instead. They write out the condition on torolt themselves, while the
 * editor sources leave it to CsoportSzuresSQL. No state is kept between calls.
 */
#include "masterdata/torzslistak.h"

#include <QSqlQuery>

#include "core/rekordlekerdezes.h"

namespace {

// Where a choice list comes from: megtartas keeps the row's own entry, [paramid] standing for
// the id of the row on tabla.
struct TValasztekForras {
    // Selects every column because the rows are later read by column name. The group sources
    // already contain a where clause and the other two do not, so the code extending this text
    // must handle both forms.
    const char16_t* alapSql;
    const char16_t* megtartas;
    const char16_t* tabla;
    // Holds the whole clause with its "order by", unlike the bare column list that
    // AfakulcsSzuroLista passes on.
    const char16_t* rendezes;
    const char16_t* nevMezo;
    // Set when the table has a kulcs column to read; otherwise TValasztoElem::Kulcs keeps its
    // default.
    bool kulccsal;
};

// Partner and product groups share the csoportok table, so tipus must be tested here. For partner
// 7 the kept entry is the group whose id is in csoport1 of ugyfel row 7.
constexpr TValasztekForras kPartnerCsoport{u"select * from csoportok where tipus='P'",
                                           u"id in (select csoport1 from ugyfel where id=[paramid])",
                                           u"UGYFEL",
                                           u"order by megnevezes",
                                           u"megnevezes",
                                           false};
constexpr TValasztekForras kFizmod{u"select * from fizmod",
                                   u"id in (select fizmodkod from ugyfel where id=[paramid])",
                                   u"UGYFEL",
                                   u"order by megnevezes",
                                   u"megnevezes",
                                   false};
constexpr TValasztekForras kTermekCsoport{u"select * from csoportok where tipus='T'",
                                          u"id in (select csoport1 from termek where id=[paramid])",
                                          u"TERMEK",
                                          u"order by megnevezes",
                                          u"megnevezes",
                                          false};
constexpr TValasztekForras kAfakulcs{u"select * from afakulcs",
                                     u"id in (select afakod from termek where id=[paramid])",
                                     u"TERMEK",
                                     u"order by kulcs desc, hosszunev",
                                     u"hosszunev",
                                     true};

// An id of 0 means that no row is being copied or changed, so a new record passes 0 for both.
QList<TValasztoElem> Valasztek(QSqlDatabase db, const TValasztekForras& f, int masolandoId, int modositandoId)
{
    const QString sql = CsoportSzuresSQL(QString::fromUtf16(f.alapSql), QString::fromUtf16(f.megtartas),
                                         QString::fromUtf16(f.tabla), QString(), masolandoId, modositandoId,
                                         QString::fromUtf16(f.rendezes));
    QSqlQuery q = PontosLekerdezes(db);
    // Nothing below checks for failure, so the AdatbazisHiba promised in the header has to be
    // thrown by the calls up to here.
    LekerdezesFuttatas(q, sql);
    const QString nevMezo = QString::fromUtf16(f.nevMezo);
    QList<TValasztoElem> lista;
    while (q.next()) {
        TValasztoElem e;
        e.Id = q.value(QStringLiteral("id")).toInt();
        e.Megnevezes = q.value(nevMezo).toString();
        // A null column reads as an empty string and so counts as not default.
        e.Alapertelmezett = q.value(QStringLiteral("alapertelmezett")).toString() == QStringLiteral("T");
        if (f.kulccsal)
            e.Kulcs = Decimal::FromVariant(q.value(QStringLiteral("kulcs")));
        lista.append(e);
    }
    return lista;
}

} // namespace

QList<TValasztoElem> PartnerCsoportValasztek(QSqlDatabase db, int masolandoId, int modositandoId)
{
    return Valasztek(db, kPartnerCsoport, masolandoId, modositandoId);
}

QList<TValasztoElem> FizmodValasztek(QSqlDatabase db, int masolandoId, int modositandoId)
{
    return Valasztek(db, kFizmod, masolandoId, modositandoId);
}

QList<TValasztoElem> TermekCsoportValasztek(QSqlDatabase db, int masolandoId, int modositandoId)
{
    return Valasztek(db, kTermekCsoport, masolandoId, modositandoId);
}

QList<TValasztoElem> AfakulcsValasztek(QSqlDatabase db, int masolandoId, int modositandoId)
{
    return Valasztek(db, kAfakulcs, masolandoId, modositandoId);
}

// The true argument asks for the "(Üres)" entry.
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

// Passes false, so there is no "(Üres)" entry, and gives the order explicitly to match the
// editor's list.
bool AfakulcsSzuroLista(QSqlDatabase db, TSzuresCsopArray& tomb)
{
    return CsoportListaFeltoltes(db, QStringLiteral("AFAKULCS"), QStringLiteral("torolt is null"),
                                 QStringLiteral("kulcs desc, hosszunev"), false, tomb, QStringLiteral("HOSSZUNEV"),
                                 QStringLiteral("ID"));
}
