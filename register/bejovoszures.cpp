/*
 * Turns the state of the incoming-invoice filter into two parallel outputs: SQL pieces starting
 * with AND and the readable lines that describe them. The header builder and the line builder
 * append to lists owned by the caller, so the caller can join header pieces after its own where
 * and put line pieces into a subquery. An open criterion adds nothing, which leaves a cleared
 * filter without any condition. Filling and clearing the check-lists is kept apart from building:
 * the builders read just the ticks.
 */
#include "register/bejovoszures.h"

#include "masterdata/torzslistak.h"

using namespace Qt::StringLiterals;

namespace {

// A range end as the range routine reads it: empty when open (0), otherwise the exact number
// with a decimal comma, as the dialog shows it.
QString Veg(const Decimal& d)
{
    // 787.4 becomes "787,4" here; the comma is for the readable line, while the SQL piece gets its
    // decimal point back in the range routine.
    return d.IsZero() ? QString() : d.ToString().replace(u'.', u',');
}

// Same rule for whole numbers, used for the serial: 0 means open, so a range can't be bounded by 0
// itself.
QString Veg(qint64 n)
{
    return n == 0 ? QString() : QString::number(n);
}

// Takes the lower end before the caption and the upper end last, the order in which the range
// routine reads them. The column text goes into the SQL as given, so an expression has to bring
// its own brackets.
void Tartomany(QStringList& f, QStringList& l, const Decimal& tol, const QString& felirat, const QString& oszlop,
               const Decimal& ig)
{
    SzuresTolIgFeltetel(f, l, Veg(tol), felirat, oszlop, Veg(ig));
}

} // namespace

void BejovoZododoSzuroAdatokAlaphelyzet(QSqlDatabase cegDb, TBejovoZododoSzuroAdatok& adatok,
                                        TBejovoZododoSzuroListak& listak)
{
    adatok = TBejovoZododoSzuroAdatok{};
    // Must follow the assignment above, which puts the caption back to net whatever the company
    // setting says.
    adatok.Egysegarfelirat = SzuroEgysegarFelirat(cegDb);
    for (TSzuresCsopArray* t : BejovoZododoSzuroListaSor(listak))
        for (TSzuresCsopRecord& r : *t)
            r.Kijelolt = false;
}

void BejovoZododoSzuroListakFeltoltese(QSqlDatabase cegDb, TBejovoZododoSzuroListak& listak)
{
    // Emptiness is the sole test for loading, so a caller that wants fresh entries has to clear
    // the list first and loses its ticks.
    if (listak.DevizanemSzures.isEmpty())
        DevizanemSzuroLista(cegDb, listak.DevizanemSzures);
    if (listak.FizmodSzures.isEmpty())
        BizonylatFizmodSzuroLista(cegDb, listak.FizmodSzures);
    if (listak.Bejszamlacsop1Szures.isEmpty())
        BizonylatCsoportSzuroLista(cegDb, u'B', listak.Bejszamlacsop1Szures);
    if (listak.Partnercsop1Szures.isEmpty())
        PartnerCsoportSzuroLista(cegDb, listak.Partnercsop1Szures);
    if (listak.AfakulcsSzures.isEmpty())
        AfakulcsSzuroLista(cegDb, listak.AfakulcsSzures);
    if (listak.Termekcsop1Szures.isEmpty())
        TermekCsoportSzuroLista(cegDb, listak.Termekcsop1Szures);
}

std::array<TSzuresCsopArray*, 6> BejovoZododoSzuroListaSor(TBejovoZododoSzuroListak& l)
{
    // The pointers lead into the caller's struct and are valid only as long as it lives.
    return {&l.DevizanemSzures,    &l.FizmodSzures,   &l.Bejszamlacsop1Szures,
            &l.Partnercsop1Szures, &l.AfakulcsSzures, &l.Termekcsop1Szures};
}

