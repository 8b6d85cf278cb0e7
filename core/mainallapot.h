#pragma once
// The login state of the main window: one instance for the program's life. Only the shell
// and the settings window write it; every other part reads it.
#include <QString>
#include <cstdint>

// A colour as the settings store it: the decimal text of $00BBGGRR.
using TColor = std::uint32_t;

struct MainAllapot {
    // Installation and machine
    QString ProgramUtvonal;
    QString ProgramVerzio;
    QString AktualisGepNev;
    QString WindowsTermekNev = QStringLiteral("n/a");
    QString SQLFelhasznalo;
    QString SQLJelszo;
    QString Adatforras;
    QString SzerverGepNev;
    QString SQLPeldanyNev;
    bool HelpdeskGep = false;
    bool ResetKapcsolo = false;
    bool KepPDFKapcsolo = false;

    // User choices
    bool EnterNavigacio = true;
    int TablazatBetuMeret = 8;
    bool TermekSzuresMegtartasa = false;
    QString AblakPoziciok;

    // Login
    int AktualisFelhasznaloId = 0;
    QString FelhasznaloLoginNev;
    QString FelhasznaloTeljesNev;
    int AktualisCegId = 0;
    bool OktatasiCeg = false;

    // Company basics, loaded at every company entry
    QString FoDevizaNev;
    int FoDevizaTizedesEar = 2;
    int FoDevizaTizedesResz = 2;
    int FoDevizaTizedesVeg = 2;
    int ForintTizedes = 0;
    int MennyisegTizedes = 2;
    bool PrintFontCutCorrectIsOn = false;
    int ArfolyamLetoltesAllapot = 0;

    QString SzerverTizedesJel = QStringLiteral(".");
    QString UtolsoPDFFajl;

    // Colour scheme: fixed colours
    TColor SzinAblakHatter = 0xFCEBE4;
    TColor SzinFejlecHatter = 0xFFFFFF;
    TColor SzinFejlecVonal = 0x0080FF;
    TColor SzinGomb = 0xFCEBE4;
    TColor SzinGombPanel = 0xF8DBD3;
    TColor SzinFelirat = 0x000000;
    TColor SzinLink = 0xC65400;
    TColor SzinKiemeltLink = 0xEBC89B;
    TColor SzinFigyelemHatter = 0xD5FFFF;
    TColor SzinFigyelemKeret = 0xAB723C;
    TColor SzinUzenetPanel = 0x2E2D2D;
    // Colour scheme: colours the user may change (section "Színek")
    TColor SzinZododoNormal = 16777215;
    TColor SzinZododoNincsNyomtatva = 12582911;
    TColor SzinZododoStorno = 8421631;
    TColor SzinZododoHelyesbito = 13816530;
    TColor SzinGridTorolt = 8421631;
    TColor SzinZododoKintlevoseg = 15918807;
    TColor SzinZododoLejartKintlevoseg = 14927524;
    TColor SzinZododoKesedelmesFizeto = 16777215;
    TColor SzinStatuszSikeres = 13696479;
    TColor SzinStatuszSikertelen = 8421631;
    TColor SzinHazipenztarFigyelmeztetes = 8421631;
    TColor SzinHazipenztarZaras = 12632256;
    TColor SzinAktualisSor = 16777215;
    TColor SzinListaNyomtatas = 14474460;
};

// The one login state of the program.
MainAllapot& Main();
