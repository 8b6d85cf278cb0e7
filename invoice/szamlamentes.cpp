/*
 * Saves the invoice held in the session tables as a final invoice or as a draft, and runs the
 * steps that follow a save. Elokeszites computes the header's totals and writes them to the
 * session; VeglegesMentes then assigns the number and copies header, lines and split address to
 * the stored tables in one transaction, trying again when the number was taken meanwhile.
 * Settlement, printing, reporting and e-mail come only after that commit, so their failure is
 * shown but does not undo the invoice. The header in the state object is shared by all these
 * steps, and the hooks passed in supply the checks, dialogs and output.
 */
#include "invoice/szamlamentes.h"

#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include "core/beallitasok.h"
#include "core/forditas.h"
#include "core/jogosultsag.h"
#include "core/kiegyenlites.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"
#include "core/uzenet.h"
#include "invoice/szamlaosszesites.h"
#include "invoice/szamlaszamozas.h"

namespace {

// These words are stored in a draft's EgyebInfo by FelretettForrasJelolo and read back by
// Visszahivatkozas. Changing one would cut drafts already stored from their source documents.
const QString EgyTeljigazolas = QStringLiteral("EGY_TELJIGAZOLAS");
const QString EgySzallitolevel = QStringLiteral("EGY_SZALLITOLEVEL");
const QString TobbSzallitolevel = QStringLiteral("TOBB_SZALLITOLEVEL");

// Counts all attempts, the first one included.
constexpr int kKiserletek = 3;
constexpr int kFizmodNyomtHossz = 43;

} // namespace

// An unknown id gives an empty name and the type's default flags. A flag counts as set only when
// the column holds exactly "T", so null reads as false.
TFizmod FizmodAdatai(QSqlDatabase db, int fizmodId)
{
    TFizmod f;
    QSqlQuery q = LekerdezesFuttatas(
        db, QStringLiteral("select megnevezes, kp, autokiegy, fizetvepecset from fizmod where id = ?"), {fizmodId});
    if (q.next()) {
        f.Nev = q.value(0).toString();
        f.Keszpenz = q.value(1).toString() == u"T";
        f.AutoKiegy = q.value(2).toString() == u"T";
        f.FizetvePecset = q.value(3).toString() == u"T";
    }
    return f;
}

