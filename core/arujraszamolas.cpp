#include "core/arujraszamolas.h"

#include <QSqlQuery>
#include <QVariant>
#include <stdexcept>

#include "core/datamodule.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"
#include "core/uzenet.h"

namespace {

struct ArPar {
    Decimal Netto;
    Decimal Brutto;
};

ArPar ArParKerekitese(bool bruttoMod, int tizedes, const Decimal& kulcs, const ArPar& ar)
{
    ArPar uj;
    if (bruttoMod) {
        uj.Brutto = Kerekites(tizedes, ar.Brutto);
        uj.Netto = NettoArBruttobol(tizedes, uj.Brutto, kulcs);
    } else {
        uj.Netto = Kerekites(tizedes, ar.Netto);
        uj.Brutto = Kerekites(tizedes, uj.Netto + SzazalekErtek(tizedes, uj.Netto, kulcs));
    }
    return uj;
}

} // namespace

bool TermekArakUjraszamitasa(QSqlDatabase db, bool bruttoMod, int egysegarTizedes, bool tizedesekMentese)
{
    try {
        AdatbazisTranzakcio tr(db);
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q, QStringLiteral("select t.id, t.nettoar, t.bruttoar, t.nettoar2, t.bruttoar2, t.nettoar3, "
                                             "t.bruttoar3, a.kulcs from termek t, afakulcs a where t.afakod=a.id "
                                             "order by t.id"));
        QSqlQuery u = PontosLekerdezes(db);
        while (q.next()) {
            const Decimal kulcs = Decimal::FromVariant(q.value(7));
            QVariantList ertekek;
            for (int n = 0; n < 3; ++n) {
                const ArPar uj = ArParKerekitese(
                    bruttoMod, egysegarTizedes, kulcs,
                    {Decimal::FromVariant(q.value(1 + 2 * n)), Decimal::FromVariant(q.value(2 + 2 * n))});
                ertekek << uj.Netto.ToVariant() << uj.Brutto.ToVariant();
            }
            ertekek << q.value(0);
            LekerdezesFuttatas(u,
                               QStringLiteral("update termek set nettoar=?, bruttoar=?, nettoar2=?, bruttoar2=?, "
                                              "nettoar3=?, bruttoar3=?, buildno=buildno+1 where id=?"),
                               ertekek);
        }
        if (tizedesekMentese)
            LekerdezesFuttatas(u, QStringLiteral("update devizanem set buildno=buildno+1, tizedesear=? where id=1"),
                               {egysegarTizedes});
        tr.commit();
        return true;
    } catch (const std::exception&) {
        FigyelmeztetoUzenet(QStringLiteral("Az egységárak újraszámítása nem sikerült!"));
        return false;
    }
}

