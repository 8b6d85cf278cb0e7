/*
 * Reads one invoice's NAV reporting state and journal into a snapshot, derives texts, row colours
 * and permitted menu items from it, and carries out the actions chosen there. GenerateQuery builds
 * the TNavLogAdatok, ElerhetoMenukBeallitasa turns its code into flags, and the actions receive
 * the same snapshot back. Each action that changes the invoice matches the snapshot's BuildNo in
 * its UPDATE and raises BUILDNO, so the snapshot is stale afterwards and has to be read again
 * before another change. State and journal row are committed first; the reporting run starts only
 * after that.
 */
#include "nav/navlognezet.h"

#include <QSqlQuery>
#include <exception>

#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/uzenet.h"

using namespace Qt::StringLiterals;

namespace {

const QString kKerdes = u"Kérdés"_s;
const QString kAllapotValtozott = u"A számla NAV állapota időközben megváltozott!"_s;
const QString kHelpdeskTiltas = u"Ez a művelet ezen a számítógépen nem engedélyezett!"_s;

QString UzemzavarMondat(const QString& portal)
{
    return u"Üzemzavar esetén az üzemzavar megszűnését követő 24 órán belül kell adatot szolgáltatni! Amennyiben "
           "48 órát meghaladja az üzemzavar, azt be kell jelenteni a NAV-nak és ezt követően 24 órán belül a számla "
           "adatait a "_s
           + portal + u" oldalon kézzel szükséges rögzíteni!"_s;
}

// Shows the refusal message itself when it answers true, so callers just return. It stands first
// in their conditions, before any question is asked or anything is written.
bool HelpdeskTiltott()
{
    if (!Main().HelpdeskGep)
        return false;
    FigyelmeztetoUzenet(kHelpdeskTiltas);
    return true;
}

// The code as the UPDATE's condition reads it; NULL never matches.
QVariant KodErtek(const TNavLogAdatok& a)
{
    // An absent code becomes a typed null int rather than 0, so it can't be mistaken for a real
    // code 0.
    return a.NavStatus ? QVariant(*a.NavStatus) : QVariant(QMetaType::fromType<int>());
}

// Sets the code when the invoice still has the code and the version it was shown with, and
// raises the version; false when another workstation changed it meanwhile.
bool AllapotAtallitas(QSqlDatabase db, const TNavLogAdatok& a, int ujKod, const QString& regiFeltetel,
                      const QVariantList& regiErtekek)
{
    // regiFeltetel is pasted into the SQL text, so it must be a constant of the program and hold
    // exactly as many question marks as regiErtekek has values. Those values are bound last, after
    // the new code, the ID and the version.
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(
        q, u"update ZODODO set NAVSTATUS = ?, BUILDNO = BUILDNO + 1 where ID = ? and BUILDNO = ? and "_s + regiFeltetel,
        QVariantList{ujKod, a.ZododoId, a.BuildNo} + regiErtekek);
    // With BuildNo 7 in the snapshot, a row still at 7 becomes 8 and one row is affected. If
    // another workstation has already raised it to 8, the WHERE finds nothing, zero rows are
    // affected and the caller must not go on to write its journal row.
    return q.numRowsAffected() == 1;
}

// The state re-check of an action that writes nothing before the run.
bool AllapotVaratlan(QSqlDatabase db, const TNavLogAdatok& a)
{
    // Tests the same ID, code and version as the UPDATE would, but leaves BUILDNO as it is. No row
    // found means the invoice was changed or deleted since it was shown.
    QSqlQuery q = LekerdezesFuttatas(db, u"select ID from ZODODO where ID = ? and NAVSTATUS = ? and BUILDNO = ?"_s,
                                     {a.ZododoId, KodErtek(a), a.BuildNo});
    return !q.next();
}

void Folyamat(const TNavLogKornyezet& k, const QString& uzenet)
{
    // The callback is optional; calling an empty std::function would throw std::bad_function_call.
    if (k.folyamat)
        k.folyamat(uzenet);
}

void Feladas(const TNavLogKornyezet& k, int id)
{
    // Without a connected routine the run is skipped silently. Exceptions of the run pass through,
    // so each caller wraps this in its own try block, separate from the one around its database
    // work.
    if (k.horgok.ZododoFeladas)
        k.horgok.ZododoFeladas(id);
}

} // namespace

