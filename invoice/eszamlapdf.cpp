/*
 * Prints an invoice to PDF under fixed options and wires that print into the hooks, where a
 * database error becomes a false result with a message.
 */
#include "invoice/eszamlapdf.h"

#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/report/riportnyomtatas.h"

QString EszamlaPdfKeszites(const SzamlaPdfNyomtatas& nyomtatas, int zododoId)
{
    // Copies the options on creation and puts them back on every way out, a throwing print
    // included.
    struct Visszaallitas {
        PdfBeallitasok regi = ExtraOptions1();
        ~Visszaallitas() { ExtraOptions1() = regi; }
    } v;
    ExtraOptions1().Felbontas = 108;
    ExtraOptions1().BetuBeagyazas = false;
    // Without this, a print that reports success but sets no path would hand back the previous
    // file.
    Main().UtolsoPDFFajl.clear();
    const bool ok = nyomtatas && nyomtatas(zododoId);
    return ok ? Main().UtolsoPDFFajl : QString();
}

void EszamlaHorgokBeallitasa(TNavSzamlaXmlHorgok& horgok, QSqlDatabase db, SzamlaPdfNyomtatas nyomtatas,
                             std::function<PdfFeltoltesKornyezet()> kornyezet)
{
    horgok.EszamlaHashFajlnevbol = GetHashFromEszamlafilename;
    horgok.EszamlaElokeszites = [db, nyomtatas, kornyezet](int zododoId, QString& hash, QString& uzenet) {
        const auto pdf = [&nyomtatas](int id) { return EszamlaPdfKeszites(nyomtatas, id); };
        try {
            return EszamlaElokeszites(db, zododoId, pdf, kornyezet ? kornyezet() : PdfFeltoltesKornyezet(), hash,
                                      uzenet);
        } catch (const AdatbazisHiba& h) {
            hash.clear();
            uzenet = h.Szoveg();
            return false;
        }
    };
}
