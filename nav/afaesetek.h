#pragma once
// The VAT exemption cases of 0 % rates (1 to 19) and the rate check before an invoice is saved.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The texts of a case. elemMod: the invoice data element ("vatExemption" ...; empty for 19,
// "noVatCharge" for an unknown id). Otherwise the label; kodMod: the code in its last
// parentheses ("THK" as "HO"); feliratMod: the label without the code.
QString GetAfaCaseReason(int id, bool elemMod, bool kodMod, bool feliratMod);

// The case of a short name (kod, trimmed, any case; "0%" is 19) or, when kod is blank, of a
// label as the case list shows it; 0 when nothing matches.
int GetAfaCaseReasonID(const QString& felirat, const QString& kod);

// One item of the case list of a 0 % rate.
struct TAfaCaseElem {
    int Szam = 0; // 0: "<Nincs megadva>"
    QString Felirat;
};
// The items of the case list in their order: "<Nincs megadva>", then the cases in the
// alphabetical order of their texts; case 8 is not offered.
QList<TAfaCaseElem> AfaCaseFeltolt();

// The ID of the 0 % rate of the case, the default one first, then the lowest id; 0 when
// there is none.
int AfaKodNavCasehez(QSqlDatabase db, int navCaseId);

// "PRIVATE_PERSON", "DOMESTIC" or "OTHER" for the invoice data.
QString GetCustomerVatStatus(const QString& adoszam, const QString& euAdoszam, const QString& orszag);

// The rate check before saving: "1" the rates may be reported, "0" a rate is refused (its
// message has been shown), "N" the user confirmed that the invoice is not to be reported.
// tetelTabla names a temporary invoice line table of the connection ("#tempszamlatetel" or
// "#tempkeziszamlatetel"); any other name throws AdatbazisHiba. erintettElozmeny: the invoice
// that this one cancels or modifies was concerned by reporting.
QString NavOnlineZododoErvenyesAfakulcsok(QSqlDatabase db, const QString& tetelTabla, const QString& adoszam,
                                          const QString& euAdoszam, const QString& orszag, bool sztorno,
                                          bool erintettElozmeny, const QDate& teljesites);