namespace {

// The decimals used for the invoice totals; the line merge rounds by another column, tizedesresz.
int TizedesVeg(QSqlDatabase db, const QString& deviza)
{
    return GetDevizaTizedesMezo(db, 0, deviza, QStringLiteral("tizedesveg"));
}

// The header holds a provisional number of its issue year (not a draft's code).
bool Ideiglenes(const TSzamlaFej& f)
{
    // The year is checked against the issue date as well as the number's prefix. If a 2024 number
    // is in the header and the date is moved into 2025, the number no longer qualifies and
    // VeglegesMentes requests a new one.
    return !f.ZododoSzam.isEmpty() && ZododoszamLathato(f.ZododoSzam) && f.ZododoEv == f.Kelt.year()
           && ElotagEvResz(f.ZododoSzam).endsWith(QString::number(f.ZododoEv) + u'/');
}

// A missing hook counts as a passed check.
bool Ellenoriz(const TSzamlaMentesHorgok& h, int menet, bool felretett)
{
    return !h.Ellenorzes || h.Ellenorzes(menet, felretett);
}

// The columns of the stored tables but ID, as the session's copies (made LIKE them) have them.
// Read once per database and process: the schema of a company changes only when this program's
// version upgrades it at company entry, never under an open invoice window.
QHash<QString, QString> MasoltOszlopok(QSqlDatabase db)
{
    static QMutex zar;
    static QHash<QString, QHash<QString, QString>> tar;
    // One process can work with several company databases, so the cache is kept per host, port and
    // database name.
    const QString kulcs = db.hostName() + u'|' + QString::number(db.port()) + u'|' + db.databaseName();
    {
        // The lock covers only the lookup and, further down, the insert, not the query between
        // them. Two threads may both read the columns, and the second simply stores the same lists
        // again.
        const QMutexLocker l(&zar);
        const auto it = tar.constFind(kulcs);
        if (it != tar.constEnd())
            return *it;
    }
    // ID is left out so that each copied row gets a new one from its table. The same list later
    // serves as insert target and as select source, which keeps the columns paired.
    QSqlQuery q = LekerdezesFuttatas(
        db, QStringLiteral("select c.relname, string_agg(a.attname, ',' order by a.attnum) from pg_attribute a "
                           "join pg_class c on c.oid = a.attrelid where c.oid in ('zododo'::regclass, "
                           "'zododotetel'::regclass, 'cimbontas'::regclass) and a.attnum > 0 and not a.attisdropped "
                           "and a.attname <> 'id' group by c.relname"));
    QHash<QString, QString> o;
    while (q.next())
        o.insert(q.value(0).toString(), q.value(1).toString());
    // The copy needs the lists of all three tables; an incomplete answer is refused before it can
    // reach the cache.
    if (o.size() != 3)
        throw AdatbazisHiba(QStringLiteral("A számlatáblák oszlopai nem olvashatók!"));
    const QMutexLocker l(&zar);
    tar.insert(kulcs, o);
    return o;
}

// The source documents that get the invoice's number: the opened sources, else those a
// reopened draft's marker names. The table is one of the two fixed names, the ids parsed as
// whole numbers.
struct TVisszahivatkozas {
    QString Tabla;
    QList<int> Idk;
};

// Returns nothing when the invoice has no source to mark. A list that cannot be parsed throws
// instead, which rolls the save back rather than leaving the source documents without the
// invoice's number.
std::optional<TVisszahivatkozas> Visszahivatkozas(const TSzamlaAllapot& a)
{
    const QString tipus = a.Nyitas.ForrasTipus.toUpper();
    if ((tipus == ForrasSzallitolevel || tipus == ForrasTeljigazolas) && a.Nyitas.ForrasId != 0) {
        // A single source is opened by its id alone; when a list is present, it decides and the
        // single id is not added.
        if (a.Nyitas.ForrasIdLista.trimmed().isEmpty())
            return TVisszahivatkozas{tipus.toLower(), {a.Nyitas.ForrasId}};
        const auto idk = IdListaErtelmezes(a.Nyitas.ForrasIdLista);
        if (!idk)
            throw AdatbazisHiba(QStringLiteral("Hibás forrásbizonylat-lista: ") + a.Nyitas.ForrasIdLista);
        return TVisszahivatkozas{tipus.toLower(), *idk};
    }
    if (!a.FelretettZododoForras)
        return std::nullopt;
    // The marker is a word, a bar and the ids: "EGY_SZALLITOLEVEL|12" leads to table szallitolevel
    // and id 12. Text without a bar or with another word names no source.
    const qsizetype jel = a.ForrasEgyebInfo.indexOf(u'|');
    if (jel < 0)
        return std::nullopt;
    const QString fajta = a.ForrasEgyebInfo.left(jel);
    QString tabla;
    if (fajta == TobbSzallitolevel || fajta == EgySzallitolevel)
        tabla = QStringLiteral("szallitolevel");
    else if (fajta == EgyTeljigazolas)
        tabla = QStringLiteral("teljigazolas");
    else
        return std::nullopt;
    // The stored text reaches SQL only as whole numbers.
    const auto idk = IdListaErtelmezes(a.ForrasEgyebInfo.mid(jel + 1));
    if (!idk)
        throw AdatbazisHiba(QStringLiteral("Hibás forrásbizonylat-jelölés a félretett számlán: ") + a.ForrasEgyebInfo);
    return TVisszahivatkozas{tabla, *idk};
}

void VisszahivatkozasIrasa(QSqlDatabase db, const TVisszahivatkozas& v, const QString& zododoSzam)
{
    // An empty list would produce "in ()", which is not valid SQL.
    if (v.Idk.isEmpty())
        return;
    // The number goes first because its placeholder stands in the set clause, ahead of those of
    // the ids.
    QVariantList ertekek{zododoSzam};
    QStringList jelek;
    for (int id : v.Idk) {
        ertekek << id;
        jelek << QStringLiteral("?");
    }
    LekerdezesFuttatas(db,
                       QStringLiteral("update %1 set zododokeszult = ?, buildno = buildno + 1 where id in (%2)")
                           .arg(v.Tabla, jelek.join(u',')),
                       ertekek);
}

// 23505 is PostgreSQL's code for a unique violation. The index name is checked too, because a
// repeated value in another unique index would not be cured by a new number.
bool SzamKutkozes(const AdatbazisHiba& e)
{
    return e.hiba().nativeErrorCode() == u"23505"
           && e.hiba().databaseText().contains(QStringLiteral("ix_zododo_zododoszam"), Qt::CaseInsensitive);
}

// The group of the header when it is still listed (or is the deleted group of the opened
// invoice); else 0.
int ListazottCsoport(QSqlDatabase db, const TSzamlaAllapot& a)
{
    if (a.Fej.Csoport1 <= 0)
        return 0;
    // True when the window was opened on a stored invoice itself, not on a source document. Only
    // then may a deleted group stay, and only if that stored invoice already carries it.
    const bool sajat = a.Nyitas.ForrasTipus.isEmpty() && a.Nyitas.ForrasId > 0;
    QSqlQuery q = LekerdezesFuttatas(db,
                                     QStringLiteral("select 1 from csoportok where id = ? and (torolt is null or "
                                                    "(? and id in (select csoport1 from zododo where id = ?)))"),
                                     {a.Fej.Csoport1, sajat, a.Nyitas.ForrasId});
    return q.next() ? a.Fej.Csoport1 : 0;
}

// A column of a copy given by the statement: its expression and the value bound to it (none
// for a literal).
struct TCsere {
    QString Kifejezes;
    // Left invalid when the expression has no placeholder. A null of a known type is still valid
    // and is bound, so it must not be used to mean "nothing to bind".
    QVariant Ertek;
};

// The select list of a copy: the columns, those of csere by their expressions (the bound values
// appended to ertekek in the list's order).
QString Valasztas(const QString& oszlopok, const QHash<QString, TCsere>& csere, QVariantList& ertekek)
{
    // Placeholders are positional, so each value is appended at the moment its expression enters
    // the list. For the columns "kelt,zododoszam" with the number replaced, the result is
    // "kelt,cast(? as text)" and one more value.
    QStringList v;
    for (const QString& oszlop : oszlopok.split(u',')) {
        const auto it = csere.constFind(oszlop);
        if (it == csere.constEnd()) {
            v << oszlop;
            continue;
        }
        v << it->Kifejezes;
        if (it->Ertek.isValid())
            ertekek << it->Ertek;
    }
    return v.join(u',');
}

// Posts the header into the session unless it is there already as it stands: the number is
// put in by the copy itself.
void FejIrasa(QSqlDatabase db, TSzamlaAllapot& a)
{
    // The number fields are made equal before comparing, so a header that differs from the written
    // one only in its number is not written again. A header without an id is not in the session
    // yet and is always written.
    TSzamlaFej osszevetett = a.Fej;
    osszevetett.ZododoSzam = a.IrtFej.ZododoSzam;
    osszevetett.ZododoEv = a.IrtFej.ZododoEv;
    osszevetett.ZododoSorszam = a.IrtFej.ZododoSorszam;
    if (a.Fej.Id > 0 && osszevetett == a.IrtFej)
        return;
    SzamlaFejMentese(db, a.Fej);
    a.IrtFej = a.Fej;
}

// One attempt's unit of work; the new ID. Throws AdatbazisHiba (the unit is then rolled
// back); answers 0 after the message of a refused number.
int MentesTranzakcio(QSqlDatabase db, TSzamlaAllapot& a, bool felretett)
{
    TSzamlaFej& f = a.Fej;
    AdatbazisTranzakcio tr(db);
    // A draft already received its code in VeglegesMentes; only a final invoice draws a number
    // here, inside the same transaction as the copy.
    if (!felretett) {
        const TBizonylatszam szam = SzamlaszamKiadas(db, a);
        if (!szam.Rendben()) {
            FigyelmeztetoUzenet(szam.Hiba);
            // Negative rather than 0, so that VeglegesMentes can tell a refusal already shown to
            // the user from a failure it still has to report.
            return -1;
        }
        // These fields stay changed in memory after a rollback, which is why a repeated attempt
        // sets the provisional number again first.
        f.ZododoEv = szam.Ev;
        f.ZododoSorszam = szam.Sorszam;
        f.ZododoSzam = szam.Szam;
    }
    // The session's rows are copied as they are, with the final number and the new header's
    // id put in by the statements themselves.
    const QHash<QString, QString> o = MasoltOszlopok(db);
    // The casts give the placeholders a definite type, which a bare one in a select list does not
    // have.
    const QString szoveg = QStringLiteral("cast(? as text)");
    const QString egesz = QStringLiteral("cast(? as integer)");
    // Header, lines and split address in one statement: the lines and the address take the new
    // header's id from its insert.
    QVariantList ertekek;
    // From here to the execution, values must be collected in the order of the placeholders in the
    // statement: the three number fields, the session header's id, then the reporting flag.
    const QString fejValasztas = Valasztas(o.value(QStringLiteral("zododo")),
                                           {{QStringLiteral("zododoszam"), {szoveg, f.ZododoSzam}},
                                            {QStringLiteral("zododoev"), {egesz, f.ZododoEv}},
                                            {QStringLiteral("zododosorszam"), {egesz, f.ZododoSorszam}}},
                                           ertekek);
    ertekek << f.Id;
    const QString ujFejId = QStringLiteral("(select id from ujfej)");
    // The lines and the address bind no values of their own, since their replaced columns are a
    // subquery and a literal; they add nothing to the list between the header's id and the flag.
    const QString tetelValasztas = Valasztas(o.value(QStringLiteral("zododotetel")),
                                             {{QStringLiteral("fejid"), {ujFejId, {}}}}, ertekek);
    const QString cimValasztas = Valasztas(
        o.value(QStringLiteral("cimbontas")),
        {{QStringLiteral("fejid"), {ujFejId, {}}}, {QStringLiteral("fejtipus"), {QStringLiteral("'S'"), {}}}}, ertekek);
    // An issued invoice that is to be reported is queued by its "ISSUED" journal row, written by
    // the same statement (the row NAVLOGBejegyzes writes).
    ertekek << (!felretett && f.NavStatus == 1);
    QSqlQuery masolas = PontosLekerdezes(db);
    // PostgreSQL runs the inserts of a with clause to completion even when the final select does
    // not read them. The select returns the header's new id, and the flag in the where clause lets
    // the journal row through or leaves it out.
    LekerdezesFuttatas(
        masolas,
        QStringLiteral(
            "with ujfej as (insert into zododo (%1) select %2 from tempszamla where id = ? returning id), "
            "ujtetelek as (insert into zododotetel (%3) select %4 from tempszamlatetel order by id), "
            "ujcim as (insert into cimbontas (%5) select %6 from tempszamlacimbontas), "
            "ujnavlog as (insert into navlog (zododoid, logdatum, logdatumutc, status) "
            "select id, localtimestamp, now() at time zone 'utc', 'ISSUED' from ujfej where cast(? as boolean)) "
            "select id from ujfej")
            .arg(o.value(QStringLiteral("zododo")), fejValasztas, o.value(QStringLiteral("zododotetel")),
                 tetelValasztas, o.value(QStringLiteral("cimbontas")), cimValasztas),
        ertekek);
    if (!masolas.next())
        throw AdatbazisHiba(QStringLiteral("A beszúrás nem adott vissza azonosítót."));
    const int ujId = masolas.value(0).toInt();
    // Source documents are marked only by a final invoice; a draft just remembers them in its
    // marker.
    if (!felretett) {
        if (const auto v = Visszahivatkozas(a))
            VisszahivatkozasIrasa(db, *v, f.ZododoSzam);
    }
    if (a.FelretettZododoForras && a.Nyitas.ForrasId > 0) {
        // Only the draft itself: an invoice issued meanwhile from it by another user is not
        // touched, and then this one is not stored either.
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q, QStringLiteral("delete from zododo where id = ? and tipusinfo = 'F'"),
                           {a.Nyitas.ForrasId});
        if (q.numRowsAffected() != 1)
            throw AdatbazisHiba(QStringLiteral("A félretett számlát időközben egy másik felhasználó törölte vagy "
                                               "kiállította!"));
        // The draft's lines and address go only after its header was confirmed as deleted, within
        // the same transaction as the new invoice.
        LekerdezesFuttatas(db, QStringLiteral("delete from zododotetel where fejid = ?"), {a.Nyitas.ForrasId});
        LekerdezesFuttatas(db, QStringLiteral("delete from cimbontas where fejtipus = 'S' and fejid = ?"),
                           {a.Nyitas.ForrasId});
    }
    tr.commit();
    return ujId;
}

