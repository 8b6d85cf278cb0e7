/*
 * Moves the account data between the stored settings, the account window and the service.
 * NavFiokBetoltes fills a NavFiokAdatok, MezoEllenorzes checks and trims single fields, and
 * NavFiokTeszt and NavFiokMentes take the struct back. Those two do not check the fields
 * themselves, so MezoEllenorzes has to run before them. An empty jelszo means "use
 * taroltJelszoHash" in both, so the loaded hash must travel with the struct.
 */
#include "nav/navfiok.h"

#include "core/base64.h"
#include "core/beallitasok.h"
#include "core/cp1250.h"
#include "core/lekerdezes.h"
#include "core/navtitok.h"
#include "core/szovegrutinok.h"

namespace {

const QString kUser = QStringLiteral("NAVONLINE-USER");
const QString kVevoTax = QStringLiteral("NAVONLINE-VEVOTAXCHECKINV");
const QString kVevoCim = QStringLiteral("NAVONLINE-VEVOCIMCHECKINV");

} // namespace

QString NavFiokMezoFelirat(NavFiokMezo mezo)
{
    switch (mezo) {
    case NavFiokMezo::TechUser: return QStringLiteral("A technikai felhasználó neve");
    case NavFiokMezo::TechPass: return QStringLiteral("A technikai felhasználó jelszava");
    case NavFiokMezo::XMLAlairokulcs: return QStringLiteral("Az XML aláírókulcs");
    case NavFiokMezo::XMLCserekulcs: return QStringLiteral("Az XML cserekulcs");
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new field has no label.
    return QString();
}

QString MezoEllenorzes(NavFiokMezo mezo, QString& ertek, bool vanTaroltJelszo)
{
    const QString felirat = NavFiokMezoFelirat(mezo);
    if (mezo == NavFiokMezo::TechPass) {
        // With a stored password "" passes, but "  " is still refused: blanks count as something
        // typed.
        if (ertek.trimmed().isEmpty() && !(ertek.isEmpty() && vanTaroltJelszo))
            return felirat + QStringLiteral(" nem lehet üres!");
        return QString();
    }
    // Written back before the checks, so even a refused value returns trimmed. "  abcdef  " is
    // measured as 6 characters and passes.
    ertek = ertek.trimmed();
    if (ertek.isEmpty())
        return felirat + QStringLiteral(" nem lehet üres!");
    const qsizetype n = ertek.size();
    switch (mezo) {
    case NavFiokMezo::TechUser:
        if (n < 6 || n > kNavTechUserMaxHossz)
            return felirat + QStringLiteral(" hossza nem megfelelő (min. 6, max. 15 karakter hosszú lehet)!");
        break;
    case NavFiokMezo::XMLAlairokulcs:
        if (n != kNavAlairoKulcsHossz)
            return felirat + QStringLiteral(" hossza nem megfelelő, pontosan 32 karaktert adjon meg!");
        break;
    case NavFiokMezo::XMLCserekulcs:
        if (n != kNavCsereKulcsHossz)
            return felirat + QStringLiteral(" hossza nem megfelelő, pontosan 16 karaktert adjon meg!");
        break;
    // The password has returned above; the label only keeps the switch complete.
    case NavFiokMezo::TechPass: break;
    }
    return QString();
}

NavFiokAdatok NavFiokBetoltes(QSqlDatabase db)
{
    NavFiokAdatok a;
    // Undoes the steps of NavFiokMentes in reverse: Base64 to bytes, then CP1250 bytes to text.
    a.techUser = Cp1250Dekodolas(Base64Dekodol(GetBeallitasKapcsolattal(db, kUser, QString())));
    a.taroltJelszoHash = NavJelszoHashOlvasas(db).value_or(QString());
    a.alairoKulcs = NavTitokOlvasas(db, kNavAlairoKulcs).value_or(QString());
    a.csereKulcs = NavTitokOlvasas(db, kNavCsereKulcs).value_or(QString());
    // Only the exact text "1" switches it on; a setting not stored yet takes the default "1".
    a.vevoTaxOnline = GetBeallitasKapcsolattal(db, kVevoTax, QStringLiteral("1")) == u"1";
    a.vevoCimOnline = GetBeallitasKapcsolattal(db, kVevoCim, QStringLiteral("1")) == u"1";
    return a;
}

int NavFiokTeszt(NavKliens& kliens, const QString& adoszam, const NavFiokAdatok& a)
{
    if (a.jelszo.isEmpty())
        return TokentesztbeallHash(kliens, adoszam, a.techUser, a.taroltJelszoHash, a.alairoKulcs, a.csereKulcs);
    return Tokentesztbeall(kliens, adoszam, a.techUser, a.jelszo, a.alairoKulcs, a.csereKulcs);
}

QString NavFiokTesztUzenet(int eredmeny)
{
    switch (eredmeny) {
    case 0: return kNavTesztSikertelenUzenet;
    case 1: return kNavCsereKulcsRosszUzenet;
    default: return QString();
    }
}

bool NavFiokMentes(QSqlDatabase db, const NavFiokAdatok& a, const QString& adoszam)
{
    AdatbazisTranzakcio t(db, TranzakcioHibakezeles::Csendes);
    if (!t.aktiv())
        return false;
    // With no typed password the hash carried in the struct is written again. It has to come from
    // NavFiokBetoltes, or an empty hash would be passed on in its place.
    const QString jelszoHash = a.jelszo.isEmpty() ? a.taroltJelszoHash : NavJelszoHash(a.jelszo);
    // The chain stops at the first failed write, and commit is then not reached.
    const bool ok = SetBeallitas(db, kUser, Base64Kodol(Cp1250Kodolas(a.techUser)))
                    && NavTitokMentes(db, kNavJelszoKulcs, jelszoHash)
                    && NavTitokMentes(db, kNavAlairoKulcs, a.alairoKulcs)
                    && NavTitokMentes(db, kNavCsereKulcs, a.csereKulcs)
                    && SetBeallitas(db, kVevoTax, BoolToStr01(a.vevoTaxOnline))
                    && SetBeallitas(db, kVevoCim, BoolToStr01(a.vevoCimOnline))
                    && SetBeallitas(db, QStringLiteral("CEG_ADOSZAM"), adoszam.trimmed());
    return ok && t.commit();
}
