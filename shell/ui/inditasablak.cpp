#include "shell/ui/inditasablak.h"

#include <QApplication>
#include <QDate>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/jogosultsag.h"
#include "core/mainallapot.h"
#include "core/uzenet.h"
#include "core/ui/folyamatban.h"
#include "core/ui/keptar.h"
#include "shell/frissites.h"
#include "shell/inditaslepesek.h"
#include "shell/ui/bejelentkezes.h"
#include "shell/ui/cegekmod.h"
#include "shell/ui/mainform.h"
#include "shell/ui/splashform.h"
#include "shell/ui/uzenetpanel.h"

namespace {

void Megjelenites(const InditasUzenet& u)
{
    if (u.Szoveg.isEmpty())
        return;
    if (u.Hiba)
        HibaUzenet(u.Szoveg);
    else
        FigyelmeztetoUzenet(u.Szoveg);
}

bool BejelentkezesAblak(QWidget* szulo, const QString& tipus)
{
    TBejelentkezesForm f(szulo);
    f.BelepesTipus = tipus;
    return f.exec() == QDialog::Accepted;
}

int ElsoCegAblak(QWidget* szulo)
{
    TCegekModForm f(szulo);
    f.ModositandoId = 0;
    if (f.exec() != QDialog::Accepted)
        return 0;
    return f.MentettId;
}

// The user login: silently, through the login window, or not at all.
bool FelhasznaloBelepesAblakkal(TMainForm& f)
{
    const FelhasznaloBelepesLepes l = FelhasznaloBelepes();
    switch (l.kovetkezo) {
    case FelhasznaloBelepesLepes::Kovetkezo::Belepett: return true;
    case FelhasznaloBelepesLepes::Kovetkezo::AblakKell: return BejelentkezesAblak(&f, l.BelepesTipus);
    case FelhasznaloBelepesLepes::Kovetkezo::Vege: break;
    }
    Megjelenites(l.Uzenet);
    return false;
}

// The company choice: the only allowed company, one chosen in the window, or the first company
// the administrator creates.
bool CegValasztasAblakkal(TMainForm& f, const StatuszKiiro& kiiro)
{
    const CegValasztasLepes l = CegValasztas();
    f.LabelCegKarb->setVisible(l.CegKarbantartasLink);
    f.CegValasztasLinkBeallitasa(l.CegValasztasLink);
    switch (l.kovetkezo) {
    case CegValasztasLepes::Kovetkezo::Kivalasztva: return true;
    case CegValasztasLepes::Kovetkezo::AblakKell: return CegValasztasAblakUtan(BejelentkezesAblak(&f, l.BelepesTipus));
    case CegValasztasLepes::Kovetkezo::ElsoCegKell: kiiro(l.Statusz); return ElsoCegUtan(ElsoCegAblak(&f));
    case CegValasztasLepes::Kovetkezo::Vege: break;
    }
    Megjelenites(l.Uzenet);
    return false;
}

} // namespace

bool InditasFuttatasa(TMainForm& f, TSplashForm* splash, const QStringList& argumentumok)
{
    MainAllapot& a = Main();
    const StatuszKiiro kiiro = [splash](const QString& s) {
        if (splash)
            splash->Uzenet(s);
    };

    // The shared progress window, the company caption cleared.
    FolyamatbanFormLetrehozasa(&f);
    f.FeliratCegnev->clear();
    f.FeliratCegnev->setToolTip(QString());

    // Installation values, version, command line, data source and its password; the titles.
    InditasiErtekekBeolvasasa(a, argumentumok, QCoreApplication::applicationDirPath());
    f.ProgramFeliratokBeallitasa();

    // Pictures, fonts, colours and the user's own values, under the hourglass.
    kiiro(QStringLiteral("Képek és színek betöltése"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    KepTarFormLetrehozasa(&f);
    MegjelenitesiErtekekBeolvasasa(a);
    f.SzinekBeallitasa();

    // The local server when this machine hosts it, then the system database.
    const bool kapcsolodva = RendszerAdatbazisKapcsolodas(a, kiiro);
    QApplication::restoreOverrideCursor();
    if (!kapcsolodva)
        return false;

    // The system tables with the administrator, the room for the stored password form.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool semaOk = RendszerTablakElokeszitese(kiiro);
    QApplication::restoreOverrideCursor();
    if (!semaOk)
        return false;

    // From here on every function asks the rights of the logged-in user.
    f.JogosultsagEllenorzo = [](const QString& kod, int cegId, int felhasznaloId, bool csendes) {
        return JogosultsagEllenorzesCegFelhasznalo(kod, cegId, felhasznaloId, csendes);
    };

    if (!FelhasznaloBelepesAblakkal(f) || !CegValasztasAblakkal(f, kiiro))
        return false;

    // Company entry sets the window up for the company.
    kiiro(QStringLiteral("Céges adatbázis ellenőrzése"));
    f.AllapotPanel->hide();
    if (!f.Cegbelepes())
        return false;

    // The update site at most once a calendar day; a started installer ends the program.
    if (NapiKapcsolatEsedekes(QDate::currentDate())) {
        kiiro(QStringLiteral("Kapcsolódás (") + FrissitesiOldalCim() + u')');
        if (f.FrissitesKeresese(true, FrissitesKeresesBekapcsolva(), RendszeruzenetekEngedelyezve())
            == FrissitesEredmeny::Telepites)
            return false;
    }
    return true;
}

QTranslator* QtForditasokTelepitese(QCoreApplication& app)
{
    auto* qt = new QTranslator(&app);
    if (!qt->load(QLocale(QLocale::Hungarian, QLocale::Hungary), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(qt)) {
        delete qt;
        return nullptr;
    }
    return qt;
}
