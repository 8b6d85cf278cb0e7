// The program block of zododo.
#include <QApplication>

#include "core/datamodule.h"
#include "core/regbeallitas.h"
#include "core/ui/uzenetablak.h"
#include "core/report/ui/previewform.h"
#include "nav/ui/navunit.h"
#include "shell/ui/mainform.h"
#include "shell/ui/splashform.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ZELMORAVIT"));
    QApplication::setApplicationName(QStringLiteral("Zododo"));
    BeallitasHelyekBeallitasa();
    UzenetAblakokTelepitese();

    // 1. The splash window shows at once.
    auto* splash = new TSplashForm;
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    // 2.
    QApplication::setApplicationDisplayName(QStringLiteral("ZELMORAVIT Lendvor"));

    // 3. Data module, main window (its start-up runs here), preview and NAV windows.
    DataModule1();
    TMainForm mainForm(splash);
    const bool ok = mainForm.FormCreate(QApplication::arguments().mid(1));
    TPreviewForm preview;
    SetPreviewForm(&preview);
    TNavUnit nav(false);
    SetNavUnit(&nav);

    // 4.
    delete splash;
    if (!ok)
        return 1;
    mainForm.show();
    return app.exec();
}
