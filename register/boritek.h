#pragma once
// Envelopes: the four sizes and their layout, the sender block from the company's postal
// address and logo, the remembered choices, the addressee of an invoice, and the envelope
// report itself.
#include <QImage>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/report/riport.h"

struct TBoritekMeret {
    QString Kod;            // stored under "Boríték méret"
    QString Felirat;        // the size button, two lines
    double Szelesseg = 220; // mm, as the envelope lies
    double Magassag = 110;
};
// LA4, LC6, LC6/5, LC5.
const QList<TBoritekMeret>& BoritekMeretek();
// The size of the code; LA4 for an unknown one.
TBoritekMeret BoritekMeret(const QString& kod);

// Positions in mm inside the title band (margins 15 mm all round, sender left 0).
struct TBoritekElrendezes {
    double SavMagassag = 0;
    double CimzettFelso = 0;
    double CimzettBal = 0;
    double CimzettMagassag = 0;
    double CimzettSzelesseg = 0;
    double FeladoSzelesseg = 0;
};
TBoritekElrendezes BoritekElrendezes(const TBoritekMeret& meret);

enum class BoritekFelado { Nincs, Szoveg, Logo, LogoSzoveg, Ismeretlen };
// "nincs", "szöveg", "logo", "logo-szöveg"; an unknown stored value prints no sender.
BoritekFelado BoritekFeladoKodbol(const QString& kod);
QString BoritekFeladoKod(BoritekFelado felado);
bool BoritekLogoLathato(BoritekFelado felado);
bool BoritekSzovegLathato(BoritekFelado felado);

// The per-user choices of section "Beállítások".
struct TBoritekBeallitas {
    BoritekFelado Felado = BoritekFelado::Szoveg;
    bool Orszag = false;
    QString Meret = QStringLiteral("LA4");
    QString Nyomtato = QStringLiteral("Default");
    QString Talca = QStringLiteral("Default");
};
TBoritekBeallitas BoritekBeallitasBetoltes();
// Writes the sender option, the country flag and the size (printer and tray are read only).
void BoritekBeallitasMentes(const TBoritekBeallitas& b);

// The sender's postal address lines (name, city, street, postcode, and the country when asked).
QStringList BoritekFeladoSorok(QSqlDatabase db, bool orszag);
// Company setting "LOGO megadva" is not "0"; the newest logo picture (null when none).
bool BoritekLogoMegadva(QSqlDatabase db);
QImage BoritekLogo(QSqlDatabase db);

// The envelope: landscape custom paper of the size, one title band with the logo box, the
// sender and the addressee ("\r\n" or "\n" separated lines). Printer and tray from the choices.
Riport BoritekRiport(const TBoritekBeallitas& b, const QStringList& feladoSorok, const QImage& logo,
                     const QString& cimzett);

// The addressee of an invoice: the partner's postal address, else the invoice's split buyer
// address under the partner name; nothing when neither exists. Throws AdatbazisHiba.
std::optional<QString> BoritekCimzett(QSqlDatabase db, int zododoId, int ugyfelId, const QString& ugyfelnev);
// One envelope of an invoice: as above, else the partner name and the invoice's stored buyer
// text, upper-cased. Throws AdatbazisHiba.
QString ZododoBoritekCimzett(QSqlDatabase db, int zododoId, int ugyfelId, const QString& ugyfelnev);

// The texts of the dialog.
QString BoritekKotegKerdes();
QString BoritekNincsLogoUzenet();
QString BoritekKotegKeszUzenet();
QString BoritekKotegNincsAdatUzenet();
