/*
 * Merges identical lines of the invoice being edited and maintains its upper and lower notes. The
 * merge folds repeated lines together in memory first, then writes the outcome in one transaction.
 * The note functions work on shared session state: the source text or the offset invoices yield
 * GeneraltMegjegyzes, which is stored in the header as RTF. Choosing a template later compares the
 * visible upper note with that generated text to decide whether the template may replace it.
 * Clearing SzarmaztatasSzoveg, by typing or by the clear button, keeps the source note from being
 * built again.
 */
#include "invoice/szamlamegjegyzes.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

#include "core/beallitasok.h"
#include "core/forditas.h"
#include "core/lekerdezes.h"
#include "core/report/riportbetu.h"
#include "core/rtfolvaso.h"
#include "core/szamrutinok.h"
#include "core/szovegrutinok.h"
#include "core/uzenet.h"
#include "invoice/szamlaosszesites.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Only the unit price that drives the pricing is compared. The other one is overwritten by a
// division at each merge (127.635 may become 127.636), so comparing it would stop a third
// identical line from joining the first two.
bool AzonosTetel(const TBizonylatTetel& a, const TBizonylatTetel& b, bool brutto)
{
    return a.TermekId == b.TermekId && a.TermekNev == b.TermekNev && a.Mee == b.Mee && a.TermekKod == b.TermekKod
           && a.Vtsz == b.Vtsz && (brutto ? a.EgysegarBrutto == b.EgysegarBrutto : a.EgysegarNetto == b.EgysegarNetto)
           && a.OrigEgysegarNetto == b.OrigEgysegarNetto && a.OrigEgysegarBrutto == b.OrigEgysegarBrutto
           && a.AfaKod == b.AfaKod && a.Kedvezmeny == b.Kedvezmeny
           && a.Megjegyzes.trimmed().compare(b.Megjegyzes.trimmed(), Qt::CaseInsensitive) == 0;
}

// The amounts of a merged line from its new quantity, priced by its gross or net unit price.
void OsszegekUjraszamolasa(TBizonylatTetel& t, bool brutto, int tizedes, const Decimal& kulcs)
{
    // Gross pricing at 0 decimals, 27% VAT, 2 pieces at 500: the gross is 1000 and the net 787,
    // whose VAT rounds to 212, so the gross is set to 999 and the net unit price to 393.5.
    if (brutto) {
        t.Brutto = Kerekites(tizedes, t.EgysegarBrutto * t.Mennyiseg);
        t.Netto = NettoArBruttobol(tizedes, t.Brutto, kulcs);
        if (tizedes == 0)
            t.Brutto = Kerekites(tizedes, t.Netto + SzazalekErtek(tizedes, t.Netto, kulcs));
        // Quantities such as 2 and -2 merge to zero; the derived unit price then keeps its earlier
        // value instead of being divided by zero.
        if (t.Mennyiseg != Decimal())
            t.EgysegarNetto = t.Netto / t.Mennyiseg;
    } else {
        t.Netto = Kerekites(tizedes, t.EgysegarNetto * t.Mennyiseg);
        t.Brutto = Kerekites(tizedes, t.Netto + SzazalekErtek(tizedes, t.Netto, kulcs));
        if (t.Mennyiseg != Decimal())
            t.EgysegarBrutto = t.Brutto / t.Mennyiseg;
    }
    // Taking the VAT as the difference keeps net + VAT equal to the gross exactly, whichever
    // branch ran.
    t.Afa = t.Brutto - t.Netto;
}

// Reads the rates once per merge, so that recomputing a line needs no query of its own. The caller
// looks them up with value(), which gives a default Decimal for an id that is not in the table.
QHash<int, Decimal> AfaKulcsok(QSqlDatabase db)
{
    QHash<int, Decimal> k;
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, u"select id, kulcs from afakulcs"_s);
    while (q.next())
        k.insert(q.value(0).toInt(), Decimal::FromVariant(q.value(1)));
    return k;
}

