/*
 * Builds the question that asks for an exchange rate and turns the answer into a conversion
 * factor. ArfolyamKerdesOsszeallitasa picks the direction and takes the proposed rates from
 * TaroltArfolyam. Typed text is parsed by ArfolyamSzovegbol, and ArfolyamSzorzo combines the rates
 * with the same question, whose irany decides which of them count. Nothing is kept between calls,
 * and only the stored-rate lookup touches the database.
 */
#include "core/arfolyammegad.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>

#include "core/lekerdezes.h"
#include "core/szamrutinok.h"

bool ElottiArfolyamSzabaly(const QString& szabaly)
{
    return szabaly.contains(QStringLiteral("ELOTTI"), Qt::CaseInsensitive);
}

Decimal TaroltArfolyam(QSqlDatabase db, const QString& deviza, const QDate& datum, bool elotti)
{
    // DATUM is a timestamp: "on the day" is the whole day.
    const QDateTime kezdet = datum.startOfDay();
    // Exclusive upper bound in both queries: a rate stamped 23:59 on the day still counts, one
    // stamped at the next midnight does not.
    const QDateTime kovetkezo = datum.addDays(1).startOfDay();
    QSqlQuery q = elotti ? LekerdezesFuttatas(db,
                                              QStringLiteral("select ertek from arfolyam where lower(devizanem) = "
                                                             "lower(?) and datum < ? order by datum desc limit 1"),
                                              {deviza.trimmed(), kovetkezo})
                         : LekerdezesFuttatas(db,
                                              QStringLiteral("select ertek from arfolyam where lower(devizanem) = "
                                                             "lower(?) and datum >= ? and datum < ? "
                                                             "order by datum desc limit 1"),
                                              {deviza.trimmed(), kezdet, kovetkezo});
    // The 0 for a missing row is not a usable rate: ArfolyamSzorzo refuses it.
    return q.next() ? Decimal::FromVariant(q.value(0)) : Decimal();
}

ArfolyamKerdes ArfolyamKerdesOsszeallitasa(QSqlDatabase db, const QString& regiDeviza, const QString& ujDeviza,
                                           const QString& szabaly, const QDate& datum, const QString& foDeviza)
{
    const bool elotti = ElottiArfolyamSzabaly(szabaly);
    auto felirat = [](const QString& egy, const QString& mennyi) {
        return QStringLiteral("1 ") + egy + QStringLiteral(" mennyi ") + mennyi + u'?';
    };
    ArfolyamKerdes k;
    // The old currency is tested first, so forint to forint also lands here. In both forint
    // branches Deviza1 is the other currency, because its price in forint is what gets asked.
    if (IsForintDeviza(regiDeviza)) {
        k.irany = ArfolyamKerdes::Irany::ForintbolDevizaba;
        k.Felirat1 = felirat(ujDeviza, regiDeviza);
        k.Deviza1 = ujDeviza;
    } else if (IsForintDeviza(ujDeviza)) {
        k.irany = ArfolyamKerdes::Irany::DevizabolForintba;
        k.Felirat1 = felirat(regiDeviza, ujDeviza);
        k.Deviza1 = regiDeviza;
    } else {
        k.irany = ArfolyamKerdes::Irany::Kereszt;
        k.Felirat1 = felirat(regiDeviza, foDeviza);
        k.Felirat2 = felirat(ujDeviza, foDeviza);
        k.Deviza1 = regiDeviza;
        k.Deviza2 = ujDeviza;
        k.Ertek2 = TaroltArfolyam(db, ujDeviza, datum, elotti);
    }
    k.Ertek1 = TaroltArfolyam(db, k.Deviza1, datum, elotti);
    return k;
}

std::optional<ArfolyamEredmeny> ArfolyamSzorzo(const ArfolyamKerdes& k, const Decimal& ertek1, const Decimal& ertek2)
{
    switch (k.irany) {
    case ArfolyamKerdes::Irany::ForintbolDevizaba:
        if (ertek1 <= Decimal())
            return std::nullopt;
        // At 400 forint for 1 EUR the factor is 1 / 400 = 0.0025, while the rate kept is still
        // 400.
        return ArfolyamEredmeny{Decimal(1) / ertek1, ertek1};
    case ArfolyamKerdes::Irany::DevizabolForintba:
        if (ertek1 <= Decimal())
            return std::nullopt;
        return ArfolyamEredmeny{ertek1, ertek1};
    case ArfolyamKerdes::Irany::Kereszt:
        if (ertek1 <= Decimal() || ertek2 <= Decimal())
            return std::nullopt;
        // Both rates are in the home currency, which cancels out: EUR at 400 and USD at 360 give
        // 400 / 360.
        return ArfolyamEredmeny{ertek1 / ertek2, ertek2};
    }
    return std::nullopt;
}

std::optional<Decimal> ArfolyamSzovegbol(const QString& szoveg)
{
    QString s = szoveg;
    s.remove(u' ').remove(QChar(0x00A0));
    static const QRegularExpression minta(QStringLiteral("^[0-9]+([.,][0-9]{0,4})?$"));
    if (!minta.match(s).hasMatch())
        return std::nullopt;
    // The pattern lets a separator stand without decimals, so "7," is read as 7.
    if (s.endsWith(u',') || s.endsWith(u'.'))
        s.chop(1);
    const std::optional<Decimal> d = Decimal::Parse(s);
    // The pattern does not limit the digits before the separator; this check does.
    if (!d || *d > Decimal(999999))
        return std::nullopt;
    return d;
}

bool UjArfolyamRogzitheto(const QDate& datum, const QDate& ma)
{
    return datum <= ma;
}
