/*
 * Prepares and starts the XML export of invoices for a period. The prefix list offers the choices
 * for the invoice filter, and the path functions keep a separate file location for each company.
 * NavEllenorzesEllenorzes checks the entered values without touching the database, and
 * ZododokFeladasaOk turns them into an AdougySzures and hands that to AdougyXmlKeszites.
 * NavEllenorzesFajlKeszites is a shorter way into the same export for callers that have no filter
 * fields.
 */
#include "invoice/navellenorzes.h"

#include <QDir>
#include <QSqlQuery>
#include <exception>

#include "core/lekerdezes.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "core/uzenet.h"
#include "invoice/adougyexport.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSzakasz = u"NAV ELL"_s;

// The company id is part of the key, so company 3 uses "MainFile CÉGID3". Reading and saving must
// both build it here, or a saved path wouldn't be found again.
QString UtvonalKulcs(int cegId)
{
    return u"MainFile CÉGID"_s + QString::number(cegId);
}

} // namespace

QStringList NavEllenorzesElotagok(const QSqlDatabase& db, bool interaktiv)
{
    QStringList l{NavEllenorzesMinden};
    if (!interaktiv)
        return l;
    if (RekordokSzama(db, u"id"_s, u"zododo"_s, u"length(zododoszam) = 10 and tipusinfo in ('G', 'E')"_s) > 0)
        l << NavEllenorzesElotagNelkul;
    // Seven characters are enough to tell one-letter from two-letter prefixes: "AB2024/00017"
    // gives "AB2024/", with the slash seventh, so "AB"; "A2024/00017" gives "A2024/0", so "A".
    QSqlQuery q = LekerdezesFuttatas(db, u"select distinct substring(zododoszam from 1 for 7) as elotag from zododo "
                                         "where tipusinfo in ('G', 'E') and length(zododoszam) > 10 order by 1"_s);
    while (q.next()) {
        const QString eleje = q.value(0).toString();
        const QString elotag = eleje.mid(6, 1) == u"/"_s ? eleje.left(2) : eleje.left(1);
        // The SQL distinct still includes the year, so "AB2023/" and "AB2024/" both arrive here
        // and shrink to the same "AB".
        if (!l.contains(elotag))
            l << elotag;
    }
    return l;
}

QString NavEllenorzesUtvonal(int cegId, const QString& programUtvonal)
{
    return GetRegFuggo(true, kSzakasz, UtvonalKulcs(cegId), QDir(programUtvonal).filePath(u"szamlak.xml"_s));
}

void NavEllenorzesUtvonalMentes(int cegId, const QString& utvonal)
{
    SetRegFuggo(true, kSzakasz, UtvonalKulcs(cegId), utvonal);
}

// Returns the first problem found, with the field it belongs to, or nullopt when all checks pass.
// Both dates are tested for validity before they are compared.
std::optional<NavEllenorzesHiany> NavEllenorzesEllenorzes(const NavEllenorzesAdatok& a)
{
    using M = NavEllenorzesHiany::Mezo;
    if (!a.kelttol.isValid())
        return NavEllenorzesHiany{M::Kelttol, u"Kérem, adja meg az adatszolgáltatás intervallumának kezdő dátumát!"_s};
    if (!a.keltig.isValid())
        return NavEllenorzesHiany{M::Keltig, u"Kérem, adja meg az adatszolgáltatás intervallumának záró dátumát!"_s};
    if (a.kelttol > a.keltig)
        return NavEllenorzesHiany{
            M::Keltig, u"Az adatszolgáltatás intervallumának záró dátuma nem lehett korábbi, mint a kezdő dátum!"_s};
    const QString ut = a.utvonal.trimmed();
    if (ut.isEmpty())
        return NavEllenorzesHiany{M::Utvonal, u"Kérem, adja meg a feladás fájl helyét és a fájl nevét!"_s};
    if (ut.right(4).toUpper() != u".XML"_s)
        return NavEllenorzesHiany{M::Utvonal, u"A megadott fájl csak XML kiterjesztésű lehet!"_s};
    return std::nullopt;
}

// A non-empty zododoSzam means a single-invoice export, which shows no messages here; the caller
// learns the outcome from the result alone.
NavEllenorzesEredmeny ZododokFeladasaOk(const QSqlDatabase& db, const NavEllenorzesAdatok& a, const QString& zododoSzam)
{
    const bool egy = !zododoSzam.isEmpty();
    AdougySzures sz;
    sz.ZododoSzam = zododoSzam;
    sz.Tol = a.kelttol;
    sz.Ig = a.keltig;
    sz.TeljesitesTol = a.teljesitestol;
    sz.TeljesitesIg = a.teljesitesig;
    // toInt gives 0 for an empty or non-numeric field.
    sz.SorszamTol = a.szamlasorszamtol.trimmed().toInt();
    sz.SorszamIg = a.szamlasorszamig.trimmed().toInt();
    // The two special choices are compared first, so they are never taken for a real prefix. For
    // "all" or an empty value, Tomb keeps its initial value.
    if (a.elotag == NavEllenorzesElotagNelkul) {
        sz.Tomb = AdougyTomb::ElotagNelkul;
    } else if (a.elotag != NavEllenorzesMinden && !a.elotag.isEmpty()) {
        sz.Tomb = AdougyTomb::Elotag;
        sz.Elotag = a.elotag;
    }
    NavEllenorzesEredmeny e;
    try {
        const AdougyEredmeny r = AdougyXmlKeszites(db, sz, a.utvonal.trimmed());
        e.ok = r.Ok;
        e.szamlakSzama = r.SzamlakSzama;
        if (r.NincsSzamla && !egy)
            FigyelmeztetoUzenet(u"Nincs feladható számla a megadott szűrőfeltételek szerint!"_s);
    } catch (const std::exception&) {
        if (!egy)
            FigyelmeztetoUzenet(u"A feladása során hiba lépett fel!"_s);
        // Drops anything already copied from the export, so a failure never returns ok with a
        // count.
        e = {};
    }
    return e;
}

// The prefix and number range stay unset, so they don't narrow the export. Checking dates and path
// is left to the caller.
bool NavEllenorzesFajlKeszites(const QSqlDatabase& db, const QString& zododoSzam, const QString& utvonal,
                               const QDate& kelttol, const QDate& keltig, const QDate& teljesitestol,
                               const QDate& teljesitesig)
{
    NavEllenorzesAdatok a;
    a.utvonal = utvonal;
    a.kelttol = kelttol;
    a.keltig = keltig;
    a.teljesitestol = teljesitestol;
    a.teljesitesig = teljesitesig;
    return ZododokFeladasaOk(db, a, zododoSzam).ok;
}
