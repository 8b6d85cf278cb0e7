/*
 * Checks an edited address and writes a buyer's address and tax numbers back to the partner row.
 * The check first tidies the fields in place and then stops at the first rule broken, so its order
 * decides which field the user is sent to. The write takes the version that PartnerCimVerzio gave
 * earlier and turns each way of failing into its own warning.
 */
#include "core/cimmodositas.h"

#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"
#include "core/szovegrutinok.h"
#include "core/uzenet.h"

using namespace Qt::StringLiterals;

namespace {

// The tax number and the EU tax number each use up one of these lines when filled.
constexpr int EgyebSorokAlapMaximuma = 10;

// Hyphens alone do not count as a number, so "--" is empty here. The copy is needed because remove
// changes the string it is called on.
bool KotojelNelkulUres(const QString& s)
{
    return QString(s).remove(u'-').trimmed().isEmpty();
}

} // namespace

int MemoSorokSzama(const QString& szoveg)
{
    if (szoveg.isEmpty())
        return 0;
    QString s = szoveg;
    // The pair has to be replaced first; otherwise "a\r\nb" would become two breaks and count as
    // three lines.
    s.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    int sorok = s.count(u'\n') + 1;
    // "a\nb\n" has two breaks, which gives 3, less 1 for the final break: 2 lines.
    if (s.endsWith(u'\n'))
        --sorok;
    return sorok;
}

TCimEllenorzes CimModositasEllenorzes(const QString& tipus, TCimAdatok& cim, bool maganszemelyKerdes, bool maganszemely)
{
    // Must run before the checks, so that a field holding only blanks or breaks is empty for them.
    // The caller keeps the tidied values even after a refusal.
    for (QString* m : {&cim.Orszag, &cim.Irsz, &cim.Varos, &cim.Utca, &cim.Adoszam, &cim.EUAdoszam})
        *m = SortoresekCsereje(*m).trimmed();
    const bool kiallito = tipus == CimTipusKiallito;
    if (kiallito && cim.Orszag.isEmpty())
        return {TCimMezo::Orszag, u"Kérem, adja meg az országot!"_s};
    if (cim.Irsz.isEmpty())
        return {TCimMezo::Irsz, u"Kérem, adja meg az irányítószámot!"_s};
    if (cim.Varos.isEmpty())
        return {TCimMezo::Varos, u"Kérem, adja meg a várost!"_s};
    if (cim.Utca.isEmpty())
        return {TCimMezo::Utca, u"Kérem, adja meg a címet!"_s};
    // Either number is enough for an issuer; a buyer may leave both empty.
    if (kiallito && KotojelNelkulUres(cim.Adoszam) && KotojelNelkulUres(cim.EUAdoszam))
        return {TCimMezo::Adoszam, u"Kérem, adja meg az adószámot!"_s};
    // With both numbers filled the limit is 10 - 1 - 1 = 8, so nine lines are refused. A lone
    // hyphen also counts as filled.
    int maximum = EgyebSorokAlapMaximuma;
    if (!cim.Adoszam.isEmpty())
        --maximum;
    if (!cim.EUAdoszam.isEmpty())
        --maximum;
    // Upper lines count for an issuer only, and they share one limit with the lower ones.
    const int sorok = MemoSorokSzama(cim.EgyebLent) + (kiallito ? MemoSorokSzama(cim.EgyebFent) : 0);
    if (sorok > maximum)
        return {TCimMezo::EgyebLent,
                u"A helyes számlakép érdekében az egyéb tetszőleges adatok összesen maximum %1 sorból állhatnak!"_s.arg(
                    maximum)};
    // A hyphen is accepted as the tax number only with the private-person box ticked. Trimming has
    // already made " - " equal to it.
    if (maganszemelyKerdes && !maganszemely && cim.Adoszam == u"-")
        return {TCimMezo::Adoszam, u"Cég esetén adja meg az adószámot vagy hagyja üresen az adószám mezőt!\r"
                                   "Magánszemély esetén jelölje be a képernyő bal alsó sarkában, hogy a partner "
                                   "magánszemély!"_s};
    return {};
}

int PartnerCimVerzio(QSqlDatabase db, int ugyfelId)
{
    return GetBuildNo(db, ugyfelId, u"UGYFEL"_s);
}

bool PartnerCimAdatokSzinkronizalasa(QSqlDatabase db, int ugyfelId, int verzio, const TCimAdatok& cim)
{
    const QString sikertelen = u"A partnernyilvántartásban szereplő adatok frissítése nem sikerült, próbálja újra!"_s;
    try {
        switch (VerzioEllenorzottModositas(db, u"UGYFEL"_s, ugyfelId, verzio,
                                           u"SZLAORSZAG = ?, SZLAIRSZ = ?, SZLAVAROS = ?, SZLACIM = ?, ADOSZAM = ?, "
                                           "EUADOSZAM = ?"_s,
                                           {SzovegVagyNull(cim.Orszag), SzovegVagyNull(cim.Irsz),
                                            SzovegVagyNull(cim.Varos), SzovegVagyNull(cim.Utca),
                                            SzovegVagyNull(cim.Adoszam), SzovegVagyNull(cim.EUAdoszam)})) {
        case VerzioEredmeny::Mentve: return true;
        case VerzioEredmeny::Torolve:
            FigyelmeztetoUzenet(u"A partnernyilvántartásban szereplő adatok frissítése nem lehetséges, mert az "
                                "ügyfelet egy másik felhasználó törölte a rendszerből!"_s);
            return false;
        case VerzioEredmeny::Modositva:
            FigyelmeztetoUzenet(u"A partnernyilvántartásban szereplő adatok frissítése nem sikerült, mert az "
                                "ügyfél adatait időközben egy másik felhasználó módosította!"_s);
            return false;
        }
    } catch (const AdatbazisHiba&) {}
    // Reached after an AdatbazisHiba, since the three cases above return by themselves.
    FigyelmeztetoUzenet(sikertelen);
    return false;
}
