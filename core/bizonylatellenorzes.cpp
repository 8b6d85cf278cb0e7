/*
 * Decides whether an invoice operation may go on, from the rows of the company database and two
 * switches read with GetRegFuggo. The cancel/modify check and the debt check show their own
 * warnings; the cash limit, tax number and discount checks only return an answer for the caller to
 * act on. Read failures also split them: the last two functions catch the exception and answer 0,
 * the others let it through. Amounts in different currencies are brought to the home currency
 * through the rate stored with each document before they are added.
 */
#include "core/bizonylatellenorzes.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"
#include "core/uzenet.h"

namespace {

// Shared by both switches, whose defaults differ: the cash limit check is on until it is set to
// something else, the debt warning is off until it is set to "1".
const QString kBeallitasSzekcio = QStringLiteral("Beállítások");

// A NULL date gives empty text, so the due date in the warning is then left blank.
QString HataridoSzoveg(const QVariant& v)
{
    return v.toDate().toString(QStringLiteral("yyyy.MM.dd."));
}

} // namespace

// Works outwards from the invoice: first its own mark, then the invoices that refer to it, last
// the ones that refer to its modifiers. The first obstacle found is shown and ends the check.
bool StornoModositasEllenorzes(QSqlDatabase db, const QString& zododoSzam, QChar muvelet)
{
    const bool storno = muvelet == QLatin1Char('S');
    QSqlQuery q = PontosLekerdezes(db);
    // The draft filter also drops rows whose tipusinfo is NULL, as the comparison is then not
    // true.
    LekerdezesFuttatas(q, QStringLiteral("select hivatkozasjelzo from zododo where tipusinfo<>'F' and zododoszam=?"),
                       {zododoSzam});
    if (!q.next())
        return false;
    // A NULL mark becomes empty text and so counts as an ordinary invoice.
    const QString sajatJel = q.value(0).toString().trimmed();
    if (sajatJel == QLatin1String("S")) {
        FigyelmeztetoUzenet(storno ? QStringLiteral("Érvénytelenítő számlát nem lehet érvényteleníteni!")
                                   : QStringLiteral("Érvénytelenítő számlát nem lehet módosítani (helyesbíteni)!"));
        return false;
    }
    // Cancelling a modifying invoice stays allowed, and has to: the loop at the end asks for
    // exactly that before the original can be touched.
    if (sajatJel == QLatin1String("H") && !storno) {
        FigyelmeztetoUzenet(QStringLiteral("Módosító (helyesbítő) számlát nem lehet módosítani (helyesbíteni)!"));
        return false;
    }

    LekerdezesFuttatas(q,
                       QStringLiteral("select id,hivatkozasjelzo,zododoszam from zododo where tipusinfo<>'F' "
                                      "and hivatkozasiszam=? order by id"),
                       {zododoSzam});
    // The modifiers are gathered first because q is used again for the queries below, and running
    // a new one discards the rows not read yet.
    QStringList modositok;
    while (q.next()) {
        const QString jel = q.value(1).toString().trimmed();
        // One cancelling invoice blocks both actions, whatever else refers to this invoice.
        if (jel == QLatin1String("S")) {
            FigyelmeztetoUzenet(
                storno ? QStringLiteral("Már érvénytelenített számlát nem lehet ismét érvényteleníteni!")
                       : QStringLiteral("Már érvénytelenített számlát nem lehet módosítani (helyesbíteni)!"));
            return false;
        }
        if (jel == QLatin1String("H"))
            modositok << q.value(2).toString();
    }
    for (const QString& modosito : modositok) {
        // A modifier is out of the way once a cancelling invoice refers to its number. Example: B
        // modifies A, so A is locked; when C cancels B, this query finds C and A is free again.
        // With several open modifiers, the message names the one with the lowest id.
        LekerdezesFuttatas(q,
                           QStringLiteral("select id from zododo where tipusinfo<>'F' and hivatkozasiszam=? "
                                          "and hivatkozasjelzo='S'"),
                           {modosito});
        if (!q.next()) {
            FigyelmeztetoUzenet(
                QStringLiteral("Ezt a számlát nem lehet ")
                + (storno ? QStringLiteral("érvényteleníteni") : QStringLiteral("módosítani (helyesbíteni)"))
                + QStringLiteral(", ameddig a számlát érintő helyesbítő számlát (") + modosito
                + QStringLiteral(") nem érvényteleníti!"));
            return false;
        }
    }
    return true;
}

Decimal KeszpenzLimit()
{
    return Decimal(1500000);
}

