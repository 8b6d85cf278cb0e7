#pragma once
// The rules of the closing panel that a document window shows before finalising a new document:
// its captions by caller, the print and e-mail choices remembered per user and per caller, and
// the extra hide option of quotes and delivery notes.
#include <QString>
#include <functional>

inline const QString BizonylatZarPanel = QStringLiteral("BizonylatZarPanel");
inline const QString ModositasModParameter = QStringLiteral("|MODOSITASMODE|");
inline const QString EZododoParameter = QStringLiteral("|EZODODO|");

// What the panel shows for one caller ("ZododoKiallitForm", "AjanlatKiallitForm", ...).
struct BizonylatZarasPanel {
    QString FejlecKep;
    QString Cim;    // window caption and title
    QString Label1; // the question
    QString Label2; // the remark under it
    QString NyomtatasFelirat;
    QString EmailFelirat;
    bool NyomtatasLathato = true;
    bool NyomtatasBepipalva = false;
    bool EmailBepipalva = false;
    // The hide option: offered only with the settings right of the kind (its hint is then set).
    QString Kieg1Felirat;
    QString Kieg1Tipp;
    bool Kieg1Bepipalva = false;
    bool Kieg1Elokeszitve() const { return !Kieg1Tipp.isEmpty(); }
    // Names of the remembered values in the user's "Beállítások" section.
    QString NyomtatasErtekNev;
    QString EmailErtekNev;
    bool Modositas = false;
};

// The silent right check and the company setting the panel reads; the defaults ask the login
// state and the company database.
using CsendesJog = std::function<bool(const QString& kod)>;
using CegBeallitas = std::function<QString(const QString& kulcs, const QString& alapertek)>;

BizonylatZarasPanel BizonylatZarasPanelOsszeallitasa(const QString& hivoForm, const QString& parameterek,
                                                     const CsendesJog& jog = {}, const CegBeallitas& beallitas = {});

// The hide option is visible when it was prepared and printing or e-mailing is chosen.
bool Kieg1Lathato(const BizonylatZarasPanel& p, bool nyomtatas, bool email);

// After OK: the choices are remembered unless an existing document is being modified; the
// print box only when it was shown.
void BizonylatZarasValasztasMentese(const BizonylatZarasPanel& p, bool nyomtatas, bool email);
