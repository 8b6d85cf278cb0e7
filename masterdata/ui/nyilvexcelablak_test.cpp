/*
 * Drives the Excel menus of the partner and product registers from end to end and reads the
 * written XLS files back. ExcelHookok answers the save dialog and records what would be opened,
 * UzenetFigyelo collects the messages, and the fixture supplies the records, a temporary folder
 * and known settings. The hooks must be installed before a menu entry is triggered. Values are
 * checked through FreeXL, formats, colours and widths through the workbook's records.
 */
#include "masterdata/ui/nyilvexcelablak.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "core/regbeallitas.h"
#include "masterdata/partnerszures.h"
#include "masterdata/ui/partnernyilv.h"
#include "masterdata/ui/partnerszuresform.h"
#include "masterdata/ui/termeknyilv.h"
#include "masterdata/ui/termekszuresform.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"
#include "tests/common/xlsvisszaolvasas.h"

namespace {

const QString kSzakasz = QStringLiteral("Beállítások");
const QString kXlsPath = QStringLiteral("XLS path");
const QString kMegnyitasKerdes = QStringLiteral("Szeretné most megnyitni az XLS táblázatot?");

// The dialog and the opener replaced: the dialog answers the given name and keeps what it was
// asked; the opener keeps the files it was given.
class ExcelHookok {
public:
    // Installs both hooks and keeps the previous ones for the destructor. The lambdas hold this,
    // so the object must outlive the export and must not be copied.
    explicit ExcelHookok(QString valasz) : m_valasz(std::move(valasz))
    {
        m_regiValaszto = SetExcelFajlValaszto([this](QWidget*, const TExcelFajlKerdes& k) {
            kerdesek.push_back(k);
            return m_valasz;
        });
        m_regiMegnyito = SetExcelFajlMegnyito([this](const QString& f) {
            megnyitott << f;
            return true;
        });
    }
    ~ExcelHookok()
    {
        // The previous hooks go back before the members die, so a later export cannot reach this
        // object through a captured this.
        SetExcelFajlValaszto(m_regiValaszto);
        SetExcelFajlMegnyito(m_regiMegnyito);
    }
    ExcelHookok(const ExcelHookok&) = delete;
    ExcelHookok& operator=(const ExcelHookok&) = delete;

    std::vector<TExcelFajlKerdes> kerdesek;
    QStringList megnyitott;

private:
    QString m_valasz;
    ExcelFajlValaszto m_regiValaszto;
    ExcelFajlMegnyito m_regiMegnyito;
};

// The sheet's column of a title in row 1; -1 when none.
int OszlopCimmel(const teszt::XlsFuzet& f, const QString& cim)
{
    // Titles are compared as whole texts, so Megjegyzés does not match Számla megjegyzés; the
    // first match counts.
    for (unsigned c = 0; c < f.Oszlopok; ++c) {
        if (f.Cella(0, c).Ertek.toString() == cim)
            return static_cast<int>(c);
    }
    return -1;
}

// The row of the sheet whose column holds the text.
int SorSzoveggel(const teszt::XlsFuzet& f, int oszlop, const QString& szoveg)
{
    // Starts below the title row, so a found row is at least 1; the tests rely on this when they
    // require a result above 0.
    for (unsigned r = 1; r < f.Sorok; ++r) {
        if (f.Cella(r, static_cast<unsigned>(oszlop)).Ertek.toString() == szoveg)
            return static_cast<int>(r);
    }
    return -1;
}

QStringList ExcelMenuFeliratok(const TTorzsNyilvantartas& w)
{
    QStringList t;
    for (const QAction* a : w.ExcelMenu()->actions())
        t << a->text();
    return t;
}

class NyilvExcelTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Both registers' stored grid parameters are overwritten, so that a column layout left by
        // another test does not change which columns are exported.
        SetRegFuggo(true, QStringLiteral("GridParameter"), QStringLiteral("Partnernyilvantartas"), QString());
        SetRegFuggo(true, QStringLiteral("GridParameter"), QStringLiteral("Termeknyilvantartas"), QString());
        // A recognisable starting folder: the tests tell from it whether the export read and
        // replaced the setting.
        SetRegFuggo(true, kSzakasz, kXlsPath, QStringLiteral("/kiindulo/"));
    }

    // Three partners, the second hidden, with a discount and a note of two lines.
    void Partnerek()
    {
        // Alma carries the values traced in the sheet: the discount of 12.5 must arrive as 0.125,
        // and the CR LF in the note as a single LF.
        const int alma = env.Partner(QStringLiteral("Alma Kft."));
        env.Sql(QStringLiteral("update UGYFEL set KEDVEZMENY = 12.5, POSNEV = 'Ügyfélszolgálat', "
                               "MEGJEGYZES = ? where ID = ?"),
                {QStringLiteral("első sor\r\nmásodik sor"), alma});
        const int bodza = env.Partner(QStringLiteral("Bodza Bt."));
        env.Sql(QStringLiteral("update UGYFEL set TOROLT = 'T' where ID = ?"), {bodza});
        env.Partner(QStringLiteral("Őszibarack Zrt."));
    }

    std::unique_ptr<TPartnernyilvForm> PartnerNyilv()
    {
        // The filter is cleared first and then set to every status, so that the hidden partner is
        // among the three rows.
        pszures.SzuresTorlese();
        pszures.SetStatusz(PartnerStatuszMind);
        // The register gets the address of the fixture's filter form, which outlives the windows
        // the tests hold.
        auto w = std::make_unique<TPartnernyilvForm>(&pszures);
        w->show();
        return w;
    }

    // env is built before pszures and destroyed after it, so the filter form has the environment
    // for its whole life.
    teszt::TorzsKornyezet env;
    QTemporaryDir dir;
    TPartnerSzuresForm pszures;
};