QString NavLogEsemenySzoveg(const QString& status, const std::function<QString(int)>& felirat)
{
    // Stands in for a missing label routine with an empty text, so rows with a code still get
    // their prefix.
    auto f = [&felirat](int kod) { return felirat ? felirat(kod) : QString(); };
    // A row's text is elo followed by the label of kod when kod isn't 0. RECEIVED gives "Állapot:
    // " plus the label of 300, SENT gives the bare label of 200, and ISSUED gives only its own
    // text. A new journal STATUS needs a row here, otherwise its event text stays empty.
    static const struct {
        const char* status;
        int kod;         // its text is the label of this code
        const char* elo; // or a text of its own (with kod 0), or a prefix of the label
    } tabla[] = {
        {"ISSUED", 0, "Számla lezárása"},
        {"TRYSEND", 0, "Küldési kísérlet"},
        {"XMLGENERROR", 40, ""},
        {"ERROR", 0, "Hiba"},
        {"SENT", 200, ""},
        {"ANNULSENT", 210, ""},
        {"QSTATUSBEGIN", 0, "Állapot lekérdezés"},
        {"RECEIVED", 300, "Állapot: "},
        {"PROCESSING", 350, "Állapot: "},
        {"ABORTED", 500, ""},
        {"DONE", 1000, ""},
        {"DONEWARN", 1005, ""},
        {"ANNULWAITING", 360, ""},
        {"ANNULABORTED", 510, ""},
        {"ANNULDONE", 1020, ""},
        {"DONESELECTED", 1010, ""},
        {"ANNULSELECTED", 90, ""},
        {"ANNULCANCEL", 0, "Érvénytelenítés visszavonva"},
        {"OTHER", 0, "Egyéb esemény"},
    };
    for (const auto& t : tabla) {
        // The comparison is exact and case sensitive. The status names are plain ASCII, so Latin-1
        // is enough for them, while elo holds accented letters and has to be decoded as UTF-8.
        if (status == QLatin1String(t.status))
            return QString::fromUtf8(t.elo) + (t.kod ? f(t.kod) : QString());
    }
    return {};
}