bool BejovoZododoSzuresFeltetelek(QStringList& feltetelek, QStringList& leiras, const TBejovoZododoSzuroAdatok& a,
                                  const TBejovoZododoSzuroListak& listak, const QDate& ma)
{
    QStringList& f = feltetelek;
    QStringList& l = leiras;
    // The caller's list may already hold pieces, so the result is judged by growth and not by
    // emptiness.
    const qsizetype elotte = f.size();

    SzuresTolIgFeltetel(f, l, Veg(a.Sorszamtol), u"a bejövő számla sorszáma"_s, u"b.id"_s, Veg(a.Sorszamig));
    SzuresSzovegFeltetel(f, l, a.Zododoszam, u"a bizonylatszám"_s, u"b.zododoszam"_s, a.ZododoszamSzurmod);

    // The id counts only in the register mode; without a picked partner that mode falls back to
    // comparing the name for equality.
    if (a.UgyfelnevSzurmod == ZododoSzurmod::Torzsbol && a.SzuroPartnerId != 0)
        SzuresAzonositoFeltetel(f, l, u"b.ugyfelid"_s, u"partner kódja: "_s, a.SzuroPartnerId);
    else
        SzuresSzovegFeltetel(f, l, a.Ugyfelnev, u"a partner neve"_s, u"u.szlanev"_s,
                             SzuresNevSzurmod(a.UgyfelnevSzurmod));

    SzuresDatumFeltetel(f, l, u"b.kelt"_s, u"a számla kelte"_s, a.Kelttol, a.Keltig);
    SzuresDatumFeltetel(f, l, u"b.teljesites"_s, u"a teljesítés dátuma"_s, a.Teljesitestol, a.Teljesitesig);
    SzuresDatumFeltetel(f, l, u"b.esedekesseg"_s, u"a fizetési határidő"_s, a.Esedekessegtol, a.Esedekessegig);
    SzuresDatumFeltetel(f, l, u"b.kiegyenlites"_s, u"a kiegyenlítés dátuma"_s, a.Kiegyenlitestol, a.Kiegyenlitesig);

    Tartomany(f, l, a.Nettoartol, u"a száma nettó végösszeg"_s, u"b.netto"_s, a.Nettoarig);
    Tartomany(f, l, a.Afatol, u"a számla ÁFA értéke"_s, u"b.afa"_s, a.Afaig);
    Tartomany(f, l, a.Bruttoartol, u"a számla bruttó végösszeg"_s, u"b.brutto"_s, a.Bruttoarig);
    // Payable 1005 and paid 1004 give a debt of 1. The brackets make the bound apply to the
    // difference.
    Tartomany(f, l, a.Tartozastol, u"a tartozás összege"_s, u"(b.fizetendo-b.kiegyenlitve)"_s, a.Tartozasig);

    SzuresSzovegFeltetel2(f, l, a.Megjegyzes, u"a számlához fűzött megjegyzés"_s, u"b.megjegyzes"_s,
                          a.MegjegyzesSzurmod);

    CsoportSzuresFeltetel(f, l, listak.DevizanemSzures, u"a számla pénzneme"_s, u"b.devizanem"_s);
    CsoportSzuresFeltetel(f, l, listak.FizmodSzures, u"a fizetési mód"_s, u"b.fizmodkod"_s);
    CsoportSzuresFeltetel(f, l, listak.Bejszamlacsop1Szures, u"a számlacsoport"_s, u"b.csoport1"_s);
    CsoportSzuresFeltetel(f, l, listak.Partnercsop1Szures, u"a partnercsoport"_s, u"u.csoport1"_s);

    // With all five states on, nothing is added; with all five off, the condition admits no
    // invoice.
    SzuresKiegyenlitesFeltetel(f, l, u"b"_s,
                               {a.Kiegyenlitett, a.Keskiegyenlitett, a.Kintlevoseg, a.LejartKintlevoseg, a.Tulfizetes},
                               ma, u"tartozás"_s);

    // Without this test an empty path would still add the subquery and drop every invoice that has
    // no attachment.
    if (!a.Filepath.trimmed().isEmpty()) {
        // The type test is needed because outgoing invoices use the same id numbers in this table.
        // The pieces up to the closing brackets must stay together and in this order.
        f << u"AND (b.id in (select cs.fejid from csatolmanyok cs where cs.fejtipus='B' "_s;
        SzuresSzovegFeltetel2(f, l, a.Filepath, u"a fájlhivatkozás"_s, u"cs.filepath"_s, a.FilepathSzurmod);
        f << u")) "_s;
    }

    return f.size() > elotte;
}

bool BejovoZododoTetelSzuresFeltetelek(QStringList& feltetelek, QStringList& leiras, const TBejovoZododoSzuroAdatok& a,
                                       const TBejovoZododoSzuroListak& listak)
{
    QStringList& f = feltetelek;
    QStringList& l = leiras;
    const qsizetype elotte = f.size();

    // The id applies in the register mode, or in any mode when TermekIdSzerint is set; in the
    // latter case the name condition can be added beside it.
    SzuresTorzsFeltetel(f, l, a.TermekIdSzerint, a.SzuroTermekId, u"bt.termekid"_s,
                        u"a szolgáltatás/cikk belső sorszáma: "_s, a.Termeknev, a.TermeknevSzurmod, u"bt.termeknev"_s,
                        u"a tétel neve"_s);

    SzuresSzovegFeltetel(f, l, a.Termekkod, u"a tétel termékkódja"_s, u"bt.termekkod"_s, a.TermekkodSzurmod);
    SzuresSzovegFeltetel(f, l, a.Vtsz, u"a Vtsz/Szj/Teszor"_s, u"bt.vtsz"_s, a.VtszSzurmod);
    SzuresSzovegFeltetel(f, l, a.Mee, u"a tétel mennyiségi egysége"_s, u"bt.mee"_s, a.MeeSzurmod);

    Tartomany(f, l, a.Mennyisegtol, u"a tételnél megadott mennyiség"_s, u"bt.mennyiseg"_s, a.Mennyisegig);
    // The caption doubles as the switch between the two price columns: any text other than the net
    // caption filters by the gross price.
    if (a.Egysegarfelirat == EgysegarFeliratNetto)
        Tartomany(f, l, a.Egysegartol, u"a tétel nettó eladási egységára"_s, u"bt.egysegarnetto"_s, a.Egysegarig);
    else
        Tartomany(f, l, a.Egysegartol, u"a tétel bruttó eladási egységára"_s, u"bt.egysegarbrutto"_s, a.Egysegarig);
    Tartomany(f, l, a.Tetelnettotol, u"a tétel nettó összege"_s, u"bt.netto"_s, a.Tetelnettoig);
    Tartomany(f, l, a.Tetelafatol, u"a tétel ÁFA értéke"_s, u"bt.afa"_s, a.Tetelafaig);
    Tartomany(f, l, a.Tetelbruttotol, u"a tétel bruttó összege"_s, u"bt.brutto"_s, a.Tetelbruttoig);

    SzuresSzovegFeltetel2(f, l, a.Tetelmegjegyzes, u"a tételhez fűzött megjegyzés"_s, u"bt.megjegyzes"_s,
                          a.TetelmegjegyzesSzurmod);

    CsoportSzuresFeltetel(f, l, listak.AfakulcsSzures, u"a tétel ÁFA kulcsa"_s, u"bt.afakod"_s);
    // Relies on the caller having joined the product table as t; a free line has NULL there.
    CsoportSzuresFeltetel(f, l, listak.Termekcsop1Szures, u"a szolgáltatás/cikk csoportja"_s, u"t.csoport1"_s);

    return f.size() > elotte;
}