// Runs the same export from both menu entries; the sheets are expected to differ in the two note
// columns.
TEST_F(NyilvExcelTeszt, PartnerListaRejtettSorralKedvezmennyelMegjegyzessel)
{
    Partnerek();
    struct Eset {
        int menuPont;
        bool megjegyzesOszlop;
    };
    for (const Eset e : {Eset{0, false}, Eset{1, true}}) {
        SCOPED_TRACE(e.menuPont);
        // Set again in each round, as the first export stores the temporary folder here.
        SetRegFuggo(true, kSzakasz, kXlsPath, QStringLiteral("/kiindulo/"));
        const QString fajl = dir.filePath(QStringLiteral("partnerek%1.xls").arg(e.menuPont));
        ExcelHookok hookok(fajl);
        teszt::UzenetFigyelo uzenetek;
        auto w = PartnerNyilv();
        ASSERT_EQ(w->Modell()->rowCount(), 3);
        // Leaves the first row, so that row 0 at the end proves the export moved the grid back.
        w->Leptetes(+1);
        ASSERT_TRUE(w->Muvelet(QStringLiteral("ExcelAct"))->isEnabled());
        EXPECT_EQ(
            ExcelMenuFeliratok(*w),
            (QStringList{QStringLiteral("Csak a táblázatban látható oszlopok"),
                         QStringLiteral("A táblázatban látható oszlopok és a partner adatlapján lévő megjegyzések")}));
        w->ExcelMenu()->actions().at(e.menuPont)->trigger();

        ASSERT_EQ(hookok.kerdesek.size(), 1u);
        EXPECT_EQ(hookok.kerdesek[0].Mappa, QStringLiteral("/kiindulo/"));
        EXPECT_EQ(hookok.kerdesek[0].JavasoltNev, QStringLiteral("Partnerek"));
        EXPECT_TRUE(hookok.kerdesek[0].FelulirasKerdes);
        // The folder of the file, with its closing separator, is the next initial folder.
        EXPECT_EQ(GetRegFuggo(true, kSzakasz, kXlsPath, QString()),
                  QDir::toNativeSeparators(dir.path()) + QDir::separator());
        EXPECT_FALSE(w->MegjegyzesekIs);
        EXPECT_TRUE(w->KeresoMezo()->isEnabled());
        EXPECT_TRUE(w->Racs()->updatesEnabled());
        // Back on the first row.
        EXPECT_EQ(w->Racs()->currentIndex().row(), 0);
        // One question, answered with yes, leads to one opening of the same path that the dialog
        // gave.
        const std::vector<teszt::Uzenet> kerdesek = uzenetek.Tipusu(UzenetTipus::Kerdes);
        ASSERT_EQ(kerdesek.size(), 1u);
        EXPECT_EQ(kerdesek[0].cim, QStringLiteral("Kérdés"));
        EXPECT_EQ(kerdesek[0].szoveg, kMegnyitasKerdes);
        EXPECT_EQ(hookok.megnyitott, QStringList{fajl});
        EXPECT_TRUE(uzenetek.Tipusu(UzenetTipus::Figyelmeztetes).empty());

        const teszt::XlsFuzet f = teszt::FreeXLOlvasas(fajl);
        ASSERT_EQ(f.Hiba, FREEXL_OK);
        EXPECT_EQ(f.LapNev, QStringLiteral("Munka1"));
        EXPECT_EQ(f.Sorok, 4u);
        EXPECT_EQ(f.Cella(0, 0).Ertek.toString(), QStringLiteral("Kód"));
        EXPECT_EQ(f.Cella(0, 1).Ertek.toString(), QStringLiteral("Név"));
        // Hidden fields: TOROLT and the postal ones always, the notes only when asked for,
        // the other hidden ones never.
        for (const char* cim : {"Címzett neve", "Ország (postázási)", "Irsz. (postázási)", "Város (postázási)",
                                "Postázási cím", "Törölt (inaktív)"})
            EXPECT_GE(OszlopCimmel(f, QString::fromUtf8(cim)), 0) << cim;
        for (const char* cim : {"FIZMODKOD", "ARKATEGID", "ZODODOZASIMOD"})
            EXPECT_LT(OszlopCimmel(f, QString::fromUtf8(cim)), 0) << cim;
        EXPECT_EQ(OszlopCimmel(f, QStringLiteral("Megjegyzés")) >= 0, e.megjegyzesOszlop);
        EXPECT_EQ(OszlopCimmel(f, QStringLiteral("Számla megjegyzés")) >= 0, e.megjegyzesOszlop);

        // Columns and rows are found by their texts, so the checks below do not depend on the
        // order of the columns or of the list.
        const int nev = OszlopCimmel(f, QStringLiteral("Név"));
        const int torolt = OszlopCimmel(f, QStringLiteral("Törölt (inaktív)"));
        const int kedvezmeny = OszlopCimmel(f, QStringLiteral("Kedvezmény"));
        const int alma = SorSzoveggel(f, nev, QStringLiteral("Alma Kft."));
        const int bodza = SorSzoveggel(f, nev, QStringLiteral("Bodza Bt."));
        const int oszi = SorSzoveggel(f, nev, QStringLiteral("Őszibarack Zrt."));
        ASSERT_GT(alma, 0);
        ASSERT_GT(bodza, 0);
        ASSERT_GT(oszi, 0);
        // The flag T is written as Igen for Bodza, while Alma's unset flag leaves an empty cell
        // and no text.
        EXPECT_EQ(f.Cella(bodza, torolt).Ertek.toString(), QStringLiteral("Igen"));
        EXPECT_EQ(f.Cella(alma, torolt).Tipus, FREEXL_CELL_NULL);
        EXPECT_DOUBLE_EQ(f.Cella(alma, kedvezmeny).Ertek.toDouble(), 0.125);
        EXPECT_EQ(f.Cella(alma, OszlopCimmel(f, QStringLiteral("Címzett neve"))).Ertek.toString(),
                  QStringLiteral("Ügyfélszolgálat"));
        if (e.megjegyzesOszlop) {
            EXPECT_EQ(f.Cella(alma, OszlopCimmel(f, QStringLiteral("Megjegyzés"))).Ertek.toString(),
                      QStringLiteral("első sor\nmásodik sor"));
        }

        // The same file is read a second time at record level, where number format, alignment,
        // fill and column width are checked.
        QFile be(fajl);
        ASSERT_TRUE(be.open(QIODevice::ReadOnly));
        const teszt::XlsRekordok r = teszt::RekordOlvasas(teszt::MunkafuzetFolyamFajlbol(be.readAll()));
        // With this format the stored 0.125 is displayed as 12.50%, the discount entered in the
        // record.
        EXPECT_EQ(r.Cella(alma, kedvezmeny).Formatum, QStringLiteral("0.00%"));
        EXPECT_EQ(r.Cella(0, kedvezmeny).Igazitas, 3);
        EXPECT_EQ(r.OszlopIgazitas.at(OszlopCimmel(f, QStringLiteral("Irsz."))), 2);
        EXPECT_EQ(r.OszlopIgazitas.at(nev), 1);
        // Walks every column, so one that lost its bold title, fill or width is reported by its
        // number.
        for (unsigned c = 0; c < f.Oszlopok; ++c) {
            const int oszlop = static_cast<int>(c);
            EXPECT_TRUE(r.Cella(0, oszlop).Felkover) << c;
            EXPECT_FALSE(r.Cella(alma, oszlop).Felkover) << c;
            // Every cell of the hidden partner's row has the hidden-row colour (TColor
            // 8421631 is red FF, green 80, blue 80), the others none.
            EXPECT_EQ(r.Cella(bodza, oszlop).Kitoltes, 0xFF8080) << c;
            EXPECT_EQ(r.Cella(alma, oszlop).Kitoltes, -1) << c;
            EXPECT_EQ(r.Cella(oszi, oszlop).Kitoltes, -1) << c;
            EXPECT_GT(r.OszlopSzelesseg.at(oszlop), 0) << c;
        }
        // The name column must come out wider than the code column, so one fixed width for all
        // columns would fail here.
        EXPECT_GT(r.OszlopSzelesseg.at(nev), r.OszlopSzelesseg.at(0));
    }
}