QString NavLogTeendo(std::optional<int> kod, const QString& portal)
{
    const QString harom = u"3"_s;
    // A missing code is mapped to -1, which no case uses, so it ends in the default text together
    // with unknown codes.
    switch (kod.value_or(-1)) {
    case 1: return u"Folytassa a munkát, a program automatikusan el fogja küldeni a számlát!"_s;
    case 40:
        return u"A program automatikusan majd újra megpróbálja elküldeni a számlát, de amennyiben az üzenet nem "
               "tűnik el, úgy hívja a ZELMORAVIT ügyfélszolgálatot! "_s
               + UzemzavarMondat(portal);
    // Both codes get the same advice: look up the error in the journal and remove its cause, with
    // resending left to the program.
    case 60:
    case 80:
        return u"Az alábbi eseménynaplóban tekintse meg a részletes hibaüzenetet és hárítsa el a hiba okát! A program "
               "automatikusan majd újra megpróbálja elküldeni a számlát. "_s
               + UzemzavarMondat(portal);
    case 90:
        return u"Folytassa a munkát, a program automatikusan el fogja küldeni a technikai érvénytelenítést! Abban az "
               "esetben, ha az alábbi eseménynaplóban olyan hibát lát, ami a küldést gátolja, úgy hárítsa el a hiba "
               "okát! A program hiba esetén is automatikusan újra megpróbálja elküldeni az érvénytelenítési "
               "kérelmet."_s;
    case 200:
        return u"Folytassa a munkát, a számla vizsgálatra be lett küldve a NAV-hoz (várható eredmény "_s + harom
               + u" perc múlva)!"_s;
    case 210:
        return u"Folytassa a munkát, a technikai érvénytelenítés vizsgálatra be lett küldve a NAV-hoz (várható "
               "eredmény "_s
               + harom + u" perc múlva)!"_s;
    case 300:
        return u"Folytassa a munkát, a NAV megkapta a számla adatait (várható eredmény "_s + harom + u" perc múlva)!"_s;
    case 350:
        return u"Folytassa a munkát, a NAV már vizsgálja a beküldött számlát (várható eredmény "_s + harom
               + u" perc múlva)!"_s;
    case 360:
        // The approval needs nothing more here: the scheduled poll takes up its result.
        return u"1. Lépjen be a NAV Online Számla felületre és a Nyilatkozatok\\Adatszolgáltatás érvénytelenítése "
               "menüpont alatt hagyja jóvá az adatszolgáltatás technikai érvénytelenítését!\n2. A jóváhagyás után "
               "nincs további teendője: a program a következő automatikus állapotlekérdezéskor átveszi az "
               "érvénytelenítés eredményét."_s;
    case 500:
        return u"A NAV nem fogadta el a beküldött számlát! Az alábbi eseménynaplóban tekintse meg a részletes "
               "hibaüzenetet és hárítsa el a hiba okát! Maximum 3 munkanapja van, hogy a hibát elhárítsa! Amennyiben "
               "a hibát nem tudja elhárítani, úgy a számla adatait a "_s
               + portal + u" oldalon kézzel szükséges rögzíteni!"_s;
    case 510:
        return u"A NAV nem fogadta el a beküldött érvénytelenítést! Az alábbi eseménynaplóban tekintse meg a "
               "részletes hibaüzenetet és hárítsa el a hiba okát!"_s;
    case 1000: return u"Nincs további teendője ezzel a számlával, az adatszolgáltatást sikeresen teljesítette."_s;
    case 1005:
        return u"A kötelező adatszolgáltatást sikeresen teljesítette. Az ellenőrzést kísérő kiegészítő üzenetekre "
               "vonatkozóan a jogszabály nem ír elő kötelezően követendő eljárást, így ha a kinyomtatott számlán nem "
               "lát hibát, akkor nincs további teendője. A NAV gépi feldolgozásából adódóan elképzelhető, hogy akkor "
               "is kaphat kísérő üzeneteket, amikor az adott információ az ember számára egyértelműen leolvasható a "
               "számláról (pl. szabadon begépelt számlázási cím, megjegyzésben feltüntetett feliratok, stb.)."_s;
    case 1010:
        return u"Nincs további teendője ezzel a számlával, az adatszolgáltatás sikerességét Ön, mint a számla "
               "kiállítója saját maga ellenőrizte (pl. kézi adatszolgáltatás)."_s;
    case 1020:
        return u"A korábbi adatszolgáltatást sikeresen érvénytelenítette. Jelenleg nem rendelkezik érvényes "
               "adatszolgáltatással erről a számláról. Az Egyéb gombra kattintva tud új adatszolgáltatást "
               "beküldeni!"_s;
    default: return u"Ismeretlen NAV állapot, hívja a ZELMORAVIT ügyfélszolgálatot"_s;
    }
}

// Picks the colour class from the journal STATUS by exact match. Statuses in neither list,
// DONEWARN among them, stay Alap, so a new final status must be added to one of the lists to stand
// out.
NavLogSorSzin NavLogSorSzine(const QString& status)
{
    for (const char* s : {"XMLGENERROR", "ERROR", "ABORTED", "ANNULABORTED"}) {
        if (status == QLatin1String(s))
            return NavLogSorSzin::Sikertelen;
    }
    for (const char* s : {"DONE", "DONESELECTED", "ANNULDONE"}) {
        if (status == QLatin1String(s))
            return NavLogSorSzin::Sikeres;
    }
    return NavLogSorSzin::Alap;
}