bool KeszpenzLimitEllenorzes(QSqlDatabase db, const std::optional<VevoAdoszamok>& vevo, int ugyfelId, int vegTizedes,
                             const Decimal& arfolyam, const QString& deviza, const Decimal& netto, const Decimal& afa,
                             const QDate& kelt)
{
    if (kelt < QDate(2013, 1, 1))
        return true;
    // Any stored value other than "1" switches the check off, not only "0".
    if (GetRegFuggo(true, kBeallitasSzekcio, QStringLiteral("Készpénzfizetés limit figyelése"), QStringLiteral("1"))
        != QLatin1String("1"))
        return true;
    // Without buyer data neither exemption can apply and the limit is checked. An empty tax number
    // does not exempt; only a single hyphen does.
    if (vevo) {
        if (vevo->Adoszam.trimmed() == QLatin1String("-"))
            return true;
        if (!vevo->EuAdoszam.trimmed().isEmpty())
            return true;
    }

    // Net and VAT are rounded separately, which can differ from rounding their sum: with 0
    // decimals 100.4 + 27.4 gives 100 + 27 = 127, while 127.8 would give 128.
    Decimal osszeg = Kerekites(vegTizedes, netto) + Kerekites(vegTizedes, afa);
    // The home currency gets cash rounding and no rate; another currency is converted, so 1000 at
    // a rate of 400 counts as 400000.
    if (deviza.trimmed().compare(Main().FoDevizaNev.trimmed(), Qt::CaseInsensitive) == 0)
        osszeg = KeszpenzKerekites(osszeg);
    else
        osszeg = osszeg * arfolyam;

    // With no stored partner there are no earlier invoices to add, and the document is measured
    // against the limit alone.
    if (ugyfelId > 0) {
        // The whole month of the issue date, its last day included to midnight.
        const QDate elso(kelt.year(), kelt.month(), 1);
        QSqlQuery q = PontosLekerdezes(db);
        // The upper bound is the first moment of the next month and is itself excluded: for 31
        // January the range runs from 1 January 0:00 to just before 1 February 0:00, so a time of
        // day on the last day still counts.
        LekerdezesFuttatas(q,
                           QStringLiteral("select sum(sz.fizetendo*sz.arfolyam) sumfizetendo from zododo sz, fizmod f "
                                          "where sz.fizmodkod=f.id and f.kp='T' and sz.ugyfelid=? "
                                          "and sz.tipusinfo<>'F' and sz.kelt>=? and sz.kelt<?"),
                           {ugyfelId, elso.startOfDay(), elso.addMonths(1).startOfDay()});
        // A sum without grouping returns one row even when no invoice matches; its value is then
        // NULL.
        if (q.next())
            osszeg += Decimal::FromVariant(q.value(0));
    }
    // Exactly 1 500 000 still passes.
    return osszeg <= KeszpenzLimit();
}

// Builds the two lists first and puts the heading sentence before them at the end, since the total
// is known only then.
QString VevoKintlevosegSzoveg(QSqlDatabase db, int ugyfelId, int kihagyottDijbekeroId)
{
    if (ugyfelId <= 0)
        return {};
    const MainAllapot& m = Main();
    const QChar cr = QLatin1Char('\r');
    QString szoveg;
    Decimal osszes;

    QSqlQuery q = PontosLekerdezes(db);
    // Partly paid invoices count with their remainder. The join supplies the decimals for display,
    // so an invoice whose currency has no row in devizanem is neither listed nor added.
    LekerdezesFuttatas(q,
                       QStringLiteral("select sz.id,sz.zododoszam,sz.devizanem,sz.arfolyam,"
                                      "(sz.fizetendo-sz.kiegyenlitve) as calckintlevoseg,sz.esedekesseg,d.tizedesveg "
                                      "from zododo sz, devizanem d "
                                      "where lower(d.megnevezes)=lower(sz.devizanem) and sz.fizetendo>0 "
                                      "and sz.kiegyenlites is null and sz.tipusinfo<>'F' and sz.ugyfelid=? "
                                      "order by sz.zododoszam"),
                       {ugyfelId});
    bool elso = true;
    while (q.next()) {
        if (elso) {
            szoveg += cr + QStringLiteral("Számlák kintlévősége:");
            elso = false;
        }
        const QString deviza = q.value(2).toString();
        const Decimal nyitott = Decimal::FromVariant(q.value(4));
        // The line shows the amount in the invoice's own currency and decimals; only the total is
        // in the home currency.
        szoveg += cr + q.value(1).toString() + QStringLiteral(": ") + SzamFormazas(q.value(6).toInt(), nyitott)
                  + QLatin1Char(' ') + deviza + QLatin1Char('\t') + QStringLiteral("(fizetési határidő: ")
                  + HataridoSzoveg(q.value(5)) + QLatin1Char(')');
        // Converted and rounded item by item: with 0 home decimals, 10.50 at a rate of 400.10 is
        // 4201.05 and adds 4201.
        osszes += Kerekites(m.FoDevizaTizedesVeg, nyitott * Decimal::FromVariant(q.value(3)));
    }

    QString sql = QStringLiteral("select d.id,d.devizanem,d.arfolyam,d.fizetendo,d.esedekesseg,de.tizedesveg "
                                 "from dijbekero d, devizanem de "
                                 "where lower(de.megnevezes)=lower(d.devizanem) and d.fizetendo>0 "
                                 "and d.statusz is null and d.ugyfelid=? ");
    QVariantList ertekek{ugyfelId};
    // The condition and its value have to be added together, because the values are matched to the
    // question marks by position.
    if (kihagyottDijbekeroId != 0) {
        sql += QStringLiteral("and d.id<>? ");
        ertekek << kihagyottDijbekeroId;
    }
    sql += QStringLiteral("order by d.id");
    LekerdezesFuttatas(q, sql, ertekek);
    elso = true;
    while (q.next()) {
        if (elso) {
            // Leaves an empty line between the two lists, and is skipped when there were no
            // invoices.
            if (!szoveg.isEmpty())
                szoveg += cr;
            szoveg += cr + QStringLiteral("Rendezetlen díjbekérők sorszáma:");
            elso = false;
        }
        const Decimal fizetendo = Decimal::FromVariant(q.value(3));
        szoveg += cr + q.value(0).toString() + QStringLiteral(": ") + SzamFormazas(q.value(5).toInt(), fizetendo)
                  + QLatin1Char(' ') + q.value(1).toString() + QLatin1Char('\t')
                  + QStringLiteral("(fizetési határidő: ") + HataridoSzoveg(q.value(4)) + QLatin1Char(')');
        osszes += Kerekites(m.FoDevizaTizedesVeg, fizetendo * Decimal::FromVariant(q.value(2)));
    }

    if (szoveg.isEmpty())
        return {};
    return QStringLiteral("Figyelem! Az ügyfélnek ") + SzamFormazas(m.FoDevizaTizedesVeg, osszes) + QLatin1Char(' ')
           + m.FoDevizaNev + QStringLiteral(" kintlévősége van!") + cr + szoveg;
}