TEST_F(NyilvExcelTeszt, TermekListaArformatumEsRejtettArkategoria)
{
    const int a = env.Termek(QStringLiteral("Tűzifa"), QStringLiteral("1500.5"));
    // Gives the first product a second net price and no third one; the sheet is expected to have
    // the second price column and to leave the third out.
    env.Sql(QStringLiteral("update TERMEK set NETTOAR2 = 1400, BRUTTOAR = 1905.64 where ID = ?"), {a});
    env.Termek(QStringLiteral("Ökörfarkkóró"), QStringLiteral("20"));
    const QString fajl = dir.filePath(QStringLiteral("termekek.xls"));
    ExcelHookok hookok(fajl);
    teszt::UzenetFigyelo uzenetek(false); // not opened

    TTermekSzuresForm szures;
    szures.SzuresTorlese();
    TTermeknyilvForm w(&szures);
    w.show();
    ASSERT_EQ(w.Modell()->rowCount(), 2);
    EXPECT_EQ(ExcelMenuFeliratok(w).at(1),
              QStringLiteral("A táblázatban látható oszlopok és a termék adatlapján lévő megjegyzések"));
    w.ExcelMenu()->actions().at(0)->trigger();

    ASSERT_EQ(hookok.kerdesek.size(), 1u);
    EXPECT_EQ(hookok.kerdesek[0].JavasoltNev, QStringLiteral("Szolgáltatás és cikktörzs"));
    // The overwrite question is asked for in the partner export only.
    EXPECT_FALSE(hookok.kerdesek[0].FelulirasKerdes);
    // The offer to open is still made once; the answer no keeps the opener's list empty.
    EXPECT_EQ(uzenetek.Tipusu(UzenetTipus::Kerdes).size(), 1u);
    EXPECT_TRUE(hookok.megnyitott.isEmpty());

    const teszt::XlsFuzet f = teszt::FreeXLOlvasas(fajl);
    ASSERT_EQ(f.Hiba, FREEXL_OK);
    EXPECT_EQ(f.Sorok, 3u);
    // No product has a third price: those two columns are hidden and left out; the second
    // ones are shown and written.
    EXPECT_LT(OszlopCimmel(f, QStringLiteral("3. egységár nettó")), 0);
    EXPECT_LT(OszlopCimmel(f, QStringLiteral("3. egységár bruttó")), 0);
    const int netto2 = OszlopCimmel(f, QStringLiteral("2. egységár nettó"));
    EXPECT_GE(netto2, 0);
    const int netto = OszlopCimmel(f, QStringLiteral("1. egységár nettó"));
    const int brutto = OszlopCimmel(f, QStringLiteral("1. egységár bruttó"));
    const int nev = OszlopCimmel(f, QStringLiteral("Megnevezés"));
    ASSERT_GE(netto, 0);
    const int tuzifa = SorSzoveggel(f, nev, QStringLiteral("Tűzifa"));
    ASSERT_GT(tuzifa, 0);
    EXPECT_DOUBLE_EQ(f.Cella(tuzifa, netto).Ertek.toDouble(), 1500.5);
    EXPECT_DOUBLE_EQ(f.Cella(tuzifa, brutto).Ertek.toDouble(), 1905.64);
    EXPECT_DOUBLE_EQ(f.Cella(tuzifa, netto2).Ertek.toDouble(), 1400);
    EXPECT_LT(OszlopCimmel(f, QStringLiteral("Megjegyzés")), 0);

    QFile be(fajl);
    ASSERT_TRUE(be.open(QIODevice::ReadOnly));
    const teszt::XlsRekordok r = teszt::RekordOlvasas(teszt::MunkafuzetFolyamFajlbol(be.readAll()));
    for (const int c : {netto, brutto, netto2})
        EXPECT_EQ(r.Cella(tuzifa, c).Formatum, QStringLiteral("#,##0.00 [$Ft]")) << c;
    // A text column keeps the general format, so the currency format is tied to the price columns.
    EXPECT_EQ(r.Cella(tuzifa, nev).Formatum, QStringLiteral("General"));
}