TNavLogHorgok& NavLogAlapHorgok()
{
    // Created on the first call and shared from then on. The reference is writable, which is how
    // the routines get filled in.
    static TNavLogHorgok h;
    return h;
}

// Fills the snapshot with two queries: the invoice row first, then its journal. For an unknown ID,
// Letezik stays false and the invoice fields keep their defaults, but the journal is still read
// and ZododoId is still set.
TNavLogAdatok GenerateQuery(QSqlDatabase db, int zododoId, const TNavLogHorgok& horgok, const QString& portal)
{
    TNavLogAdatok a;
    a.ZododoId = zododoId;
    QSqlQuery q = LekerdezesFuttatas(
        db, u"select ID, ZODODOSZAM, UGYFELNEV, NAVSTATUS, EZODODOFILE, BUILDNO from ZODODO where ID = ?"_s,
        {zododoId});
    if (q.next()) {
        a.Letezik = true;
        a.Zododoszam = q.value(1).toString();
        a.Ugyfelnev = q.value(2).toString();
        // toInt on a NULL would give 0, so the null test is what keeps "no code" apart from code
        // 0. The menu and the actions rely on that difference.
        if (!q.value(3).isNull())
            a.NavStatus = q.value(3).toInt();
        a.EzododoFile = q.value(4).toString();
        a.BuildNo = q.value(5).toInt();
        if (a.NavStatus && horgok.GetNAVStatusAllapot)
            a.AllapotFelirat = horgok.GetNAVStatusAllapot(*a.NavStatus);
        // Set for a missing code too, which then shows the unknown-state text.
        a.Teendo = NavLogTeendo(a.NavStatus, portal);
    }
    QSqlQuery n = LekerdezesFuttatas(
        db, u"select ID, LOGDATUM, STATUS, TRANSACTIONID, MEGJEGYZES from NAVLOG where ZODODOID = ? order by ID"_s,
        {zododoId});
    while (n.next()) {
        TNavLogSor s;
        s.Id = n.value(0).toInt();
        s.LogDatum = n.value(1).toDateTime();
        s.Status = n.value(2).toString();
        s.TransactionId = n.value(3).toString();
        s.Megjegyzes = n.value(4).toString();
        // Computed once at reading time, so the list needs no label routine when it is painted.
        s.CalcStatus = NavLogEsemenySzoveg(s.Status, horgok.GetNAVStatusAllapot);
        a.Sorok.append(s);
    }
    return a;
}

bool TNavLogMenuk::Egyeb() const
{
    // UjrakuldesFelirat isn't tested, since it is filled even when Ujrakuldes is false. A new menu
    // flag must be added to this expression, or the button stays hidden when that flag is the only
    // one set.
    return Ujrakuldes || NAVAllapotLeker || KeziAdatszolg || ErvKelte || ErvZododoszam || ErvAdattartalom || ErvHash
           || EszamlaAtminosites;
}

// Derives the flags purely from the snapshot, without touching the database. The actions check the
// state again when they run, because it may have changed while the menu was open.
TNavLogMenuk ElerhetoMenukBeallitasa(const TNavLogAdatok& a)
{
    TNavLogMenuk m;
    // A missing invoice or one without a code gets no items at all. The early return also guards
    // the dereference of NavStatus below.
    if (!a.Letezik || !a.NavStatus)
        return m;
    const int k = *a.NavStatus;
    // EZODODOFILE holds either a stored file or one of two marker words. Trimming and upper-casing
    // let " electronic" count as the marker ELECTRONIC.
    const QString fajl = a.EzododoFile.trimmed().toUpper();
    const bool eszamlaJelzo = fajl == u"ELECTRONIC" || fajl == u"EDI-INVOICE";
    m.Ujrakuldes = k == 1 || k == 500 || k == 510 || k == 1020;
    m.UjrakuldesFelirat = k == 510 ? NavLogMenuFelirat::ErvUjrakuldes : NavLogMenuFelirat::Ujrakuldes;
    m.NAVAllapotLeker = k == 200 || k == 210 || k == 300 || k == 350;
    m.KeziAdatszolg = k == 500 || k == 1020;
    // The three reasons share one rule: only a reporting that ended in 1000 or 1005 can be
    // annulled. At 1000 with an empty file field or a marker these three are offered; with any
    // other file text ErvHash joins them.
    m.ErvKelte = m.ErvZododoszam = m.ErvAdattartalom = k == 1000 || k == 1005;
    // The hash reason needs the stored file of an uploaded e-invoice.
    m.ErvHash = m.ErvKelte && !fajl.isEmpty() && !eszamlaJelzo;
    m.EszamlaAtminosites = k == 40 && eszamlaJelzo;
    return m;
}

