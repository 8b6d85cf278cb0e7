/*
 * Fills a temporary table with the invoices a filter selects, sums it for the footer, words an
 * invoice's status, and decides whether a picked row may be previewed or used. The table is the
 * link between the first two: TallozOsszesites reads what ZododoTallozTempTabla last built on the
 * same connection, so the build must come first. The status text and the row checks work on the
 * values passed to them and don't read the table.
 */
#include "invoice/szamlatalloz.h"

#include <QSqlQuery>

#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/rekordlekerdezes.h"
#include "core/uzenet.h"

using namespace Qt::Literals::StringLiterals;

// One SELECT text grows through the function and is used twice: its head creates the empty table,
// and the finished text fills it. Each condition must begin with AND and bring as many values as
// it has question marks.
bool ZododoTallozTempTabla(QSqlDatabase db, const TZododoSzuresFeltetelek& f, QStringList& leiras)
{
    // Drops the table of the previous search, as the create below would fail on an existing name.
    TempTablaTorles(db, TallozTempTabla);
    // Runs before the insert, whose conditions may name the tables it prepares. An empty function
    // tests false and is skipped; calling it would throw.
    if (f.Elokeszites)
        f.Elokeszites(db);
    const QString tabla = TempTablaNev(TallozTempTabla);
    // Names of payment method and group come from subqueries, so an invoice without a matching row
    // stays in the list with NULL. Dates are turned into text here.
    QString sql = u"select sz.id, sz.zododoszam, sz.tipusinfo, sz.ugyfelid, sz.ugyfelnev, "
                  "to_char(sz.kelt, 'YYYY.MM.DD.') kelt, to_char(sz.teljesites, 'YYYY.MM.DD.') teljesites, "
                  "to_char(sz.esedekesseg, 'YYYY.MM.DD.') esedekesseg, "
                  "to_char(sz.kiegyenlites, 'YYYY.MM.DD.') kiegyenlites, sz.devizanem, sz.netto, sz.afa, sz.brutto, "
                  "(sz.fizetendo-sz.kiegyenlitve) kintlevoseg, sz.peldanyszam, sz.hivatkozasiszam, "
                  "sz.hivatkozasjelzo, sz.buildno, sz.tizedesbeallitasok, sz.ezododofile, sz.kikuldve, "
                  "sz.felhasznalonev, (select f.megnevezes from fizmod f where f.id=sz.fizmodkod) fizetesimod, "
                  "(select cs.megnevezes from csoportok cs where cs.id=sz.csoport1) csoport1nev from zododo sz "_s;
    // Both branches end in a WHERE, so whatever follows can be attached with AND. The partner join
    // drops invoices whose partner row doesn't exist.
    sql += f.PartnerCsoport ? u",ugyfel u where u.id=sz.ugyfelid "_s : u"where sz.id>0 "_s;
    // In SQL this also leaves out a row whose type is NULL, because the comparison is then not
    // true.
    sql += u"and sz.tipusinfo <> 'F' "_s;
    // The server takes no bound values in a prepared CREATE TABLE AS: the table is made empty
    // from the unfiltered select and filled by the filtered one.
    LekerdezesFuttatas(db, u"create temp table "_s + tabla + u" as "_s + sql + u"limit 0"_s);
    // Values are bound by position: those of the invoice condition must go in before those of the
    // line condition, in the order the texts are added.
    QVariantList ertekek;
    bool szurt = false;
    if (!f.Feltetel.trimmed().isEmpty()) {
        sql += f.Feltetel + u' ';
        ertekek << f.Ertekek;
        szurt = true;
    }
    // A subquery rather than a join, so an invoice with several matching lines is listed, and
    // summed, once.
    if (!f.TetelFeltetel.trimmed().isEmpty()) {
        sql += u"AND (sz.id in (select szt.fejid from zododotetel szt "_s;
        sql += f.TermekCsoport ? u",termek t where t.id=szt.termekid "_s : u"where szt.fejid>0 "_s;
        sql += f.TetelFeltetel + u")) "_s;
        ertekek << f.TetelErtekek;
        szurt = true;
    }
    // No column list is given, so columns pair by position; that fits because both statements
    // share the same select head.
    LekerdezesFuttatas(db, u"insert into "_s + tabla + u' ' + sql, ertekek);
    leiras << f.Leiras;
    // Readable lines alone count as a filter too, even when no condition was added.
    return szurt || !f.Leiras.isEmpty();
}

