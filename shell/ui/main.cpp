// The program block of zododo.
#include <QDate>

#include "core/datamodule.h"
#include "core/jogosultsag.h"
#include "core/regbeallitas.h"
#include "core/ui/sqljelszoform.h"
#include "core/ui/uzenetablak.h"
#include "core/report/ui/nyomtpreview.h"
#include "invoice/navfeladasszamla.h"
#include "invoice/ui/szamlakiallit.h"
#include "invoice/ui/szamlanyomt.h"
#include "nav/navlognezet.h"
#include "nav/navnaplo.h"
#include "nav/navstatusz.h"
#include "nav/ui/navunit.h"
#include "shell/ui/adoszamlekerdezes.h"
#include "shell/ui/emailbekotes.h"
#include "register/ui/kiegyenlit.h"
#include "register/ui/zododonyilv.h"
#include "register/ui/zododoszuresform.h"
#include "shell/inditaslepesek.h"
#include "shell/ui/inditasablak.h"
#include "shell/ui/mainform.h"
#include "shell/ui/splashform.h"
#include "shell/ui/zododoalkalmazas.h"

int main(int argc, char** argv)
{
    TZododoAlkalmazas app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ZELMORAVIT"));
    QApplication::setApplicationName(QStringLiteral("Zododo"));
    BeallitasHelyekBeallitasa();
    UzenetAblakokTelepitese();
    SQLJelszoAblakTelepitese();
    // Qt's own dialogs and menus speak Hungarian; without the translations they stay English.
    QtForditasokTelepitese(app);

    // The splash window shows at once.
    auto* splash = new TSplashForm;
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    // The application's title.
    QApplication::setApplicationDisplayName(ProgramCim);

    // In this order: the data module, the main window with the start-up, the shared preview
    // window and the hidden NAV window.
    DataModule1();
    AdoszamLekerdezesekBekotese();
    TMainForm mainForm;
    EmailKuldesBekotese(mainForm);
    app.HibaKezelo = [&mainForm](const std::exception& hiba) { mainForm.ApplicationEvents1Exception(hiba); };
    const bool ok = InditasFuttatasa(mainForm, splash, QApplication::arguments().mid(1));
    TPreviewForm preview;
    SetPreviewForm(&preview);
    TNavUnit nav(false);
    SetNavUnit(&nav);
    // The run prints an e-invoice's PDF the way the invoice window does; the poll gets a
    // client of its own each time.
    nav.Feladas = [](int id, bool kenyszeritett, const std::function<void()>& idozito) {
        NavZododoFeladas(DataModule1().MainConnection(), id, kenyszeritett, idozito, [](int zododoId) {
            return SzamlaNyomtatas(zododoId, QStringLiteral("PDFFile"), 0, QStringLiteral("zododo"));
        });
    };
    nav.StatuszLekerdezes = [](int id, bool utemezett, bool kenyszeritett) {
        NavKliens kliens = NavKliensLetrehozas(DataModule1().MainConnection());
        return NAVSTATUSLekerdezesFrissites(kliens, id, utemezett, kenyszeritett).fuggo;
    };
    SzamlaKiallitasAlapHorgok().NavFeladas = [&nav](int id) { nav.ZododoFeladas(id, false); };
    // The NAV log window's resend keeps the run's never-twice rule; both skip the outage check.
    NavLogAlapHorgok().GetNAVStatusAllapot = GetNAVStatusAllapot;
    NavLogAlapHorgok().NAVLOGBejegyzes = NAVLOGBejegyzes;
    NavLogAlapHorgok().ZododoFeladas = [&nav](int id) { nav.ZododoFeladas(id, true); };
    NavLogAlapHorgok().NAVSTATUSLekerdezesFrissites = [&nav](int id) { nav.NavStatuszFrissites(id, false, true); };
    SzamlaKiallitasAlapHorgok().KovSorszamEllenorzes = [](QSqlDatabase db) {
        NavKliens kliens = NavKliensLetrehozas(db);
        return OnlineKovSorszamEllenorzesMehet(kliens, QDate::currentDate().year());
    };
    BeszamitasSzuresHorog() = ZododoBeszamitasSzures;
    // The invoice register's filter dialog, settlements and NAV log window.
    SetZododoSzuresHorog(ZododoSzuresAblakMegnyitasa);
    SetZododoKiegyenlitesHorog([](QWidget* szulo, int id) {
        return JogosultsagEllenorzes(QStringLiteral("KIEGY_BELEPES"))
               && KiegyenlitesekMegnyitasa(DataModule1().MainConnection(), QStringLiteral("K"), id, szulo);
    });
    SetZododonyilvNavLogHorgok(NavLogAlapHorgok());
    SzamlaKiallitasAlapHorgok().NavInfopanelFrissites = [&mainForm] { mainForm.InfopanelNavStatusFrissites(false); };

    // The splash goes; a failed start-up ends the program at once.
    delete splash;
    if (!ok)
        return 1;
    mainForm.show();
    return app.exec();
}
