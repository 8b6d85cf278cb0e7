#pragma once
// The partner register's filter criteria apart from the dialog that edits them: the dialog
// fills a TPartnerSzuroAdatok from its controls, the register turns it into SQL conditions
// and readable lines.
#include <QString>
#include <QStringList>
#include <array>
#include <span>

#include "core/szuresfeltetel.h"

// One text criterion: the typed text and the index of its match-mode combo.
struct TSzovegKriterium {
    QString Ertek;
    int Mod = 0;
};

// What the dialog shows for a text criterion and what the register filters with it.
struct TSzovegKriteriumLeiras {
    const char* Nev; // edit name; its mode combo is Nev + "szurmod"
    int MaxHossz;
    const char* Oszlop;      // column of the register's query
    const char16_t* Felirat; // readable label
    bool KetValasztasos;     // the note fields: "kezdődik:" / "tartalmazza:" only
};

// Index of each text criterion in TPartnerSzuroAdatok::Szoveg, in the dialog's order.
enum class PartnerSzoveg {
    Nev,
    Orszag,
    Irsz,
    Varos,
    Cim,
    Posnev,
    Posorszag,
    Posirsz,
    Posvaros,
    Poscim,
    Kapcsolattarto,
    Telefonszam,
    Fax,
    Email,
    Web,
    Adoszam,
    Euadoszam,
    Bankszamlaszam,
    Megjegyzes,
    Megjegyzesszla,
    Darab
};

// The twenty criteria in PartnerSzoveg order.
std::span<const TSzovegKriteriumLeiras> PartnerSzovegKriteriumok();

// Choices of the status combo and of the invoicing-kind combo; the last one filters nothing.
inline constexpr int PartnerStatuszMind = 2;
inline constexpr int PartnerZododozasiModMind = 3;
QStringList PartnerStatuszValasztasok();
QStringList PartnerZododozasiModValasztasok();

struct TPartnerSzuroAdatok {
    std::array<TSzovegKriterium, static_cast<int>(PartnerSzoveg::Darab)> Szoveg;
    QString Kodtol, Kodig;   // partner code range, digits
    QString Kedvtol, Kedvig; // default discount range, as typed ("12,5")
    TSzuresCsopArray PartnerCsop1Szures;
    TSzuresCsopArray FizmodSzures;
    TSzuresCsopArray ArkategoriaSzures;
    int Statusz = PartnerStatuszMind;
    int ZododozasiMod = PartnerZododozasiModMind;

    TSzovegKriterium& operator[](PartnerSzoveg s) { return Szoveg[static_cast<int>(s)]; }
    const TSzovegKriterium& operator[](PartnerSzoveg s) const { return Szoveg[static_cast<int>(s)]; }
};

// The number of a range edit as it shows it ("1 234,50 Ft", "12,50 %"): group blanks and a
// trailing unit removed; any other text is left for the range builder to refuse.
QString SzuroSzamSzoveg(const QString& mezoSzoveg);

// The state without any filter: texts and ranges empty, three-choice modes "kezdődik:", the
// two note modes "tartalmazza:", every array entry unticked (the entries stay), both combos
// on their last choice.
void PartnerSzuresTorlese(TPartnerSzuroAdatok& a);

// Appends the register's conditions (each beginning with " AND ") and readable lines (each
// ending with ",") in the register's order; true when anything filters. The invoicing kind
// filters only when vegyesZododozas.
bool PartnerSzuresFeltetelek(const TPartnerSzuroAdatok& a, bool vegyesZododozas, QStringList& feltetelek,
                             QStringList& leiras);
