/*
 * Deducts an already stored invoice from the one being edited and keeps the record that stops it
 * from being deducted again. BeszamitasInditas guards the start and BeszamitasElobeallitas fills
 * in the search. BeszamitasAtvetel then checks the state's own list and, through BeszamitoSzamla,
 * the stored invoices before it copies the negated lines and renews the note. The list has the
 * form "|A|B|"; EgyebInfoOsszeallitas and EgyebInfoBontas put it into and take it out of the
 * information text that BeszamitoSzamla searches, so these must agree on the format.
 */
#include "invoice/beszamitas.h"

#include <QSqlQuery>

#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/szovegrutinok.h"
#include "core/uzenet.h"
#include "invoice/bizonylattetel.h"
#include "invoice/szamlamegjegyzes.h"

using namespace Qt::Literals::StringLiterals;

// Returns 0 without the right, otherwise whatever SzamlaFelretetel gave; only a positive id is
// confirmed to the user.
int ZododoFelretetel(QSqlDatabase db, TSzamlaAllapot& a, const TSzamlaMentesHorgok& h)
{
    if (!JogosultsagEllenorzes(JogZododoFelretesz))
        return 0;
    const int id = SzamlaFelretetel(db, a, h);
    if (id > 0)
        InformacioUzenet(FelretetelUzenet);
    return id;
}

TBeszamitasElobeallitas BeszamitasElobeallitas(const TSzamlaFej& f)
{
    TBeszamitasElobeallitas e;
    e.UgyfelId = f.UgyfelId;
    e.UgyfelnevSzurmod = f.UgyfelId >= 1 ? 3 : 1;
    e.Ugyfelnev = f.UgyfelNev.trimmed();
    // The search starts on 1 January of the year before the issue date: 2024-06-10 gives
    // 2023-01-01. Without a valid issue date the field keeps its default.
    if (f.Kelt.isValid())
        e.Kelttol = QDate(f.Kelt.year() - 1, 1, 1);
    e.Devizanem = f.Devizanem;
    e.Tizedes = TizedesBeallitasBontas(f.TizedesBeallitasok);
    return e;
}

bool BeszamitasInditas(const TSzamlaAllapot& a)
{
    if (!JogosultsagEllenorzes(JogZododoNyilvBelepes) || !JogosultsagEllenorzes(JogZododoBeszamitas))
        return false;
    if (a.Fej.UgyfelNev.trimmed().isEmpty()) {
        FigyelmeztetoUzenet(BeszamitasVevoNelkulUzenet);
        return false;
    }
    return true;
}

// The list must begin with a bar, because EgyebInfoBontas looks for the marker together with that
// bar. A blank list adds no marker at all.
QString EgyebInfoOsszeallitas(const QString& forrasJelolo, const QString& beszamitottZododok)
{
    if (beszamitottZododok.trimmed().isEmpty())
        return forrasJelolo;
    const QString jelolo = BeszamitottJelolo + beszamitottZododok;
    return forrasJelolo.isEmpty() ? jelolo : forrasJelolo + u'\n' + jelolo;
}

std::pair<QString, QString> EgyebInfoBontas(const QString& egyebInfo)
{
    const qsizetype hol = egyebInfo.indexOf(BeszamitottJelolo + u'|');
    if (hol < 0)
        return {egyebInfo, {}};
    QString forras = egyebInfo.left(hol);
    // Takes off the one line break put in as a separator, so that splitting gives back the source
    // part unchanged.
    if (forras.endsWith(u'\n'))
        forras.chop(1);
    return {forras, egyebInfo.mid(hol + BeszamitottJelolo.size()).trimmed()};
}

QString BeszamitoSzamla(QSqlDatabase db, const QString& zododoSzam)
{
    // The list after the marker is searched, so a source marker before it never matches; an
    // offsetting invoice that was cancelled gives its offsets back.
    QSqlQuery q = LekerdezesFuttatas(
        db,
        u"select b.zododoszam from zododo b where b.tipusinfo <> 'F' "
        "and strpos(upper(coalesce(b.egyebinfo, '')), ?) > 0 "
        "and strpos(substr(upper(b.egyebinfo), strpos(upper(b.egyebinfo), ?) + ?), ?) > 0 "
        "and not exists (select 1 from zododo s where s.tipusinfo <> 'F' and s.hivatkozasjelzo = 'S' "
        "and lower(s.hivatkozasiszam) = lower(b.zododoszam)) order by b.id limit 1"_s,
        {BeszamitottJelolo + u'|', BeszamitottJelolo + u'|', static_cast<int>(BeszamitottJelolo.size()),
         u'|' + zododoSzam.toUpper() + u'|'});
    return q.next() ? q.value(0).toString() : QString();
}

