/*
 * Takes the current user into the company named by Main().AktualisCegId. Cegbelepes reads the
 * company row, opens or creates its database and checks the schema, then fills the shared login
 * state and calls back into the main window through CegbelepesAblak. The order is fixed: company
 * settings are read through the connection opened before, and a step that fails stops the rest
 * with false. AlabeallitasokEGYSZERIBetoltese loads the basic settings and needs that connection
 * open.
 */
#include "shell/ui/cegbelepes.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "core/adatbazisletrehozas.h"
#include "core/beallitasok.h"
#include "core/cegesellenorzes.h"
#include "core/datamodule.h"
#include "core/jogosultsag.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/uzenet.h"
#include "core/ui/folyamatban.h"
#include "nav/ui/navunit.h"

namespace {

constexpr int kRendszergazdaId = 1;

// Calls a callback only when one is set. This is what allows members of CegbelepesAblak to stay
// empty, as calling an empty std::function throws.
template <typename F, typename... A>
void Hiv(const F& f, A&&... a)
{
    if (f)
        f(std::forward<A>(a)...);
}

} // namespace

QString CegnevFeliratSzoveg(const QString& cegnev, int felhasznaloId, const QString& teljesNev)
{
    if (felhasznaloId == kRendszergazdaId)
        return cegnev;
    return cegnev + QStringLiteral(" (") + teljesNev + u')';
}

bool OktatasiCegFelirat(const QString& felirat)
{
    return felirat.toUpper().contains(QStringLiteral("OKTATÁSI VERZIÓ"));
}

FejlecLinkek FejlecLinkekLathatosaga(QSqlDatabase rendszer, int felhasznaloId)
{
    FejlecLinkek l;
    l.CegekKarbantartasa = felhasznaloId == kRendszergazdaId;
    l.FelhasznaloiFiokok = l.CegekKarbantartasa;
    // The permission check runs only for a user with a positive id who is not the administrator;
    // for others the && stops first and the link stays off.
    l.JelszoMegvaltoztatasa = !l.CegekKarbantartasa && felhasznaloId > 0
        && JogosultsagEllenorzesCegFelhasznalo(rendszer, JogJelszoModositas, 0, felhasznaloId, true);
    return l;
}

bool AlabeallitasokEGYSZERIBetoltese(const CegbelepesAblak& ablak)
{
    MainAllapot& m = Main();
    QSqlDatabase ceg = DataModule1().MainConnection();
    bool ok = false;
    const int mennyiseg = GetBeallitasKapcsolattal(ceg, QStringLiteral("Mennyiség tizedes"), QStringLiteral("2"))
                              .trimmed()
                              .toInt(&ok);
    // Text that is not a whole number falls back to 2: "3 " is trimmed and gives 3, "abc" gives 2.
    m.MennyisegTizedes = ok ? mennyiseg : 2;

    // Set before the query, so that a failed read leaves these defaults and not the values of a
    // company entered earlier. ForintTizedes is not in the query and stays 0.
    m.FoDevizaNev = QStringLiteral("HUF");
    m.FoDevizaTizedesEar = 0;
    m.FoDevizaTizedesResz = 0;
    m.FoDevizaTizedesVeg = 0;
    m.ForintTizedes = 0;
    {
        QSqlQuery q(ceg);
        if (!q.exec(QStringLiteral("select megnevezes, tizedesear, tizedesresz, tizedesveg from DEVIZANEM where id = 1"))) {
            FigyelmeztetoUzenet(QStringLiteral("A tizedesbeállítások beolvasása közben hiba történt!"));
        } else if (!q.next()) {
            FigyelmeztetoUzenet(QStringLiteral("A fő devizanem nem található!"));
            return false;
        } else {
            m.FoDevizaNev = q.value(0).toString();
            m.FoDevizaTizedesEar = q.value(1).toInt();
            m.FoDevizaTizedesResz = q.value(2).toInt();
            m.FoDevizaTizedesVeg = q.value(3).toInt();
        }
    }

    Hiv(ablak.KeziZododoMenu,
        GetBeallitasKapcsolattal(ceg, QStringLiteral("Kézi számlák rögzítése"), QStringLiteral("0")) == QStringLiteral("1"));
    Hiv(ablak.HazipenztarOnOff);
    // The permission is looked up only when the setting is 1; a user barred in this company loses
    // the panel even with the setting on.
    const bool infoPult = GetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Információs pult megjelenítése"),
                                      QStringLiteral("1"))
            == QStringLiteral("1")
        && JogosultsagEllenorzesCegFelhasznalo(QStringLiteral("INFOPULT_MEGTEKINTES"), m.AktualisCegId,
                                               m.AktualisFelhasznaloId, true);
    Hiv(ablak.InfoPanel, infoPult);
    Hiv(ablak.PdfExportBeallitasok);
    m.PrintFontCutCorrectIsOn
        = GetRegFuggo(true, QStringLiteral("Nyomtatás"), QStringLiteral("PrintFontCutCorrectIsOn"), QStringLiteral("1"))
        == QStringLiteral("1");
    return true;
}