// Books a movement that settles the invoice and recomputes its paid amount, in the caller's
// transaction; false when either failed.
bool KiegyenlitesKonyveles(QSqlDatabase db, const QString& pVagyB, const TSzamlaFej& f, int zododoId,
                           const QString& jogcim)
{
    // The gross and the payable amount are passed separately, because FizetendoSzamitas takes the
    // payment method's cash flag into account and the two can differ. The movement is dated with
    // the header's issue date.
    AutomatikusKiegyenlitesAdat k;
    k.PVagyB = pVagyB;
    k.Devizanem = f.Devizanem;
    k.Bizonylatszam = f.ZododoSzam;
    k.ZododoId = zododoId;
    k.ZododoTipus = QStringLiteral("K");
    k.Melleklet = 1;
    k.UgyfelNev = f.UgyfelNev;
    k.UgyfelId = f.UgyfelId;
    k.Szoveg = QStringLiteral("kimenő számla kiegyenlítése");
    k.Jogcim = jogcim;
    k.Datum = f.Kelt;
    k.BizonylatOsszeg = f.Brutto;
    k.Osszeg = f.Fizetendo;
    // The paid amount is recomputed only once the movement exists. The caller owns the
    // transaction, so on false it must leave it uncommitted or throw.
    return AutomatikusKeszpenzesKiegyenlites(db, k) > 0
           && KiegyenlitesFrissites(db, QStringLiteral("K"), zododoId, false);
}

} // namespace

