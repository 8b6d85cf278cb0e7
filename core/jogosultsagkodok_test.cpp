#include "core/jogosultsagkodok.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include "core/jogosultsag.h"

namespace {

// The groups of the rights window as the right-code list writes them, word for word.
struct Csoport {
    int lap;
    const char16_t* nev;
    const char16_t* szoveg;
};

const Csoport kSima[] = {
    {0, u"Partnernyilvántartás",
     u"`PARTNER_UJ` \"Új partner rögzítése\"; `PARTNER_MODOSIT` \"Partner módosítása\"; `PARTNER_TOROL` \"Partner "
     u"törlése\"; `PARTNER_MEGTEKINT` \"Partner adatlap megtekintése\"; `PARTNERNYILV_BELEP` \"Partnernyilvántartás "
     u"megtekintése\"; `PARTNERLISTA_NYOMTATAS` \"Lista nyomtatása, exportálása\"; `PARTNER_XLS_IMPORT` \"Adatok "
     u"importálása XLS fájlból\"; `BORITEK_CIMZESE` \"Boríték címzése\"; `PARTNER_ETIKETT` \"Partner etikett "
     u"készítése\""},
    {0, u"Szolgáltatás- és cikktörzs",
     u"`TERMEK_UJ` \"Új tétel rögzítése\"; `TERMEK_MODOSIT` \"Tétel módosítása\"; `TERMEK_TOROL` \"Tétel törlése\"; "
     u"`TERMEK_MEGTEKINT` \"Tétel adatlap megtekintése\"; `TERMEKNYILV_BELEP` \"Szolgáltatás- és cikktörzs "
     u"megtekintése\"; `TERMEKLISTA_NYOMTATAS` \"Lista nyomtatása, exportálása\"; `TERMEK_XLS_IMPORT` \"Adatok "
     u"importálása XLS fájlból\"; `AFAKULCS_CSOPMOD` \"ÁFA kulcsok csoportos módosítása\"; `TOMEGES_ATARAZAS` "
     u"\"Tömeges átárazás funkció\""},
    {1, u"Számlázás",
     u"`ZODODONYILV_BELEP` \"Számlák áttekintése\"; `ZODODO_UJ` \"Új számla kiállítása\"; `ZODODO_FELRETESZ` "
     u"\"Számla félretétele\"; `ZODODO_HELYESBIT` \"Módosítás (helyesbítés)\"; `ZODODO_STORNO` \"Érvénytelenítés "
     u"(stornózás)\"; `ZODODOLISTA_NYOMTATAS` \"Lista nyomtatása, exportálása\"; `ZODODO_ELOKEP` \"Számla "
     u"megtekintése\"; `ZODODO_BESZAMIT` \"Számla beszámítása (pl. előleg)\"; `ZODODOCSOP_MODOSITAS` "
     u"\"Számlacsoport utólagos módosítása\"; `KEZIZODODO_KEZELESE` \"Kézi számlák rögzítése, módosítása\"; "
     u"`NAVBEKOTES` \"NAV bekötés funkciók\"; `BEALLIT_ZODODOZAS` \"Beállítások\""},
    {1, u"Teljesítési igazolás",
     u"`TIG_BELEP` \"Teljesítési igazolások áttekintése\"; `TIG_UJ` \"Új teljesítési igazolás rögzítése\"; "
     u"`TIG_MODOSIT` \"Módosítás\"; `TIG_TOROL` \"Törlés\"; `TIG_LISTANYOMTATAS` \"Lista nyomtatása, "
     u"exportálása\"; `TIG_NYOMTATAS` \"Teljesítési igazolás nyomtatása\"; `BEALLIT_TIG` \"Beállítások\""},
    {2, u"Árajánlat",
     u"`ARAJANLATNYILV_BELEP` \"Árajánlatok áttekintése\"; `ARAJANLAT_UJ` \"Új árajánlat kiállítása\"; "
     u"`ARAJANLAT_MODOSIT` \"Módosítás\"; `ARAJANLAT_TOROL` \"Törlés\"; `ARAJANLAT_LISTANYOMTATAS` \"Lista "
     u"nyomtatása, exportálása\"; `ARAJANLAT_NYOMTATAS` \"Árajánlat nyomtatása\"; `ARAJANLAT_STATUSZ` \"Állapot "
     u"módosítása\"; `BEALLIT_ARAJANLAT` \"Beállítások\""},
    {2, u"Díjbekérő",
     u"`DIJBEKERONYILV_BELEP` \"Díjbekérők áttekintése\"; `DIJBEKERO_UJ` \"Új díjbekérő kiállítása\"; "
     u"`DIJBEKERO_MODOSIT` \"Módosítás\"; `DIJBEKERO_TOROL` \"Törlés\"; `DIJBEKERO_LISTANYOMTATAS` \"Lista "
     u"nyomtatása, exportálása\"; `DIJBEKERO_NYOMTATAS` \"Díjbekérő nyomtatása\"; `DIJBEKERO_STATUSZ` \"Állapot "
     u"módosítása\"; `BEALLIT_DIJBEKERO` \"Beállítások\""},
    {2, u"Szállítólevél",
     u"`SZALLITOLEVEL_BELEP` \"Szállítólevelek áttekintése\"; `SZALLITOLEVEL_UJ` \"Új szállítólevél kiállítása\"; "
     u"`SZALLITOLEVEL_MODOSIT` \"Módosítás\"; `SZALLITOLEVEL_TOROL` \"Törlés\"; `SZALLITOLEVEL_LISTANYOMTATAS` "
     u"\"Lista nyomtatása, exportálása\"; `SZALLITOLEVEL_NYOMTATAS` \"Szállítólevél nyomtatása\"; "
     u"`BEALLIT_SZALLITOLEVEL` \"Beállítások\""},
    {2, u"Bejövő számla",
     u"`BEJOVOZODODO_BELEP` \"Számlák áttekintése\"; `BEJOVOZODODO_UJ` \"Új számla rögzítése\"; "
     u"`BEJOVOZODODO_MODOSIT` \"Módosítás\"; `BEJOVOZODODO_TOROL` \"Törlés\"; `BEJOVOZODODO_LISTANYOMTATAS` "
     u"\"Lista nyomtatása, exportálása\"; `BEJOVOZODODO_MEGTEKINT` \"Számla megtekintése\"; "
     u"`BEJOVOZODODO_PATHMODOSIT` \"Hiv. elérési útvonal módosítása\"; `BEJOVOZODODO_ONLINEIMPORT` \"Számlák "
     u"online importálása\""},
    {3, u"Házipénztár",
     u"`HAZIPENZTAR_BELEP` \"Házipénztár áttekintése\"; `HAZIPENZTAR_UJ` \"Új pénztárbizonylat\"; "
     u"`HAZIPENZTAR_MODOSITAS` \"Módosítás\"; `HAZIPENZTAR_TOROL` \"Törlés\"; `HAZIPENZTARBIZONYLAT_NYOMTATAS` "
     u"\"Pénztárbizonylat nyomtatása\"; `HAZIPENZTAR_JELENTESNYOMTATAS` \"Pénztárjelentés nyomtatása\"; "
     u"`HAZIPENZTAR_ZARASKEZELES` \"Időszak zárása / feloldása\"; `BEALLIT_HAZIPENZTAR` \"Beállítások\""},
    {3, u"Pénzügyi funkciók",
     u"`KIEGY_BELEPES` \"Kiegyenlítések megtekintése\"; `KIEGY_KEZELES` \"Kiegyenlítések kezelése\"; "
     u"`EGYENLEGKOZLO_UJ` \"Egyenlegközlő készítése\"; `FIZEMLEKEZTETO_UJ` \"Fizetési emlékeztető készítése\"; "
     u"`FIZETESIFELSZOLITAS_UJ` \"Fizetési felszólítás készítése\""},
    {4, u"Beállítások",
     u"`BEALLIT_CEGESCIMADATOK` \"Céges címadatok beállítása\"; `BEALLIT_ALTALANOS` \"Általános beállítások\"; "
     u"`BEALLIT_KEZELES` \"Kezelési beállítások\"; `BEALLIT_NYOMTATO` \"Nyomtató beállítások\"; `BEALLIT_SZINEK` "
     u"\"Színek testre szabása\"; `INFOPULT_MEGTEKINTES` \"Információs pult\"; `ARMODOSITAS` \"Eladási árak és "
     u"árkategória módosítása\"; `KEDVEZMENYMODOSITAS` \"Kedvezmények módosítása\"; `USER_OWNVIEW` \"Felhasználó "
     u"más felhasználó bizonylatát is megtekintheti\"; `USER_OWNEDIT` \"Felhasználó más felhasználó bizonylatát is "
     u"módosíthatja\"; `USER_OWNDELETE` \"Felhasználó más felhasználó bizonylatát is törölheti\""},
};

// The two grid groups: rows with their codes.
const char16_t* const kKimutatasok
    = u"\"Grafikonos kimutatások\" `GRAFIKON_BELEP`; \"Partnerforgalom kimutatás\" `PARTNERTOPLISTA_BELEP`, "
      u"`PARTNERTOPLISTA_NYOMTATAS`; \"Tételforgalmi kimutatás\" `TERMEKTOPLISTA_BELEP`, "
      u"`TERMEKTOPLISTA_NYOMTATAS`; \"Egyszerűsített ÁFA-analitika\" `AFAANAL_BELEP`; \"Általános feladás "
      u"készítése\" `FELADASKONYVELESNEK_BELEP`; \"Adóhatósági ellenőrzési adatszolg.\" `PTGSZLA_BELEP`";
const char16_t* const kTorzsadatok
    = u"rows \"Pénznemek\" (DEVIZANEM), \"Árfolyamok\" (ARFOLYAM), \"ÁFA kulcsok\" (AFAKULCS), \"Fizetési módok\" "
      u"(FIZMOD), \"Csoportosítások\" (CSOPORTOK), \"Sablonszövegek\" (MEGJEGYSABLON), \"Szállítói profilok\" "
      u"(SZALLITOIPROFIL), \"Irányítószámok\" (IRSZ)";

struct Vart {
    int lap;
    QString csoport, kod, felirat, oszlop;
};

QList<Vart> VartTabla()
{
    QList<Vart> v;
    auto csoport = [&](int lap, const QString& nev) {
        for (const Csoport& c : kSima) {
            if (c.lap != lap || QString::fromUtf16(c.nev) != nev)
                continue;
            static const QRegularExpression re(QStringLiteral("`(\\w+)` \"([^\"]+)\""));
            for (auto it = re.globalMatch(QString::fromUtf16(c.szoveg)); it.hasNext();) {
                const auto m = it.next();
                v << Vart{lap, nev, m.captured(1), m.captured(2), {}};
            }
        }
    };
    csoport(0, QStringLiteral("Partnernyilvántartás"));
    csoport(0, QStringLiteral("Szolgáltatás- és cikktörzs"));
    static const QRegularExpression sorRe(QStringLiteral("\"([^\"]+)\" ((?:`\\w+`(?:, )?)+)"));
    static const QRegularExpression kodRe(QStringLiteral("`(\\w+)`"));
    for (auto it = sorRe.globalMatch(QString::fromUtf16(kKimutatasok)); it.hasNext();) {
        const auto m = it.next();
        for (auto k = kodRe.globalMatch(m.captured(2)); k.hasNext();) {
            const QString kod = k.next().captured(1);
            v << Vart{0, QStringLiteral("Kimutatások"), kod, m.captured(1),
                      kod.endsWith(QStringLiteral("_BELEP")) ? QStringLiteral("Megtekintés")
                                                             : QStringLiteral("Nyomtatás")};
        }
    }
    csoport(1, QStringLiteral("Számlázás"));
    csoport(1, QStringLiteral("Teljesítési igazolás"));
    for (const char16_t* n : {u"Árajánlat", u"Díjbekérő", u"Szállítólevél", u"Bejövő számla"})
        csoport(2, QString::fromUtf16(n));
    csoport(3, QStringLiteral("Házipénztár"));
    csoport(3, QStringLiteral("Pénzügyi funkciók"));
    static const QRegularExpression torzsRe(QStringLiteral("\"([^\"]+)\" \\((\\w+)\\)"));
    for (auto it = torzsRe.globalMatch(QString::fromUtf16(kTorzsadatok)); it.hasNext();) {
        const auto m = it.next();
        const std::pair<const char*, const char16_t*> oszlopok[] = {
            {"_UJ", u"Új tétel"}, {"_MODOSIT", u"Módosítás"}, {"_TOROL", u"Törlés"}};
        for (const auto& [utotag, oszlop] : oszlopok)
            v << Vart{4, QStringLiteral("Törzsadatok"), m.captured(2) + QString::fromLatin1(utotag), m.captured(1),
                      QString::fromUtf16(oszlop)};
    }
    csoport(4, QStringLiteral("Beállítások"));
    return v;
}

TEST(JogosultsagKodok, TheWindowsCodesAreThoseOfTheListInItsOrder)
{
    const QList<Vart> vart = VartTabla();
    ASSERT_EQ(vart.size(), 124); // the pages' codes; the company group's one comes after them
    QList<const TJogosultsagKod*> lapon;
    for (const TJogosultsagKod& k : JogosultsagKodok()) {
        if (k.Helye == TJogosultsagKod::Hely::Lap)
            lapon << &k;
    }
    ASSERT_EQ(lapon.size(), vart.size());
    for (int i = 0; i < vart.size(); ++i) {
        const TJogosultsagKod& k = *lapon.at(i);
        const Vart& v = vart.at(i);
        EXPECT_EQ(k.KodSzoveg(), v.kod) << i;
        EXPECT_EQ(k.Lap, v.lap) << v.kod.toStdString();
        EXPECT_EQ(k.CsoportSzoveg(), v.csoport) << v.kod.toStdString();
        EXPECT_EQ(k.FeliratSzoveg(), v.felirat) << v.kod.toStdString();
        EXPECT_EQ(k.OszlopSzoveg(), v.oszlop) << v.kod.toStdString();
    }

    const TJogosultsagKod* ceg = JogosultsagKodKeresese(QStringLiteral("ceg_belepes"));
    ASSERT_NE(ceg, nullptr);
    EXPECT_EQ(ceg->Helye, TJogosultsagKod::Hely::CegCsoport);
    EXPECT_EQ(ceg->CsoportSzoveg(), QStringLiteral("Cég kiválasztása"));
    EXPECT_EQ(ceg->FeliratSzoveg(), QStringLiteral("Belépés engedélyezve"));
    const TJogosultsagKod* jelszo = JogosultsagKodKeresese(QStringLiteral("JELSZO_MODOSITAS"));
    ASSERT_NE(jelszo, nullptr);
    EXPECT_EQ(jelszo->Helye, TJogosultsagKod::Hely::AblakonKivul);

    // "That is 125 codes on the window, plus JELSZO_MODOSITAS outside it", each once.
    const QStringList ablak = AblakJogosultsagKodok();
    EXPECT_EQ(ablak.size(), 125);
    EXPECT_EQ(QSet<QString>(ablak.begin(), ablak.end()).size(), 125);
    EXPECT_FALSE(ablak.contains(QStringLiteral("JELSZO_MODOSITAS")));
    EXPECT_EQ(JogosultsagKodok().size(), 126u);
    EXPECT_EQ(JogosultsagKodKeresese(QStringLiteral("NINCS_ILYEN")), nullptr);

    EXPECT_EQ(JogosultsagLapok(),
              (QStringList{QStringLiteral("Alapfunkciók, kimutatások [ Alt+A ]"), QStringLiteral("Számlázás [ Alt+S ]"),
                           QStringLiteral("Bizonylatok [ Alt+B ]"), QStringLiteral("Pénzügy [ Alt+P ]"),
                           QStringLiteral("Egyéb funkciók [ Alt+E ]")}));
}

TEST(JogosultsagKodok, TheCodesTheChecksDecideByAreInTheTable)
{
    for (const QString& kod : {JogUjZododo, JogZododoFelretesz, JogSajatMegtekintes, JogSajatSzerkesztes,
                               JogSajatTorles, JogCegBelepes, JogJelszoModositas})
        EXPECT_NE(JogosultsagKodKeresese(kod), nullptr) << kod.toStdString();
}

} // namespace
