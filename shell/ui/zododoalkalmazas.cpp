/*
 * Routes each event delivery through VedettKezbesites, which is handed HibaKezelo for the errors
 * that escape.
 */
#include "shell/ui/zododoalkalmazas.h"

#include "core/hibakezelo.h"

TZododoAlkalmazas::TZododoAlkalmazas(int& argc, char** argv) : QApplication(argc, argv)
{}

bool TZododoAlkalmazas::notify(QObject* cel, QEvent* esemeny)
{
    return VedettKezbesites([&] { return QApplication::notify(cel, esemeny); }, HibaKezelo);
}
