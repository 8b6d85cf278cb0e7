/*
 * Moves a company's address and tax data between its stored settings and an editable record, and
 * decides whether that record may be saved. One table of keys drives both loading and writing, so
 * the two cannot drift apart. The check returns its first finding; after a Yes the caller runs it
 * again with that answer added to the list. Saving does not run the check itself, so the caller
 * has to do so first.
 */
#include "shell/cimadatoklogika.h"

#include <vector>

#include "core/beallitasok.h"
#include "core/datamodule.h"
#include "core/lekerdezes.h"
#include "core/szovegrutinok.h"
#include "core/uzenet.h"
#include "shell/informaciospult.h"

namespace {

const QString kMagyarorszag = QStringLiteral("Magyarország");
// Shared by the key table and the NAV question, which looks up the stored number under the same
// key.
const QString kAdoszamKulcs = QStringLiteral("CEG_ADOSZAM");

// One key of the panel and where its value lives; a text is trimmed unless it is the memo.
struct KulcsHely {
    // Exactly one of szoveg and jelzo is set in each entry, and the loops test only jelzo before
    // they use the other. Both point into the record passed to Kulcsok, so the entries must not
    // outlive it.
    QString kulcs;
    QString alap;
    QString* szoveg = nullptr;
    bool* jelzo = nullptr;
    bool memo = false;
};

// The keys in the order they are written.
std::vector<KulcsHely> Kulcsok(TCimadatok& a)
{
    // A new setting of the panel needs one entry here and is then both loaded and saved. An entry
    // without a default reads as empty text when its key is missing.
    return {
        {QStringLiteral("CEG_ORSZAG"), kMagyarorszag, &a.Szla.Orszag},
        {QStringLiteral("CEG_IRSZ"), {}, &a.Szla.Irsz},
        {QStringLiteral("CEG_VAROS"), {}, &a.Szla.Varos},
        {QStringLiteral("CEG_CIM"), {}, &a.Szla.Cim},
        {kAdoszamKulcs, {}, &a.Adoszam},
        {QStringLiteral("CEG_EUADOSZAM"), {}, &a.EUAdoszam},
        {QStringLiteral("Bizonylaton ország megjelenítése"), QStringLiteral("0"), nullptr, &a.OrszagMegjelenites},
        {QStringLiteral("Számlakiállító egyéb adatok"), {}, &a.EgyebAdatok, nullptr, true},
        {QStringLiteral("CEG_POSNEV"), {}, &a.Pos.Nev},
        {QStringLiteral("CEG_POSORSZAG"), kMagyarorszag, &a.Pos.Orszag},
        {QStringLiteral("CEG_POSIRSZ"), {}, &a.Pos.Irsz},
        {QStringLiteral("CEG_POSVAROS"), {}, &a.Pos.Varos},
        {QStringLiteral("CEG_POSCIM"), {}, &a.Pos.Cim},
        {QStringLiteral("Lista 1.sor"), {}, &a.ListaSor1},
        {QStringLiteral("Lista 2.sor"), {}, &a.ListaSor2},
        {QStringLiteral("KATA alany"), QStringLiteral("0"), nullptr, &a.Kata},
        {QStringLiteral("Keszito nyomtatasa a bizonylaton"), QStringLiteral("0"), nullptr, &a.KeszitoNyomtatasa},
    };
}

// The memo's text with the line breaks it is stored with, and back.
QString MemoTarolva(QString s)
{
    // Every break is first reduced to a single LF, so text that already holds CR LF does not get a
    // second CR: "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    s.replace(u'\n', QStringLiteral("\r\n"));
    return s;
}

QString MemoSzerkesztve(QString s)
{
    // The pair has to go before the lone CR, otherwise one CR LF would turn into two line breaks.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

TCimadatokEllenorzes Uzenet(CimadatokMezo hely, const QString& szoveg)
{
    TCimadatokEllenorzes e;
    e.Eredmeny = TCimadatokEllenorzes::Fajta::Uzenet;
    e.Hely = hely;
    e.Szoveg = szoveg;
    return e;
}

TCimadatokEllenorzes Kerdes(CimadatokKerdes kerdes, const QString& szoveg)
{
    TCimadatokEllenorzes e;
    e.Eredmeny = TCimadatokEllenorzes::Fajta::Kerdes;
    // Both questions are about the tax number, so the field is fixed here.
    e.Hely = CimadatokMezo::Adoszam;
    e.Kerdes = kerdes;
    e.Szoveg = szoveg;
    return e;
}

} // namespace

TCimadatok CimadatokBetoltese(QSqlDatabase ceg, QSqlDatabase rendszer, int cegId)
{
    TCimadatok a;
    for (const KulcsHely& k : Kulcsok(a)) {
        const QString ertek = GetBeallitasKapcsolattal(ceg, k.kulcs, k.alap);
        // Only the exact text "1" switches a flag on; any other stored value reads as off.
        if (k.jelzo)
            *k.jelzo = ertek == u"1";
        else
            *k.szoveg = k.memo ? MemoSzerkesztve(ertek) : ertek;
    }
    // Comes after the loop, which would overwrite a postal name filled in earlier. The company's
    // name put there is ordinary content from then on, so a save stores it under CEG_POSNEV.
    a.Szla.Nev = GetCegnevById(rendszer, cegId);
    if (a.Pos.Nev.isEmpty())
        a.Pos.Nev = a.Szla.Nev;
    return a;
}

QList<std::pair<QString, QString>> CimadatokErtekei(const TCimadatok& adatok)
{
    // Kulcsok needs a record it may point into for writing, so it gets a copy and the caller's
    // stays untouched.
    TCimadatok a = adatok;
    QList<std::pair<QString, QString>> l;
    for (const KulcsHely& k : Kulcsok(a)) {
        QString ertek;
        if (k.jelzo)
            ertek = *k.jelzo ? QStringLiteral("1") : QStringLiteral("0");
        else
            ertek = k.memo ? MemoTarolva(*k.szoveg) : k.szoveg->trimmed();
        l.append({k.kulcs, ertek});
    }
    return l;
}

bool CimadatokMentese(QSqlDatabase ceg, const TCimadatok& adatok)
{
    try {
        AdatbazisTranzakcio t(ceg);
        for (const auto& [kulcs, ertek] : CimadatokErtekei(adatok)) {
            // The failed key has been told; the unit of work takes the others back.
            if (!SetBeallitas(ceg, kulcs, ertek))
                return false;
        }
        // The result of the commit is the answer, so true means the values are really stored and
        // not just sent.
        return t.commit();
    } catch (const AdatbazisHiba& e) {
        FigyelmeztetoUzenet(e.Szoveg(), QStringLiteral("Figyelmeztetés"));
        return false;
    }
}

int EgyebAdatokSorai(const QString& szoveg)
{
    const QString s = MemoSzerkesztve(szoveg);
    if (s.isEmpty())
        return 0;
    // "a\nb\n" has two breaks, which gives 3, and the break at the end takes one off: 2 lines. A
    // lone "\n" counts as 1.
    const int sorok = static_cast<int>(s.count(u'\n')) + 1;
    return s.endsWith(u'\n') ? sorok - 1 : sorok;
}

bool EgyebAdatokBelefer(const QString& szoveg)
{
    // Measured in the stored form: "a\nb" is 3 characters in the editor but takes 4.
    return MemoTarolva(szoveg).size() <= BeallitasErtekHossz;
}

bool AdoszamValtozott(const QString& adoszam, const QString& eredetiAdoszam)
{
    return adoszam.trimmed() != eredetiAdoszam.trimmed();
}

void CegIrszElhagyasa(QSqlDatabase db, TCimadatok& adatok, const QString& irszBelepeskor)
{
    // The postal fields are filled only when IrszElhagyasa returns true; after leaving the city
    // they are filled whatever the lookup did.
    if (IrszElhagyasa(db, adatok.Szla, irszBelepeskor))
        PostaiIrszVarosKitoltese(adatok.Szla, adatok.Pos);
}

void CegVarosElhagyasa(QSqlDatabase db, TCimadatok& adatok)
{
    VarosElhagyasa(db, adatok.Szla);
    PostaiIrszVarosKitoltese(adatok.Szla, adatok.Pos);
}

void PostaiMezoKitoltese(const QString& szamlazasi, QString& postai)
{
    // Blanks count as content on both sides, so a postal field holding a single space is not
    // filled.
    if (!szamlazasi.isEmpty() && postai.isEmpty())
        postai = szamlazasi;
}

TCimadatokEllenorzes CimadatokEllenorzese(QSqlDatabase ceg, const TCimadatok& adatok, const QString& eredetiAdoszam,
                                          bool oktatasiCeg, const AdoszamOnlineLekerdezes& online,
                                          const QList<CimadatokKerdes>& igenek)
{
    // The checks that need only the record come first, so an incomplete form is turned back before
    // the database or the online service is asked.
    if (adatok.Szla.Irsz.trimmed().isEmpty())
        return Uzenet(CimadatokMezo::Irsz, CimIrszHianyzikUzenet);
    if (adatok.Szla.Varos.trimmed().isEmpty())
        return Uzenet(CimadatokMezo::Varos, CimVarosHianyzikUzenet);
    if (adatok.Szla.Cim.trimmed().isEmpty())
        return Uzenet(CimadatokMezo::Cim, CimHianyzikUzenet);
    const QString adoszam = adatok.Adoszam.trimmed();
    if (adoszam.isEmpty())
        return Uzenet(CimadatokMezo::Adoszam, CimAdoszamHianyzikUzenet);
    if (EgyebAdatokSorai(adatok.EgyebAdatok) > EgyebAdatokMaxSor)
        return Uzenet(CimadatokMezo::EgyebAdatok, EgyebAdatokSorokUzenet);

    const bool valtozott = AdoszamValtozott(adoszam, eredetiAdoszam);
    // Read once for two opposite uses: with an account a changed number is verified, without one
    // the NAV question may come up.
    const bool navFiok = NavOnlineFiokVan(ceg);
    if (valtozott && navFiok) {
        // Without the online service the offline check still runs, with its messages.
        const TNAVAdoszambolCim c = ValosAdoszamEllenorzes(adoszam, false, false, online);
        if (!c.Ervenyes) {
            TCimadatokEllenorzes e = Uzenet(CimadatokMezo::Adoszam, c.Uzenet);
            // The call above has already shown its message, and this keeps the caller from showing
            // it a second time.
            e.Megjelent = true;
            return e;
        }
    }
    // "hu" in small letters asks too. A Yes only skips this condition: the next run repeats
    // everything above it, including the verification of the number.
    if (valtozott && adoszam.left(2).toUpper() == u"HU" && !igenek.contains(CimadatokKerdes::EuAdoszam))
        return Kerdes(CimadatokKerdes::EuAdoszam, EuAdoszamKerdesSzoveg);
    // Whether this is a first tax number is judged by what is stored now, not by eredetiAdoszam.
    // The stored value is read only after the cheaper conditions hold.
    if (!oktatasiCeg && !navFiok && !igenek.contains(CimadatokKerdes::NavBekotes)
        && GetBeallitasKapcsolattal(ceg, kAdoszamKulcs, QString()).trimmed().isEmpty()
        && IsMagyarAdoszam(adoszam, QString()) && IsMagyarorszag(adatok.Szla.Orszag))
        return Kerdes(CimadatokKerdes::NavBekotes, NavBekotesKerdesSzoveg);
    return {};
}

bool NavBekotesAdoszamRendben(QString& adoszam)
{
    // The caller's text stays trimmed even when the number then fails.
    adoszam = adoszam.trimmed();
    return ValosAdoszamEllenorzes(adoszam, true, false).Ervenyes;
}