bool TetelAfaUjraszamitas(QSqlDatabase db, const QString& tetelTipus, const QString& tempTabla, int egysegarTizedes,
                          int osszegTizedes, const Decimal& szorzo)
{
    try {
        SqlNevEllenorzes(tempTabla);
        const bool bejovo = tetelTipus.trimmed().compare(QLatin1String("BEJOVOZODODOTETEL"), Qt::CaseInsensitive) == 0;
        AdatbazisTranzakcio tr(db);
        QSqlQuery q = PontosLekerdezes(db);
        const QString oszlopok = bejovo
                                     ? QStringLiteral("tmp.id, tmp.mennyiseg, tmp.netto")
                                     : QStringLiteral("tmp.id, tmp.mennyiseg, tmp.origegysegarnetto, tmp.kedvezmeny");
        LekerdezesFuttatas(q, QStringLiteral("select ") + oszlopok
                                  + QStringLiteral(", (select a.kulcs from afakulcs a where a.id=tmp.afakod) "
                                                   "tmpafaszazalek from ")
                                  + tempTabla + QStringLiteral(" tmp order by tmp.id"));
        QSqlQuery u = PontosLekerdezes(db);
        while (q.next()) {
            const Decimal mennyiseg = Decimal::FromVariant(q.value(1));
            if (mennyiseg.IsZero())
                throw std::domain_error("zero quantity");
            if (bejovo) {
                const Decimal kulcs = Decimal::FromVariant(q.value(3));
                const Decimal netto = Kerekites(osszegTizedes, szorzo * Decimal::FromVariant(q.value(2)));
                const Decimal afa = SzazalekErtek(osszegTizedes, netto, kulcs);
                const Decimal brutto = netto + afa;
                LekerdezesFuttatas(u,
                                   QStringLiteral("update ") + tempTabla
                                       + QStringLiteral(" set netto=?, afa=?, brutto=?, egysegarnetto=?, "
                                                        "egysegarbrutto=? where id=?"),
                                   {netto.ToVariant(), afa.ToVariant(), brutto.ToVariant(),
                                    (netto / mennyiseg).ToVariant(), (brutto / mennyiseg).ToVariant(), q.value(0)});
                continue;
            }
            const Decimal kulcs = Decimal::FromVariant(q.value(4));
            const Decimal kedvezmeny = Decimal::FromVariant(q.value(3));
            const Decimal origNetto = Kerekites(egysegarTizedes, Decimal::FromVariant(q.value(2)) * szorzo);
            const Decimal origBrutto = Kerekites(egysegarTizedes,
                                                 origNetto + SzazalekErtek(egysegarTizedes, origNetto, kulcs));
            const Decimal egysegNetto = Kerekites(egysegarTizedes, origNetto - kedvezmeny / Decimal(100) * origNetto);
            const Decimal netto = Kerekites(osszegTizedes, egysegNetto * mennyiseg);
            const Decimal afa = SzazalekErtek(osszegTizedes, netto, kulcs);
            const Decimal brutto = netto + afa;
            LekerdezesFuttatas(u,
                               QStringLiteral("update ") + tempTabla
                                   + QStringLiteral(" set origegysegarnetto=?, origegysegarbrutto=?, egysegarnetto=?, "
                                                    "netto=?, afa=?, brutto=?, egysegarbrutto=? where id=?"),
                               {origNetto.ToVariant(), origBrutto.ToVariant(), egysegNetto.ToVariant(),
                                netto.ToVariant(), afa.ToVariant(), brutto.ToVariant(),
                                (brutto / mennyiseg).ToVariant(), q.value(0)});
        }
        tr.commit();
        return true;
    } catch (const std::exception&) {
        FigyelmeztetoUzenet(QStringLiteral("A tételek automatikus átváltása nem sikerült! Kézi átváltás szükséges!"));
        return false;
    }
}

void UtolsoArInformacio(QSqlDatabase db, int ugyfelId, int termekId, const QString& termekNev, QString& szoveg)
{
    szoveg = QStringLiteral("Nincs megjeleníthető árinformáció!");
    if (ugyfelId <= 0 || (termekId <= 0 && termekNev.trimmed().isEmpty()))
        return;
    try {
        QString sql = QStringLiteral("select sz.kelt,sz.devizanem,sz.tizedesbeallitasok,szt.origegysegarnetto,"
                                     "szt.origegysegarbrutto,szt.egysegarnetto,szt.egysegarbrutto,szt.kedvezmeny "
                                     "from zododotetel szt, zododo sz where sz.id=szt.fejid and sz.tipusinfo<>'F' "
                                     "and sz.ugyfelid=? ");
        QVariantList ertekek{ugyfelId};
        if (termekId > 0) {
            sql += QStringLiteral("and szt.termekid=? ");
            ertekek << termekId;
        } else {
            sql += QStringLiteral("and szt.termeknev=? ");
            ertekek << termekNev;
        }
        sql += QStringLiteral("order by sz.kelt desc, sz.id desc limit 1");
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q, sql, ertekek);
        if (!q.next())
            return;
        const QChar cr = QLatin1Char('\r');
        const QString deviza = q.value(1).toString();
        const int tizedes = TizedesBeallitasBontas(q.value(2).toString()).Egysegar;
        const auto ar = [&](int oszlop) {
            return SzamFormazas(tizedes, Decimal::FromVariant(q.value(oszlop))) + QLatin1Char(' ') + deviza;
        };
        szoveg = QStringLiteral("Ennél a partnernél alkalmazott legutóbbi eladási ár - számla (")
                 + q.value(0).toDate().toString(QStringLiteral("yyyy.MM.dd.")) + QStringLiteral("):") + cr
                 + QStringLiteral("Nettó: ") + ar(5) + QStringLiteral(", Bruttó: ") + ar(6);
        const Decimal kedvezmeny = Decimal::FromVariant(q.value(7));
        if (!(kedvezmeny * Decimal(100)).Csonkit(0).IsZero()) {
            szoveg += cr
                      + (kedvezmeny.Sign() > 0 ? QStringLiteral("Kedvezmény: ") + SzamFormazas(2, kedvezmeny)
                                               : QStringLiteral("Felár: ") + SzamFormazas(2, kedvezmeny.Abs()))
                      + QStringLiteral("%, eredeti egységár:") + cr + QStringLiteral("Nettó: ") + ar(3)
                      + QStringLiteral(", Bruttó: ") + ar(4);
        }
    } catch (const std::exception&) {
        szoveg.clear();
    }
}
