/*
 * Decides from plain numbers and a format string whether the screen or the date format deserves a
 * warning, and builds the message texts. Nothing here asks the system or shows a window: the
 * caller passes in the measured values and displays the result.
 */
#include "shell/kepernyoellenorzes.h"

#include <cmath>

KepernyoFigyelmeztetesek KepernyoEllenorzes(int szelesseg, int magassag, int dpi, bool felbontasEllenorzes,
                                            bool dpiEllenorzes)
{
    KepernyoFigyelmeztetesek f;
    // Exactly 1024x600 passes; falling short in one dimension is enough for the warning.
    f.felbontas = felbontasEllenorzes && (szelesseg < 1024 || magassag < 600);
    if (dpi > 96 && dpiEllenorzes) {
        // The 1024x600 minimum grows with the scaling: at 120 dpi it is 1280x750. Equality warns
        // too here, unlike above, so 1281x751 is the smallest size that passes.
        const int sz = static_cast<int>(std::lround(1024.0 * dpi / 96.0));
        const int m = static_cast<int>(std::lround(600.0 * dpi / 96.0));
        f.dpi = szelesseg <= sz || magassag <= m;
    }
    return f;
}

bool DatumFormatumEltero(const QString& rovidDatumFormatum)
{
    // Only the first two characters count: yy-MM-dd passes, while dd/MM/yyyy and a format with a
    // leading blank differ.
    return !rovidDatumFormatum.toUpper().startsWith(QStringLiteral("YY"));
}

QString DatumFormatumTisztitasa(const QString& rovidDatumFormatum)
{
    QString r = rovidDatumFormatum;
    r.remove(u' ');
    return r;
}

QString FelbontasFigyelmeztetoSzoveg()
{
    return QStringLiteral(
        "FIGYELEM!\rÖn olyan alacsony képernyőfelbontást használ, mellyel a program nem használható!\r"
        "A program futtatásához legalább 1024x600 képernyőfelbontás szükséges!");
}

QString DpiFigyelmeztetoSzoveg()
{
    return QStringLiteral(
        "FIGYELEM!\r\rÖn az operációs rendszert jelenleg nem az alapbeállítás szerinti betűmérettel használja, ezért "
        "egyes ablakok "
        "nem fognak kiférni a képernyőre, illetve egyéb megjelenítési hibákat tapasztalhat!\r\rA megjelenítési hibák "
        "elhárításához állítsa vissza az operációs rendszert a normál (100%-os vagy 96 DPI-s) betűméretre, majd "
        "indítsa újra "
        "számítógépét!");
}

QString DatumFormatumKerdes(const QString& rovidDatumFormatum)
{
    return QStringLiteral("Az operációs rendszer jelenlegi dátumformátuma (") + rovidDatumFormatum
           + QStringLiteral(") eltér a magyar dátumformátumtól (yyyy.MM.dd.)!") + u'\r'
           + QStringLiteral("Módosítsa az operációs rendszer területi beállítását, amennyiben szeretné, hogy a dátumok "
                            "megjelenítése "
                            "év-hó-nap szerint történjen!")
           + QStringLiteral("\r\r")
           + QStringLiteral("Szeretné, hogy ez az üzenet a program következő indulásakor is megjelenjen?");
}
