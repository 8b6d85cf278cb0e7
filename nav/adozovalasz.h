#pragma once
// The taxpayer data of the service's queryTaxpayer reply: the validity, the VAT and county
// codes, the name with its company form written the usual way and the registered (HQ) address
// as postal code, city and one street line.
#include <QByteArray>
#include <QString>

#include "nav/adoszamellenorzes.h"

// The name's ending " " + upper-cased form ("ALFA KFT") becomes the form with a dot
// ("ALFA Kft."); any other name is returned unchanged.
QString CegformaReplace(const QString& nev, const QString& cegforma);

// The taxpayer's name as partners and invoices carry it (short name, or the full name when
// that is blank; company forms rewritten; " e.v." for a sole trader).
QString AdozoNevNormalizalas(const QString& rovidNev, const QString& teljesNev, const QString& incorporation);

// The parts of a detailed address of the reply.
struct TAdozoCimResz {
    QString Utca;
    QString Jelleg; // publicPlaceCategory
    QString Hazszam;
    QString Epulet;
    QString Lepcsohaz;
    QString Emelet;
    QString Ajto;
    QString Helyrajziszam;
};

// The street line of an address ("Fő U. 1. 2. em. 3.").
QString AdozoUtcaCim(const TAdozoCimResz& r);

// What a queryTaxpayer reply says: Kod "1" valid (Cim filled), "0" not valid, "-1" without a
// validity; empty when the text is not a readable reply.
struct TAdozoValasz {
    QString Kod;
    TNAVAdoszambolCim Cim;
};
TAdozoValasz QueryTaxpayerValaszOlvasas(const QByteArray& xml);