void AutomatikusKiegyenlites(QSqlDatabase db, const TSzamlaAllapot& a, int zododoId)
{
    const TSzamlaFej& f = a.Fej;
    try {
        // With nothing to pay, no movement is booked; only the settlement state is refreshed,
        // whatever the payment method says.
        if (f.Fizetendo.IsZero()) {
            KiegyenlitesFrissites(db, QStringLiteral("K"), zododoId, true);
            return;
        }
        if (!a.MentesAutoKiegy)
            return;
        AdatbazisTranzakcio tr(db);
        // "P" is passed for a cash payment method and "B" for the others. When booking fails, the
        // transaction ends uncommitted and the stored invoice stays unpaid.
        if (KiegyenlitesKonyveles(db, a.MentesKeszpenz ? QStringLiteral("P") : QStringLiteral("B"), f, zododoId, {}))
            tr.commit();
    } catch (const AdatbazisHiba& e) {
        FigyelmeztetoUzenet(e.Szoveg());
    }
}

namespace {

// Runs one step after the commit; whatever it throws is shown and the road goes on.
template <class Lepes> void UtolsoLepes(const QString& hibaUzenet, Lepes&& lepes)
{
    // Swallowing the exception matters: the invoice is stored by now, and a throw would keep the
    // caller from getting its id. An empty hibaUzenet lets the exception's own text be shown.
    try {
        lepes();
    } catch (const AdatbazisHiba& e) {
        FigyelmeztetoUzenet(hibaUzenet.isEmpty() ? e.Szoveg() : hibaUzenet);
    } catch (const std::exception& e) {
        FigyelmeztetoUzenet(hibaUzenet.isEmpty() ? QString::fromStdString(e.what()) : hibaUzenet);
    }
}

bool Elokeszites(QSqlDatabase db, TSzamlaAllapot& a, bool felretett, int menet, const TSzamlaMentesHorgok& h)
{
    // The caller's check comes first, so a refused invoice leaves both the header fields and the
    // session tables as they were.
    if (!Ellenoriz(h, menet, felretett))
        return false;
    TSzamlaFej& f = a.Fej;
    if (!SzamlaszamElfer(f.ZododoSzam))
        return false;
    try {
        f.Arfolyam = a.Arfolyam;
        f.EzododoFile = a.EszamlaTipus ? QStringLiteral("ELECTRONIC") : QString();
        const int tizedes = TizedesVeg(db, f.Devizanem);
        QSqlQuery q = PontosLekerdezes(db);
        // The totals come from the lines stored in the session, not from the window. Without lines
        // the coalesce gives 0 instead of null.
        LekerdezesFuttatas(
            q, QStringLiteral("select coalesce(sum(netto), 0), coalesce(sum(afa), 0) from tempszamlatetel"));
        q.next();
        f.Netto = Kerekites(tizedes, Decimal::FromVariant(q.value(0)));
        f.Afa = Kerekites(tizedes, Decimal::FromVariant(q.value(1)));
        // Added up from the rounded net and VAT, so the three totals agree with each other to the
        // last digit.
        f.Brutto = Kerekites(tizedes, f.Netto + f.Afa);
        const TFizmod fm = FizmodAdatai(db, f.FizmodKod);
        f.Fizetendo = FizetendoSzamitas(f.Devizanem, fm.Keszpenz, f.Brutto, Main().ForintTizedes);
        f.FizetvePecset = fm.FizetvePecset ? QStringLiteral("T") : QString();
        // Remembered for the steps after the commit, which decide on settlement and change without
        // reading the payment method again.
        a.MentesKeszpenz = fm.Keszpenz;
        a.MentesAutoKiegy = fm.AutoKiegy;
        f.LogoId = VanLogo(db);
        // The name is translated into the invoice's languages first and the joined text is cut
        // afterwards.
        f.FizmodNyomt = TorzsForditasLekerdezes(db, ForditasTipusFizmod, fm.Nev, f.FizmodKod, f.NyelvElso, f.NyelvMasod)
                            .left(kFizmodNyomtHossz);
        // The administrator's invoices carry no creator.
        f.FelhasznaloNev = Main().AktualisFelhasznaloId == 1 ? QString() : Main().FelhasznaloLoginNev;
        // MentesTranzakcio deletes a reopened draft only while it still carries the "F" written
        // here.
        f.TipusInfo = felretett ? QStringLiteral("F") : QStringLiteral("G");
        f.EgyebInfo = felretett ? FelretettForrasJelolo(a) : QString();

        // Written through a copy, so that a.Fej does not take an id from a transaction that may
        // still fail.
        TSzamlaFej irt = f;
        AdatbazisTranzakcio tr(db);
        SzamlaFejMentese(db, irt);
        // Ties the lines to the session's header; the final copy replaces this value with the
        // stored header's id.
        LekerdezesFuttatas(db, QStringLiteral("update tempszamlatetel set fejid = ?"), {irt.Id});
        tr.commit();
        f.Id = irt.Id;
        // Remembers the header as written, which lets FejIrasa skip a second write when nothing
        // but the number changes.
        a.IrtFej = f;
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(ElokeszitesHibaUzenet);
        return false;
    }
    return true;
}

} // namespace

