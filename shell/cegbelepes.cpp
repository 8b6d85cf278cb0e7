/*
 * Enters a company: finds its row, opens or creates its database, brings the schema up to date,
 * then loads the basics into the shared login state in Main(). The order is fixed, since the
 * schema check and the settings need the company connection made before them. Cegbelepes drives
 * the steps and collects what the main window has to show. A step that fails returns the result as
 * it stands, with Sikeres still false.
 */
#include "shell/cegbelepes.h"

#include <QVariant>

#include "core/beallitasok.h"
#include "core/cegesellenorzes.h"
#include "core/datamodule.h"
#include "core/jogosultsag.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "core/report/riportnyomtatas.h"
#include "core/uzenet.h"
#include "shell/informaciospult.h"

namespace {

constexpr int kRendszergazdaId = 1;

// The progress window of one long step: closed also when the step throws.
class FolyamatLepes {
public:
    // Only a reference is kept, so the callbacks must outlive the step.
    explicit FolyamatLepes(const CegbelepesFolyamat& f) : m_f(f)
    {
        if (m_f.kezdet)
            m_f.kezdet();
    }
    // Runs on an early return too, so a failed step does not leave its window open.
    ~FolyamatLepes()
    {
        if (m_f.veg)
            m_f.veg();
    }
    // A copy would call the closing callback a second time.
    FolyamatLepes(const FolyamatLepes&) = delete;
    FolyamatLepes& operator=(const FolyamatLepes&) = delete;

    // The returned function uses this object, so it may be called only while the step is alive.
    StatuszKiiro Kiiro() const
    {
        return [this](const QString& s) {
            if (m_f.uzenet)
                m_f.uzenet(s);
        };
    }

private:
    const CegbelepesFolyamat& m_f;
};

} // namespace

QString CegnevFeliratSzoveg(const QString& cegnev, int felhasznaloId, const QString& teljesNev)
{
    if (felhasznaloId == kRendszergazdaId)
        return cegnev;
    return cegnev + QStringLiteral(" (") + teljesNev + u')';
}

bool OktatasiCegFelirat(const QString& felirat)
{
    // Only the caption is raised to upper case, so the text searched for must itself stay in upper
    // case.
    return felirat.toUpper().contains(QStringLiteral("OKTATÁSI VERZIÓ"));
}

FejlecLinkek FejlecLinkekLathatosaga(QSqlDatabase rendszer, int felhasznaloId)
{
    FejlecLinkek l;
    l.CegekKarbantartasa = felhasznaloId == kRendszergazdaId;
    l.FelhasznaloiFiokok = l.CegekKarbantartasa;
    // The right is looked up only for an ordinary user. User 1 gets the two maintenance links,
    // user 0 gets none, and user 7 gets the password link if the right allows it.
    l.JelszoMegvaltoztatasa = !l.CegekKarbantartasa && felhasznaloId > 0
                              && JogosultsagEllenorzesCegFelhasznalo(rendszer, JogJelszoModositas, 0, felhasznaloId,
                                                                     true);
    return l;
}

bool HazipenztarLathato(QSqlDatabase ceg)
{
    return GetBeallitasKapcsolattal(ceg, QStringLiteral("Házipénztár kell"), QStringLiteral("1"))
           == QStringLiteral("1");
}

