/*
 * Mails one issued invoice by looking it up, getting its PDF, handing the details to the mail
 * service and then marking the row. The PDF makers return only success or failure. The path itself
 * travels through the shared Main().UtolsoPDFFajl, so clearing, making and reading it must stay in
 * that order.
 */
#include "invoice/ui/eszamlaemail.h"

#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/szamrutinok.h"
#include "core/ui/ekszamlaletoltes.h"
#include "core/uzenet.h"
#include "email/ui/emailkuldesform.h"
#include "invoice/szamlaemail.h"
#include "invoice/ui/szamlanyomt.h"

using namespace Qt::StringLiterals;

QString EszamlaNemTalalhatoUzenet()
{
    return u"A számla nem található!"_s;
}

QString EszamlaFeltoltesAlattUzenet()
{
    return u"A kiválasztott elektronikus számla PDF letöltése még nem elérhető (feltöltés alatt)!"_s;
}

QString EszamlaCsatolasHibaUzenet()
{
    return u"A PDF állomány csatolása nem sikerült!"_s;
}

QString EszamlaKikuldveHibaUzenet()
{
    return u"Nem sikerült a számlát kiküldött állapotra állítani!"_s;
}

bool EszamlaEmailKuldes(QWidget* hivo, QSqlDatabase db, int zododoId, const TEszamlaEmailCsatolas& csatolas)
{
    // Cleared before the first refusal, so a path left by an earlier print can never be taken for
    // this invoice's PDF.
    Main().UtolsoPDFFajl.clear();
    const std::optional<TSzamlaEmailAdatok> sz = SzamlaEmailAdatok(db, zododoId);
    if (!sz) {
        FigyelmeztetoUzenet(EszamlaNemTalalhatoUzenet());
        return false;
    }
    const QString fajl = sz->EszamlaFajl;
    if (fajl.toUpper() == u"ELECTRONIC") {
        FigyelmeztetoUzenet(EszamlaFeltoltesAlattUzenet());
        return false;
    }
    const bool papir = fajl.isEmpty();
    bool ok = false;
    if (papir)
        ok = csatolas.PapirPdf ? csatolas.PapirPdf(zododoId) : SzamlaNyomtatas(zododoId, u"PDFFile"_s, 0, u"zododo"_s);
    else
        ok = csatolas.EszamlaPdf ? csatolas.EszamlaPdf(zododoId)
                                 : EszamlaPDFLetoltesAblakbol(hivo, db, zododoId, true, QString());
    // A maker may set the path and still fail. Clearing it here sends both kinds of failure to the
    // one check below.
    if (!ok)
        Main().UtolsoPDFFajl.clear();
    if (Main().UtolsoPDFFajl.trimmed().isEmpty()) {
        FigyelmeztetoUzenet(EszamlaCsatolasHibaUzenet());
        return false;
    }
    const QString fajta = papir ? u"Számla"_s : u"Elektronikus számla"_s;
    TEmailKuldesAdatok a;
    a.PartnerId = sz->UgyfelId;
    a.CegNev = sz->UgyfelNev;
    a.BizonylatSzam = sz->ZododoSzam;
    a.FizetesiMod = sz->FizmodNyomt;
    a.FizetesiHatarido = sz->Esedekesseg.toString(u"yyyy.MM.dd."_s);
    a.Fizetendo = OsszegDevizaval(sz->Devizanem, sz->TizedesBeallitasok, sz->Fizetendo);
    a.Csatolmany = Main().UtolsoPDFFajl;
    a.Targy = fajta;
    a.FunkcioNev = fajta + u" küldése"_s;
    if (!EmailKuldesSzolgaltatas(a, hivo))
        return false;
    // Marking comes after the mail has gone, so a database error here only warns. The result stays
    // true because the mail cannot be called back.
    try {
        SzamlaKikuldveJeloles(db, zododoId);
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(EszamlaKikuldveHibaUzenet());
    }
    return true;
}