// Builds the text by which a draft remembers its sources, for example "EGY_SZALLITOLEVEL|12". When
// the window has no such source, the marker already held is returned, so a draft put aside again
// keeps its origin.
QString FelretettForrasJelolo(const TSzamlaAllapot& a)
{
    const QString tipus = a.Nyitas.ForrasTipus.toUpper();
    if (a.Nyitas.ForrasId != 0 && tipus == ForrasTeljigazolas)
        return EgyTeljigazolas + u'|' + QString::number(a.Nyitas.ForrasId);
    if (a.Nyitas.ForrasId != 0 && tipus == ForrasSzallitolevel) {
        if (a.Nyitas.ForrasIdLista.trimmed().isEmpty())
            return EgySzallitolevel + u'|' + QString::number(a.Nyitas.ForrasId);
        if (const auto idk = IdListaErtelmezes(a.Nyitas.ForrasIdLista))
            return TobbSzallitolevel + u'|' + IdListaSzoveg(*idk);
    }
    return a.ForrasEgyebInfo;
}

bool AdatmentesElokeszitese(QSqlDatabase db, TSzamlaAllapot& a, bool felretett, const TSzamlaMentesHorgok& h)
{
    return Elokeszites(db, a, felretett, EllenorzesTeljes, h);
}

// eredmeny carries the outcome of an attempt: positive is the new id, negative a refusal already
// shown, and 0 a failure, which keeps the loop running unless it is broken off. A failed final
// attempt falls through to the common error message.
int VeglegesMentes(QSqlDatabase db, TSzamlaAllapot& a, bool felretett, const TSzamlaMentesHorgok& h)
{
    int eredmeny = 0;
    QString hiba;
    for (int kiserlet = 1; kiserlet <= kKiserletek && eredmeny == 0; ++kiserlet) {
        // Waits before the second and third attempt only; the hook replaces the one second sleep
        // when the caller supplies one.
        if (kiserlet > 1) {
            if (h.Varakozas)
                h.Varakozas();
            else
                QThread::sleep(1);
        }
        try {
            // Every attempt starts from the pad's provisional number, never from an earlier
            // attempt's draft number; the window keeps the number provisional while editing.
            if (felretett || kiserlet > 1 || !Ideiglenes(a.Fej))
                ZododoszamBeallitas(db, a, false);
            // Checked again on each attempt, because time has passed since the preparation and the
            // number may have changed.
            if (!Ellenoriz(h, EllenorzesMentes, felretett))
                return 0;
            // The group may have been deleted from the list while the invoice was open; it is then
            // stored as 0.
            a.Fej.Csoport1 = ListazottCsoport(db, a);
            // The draft code is set only after the check, which thus sees a provisional number for
            // drafts as well.
            if (felretett)
                ZododoszamBeallitas(db, a, true);
            else if (!SzamlaszamElfer(a.Fej.ZododoSzam))
                return 0;
            // Must precede the copy, which reads the header from the session table and not from
            // a.Fej.
            FejIrasa(db, a);
            eredmeny = MentesTranzakcio(db, a, felretett);
            if (eredmeny < 0)
                return 0;
        } catch (const AdatbazisHiba& e) {
            eredmeny = 0;
            // Kept for the message after the loop, so the user sees the error of the last attempt.
            hiba = e.Szoveg();
            // Only a number taken meanwhile elsewhere is worth another attempt.
            if (!SzamKutkozes(e))
                break;
        }
    }
    if (eredmeny == 0) {
        FigyelmeztetoUzenet(MentesHibaUzenet + (hiba.isEmpty() ? QString() : QStringLiteral("\r\r") + hiba));
        return 0;
    }
    // Runs in a transaction of its own after the invoice is committed; a failed settlement is
    // reported there and does not affect the returned id.
    if (!felretett)
        AutomatikusKiegyenlites(db, a, eredmeny);
    return eredmeny;
}

