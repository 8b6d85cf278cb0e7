/*
 * Turns a stored invoice into the XML document for the NAV service, together with a result word
 * saying which operation it belongs to. The generator reads the header row, then the lines, the
 * two parties and the VAT breakdown into one data object, and passes that to the invoice XML
 * builder. An invoice marked for annulment instead gets an annulment document made from its log
 * row. For cancellations and modifications, helper queries first find the base invoice, then the
 * document's place in the chain and how many lines came before it. Failures caught on the way come
 * back as a result text starting with "HIBA|".
 */
#include "invoice/navszamlaadat.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeZone>
#include <optional>

#include "core/base64.h"
#include "core/beallitasok.h"
#include "core/lekerdezes.h"
#include "core/szovegrutinok.h"
#include "invoice/szamlanyomtadat.h"
#include "nav/navnormalizalo.h"

using namespace Qt::StringLiterals;

namespace {

// The value of zododo.navstatus that makes the generator build an annulment instead of invoice
// data.
constexpr int kAnnulalasraJelolt = 90;
// The service refused the report of these: a correction of them has no master there.
constexpr int kElutasitott[] = {500, 510};

QStringList MemoSorok(const QString& memo)
{
    // The CRLF pairs must go first, otherwise each would become two breaks and shift the line
    // positions Fel relies on. An empty memo still gives one empty line.
    QString s = memo;
    s.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    return s.split(u'\n');
}

QString Hiba(const QString& uzenet)
{
    return u"HIBA|"_s + uzenet;
}

// The party from its split columns or its memo; the tax numbers through the hook.
TNavXmlFel Fel(const QSqlRecord& r, bool szallito, const TNavSzamlaXmlHorgok& h, const QString& masodikSor)
{
    const QString elo = szallito ? u"kiall_"_s : u"vevo_"_s;
    const QString memo = r.value(szallito ? u"kiallitoadatok"_s : u"ugyfeladatok"_s).toString();
    const QStringList sorok = MemoSorok(memo);
    // An invoice without a cimbontas row has null here, so it falls to the memo branch.
    const bool mezokbol = r.value(szallito ? u"kialladatok"_s : u"vevoadatok"_s).toString() == u"T";
    TNavXmlFel f;
    f.Nev = r.value(szallito ? u"kiallitonev"_s : u"ugyfelnev"_s).toString();
    if (mezokbol) {
        f.OrszagNev = r.value(elo + u"orszag"_s).toString();
        f.Irsz = r.value(elo + u"irsz"_s).toString();
        f.Varos = r.value(elo + u"varos"_s).toString();
        f.Utca = r.value(elo + u"utca"_s).toString();
        f.Adoszam = r.value(elo + u"adoszam"_s).toString();
        f.EuAdoszam = r.value(elo + u"euadoszam"_s).toString();
        f.Iso = OrszagISODetekt(f.OrszagNev);
    } else {
        // When the company name has a second line, the issuer's memo is taken to start with it and
        // the address moves down by one. value() gives an empty string past the end, so a short
        // memo is no error.
        const int cimSor = szallito && !masodikSor.isEmpty() ? 1 : 0;
        QString cim = sorok.value(cimSor);
        // "1051 Budapest, Magyarország" gives postcode 1051, city Budapest and the country name
        // after the comma. Without a space, or with one in first place, the postcode stays empty
        // and the text is read as the city.
        const qsizetype szokoz = cim.indexOf(u' ');
        if (szokoz > 0) {
            f.Irsz = cim.left(szokoz).trimmed();
            cim = cim.mid(szokoz + 1);
        }
        const qsizetype vesszo = cim.indexOf(u',');
        f.Varos = (vesszo >= 0 ? cim.left(vesszo) : cim).trimmed();
        if (vesszo >= 0)
            f.OrszagNev = cim.mid(vesszo + 1).trimmed();
        f.Utca = sorok.value(cimSor + 1).trimmed();
        // Every memo line is tried, not just the address, and the first one that yields a country
        // code wins.
        for (const QString& s : sorok) {
            f.Iso = OrszagISODetekt(s);
            if (!f.Iso.isEmpty())
                break;
        }
    }
    // Without the hook, spaces and hyphens are dropped, so 12345676-2-41 becomes 12345676241,
    // while a lone "-" is kept as it is. In the memo branch nothing has filled the tax number
    // before this point.
    if (h.AdoszamDetekt)
        h.AdoszamDetekt(szallito ? u'K' : u'V', sorok, f.OrszagNev, mezokbol, f.EuAdoszam, f.Adoszam);
    else if (f.Adoszam != u"-")
        f.Adoszam.remove(QRegularExpression(u"[\\s-]"_s));
    // The group tax number is looked for in the memo lines even when the other data came from the
    // split columns.
    if (h.CsopAdoszamDetekt)
        f.CsopAdoszam = h.CsopAdoszamDetekt(sorok);
    return f;
}

Decimal Szam(const QSqlRecord& r, const QString& mezo)
{
    return Decimal::FromVariant(r.value(mezo));
}

std::vector<TNavXmlTetel> Tetelek(QSqlDatabase db, int id)
{
    QSqlQuery q = PontosLekerdezes(db);
    // Ordering by id keeps the lines in the same sequence on each run. The inner join returns only
    // lines whose VAT key exists. A database error is left to the caller, which has its own
    // message for it.
    LekerdezesFuttatas(q,
                       u"select szt.*, a.kulcs, a.rovidnev as afakulcsrovidnev from zododotetel szt, afakulcs a "
                       "where a.id = szt.afakod and szt.fejid = ? order by szt.fejid, szt.id"_s,
                       {id});
    std::vector<TNavXmlTetel> tetelek;
    while (q.next()) {
        const QSqlRecord r = q.record();
        TNavXmlTetel t;
        t.Nev = r.value(u"termeknev"_s).toString();
        t.Termekkod = r.value(u"termekkod"_s).toString();
        t.Vtsz = r.value(u"vtsz"_s).toString();
        t.Mee = r.value(u"mee"_s).toString();
        t.Megjegyzes = r.value(u"megjegyzes"_s).toString();
        t.Mennyiseg = Szam(r, u"mennyiseg"_s);
        t.EgysegarNetto = Szam(r, u"egysegarnetto"_s);
        t.EgysegarBrutto = Szam(r, u"egysegarbrutto"_s);
        t.Netto = Szam(r, u"netto"_s);
        t.Afa = Szam(r, u"afa"_s);
        t.Brutto = Szam(r, u"brutto"_s);
        t.Kulcs = Szam(r, u"kulcs"_s);
        t.AfaRovidNev = r.value(u"afakulcsrovidnev"_s).toString();
        t.NavCaseId = r.value(u"navcaseid"_s).toInt();
        tetelek.push_back(t);
    }
    return tetelek;
}

std::vector<TNavXmlAfaSor> Bontas(QSqlDatabase db, int id)
{
    std::vector<TNavXmlAfaSor> sorok;
    for (const TAfaBontasSor& s : AfaBontas(db, SzamlaNyomtTabla::Tarolt, id))
        sorok.push_back({s.Kulcs, s.NavCaseId, s.RovidNev, s.Netto, s.Afa});
    return sorok;
}

// An empty value means P and EDI-INVOICE means D; anything else, whether the word ELECTRONIC or a
// file name, means E.
QString Megjelenes(const QString& ezododoFile)
{
    const QString f = ezododoFile.trimmed().toUpper();
    if (f == u"EDI-INVOICE")
        return u"D"_s;
    return f.isEmpty() ? u"P"_s : u"E"_s;
}

} // namespace

