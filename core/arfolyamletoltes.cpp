/*
 * Downloads the bank's yearly rate page, turns its HTML lines into rates and stores the missing
 * ones. Letoltes drives the chain: currency names from DEVIZANEM make the request, the saved
 * answer file becomes a table, the table becomes rates and error lines, and ArfolyamokMentese
 * inserts them. The parsing steps touch neither database nor files, so they can run on plain text.
 * Failures of the page travel back as a message text, which MNBArfolyamLetoltes shows only after
 * the progress display has ended, while failed basic queries throw. The automatic variant wraps
 * all this and keeps its retry state in Main().
 */
#include "core/arfolyamletoltes.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <exception>

#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/szamrutinok.h"
#include "core/tarsprogram.h"
#include "core/uzenet.h"

namespace {

const QString kArfolyamImport = QStringLiteral("ArfolyamImport");

// The list of unreadable cells can run long (a currency the bank stopped quoting); the
// message shows the first ones.
constexpr int kMutatottHibak = 20;

QString NapSzoveg(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd."));
}

// With 27 errors the text lists 20 and closes with a line that says 7 more were left out.
QString HibakSzovege(const QStringList& hibak)
{
    QString s = QStringLiteral("A letöltött árfolyamtáblázat néhány adata kimaradt:");
    for (int i = 0; i < hibak.size() && i < kMutatottHibak; ++i)
        s += QStringLiteral("\r- ") + hibak.at(i);
    if (hibak.size() > kMutatottHibak)
        s += QStringLiteral("\r- ... és további %1 adat").arg(hibak.size() - kMutatottHibak);
    return s;
}

QString LetoltesHibaSzoveg(const QString& keres, const QString& mappa)
{
    return QStringLiteral("Az árfolyam frissítéshez szükséges fájl letöltése nem sikerült!\r\rLehetséges okok:\r"
                          "- nincs aktív internetkapcsolat\r"
                          "- a számítógép tűzfala blokkolja a kapcsolódást\r"
                          "- a weboldal (")
           + keres + QStringLiteral(") nem elérhető") + QStringLiteral("\r") + QStringLiteral("- a ") + mappa
           + QStringLiteral(" könyvtárba nem rendelkezik írási jogosultsággal") + QStringLiteral("\r")
           + QStringLiteral("- az Internet Explorer böngésző Kapcsolat nélküli módba van állítva");
}

QString SerultFajlSzoveg(const QString& fajl)
{
    return QStringLiteral("Az árfolyam frissítés a letöltött táblázat alapján nem lehetséges!\rA ") + fajl
           + QStringLiteral(" fájl sérült, vagy formátuma nem megfelelő!");
}

// Upper case makes a rate typed in as "eur" count as the EUR of the table head, so it is not
// inserted a second time.
QString ArfolyamKulcs(const QString& deviza, const QDate& datum)
{
    return deviza.toUpper() + u'|' + datum.toString(Qt::ISODate);
}

// The (currency, day) pairs already stored between the two days.
QSet<QString> TaroltArfolyamok(QSqlDatabase db, const QDate& tol, const QDate& ig)
{
    // The upper bound is the day after ig, exclusive, so a stored value with a time of day on the
    // last day is still found.
    QSqlQuery q = LekerdezesFuttatas(
        db, QStringLiteral("select devizanem, datum from arfolyam where datum >= ? and datum < ?"),
        {tol, ig.addDays(1)});
    QSet<QString> ki;
    while (q.next())
        ki.insert(ArfolyamKulcs(q.value(0).toString().trimmed(), q.value(1).toDateTime().date()));
    return ki;
}

// Inserts the rates not stored yet; answers how many went in. Each rate is a statement of its
// own, so one refused row (say, a value too big for the column) does not lose the others;
// its reason joins `hibak`.
int ArfolyamokMentese(QSqlDatabase db, const QList<ArfolyamAdat>& arfolyamok, QStringList& hibak)
{
    if (arfolyamok.isEmpty())
        return 0;
    // The rates need not come sorted by day, so the span for the lookup is taken from all of them.
    QDate tol = arfolyamok.first().datum;
    QDate ig = tol;
    for (const ArfolyamAdat& a : arfolyamok) {
        tol = qMin(tol, a.datum);
        ig = qMax(ig, a.datum);
    }
    QSet<QString> megvan = TaroltArfolyamok(db, tol, ig);

    int beszurt = 0;
    QSqlQuery q = PontosLekerdezes(db);
    for (const ArfolyamAdat& a : arfolyamok) {
        const QString kulcs = ArfolyamKulcs(a.deviza, a.datum);
        if (megvan.contains(kulcs))
            continue;
        // Another workstation may be storing the same day right now: the unique index decides.
        if (!LekerdezesProbalas(q,
                                QStringLiteral("insert into arfolyam (devizanem, datum, ertek) values (?, ?, ?) "
                                               "on conflict do nothing"),
                                {a.deviza, a.datum, a.ertek.Kerekit(8).ToVariant()})) {
            hibak << QStringLiteral("%1, %2: az árfolyam nem menthető (%3)")
                         .arg(a.deviza, NapSzoveg(a.datum), q.lastError().text());
            continue;
        }
        // Also remembered when the row met a conflict, so a repeated currency and day in the same
        // table is not tried again.
        megvan.insert(kulcs);
        // A conflict is no error but affects 0 rows; only rows that really went in are counted.
        if (q.numRowsAffected() > 0)
            ++beszurt;
    }
    return beszurt;
}

struct LetoltesEredmeny {
    bool beszurt = false;
    QString uzenet;
};

// Gives back whether something was inserted and the text to show, if any. Both can be set at once,
// when some cells were readable and others not. Having no foreign currency is no failure: the
// result is then false with no text.
LetoltesEredmeny Letoltes(QSqlDatabase db, int ev)
{
    LetoltesEredmeny e;
    QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select megnevezes from devizanem order by megnevezes"));
    QStringList nevek;
    QSet<QString> devizak;
    while (q.next()) {
        const QString nev = q.value(0).toString().trimmed();
        nevek << nev;
        // The forint is the base of the rates, so it has none of its own; the upper-cased set is
        // what the column heads are matched against.
        if (!nev.isEmpty() && !IsForintDeviza(nev))
            devizak.insert(nev.toUpper());
    }
    // The result set is released before the download, which may take long.
    q.finish();
    const QString keres = ArfolyamKeresCim(ArfolyamOldalCim(), ev, nevek);
    if (keres.isEmpty())
        return e;

    const QString mappa = ArfolyamMentesHelye();
    const QString fajl = QDir(mappa).filePath(QStringLiteral("arfolyam%1.htm").arg(ev));
    QString hiba;
    // Only a file that this run downloaded counts: one that could not be deleted before is
    // yesterday's.
    if (!UrlLetoltes(keres, fajl, &hiba)) {
        e.uzenet = LetoltesHibaSzoveg(keres, mappa);
        return e;
    }
    // Removes the answer file on every way out from here, the early returns and exceptions
    // included. It is declared before f, so f is destroyed, and thereby closed, first.
    struct FajlTorles {
        QString f;
        ~FajlTorles() { QFile::remove(f); }
    } torles{fajl};

    QFile f(fajl);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        e.uzenet = SerultFajlSzoveg(fajl);
        return e;
    }
    const QStringList sorok = QString::fromUtf8(f.readAll()).split(u'\n');
    f.close();