// Returns 0 when the save was refused, cancelled or failed, otherwise the new id. Up to
// VeglegesMentes each step may stop the process; after it, the steps only show their errors.
int SzamlaMentes(QSqlDatabase db, TSzamlaAllapot& a, bool tovabb, const TSzamlaMentesHorgok& h)
{
    // A cancelling or modifying invoice was checked by its opener; without its base invoice it
    // would be an ordinary new one.
    const bool alapSzamlaval = (a.Nyitas.Mod == KiallitasMod::Storno || a.Nyitas.Mod == KiallitasMod::Modosito)
                               && a.Nyitas.ForrasId > 0;
    if (!alapSzamlaval && !JogosultsagEllenorzes(JogUjZododo))
        return 0;
    if (!Elokeszites(db, a, false, EllenorzesTeljes, h))
        return 0;

    const bool eszamla = a.EszamlaTipus;
    TZaroPanelValasz valasz;
    if (tovabb) {
        // The invoice is first shown on screen from the session table. Without a print hook, or
        // when it answers false, nothing gets stored.
        if (!h.Nyomtatas || !h.Nyomtatas(a.Fej.Id, QStringLiteral("Screen"), eszamla ? 12 : 2, TempSzamla))
            return 0;
        // After this path an electronic invoice goes out by e-mail and any other one to the
        // printer, without asking.
        valasz.Nyomtatas = !eszamla;
        valasz.Email = eszamla;
    } else {
        // Without a panel hook the default answer applies. An empty answer from the panel ends the
        // save while only the session tables have been written.
        const std::optional<TZaroPanelValasz> p = h.ZaroPanel ? h.ZaroPanel(eszamla) : TZaroPanelValasz{};
        if (!p)
            return 0;
        valasz = *p;
    }

    const int id = VeglegesMentes(db, a, false, h);
    if (id == 0)
        return 0;
    // From here on the invoice exists, so the id is recorded before any of the following steps can
    // fail.
    a.MentettId = id;
    const TSzamlaFej& f = a.Fej;
    const MainAllapot& m = Main();

    if (valasz.Nyomtatas && h.Nyomtatas) {
        UtolsoLepes(NyomtatasHibaUzenet, [&] {
            if (!h.Nyomtatas(id, QStringLiteral("Printer"), 0, QStringLiteral("zododo")))
                FigyelmeztetoUzenet(NyomtatasHibaUzenet);
        });
    }
    // A header without a reporting status counts as 0 and is not submitted. Inside the step, the
    // info panel is refreshed only if the submission did not throw.
    if (!m.HelpdeskGep && !m.OktatasiCeg && f.NavStatus.value_or(0) > 0 && h.NavFeladas) {
        UtolsoLepes(NavFeladasHibaUzenet, [&] {
            h.NavFeladas(id);
            if (h.NavInfopanelFrissites)
                h.NavInfopanelFrissites();
        });
    }
    if (!m.HelpdeskGep) {
        UtolsoLepes(CashBookHibaUzenet, [&] {
            if (GetBeallitasKapcsolattal(db, QStringLiteral("CBCashBookSingleFeladas"), QStringLiteral("0")) == u"1")
                CashBookfeladasSingleOK(db, id, f.ZododoSzam, true, true, h.CashBookTovabbitas);
        });
    }
    // Change is worked out only for a cash invoice that settles itself, and only while the user's
    // setting is on, which is also its default.
    if (a.MentesKeszpenz && a.MentesAutoKiegy && h.Visszajaro
        && GetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Visszajáró számítása"), QStringLiteral("1"))
               == u"1") {
        UtolsoLepes({}, [&] { h.Visszajaro(f.Devizanem, f.Fizetendo, TizedesVeg(db, f.Devizanem)); });
    }
    // A cancelling invoice that does not settle itself is offered settlement only if the cancelled
    // invoice has no money movement yet; otherwise the question is not asked.
    if (!a.MentesAutoKiegy && a.Nyitas.Mod == KiallitasMod::Storno && a.Nyitas.ForrasId != 0 && !f.Fizetendo.IsZero()) {
        UtolsoLepes({}, [&] {
            const bool mozgasVan = RekordokSzama(db, QStringLiteral("id"), QStringLiteral("penzmozgasok"),
                                                 QStringLiteral("zododotipus = 'K' and zododoid = ?"),
                                                 {a.Nyitas.ForrasId})
                                   > 0;
            if (!mozgasVan && IgenNemKerdes(QStringLiteral("Kérdés"), StornoKiegyenlitesKerdes))
                StornoKiegyenlites(db, a, id);
        });
    }
    if (valasz.Email && h.EmailKuldes)
        UtolsoLepes({}, [&] { h.EmailKuldes(id); });
    return id;
}