// Puts the invoice back into a waiting state and starts its run. 510 goes to 90, since there the
// annulment was refused; 500 and 1020 go to 1. Code 1 is already waiting, so it is only
// re-checked, with no question asked and no version raised.
bool NavLogUjrakuldes(const TNavLogKornyezet& k, const TNavLogAdatok& a)
{
    if (HelpdeskTiltott() || !a.NavStatus)
        return false;
    const int kod = *a.NavStatus;
    const bool erv = kod == 510;
    const QString szo1 = erv ? u"Az érvénytelenítést"_s : u"A számlát"_s;
    const QString szo2 = erv ? u"Érvénytelenítés"_s : u"Számla"_s;
    const QString szo3 = erv ? u"az érvénytelenítés"_s : u"a számla"_s;
    if (kod != 1) {
        const QString kerdes
            = kod == 1020
                  ? u"FIGYELEM!\r\rA számlát csak akkor küldje be újra a NAV-nak, ha a korábbi technikai "
                    "érvénytelenítés eredeti okát már elhárította!\rBiztos benne, hogy újraküldi most az "
                    "adatszolgáltatást?"_s
                  : u"FIGYELEM!\r\r"_s + szo1
                        + u" csak akkor küldje be újra a NAV-nak, ha már a hibát elhárította, ellenkező esetben az "
                          "újraküldés sem jár majd sikerrel!\rBiztos benne, hogy elhárította a NAV által jelzett "
                          "hibát?"_s;
        // No is the preselected answer, and nothing has been written up to this point.
        if (!IgenNemKerdes(kKerdes, kerdes, AlapValasz::Nem))
            return false;
    }
    try {
        if (kod == 1) {
            if (AllapotVaratlan(k.db, a)) {
                FigyelmeztetoUzenet(kAllapotValtozott);
                return false;
            }
        } else {
            // The transaction object lives only in this branch, so it is committed and gone before
            // the run starts below.
            AdatbazisTranzakcio tr(k.db);
            if (!AllapotAtallitas(k.db, a, erv ? 90 : 1, u"NAVSTATUS = ?"_s, {kod})) {
                FigyelmeztetoUzenet(kAllapotValtozott);
                return false;
            }
            tr.commit();
        }
    } catch (const std::exception&) {
        FigyelmeztetoUzenet(u"Hiba történt "_s + szo3 + u" újraküldés alatt, próbálja újra!"_s);
        return false;
    }
    Folyamat(k, szo2 + u" küldése a NAV-nak..."_s);
    // A failure here still answers true: the new code is already committed, so the window has to
    // reload even though the sending failed.
    try {
        Feladas(k, a.ZododoId);
    } catch (const std::exception&) {
        FigyelmeztetoUzenet(u"Hiba történt "_s + szo3 + u" újraküldés alatt, próbálja újra!"_s);
    }
    return true;
}