    const ArfolyamTablazat tablazat = ArfolyamTablazatBeolvasas(sorok);
    if (!tablazat.fejlecMegvan) {
        // An error page or a changed page: nothing to read, and the user should know.
        e.uzenet = SerultFajlSzoveg(fajl);
        return e;
    }
    ArfolyamKinyeres k = ArfolyamokKinyerese(tablazat, devizak);
    // Refused inserts are added to the same list as the unreadable cells, so the message is built
    // only after saving.
    e.beszurt = ArfolyamokMentese(db, k.arfolyamok, k.hibak) > 0;
    if (!k.hibak.isEmpty())
        e.uzenet = HibakSzovege(k.hibak);
    return e;
}

} // namespace

// ---------------------------------------------------------------------------------------------

QString ArfolyamOldalCim()
{
    return GetRegFuggo(false, QString(), kArfolyamOldalBeallitas, kArfolyamOldalAlapertek).trimmed();
}

QString ArfolyamMentesHelye()
{
    return GetRegFuggo(true, kArfolyamImport, QStringLiteral("Mentés helye"), Main().ProgramUtvonal);
}

bool AutomatikusArfolyamFrissitesBekapcsolva(int cegId)
{
    return GetRegFuggo(true, kArfolyamImport,
                       QStringLiteral("Automatikus arfolyam frissites CEG") + QString::number(cegId),
                       QStringLiteral("0"))
               .trimmed()
           == u"1";
}