// Goes through the same preparation as a save but stores nothing beyond the session tables. The
// result tells whether the preparation succeeded, not whether the print hook did.
bool SzamlaElonezet(QSqlDatabase db, TSzamlaAllapot& a, const TSzamlaMentesHorgok& h)
{
    if (!Elokeszites(db, a, false, EllenorzesElonezet, h))
        return false;
    if (h.Nyomtatas)
        h.Nyomtatas(a.Fej.Id, QStringLiteral("Screen"), 1, TempSzamla);
    return true;
}

int SzamlaFelretetel(QSqlDatabase db, TSzamlaAllapot& a, const TSzamlaMentesHorgok& h)
{
    // Putting aside asks for no permission here and offers no output; it shares the preparation
    // and the saving with the final invoice, told apart by the flag.
    if (!Elokeszites(db, a, true, EllenorzesTeljes, h))
        return 0;
    const int id = VeglegesMentes(db, a, true, h);
    if (id > 0)
        a.MentettId = id;
    return id;
}

bool CashBookfeladasSingleOK(QSqlDatabase db, int zododoId, const QString& zododoSzam, bool, bool,
                             const std::function<bool(int, const QString&)>& tovabbitas)
{
    // Without a key the feature counts as not set up: the answer is false, but no message is
    // shown.
    if (GetBeallitasKapcsolattal(db, QStringLiteral("Cashbook kulcs"), {}).trimmed().isEmpty())
        return false;
    bool ok = false;
    try {
        // A missing forwarding function is treated like a failed one, as is any standard exception
        // it throws; all lead to the same warning.
        ok = tovabbitas && tovabbitas(zododoId, zododoSzam);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok)
        FigyelmeztetoUzenet(CashBookHibaUzenet);
    return ok;
}

