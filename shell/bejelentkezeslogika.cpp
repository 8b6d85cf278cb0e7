/*
 * Reads the login rules out of the system database and keeps the last user and company in the
 * settings. A typed name is first looked up among the users that are not retired, the password is
 * then checked against the row found, and that row is what fills the login state. The prohibition
 * on entering a company is applied twice: in SQL for the whole list, and again for the one chosen
 * company on OK.
 */
#include "shell/bejelentkezeslogika.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/datamodule.h"
#include "core/jelszo.h"
#include "core/jogosultsag.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "core/uzenet.h"

namespace {

const QString kBeallitasok = QStringLiteral("Beállítások");

// Sor reads these columns by position, so their order here and there must change together. The
// trailing space lets a where clause be appended.
const QString kFelhasznaloMezok = QStringLiteral("select ID, LOGINNAME, FULLNAME, PASSWORD from FELHASZNALOK ");
const QString& kNemTorolt = NemToroltFelhasznaloFeltetel;

FelhasznaloAdat Sor(const QSqlQuery& q)
{
    return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

} // namespace

QList<FelhasznaloAdat> AktivFelhasznalok(QSqlDatabase rendszer)
{
    QSqlQuery q = PontosLekerdezes(rendszer);
    LekerdezesFuttatas(q, kFelhasznaloMezok + QStringLiteral("where ") + kNemTorolt + QStringLiteral(" order by ID"));
    QList<FelhasznaloAdat> r;
    while (q.next())
        r << Sor(q);
    return r;
}

std::optional<FelhasznaloAdat> CsendesBelepoFelhasznalo(const QList<FelhasznaloAdat>& aktivak)
{
    // The size is tested first, so front() is never reached on an empty list.
    if (aktivak.size() == 1 && aktivak.front().Jelszo.isEmpty())
        return aktivak.front();
    return std::nullopt;
}

std::optional<FelhasznaloAdat> FelhasznaloLoginNevAlapjan(QSqlDatabase rendszer, const QString& loginNev)
{
    QSqlQuery q = PontosLekerdezes(rendszer);
    LekerdezesFuttatas(q, kFelhasznaloMezok + QStringLiteral("where lower(LOGINNAME) = lower(?) and ") + kNemTorolt,
                       {SzovegErtek(loginNev)});
    if (!q.next())
        return std::nullopt;
    return Sor(q);
}

std::optional<FelhasznaloAdat> Bejelentkezes(QSqlDatabase rendszer, const QString& loginNev, const QString& jelszo)
{
    std::optional<FelhasznaloAdat> f = FelhasznaloLoginNevAlapjan(rendszer, loginNev);
    // An unknown name ends here before the row is dereferenced; the caller cannot tell it from a
    // wrong password.
    if (!f || !JelszoEllenorzes(rendszer, f->Id, f->Jelszo, jelszo))
        return std::nullopt;
    return f;
}

void BejelentkezettFelhasznaloBeallitasa(MainAllapot& allapot, const FelhasznaloAdat& f)
{
    allapot.AktualisFelhasznaloId = f.Id;
    allapot.FelhasznaloLoginNev = f.LoginNev;
    allapot.FelhasznaloTeljesNev = f.TeljesNev;
}

QList<CegAdat> BelepheroCegek(QSqlDatabase rendszer, int felhasznaloId)
{
    QSqlQuery q = PontosLekerdezes(rendszer);
    // The placeholders are positional, so the user id is bound twice. For user 1 the first
    // condition is already true and prohibitions are not considered. The stored right is
    // upper-cased but the parameter is not, so JogCegBelepes must be in capitals. Through not
    // exists, duplicate prohibitions cannot repeat or multiply a company; the ID orders companies
    // of the same name.
    LekerdezesFuttatas(q,
                       QStringLiteral("select c.ID, c.CEGNEV from CEGEK c where cast(? as integer) = 1 or not exists "
                                      "(select 1 from JOGOSULTSAGOK j where j.CEGID = c.ID and j.FELHASZNALOID = ? "
                                      "and upper(j.LETILTOTTFUNKCIO) = ?) order by c.CEGNEV, c.ID"),
                       {felhasznaloId, felhasznaloId, JogCegBelepes});
    QList<CegAdat> r;
    while (q.next())
        r << CegAdat{q.value(0).toInt(), q.value(1).toString()};
    return r;
}

bool CegValasztasEllenorzes(QSqlDatabase rendszer, int cegId, int felhasznaloId)
{
    if (cegId <= 0) {
        FigyelmeztetoUzenet(CegValasztasUzenet);
        return false;
    }
    return JogosultsagEllenorzesCegFelhasznalo(rendszer, JogCegBelepes, cegId, felhasznaloId, false);
}

QString LegutolsoFelhasznalo()
{
    return GetRegFuggo(true, kBeallitasok, QStringLiteral("Legutolsó felhasználó"), QStringLiteral("Rendszergazda"));
}

void LegutolsoFelhasznaloMentese(const QString& loginNev)
{
    SetRegFuggo(true, kBeallitasok, QStringLiteral("Legutolsó felhasználó"), loginNev);
}

int LegutolsoCeg()
{
    // Text that is no number gives 0, which CegValasztasEllenorzes treats as no company chosen.
    return GetRegFuggo(true, kBeallitasok, QStringLiteral("Legutolsó cég"), QStringLiteral("0")).trimmed().toInt();
}

void LegutolsoCegMentese(int cegId)
{
    SetRegFuggo(true, kBeallitasok, QStringLiteral("Legutolsó cég"), QString::number(cegId));
}
