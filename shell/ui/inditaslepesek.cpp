/*
 * Settles who is logged in and which company is entered, taking the candidates from the system
 * database and leaving the result in Main(). The login has to run first, because the company step
 * looks up the companies of Main().AktualisFelhasznaloId. Windows and header links are reached
 * through the callbacks of InditasAblakok; an empty window callback falls back to the real modal
 * dialog. Database errors are shown here and turned into false.
 */
#include "shell/ui/inditaslepesek.h"

#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/uzenet.h"
#include "shell/ui/bejelentkezes.h"
#include "shell/bejelentkezeslogika.h"
#include "shell/ui/cegekmod.h"

namespace {

constexpr int kRendszergazdaId = 1;

bool BejelentkezesAblak(const InditasAblakok& a, const QString& tipus)
{
    if (a.Bejelentkezes)
        return a.Bejelentkezes(tipus);
    TBejelentkezesForm f(a.Szulo);
    f.BelepesTipus = tipus;
    return f.exec() == QDialog::Accepted;
}

int ElsoCeg(const InditasAblakok& a)
{
    if (a.ElsoCegLetrehozasa)
        return a.ElsoCegLetrehozasa();
    TCegekModForm f(a.Szulo);
    f.ModositandoId = 0;
    if (f.exec() != QDialog::Accepted)
        return 0;
    return f.MentettId;
}

void Hiv(const std::function<void(bool)>& f, bool ertek)
{
    if (f)
        f(ertek);
}

} // namespace

bool FelhasznaloBelepes(const InditasAblakok& ablakok)
{
    QList<FelhasznaloAdat> aktivak;
    try {
        aktivak = AktivFelhasznalok(DataModule1().RendszerConnection());
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        return false;
    }
    if (aktivak.isEmpty()) {
        FigyelmeztetoUzenet(QStringLiteral("A program futtatásához legalább 1 felhasználó rögzítése szükséges!"));
        return false;
    }
    // An empty result means nobody qualifies for the silent login, so the window below decides.
    if (const std::optional<FelhasznaloAdat> f = CsendesBelepoFelhasznalo(aktivak)) {
        BejelentkezettFelhasznaloBeallitasa(Main(), *f);
        return true;
    }
    return BejelentkezesAblak(ablakok, BelepesTipusFelhasznalok);
}

bool CegValasztas(const InditasAblakok& ablakok)
{
    MainAllapot& m = Main();
    Hiv(ablakok.CegKarbantartasLink, m.AktualisFelhasznaloId == kRendszergazdaId);
    Hiv(ablakok.CegValasztasLink, false);
    // Cleared before the first early return, so a failed or cancelled choice cannot leave the
    // previous company entered.
    m.AktualisCegId = 0;

    QList<CegAdat> cegek;
    try {
        cegek = BelepheroCegek(DataModule1().RendszerConnection(), m.AktualisFelhasznaloId);
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        return false;
    }
    if (cegek.size() == 1) {
        m.AktualisCegId = cegek.front().Id;
        return true;
    }
    if (cegek.size() > 1) {
        Hiv(ablakok.CegValasztasLink, true);
        // OK alone is not enough: the window must also have put an id above 0 into Main(), which
        // was reset to 0 above.
        return BejelentkezesAblak(ablakok, BelepesTipusCegek) && m.AktualisCegId > 0;
    }
    if (m.AktualisFelhasznaloId != kRendszergazdaId) {
        FigyelmeztetoUzenet(QStringLiteral("Nincs jogosultsága belépni a programba!"));
        return false;
    }
    if (ablakok.Statusz)
        ablakok.Statusz(QStringLiteral("Első cég létrehozása"));
    const int id = ElsoCeg(ablakok);
    if (id <= 0)
        return false;
    m.AktualisCegId = id;
    return true;
}