// A failed write ends in one warning and no offer to open the file.
TEST_F(NyilvExcelTeszt, SikertelenMentesFigyelmeztet)
{
    Partnerek();
    // These folders do not exist below the temporary one, so the file cannot be created.
    ExcelHookok hookok(dir.filePath(QStringLiteral("nincs/ilyen/mappa/p.xls")));
    teszt::UzenetFigyelo uzenetek;
    auto w = PartnerNyilv();
    w->Leptetes(+1);
    w->ExcelMenu()->actions().at(0)->trigger();

    const std::vector<teszt::Uzenet> f = uzenetek.Tipusu(UzenetTipus::Figyelmeztetes);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].cim, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(f[0].szoveg, QStringLiteral("Az Excel fájl mentése nem sikerült! Valószínűleg egy másik alkalmazás is "
                                          "kapcsolódik a fájlhoz, vagy nincs jogosultsága a mentéshez!"));
    EXPECT_TRUE(uzenetek.Tipusu(UzenetTipus::Kerdes).empty());
    EXPECT_TRUE(hookok.megnyitott.isEmpty());
    // A failed write restores the grid position and the search field just as a successful export
    // does.
    EXPECT_EQ(w->Racs()->currentIndex().row(), 0);
    EXPECT_TRUE(w->KeresoMezo()->isEnabled());
}

