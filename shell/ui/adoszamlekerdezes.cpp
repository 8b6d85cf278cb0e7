/*
 * Builds the online taxpayer query and places it in the defaults that windows start from. The
 * invoice and settings windows get the bare query, which reports its result to their own checks.
 * The partner editor and the address dialog get it wrapped in a progress window, inside a function
 * that also fills address fields. Connecting and disconnecting must cover the same four defaults.
 */
#include "shell/ui/adoszamlekerdezes.h"

#include "core/datamodule.h"
#include "core/ui/cimmodositas.h"
#include "core/ui/folyamatban.h"
#include "invoice/ui/szamlakiallit.h"
#include "masterdata/ui/partnerszerk.h"
#include "shell/ui/beallitasfo.h"

using namespace Qt::StringLiterals;

namespace {

// The company connection is taken at each query: a company change reopens it.
AdoszamOnlineLekerdezes CegesLekerdezes(const TAdoszamOnlineKornyezet& k)
{
    // The environment is captured by value, because the caller's object may be the temporary
    // default argument and the query outlives it.
    return [k](const QString& alapszam, bool csendes, TNAVAdoszambolCim& cim) {
        return NavAdoszamLekerdezes(DataModule1().MainConnection(), alapszam, csendes, cim, k);
    };
}

// The partner fill waits for the service with the progress window and the hourglass.
AdoszamOnlineLekerdezes FolyamatbanLekerdezes(AdoszamOnlineLekerdezes online)
{
    return [online = std::move(online)](const QString& alapszam, bool csendes, TNAVAdoszambolCim& cim) {
        // This local must live until the query returns, so the call stays inside its scope.
        FolyamatbanMunka munka(nullptr, u"Online adószám ellenőrzés..."_s);
        return online(alapszam, csendes, cim);
    };
}

} // namespace

void AdoszamLekerdezesekBekotese(const TAdoszamOnlineKornyezet& k)
{
    const AdoszamOnlineLekerdezes online = CegesLekerdezes(k);
    const AdoszamOnlineLekerdezes kitoltes = FolyamatbanLekerdezes(online);
    SzamlaKiallitasAlapHorgok().AdoszamOnline = online;
    TBeallitasFoForm::AlapOnlineAdoszamLekerdezes() = online;
    TPartnerszerkForm::AlapAdoszambolCimkitoltes() = [kitoltes](QString& adoszam, bool importMod, TPartnerCim& szla) {
        QString eredmeny;
        AdoszambolCimkitoltes(DataModule1().MainConnection(), eredmeny, adoszam, importMod, szla.Cim, szla.Varos,
                              szla.Irsz, szla.Orszag, szla.Nev, kitoltes);
        return eredmeny;
    };
    // The address dialog keeps its name: "-" is never blank.
    TCimModositasCommonForm::AlapAdoszambolCimkitoltes() = [kitoltes](QString& adoszam, TCimAdatok& cim) {
        QString eredmeny;
        QString nev = u"-"_s;
        // The name goes into a local that is dropped afterwards, and the import flag is fixed to
        // false.
        AdoszambolCimkitoltes(DataModule1().MainConnection(), eredmeny, adoszam, false, cim.Utca, cim.Varos, cim.Irsz,
                              cim.Orszag, nev, kitoltes);
        return eredmeny;
    };
}

void AdoszamLekerdezesekLevalasztasa()
{
    // An empty function is what makes a window skip the online query.
    SzamlaKiallitasAlapHorgok().AdoszamOnline = {};
    TBeallitasFoForm::AlapOnlineAdoszamLekerdezes() = {};
    TPartnerszerkForm::AlapAdoszambolCimkitoltes() = {};
    TCimModositasCommonForm::AlapAdoszambolCimkitoltes() = {};
}