CegAlapbeallitasok AlabeallitasokEGYSZERIBetoltese()
{
    MainAllapot& m = Main();
    QSqlDatabase ceg = DataModule1().MainConnection();
    CegAlapbeallitasok r;
    bool ok = false;
    // The setting is free text: " 3 " gives 3, while an empty or non-numeric value falls back to
    // 2.
    const int mennyiseg
        = GetBeallitasKapcsolattal(ceg, QStringLiteral("Mennyiség tizedes"), QStringLiteral("2")).trimmed().toInt(&ok);
    m.MennyisegTizedes = ok ? mennyiseg : 2;

    // The defaults are set before the query, so values of a company entered earlier cannot remain
    // when the row is missing or cannot be read.
    m.FoDevizaNev = QStringLiteral("HUF");
    m.FoDevizaTizedesEar = 0;
    m.FoDevizaTizedesResz = 0;
    m.FoDevizaTizedesVeg = 0;
    m.ForintTizedes = 0;
    try {
        QSqlQuery q = PontosLekerdezes(ceg);
        LekerdezesFuttatas(
            q, QStringLiteral("select megnevezes, tizedesear, tizedesresz, tizedesveg from DEVIZANEM where id = ?"),
            {1});
        // A missing row ends the loading with Sikeres false, unlike a failed read, which is only
        // reported below before the work goes on.
        if (!q.next()) {
            FigyelmeztetoUzenet(QStringLiteral("A fő devizanem nem található!"));
            return r;
        }
        m.FoDevizaNev = q.value(0).toString();
        m.FoDevizaTizedesEar = q.value(1).toInt();
        m.FoDevizaTizedesResz = q.value(2).toInt();
        m.FoDevizaTizedesVeg = q.value(3).toInt();
    } catch (const AdatbazisHiba&) {
        // Only the currency read is covered here; a database error thrown by another step goes up
        // to Cegbelepes.
        FigyelmeztetoUzenet(QStringLiteral("A tizedesbeállítások beolvasása közben hiba történt!"));
    }

    r.KeziZododoMenu = GetBeallitasKapcsolattal(ceg, QStringLiteral("Kézi számlák rögzítése"), QStringLiteral("0"))
                       == QStringLiteral("1");
    r.Hazipenztar = HazipenztarLathato(ceg);
    // The user's own choice is looked at first, and the right is asked for only when the panel is
    // switched on.
    r.InfoPanel = GetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Információs pult megjelenítése"),
                              QStringLiteral("1"))
                      == QStringLiteral("1")
                  && JogosultsagEllenorzesCegFelhasznalo(QStringLiteral("INFOPULT_MEGTEKINTES"), m.AktualisCegId,
                                                         m.AktualisFelhasznaloId, true);
    // The exports that follow use these until the settings window loads them again.
    PDFBeallitasokBetoltese();
    m.PrintFontCutCorrectIsOn = GetRegFuggo(true, QStringLiteral("Nyomtatás"),
                                            QStringLiteral("PrintFontCutCorrectIsOn"), QStringLiteral("1"))
                                == QStringLiteral("1");
    // Set last, so any earlier exit leaves it false.
    r.Sikeres = true;
    return r;
}

CegbelepesEredmeny Cegbelepes(const CegbelepesFolyamat& folyamat)
{
    MainAllapot& m = Main();
    CegbelepesEredmeny e;
    try {
        // The company row names the database.
        const std::optional<CegRekord> ceg = CegRekordBetoltese(DataModule1().RendszerConnection(), m.AktualisCegId);
        if (!ceg) {
            FigyelmeztetoUzenet(QStringLiteral("A céges adatbázis nem található!"));
            return e;
        }

        // The company connection, creating the database when it is missing.
        {
            // The inner block closes this progress window before the schema check opens its own.
            FolyamatLepes lepes(folyamat);
            if (!AdatbazisKapcsolodasVagyLetrehozas(MainConnectionNev, ceg->Adatbazis, lepes.Kiiro()))
                return e;
        }
        // The schema up to this program's build (a newer database is refused).
        {
            FolyamatLepes lepes(folyamat);
            // The callback writes straight into the result, so the update request reaches the
            // caller even when the check fails and the function returns here.
            if (!CegesAdatbazisEllenorzes(DataModule1().MainConnection(), lepes.Kiiro(), true,
                                          AktualisCegesEllenorzesKornyezet([&e] { e.FrissitesKereses = true; })))
                return e;
        }

        // The caption and the training flag that it carries.
        e.Felirat = CegnevFeliratSzoveg(ceg->Cegnev, m.AktualisFelhasznaloId, m.FelhasznaloTeljesNev);
        // The flag is read from the finished caption, so the caption has to be made first.
        e.OktatasiCeg = OktatasiCegFelirat(e.Felirat);
        m.OktatasiCeg = e.OktatasiCeg;

        // The settings warning for a company without an address, then the company basics.
        e.BeallitasFigyelmeztetes = GetBeallitas(QStringLiteral("CEG_CIM"), QString()).trimmed().isEmpty();
        e.Alap = AlabeallitasokEGYSZERIBetoltese();
        // The caption and the training flag are already filled in at this point, although the
        // entry has failed.
        if (!e.Alap.Sikeres)
            return e;

        // Wheel messages to the focused window.
        if (GetBeallitas(QStringLiteral("MOUSEWHEELROUTINGCHECK"), QStringLiteral("1")) == QStringLiteral("1")
            && GetEgergorgoIranyitas())
            SetEgergorgoIranyitas();

        // The tax authority's status poll, for a company that reports.
        e.NavFiokVan = NavOnlineFiokVan(DataModule1().MainConnection());

        // The day's rates are fetched once more for the company entered.
        m.ArfolyamLetoltesAllapot = 0;
        // Nothing is downloaded here; the caller is only told that the rates are wanted.
        e.ArfolyamLetoltes = true;
        e.Sikeres = true;
        return e;
    } catch (const AdatbazisHiba& hiba) {
        // Only database errors are turned into a message and a failed result. Login state values
        // set before the error are not restored.
        HibaUzenet(hiba.Szoveg());
        return e;
    }
}