// Writes nothing itself and checks neither version nor support machine. It answers true in every
// case, because even a poll that failed partway may have changed the state.
bool NavLogAllapotLekerdezes(const TNavLogKornyezet& k, const TNavLogAdatok& a)
{
    Folyamat(k, u"NAV számla lekérdezés..."_s);
    try {
        if (k.horgok.NAVSTATUSLekerdezesFrissites)
            k.horgok.NAVSTATUSLekerdezesFrissites(a.ZododoId);
    } catch (const std::exception&) {
        // The poll journals its own failures; the window only reloads.
    }
    return true;
}

// Records that the user has confirmed the reporting in NAV's own system: the code becomes 1010 and
// a DONESELECTED row goes into the journal. No run is started, as there is nothing to send.
bool CsakNAVStatusAllitas(const TNavLogKornyezet& k, const TNavLogAdatok& a)
{
    if (HelpdeskTiltott() || !a.NavStatus)
        return false;
    if (!IgenNemKerdes(kKerdes,
                       u"FIGYELEM!\r\rEzt a funkciót csak akkor használja, amennyiben a NAV Online számla rendszerben "
                       "meggyőződött arról, hogy a számla adatszolgáltatása megtörtént!\rBiztos benne, hogy "
                       "sikeresnek jelöli az adatszolgáltatást?"_s,
                       AlapValasz::Nem))
        return false;
    try {
        AdatbazisTranzakcio tr(k.db);
        // The update comes before the journal row, so an invoice changed elsewhere gets no journal
        // entry for an action that didn't happen.
        if (!AllapotAtallitas(k.db, a, 1010, u"NAVSTATUS = ?"_s, {*a.NavStatus})) {
            FigyelmeztetoUzenet(kAllapotValtozott);
            return false;
        }
        // Called without testing whether the routine is connected: an empty one throws
        // std::bad_function_call, which lands in the catch below, so the code is never committed
        // without its journal row.
        k.horgok.NAVLOGBejegyzes(k.db, 0, QString(), a.ZododoId, u"DONESELECTED"_s, QString());
        tr.commit();
    } catch (const std::exception&) {
        FigyelmeztetoUzenet(u"A számla NAV állapotának átállítása nem sikerült, próbálja újra!"_s);
        return false;
    }
    return true;
}

// Moves a successfully reported invoice to 90 and journals the reason, then starts the run that
// sends the annulment. NavStatus isn't tested here, because the UPDATE itself accepts only 1000
// and 1005.
bool Adatszolgaltataservenytelenitese(const TNavLogKornyezet& k, const TNavLogAdatok& a, const QString& ok,
                                      const QString& felirat)
{
    if (HelpdeskTiltott())
        return false;
    if (!IgenNemKerdes(kKerdes,
                       u"FIGYELEM!\r\rA funkció használatával semmissé teheti a korábbi adatszolgáltatást, de ezt "
                       "követően a számlára vonatkozóan új adatszolgáltatást kell tennie!\rBiztos benne, hogy "
                       "érvényteleníteni kívánja a korábbi sikeres adatszolgáltatást?"_s,
                       AlapValasz::Nem))
        return false;
    const QString hiba = u"Hiba történt a számla újraküldés alatt, próbálja újra!"_s;
    try {
        // A modifying or cancelling invoice must lose its own reporting first.
        QSqlQuery h = LekerdezesFuttatas(
            k.db, u"select count(*) from ZODODO where HIVATKOZASISZAM = ? and NAVSTATUS is distinct from 1020"_s,
            {a.Zododoszam});
        // "is distinct from" also counts referring invoices whose NAVSTATUS is NULL, which a plain
        // <> would leave out. One cancelling invoice without a code gives a count of 1 and blocks
        // the annulment; once all of them stand at 1020 the count is 0.
        if (h.next() && h.value(0).toInt() > 0) {
            FigyelmeztetoUzenet(u"A helyesbítéssel/stornózással érintett számlák technikai érvénytelenítése csak az "
                                "erre a számlára hivatkozó helyesbítő/stornó számlák technikai érvénytelenítését "
                                "követően végezhető el!"_s);
            return false;
        }
        AdatbazisTranzakcio tr(k.db);
        if (!AllapotAtallitas(k.db, a, 90, u"NAVSTATUS in (1000, 1005)"_s, {})) {
            FigyelmeztetoUzenet(kAllapotValtozott);
            return false;
        }
        Folyamat(k, u"Érvénytelenítés küldése a NAV-nak..."_s);
        // The reason code travels in the transactionId argument and the caption in megjegyzes. The
        // caption is copied first because remove changes the string it works on and felirat is
        // const; "&Hash" would become "Hash".
        k.horgok.NAVLOGBejegyzes(k.db, 0, ok, a.ZododoId, u"ANNULSELECTED"_s, QString(felirat).remove(u'&'));
        tr.commit();
    } catch (const std::exception&) {
        FigyelmeztetoUzenet(hiba);
        return false;
    }
    try {
        // The run builds the annulment from the row just written.
        Feladas(k, a.ZododoId);
    } catch (const std::exception&) {
        FigyelmeztetoUzenet(hiba);
    }
    return true;
}

