#pragma once
// The invoice data document of the tax authority's online invoice service (InvoiceData) and its
// technical annulment document (InvoiceAnnulment), written from a plain record of one stored
// invoice. The record is filled on the invoice side; here only the document's rules live.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/decimal.h"

// One party as the invoice shows it (split address or the parsed party memo).
struct TNavXmlFel {
    QString Nev;
    QString OrszagNev, Iso, Irsz, Varos, Utca;
    // Tax number without separators, "-" for a private customer, or a foreign tax id.
    QString Adoszam, EuAdoszam;
    // The group member's own tax number (for a group tax number with VAT code 5).
    QString CsopAdoszam;
};

// One invoice line as stored, with its VAT rate.
struct TNavXmlTetel {
    QString Nev, Termekkod, Vtsz, Mee, Megjegyzes;
    Decimal Mennyiseg, EgysegarNetto, EgysegarBrutto, Netto, Afa, Brutto;
    Decimal Kulcs; // percent
    QString AfaRovidNev;
    int NavCaseId = 0;
};

// One row of the invoice's VAT breakdown (the same rows the printed invoice shows).
struct TNavXmlAfaSor {
    Decimal Kulcs;
    int NavCaseId = 0;
    QString RovidNev;
    Decimal Netto, Afa;
};

struct TNavSzamlaAdat {
    QString Szamlaszam;
    QDate Kelt, Teljesites, Esedekesseg;
    bool Egyszerusitett = false; // TIPUSINFO 'E'
    QString KiallitoNev;         // decides the small-business mark
    QString Deviza;              // DEVIZANEM as stored
    Decimal Arfolyam;
    QString FizmodNev;
    QString Megjelenes = QStringLiteral("P");                              // "P" paper, "E" e-invoice, "D" EDI
    QString KiallitoAdatok, UgyfelAdatok, FelsoMegjegyzes, AlsoMegjegyzes; // plain texts
    QString CegOrszag; // the company's country, the fallback of a party's country code
    TNavXmlFel Szallito, Vevo;

    // Modification and cancellation: "S", "H" or empty.
    QString HivatkozasJelzo;
    QString EredetiSzamlaszam; // the base invoice (a cancellation of a modification: its base)
    bool ModositasAlapNelkul = true;
    int ModositasiIndex = 1;
    int SorEltolas = 0; // lines already reported for the base and its earlier modifications

    std::vector<TNavXmlTetel> Tetelek;
    std::vector<TNavXmlAfaSor> AfaBontas;
};

// The InvoiceData document, UTF-8 text with CR LF line ends.
QString InvoiceDataXml(const TNavSzamlaAdat& a);

struct TNavMegsemmisites {
    QString Szamlaszam;
    QDateTime IdopontUtc;
    QString Kod; // without "ERRATIC_"
    QString Indok;
};
QString InvoiceAnnulmentXml(const TNavMegsemmisites& m);

// Number forms of the document: rounded half away from zero, point, fixed decimals.
QString NavOsszeg(const Decimal& d);    // 2
QString NavEgysegar(const Decimal& d);  // 4 (also rates and VAT fractions)
QString NavMennyiseg(const Decimal& d); // 6

// "HUF" for "FT" (any case), else the three-letter code or "XXX".
QString NavPenznem(const QString& deviza);
// The exchange rate of every HUF amount: 1 for forint, else the stored rate.
Decimal NavArfolyam(const TNavSzamlaAdat& a);

// paymentMethod of a payment method's name.
QString NavFizetesiMod(const QString& fizmodNev);
// unitOfMeasure of a unit as written.
QString NavMertekegyseg(const QString& mee);
// The summary key of a rate and case ("2700_", "0_AAM"); zero rates without a case take the
// case of their short name.
int NavAfaEset(const Decimal& kulcs, int navCaseId, const QString& rovidNev);

// The VAT groups of the summary: the breakdown rows of one rate and case merged, in the order
// of the breakdown.
std::vector<TNavXmlAfaSor> NavAfaCsoportok(const std::vector<TNavXmlAfaSor>& bontas);
