/*
 * Decides whether a user may use a function by looking for a barring row, and warns when a refusal
 * is not silent. The checks all end in Letiltva, which counts rows in JOGOSULTSAGOK. The current
 * user and company come from the shared Main() state, the connection from the caller or from
 * DataModule1(). The own-document and new-invoice checks put silent questions to the basic check
 * and give the warning themselves.
 */
#include "core/jogosultsag.h"

#include <QVariantList>

#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/rekordlekerdezes.h"
#include "core/uzenet.h"

namespace {

constexpr int kRendszergazdaId = 1;

bool Letiltva(QSqlDatabase rendszer, const QString& kod, int cegId, int felhasznaloId)
{
    // This return comes before the query, so the administrator passes even when the table cannot
    // be read.
    if (felhasznaloId == kRendszergazdaId)
        return false;
    // The three values must follow the order of the question marks. A count above zero bars, so a
    // duplicated row changes nothing.
    return RekordokSzama(rendszer, QStringLiteral("ID"), QStringLiteral("JOGOSULTSAGOK"),
                         QStringLiteral("upper(LETILTOTTFUNKCIO) = upper(?) and CEGID = ? and FELHASZNALOID = ?"),
                         {SzovegErtek(kod), cegId, felhasznaloId})
           > 0;
}

} // namespace

bool JogosultsagEllenorzesCegFelhasznalo(QSqlDatabase rendszer, const QString& kod, int cegId, int felhasznaloId,
                                         bool csendes)
{
    if (!Letiltva(rendszer, kod, cegId, felhasznaloId))
        return true;
    if (!csendes)
        FigyelmeztetoUzenet(NincsJogosultsagUzenet);
    return false;
}

bool JogosultsagEllenorzesCegFelhasznalo(const QString& kod, int cegId, int felhasznaloId, bool csendes)
{
    return JogosultsagEllenorzesCegFelhasznalo(DataModule1().RendszerConnection(), kod, cegId, felhasznaloId, csendes);
}

bool JogosultsagEllenorzes(const QString& kod)
{
    const MainAllapot& m = Main();
    return JogosultsagEllenorzesCegFelhasznalo(kod, m.AktualisCegId, m.AktualisFelhasznaloId, false);
}

QString SajatBizonylatUzenet(const QString& kod)
{
    const QString k = kod.toUpper();
    if (k == JogSajatMegtekintes)
        return QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának megtekintéséhez!");
    if (k == JogSajatSzerkesztes)
        return QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának szerkesztéséhez!");
    if (k == JogSajatTorles)
        return QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának törléséhez!");
    return NincsJogosultsagUzenet;
}

bool SajatBizonylatJogosultsag(QSqlDatabase rendszer, const QString& kod, const QString& keszito, bool csendes)
{
    const MainAllapot& m = Main();
    // Asked silently because a bar is not yet a refusal here: the document may still be the user's
    // own.
    if (JogosultsagEllenorzesCegFelhasznalo(rendszer, kod, m.AktualisCegId, m.AktualisFelhasznaloId, true))
        return true;
    // An empty creator never equals a login name: login names are never empty.
    const QString sajat = m.FelhasznaloLoginNev.trimmed().toUpper();
    // For the login kovacs, " KOVACS " matches but "Kovács" does not, as the accent survives
    // upper-casing. The isEmpty test keeps an empty login from matching an empty creator.
    if (!sajat.isEmpty() && keszito.trimmed().toUpper() == sajat)
        return true;
    if (!csendes)
        FigyelmeztetoUzenet(SajatBizonylatUzenet(kod));
    return false;
}

bool SajatBizonylatJogosultsag(const QString& kod, const QString& keszito, bool csendes)
{
    return SajatBizonylatJogosultsag(DataModule1().RendszerConnection(), kod, keszito, csendes);
}

bool UjZododoJogosultsag(QSqlDatabase rendszer, bool csendes)
{
    const MainAllapot& m = Main();
    // Both questions are silent, so a bar on the first right gives no warning while the second may
    // still allow. The second table read happens only when the first right is barred.
    if (JogosultsagEllenorzesCegFelhasznalo(rendszer, JogUjZododo, m.AktualisCegId, m.AktualisFelhasznaloId, true)
        || JogosultsagEllenorzesCegFelhasznalo(rendszer, JogZododoFelretesz, m.AktualisCegId, m.AktualisFelhasznaloId,
                                               true))
        return true;
    if (!csendes)
        FigyelmeztetoUzenet(NincsJogosultsagUzenet);
    return false;
}

bool UjZododoJogosultsag(bool csendes)
{
    return UjZododoJogosultsag(DataModule1().RendszerConnection(), csendes);
}