// Grouping gives one row for each currency in the list, so no row means an empty list and a second
// row means mixed currencies; both return nothing, as amounts in different currencies can't be
// added.
std::optional<TTallozOsszesen> TallozOsszesites(QSqlDatabase db)
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, u"select devizanem, sum(netto), sum(afa), sum(brutto), sum(kintlevoseg) from "_s
                              + TempTablaNev(TallozTempTabla) + u" group by devizanem"_s);
    if (!q.next())
        return std::nullopt;
    TTallozOsszesen o;
    o.Devizanem = q.value(0).toString();
    o.Netto = Decimal::FromVariant(q.value(1));
    o.Afa = Decimal::FromVariant(q.value(2));
    o.Brutto = Decimal::FromVariant(q.value(3));
    o.Kintlevoseg = Decimal::FromVariant(q.value(4));
    if (q.next())
        return std::nullopt;
    return o;
}

// Counts the company's currency table, not the list: with two currencies registered the answer is
// 2 even if only forint invoices are shown.
int TallozOsszTizedes(QSqlDatabase db)
{
    return RekordokSzama(db, u"id"_s, u"devizanem"_s, {}) < 2 ? Main().FoDevizaTizedesVeg : 2;
}

// The first matching condition wins, so the order is the rule: printing or sending comes before
// the cancelling and modifying marks, and those before payment. An invalid settlement date means
// the invoice is not settled.
QString ZododoAllapotSzoveg(bool eszamla, bool kikuldve, int peldanyszam, const Decimal& kintlevoseg,
                            const QDate& kiegyenlites, const QDate& esedekesseg, const QString& hivatkozasiSzam,
                            const QString& hivatkozasJelzo, const QDate& ma)
{
    const QString jelzo = hivatkozasJelzo.trimmed().toUpper();
    // The copy count matters for paper only; an e-invoice is judged by whether it was sent.
    if (!eszamla && peldanyszam <= 0)
        return u"Még nincs kinyomtatva!"_s;
    if (eszamla && !kikuldve)
        return u"E-számla még nincs kiküldve!"_s;
    if (jelzo == u"S"_s)
        return u"Érvénytelenített számla: "_s + hivatkozasiSzam;
    if (jelzo == u"H"_s)
        return u"Módosított számla: "_s + hivatkozasiSzam;
    if (kintlevoseg.Sign() < 0 && !kiegyenlites.isValid())
        return u"Túlfizetés"_s;
    // Strictly earlier than today: due on 7 June and viewed on 10 June gives 3 days, while one due
    // today falls through to its own text below.
    if (!kiegyenlites.isValid() && esedekesseg.isValid() && esedekesseg < ma)
        return u"Lejárt kintlévőség ("_s + QString::number(esedekesseg.daysTo(ma)) + u" nap)"_s;
    if (kiegyenlites.isValid()) {
        // Settled on 9 June with a due date of 5 June gives 4 days late; settling on the due date
        // itself is in time.
        if (esedekesseg.isValid() && kiegyenlites > esedekesseg)
            return u"Késedelmesen kiegyenlített ("_s + QString::number(esedekesseg.daysTo(kiegyenlites)) + u" nap)"_s;
        return {};
    }
    if (esedekesseg == ma)
        return u"Kintlévőség (ma határidős)"_s;
    return u"Kintlévőség (határidő még "_s + QString::number(ma.daysTo(esedekesseg)) + u" nap)"_s;
}

