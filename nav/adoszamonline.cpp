/*
 * Asks the online service about one base number and turns its answer into a code and, for a valid
 * taxpayer, the texts of the record. The early exits return nothing, which the caller must keep
 * apart from an empty code: the first means not asked, the second asked without an answer.
 */
#include "nav/adoszamonline.h"

#include "core/beallitasok.h"
#include "nav/navkliens.h"
#include "nav/navmuveletek.h"

using namespace Qt::StringLiterals;

std::optional<QString> NavAdoszamLekerdezes(QSqlDatabase db, const QString& alapszam, bool csendes,
                                            TNAVAdoszambolCim& cim, const TAdoszamOnlineKornyezet& k)
{
    // Without an account nobody is asked, not even for the missing connection data.
    if (GetBeallitasKapcsolattal(db, u"NAVONLINE-USER"_s, QString()).isEmpty())
        return std::nullopt;
    // The member may be left empty, and calling an empty std::function throws, hence the test
    // before the call.
    if (k.NavlogSzerintUzemszunet && k.NavlogSzerintUzemszunet(db, QString()))
        return std::nullopt;
    NavKliens kliens = k.Kliens ? k.Kliens(db) : NavKliensLetrehozas(db);
    if (!FuncXMLKULDOInit(kliens, csendes))
        return std::nullopt;

    const NavHivasEredmeny r = FuncXMLKULDO(kliens, QueryTaxpayerHivas(alapszam, csendes));
    const QString valasz = r.eredmeny == kNavKommunikaciosHiba ? QString() : r.eredmeny;
    // The code stands before the first "|" and the tagged data after it; a communication error was
    // emptied above, so its code is empty too.
    const QString kod = valasz.section(u'|', 0, 0);
    if (kod == u"1") {
        const QString adatok = valasz.section(u'|', 1);
        cim.AfaKod = ReadTagFromStr(adatok, u"<vatcode>"_s);
        cim.MegyeKod = ReadTagFromStr(adatok, u"<countycode>"_s);
        cim.Nev = ReadTagFromStr(adatok, u"<nev>"_s);
        cim.Orszag = ReadTagFromStr(adatok, u"<orszag>"_s);
        cim.Irsz = ReadTagFromStr(adatok, u"<irsz>"_s);
        cim.Varos = ReadTagFromStr(adatok, u"<varos>"_s);
        cim.Cim = ReadTagFromStr(adatok, u"<cim>"_s);
    }
    return kod;
}

AdoszamOnlineLekerdezes NavAdoszamOnline(QSqlDatabase db, TAdoszamOnlineKornyezet k)
{
    // Both captures are held by value, so the hook stays usable after this function's arguments
    // are gone.
    return [db, k = std::move(k)](const QString& alapszam, bool csendes, TNAVAdoszambolCim& cim) {
        return NavAdoszamLekerdezes(db, alapszam, csendes, cim, k);
    };
}