// Both languages must be Hungarian for the fixed sentences; a Hungarian and English invoice takes
// the translated captions.
bool Magyar(const TSzamlaFej& f)
{
    return f.NyelvElso == MagyarNyelvId && f.NyelvMasod == MagyarNyelvId;
}

// The upper note takes a generated text in the template's font.
void FelsoMegjegyzesGeneralt(TSzamlaAllapot& a)
{
    a.Fej.FelsoMegjegyzes = MegjegyzesRtf(a.GeneraltMegjegyzes, a.SablonFelsoSzoveg, a.MegjegyzesBetutipus);
}

// The note as the user sees it, for comparing with the generated one.
QString LathatoSzoveg(const QString& megjegyzes)
{
    return SortoresekCsereje(RtfSimaSzoveg(megjegyzes)).trimmed();
}

} // namespace

bool TobbtetelGongyolese(QSqlDatabase db, TSzamlaAllapot& a)
{
    bool osszevonva = false;
    try {
        const bool brutto = GetBeallitasKapcsolattal(db, u"Bruttóár használat"_s, u"0"_s) == u"1"_s;
        const int tizedes = GetDevizaTizedesMezo(db, 0, a.Fej.Devizanem, u"tizedesresz"_s);
        const QHash<int, Decimal> kulcsok = AfaKulcsok(db);
        const QList<TBizonylatTetel> tetelek = TetelekBetoltese(db, TempSzamlaTetel);

        // Holds the first occurrence of each distinct line in load order; later repeats are added
        // to it and their ids go to torlendo.
        QList<TBizonylatTetel> megtartott;
        QList<int> torlendo;
        QList<int> modositott; // indexes into megtartott
        for (const TBizonylatTetel& b : tetelek) {
            qsizetype talalt = -1;
            for (qsizetype i = 0; i < megtartott.size() && talalt < 0; ++i) {
                if (AzonosTetel(megtartott.at(i), b, brutto))
                    talalt = i;
            }
            if (talalt < 0) {
                megtartott << b;
                continue;
            }
            TBizonylatTetel& cel = megtartott[talalt];
            cel.Mennyiseg += b.Mennyiseg;
            // Recomputed from the total quantity after each addition, so roundings of the separate
            // lines do not add up.
            OsszegekUjraszamolasa(cel, brutto, tizedes, kulcsok.value(cel.AfaKod));
            if (!modositott.contains(int(talalt)))
                modositott << int(talalt);
            torlendo << b.Id;
        }
        // Without repeats the function leaves before the transaction and the rebuild, so the rows
        // keep their ids and order.
        if (torlendo.isEmpty())
            return false;

        AdatbazisTranzakcio tr(db);
        for (int i : modositott) {
            // A row that has vanished is reported by a false result; the exception turns it into
            // the same rollback and warning as a database error.
            if (!TetelModositasa(db, TempSzamlaTetel, megtartott.at(i)))
                throw AdatbazisHiba(u"A tétel nem található."_s);
        }
        for (int id : torlendo) {
            if (!TetelTorlese(db, TempSzamlaTetel, id))
                throw AdatbazisHiba(u"A tétel nem található."_s);
        }
        tr.commit();
        osszevonva = true;
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(TetelOsszevonasHibaUzenet);
        return false;
    } catch (const std::domain_error&) {
        FigyelmeztetoUzenet(TetelOsszevonasHibaUzenet);
        return false;
    }
    // Runs after the commit and gives the rows new ids, so ids read before the merge must not be
    // used afterwards.
    TablaTetelSorrendAllitas(db, TetelRendezes::TermekNev, true);
    return osszevonva;
}

