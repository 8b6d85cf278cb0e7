/*
 * Pins down the tax number, address and exchange rate helpers, mostly through tables of input and
 * expected output. The pure text functions are called directly; the cases that read settings or
 * supplier profiles build a TorzsKornyezet and pass its connection. The online service is replaced
 * by a callable, either one that counts its calls and answers "1" or one that throws, so the
 * results show both what was filled in and whether the service was reached.
 */
#include <gtest/gtest.h>

#include "nav/adoszamellenorzes.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// Lets the tables hold plain UTF-16 literals with accented letters; the text must end in a zero
// character.
QString U(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// The mark is the ninth character once blanks at the ends and hyphens are gone: "12345676-5-41"
// becomes "12345676541" and gives 5. Ten or twelve characters give 0 even when a 4 or 5 stands in
// that place.
TEST(CsoportosAdoszam, KilencedikKarakter)
{
    struct Eset {
        const char* adoszam;
        int jel;
    } const esetek[] = {
        {"12345676-4-41", 4}, {"12345676-5-41", 5}, {"12345676", 0},     {"12345676-2-41", 0},
        {" 12345676541 ", 5}, {"1234567654", 0},    {"123456765412", 0},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(CsoportosAdoszam(QString::fromLatin1(e.adoszam)), e.jel) << e.adoszam;
}

// The rows with the flag off show the raw value: the text is cut at the first blank, so "HU
// 12345676" shrinks to "HU". With the flag on, the blank or hyphen after the two-letter prefix
// goes first and the whole number survives. "12345676-241" has a three-character tail and falls
// back to its base, while a lone "-" is kept as a value of its own.
TEST(GetAdoszamFromString, CimkeUtaniErtek)
{
    struct Eset {
        const char16_t* szoveg;
        const char16_t* cimke;
        bool norm;
        const char16_t* ertek;
    } const esetek[] = {
        {u"Adószám: 12345676-2-41", u"Adószám", true, u"12345676241"},
        {u"adószám:12345676-2-41 Budapest", u"Adószám", true, u"12345676241"},
        {u"Adószám: 12345676-2-41", u"Adószám", false, u"12345676-2-41"},
        {u"Eu adószám: HU 12345676", u"Eu adószám", true, u"HU12345676"},
        {u"Eu adószám: HU-12345676", u"Eu adószám", true, u"HU12345676"},
        {u"Eu adószám: HU 12345676", u"Eu adószám", false, u"HU"},
        {u"Adószám: 12345676-241", u"Adószám", true, u"12345676"},
        {u"Adószám: -", u"Adószám", true, u"-"},
        {u"Bécs,Tax number:ATU1234567,", u"Tax number", true, u"ATU1234567"},
        {u"Adószám 12345676", u"Adószám", true, u""}, // no colon
        {u"Adószám: 12345676", u"", true, u""},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(GetAdoszamFromString(U(e.szoveg), U(e.cimke), e.norm), U(e.ertek)) << U(e.szoveg).toStdString();
}

// Fixes the wording and order of both label lists, then puts label i of each into one box. The EU
// line stands first, so a plain label wrongly matched inside an EU label would return the ATU
// number as the domestic one.
TEST(AdoszamDetektFromBox, CimkekTizNyelven)
{
    const QStringList adoszam = {u"Adószám"_s,      u"Tax number"_s, u"Steuernummer"_s, u"Numéro de taxation"_s,
                                 u"Partita IVA"_s,  u"NIF"_s,        u"Cod fiscal"_s,   u"Daňové ID"_s,
                                 u"Porezni broj"_s, u"NIP"_s};
    const QStringList eu = {u"Eu adószám"_s,
                            u"EU tax number"_s,
                            u"EU-Steuernummer"_s,
                            u"Numéro intracommunautaire"_s,
                            u"Partita IVA comunitaria"_s,
                            u"NIF comunitario"_s,
                            u"Cod fiscal EU"_s,
                            u"Číslo IČ DPH pre EU"_s,
                            u"Porezni broj EU"_s,
                            u"VAT UE"_s};
    // The lists are compared before the loop, so a changed label shows up here by itself and not
    // only as a failed detection.
    EXPECT_EQ(AdoszamCimkek(), adoszam);
    EXPECT_EQ(EUAdoszamCimkek(), eu);
    for (qsizetype i = 0; i < adoszam.size(); ++i) {
        QString a, e;
        AdoszamDetektFromBox({}, u'V',
                             u"Minta Kft.\n1111 Budapest, Fő u. 1.\n"_s + eu.at(i) + u": ATU99999999\n"_s
                                 + adoszam.at(i) + u": 12345676-2-41"_s,
                             a, e, false, {});
        EXPECT_EQ(a, u"12345676241"_s) << adoszam.at(i).toStdString();
        EXPECT_EQ(e, u"ATU99999999"_s) << eu.at(i).toStdString();
    }
}

// Covers both sources, the text box and the two fields. A number found on one side can supply the
// other: "HU12345676" in the EU place yields "12345676", and the same text after the plain label
// is moved over to the EU side. The minimum length is 8 characters at home and 6 abroad, so
// "123456" survives only with Ausztria. In box mode the old contents "régi" are dropped even when
// nothing is found.
TEST(AdoszamDetektFromBox, DobozbolEsMezokbol)
{
    struct Eset {
        const char16_t* doboz;
        bool mezokbol;
        const char16_t* adoszamBe;
        const char16_t* euBe;
        const char16_t* orszag;
        const char16_t* adoszam;
        const char16_t* euAdoszam;
    } const esetek[] = {
        {u"Minta Kft.\r\nAdószám: 12345676-2-41", false, u"", u"", u"", u"12345676241", u""},
        // "Adószám" is not found inside the EU label
        {u"Eu adószám: HU12345676", false, u"", u"", u"", u"12345676", u"HU12345676"},
        {u"Eu adószám: ATU1234567", false, u"", u"", u"Ausztria", u"ATU1234567", u"ATU1234567"},
        {u"Adószám: -", false, u"", u"", u"", u"-", u""},
        {u"Adószám: 1234567", false, u"", u"", u"", u"", u""},              // too short at home
        {u"Adószám: 123456", false, u"", u"", u"Ausztria", u"123456", u""}, // long enough abroad
        {u"Adószám: 12345", false, u"", u"", u"Ausztria", u"", u""},
        {u"Adószám: HU12345676", false, u"", u"", u"", u"12345676", u"HU12345676"},
        {u"Nincs benne szám", false, u"régi", u"régi", u"", u"", u""},
        {u"", true, u"12345676-241", u"HU 123-45676", u"", u"12345676", u"HU12345676"},
        {u"", true, u"12345676-2-41", u"", u"", u"12345676241", u""},
        {u"", true, u"-", u"", u"", u"-", u""},
        {u"", true, u" 1234 ", u"", u"", u"", u""},
    };
    for (const Eset& e : esetek) {
        // The function changes both texts in place, so each case works on its own copies.
        QString a = U(e.adoszamBe), eu = U(e.euBe);
        AdoszamDetektFromBox({}, u'V', U(e.doboz), a, eu, e.mezokbol, U(e.orszag));
        EXPECT_EQ(a, U(e.adoszam)) << U(e.doboz).toStdString() << " / " << U(e.adoszamBe).toStdString();
        EXPECT_EQ(eu, U(e.euAdoszam)) << U(e.doboz).toStdString() << " / " << U(e.adoszamBe).toStdString();
    }
}

// An issuer's "-" is no private person, and without a number and without supplier profiles
// the company's own tax number stands in.
TEST(AdoszamDetektFromBox, KiallitoCegesAdoszammal)
{
    teszt::TorzsKornyezet k;
    k.Beallitas(u"CEG_ADOSZAM"_s, u"12345676-2-41"_s);
    QString a, e;
    // For 'K' the "-" is just a one-character number, too short to keep, which opens the way to
    // the company's number, stored as digits only.
    AdoszamDetektFromBox(k.ceg, u'K', u"Adószám: -"_s, a, e, false, {});
    EXPECT_EQ(a, u"12345676241"_s);
    // For 'V' the same "-" is a valid value and stays. The leftovers in a and e do not matter, as
    // box mode clears them first.
    AdoszamDetektFromBox(k.ceg, u'V', u"Adószám: -"_s, a, e, false, {});
    EXPECT_EQ(a, u"-"_s);
    // One profile row is enough to switch the fallback off, so the number now stays empty.
    k.Sql(u"insert into SZALLITOIPROFIL (MEGNEVEZES) values ('Második telephely')"_s);
    AdoszamDetektFromBox(k.ceg, u'K', u"Minta Kft."_s, a, e, false, {});
    EXPECT_EQ(a, QString());
}

// The search is for "-4-" with exactly eight digits before it and two after. In the first row the
// group's own number has "-5-" and is passed over, so the member's number on the next line is
// returned. "1234567A" has the right length but only seven digits; that line is skipped and the
// search goes on to "22222222-4-02".
TEST(CsopAdoszamDetektFromBox, TagAdoszamASorban)
{
    struct Eset {
        const char16_t* doboz;
        const char16_t* szam;
    } const esetek[] = {
        {u"Csoportazonosító: 17781234-5-41\nTag adószáma: 12345676-4-41", u"12345676441"},
        {u"12345676-4-41", u"12345676441"},
        {u"Adószám:12345676-4-41 (tag)", u"12345676441"},
        {u"X12345676-4-41", u""},          // glued to a letter
        {u"Adószám: 12345676-4-411", u""}, // a digit after the county
        {u"Adószám: 12345676-4-4", u""},   // the county cut short
        {u"1234567-4-41", u""},
        {u"Adószám: 1234567A-4-41\nMásik: 22222222-4-02", u"22222222402"},
        {u"Adószám: 12345676-2-41", u""},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(CsopAdoszamDetektFromBox(U(e.doboz)), U(e.szam)) << U(e.doboz).toStdString();
}

TEST(CimRutinok, VarosreszEsAzonosCim)
{
    // Each separator turns into a blank, so "XI./Újbuda" stays two words, and the blanks at the
    // ends are trimmed.
    EXPECT_EQ(CorrectVarosresz(u" (Budapest-XI./Újbuda), "_s), u"Budapest XI. Újbuda"_s);
    // Addresses are compared without case, blanks and punctuation, with "utca" equal to "u.": the
    // first pair becomes "FŐU1" on both sides. "tér" has no short form here, so it stays different
    // from "utca".
    struct Eset {
        const char16_t* a;
        const char16_t* b;
        bool azonos;
    } const esetek[] = {
        {u"Fő utca 1.", u"FŐ U. 1", true},
        {u"1111 Budapest, Fő utca 1/A.", u"1111 BUDAPEST FŐ U 1A", true},
        {u"Fő utca 1.", u"Fő utca 2.", false},
        {u"Fő tér 1.", u"Fő utca 1.", false},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(CompareAddressIsSame(U(e.a), U(e.b)), e.azonos) << U(e.a).toStdString();
}

// Both limits belong to the accepted band: 250 and 500 pass for EUR, 249.99 and 500.01 do not. The
// currency code is trimmed and upper-cased, and JPY, which has no band, is never reported.
TEST(ExtremArfolyamDetected, Savhatarok)
{
    struct Eset {
        const char* deviza;
        const char* arfolyam;
        bool extrem;
    } const esetek[] = {
        {"EUR", "250", false},   {"EUR", "500", false},  {"EUR", "249.99", true},  {"EUR", "500.01", true},
        {" eur ", "400", false}, {"JPY", "0.01", false}, {"JPY", "100000", false}, {"USD", "199.9999", true},
        {"GBP", "600", false},   {"GBP", "601", true},   {"CHF", "200", false},    {"BGN", "119", true},
        {"RON", "151", true},    {"PLN", "50", false},   {"UAH", "1.99", true},    {"SEK", "60", false},
        {"NOK", "61", true},     {"MKD", "20", false},   {"CZK", "4.99", true},    {"ILS", "200", false},
        {"DKK", "100.01", true}, {"RSD", "0.99", true},  {"RSD", "9", false},      {"BAM", "301", true},
        {"HRK", "30", false},    {"HRK", "90.5", true},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(
            ExtremArfolyamDetected(QString::fromLatin1(e.deviza), Decimal::FromString(QString::fromLatin1(e.arfolyam))),
            e.extrem)
            << e.deviza << " " << e.arfolyam;
}

// The online answer of a valid taxpayer: name, HQ address and codes.
AdoszamOnlineLekerdezes ErvenyesValasz(int& hivasok)
{
    // The counter is captured by reference, so the caller's variable must outlive the returned
    // callable. The number asked about is ignored; each call gives the same answer.
    return [&hivasok](const QString&, bool, TNAVAdoszambolCim& c) -> std::optional<QString> {
        ++hivasok;
        c.AfaKod = u"2"_s;
        c.MegyeKod = u"41"_s;
        c.Nev = u"ALFA Kft."_s;
        c.Orszag = u"Magyarország"_s;
        c.Irsz = u"1111"_s;
        c.Varos = u"BUDAPEST"_s;
        c.Cim = u"Fő U. 1."_s;
        return u"1"_s;
    };
}

// The result text has three states: empty when no check was made, "0" when the number failed and
// "1" when it was accepted. Forcing overrides the switched-off setting but not a missing user. For
// 12345675 the call count stays 0, because the checksum rejects it before the service is asked.
// With "Pécs" already given, only the name is filled in.
TEST(AdoszambolCimkitoltes, UresAdatokKitolteseAFiokBeallitasaiSzerint)
{
    teszt::TorzsKornyezet k;
    struct Eset {
        const char* nev;
        const char16_t* felhasznalo;
        const char16_t* taxCheck;
        bool kenyszeritett;
        const char16_t* adoszamBe;
        const char16_t* orszagBe;
        const char16_t* nevBe;
        const char16_t* varosBe;
        const char16_t* eredmeny;
        const char16_t* adoszamKi;
        const char16_t* nevKi;
        const char16_t* varosKi;
        int hivasok;
    } const esetek[] = {
        {"mindent kitölt", u"TECH", u"1", false, u"12345676", u"", u"", u"", u"1", u"12345676-2-41", u"ALFA Kft.",
         u"BUDAPEST", 1},
        {"teljes szám marad", u"TECH", u"1", false, u"12345676-2-41", u"", u"", u"", u"1", u"12345676-2-41",
         u"ALFA Kft.", u"BUDAPEST", 1},
        {"nincs fiók", u"", u"1", true, u"12345676", u"", u"", u"", u"", u"12345676", u"", u"", 0},
        {"kikapcsolva", u"TECH", u"0", false, u"12345676", u"", u"", u"", u"", u"12345676", u"", u"", 0},
        {"kikapcsolva, kényszerítve", u"TECH", u"0", true, u"12345676", u"", u"", u"", u"1", u"12345676-2-41",
         u"ALFA Kft.", u"BUDAPEST", 1},
        {"külföld", u"TECH", u"1", false, u"12345676", u"Ausztria", u"", u"", u"", u"12345676", u"", u"", 0},
        {"rossz hossz", u"TECH", u"1", false, u"1234567", u"", u"", u"", u"", u"1234567", u"", u"", 0},
        {"név és cím megvan", u"TECH", u"1", false, u"12345676", u"", u"Béta Bt.", u"Pécs", u"", u"12345676",
         u"Béta Bt.", u"Pécs", 0},
        {"csak a név hiányzik", u"TECH", u"1", false, u"12345676", u"", u"", u"Pécs", u"1", u"12345676-2-41",
         u"ALFA Kft.", u"Pécs", 1},
        {"nem valódi", u"TECH", u"1", false, u"12345675", u"", u"", u"", u"0", u"12345675", u"", u"", 0},
    };
    for (const Eset& e : esetek) {
        // The environment is shared by all cases, so both settings are written anew each time.
        k.Beallitas(u"NAVONLINE-USER"_s, U(e.felhasznalo));
        k.Beallitas(u"NAVONLINE-VEVOTAXCHECKINV"_s, U(e.taxCheck));
        teszt::UzenetFigyelo f;
        int hivasok = 0;
        // Starting from "x" shows that the result is cleared even when the function returns early.
        QString eredmeny = u"x"_s, adoszam = U(e.adoszamBe), orszag = U(e.orszagBe), nev = U(e.nevBe),
                varos = U(e.varosBe), irsz, cim;
        AdoszambolCimkitoltes(k.ceg, eredmeny, adoszam, e.kenyszeritett, cim, varos, irsz, orszag, nev,
                              ErvenyesValasz(hivasok));
        EXPECT_EQ(eredmeny, U(e.eredmeny)) << e.nev;
        EXPECT_EQ(adoszam, U(e.adoszamKi)) << e.nev;
        EXPECT_EQ(nev, U(e.nevKi)) << e.nev;
        EXPECT_EQ(varos, U(e.varosKi)) << e.nev;
        EXPECT_EQ(hivasok, e.hivasok) << e.nev;
    }
}

// A throwing service leaves the result at "0", which is set before the call, and the fields
// untouched, since they are written only after a valid answer. The exception must not reach the
// caller; it turns into a single warning.
TEST(AdoszambolCimkitoltes, HibaUtanAMezokMaradnak)
{
    teszt::TorzsKornyezet k;
    k.Beallitas(u"NAVONLINE-USER"_s, u"TECH"_s);
    teszt::UzenetFigyelo f;
    QString eredmeny, adoszam = u"12345676"_s, nev, varos, irsz, cim, orszag;
    AdoszambolCimkitoltes(k.ceg, eredmeny, adoszam, false, cim, varos, irsz, orszag, nev,
                          [](const QString&, bool, TNAVAdoszambolCim&) -> std::optional<QString> {
                              throw std::runtime_error("kapcsolat");
                          });
    EXPECT_EQ(eredmeny, u"0"_s);
    EXPECT_EQ(adoszam, u"12345676"_s);
    EXPECT_TRUE(nev.isEmpty() && varos.isEmpty());
    // Must stop the test when it fails, because front() on an empty list is undefined.
    ASSERT_EQ(f.uzenetek.size(), 1u);
    EXPECT_EQ(f.uzenetek.front().szoveg, u"Az online adószám ellenőrzése nem sikerült!"_s);
    EXPECT_EQ(f.uzenetek.front().cim, u"Figyelmeztetés"_s);
}

} // namespace