// Repeats are recognised after trimming and upper-casing, so "eur" and "EUR" give one item, at the
// place of the first.
QString ArfolyamKeresCim(const QString& oldalCim, int ev, const QStringList& devizak)
{
    QString lekerdezes = QStringLiteral("deviza=rbCustom&datefrom=%1.01.01.&datetill=%1.12.31.&order=1").arg(ev);
    QSet<QString> volt;
    for (const QString& d : devizak) {
        const QString nev = d.trimmed().toUpper();
        if (nev.isEmpty() || IsForintDeviza(nev) || volt.contains(nev))
            continue;
        volt.insert(nev);
        lekerdezes += QStringLiteral("&customdeviza%5B%5D=") + QString::fromLatin1(QUrl::toPercentEncoding(nev));
    }
    if (volt.isEmpty())
        return QString();
    const QString cim = oldalCim.trimmed();
    // An address that already has a query is continued with "&", as a second "?" would not start a
    // new one.
    return cim + (cim.contains(u'?') ? u'&' : u'?') + lekerdezes;
}

QString HTMLSorTisztitas(const QString& sor)
{
    QString s = sor.toUpper();
    s.remove(u'\t');
    return s.trimmed();
}

// Works on one line only: a tag left open at the end of the line swallows the rest, so "12<TD"
// gives "12".
QString HTMLCimkekTorlese(const QString& sor)
{
    QString ki;
    ki.reserve(sor.size());
    bool cimkeben = false;
    for (const QChar c : sor) {
        if (cimkeben) {
            if (c == u'>')
                cimkeben = false;
        } else if (c == u'<') {
            cimkeben = true;
        } else {
            ki.append(c);
        }
    }
    return ki.trimmed();
}

// Relies on fixed places: four digits of year, then a point and a blank. For "2024. MÁRCIUS 15."
// the rest from position 6 is "MÁRCIUS 15."; the day is read between its first blank and the next
// point, giving 15, and "RCIUS" gives month 3.
QDate ArfolyamDatumSzovegbol(const QString& szoveg)
{
    const QString s = szoveg.trimmed().toUpper();
    bool ok = false;
    const int ev = s.left(4).toInt(&ok);
    if (!ok)
        return QDate();
    const QString maradek = s.mid(6);
    const qsizetype szokoz = maradek.indexOf(u' ');
    if (szokoz < 0)
        return QDate();
    QString napSzoveg = maradek.mid(szokoz + 1);
    const qsizetype pont = napSzoveg.indexOf(u'.');
    if (pont >= 0)
        napSzoveg = napSzoveg.left(pont);
    const int nap = napSzoveg.trimmed().toInt(&ok);
    if (!ok)
        return QDate();
    // Fragments without the accented letters, in this order ("JUS" before "NIUS" and "LIUS").
    static const char* const kHonapok[] = {"JANU", "FEBRU",     "RCIUS",      "PRILIS", "JUS",      "NIUS",
                                           "LIUS", "AUGUSZTUS", "SZEPTEMBER", "OKT",    "NOVEMBER", "DECEMBER"};
    int honap = 0;
    for (int i = 0; i < 12 && honap == 0; ++i)
        if (maradek.contains(QLatin1String(kHonapok[i])))
            honap = i + 1;
    if (honap == 0)
        return QDate();
    // QDate checks the day against the month, so 30 February ends as a null date.
    const QDate d(ev, honap, nap);
    return d.isValid() ? d : QDate();
}

// isSpace also covers the no-break space that may group thousands. The number is tried with a
// point first and then with a comma, so the answer does not hang on which separator Decimal::Parse
// takes. "1,2,3" fails both ways.
std::optional<Decimal> ArfolyamErtekSzovegbol(const QString& szoveg)
{
    QString s;
    s.reserve(szoveg.size());
    for (const QChar c : szoveg)
        if (!c.isSpace())
            s.append(c);
    s.replace(u',', u'.');
    if (auto d = Decimal::Parse(s))
        return d;
    s.replace(u'.', u',');
    return Decimal::Parse(s);
}

