#pragma once
// Stored invoices written straight into the company database: a row of named fields, the
// header's defaults of a test with its own fields over them, the rate's id by short name.
#include <QStringList>
#include <QVariantHash>

#include "tests/common/torzs_tesztseged.h"

namespace teszt {

// One row of the fields, every value bound; the new row's id, or nothing for a table without
// one (vissza empty).
inline QVariant SorBeszuras(TorzsKornyezet& k, const QString& tabla, const QVariantHash& mezok,
                            const QString& vissza = QStringLiteral("id"))
{
    QStringList nevek, jelek;
    QVariantList ertekek;
    for (auto it = mezok.begin(); it != mezok.end(); ++it) {
        nevek << it.key();
        jelek << QStringLiteral("?");
        ertekek << it.value();
    }
    return k.Sql(QStringLiteral("insert into ") + tabla + QStringLiteral(" (") + nevek.join(QStringLiteral(", "))
                     + QStringLiteral(") values (") + jelek.join(QStringLiteral(", ")) + QStringLiteral(")")
                     + (vissza.isEmpty() ? QString() : QStringLiteral(" returning ") + vissza),
                 ertekek);
}

// An invoice header: the test's defaults, the fields of mezok replacing them; its id.
inline int SzamlaFejBeszuras(TorzsKornyezet& k, QVariantHash alap, const QVariantHash& mezok = {})
{
    for (auto it = mezok.begin(); it != mezok.end(); ++it)
        alap[it.key()] = it.value();
    return SorBeszuras(k, QStringLiteral("zododo"), alap).toInt();
}

// The id of the VAT rate of that short name ("27%", "TAM").
inline int AfaKodRovidnevbol(TorzsKornyezet& k, const QString& rovid)
{
    return k.Sql(QStringLiteral("select id from afakulcs where rovidnev = ?"), {rovid}).toInt();
}

} // namespace teszt