// Settles the cancelling invoice and, if it is still unpaid, the cancelled one. Both bookings
// share a transaction, so a failure of the second also takes back the first.
bool StornoKiegyenlites(QSqlDatabase db, const TSzamlaAllapot& a, int zododoId)
{
    try {
        AdatbazisTranzakcio tr(db);
        if (!KiegyenlitesKonyveles(db, QStringLiteral("B"), a.Fej, zododoId, QStringLiteral(" ")))
            throw AdatbazisHiba(StornoKiegyenlitesHibaUzenet);
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q,
                           QStringLiteral("select kiegyenlitve, devizanem, fizetendo, brutto, zododoszam, ugyfelid, "
                                          "ugyfelnev from zododo where id = ?"),
                           {a.Nyitas.ForrasId});
        // A cancelled invoice with a paid amount other than zero is left alone, and only the
        // cancelling one is booked.
        if (q.next() && Decimal::FromVariant(q.value(0)).IsZero()) {
            // Holds just the fields KiegyenlitesKonyveles reads. The date is taken from the
            // cancelling invoice, so both movements fall on the same day.
            TSzamlaFej alap;
            alap.Devizanem = q.value(1).toString();
            alap.Fizetendo = Decimal::FromVariant(q.value(2));
            alap.Brutto = Decimal::FromVariant(q.value(3));
            alap.ZododoSzam = q.value(4).toString();
            alap.UgyfelId = q.value(5).toInt();
            alap.UgyfelNev = q.value(6).toString();
            alap.Kelt = a.Fej.Kelt;
            if (!KiegyenlitesKonyveles(db, QStringLiteral("B"), alap, a.Nyitas.ForrasId, QStringLiteral(" ")))
                throw AdatbazisHiba(StornoKiegyenlitesHibaUzenet);
        }
        tr.commit();
        return true;
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(StornoKiegyenlitesHibaUzenet);
        return false;
    }
}

void NAVLOGBejegyzes(QSqlDatabase db, int trIndex, const QString& transactionId, int zododoId, const QString& status,
                     const QString& megjegyzes)
{
    // A trIndex of 0 is stored as null, not as a number. The same moment is recorded twice, in
    // local time and in UTC, as in the row the saving statement writes itself.
    LekerdezesFuttatas(db,
                       QStringLiteral("insert into navlog (trindex, transactionid, zododoid, logdatum, logdatumutc, "
                                      "status, megjegyzes) values (?, ?, ?, localtimestamp, "
                                      "now() at time zone 'utc', ?, ?)"),
                       {trIndex == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(trIndex),
                        SzovegVagyNull(transactionId), zododoId, SzovegErtek(status), SzovegVagyNull(megjegyzes)});
}