QString TNavSzamlaXml::Base64() const
{
    return Base64Kodol(Dokumentum.toUtf8());
}

// If a cancellation points at a modification, this returns the invoice that modification refers
// to, going one step back. With any other mark, or when the number is not a modification's, the
// number comes back unchanged.
QString GetOrigBizonylatHivszam(QSqlDatabase db, const QString& zododoszam, const QString& jelzo)
{
    if (jelzo != u"S")
        return zododoszam;
    QSqlQuery q = LekerdezesFuttatas(
        db, u"select id, hivatkozasiszam from zododo where zododoszam = ? and hivatkozasjelzo = 'H'"_s, {zododoszam});
    return q.next() ? q.value(1).toString() : zododoszam;
}

// True when no invoice with this number has a status of at least 1 other than the refused ones. A
// null status counts as not reported.
bool NavModositasAlapNelkul(QSqlDatabase db, const QString& alapSzamlaszam)
{
    QSqlQuery q = LekerdezesFuttatas(
        db,
        u"select count(id) from zododo where zododoszam = ? and navstatus is not null and navstatus >= 1 "
        "and navstatus not in (?, ?)"_s,
        {alapSzamlaszam, kElutasitott[0], kElutasitott[1]});
    return !(q.next() && q.value(0).toInt() >= 1);
}

