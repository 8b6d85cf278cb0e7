/*
 * Imports product rows from a worksheet in two stages, a preview and a final store, both driven by
 * one settings structure that maps each field to a column letter. The reading stage turns every
 * sheet row into a product record, logs cell errors and keeps only rows complete enough to store.
 * The storing stage copies just the mapped fields onto each product, so it must get the same
 * settings the rows were read with. Uniqueness and VAT rate are checked in both stages, because
 * the database may change while the user looks at the preview.
 */
#include "masterdata/termekimport.h"

#include "core/beallitasok.h"
#include "core/lekerdezes.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "masterdata/xlsolvaso.h"

namespace {

// Reads up to the terminating zero, so it needs a zero-terminated UTF-16 literal. It serves the
// accented texts used as labels and setting names.
QString S(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// These names do double duty: each is the key of a field in Oszlopok and the settings key under
// which its column letter is kept. Changing one loses the users' saved mapping for that field.
const QString kMegnevezes = QStringLiteral("OszlopMegnevezes");
const QString kTermekkod = QStringLiteral("OszlopTermekkod");
const QString kMee = QStringLiteral("OszlopMee");
const QString kVtsz = QStringLiteral("OszlopVTSZ");
const QString kAfa = QStringLiteral("OszlopAfakulcs");
const QString kCsoport = QStringLiteral("OszlopCsoport1");
// The index matches Ar[] of the product, so kEar[0] fills Ar[0]; the loops below rely on that.
const QString kEar[3] = {QStringLiteral("OszlopEar1"), QStringLiteral("OszlopEar2"), QStringLiteral("OszlopEar3")};
const QString kMegjSzla = QStringLiteral("OszlopMegjegyzesSzla");
const QString kMegj = QStringLiteral("OszlopMegjegyzes");

// Looks a field up by its key and returns a reference into the static list, which stays valid
// while the program runs. An unknown key is a programming error, hence the exception instead of an
// empty result.
const TImportMezo& Mezo(const QString& lista)
{
    for (const TImportMezo& m : TermekImportMezok())
        if (m.Lista == lista)
            return m;
    throw std::logic_error("no such import field");
}

// The ids of the products that the identification cell names (logically deleted ones too).
QList<int> AzonositottTermekek(QSqlDatabase db, TTermekAzonositas mod, const QString& szoveg, bool& ervenyes)
{
    // Turns false only when the text cannot be an id at all. An empty list with a true flag means
    // that the text was usable but matched no product, and the caller logs the two cases
    // differently.
    ervenyes = true;
    QSqlQuery q = PontosLekerdezes(db);
    switch (mod) {
    case TTermekAzonositas::Sorszam: {
        bool ok = false;
        const int id = szoveg.toInt(&ok);
        // Text that is not a whole number stops here without a query.
        if (!ok) {
            ervenyes = false;
            return {};
        }
        LekerdezesFuttatas(q, QStringLiteral("select id from termek where id = ?"), {id});
        break;
    }
    case TTermekAzonositas::Megnevezes:
        // Two rows are enough to tell a unique match from an ambiguous one, so limit 2 spares
        // reading the rest. The comparison ignores case.
        LekerdezesFuttatas(q, QStringLiteral("select id from termek where lower(megnevezes) = lower(?) limit 2"),
                           {szoveg});
        break;
    case TTermekAzonositas::Termekkod:
        LekerdezesFuttatas(q, QStringLiteral("select id from termek where lower(termekkod) = lower(?) limit 2"),
                           {szoveg});
        break;
    }
    QList<int> ki;
    while (q.next())
        ki << q.value(0).toInt();
    return ki;
}

// Finds values repeated inside the sheet, which the database check cannot see because no row has
// been stored yet. The member pointer chooses the field, name or product code. It scans all the
// rows kept so far, and rows already dropped do not block a later one.
bool KorabbiSorban(const QList<TTermekImportSor>& sorok, QString TTermekAdatok::*mezo, const QString& ertek)
{
    for (const TTermekImportSor& s : sorok)
        if ((s.Adat.*mezo).compare(ertek, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// The list is built on the first call from the constants above, so it must not be called from
// another file's static initialiser, which could run before those constants exist.
const QList<TImportMezo>& TermekImportMezok()
{
    // The fourth and fifth members matter for the fields that go through ImportVagott; the others
    // carry 0 and an empty text there. The 30 of the group field is repeated as left(30) in the
    // storing stage, so change both together.
    static const QList<TImportMezo> mezok{
        {kMegnevezes, S(u"Megnevezés*:"), QStringLiteral("MEGNEVEZES"), 100, S(u"megnevezés")},
        {kTermekkod, S(u"Termékkód:"), QStringLiteral("TERMEKKOD"), 20, S(u"termékkód")},
        {kMee, S(u"Mennyiségi egység:"), QStringLiteral("MEE"), 5, S(u"mennyiségi egység")},
        {kVtsz, S(u"Vtsz/Szj/Teszor:"), QStringLiteral("VTSZ"), 15, S(u"Vtsz/Szj/Teszor szám")},
        {kAfa, S(u"ÁFA kulcs neve:"), QStringLiteral("AFAKOD"), 0, {}},
        {kCsoport, S(u"Csoport besorolás neve:"), QStringLiteral("CSOPORT1"), 30, S(u"csoport megnevezés")},
        {kEar[0], {}, QStringLiteral("NETTOAR"), 0, {}},
        {kEar[1], {}, QStringLiteral("NETTOAR2"), 0, {}},
        {kEar[2], {}, QStringLiteral("NETTOAR3"), 0, {}},
        {kMegjSzla, S(u"Számla megjegyzés:"), QStringLiteral("MEGJEGYZESSZLA"), 0, {}},
        {kMegj, S(u"Általános megjegyzés:"), QStringLiteral("MEGJEGYZES"), 0, {}},
    };
    return mezok;
}

// Fills the settings from two sources: the file, row range and column letters come through
// GetRegFuggo, the pricing and uniqueness rules through GetBeallitasKapcsolattal. The
// identification settings are read for updates only; for new products they keep their defaults.
TTermekImportBeallitas TermekImportBeallitasBetoltese(QSqlDatabase db, TImportTipus tipus, int tizedes)
{
    TTermekImportBeallitas b;
    b.Tipus = tipus;
    b.Tizedes = tizedes;
    const QString& sz = TermekImportSzakasz;
    b.Fajlnev = GetRegFuggo(true, sz, QStringLiteral("XLSutvonal-file"), QString());
    // A missing value gives 2, while text that is not a number converts to 0 and is raised to 1,
    // the lowest valid sheet row.
    b.ElsoSor = std::max(1, GetRegFuggo(true, sz, QStringLiteral("Indulosor"), QStringLiteral("2")).toInt());
    b.UtolsoSor = std::max(1, GetRegFuggo(true, sz, QStringLiteral("Zarosor"), QStringLiteral("2")).toInt());
    if (tipus == TImportTipus::Modositas) {
        const int i = GetRegFuggo(true, sz, QStringLiteral("TermekAzonCombo"), QStringLiteral("0")).toInt();
        // The range check comes before the cast, so a stored value outside 0 to 2 falls back to
        // Sorszam instead of becoming an undefined enum value.
        b.Azonositas = (i >= 0 && i <= 2) ? static_cast<TTermekAzonositas>(i) : TTermekAzonositas::Sorszam;
        b.AzoOszlop = GetRegFuggo(true, sz, QStringLiteral("OszlopAzo"), QStringLiteral("A"));
    }
    for (const TImportMezo& m : TermekImportMezok())
        b.Oszlopok.insert(m.Lista, GetRegFuggo(true, sz, m.Lista, QString()).trimmed());
    const auto beall = [&](const QString& kulcs, const QString& alap) {
        return GetBeallitasKapcsolattal(db, kulcs, alap);
    };
    // Only the exact text 1 switches a rule on; anything else leaves it off.
    b.Brutto = beall(S(u"Bruttóár használat"), QStringLiteral("0")) == u"1";
    b.AzonosNevTiltas = beall(S(u"Azonos terméknév tiltás"), QStringLiteral("0")) == u"1";
    b.AzonosKodTiltas = beall(S(u"Azonos termékkód tiltás"), QStringLiteral("0")) == u"1";
    b.AlapMee = beall(QStringLiteral("Alapértelmezett mee"), QStringLiteral("db")).trimmed();
    // The setting may exist but be blank, in which case the default passed above does not apply. A
    // new row without a unit would be dropped, so db is put in here.
    if (b.AlapMee.isEmpty())
        b.AlapMee = QStringLiteral("db");
    // The settings count prices from 1, the array from 0.
    for (int i = 0; i < 3; ++i)
        b.ArNevek[i] = beall(S(u"%1.egységár név").arg(i + 1), S(u"%1. egységár").arg(i + 1));
    return b;
}

// Keeps the file, the row range and, for updates, the identification, under the same keys the
// loading function reads. The column letters are not included; TermekImportOszlopokMentese keeps
// those.
void TermekImportFajlMentese(const TTermekImportBeallitas& b)
{
    const QString& sz = TermekImportSzakasz;
    SetRegFuggo(true, sz, QStringLiteral("XLSutvonal-file"), b.Fajlnev);
    SetRegFuggo(true, sz, QStringLiteral("Indulosor"), QString::number(b.ElsoSor));
    SetRegFuggo(true, sz, QStringLiteral("Zarosor"), QString::number(b.UtolsoSor));
    if (b.Tipus == TImportTipus::Modositas) {
        SetRegFuggo(true, sz, QStringLiteral("TermekAzonCombo"), QString::number(static_cast<int>(b.Azonositas)));
        SetRegFuggo(true, sz, QStringLiteral("OszlopAzo"), b.AzoOszlop);
    }
}

void TermekImportOszlopokMentese(const TTermekImportBeallitas& b)
{
    ImportOszlopokMentese(TermekImportSzakasz, TermekImportMezok(), b.Oszlopok, QString());
}

// Builds the preview row by row. Each row starts from defaults or from the stored product, mapped
// cells then overwrite its fields, and the required fields are judged at the end. Log lines follow
// the order of the steps, so moving a block also changes the order of the messages.
TTermekBeolvasas TermekTablazatBeolvasasa(QSqlDatabase db, const TXlsMunkalap& lap, const TTermekImportBeallitas& b,
                                          const TImportJogok& jogok, const ImportHaladas& haladas)
{
    TTermekBeolvasas ki;
    QStringList& naplo = ki.Naplo;
    const bool uj = b.Tipus == TImportTipus::Uj;
    // Builds a cell name from the mapped column and the row, such as C and 5 into C5. It makes
    // sense only for a mapped field.
    const auto cella = [&](const QString& lista, int sor) { return b.Oszlop(lista) + QString::number(sor); };
    TAfakulcsAdat afa;
    // With no VAT column, this one lookup serves every new row. In an update it is replaced by the
    // product's own rate, and with a VAT column by the rate in each row.
    if (!b.Lekepezett(kAfa))
        afa = AfakulcsKeresese(db, QStringLiteral("0"), true);

    const int n = ImportSorokSzama(b.ElsoSor, b.UtolsoSor);
    for (int r = b.ElsoSor; r <= b.UtolsoSor; ++r) {
        // Reported before any check, so dropped rows count too. With a first row of 6, row 8 is
        // reported as the third.
        ImportSorHaladas(haladas, r - b.ElsoSor + 1, n);
        TTermekImportSor s;
        s.Sor = r;
        TTermekAdatok& a = s.Adat;
        if (uj) {
            a.Mee = b.AlapMee;
            a.Afakod = afa.Id;
        } else {
            const QString c = b.AzoOszlop.trimmed().toUpper() + QString::number(r);
            const QString azo = lap.Szoveg(c).value_or(QString());
            const QString ervenytelen = HibasCella(c, QStringLiteral("hiányzó/érvénytelen termék azonosító mező!"));
            if (azo.isEmpty()) {
                naplo << ervenytelen;
            } else {
                // Exactly one match is required. No match, several matches and unusable text each
                // leave a.Id at 0 and are logged with their own message.
                bool ervenyes = true;
                const QList<int> idk = AzonositottTermekek(db, b.Azonositas, azo, ervenyes);
                if (!ervenyes)
                    naplo << ervenytelen;
                else if (idk.size() > 1)
                    naplo << HibasCella(c, QStringLiteral("rossz (több termékre mutató) azonosító!"));
                else if (idk.isEmpty())
                    naplo << HibasCella(c, QStringLiteral("azonosító alapján nem található termék!"));
                else if (const std::optional<TTermekAdatok> t = TermekBetoltese(db, idk.first())) {
                    // Starting from the full stored product keeps the unmapped fields as they are
                    // and brings along Id and BuildNo. Its VAT rate is loaded as well, because new
                    // prices may have to be converted without a VAT column.
                    a = *t;
                    afa = AfakulcsKeresese(db, QString::number(a.Afakod), true);
                }
            }
            // One test catches every failed identification, including a product that could not be
            // loaded after its id was found.
            if (a.Id == 0) {
                naplo << KihagyottSor(r);
                continue;
            }
        }

        if (b.Lekepezett(kMegnevezes)) {
            const QString c = cella(kMegnevezes, r);
            const QString nev = lap.Szoveg(c).value_or(QString());
            if (nev.isEmpty()) {
                a.Megnevezes.clear();
                naplo << HibasCella(c, QStringLiteral("hiányzó/érvénytelen megnevezés!"));
            } else {
                // The name is shortened before the uniqueness test, so the test sees the value
                // that would be stored.
                a.Megnevezes = ImportVagott(nev, Mezo(kMegnevezes), c, naplo);
                if (b.AzonosNevTiltas
                    && (TermekNevFoglalt(db, a.Megnevezes, a.Id)
                        || KorabbiSorban(ki.Sorok, &TTermekAdatok::Megnevezes, a.Megnevezes))) {
                    naplo << HibasCella(c, QStringLiteral("már létező megnevezés!"));
                    // An empty name is the mark that makes the required-field test at the end drop
                    // the row, while the remaining cells are still checked and logged.
                    a.Megnevezes.clear();
                }
            }
        }

        if (b.Lekepezett(kMee)) {
            const QString c = cella(kMee, r);
            a.Mee = ImportVagott(lap.Szoveg(c).value_or(QString()), Mezo(kMee), c, naplo);
            if (a.Mee.isEmpty())
                naplo << HibasCella(c, QStringLiteral("hiányzó/érvénytelen mennyiségi egység!"));
        }

        // This n is the price index and hides the outer n, the number of rows.
        for (int n = 0; n < 3; ++n) {
            if (!b.Lekepezett(kEar[n]))
                continue;
            const QString c = cella(kEar[n], r);
            const std::optional<Decimal> ar = lap.Szam(c);
            if (!ar) {
                naplo << HibasCella(c, b.Brutto ? QStringLiteral("hiányzó/érvénytelen bruttó egységár!")
                                                : QStringLiteral("hiányzó/érvénytelen nettó egységár!"));
                // A bad price is logged but does not drop the row: an update keeps the stored
                // price and a new product its initial value.
                continue;
            }
            (b.Brutto ? a.Ar[n].Brutto : a.Ar[n].Netto) = ar->Kerekit(b.Tizedes);
        }

        if (b.Lekepezett(kAfa)) {
            // An unknown name replaces the earlier rate too, so an update cannot silently fall
            // back to the product's old VAT rate. Such a row ends with Afakod 0 and is dropped.
            afa = AfakulcsKeresese(db, lap.Szoveg(cella(kAfa, r)).value_or(QString()), false);
            a.Afakod = afa.Id;
        }
        if (a.Afakod != 0) {
            // All three pairs are recomputed, even those without a mapped column, because a new
            // rate changes the other side of each price. A net 1000.00 that moves from 27% to 18%
            // gets a gross of 1180.00 instead of 1270.00.
            for (int n = 0; n < 3; ++n) {
                a.Ar[n] = b.Brutto ? ArParBruttobol(b.Tizedes, a.Ar[n].Brutto, afa.Kulcs)
                                   : ArParNettobol(b.Tizedes, a.Ar[n].Netto, afa.Kulcs);
                // Both sides are tested, since a net price just under the limit can have a gross
                // above it. The pair is then reset and the row stays in the preview.
                if (!ArKorlatEllenorzes(a.Ar[n].Netto) || !ArKorlatEllenorzes(a.Ar[n].Brutto)) {
                    a.Ar[n] = {};
                    static const QString ar[3] = {QStringLiteral("az 1-es"), QStringLiteral("a 2-es"),
                                                  QStringLiteral("a 3-as")};
                    naplo << QStringLiteral("Hibás sor (%1): túl nagy %2 egységár!").arg(r).arg(ar[n]);
                }
            }
        } else {
            naplo << HibasCella(cella(kAfa, r), QStringLiteral("hiányzó/érvénytelen ÁFA kulcs megnevezés!"));
        }

        if (b.Lekepezett(kTermekkod)) {
            const QString c = cella(kTermekkod, r);
            // If the cell yields no text, the code stays as it was and nothing is logged, as the
            // product code is optional. The VTSZ field below differs: there a cell without text
            // clears the value.
            if (const std::optional<QString> kod = lap.Szoveg(c)) {
                a.Termekkod = ImportVagott(*kod, Mezo(kTermekkod), c, naplo);
                if (!a.Termekkod.isEmpty() && b.AzonosKodTiltas
                    && (TermekkodFoglalt(db, a.Termekkod, a.Id)
                        || KorabbiSorban(ki.Sorok, &TTermekAdatok::Termekkod, a.Termekkod))) {
                    naplo << HibasCella(c, QStringLiteral("már létező termékkód!"));
                    // The name is cleared, not the code, because the code is not a required field
                    // and an empty one would let the row through.
                    a.Megnevezes.clear();
                }
            }
        }
        if (b.Lekepezett(kVtsz)) {
            const QString c = cella(kVtsz, r);
            a.Vtsz = ImportVagott(lap.Szoveg(c).value_or(QString()), Mezo(kVtsz), c, naplo);
        }
        // Notes are taken raw and are not shortened; a cell without a value keeps the existing
        // note.
        if (b.Lekepezett(kMegjSzla))
            a.MegjegyzesSzla = lap.NyersSzoveg(cella(kMegjSzla, r)).value_or(a.MegjegyzesSzla);
        if (b.Lekepezett(kMegj))
            a.Megjegyzes = lap.NyersSzoveg(cella(kMegj, r)).value_or(a.Megjegyzes);
        if (b.Lekepezett(kCsoport)) {
            const QString c = cella(kCsoport, r);
            s.Tcsop1 = ImportVagott(lap.Szoveg(c).value_or(QString()), Mezo(kCsoport), c, naplo);
            // a group that is not there yet is only created for those who may
            if (!s.Tcsop1.isEmpty() && !jogok.CsoportUj
                && CsoportKeresVagyLetrehoz(db, s.Tcsop1, QStringLiteral("T"), false) == 0) {
                naplo << HibasCella(c, QStringLiteral("nincs ilyen csoport, létrehozásához nincs jogosultsága!"));
                s.Tcsop1.clear();
                // The flag tells the storing stage to leave an updated product's group alone.
                // Without it, the emptied name would look like a group cell that was simply blank.
                s.CsoportKihagyva = true;
            }
        }

        // MEGNEVEZES, MEE and AFAKOD are required: such a row cannot enter the preview.
        if (a.Megnevezes.isEmpty() || a.Mee.isEmpty() || a.Afakod == 0) {
            // Deciding only here lets one row report all its errors: a row lacking name, unit,
            // price and rate logs four cells and then this line.
            naplo << KihagyottSor(r);
            continue;
        }
        ki.Sorok << s;
    }
    ImportBeolvasasKesz(haladas, n);
    return ki;
}

// Applies the preview through ImportTarolasa, which calls the lambda for each row with the product
// to be filled. The lambda copies the mapped fields, repeats the checks that other users' work can
// invalidate, and saves. A refusal carries the message shown for that row.
TImportTarolas TermekImportalasVeglegesitese(QSqlDatabase db, const TTermekBeolvasas& beolvasas,
                                             const TTermekImportBeallitas& b, const TImportJogok& jogok)
{
    if (beolvasas.Sorok.isEmpty())
        return {false, 0, ImportUresUzenet};
    const bool uj = b.Tipus == TImportTipus::Uj;
    const auto l = [&](const QString& lista) { return b.Lekepezett(lista); };
    const bool barmelyAr = l(kEar[0]) || l(kEar[1]) || l(kEar[2]);

    return ImportTarolasa<TTermekImportSor, TTermekAdatok>(
        db, beolvasas.Sorok, uj, TermekBetoltese,
        [&](const TTermekImportSor& s, TTermekAdatok& a) -> TImportSorEredmeny {
            const TTermekAdatok& f = s.Adat;
            // A new product takes name, unit, prices and VAT rate even when unmapped, since the
            // row already holds their defaults.
            if (l(kMegnevezes) || uj) {
                a.Megnevezes = f.Megnevezes;
                // Checked again because the name may have been taken since the preview was read,
                // for example at another workstation.
                if (b.AzonosNevTiltas && TermekNevFoglalt(db, a.Megnevezes, a.Id))
                    return {false, QStringLiteral("Már létező megnevezés!")};
            }
            if (l(kTermekkod)) {
                a.Termekkod = f.Termekkod;
                if (b.AzonosKodTiltas && !a.Termekkod.isEmpty() && TermekkodFoglalt(db, a.Termekkod, a.Id))
                    return {false, QStringLiteral("Már létező termékkód!")};
            }
            if (l(kMee) || uj)
                a.Mee = f.Mee;
            if (l(kVtsz))
                a.Vtsz = f.Vtsz;
            if (l(kMegjSzla))
                a.MegjegyzesSzla = f.MegjegyzesSzla;
            if (l(kMegj))
                a.Megjegyzes = f.Megjegyzes;
            // A mapped VAT column makes all three prices change, so they are written even if no
            // price column is mapped.
            for (int n = 0; n < 3; ++n)
                if (l(kEar[n]) || l(kAfa) || uj)
                    a.Ar[n] = f.Ar[n];
            // Prices and rate are saved together, because the pairs were computed at the rate held
            // in the row. The rate is looked up again by id in case it has gone since the reading.
            if (barmelyAr || l(kAfa) || uj) {
                a.Afakod = f.Afakod;
                if (a.Afakod == 0 || AfakulcsKeresese(db, QString::number(a.Afakod), true).Id == 0)
                    return {false, QStringLiteral("Az ÁFA kulcs nem található meg az ÁFA törzsben!")};
            }
            // This is where a missing group may be created, if the user has the right to do so. An
            // update whose group was refused in the preview skips the step and keeps its old
            // group.
            if ((l(kCsoport) && !s.CsoportKihagyva) || uj)
                a.Csoport1 = CsoportKeresVagyLetrehoz(db, s.Tcsop1.left(30).trimmed(), QStringLiteral("T"),
                                                      jogok.CsoportUj);

            switch (TermekMentese(db, a)) {
            case TermekMentesEredmeny::Mentve: return {true, {}};
            case TermekMentesEredmeny::Torolve: return {};
            // The product's version no longer matches the one read, so the row is refused instead
            // of overwriting another user's change.
            case TermekMentesEredmeny::Modositva: return {false, TermekModositottUzenet};
            }
            return {};
        });
}

// Loads all the rates in one query, so the preview can show a name for each row without a query of
// its own.
QHash<int, QString> AfakulcsRovidnevek(QSqlDatabase db)
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select id, rovidnev from afakulcs"), {});
    QHash<int, QString> ki;
    while (q.next())
        ki.insert(q.value(0).toInt(), q.value(1).toString());
    return ki;
}