// A walk through the lines in stages: find the marked table, read its head, find the body, read
// the rows. Each stage waits for its line and skips whatever comes before it. Tags such as <THEAD>
// or <TR> are compared with the whole cleaned line, so the page must have them on lines of their
// own; a page laid out otherwise gives no header or no days.
ArfolyamTablazat ArfolyamTablazatBeolvasas(const QStringList& nyersSorok)
{
    ArfolyamTablazat t;
    const qsizetype n = nyersSorok.size();
    qsizetype i = 0;
    // Cleans a line at each access, so the tag texts compared below must be in upper case.
    auto Sor = [&nyersSorok](qsizetype j) { return HTMLSorTisztitas(nyersSorok.at(j)); };

    bool tabla = false;
    bool torzs = false;
    while (i < n) {
        const QString sor = Sor(i++);
        if (sor.contains(QStringLiteral("</BODY>")))
            break;
        if (!tabla) {
            tabla = sor.contains(QStringLiteral("<TABLE CLASS=\"PRICETABLE\""));
            continue;
        }
        if (!t.fejlecMegvan) {
            if (sor != u"<THEAD>")
                continue;
            // Each head row opens with an empty cell: the first row names the currencies,
            // the third gives their units.
            int fejSor = 0;
            bool egysegek = false;
            while (i < n) {
                const QString f = Sor(i++);
                if (f == u"</THEAD>")
                    break;
                // The empty cell is the row counter; a row without it is taken as part of the row
                // before.
                if (f.contains(QStringLiteral("<TH></TH>")))
                    ++fejSor;
                if (!f.contains(QStringLiteral("<TH CLASS=")))
                    continue;
                if (fejSor == 1) {
                    t.oszlopok.append(ArfolyamOszlop{HTMLCimkekTorlese(f), QString(), false});
                } else if (fejSor == 3 && !egysegek) {
                    egysegek = true;
                    QString cella = f;
                    // The first unit cell is the line already in hand, the others follow one per
                    // line. A head that ends early leaves the remaining columns with egysegMegvan
                    // false, and the </THEAD> line unread for the loop around this one.
                    for (qsizetype c = 0; c < t.oszlopok.size(); ++c) {
                        if (c > 0) {
                            if (i >= n || Sor(i) == u"</THEAD>")
                                break;
                            cella = Sor(i++);
                        }
                        t.oszlopok[c].egysegSzoveg = HTMLCimkekTorlese(cella);
                        t.oszlopok[c].egysegMegvan = true;
                    }
                }
            }
            // A head without currencies does not count, and the search goes on for a further
            // <THEAD>.
            t.fejlecMegvan = !t.oszlopok.isEmpty();
            continue;
        }
        if (!torzs) {
            torzs = sor == u"<TBODY>";
            continue;
        }
        if (sor == u"</TBODY>")
            break;
        if (sor != u"<TR>" || i >= n)
            continue;
        ArfolyamNap nap;
        // The line after <TR> is taken as the day without a check; ArfolyamokKinyerese rejects
        // what is no date.
        nap.datumSzoveg = HTMLCimkekTorlese(Sor(i++));
        // A short row ends at its own end tag, so the next day is not taken for its cells.
        while (nap.ertekek.size() < t.oszlopok.size() && i < n) {
            const QString cella = Sor(i);
            // The end line is not consumed, so the outer loop sees it: a <TR> here opens the next
            // day and </TBODY> ends the reading.
            if (cella == u"</TR>" || cella == u"<TR>" || cella == u"</TBODY>")
                break;
            nap.ertekek << HTMLCimkekTorlese(cella);
            ++i;
        }
        t.napok << nap;
    }
    return t;
}

// Works in two passes: first the wanted columns with a usable unit are chosen, then each day is
// read through them. A bad unit is so reported once and not once per day. The rates come out by
// day, and within a day in column order.
ArfolyamKinyeres ArfolyamokKinyerese(const ArfolyamTablazat& tablazat, const QSet<QString>& devizak)
{
    ArfolyamKinyeres k;
    // Keeps the place of the column in the table, because skipped columns would otherwise shift
    // the cells.
    struct Oszlop {
        qsizetype index;
        QString nev;
        int egyseg;
    };
    QList<Oszlop> oszlopok;
    for (qsizetype c = 0; c < tablazat.oszlopok.size(); ++c) {
        const ArfolyamOszlop& o = tablazat.oszlopok.at(c);
        const QString nev = o.nev.trimmed().toUpper();
        if (nev.isEmpty() || !devizak.contains(nev))
            continue;
        int egyseg = 1;
        if (o.egysegMegvan) {
            bool ok = false;
            egyseg = o.egysegSzoveg.trimmed().toInt(&ok);
            if (!ok || egyseg <= 0) {
                k.hibak << QStringLiteral("%1: az egység (\"%2\") nem értelmezhető, a deviza árfolyamai kimaradtak")
                               .arg(o.nev, o.egysegSzoveg);
                continue;
            }
        }
        oszlopok.append(Oszlop{c, o.nev.trimmed(), egyseg});
    }
    if (oszlopok.isEmpty())
        return k;

    for (const ArfolyamNap& nap : tablazat.napok) {
        const QDate datum = ArfolyamDatumSzovegbol(nap.datumSzoveg);
        if (!datum.isValid()) {
            k.hibak
                << QStringLiteral("\"%1\": a dátum nem értelmezhető, a nap árfolyamai kimaradtak").arg(nap.datumSzoveg);
            continue;
        }
        for (const Oszlop& o : oszlopok) {
            // A short row lacks its last cells; they are read as empty text and end up among the
            // errors.
            const QString cella = o.index < nap.ertekek.size() ? nap.ertekek.at(o.index) : QString();
            const std::optional<Decimal> ertek = ArfolyamErtekSzovegbol(cella);
            if (!ertek) {
                k.hibak << QStringLiteral("%1, %2: az árfolyam (\"%3\") nem értelmezhető")
                               .arg(o.nev, NapSzoveg(datum), cella);
                continue;
            }
            if (ertek->Sign() <= 0)
                continue;
            // The table quotes some currencies for several units: 243,75 for 100 JPY is stored as
            // 2.4375.
            k.arfolyamok.append(ArfolyamAdat{o.nev, datum, *ertek / Decimal(o.egyseg)});
        }
    }
    return k;
}