// Walks the base invoice and its modifications in date and id order up to this document, giving
// its serial number among them and the count of lines before it. With a base of 3 lines and an
// earlier modification of 2, the next modification gets index 2 and offset 5. If that earlier one
// was also cancelled before, the result is index 3 and offset 7.
TNavModositasSzamlalo NavModositasSzamlalo(QSqlDatabase db, int zododoId, const QDate& kelt,
                                           const QString& alapSzamlaszam)
{
    QSqlQuery q = LekerdezesFuttatas(
        db,
        u"select sz.id, sz.kelt, sz.zododoszam, sz.hivatkozasjelzo, "
        "(select count(szt.id) from zododotetel szt where szt.fejid = sz.id) as sorokszama from zododo sz "
        "where sz.id = ? or sz.zododoszam = ? or ((sz.hivatkozasjelzo = 'H' or sz.hivatkozasjelzo = 'S') "
        "and sz.hivatkozasiszam = ? and sz.kelt::date <= ?) order by sz.kelt, sz.id"_s,
        {zododoId, alapSzamlaszam, alapSzamlaszam, kelt});
    int szamlalo = 0;
    TNavModositasSzamlalo e;
    e.Index = 0;
    while (q.next()) {
        const QString jelzo = q.value(3).toString();
        const QDate sorKelt = q.value(1).toDate();
        if ((jelzo == u"S" || jelzo == u"H") && kelt >= sorKelt)
            ++szamlalo;
        // The document counts itself but not its own lines, so the check stands after the counter
        // and before the offset. The loop may stop here because the rows are sorted.
        if (q.value(0).toInt() == zododoId) {
            e.Index = szamlalo;
            break;
        }
        const int sorok = q.value(4).toInt();
        e.Eltolas += sorok;
        // Such a cancellation refers to the modification's number, not the base invoice's, so the
        // outer query does not pick it up. The current document is excluded by id, as it is
        // counted when its own row comes.
        if (jelzo == u"H") {
            // A cancellation of that modification repeats its lines.
            QSqlQuery s = LekerdezesFuttatas(db,
                                             u"select kelt from zododo where hivatkozasjelzo = 'S' and "
                                             "hivatkozasiszam = ? and id <> ? order by id"_s,
                                             {q.value(2).toString(), zododoId});
            if (s.next()) {
                if (kelt >= s.value(0).toDate())
                    ++szamlalo;
                e.Eltolas += sorok;
            }
        }
    }
    // The index stays 0 if the document's row was not found, or if neither it nor an earlier row
    // counted; the lowest index handed out is 1.
    e.Index = std::max(1, e.Index);
    return e;
}