// The source text takes precedence over the offset invoices. With neither present, the upper note
// and the generated text stay untouched.
void SzarmaztatasMegjelenitese(QSqlDatabase db, TSzamlaAllapot& a)
{
    if (a.SzarmaztatasSzoveg.isEmpty() && a.BeszamitottZododok.isEmpty())
        return;
    if (!a.SzarmaztatasSzoveg.isEmpty()) {
        const QString tipus = a.Nyitas.ForrasTipus.toUpper();
        const QString& sz = a.SzarmaztatasSzoveg;
        if (!Magyar(a.Fej)) {
            const auto felirat = [&](int tag) {
                return ForditasLekerdezes(db, tag, a.Fej.NyelvElso, a.Fej.NyelvMasod);
            };
            if (tipus == ForrasTeljigazolas)
                a.GeneraltMegjegyzes = felirat(453) + u" ("_s + felirat(6) + u": "_s + sz + u')';
            else if (tipus == ForrasSzallitolevel)
                a.GeneraltMegjegyzes = felirat(127) + u": "_s + sz;
            else if (tipus == ForrasDijbekero)
                a.GeneraltMegjegyzes = felirat(125) + u": "_s + sz;
            else if (tipus == ForrasArajanlat)
                a.GeneraltMegjegyzes = felirat(126) + u": "_s + sz;
        } else if (tipus == ForrasTeljigazolas) {
            a.GeneraltMegjegyzes = u"Ez a számla a "_s + sz
                                   + u" teljesítési dátumú teljesítési igazolás alapján készült."_s;
        } else if (tipus == ForrasSzallitolevel) {
            a.GeneraltMegjegyzes = u"A számla a következő szállítólevél alapján készült: "_s + sz;
        } else if (tipus == ForrasDijbekero) {
            a.GeneraltMegjegyzes = u"Ez a számla a(z) "_s + sz + u". sorszámú díjbekérő alapján készült."_s;
        } else if (tipus == ForrasArajanlat) {
            // A comma means several quotes: "12,15" becomes "12., 15", and the sentence supplies
            // the last full stop.
            if (sz.contains(u','))
                a.GeneraltMegjegyzes = u"Ez a számla a(z) "_s + QString(sz).replace(u","_s, u"., "_s)
                                       + u". sorszámú árajánlatok alapján készült."_s;
            else
                a.GeneraltMegjegyzes = u"Ez a számla a(z) "_s + sz + u". sorszámú árajánlat alapján készült."_s;
        }
    } else if (!LathatoSzoveg(a.Fej.FelsoMegjegyzes).isEmpty()) {
        a.GeneraltMegjegyzes = GenerateElolegszamlaMegjegyzes(db, a);
    } else {
        a.GeneraltMegjegyzes.clear();
    }
    if (!a.GeneraltMegjegyzes.isEmpty())
        FelsoMegjegyzesGeneralt(a);
}

QString GenerateElolegszamlaMegjegyzes(QSqlDatabase db, const TSzamlaAllapot& a)
{
    if (a.BeszamitottZododok.isEmpty())
        return {};
    QString lista = a.BeszamitottZododok;
    // "|A|B|" turns into ",A,B,", loses its first and last character and ends as "A, B".
    lista.replace(u'|', u',');
    lista = lista.mid(1, lista.size() - 2);
    lista.replace(u","_s, u", "_s);
    QString megjegyzes = ForditasLekerdezes(db, 153, a.Fej.NyelvElso, a.Fej.NyelvMasod) + u": "_s + lista;
    // Only the Hungarian wording of the caption is exchanged, so a second language after it stays
    // as it was translated.
    const qsizetype hol = megjegyzes.indexOf(u"Számlaszám hivatkozás"_s);
    if (hol >= 0)
        megjegyzes.replace(hol, u"Számlaszám hivatkozás"_s.size(), u"Előzmény számla"_s);
    return megjegyzes;
}

QList<TMegjegyzesSablon> MegjegyzesSablonok(QSqlDatabase db)
{
    QList<TMegjegyzesSablon> l;
    QSqlQuery q = LekerdezesFuttatas(db, u"select id, megnevezes, alsosablon, felsosablon, alapertelmezett "
                                         "from megjegysablon where tipus='S' order by megnevezes"_s);
    while (q.next()) {
        TMegjegyzesSablon s;
        s.Id = q.value(0).toInt();
        s.Megnevezes = q.value(1).toString();
        s.AlsoSablon = q.value(2).toString();
        s.FelsoSablon = q.value(3).toString();
        s.Alapertelmezett = q.value(4).toString().trimmed() == u"T"_s;
        l << s;
    }
    return l;
}