TEST_F(NyilvExcelTeszt, MegszakitottParbeszedEsHianyzoJog)
{
    Partnerek();
    {
        // Braces are needed: with round brackets this line would declare a function instead of an
        // object. The empty answer stands for a cancelled dialog.
        ExcelHookok hookok{QString()};
        teszt::UzenetFigyelo uzenetek;
        auto w = PartnerNyilv();
        // The notes entry matters here, as it sets MegjegyzesekIs before the dialog; the cancel
        // must clear it again.
        w->ExcelMenu()->actions().at(1)->trigger();
        EXPECT_EQ(hookok.kerdesek.size(), 1u);
        EXPECT_EQ(GetRegFuggo(true, kSzakasz, kXlsPath, QString()), QStringLiteral("/kiindulo/"));
        EXPECT_TRUE(uzenetek.uzenetek.empty());
        EXPECT_FALSE(w->MegjegyzesekIs);
        EXPECT_TRUE(w->Racs()->updatesEnabled());
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
    {
        // From here the user lacks the right the export asks for, so it stops before the dialog.
        env.KorlatozottFelhasznalo({QStringLiteral("PARTNERLISTA_NYOMTATAS")});
        ExcelHookok hookok(dir.filePath(QStringLiteral("p.xls")));
        teszt::UzenetFigyelo uzenetek;
        auto w = PartnerNyilv();
        // ExcelAct and the menu entry are both refused, each with its own message, hence the two
        // equal texts below.
        w->Muvelet(QStringLiteral("ExcelAct"))->trigger();
        w->ExcelMenu()->actions().at(0)->trigger();
        EXPECT_TRUE(hookok.kerdesek.empty());
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("p.xls"))));
        EXPECT_EQ(uzenetek.Szovegek(), (QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!"),
                                                    QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")}));
    }
}

} // namespace
