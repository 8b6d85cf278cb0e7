/*
 * Checks the invoicing settings against a test database. The first test compares the key table
 * with an expected copy kept here and sends each value through a save and a load; the others cover
 * the combo box lists, the refusals, the language default and order, and the life of the logo
 * rows. Most tests load the current values, change a few, call ZododozasMentese and then look at
 * the stored keys directly, not only at the returned result. Refusals are also checked by their
 * message texts.
 */
#include "shell/zododozasbeallitas.h"

#include <QBuffer>
#include <QImage>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Lets the tables hold plain char16_t literals, which become strings only when compared. The
// literal must end in a zero, since no length is passed.
QString U(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// The expected keys are written out again instead of being taken from ZododozasKulcsok(), so a
// changed text, default or position there fails the test.
struct KulcsEset {
    const char16_t* kulcs;
    const char16_t* alap;
    // True for a value kept for this computer and read with GetRegFuggo, false for one in the
    // company's database.
    bool gepi;
    // "LOGO megadva" and "Zododozasi mod" repeat their default: a save without a logo forces "0",
    // and without an online-invoice account only "PAPER" is accepted.
    const char16_t* masik; // a value other than the default
};

// The keys of the invoicing panel with their defaults, in the order they are written.
const KulcsEset kKulcsok[] = {
    {u"LOGO megadva", u"0", false, u"0"},
    {u"Számla kelte állítható", u"1", false, u"0"},
    {u"Számla mentése nyomtatás nélkül", u"0", false, u"1"},
    {u"Számlázás partnertörzs nélkül", u"0", false, u"1"},
    {u"Számlázás terméktörzs nélkül", u"0", false, u"1"},
    {u"Teljesítés felajánlás dátuma", u"ESEDEKESSEG", false, u"TELJBOLFIZHAT"},
    {u"Zododozasi mod", u"PAPER", false, u"PAPER"},
    {u"Zododo email kuldes formatum", u"PDF", false, u"PDF-XML"},
    {u"Árfolyam felajánlás dátuma", u"KELT", false, u"TELJESITES-ELOTTI"},
    {u"Elsődleges nyelv", u"1", false, u"2"},
    {u"Másodlagos nyelv", u"1", false, u"3"},
    {u"Kézi számlák rögzítése", u"0", false, u"1"},
    {u"EU adomentes eszleles", u"0", false, u"1"},
    {u"Számla példányszáma", u"2", false, u"3"},
    {u"Szállítási cím nyomtatása a számlán", u"0", false, u"1"},
    {u"Termékkód nyomtatása a számlán", u"0", false, u"1"},
    {u"VTSZ nyomtatása a számlán", u"0", false, u"1"},
    {u"Devizás számlán végösszeg forintban is", u"0", false, u"Árfolyam csak ÁFA-son"},
    {u"Számlán eredeti egységár feltüntetése", u"1", false, u"2"},
    {u"Számla aláírás1", u"", false, u"Kiss Anna"},
    {u"Számla aláírás2", u"", false, u"Nagy Béla"},
    {u"Számlázás folyamatos rögzítéssel", u"0", true, u"1"},
    {u"Visszajáró számítása", u"1", true, u"0"},
    {u"Számla 15 napos teljesítés ellenőrzése", u"1", true, u"0"},
    {u"Számla esedékesség ellenőrzése kiállításkor", u"1", true, u"0"},
    {u"Készpénzfizetés limit figyelése", u"1", true, u"0"},
    {u"Vevo kintlevoseg ellenorzese", u"0", true, u"1"},
};

class Zododozas : public ::testing::Test {
protected:
    // The fallback "<nincs>" tells a key that was never written from one stored empty, such as
    // "Számla aláírás1".
    QString Ertek(const QString& kulcs) { return GetBeallitasKapcsolattal(k.ceg, kulcs, QStringLiteral("<nincs>")); }
    // Counts the rows whatever the flag says, which AktualisLogo cannot show once the logo is
    // cleared.
    int LogoSorok() { return k.Sql(QStringLiteral("select count(*) from LOGO")).toInt(); }
    static QImage Kep(int w, int h)
    {
        QImage i(w, h, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it is filled to make the picture the same in each
        // run.
        i.fill(Qt::red);
        return i;
    }

    // Members are built in this order and destroyed in reverse, so b is there before k and
    // outlives it.
    teszt::TesztBeallitasok b;
    teszt::TorzsKornyezet k;
};

// Three rounds over the same table: the defaults without anything stored, the defaults after a
// save, and then the other values after a second save.
TEST_F(Zododozas, KulcsokAlapertekeiEsVisszaolvasas)
{
    const QList<TBeallitasKulcs>& kulcsok = ZododozasKulcsok();
    // Must stop the test on a different size, because the loop uses one index for both tables.
    ASSERT_EQ(kulcsok.size(), static_cast<qsizetype>(std::size(kKulcsok)));
    for (std::size_t i = 0; i < std::size(kKulcsok); ++i) {
        EXPECT_EQ(kulcsok[i].kulcs, U(kKulcsok[i].kulcs)) << i;
        EXPECT_EQ(kulcsok[i].alap, U(kKulcsok[i].alap)) << i;
        EXPECT_EQ(kulcsok[i].gepi, kKulcsok[i].gepi) << i;
    }
    // Nothing stored: every default; saved unchanged, the defaults land in the table.
    TBeallitasErtekek e = BeallitasErtekekBetoltese(k.ceg, kulcsok);
    for (const KulcsEset& c : kKulcsok)
        EXPECT_EQ(e.value(U(c.kulcs)), U(c.alap)) << U(c.kulcs).toStdString();
    ASSERT_TRUE(ZododozasMentese(k.ceg, e, false, {}).Sikeres);
    for (const KulcsEset& c : kKulcsok) {
        // Company keys and machine values lie in different places, so each kind is read from its
        // own store and not through the common loader.
        const QString tarolt = c.gepi ? GetRegFuggo(true, U(u"Beállítások"), U(c.kulcs), QStringLiteral("<nincs>"))
                                      : Ertek(U(c.kulcs));
        EXPECT_EQ(tarolt, U(c.alap)) << U(c.kulcs).toStdString();
    }
    // Every other value saved and read back.
    for (const KulcsEset& c : kKulcsok)
        e[U(c.kulcs)] = U(c.masik);
    // The first save has already stored each key, so this one also proves that existing values are
    // replaced.
    ASSERT_TRUE(ZododozasMentese(k.ceg, e, false, {}).Sikeres);
    // Loading through the common function shows that it gathers both kinds of value again.
    const TBeallitasErtekek vissza = BeallitasErtekekBetoltese(k.ceg, kulcsok);
    for (const KulcsEset& c : kKulcsok)
        EXPECT_EQ(vissza.value(U(c.kulcs)), U(c.masik)) << U(c.kulcs).toStdString();
}

// The first row of each list also gives the expected labels; the rows after it leave them empty
// and test only how a stored text finds its item.
TEST_F(Zododozas, ComboElemekEsIsmeretlenSzoveg)
{
    struct Eset {
        // A reference is enough, since the lists are static and live until the program ends.
        const TValasztoLista& lista;
        QStringList feliratok;
        const char16_t* tarolt;
        // For an unknown text this is the list's own fallback: "XYZ" gives 0, "valami" gives 1 and
        // "5" gives 2. Letter case counts, but "paper" ends at 0 either way because that is the
        // fallback there.
        int index;
    } const esetek[] = {
        {TeljesitesAlapLista(),
         {U(u"Nincs meghatározva"), U(u"Teljesítés a fizetési határidő szerint"),
          U(u"Teljesítés a számla kelte szerint"), U(u"Fizetési határidő a teljesítés szerint")},
         u"XYZ",
         0},
        {TeljesitesAlapLista(), {}, u"", 0},
        {TeljesitesAlapLista(), {}, u"KELT", 2},
        {ZododozasiModLista(),
         {U(u"Papír alapú számlázás"), U(u"Elektronikus számlázás"), U(u"Vegyes, elsődlegesen papír"),
          U(u"Vegyes, elsődlegesen e-számla")},
         u"MIXED-ELECTRONIC",
         3},
        {ZododozasiModLista(), {}, u"paper", 0},
        {EmailFormatumLista(), {U(u"PDF"), U(u"PDF, XML melléklettel")}, u"PDF-XML", 1},
        {EmailFormatumLista(), {}, u"XML", 0},
        {ArfolyamAlapLista(),
         {U(u"Számla kelte"), U(u"Számla teljesítés dátuma"), U(u"Kelt dátum vagy utolsó árfolyam"),
          U(u"Teljesítés dátuma vagy utolsó árfolyam")},
         u"KELT-ELOTTI",
         2},
        {ArfolyamAlapLista(), {}, u"?", 0},
        {DevizasVegosszegLista(),
         {U(u"Árfolyam és Ft-os ÁFA összeg feltüntetése minden devizás számlán"),
          U(u"Árfolyam és Ft-os ÁFA összeg feltüntetése csak ÁFA-s devizás számlán"),
          U(u"Árfolyam, Ft-os ÁFA és végösszeg feltüntetése minden devizás számlán")},
         u"0",
         0},
        {DevizasVegosszegLista(), {}, u"1", 2},
        {DevizasVegosszegLista(), {}, u"Árfolyam csak ÁFA-son", 1},
        {DevizasVegosszegLista(), {}, u"valami", 1},
        {EgysegarLista(),
         {U(u"Kedvezményes és eredeti nettó ár"), U(u"Kedvezményes nettó ár"), U(u"Kedvezményes nettó és bruttó ár")},
         u"1",
         0},
        {EgysegarLista(), {}, u"0", 1},
        {EgysegarLista(), {}, u"5", 2},
    };
    for (const Eset& e : esetek) {
        // Names the stored text in a failure, as all rows fail on the same lines.
        SCOPED_TRACE(U(e.tarolt).toStdString());
        if (!e.feliratok.isEmpty()) {
            EXPECT_EQ(e.lista.Feliratok(), e.feliratok);
        }
        EXPECT_EQ(e.lista.Index(U(e.tarolt)), e.index);
    }
    // The way back, from a chosen item to the text that is stored: item 1 gives "ELECTRONIC".
    EXPECT_EQ(ZododozasiModLista().Ertek(1), QStringLiteral("ELECTRONIC"));
    EXPECT_EQ(DevizasVegosszegLista().Ertek(1), U(u"Árfolyam csak ÁFA-son"));
}

// The same values go through three saves: refused for the copies, refused for the mode, and
// accepted once the account exists.
TEST_F(Zododozas, PeldanyszamEsEszamlaEllenorzes)
{
    TBeallitasErtekek e = BeallitasErtekekBetoltese(k.ceg, ZododozasKulcsok());
    {
        // The mode is still "PAPER" here, so only the number of copies can cause the refusal.
        e[ZododoPeldanyKulcs] = QStringLiteral("0");
        teszt::UzenetFigyelo f;
        const TZododozasMentesEredmeny r = ZododozasMentese(k.ceg, e, false, {});
        EXPECT_FALSE(r.Sikeres);
        EXPECT_EQ(r.HibasKulcs, U(u"Számla példányszáma"));
        EXPECT_EQ(f.Szovegek(), QStringList{U(u"A számlát legalább 1 példányban szükséges kiállítani!")});
        EXPECT_EQ(f.uzenetek.front().cim, U(u"Figyelmeztetés"));
    }
    e[ZododoPeldanyKulcs] = QStringLiteral("1");
    e[ZododozasiModKulcs] = QStringLiteral("ELECTRONIC");
    {
        teszt::UzenetFigyelo f;
        // A logo is passed on purpose: if the mode were checked after the insert, a row would be
        // left behind.
        const TZododozasMentesEredmeny r = ZododozasMentese(k.ceg, e, true, Kep(10, 10));
        EXPECT_FALSE(r.Sikeres);
        EXPECT_EQ(r.HibasKulcs, U(u"Zododozasi mod"));
        EXPECT_EQ(f.Szovegek(),
                  QStringList{U(u"Az elektronikus számlázási mód (e-számla) csak a NAV bekötést követően érhető el!")});
        // A refused save adds no logo and writes no key.
        EXPECT_EQ(LogoSorok(), 0);
        // Still missing after two refusals, so neither of them wrote the copies.
        EXPECT_EQ(Ertek(U(u"Számla példányszáma")), QStringLiteral("<nincs>"));
    }
    // The account name is the only thing that changes; the values refused above now pass.
    k.Beallitas(QStringLiteral("NAVONLINE-USER"), QStringLiteral("techuser1"));
    teszt::UzenetFigyelo f;
    EXPECT_TRUE(ZododozasMentese(k.ceg, e, false, {}).Sikeres);
    EXPECT_TRUE(f.uzenetek.empty());
    EXPECT_EQ(Ertek(U(u"Zododozasi mod")), QStringLiteral("ELECTRONIC"));
    EXPECT_EQ(Ertek(U(u"Számla példányszáma")), QStringLiteral("1"));
}

// Covers both forms of a language not chosen, an empty text and "0". Each is stored as "1".
TEST_F(Zododozas, UresNyelvEgyeskentMentve)
{
    TBeallitasErtekek e = BeallitasErtekekBetoltese(k.ceg, ZododozasKulcsok());
    e[ElsoNyelvKulcs] = QString();
    e[MasodikNyelvKulcs] = QStringLiteral("0");
    ASSERT_TRUE(ZododozasMentese(k.ceg, e, false, {}).Sikeres);
    EXPECT_EQ(Ertek(U(u"Elsődleges nyelv")), QStringLiteral("1"));
    EXPECT_EQ(Ertek(U(u"Másodlagos nyelv")), QStringLiteral("1"));
}

TEST_F(Zododozas, NyelvekSorrendSzerint)
{
    // Removes whatever languages the test database starts with, so that the whole list can be
    // compared.
    k.Sql(QStringLiteral("delete from NYELVEK"));
    // Angol and Német share position 2, so the name decides between them; Cseh has no position.
    k.Sql(QStringLiteral("insert into NYELVEK (ID, MEGNEVEZES, SORREND) values (1, 'Magyar', 1), (2, 'Angol', 2), "
                         "(3, 'Német', 2), (4, 'Cseh', null)"));
    const QList<std::pair<int, QString>> l = ZododoNyelvek(k.ceg);
    // Postgres puts NULL last in ascending order.
    EXPECT_EQ(l, (QList<std::pair<int, QString>>{{1, QStringLiteral("Magyar")},
                                                 {2, QStringLiteral("Angol")},
                                                 {3, U(u"Német")},
                                                 {4, QStringLiteral("Cseh")}}));
}

// Follows the logo through its life: none, a first one, a save without change, a newer one and a
// cleared one. The row count goes 0, 1, 1, 2, 2.
TEST_F(Zododozas, LogoUjSorKentCsakUjKepnel)
{
    // Exactly 640 x 480 is still allowed; the next two lines go one pixel over on one side each.
    EXPECT_TRUE(LogoMeretRendben(Kep(640, 480)));
    EXPECT_FALSE(LogoMeretRendben(Kep(641, 100)));
    EXPECT_FALSE(LogoMeretRendben(Kep(100, 481)));
    // Nothing is stored yet, so the flag falls back to "0" and the table is not read.
    EXPECT_TRUE(AktualisLogo(k.ceg).isNull());

    TBeallitasErtekek e = BeallitasErtekekBetoltese(k.ceg, ZododozasKulcsok());
    // e still holds "0" for "LOGO megadva", here and in the saves below; the "1" that gets stored
    // comes from the vanLogo argument.
    ASSERT_TRUE(ZododozasMentese(k.ceg, e, true, Kep(640, 480)).Sikeres);
    EXPECT_EQ(LogoSorok(), 1);
    EXPECT_EQ(Ertek(U(u"LOGO megadva")), QStringLiteral("1"));
    // Stored as a Windows bitmap.
    EXPECT_TRUE(k.Sql(QStringLiteral("select LOGOKEP from LOGO")).toByteArray().startsWith("BM"));
    EXPECT_EQ(AktualisLogo(k.ceg).size(), QSize(640, 480));
    // Saving again without a new picture adds no row.
    ASSERT_TRUE(ZododozasMentese(k.ceg, e, true, {}).Sikeres);
    EXPECT_EQ(LogoSorok(), 1);
    // A newer logo is the one in force; the older row stays for the documents that name it.
    ASSERT_TRUE(ZododozasMentese(k.ceg, e, true, Kep(20, 10)).Sikeres);
    EXPECT_EQ(LogoSorok(), 2);
    // The two logos differ in size, so the size shows which row was read.
    EXPECT_EQ(AktualisLogo(k.ceg).size(), QSize(20, 10));
    // Clearing the logo deletes no row.
    ASSERT_TRUE(ZododozasMentese(k.ceg, e, false, {}).Sikeres);
    EXPECT_EQ(LogoSorok(), 2);
    EXPECT_EQ(Ertek(U(u"LOGO megadva")), QStringLiteral("0"));
    // Both rows are still there, so the flag alone makes the logo null.
    EXPECT_TRUE(AktualisLogo(k.ceg).isNull());
}

// The picture itself is valid here and the database refuses the row, so the failure comes from the
// insert and not from the encoding.
TEST_F(Zododozas, SikertelenLogoUtanEgyKulcsSemIrodik)
{
    // A statement that cannot be prepared (DDL).
    QSqlQuery q(k.ceg);
    // A bitmap's file header alone takes 14 bytes, so no picture can meet a limit of under 10.
    ASSERT_TRUE(q.exec(QStringLiteral("alter table LOGO add constraint kicsi check (length(LOGOKEP) < 10)")));
    TBeallitasErtekek e = BeallitasErtekekBetoltese(k.ceg, ZododozasKulcsok());
    teszt::UzenetFigyelo f;
    EXPECT_FALSE(ZododozasMentese(k.ceg, e, true, Kep(10, 10)).Sikeres);
    EXPECT_EQ(f.Szovegek(), QStringList{U(u"A LOGO elmentése nem sikerült!")});
    // The keys are written after the logo row, so a failed row leaves even the first key missing.
    EXPECT_EQ(Ertek(U(u"LOGO megadva")), QStringLiteral("<nincs>"));
    EXPECT_EQ(Ertek(U(u"Számla példányszáma")), QStringLiteral("<nincs>"));
}

} // namespace
