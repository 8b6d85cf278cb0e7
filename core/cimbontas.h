#pragma once
// The split address of a document's issuer and buyer (a CIMBONTAS row, or the issuing
// window's temporary copy of it), the postal-address block of a partner and the forint's
// label on printed documents.
#include <QChar>
#include <QSqlDatabase>
#include <QString>
#include <functional>

// One party's split address. EgyebFent and EgyebLent are the free lines printed above and
// below it.
struct TCimAdatok {
    QString Orszag;
    QString Irsz;
    QString Varos;
    QString Utca;
    QString Adoszam;
    QString EUAdoszam;
    QString EgyebFent;
    QString EgyebLent;
};

// Which party: "V" the buyer (columns VEVO_...), "K" the issuer (columns KIALL_...).
inline const QString CimTipusVevo = QStringLiteral("V");
inline const QString CimTipusKiallito = QStringLiteral("K");

// The split-address row of one document: the table (CIMBONTAS, or an issuing window's
// temporary copy such as "#tempzododocimbontas") and the row's key.
struct TCimbontasSor {
    QString Tabla = QStringLiteral("CIMBONTAS");
    int FejId = 0;
    QChar FejTipus;
};

// The name of the row's table in SQL (a temporary copy without its "#"); throws AdatbazisHiba
// for a name that is no plain SQL name.
QString CimbontasTablaNev(const TCimbontasSor& sor);

// The party's fields of the row (prefix "VEVO_" for "V", else "KIALL_") and whether its
// mark (VEVOADATOK / KIALLADATOK) is 'T'. False in found when the row is missing. Throws
// AdatbazisHiba when the read fails.
struct TCimbontasCim {
    bool Talalt = false;
    bool Kitoltott = false;
    TCimAdatok Cim;
};
TCimbontasCim CimbontasCimOlvasas(QSqlDatabase db, const TCimbontasSor& sor, const QString& tipus);

// Writes the party's fields (the upper lines only for "K") and, for "V", the mark
// VEVOADATOK = 'T'. True when the row was written.
bool CimbontasCimIras(QSqlDatabase db, const TCimbontasSor& sor, const QString& tipus, const TCimAdatok& cim);

// The opener of the address editor dialog: it edits the address in place and answers true
// on OK. The window library provides it.
using CimSzerkesztoAblak = std::function<bool(const QString& tipus, int ugyfelId, TCimAdatok& cim)>;

// Edits one party's split address of the row in the address editor and writes it back; true
// when the user confirmed and the row was updated. A buyer address typed by a version without
// split addresses (mark not 'T', free text not blank) is refused with a warning, as is a
// second editor while one is open.
bool CimSzerkesztes(QSqlDatabase db, const QString& tipus, const TCimbontasSor& sor, int ugyfelId,
                    const QString& szabadSzoveg, const CimSzerkesztoAblak& ablak);

// The caption of the address editor while one is open (empty when none): the instance guard
// of CimSzerkesztes.
QString NyitottCimSzerkesztoFelirat();

// Forgets a party's split address ("K", "V", or empty for both); true when cleared, else
// warns "A címbontás adatok törlése nem sikerült!".
bool CimbontasMezokTorlese(QSqlDatabase db, const TCimbontasSor& sor, const QString& tipus);

// Makes sure the split-address table holds a row: when it is empty, one is added with
// KPROFILID 0 and the document's key. A failure warns "A címbontás funkció ennél a
// bizonylatnál nem elérhető!" and answers false.
bool CimbontasLetrehozas(QSqlDatabase db, const TCimbontasSor& sor);

// The postal address block of envelopes and letters, upper-cased, one line each: name, city,
// street, postcode in Hungary; name, street, "postcode city", country elsewhere. With a partner
// id the partner's postal address replaces the given values. Throws AdatbazisHiba.
QString PartnerPostaCim(QSqlDatabase db, const QString& nev, const QString& varos, const QString& utca,
                        const QString& irsz, const QString& orszag, int ugyfelId);

// The label of the document's currency: "Ft" when issuer and buyer are both in Hungary,
// "HUF" otherwise, for a forint currency with the setting "Intelligens HUF formátum" on; else
// the currency's name. No row or a failed read leaves the name.
QString IntelligensHUFFormatum(QSqlDatabase db, const QString& deviza, const TCimbontasSor& sor);
