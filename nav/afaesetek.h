#pragma once
// The VAT exemption cases of 0 % rates (1 to 19) and the rate check before an invoice is saved.
#include <QString>

// The texts of a case. elemMod: the invoice data element ("vatExemption" ...; empty for 19,
// "noVatCharge" for an unknown id). Otherwise the label; kodMod: the code in its last
// parentheses ("THK" as "HO"); feliratMod: the label without the code.
QString GetAfaCaseReason(int id, bool elemMod, bool kodMod, bool feliratMod);