namespace {

QString TizedesSor(const QString& eleje, int jelenleg, int bizonylaton)
{
    return eleje + u" tizedes száma jelenleg: "_s + QString::number(jelenleg) + u", a kiválasztott bizonylaton: "_s
           + QString::number(bizonylaton) + u".\r"_s;
}

} // namespace

// A question answered with yes only moves on to the next check, while currency and decimals can't
// be overridden. The first refusal ends the function, so later messages are not shown.
bool TallozKivalasztasEllenorzes(const TTallozCel& cel, const std::optional<TTallozSor>& sor)
{
    if (!sor) {
        FigyelmeztetoUzenet(TallozUresListaUzenet);
        return false;
    }
    if (cel.UgyfelId != 0 && cel.UgyfelId != sor->UgyfelId
        && !IgenNemKerdes(u"Figyelem"_s, u"Ügyfélkód alapján a kiválasztott számla egy másik partnerhez tartozik!\r"
                                         "Biztos benne, hogy ezt a számlát szeretné beszámítani?"_s))
        return false;
    // Without a partner id the names are compared, ignoring case but not spaces.
    if (cel.UgyfelId == 0 && sor->UgyfelNev.toUpper() != cel.UgyfelNev.toUpper()
        && !IgenNemKerdes(u"Figyelem"_s, u"A kiválasztott számla egy másik partnerhez tartozik!\r"
                                         "Biztos benne, hogy ezt a számlát szeretné beszámítani?"_s))
        return false;
    if (sor->Devizanem.toUpper() != cel.Devizanem.toUpper()) {
        FigyelmeztetoUzenet(u"A kiválasztott számla pénzneme ("_s + sor->Devizanem
                            + u") nem egyezik a most kiállítandó számla pénznemével ("_s + cel.Devizanem + u")!"_s);
        return false;
    }
    const TizedesBeallitasok b = TizedesBeallitasBontas(sor->TizedesBeallitasok);
    const TizedesBeallitasok& t = cel.Tizedes;
    QString sorok;
    // Only fewer decimals now than on the document refuse it, as its values might not fit: 0 now
    // against 2 then is refused, 2 against 1 passes. All four settings are gathered first, so one
    // message lists every difference.
    if (t.Mennyiseg < b.Mennyiseg)
        sorok += TizedesSor(u"A mennyiség"_s, t.Mennyiseg, b.Mennyiseg);
    if (t.Egysegar < b.Egysegar)
        sorok += TizedesSor(cel.Devizanem + u" egységár"_s, t.Egysegar, b.Egysegar);
    if (t.Reszosszeg < b.Reszosszeg)
        sorok += TizedesSor(cel.Devizanem + u" részösszeg"_s, t.Reszosszeg, b.Reszosszeg);
    if (t.Vegosszeg < b.Vegosszeg)
        sorok += TizedesSor(cel.Devizanem + u" végösszeg"_s, t.Vegosszeg, b.Vegosszeg);
    if (!sorok.isEmpty()) {
        FigyelmeztetoUzenet(u"A kiválasztott számla nem számítható be, mert a tizedesbeállítások a bizonylat "
                            "létrehozása óta meg lettek változtatva!\r"_s
                            + sorok);
        return false;
    }
    return true;
}

std::optional<int> TallozElokepMod(const TTallozSor& sor)
{
    const QString tipus = sor.TipusInfo.trimmed().toUpper();
    if (tipus == u"K"_s) {
        FigyelmeztetoUzenet(TallozKeziSzamlaUzenet);
        return std::nullopt;
    }
    // Other types, a draft among them, end here without a message.
    if (tipus != u"G"_s)
        return std::nullopt;
    // Another user's invoice is shown only to a user who may view others' documents.
    if (!JogosultsagEllenorzes(u"ZODODO_ELOKEP"_s)
        || !SajatBizonylatJogosultsag(JogSajatMegtekintes, sor.FelhasznaloNev, false))
        return std::nullopt;
    return sor.EzododoFile.trimmed().isEmpty() ? 0 : 10;
}