// Clears the electronic marker so that the invoice goes on as a paper one, then starts its run. It
// asks no question, and NAVSTATUS stays at 40.
bool NavLogEszamlaAtminosites(const TNavLogKornyezet& k, const TNavLogAdatok& a)
{
    try {
        AdatbazisTranzakcio tr(k.db);
        // Has its own UPDATE because AllapotAtallitas would set a new NAVSTATUS, while here only
        // EZODODOFILE and the version change. The condition repeats the menu's rule, so a row
        // holding a real file name is never cleared.
        QSqlQuery q = PontosLekerdezes(k.db);
        LekerdezesFuttatas(q,
                           u"update ZODODO set EZODODOFILE = null, BUILDNO = BUILDNO + 1 where ID = ? and BUILDNO = ? "
                           "and upper(EZODODOFILE) in ('ELECTRONIC', 'EDI-INVOICE') and NAVSTATUS = 40"_s,
                           {a.ZododoId, a.BuildNo});
        if (q.numRowsAffected() != 1) {
            FigyelmeztetoUzenet(kAllapotValtozott);
            return false;
        }
        k.horgok.NAVLOGBejegyzes(k.db, 0, QString(), a.ZododoId, u"OTHER"_s, NavLogMenuFelirat::EszamlaAtminosites);
        tr.commit();
    } catch (const std::exception&) {
        FigyelmeztetoUzenet(u"Hiba történt az elektronikus számla átminősítése alatt, próbálja újra!"_s);
        return false;
    }
    Folyamat(k, u"Számla küldése a NAV-nak..."_s);
    try {
        // The change is already committed, so the answer below is true whether or not the run
        // succeeds.
        Feladas(k, a.ZododoId);
    } catch (const std::exception&) {
        // The run shows its own messages; the window reloads the state it left.
    }
    return true;
}

// Walks the register from the current row in one direction and stops at the first match. With
// codes none, 1000, 0, 200 for IDs 10 to 13 and row 1 current, next skips 12, returns 13 and sets
// aktualis to 3; previous skips 10, runs off the start, returns 11 and leaves aktualis at 1.
int PrevNextCommon(const QVector<TNavLogNyilvSor>& sorok, int& aktualis, int zododoId, bool elore)
{
    const int lepes = elore ? 1 : -1;
    // Both bounds are tested on each pass, so an empty register or an aktualis of -1 is harmless:
    // from -1, next begins at row 0 and previous ends at once.
    for (int i = aktualis + lepes; i >= 0 && i < sorok.size(); i += lepes) {
        const TNavLogNyilvSor& s = sorok.at(i);
        // A missing code counts as 0 and is skipped. The ID test matters when the register's
        // current row isn't the invoice shown, since the walk could otherwise stop on that same
        // invoice.
        if (s.NavStatus.value_or(0) > 0 && s.Id != zododoId) {
            aktualis = i;
            return s.Id;
        }
    }
    return zododoId;
}
