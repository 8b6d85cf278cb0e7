/*
 * Selects the number pad of an invoice and produces the invoice's number. During editing the pad
 * comes from the menu, from an offer or from an inherited prefix, and ZododoszamBeallitas writes a
 * provisional number without any lock. At issue SzamlaszamKiadas locks the pad, reads the stored
 * invoices and returns either the final number or an error text. Both find the pad through
 * TombOlvasas, where ForrasElotagKell puts the inherited prefix before BizonylattombId.
 * SzamlaszamKiadas has to run in the transaction that stores the invoice, because its locks end
 * with that transaction.
 */
#include "invoice/szamlaszamozas.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/lekerdezes.h"
#include "core/szovegrutinok.h"
#include "core/uzenet.h"

namespace {

// The advisory lock of an inherited prefix that has no pad; the second key is made from the
// prefix and the year.
constexpr int kElotagZarKulcs = 0x5a53454c;

// Looks the currency up without regard to case or outer spaces, so " eur " finds EUR. A blank or
// unknown name gives 0.
int DevizaId(QSqlDatabase db, const QString& deviza)
{
    if (deviza.trimmed().isEmpty())
        return 0;
    QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select id from devizanem where lower(megnevezes) = lower(?)"),
                                     {deviza.trimmed()});
    return q.next() ? q.value(0).toInt() : 0;
}

// The type is checked too, so the id of another document type's pad is not accepted.
bool SzamlaTombLetezik(QSqlDatabase db, int tombId)
{
    QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select 1 from bizonylattomb where id = ? and tipus = ?"),
                                     {tombId, SzamlaTombTipus});
    return q.next();
}

} // namespace

// A number of exactly SzamlaszamHossz characters still fits. The warning is shown here, so a
// caller only has to stop on false.
bool SzamlaszamElfer(const QString& zododoSzam)
{
    if (zododoSzam.size() <= SzamlaszamHossz)
        return true;
    FigyelmeztetoUzenet(BizonylatszamTulHosszuUzenet(zododoSzam, SzamlaszamHossz));
    return false;
}

bool ZododoszamLathato(const QString& zododoSzam)
{
    return !zododoSzam.startsWith(FelretettSzamElotag);
}

// The slash stays in the result: "A2024/15" gives "A2024/". A number without a slash comes back
// whole.
QString ElotagEvResz(const QString& zododoSzam)
{
    const qsizetype perjel = zododoSzam.indexOf(u'/');
    return perjel < 0 ? zododoSzam : zododoSzam.left(perjel + 1);
}

TBizonylattombMenu SzamlaTombMenuBetoltese(QSqlDatabase db, TSzamlaAllapot& a)
{
    TBizonylattombMenu m = BizonylattombMenu(db, SzamlaTombTipus);
    bool listan = false;
    for (const TBizonylattombMenu::Tetel& t : m.Tetelek)
        listan = listan || t.Id == a.BizonylattombId;
    // A pad that is no longer in the menu is replaced by the menu's default; a valid choice is
    // kept.
    if (!listan)
        a.BizonylattombId = m.AlapId;
    // With fewer than two pads there is nothing to choose from.
    a.TombValaszthato = m.Tetelek.size() >= 2;
    return m;
}

int TombMenuPipalt(QSqlDatabase db, const TSzamlaAllapot& a)
{
    if (!a.ForrasElotagKell)
        return a.BizonylattombId;
    // An empty inherited prefix matches a pad whose prefix is null or empty. Such a pad sorts
    // first, so if the first row has a prefix, no pad matches and the result is 0.
    if (a.ForrasElotag.isEmpty()) {
        QSqlQuery q = LekerdezesFuttatas(db,
                                         QStringLiteral("select id, coalesce(elotag, '') from bizonylattomb "
                                                        "where tipus = ? order by elotag nulls first limit 1"),
                                         {SzamlaTombTipus});
        return q.next() && q.value(1).toString().isEmpty() ? q.value(0).toInt() : 0;
    }
    QSqlQuery q = LekerdezesFuttatas(
        db,
        QStringLiteral("select id from bizonylattomb where tipus = ? and lower(elotag) = lower(?) order by id limit 1"),
        {SzamlaTombTipus, a.ForrasElotag});
    return q.next() ? q.value(0).toInt() : 0;
}