bool Cegbelepes(const CegbelepesAblak& ablak)
{
    MainAllapot& m = Main();
    try {
        // 1. The company row.
        const std::optional<CegRekord> ceg = CegRekordBetoltese(DataModule1().RendszerConnection(), m.AktualisCegId);
        if (!ceg) {
            FigyelmeztetoUzenet(QStringLiteral("A céges adatbázis nem található!"));
            return false;
        }

        // 2. The company connection, creating the database when it is missing.
        {
            // The block ends this progress object before the schema check makes its own. The
            // lambda refers to it and must not outlive the block.
            FolyamatbanMunka munka(ablak.Ablak);
            if (!AdatbazisKapcsolodasVagyLetrehozas(MainConnectionNev, ceg->Adatbazis,
                                                    [&munka](const QString& s) { munka.Uzenet(s); }))
                return false;
        }
        // 3. The schema up to this program's build (a newer database is refused).
        {
            FolyamatbanMunka munka(ablak.Ablak);
            if (!CegesAdatbazisEllenorzes(DataModule1().MainConnection(), [&munka](const QString& s) { munka.Uzenet(s); },
                                          true, AktualisCegesEllenorzesKornyezet(ablak.FrissitesKereses)))
                return false;
        }

        // 4. The caption and the training flag that it carries.
        const QString felirat = CegnevFeliratSzoveg(ceg->Cegnev, m.AktualisFelhasznaloId, m.FelhasznaloTeljesNev);
        // The caption includes the full name of an ordinary user, so the training text can come
        // from the company's or the user's name. For user 1 the company name alone decides.
        m.OktatasiCeg = OktatasiCegFelirat(felirat);
        Hiv(ablak.CegnevFelirat, felirat);

        // 5.-7.
        Hiv(ablak.BeallitasFigyelmeztetes, GetBeallitas(QStringLiteral("CEG_CIM"), QString()).trimmed().isEmpty());
        Hiv(ablak.ModulFuggoEljaras);
        // No message is needed here: the routine has already shown its own.
        if (!AlabeallitasokEGYSZERIBetoltese(ablak))
            return false;

        // 8. Wheel messages to the focused window.
        if (GetBeallitas(QStringLiteral("MOUSEWHEELROUTINGCHECK"), QStringLiteral("1")) == QStringLiteral("1")
            && GetEgergorgoIranyitas())
            SetEgergorgoIranyitas();

        // 9. The tax authority's status poll, for a company that reports.
        if (TNavUnit* nav = NavUnit())
            nav->StatuszJelzesBeallitasa(!GetBeallitas(QStringLiteral("NAVONLINE-USER"), QString()).isEmpty());

        // 10.
        m.ArfolyamLetoltesAllapot = 0;
        Hiv(ablak.AutomatikusArfolyamLetoltes, true);
        return true;
    } catch (const AdatbazisHiba& e) {
        // Database errors thrown by the steps above end here. Callbacks made and state set before
        // the error are not undone.
        HibaUzenet(e.Szoveg());
        return false;
    }
}