// When several templates are marked as default, the first in name order wins.
int AlapertelmezettMegjegyzesSablon(QSqlDatabase db)
{
    for (const TMegjegyzesSablon& s : MegjegyzesSablonok(db)) {
        if (s.Alapertelmezett)
            return s.Id;
    }
    return 0;
}

bool SablonValasztasKell(QSqlDatabase db, TSzamlaAllapot& a)
{
    a.SablonId = 0;
    const QList<TMegjegyzesSablon> l = MegjegyzesSablonok(db);
    return l.size() > 1 || (l.size() == 1 && !l.first().Alapertelmezett);
}

void SablonValasztas(QSqlDatabase db, TSzamlaAllapot& a, int sablonId)
{
    a.SablonId = sablonId;
    if (sablonId == 0) {
        a.Fej.FelsoMegjegyzes.clear();
        a.Fej.AlsoMegjegyzes.clear();
        return;
    }
    // An id that is no longer listed leaves this empty, so the lower note is emptied too.
    TMegjegyzesSablon sablon;
    for (const TMegjegyzesSablon& s : MegjegyzesSablonok(db)) {
        if (s.Id == sablonId)
            sablon = s;
    }
    // Must be evaluated before the upper note is overwritten. Line breaks are unified and the ends
    // trimmed on both sides, because the RTF form adds a closing paragraph.
    const bool generaltMarad = !a.GeneraltMegjegyzes.isEmpty()
                               && LathatoSzoveg(a.Fej.FelsoMegjegyzes)
                                      == SortoresekCsereje(a.GeneraltMegjegyzes).trimmed();
    // Set before the generated note is rewritten, since FelsoMegjegyzesGeneralt takes the font
    // from it.
    a.SablonFelsoSzoveg = sablon.FelsoSablon;
    if (generaltMarad) {
        FelsoMegjegyzesGeneralt(a);
    } else {
        a.Fej.FelsoMegjegyzes = sablon.FelsoSablon;
    }
    a.Fej.AlsoMegjegyzes = sablon.AlsoSablon;
}

void SablonValasztasTorles(QSqlDatabase db, TSzamlaAllapot& a)
{
    if (a.SablonId == 0)
        return;
    a.SzarmaztatasSzoveg.clear();
    SablonValasztas(db, a, 0);
}

void FelsoMegjegyzesGepeles(TSzamlaAllapot& a)
{
    // Filling the editor while loading also counts as a change, and must not drop the source text.
    if (!a.BetoltesFolyamatban)
        a.SzarmaztatasSzoveg.clear();
}

QString MegjegyzesRtf(const QString& szoveg, const QString& sablonFelsoSzoveg, const QString& betutipus)
{
    const RtfBetutipus b = RichEditBetutipusBeallitas(betutipus, sablonFelsoSzoveg);
    // RTF gives font sizes in half points, hence the doubling: 12 points is written as \fs24.
    QString r = u"{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1038{\\fonttbl{\\f0\\fnil\\fcharset238 "_s
                + RtfKarakterek(b.Nev) + u";}}\r\n\\viewkind4\\uc1\\pard\\lang1038\\f0\\fs"_s
                + QString::number(b.Meret * 2) + u' ';
    // Windows line ends are reduced first; otherwise a stray carriage return would stay at the end
    // of each line.
    const QStringList sorok = QString(szoveg).replace(u"\r\n"_s, u"\n"_s).split(u'\n');
    for (qsizetype i = 0; i < sorok.size(); ++i) {
        if (i > 0)
            r += u"\\par\r\n"_s;
        r += RtfKarakterek(sorok.at(i));
    }
    r += u"\\par\r\n}\r\n"_s;
    return r;
}