bool MNBArfolyamLetoltes(QSqlDatabase db, int ev, bool csendes, const ArfolyamFolyamat& folyamat)
{
    LetoltesEredmeny e;
    {
        if (folyamat.kezdet)
            folyamat.kezdet(QStringLiteral("MNB árfolyamok letöltése internetről..."));
        // Calls veg when the block is left, by an exception too. It refers to folyamat, which
        // outlives the block.
        struct Veg {
            const ArfolyamFolyamat& f;
            ~Veg()
            {
                if (f.veg)
                    f.veg();
            }
        } veg{folyamat};
        e = Letoltes(db, ev);
    }
    // After the progress window has gone.
    if (!csendes && !e.uzenet.isEmpty())
        FigyelmeztetoUzenet(e.uzenet);
    return e.beszurt;
}

bool MNBArfolyamLetoltes(int ev, bool csendes, const ArfolyamFolyamat& folyamat)
{
    return MNBArfolyamLetoltes(DataModule1().MainConnection(), ev, csendes, folyamat);
}

// State 0 means that no retry is pending. State 1 gets an early try from 11:45; after that one the
// state is 2, so the next waits until 12:00.
bool AutomatikusArfolyamLetoltesEsedekes(bool kenyszeritett, int allapot, const QTime& most)
{
    if (kenyszeritett)
        return true;
    if (allapot == 0)
        return false;
    if (allapot == 1 && most >= QTime(11, 45))
        return true;
    return most.hour() >= 12;
}

// Entry at 9:00 without today's rate turns 0 into 1, a try at 11:50 gives 2, and one at 12:05 ends
// with 0. A first download at 13:00 comes from state 0, so it still gets one more try.
int ArfolyamLetoltesKovetkezoAllapot(int allapot, const QDateTime& most, bool maiArfolyamVan)
{
    if (allapot != 0 && most.time().hour() >= 12)
        return 0;
    if (most.date().dayOfWeek() == Qt::Sunday || maiArfolyamVan)
        return 0;
    return allapot + 1;
}

void AutomatikusArfolyamLetoltes(bool kenyszeritett, QSqlDatabase db, const QDateTime& most,
                                 const std::function<bool()>& jogosult, const ArfolyamFolyamat& folyamat)
{
    MainAllapot& m = Main();
    if (!AutomatikusArfolyamLetoltesEsedekes(kenyszeritett, m.ArfolyamLetoltesAllapot, most.time()))
        return;
    // The automatic download never troubles the user: a failure leaves the state for the next try.
    try {
        // An empty jogosult counts as no right. Leaving here does not touch the state, so the call
        // is as if it had not been made.
        if (!AutomatikusArfolyamFrissitesBekapcsolva(m.AktualisCegId) || !jogosult || !jogosult())
            return;
        MNBArfolyamLetoltes(db, most.date().year(), true, folyamat);
        // The result of the download is not used: what counts is whether a rate of today is
        // stored, whoever put it there. One currency is enough.
        QSqlQuery q = PontosLekerdezes(db);
        if (!LekerdezesProbalas(q, QStringLiteral("select count(*) from arfolyam where datum >= ? and datum < ?"),
                                {most.date(), most.date().addDays(1)})
            || !q.next())
            return;
        // Reached only when nothing threw and the count could be read, so a database error leaves
        // the old state for the next try.
        m.ArfolyamLetoltesAllapot = ArfolyamLetoltesKovetkezoAllapot(m.ArfolyamLetoltesAllapot, most,
                                                                     q.value(0).toInt() > 0);
    } catch (...) {}
}