TNavSzamlaXml NavOnlineZododoXMLGenerate(QSqlDatabase db, int zododoId, const QString& zododoszam,
                                         const TNavSzamlaXmlHorgok& horgok)
{
    TNavSzamlaXml e;
    QSqlRecord r;
    try {
        QSqlQuery q = PontosLekerdezes(db);
        // Only types G and E are reported; another type or an unknown id ends in a bare "HIBA|"
        // with no text. The outer join keeps invoices that have no split address.
        LekerdezesFuttatas(q,
                           u"select sz.*, f.megnevezes as fizmodmegnevezes, c.kialladatok, c.kiall_orszag, "
                           "c.kiall_irsz, c.kiall_varos, c.kiall_utca, c.kiall_adoszam, c.kiall_euadoszam, "
                           "c.vevoadatok, c.vevo_orszag, c.vevo_irsz, c.vevo_varos, c.vevo_utca, c.vevo_adoszam, "
                           "c.vevo_euadoszam from zododo sz join fizmod f on sz.fizmodkod = f.id "
                           "left outer join cimbontas c on sz.id = c.fejid and c.fejtipus = 'S' "
                           "where (sz.tipusinfo = 'G' or sz.tipusinfo = 'E') and sz.id = ?"_s,
                           {zododoId});
        if (!q.next()) {
            e.Eredmeny = Hiba(QString());
            return e;
        }
        r = q.record();
    } catch (const AdatbazisHiba&) {
        e.Eredmeny = Hiba(NavSzamlaNemTalalhatoUzenet + zododoszam);
        return e;
    }

    std::optional<TNavMegsemmisites> megsemmisites;
    if (r.value(u"navstatus"_s).toInt() == kAnnulalasraJelolt && !r.value(u"navstatus"_s).isNull()) {
        try {
            // The newest marking row decides if there are several. In these rows transactionid
            // holds the annulment code and megjegyzes the reason.
            QSqlQuery n = LekerdezesFuttatas(
                db,
                u"select transactionid, megjegyzes, logdatumutc from navlog "
                "where status = 'ANNULSELECTED' and zododoid = ? order by id desc limit 1"_s,
                {zododoId});
            // An annulment without its code is refused: sending the invoice instead would report
            // what the user wanted withdrawn.
            if (!n.next() || n.value(0).toString().trimmed().isEmpty()) {
                e.Eredmeny = Hiba(NavHianyzoLogUzenet);
                return e;
            }
            // The column holds UTC clock time, so the same date and time are relabelled as UTC.
            // Converting instead could shift them by the local offset.
            const QDateTime tarolt = n.value(2).toDateTime();
            const QDateTime utc(tarolt.date(), tarolt.time(), QTimeZone::utc());
            megsemmisites = TNavMegsemmisites{r.value(u"zododoszam"_s).toString(), utc, n.value(0).toString().trimmed(),
                                              n.value(1).toString()};
        } catch (const AdatbazisHiba&) {
            e.Eredmeny = Hiba(NavHianyzoLogUzenet);
            return e;
        }
    }

    TNavSzamlaAdat a;
    try {
        a.Tetelek = Tetelek(db, zododoId);
    } catch (const AdatbazisHiba&) {
        e.Eredmeny = Hiba(NavTetelekNemTalalhatokUzenet + zododoszam);
        return e;
    }
    // This comes before the annulment branch, so an annulment also needs an invoice with at least
    // one line.
    if (a.Tetelek.empty()) {
        e.Eredmeny = Hiba(QString());
        return e;
    }

    const QString ezododoFile = r.value(u"ezododofile"_s).toString().trimmed();
    e.Megjelenes = Megjelenes(ezododoFile);
    a.Megjelenes = e.Megjelenes;
    // Here the field holds a file name, and the hash is obtained from it. Without the hook the
    // hash stays empty and the run goes on.
    if (e.Megjelenes == u"E" && ezododoFile.toUpper() != u"ELECTRONIC" && horgok.EszamlaHashFajlnevbol)
        e.EszamlaHash = horgok.EszamlaHashFajlnevbol(ezododoFile);
    // For ELECTRONIC the preparation has to succeed before any document is made, and a missing
    // hook counts as failure. An annulment skips it, since it sends no invoice data.
    if (ezododoFile.toUpper() == u"ELECTRONIC" && !megsemmisites) {
        QString uzenet;
        const bool ok = horgok.EszamlaElokeszites && horgok.EszamlaElokeszites(zododoId, e.EszamlaHash, uzenet);
        if (!ok) {
            e.EszamlaHash.clear();
            e.Eredmeny = Hiba(uzenet.trimmed().isEmpty() ? NavEszamlaTarolasUzenet : uzenet);
            return e;
        }
    }

    if (megsemmisites) {
        e.Dokumentum = InvoiceAnnulmentXml(*megsemmisites);
        e.Eredmeny = u"ANNUL"_s;
        return e;
    }

    try {
        a.Szamlaszam = r.value(u"zododoszam"_s).toString();
        a.Kelt = r.value(u"kelt"_s).toDate();
        a.Teljesites = r.value(u"teljesites"_s).toDate();
        a.Esedekesseg = r.value(u"esedekesseg"_s).toDate();
        a.Egyszerusitett = r.value(u"tipusinfo"_s).toString() == u"E";
        a.KiallitoNev = r.value(u"kiallitonev"_s).toString();
        a.Deviza = r.value(u"devizanem"_s).toString();
        a.Arfolyam = Szam(r, u"arfolyam"_s);
        a.FizmodNev = r.value(u"fizmodmegnevezes"_s).toString();
        a.KiallitoAdatok = r.value(u"kiallitoadatok"_s).toString();
        a.UgyfelAdatok = r.value(u"ugyfeladatok"_s).toString();
        a.FelsoMegjegyzes = RtfSimaSzoveg(r.value(u"felsomegjegyzes"_s).toString());
        a.AlsoMegjegyzes = RtfSimaSzoveg(r.value(u"alsomegjegyzes"_s).toString());
        a.CegOrszag = GetBeallitasKapcsolattal(db, u"CEG_ORSZAG"_s, QString());
        const QString masodikSor = GetBeallitasKapcsolattal(db, u"CEGNEV_MASODIK_SOR"_s, QString());
        a.Szallito = Fel(r, true, horgok, masodikSor);
        // Only the issuer has a fallback postcode, taken from the company settings; the customer's
        // may stay empty.
        if (a.Szallito.Irsz.isEmpty())
            a.Szallito.Irsz = GetBeallitasKapcsolattal(db, u"CEG_IRSZ"_s, QString()).trimmed();
        a.Vevo = Fel(r, false, horgok, masodikSor);
        a.AfaBontas = Bontas(db, zododoId);

        QString muvelet = u"CREATE"_s;
        a.HivatkozasJelzo = r.value(u"hivatkozasjelzo"_s).toString().trimmed().toUpper();
        if (a.HivatkozasJelzo == u"S" || a.HivatkozasJelzo == u"H") {
            QString alap = r.value(u"hivatkozasiszam"_s).toString();
            muvelet = a.HivatkozasJelzo == u"H" ? u"MODIFY"_s : u"STORNO"_s;
            // Cancelling a modification is sent as MODIFY against the base invoice, while
            // cancelling the base itself remains STORNO. If invoice 1 was modified by 2 and 3
            // cancels 2, then 3 goes out as a MODIFY of 1.
            if (a.HivatkozasJelzo == u"S") {
                const QString b = GetOrigBizonylatHivszam(db, alap, a.HivatkozasJelzo);
                if (b.toUpper() != alap.toUpper()) {
                    alap = b;
                    muvelet = u"MODIFY"_s;
                }
            }
            a.EredetiSzamlaszam = alap;
            // Both lookups search by the base invoice's number, so they must follow the step that
            // may replace alap.
            a.ModositasAlapNelkul = NavModositasAlapNelkul(db, alap);
            const TNavModositasSzamlalo m = NavModositasSzamlalo(db, zododoId, a.Kelt, alap);
            a.ModositasiIndex = m.Index;
            a.SorEltolas = m.Eltolas;
        }
        e.Dokumentum = InvoiceDataXml(a);
        e.Eredmeny = muvelet;
    } catch (const AdatbazisHiba&) {
        // An error result must not carry a document.
        e.Dokumentum.clear();
        e.Eredmeny = Hiba(NavXmlHibaUzenet + zododoszam);
    }
    return e;
}