bool BizonylattombMenuValasztas(QSqlDatabase db, TSzamlaAllapot& a, int tombId)
{
    // An unknown pad is refused before anything in the state changes.
    if (tombId <= 0 || !SzamlaTombLetezik(db, tombId))
        return false;
    a.BizonylattombId = tombId;
    // An explicit choice ends the inherited prefix. This must come before the number is set, or
    // TombOlvasas would still use the inherited one.
    a.ForrasElotagKell = false;
    ZododoszamBeallitas(db, a, false);
    return true;
}

void BizonylatTombFelajanlasMeghivasa(QSqlDatabase db, TSzamlaAllapot& a)
{
    // While an invoice with an inherited prefix is loading, no pad is offered, so the prefix is
    // kept.
    if (!(a.ForrasElotagKell && a.BetoltesFolyamatban)) {
        // Only the pads of the menu count; without an offer the choice in hand stays.
        TBizonylattombMenu menu = BizonylattombMenu(db, SzamlaTombTipus);
        menu.AlapId = 0;
        const int tomb = BizonylattombValasztas(db, menu, SzamlaTombTipus, a.SzallitoiProfilId,
                                                DevizaId(db, a.Fej.Devizanem), a.Fej.FizmodKod);
        if (tomb != 0) {
            a.BizonylattombId = tomb;
            // During loading this point is reached only with the flag already false, so the reset
            // matters only afterwards, when an offered pad replaces the inherited prefix.
            if (!a.BetoltesFolyamatban)
                a.ForrasElotagKell = false;
        }
    }
    // Runs even without an offer, because the number also depends on the year of the issue date.
    ZododoszamBeallitas(db, a, false);
}

namespace {

// The pad's row; with zar it stays locked until the transaction ends (the lock the numbering
// of every document pad takes), so a second workstation's number of this pad waits for this
// invoice to be stored or rolled back.
TSzamlaTomb TombOlvasas(QSqlDatabase db, const TSzamlaAllapot& a, bool zar)
{
    const QString zarolas = zar ? QStringLiteral(" for update") : QString();
    TSzamlaTomb t;
    QSqlQuery q(db);
    if (a.ForrasElotagKell) {
        // The prefix is set before the lookup, so it is returned even when no pad has it; Id then
        // stays as TSzamlaTomb sets it.
        t.Elotag = a.ForrasElotag;
        q = LekerdezesFuttatas(db,
                               QStringLiteral("select id, nyitosorszam from bizonylattomb where tipus = ? "
                                              "and lower(coalesce(elotag, '')) = lower(?) order by id limit 1")
                                   + zarolas,
                               {SzamlaTombTipus, SzovegErtek(a.ForrasElotag)});
        if (q.next()) {
            t.Id = q.value(0).toInt();
            t.NyitoSorszam = q.value(1).toInt();
        }
        return t;
    }
    q = LekerdezesFuttatas(db,
                           QStringLiteral("select coalesce(elotag, ''), nyitosorszam from bizonylattomb "
                                          "where id = ? and tipus = ?")
                               + zarolas,
                           {a.BizonylattombId, SzamlaTombTipus});
    if (q.next()) {
        t.Id = a.BizonylattombId;
        t.Elotag = q.value(0).toString();
        t.NyitoSorszam = q.value(1).toInt();
    }
    return t;
}

} // namespace

TSzamlaTomb SzamlaTombAdatai(QSqlDatabase db, const TSzamlaAllapot& a)
{
    return TombOlvasas(db, a, false);
}