void VevoKintlevosegEllenorzes(QSqlDatabase db, int ugyfelId, int kihagyottDijbekeroId)
{
    if (ugyfelId <= 0)
        return;
    // Read before the queries, so a switched-off check costs no database work.
    if (GetRegFuggo(true, kBeallitasSzekcio, QStringLiteral("Vevo kintlevoseg ellenorzese"), QStringLiteral("0"))
        != QLatin1String("1"))
        return;
    const QString szoveg = VevoKintlevosegSzoveg(db, ugyfelId, kihagyottDijbekeroId);
    if (!szoveg.isEmpty())
        FigyelmeztetoUzenet(szoveg);
}

int AdoszamDuplikacioEllenorzes(QSqlDatabase db, const QString& adoszam, const QString& euAdoszam, int kihagyottId)
{
    const QString ado = adoszam.trimmed();
    const QString eu = euAdoszam.trimmed();
    // Letter case never mattered to the old server's comparison; the tax number is looked for
    // over every partner before the EU number, so an EU match of an earlier row cannot hide it.
    const auto foglalt = [&](const QString& oszlop, const QString& ertek) {
        // Without this, partners whose tax number is a lone hyphen would all count as duplicates
        // of each other.
        if (QString(ertek).remove(QLatin1Char('-')).isEmpty())
            return false;
        QSqlQuery q = PontosLekerdezes(db);
        // Only the column name is put into the text, and it comes from the two literals below; the
        // number typed by the user is bound.
        LekerdezesFuttatas(
            q,
            QStringLiteral("select 1 from ugyfel where id>0 and id<>? and lower(trim(%1))=lower(?) limit 1")
                .arg(oszlop),
            {kihagyottId, ertek});
        return q.next();
    };
    try {
        if (foglalt(QStringLiteral("adoszam"), ado))
            return 1;
        if (foglalt(QStringLiteral("euadoszam"), eu))
            return 2;
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
}

int NincsKedvezmenyEllenorzes(QSqlDatabase db, int termekId, const QString& tempTabla)
{
    try {
        QSqlQuery q = PontosLekerdezes(db);
        // The two branches return different ids: the product's own here, the id of the line in the
        // line table further down.
        if (termekId > 0) {
            LekerdezesFuttatas(q, QStringLiteral("select t.id,t.nincskedvezmeny from termek t where t.id=?"),
                               {termekId});
            return q.next() && q.value(1).toString().trimmed() == QLatin1String("T") ? termekId : 0;
        }
        // Must come before the name is joined into the query, since a table name cannot be bound
        // as a parameter.
        SqlNevEllenorzes(tempTabla);
        LekerdezesFuttatas(q, QStringLiteral("select tmp.id,t.nincskedvezmeny from ") + tempTabla
                                  + QStringLiteral(" tmp, termek t where tmp.termekid=t.id and t.nincskedvezmeny='T' "
                                                   "and tmp.kedvezmeny>0 order by tmp.id"));
        // The ordering by tmp.id makes the reported line the one with the lowest id when several
        // break the rule.
        return q.next() ? q.value(0).toInt() : 0;
    } catch (const std::exception&) {
        return 0;
    }
}
