#pragma once
// The company's own data in the settings window: billing and postal address, tax numbers, the
// issuer's free text, the heading lines of lists and two flags, all company settings
// (BEALLITASOK). Loading with the defaults, the address assistance, the checks of a save in
// their order, and the save of every key in one transaction.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <utility>

#include "masterdata/partnerszerklogika.h"
#include "nav/adoszamellenorzes.h"

struct TCimadatok {
    // Billing address; its name is the company's name in CEGEK, shown and never written.
    TPartnerCim Szla;
    TPartnerCim Pos;
    QString Adoszam;
    QString EUAdoszam;
    bool OrszagMegjelenites = false;
    // The issuer's free text as edited ("\n" between lines); stored as typed.
    QString EgyebAdatok;
    QString ListaSor1;
    QString ListaSor2;
    bool Kata = false;
    bool KeszitoNyomtatasa = false;
};

// The stored values, a missing key giving its default; an empty postal name shows the
// company's name (CEGEK of the system database). Throws AdatbazisHiba when a read fails.
TCimadatok CimadatokBetoltese(QSqlDatabase ceg, QSqlDatabase rendszer, int cegId);

// Every key with the value to store, in the order they are written: texts trimmed except the
// free text (stored with CR LF line breaks), flags as "1"/"0".
QList<std::pair<QString, QString>> CimadatokErtekei(const TCimadatok& adatok);

// Writes every key in one transaction: a failing write shows "A beállítást (<key>) nem
// sikerült elmenteni!" and leaves every key as it was. True when all were written.
bool CimadatokMentese(QSqlDatabase ceg, const TCimadatok& adatok);

// The lines of the free text as a memo counts them: a line break at the very end opens no
// new line; an empty text has none.
int EgyebAdatokSorai(const QString& szoveg);
inline constexpr int EgyebAdatokMaxSor = 7;
// Whether the free text fits its stored length (255 characters, a line break counted as two).
bool EgyebAdatokBelefer(const QString& szoveg);

// Whether the tax number counts as changed: blanks around it do not count, letter case does.
bool AdoszamValtozott(const QString& adoszam, const QString& eredetiAdoszam);

// The address assistance of the billing group while typing. Leaving the postcode: a new
// Hungarian postcode with a known city sets the city, and then the empty postal postcode and
// city take the billing ones. Leaving the city: a city without a postcode gets its postcode
// (in any country), then the empty postal postcode and city take the billing ones.
void CegIrszElhagyasa(QSqlDatabase db, TCimadatok& adatok, const QString& irszBelepeskor);
void CegVarosElhagyasa(QSqlDatabase db, TCimadatok& adatok);
// Leaving the billing country or address: a value given fills the empty postal one.
void PostaiMezoKitoltese(const QString& szamlazasi, QString& postai);

// The field a finding of the checks points the user to.
enum class CimadatokMezo { Irsz, Varos, Cim, Adoszam, EgyebAdatok };
// The questions of the checks; a Yes lets the check pass on the next run.
enum class CimadatokKerdes { EuAdoszam, NavBekotes };

// What a run of the checks found: the data may be saved (Ervenyes), a message stops the save
// (Uzenet; Megjelent when the tax-number check has shown it already), or a Yes/No question
// waits for its answer (Kerdes; No stops, Yes runs the checks again with the answer added).
struct TCimadatokEllenorzes {
    enum class Fajta { Ervenyes, Uzenet, Kerdes };
    Fajta Eredmeny = Fajta::Ervenyes;
    CimadatokMezo Hely = CimadatokMezo::Irsz;
    QString Szoveg;
    bool Megjelent = false;
    CimadatokKerdes Kerdes = CimadatokKerdes::EuAdoszam;
    bool Ervenyes() const { return Eredmeny == Fajta::Ervenyes; }
};

// The checks of a save in their order: billing postcode, city and address and the tax number
// given; at most seven lines of free text; a changed tax number of a company with an
// online-invoice account checked (online through the hook when it is given, else offline,
// with the check's own messages); a changed tax number beginning with "HU" only after the EU
// question; a first Hungarian tax number of a company without an account, not in training,
// billed in Hungary, only after the NAV connection question. Throws AdatbazisHiba when a read
// fails.
TCimadatokEllenorzes CimadatokEllenorzese(QSqlDatabase ceg, const TCimadatok& adatok, const QString& eredetiAdoszam,
                                          bool oktatasiCeg, const AdoszamOnlineLekerdezes& online,
                                          const QList<CimadatokKerdes>& igenek = {});

// "&NAV bekötés": the tax number trimmed in place; true when it passes the offline check
// (form and check digit), silently.
bool NavBekotesAdoszamRendben(QString& adoszam);

// Texts of the checks.
inline const QString CimIrszHianyzikUzenet = QStringLiteral(
    "Kérem, adja meg a számlázási címhez tartozó irányítószámot!");
inline const QString CimVarosHianyzikUzenet = QStringLiteral("Kérem, adja meg a számlázási címhez tartozó várost!");
inline const QString CimHianyzikUzenet = QStringLiteral("Kérem, adja meg a számlázási címet!");
inline const QString CimAdoszamHianyzikUzenet = QStringLiteral("Kérem, adja meg az adószámot!");
inline const QString EgyebAdatokSorokUzenet = QStringLiteral(
    "A helyes számlakép érdekében az egyéb adatok maximum 7 sorból állhatnak!");
inline const QString EuAdoszamKerdesSzoveg = QStringLiteral(
    "Figyelem! Az adószám mezőben csak akkor adjon meg magyar EU adószámot, ha nem rendelkezik belföldi "
    "adószámmal!\n"
    "Ebben az esetben a számlák nem kerülnek feladásra a NAV-nak, mivel az adatszolgáltatás csak a belföldi "
    "adószámmal kiállított számlákra vonatkozik!\n"
    "Biztosan folytatja?");
inline const QString NavBekotesKerdesSzoveg = QStringLiteral(
    "Figyelem! A NAV bekötés gombbal tudja összekötni a programot a NAV-val! Ameddig nem köti össze a programot a "
    "NAV-val, addig nem fog tudni számlát kiállítani!\n"
    "Biztosan folytatja?");
inline const QString NavBekotesAdoszamUzenet = QStringLiteral(
    "A NAV Online Számla fiók beállítása előtt adja meg valós adószámát!");