void ZododoszamBeallitas(QSqlDatabase db, TSzamlaAllapot& a, bool felretett)
{
    TSzamlaFej& f = a.Fej;
    // The year comes from the issue date, not from today's date.
    f.ZododoEv = f.Kelt.year();
    const TSzamlaTomb t = SzamlaTombAdatai(db, a);
    // A set-aside invoice uses up no serial: it gets a random code as its number. Prefix and year
    // are kept in HivatkozasiSzam, for example "A2024/", so its pad can still be told.
    if (felretett) {
        f.HivatkozasiSzam = t.Elotag + QString::number(f.ZododoEv) + u'/';
        f.ZododoSorszam = 0;
        f.ZododoSzam = FelretettSzamElotag + VeletlenKod(FelretettKodHossz);
        return;
    }
    // Only a preview: nothing is locked, so another workstation may be shown the same number.
    f.ZododoSorszam = UtolsoBizonylatszam(db, QStringLiteral("ZODODO"), f.ZododoEv, t.Elotag, t.NyitoSorszam);
    f.ZododoSzam = SorszamFormazas(f.ZododoEv, f.ZododoSorszam, t.Elotag);
}

TBizonylatszam SzamlaszamKiadas(QSqlDatabase db, const TSzamlaAllapot& a)
{
    TBizonylatszam b;
    const TSzamlaTomb t = TombOlvasas(db, a, true);
    // A missing pad is an error only when it was chosen by id. An inherited prefix may be numbered
    // without a pad.
    if (t.Id == 0 && !a.ForrasElotagKell) {
        b.Hiba = BizonylattombToroltUzenet;
        return b;
    }
    b.Ev = a.Fej.Kelt.year();
    // An inherited prefix without a pad of its own: the same exclusion per prefix and year.
    if (t.Id == 0)
        LekerdezesFuttatas(db, QStringLiteral("select pg_advisory_xact_lock(?, hashtext(lower(?)))"),
                           {kElotagZarKulcs, t.Elotag + QString::number(b.Ev)});
    // The next serial and the pad's latest issue date in one read, after the lock: an invoice of
    // the pad stored meanwhile by another workstation counts for both. Only issued invoices
    // count, the prefix taken literally (as UtolsoBizonylatszam does).
    const QString resz = t.Elotag + QString::number(b.Ev) + u'/';
    // The closing slash in the searched text keeps the year whole, so serials of a longer prefix
    // or number are not counted.
    QSqlQuery q = LekerdezesFuttatas(
        db,
        QStringLiteral("select max(zododosorszam), max(kelt) from zododo "
                       "where tipusinfo = 'G' and starts_with(lower(zododoszam), lower(?))"),
        {resz});
    // An aggregate without grouping gives one row even when no invoice matches; both values are
    // then null.
    q.next();
    // The first invoice of a prefix and year takes the pad's opening serial, later ones the
    // highest plus one: after 41 comes 42.
    b.Sorszam = q.value(0).isNull() ? t.NyitoSorszam : q.value(0).toInt() + 1;
    b.Szam = SorszamFormazas(b.Ev, b.Sorszam, t.Elotag);
    // The same day as the latest invoice is allowed, only an earlier one is refused, which keeps
    // dates in step with serials. On error Szam is cleared but Ev and Sorszam stay filled, so
    // callers must look at Hiba.
    if (!q.value(1).isNull() && a.Fej.Kelt < q.value(1).toDate()) {
        b.Hiba = KeltKorabbiUzenet(resz, q.value(1).toDate());
        b.Szam.clear();
    } else if (b.Szam.size() > SzamlaszamHossz) {
        b.Hiba = BizonylatszamTulHosszuUzenet(b.Szam, SzamlaszamHossz);
        b.Szam.clear();
    }
    return b;
}

// Expects the prefix with year and slash, as in "A2024/", and puts it into the message unchanged.
QString KeltKorabbiUzenet(const QString& elotagEv, const QDate& utolso)
{
    return QStringLiteral("A(z) \"") + elotagEv
           + QStringLiteral("\" számlatömbben kiállított számlák miatt a számla kelte nem lehet korábbi "
                            "a következő dátumnál: ")
           + utolso.toString(QStringLiteral("yyyy.MM.dd."));
}
