/*
 * Builds a complete stored invoice in the test company database, in the order that its foreign ids
 * need: the header row first, then a zododotetel row for each line, then the header's totals, and
 * last the split address in cimbontas. The id from the header insert ties the later rows to it.
 * Amounts travel as text in NavTetel and become Decimal before they are summed, so no binary
 * floating point takes part.
 */
#pragma once
// Stored invoices for the tests of the tax authority's invoice data and its reporting: a
// header with its split address and the lines, totals summed from the lines.
#include <QVariantHash>
#include <vector>

#include "core/decimal.h"
#include "tests/common/szamla_tesztadat.h"

namespace teszt {

// Filled by position, so the field order matters to callers. netto and afa are stored as given and
// never checked against mennyiseg times egysegar, so a test must keep them consistent itself.
struct NavTetel {
    const char* nev;
    const char* mee;
    const char* mennyiseg;
    const char* egysegar; // net (gross on a simplified invoice)
    const char* netto;
    const char* afa;
    const char* rovid; // the rate's short name
    // Zero or less is stored as an SQL NULL in navcaseid.
    int navcase = 0;
    const char* megjegyzes = "";
};

// One party's address in the parts that cimbontas keeps, likewise filled by position.
struct NavFel {
    const char* orszag;
    const char* irsz;
    const char* varos;
    const char* utca;
    const char* adoszam;
    const char* euadoszam;
};

inline const NavFel kNavSzallito{"Magyarország", "1051", "Budapest", "Fő utca 1.", "12345676-2-41", ""};
inline const NavFel kNavHazaiVevo{"Magyarország", "7621", "Pécs", "Király u. 5.", "10773381-2-44", ""};

// An issued invoice queued for reporting (NAVSTATUS 1) unless mezok say otherwise; its id.
inline int NavTesztSzamla(TorzsKornyezet& k, const QString& szam, const std::vector<NavTetel>& tetelek,
                          const NavFel& vevo = kNavHazaiVevo, const QVariantHash& mezok = {})
{
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    // The printed buyer name and address here are fixed and do not follow vevo, which reaches only
    // cimbontas; a test with another buyer sets ugyfelnev and ugyfeladatok through mezok.
    const int id = SzamlaFejBeszuras(k,
                                     {{QStringLiteral("zododoszam"), szam},
                                      {QStringLiteral("zododoev"), 2024},
                                      {QStringLiteral("zododosorszam"), 1},
                                      {QStringLiteral("kiallitonev"), QStringLiteral("Teszt Kft.")},
                                      {QStringLiteral("kiallitoadatok"), u("1051 Budapest\nFő utca 1.")},
                                      {QStringLiteral("ugyfelnev"), u("Vevő & Társa Bt.")},
                                      {QStringLiteral("ugyfeladatok"), u("7621 Pécs\nKirály u. 5.")},
                                      {QStringLiteral("fizmodkod"), 2},
                                      {QStringLiteral("fizmodnyomt"), u("átutalás")},
                                      {QStringLiteral("kelt"), QStringLiteral("2024-06-10")},
                                      {QStringLiteral("teljesites"), QStringLiteral("2024-06-08")},
                                      {QStringLiteral("esedekesseg"), QStringLiteral("2024-06-18")},
                                      {QStringLiteral("tizedesbeallitasok"), QStringLiteral("2222")},
                                      {QStringLiteral("nyelvelso"), 1},
                                      {QStringLiteral("nyelvmasod"), 1},
                                      {QStringLiteral("devizanem"), QStringLiteral("Ft")},
                                      {QStringLiteral("navstatus"), 1}},
                                     mezok);
    Decimal netto, afa;
    for (const NavTetel& t : tetelek) {
        const Decimal n = Decimal::FromString(u(t.netto)), a = Decimal::FromString(u(t.afa));
        netto += n;
        afa += a;
        const int afaKod = AfaKodRovidnevbol(k, u(t.rovid));
        // The single unit price fills both the net and the gross column, while the line's gross is
        // netto plus afa: 1000 and 270 give 1270.
        k.Sql(QStringLiteral("insert into zododotetel (fejid, termeknev, mee, mennyiseg, egysegarnetto, "
                             "egysegarbrutto, netto, afa, brutto, afakod, navcaseid, megjegyzes) values (?, ?, ?, ?, "
                             "?, ?, ?, ?, ?, ?, ?, ?)"),
              {id, u(t.nev), u(t.mee), u(t.mennyiseg), u(t.egysegar), u(t.egysegar), n.ToVariant(), a.ToVariant(),
               (n + a).ToVariant(), afaKod, t.navcase > 0 ? QVariant(t.navcase) : QVariant(QMetaType::fromType<int>()),
               u(t.megjegyzes)});
    }
    // Lines of 1000 + 270 and 500 + 135 give 1500, 405 and 1905. This runs after the header
    // insert, so netto, afa or brutto passed in mezok are overwritten.
    k.Sql(QStringLiteral("update zododo set netto = ?, afa = ?, brutto = ? where id = ?"),
          {netto.ToVariant(), afa.ToVariant(), (netto + afa).ToVariant(), id});
    const NavFel& sz = kNavSzallito;
    // The supplier is kNavSzallito for every invoice, even when mezok changes the printed issuer.
    // The values bind by position: the id, six supplier parts, then six buyer parts.
    k.Sql(QStringLiteral("insert into cimbontas (fejid, fejtipus, kialladatok, vevoadatok, kiall_orszag, kiall_irsz, "
                         "kiall_varos, kiall_utca, kiall_adoszam, kiall_euadoszam, vevo_orszag, vevo_irsz, "
                         "vevo_varos, vevo_utca, vevo_adoszam, vevo_euadoszam) values (?, 'S', 'T', 'T', ?, ?, ?, "
                         "?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {id, u(sz.orszag), u(sz.irsz), u(sz.varos), u(sz.utca), u(sz.adoszam), u(sz.euadoszam), u(vevo.orszag),
           u(vevo.irsz), u(vevo.varos), u(vevo.utca), u(vevo.adoszam), u(vevo.euadoszam)});
    return id;
}

} // namespace teszt