QString BeszamitasMarSzerepelUzenet(const QString& zododoSzam)
{
    return u"A(z) "_s + zododoSzam + u" számla már be van számítva ezen a számlán, ezért ismét nem számítható be!"_s;
}

QString BeszamitasMarBeszamitottUzenet(const QString& zododoSzam, const QString& beszamitoSzam)
{
    return u"A(z) "_s + zododoSzam + u" számlát a(z) "_s + beszamitoSzam
           + u" számla már beszámította, ezért ismét nem számítható be!"_s;
}

namespace {

// The lines of the stored invoice appended to the session's lines with their quantity and
// amounts negated, in their order.
void NegaltTetelekMasolasa(QSqlDatabase db, int zododoId)
{
    // One column list serves both the insert and the select, so the values line up by position. A
    // line of 1, 100, 27 and 127 arrives as -1, -100, -27 and -127; other columns are copied
    // unchanged.
    const QStringList oszlopok = BizonylatTetelOszlopok(true).split(u',');
    QStringList ertekek;
    for (const QString& o : oszlopok) {
        const QString n = o.trimmed();
        const bool negalt = n == u"mennyiseg"_s || n == u"netto"_s || n == u"afa"_s || n == u"brutto"_s;
        ertekek << (negalt ? u"-"_s + n : n);
    }
    LekerdezesFuttatas(db,
                       u"insert into tempszamlatetel ("_s + oszlopok.join(u',') + u") select "_s + ertekek.join(u", "_s)
                           + u" from zododotetel where fejid = ? order by id"_s,
                       {zododoId});
}

} // namespace

bool BeszamitasAtvetel(QSqlDatabase db, TSzamlaAllapot& a, int zododoId, const QString& zododoSzam)
{
    const QString szam = zododoSzam.trimmed();
    const QString jel = u'|' + szam.toUpper() + u'|';
    // One advance invoice is deducted once: twice on this invoice, or once more after an
    // issued invoice deducted it, would take the same payment off again.
    if (a.BeszamitottZododok.toUpper().contains(jel)) {
        FigyelmeztetoUzenet(BeszamitasMarSzerepelUzenet(szam));
        return false;
    }
    if (const QString beszamito = BeszamitoSzamla(db, szam); !beszamito.isEmpty()) {
        FigyelmeztetoUzenet(BeszamitasMarBeszamitottUzenet(szam, beszamito));
        return false;
    }

    // Generated before the lines are added, because it is compared below with the current upper
    // note to tell whether the user has changed that text.
    const QString elozo = GenerateElolegszamlaMegjegyzes(db, a);
    AdatbazisTranzakcio tr(db);
    NegaltTetelekMasolasa(db, zododoId);
    tr.commit();

    if (a.BeszamitottZododok.trimmed().isEmpty())
        a.BeszamitottZododok = u"|"_s;
    // Each number brings its closing bar, so "|A|" grows to "|A|B|" and neighbours share one bar.
    a.BeszamitottZododok += szam + u'|';
    const QString felso = RtfSimaSzoveg(a.Fej.FelsoMegjegyzes).trimmed();
    // A note that the user has edited is kept once a generated note is on record; an empty or
    // unchanged one is replaced by the text for the new set of lines.
    if (felso.isEmpty() || felso == elozo.trimmed() || a.GeneraltMegjegyzes.isEmpty()) {
        a.GeneraltMegjegyzes = GenerateElolegszamlaMegjegyzes(db, a);
        a.Fej.FelsoMegjegyzes = MegjegyzesRtf(a.GeneraltMegjegyzes, a.SablonFelsoSzoveg, a.MegjegyzesBetutipus);
    }
    return true;
}
