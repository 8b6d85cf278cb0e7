/*
 * Runs the partner register, both as a plain window and as a picker that answers the chosen id.
 * The two public openers meet in PartnernyilvantartasFuttatasa, which checks the right, prepares a
 * filter dialog and runs the window on it. The constructor hands columns, texts and actions to the
 * base class; the overrides then supply what the base needs for each opening and rebuild. The
 * filter dialog holds the criteria: quick search writes into it and TempTablaKeszites reads from
 * it. VegyesZododozas, set in MegnyitasElott, affects both the built list and the visible columns.
 */
#include "masterdata/ui/partnernyilv.h"

#include <QLabel>
#include <QTableView>

#include "core/beallitasok.h"
#include "core/datamodule.h"
#include "core/ui/egypeldany.h"
#include "core/ui/sugo.h"
#include "masterdata/ui/listanyomtform.h"
#include "masterdata/ui/partneretikettform.h"
#include "masterdata/ui/partnerimport.h"
#include "masterdata/ui/partnerszerk.h"
#include "masterdata/partnerszures.h"
#include "masterdata/ui/partnerszuresform.h"
#include "masterdata/torzsnyilvlogika.h"

namespace {

// These two names must match the computed columns in PartnerOszlopok. SzamitottMezo compares
// against them, and a name changed in one place only would leave the cells empty.
const QString kCalcArkategoria = QStringLiteral("CALCARKATEGORIA");
const QString kCalcZododozasiMod = QStringLiteral("CALCZODODOZASIMOD");
// Same text as the object name set in the constructor; it tells the editor which window called it.
const QString kHivoForm = QStringLiteral("PartnernyilvForm");

// ARKATEGID and ZODODOZASIMOD are listed with 0 as their third value, yet they must stay:
// SzamitottMezo reads them to fill the two CALC columns.
QList<TNyilvOszlop> PartnerOszlopok()
{
    using F = TNyilvOszlop::Fajta;
    // The generic lambda passes on three, four or five arguments, so an entry can leave out the
    // trailing ones. A function pointer would not allow that.
    const auto o = [](auto&&... a) { return TTorzsNyilvantartas::OszlopLeiras(a...); };
    return {
        o("ID", QStringLiteral("Kód"), 6, F::Szam),
        o("SZLANEV", QStringLiteral("Név"), 40),
        o("ADOSZAM", QStringLiteral("Adószám"), 13),
        o("EUADOSZAM", QStringLiteral("EU Adószám"), 13),
        o("SZLAORSZAG", QStringLiteral("Ország"), 15),
        o("SZLAIRSZ", QStringLiteral("Irsz."), 6, F::Szoveg, true),
        o("SZLAVAROS", QStringLiteral("Város"), 20),
        o("SZLACIM", QStringLiteral("Cím"), 35),
        o("KAPCSOLATTARTO", QStringLiteral("Kapcsolattartó"), 25),
        o("TELEFON", QStringLiteral("Telefon"), 25),
        o("FAX", QStringLiteral("FAX"), 25),
        o("EMAIL", QStringLiteral("E-mail"), 35),
        o("WEB", QStringLiteral("Weboldal címe"), 30),
        o("BANKZODODOSZAM", QStringLiteral("Bankszámlaszám"), 26),
        o("UCSOP1", QStringLiteral("Csoport"), 20),
        o("FIZETESIMOD", QStringLiteral("Fizetési mód"), 15),
        o("CALCARKATEGORIA", QStringLiteral("Árkategória"), 15, F::Szamitott),
        o("KEDVEZMENY", QStringLiteral("Kedvezmény"), 10, F::Szazalek),
        o("POSNEV", QStringLiteral("Címzett neve"), 0),
        o("POSORSZAG", QStringLiteral("Ország (postázási)"), 0),
        o("POSIRSZ", QStringLiteral("Irsz. (postázási)"), 0),
        o("POSVAROS", QStringLiteral("Város (postázási)"), 0),
        o("POSCIM", QStringLiteral("Postázási cím"), 0),
        o("TOROLT", QStringLiteral("Törölt (inaktív)"), 0),
        o("FIZMODKOD", QStringLiteral("FIZMODKOD"), 0),
        o("ARKATEGID", QStringLiteral("ARKATEGID"), 0),
        o("ZODODOZASIMOD", QStringLiteral("ZODODOZASIMOD"), 0),
        o("MEGJEGYZESSZLA", QStringLiteral("Számla megjegyzés"), 0),
        o("MEGJEGYZES", QStringLiteral("Megjegyzés"), 0),
        o("CALCZODODOZASIMOD", QStringLiteral("Számla típus"), 12, F::Szamitott),
    };
}

// The register opened by the protocol every caller follows; answers the picked id.
int PartnernyilvantartasFuttatasa(int elsoKijeloltId, const QString& keresoSzoveg, const QString& keresettNev)
{
    // Refusal answers 0, the same as a cancelled pick, and comes before either window is built.
    if (!TorzsNyilvantartasNyithato(QStringLiteral("PARTNERNYILV_BELEP"), PartnernyilvForm()))
        return 0;
    TPartnerSzuresForm szures;
    // The criteria are cleared first and the status is set afterwards, so the clearing cannot undo
    // it. Status 0 gives the list of active partners.
    szures.SzuresTorlese();
    szures.SetStatusz(0);
    // The register keeps a bare pointer to szures. Since szures is declared first, it is destroyed
    // last and outlives the register.
    TPartnernyilvForm nyilv(&szures);
    TorzsKeresesBeallitasa(nyilv, elsoKijeloltId, keresoSzoveg, keresettNev);
    return TorzsNyilvantartasFuttatasa(nyilv);
}

} // namespace

TPartnernyilvForm* PartnernyilvForm()
{
    return TEgyPeldany<TPartnernyilvForm>::Peldany();
}

int PartnerValasztas(QWidget*, int elsoKijeloltId, const QString& keresoSzoveg, const QString& keresettNev)
{
    // Negative ids are raised to 0, because -1 is how PartnernyilvantartasMegnyitasa asks for the
    // plain register. So -1 becomes 0 and opens a picker positioned by name, while 57 stays 57.
    return PartnernyilvantartasFuttatasa(qMax(0, elsoKijeloltId), keresoSzoveg, keresettNev);
}

// The answered id is dropped, as nobody is waiting for a choice here.
void PartnernyilvantartasMegnyitasa(QWidget*)
{
    PartnernyilvantartasFuttatasa(-1, QString(), QString());
}

// The base receives its four data functions by position: delete, mass delete, restore, mass
// restore. Swapping two would still compile if their types agree, and the menu items would then do
// each other's work.
TPartnernyilvForm::TPartnernyilvForm(TPartnerSzuresForm* szures, QWidget* parent)
    : TTorzsNyilvantartas(
        {PartnerTorlese, PartnerTomegesTorles, PartnerRejtettAllapotVisszavonasa, PartnerTomegesVisszaallitas}, parent),
      m_szures(szures)
{
    SzuroKotese(m_szures, PartnerStatuszMind);
    setObjectName(QStringLiteral("PartnernyilvForm"));
    // From here on PartnernyilvForm() answers this window, and that is what
    // PartnernyilvantartasFuttatasa checks before opening another. The destructor signs it off.
    TEgyPeldany<TPartnernyilvForm>::Bejelentkezes(this);
    // Defaults only; MegnyitasElott replaces them with the names from the settings.
    ArkategoriaNevek = {QStringLiteral("1. egységár"), QStringLiteral("2. egységár"), QStringLiteral("3. egységár")};
    HelyiMenuFejlec = QStringLiteral("Partnerhez kapcsolódó műveletek:");
    RendezettMezo = QStringLiteral("SZLANEV");

    Modell()->SetOszlopok(PartnerOszlopok());
    Modell()->SzamitottErtek = [this](int sor, const QString& mezo) { return SzamitottMezo(sor, mezo); };

    // One set of rights and captions serves the three action builders and, at the end, the delete
    // menu, so it has to be complete before the first builder is called.
    TTorzsMuveletSzovegek s;
    s.JogUj = QStringLiteral("PARTNER_UJ");
    s.JogMegtekint = QStringLiteral("PARTNER_MEGTEKINT");
    s.JogTorol = QStringLiteral("PARTNER_TOROL");
    s.UjFelirat = QStringLiteral("Új partner rögzítése");
    s.UjGomb = QStringLiteral("Új partner");
    s.TomegesTorlesFelirat = QStringLiteral("Táblázatban látható összes partner törlése");
    s.KijeloltTorlesFelirat = QStringLiteral("Kijelölt partner törlése");
    s.NyomtatasJog = QStringLiteral("PARTNERLISTA_NYOMTATAS");
    s.EgyebGombKep = QStringLiteral("beallitasok");
    s.ExcelFajta = TExcelNyilvantartas::Partner;
    s.ExcelMegjegyzesFelirat = QStringLiteral(
        "A táblázatban látható oszlopok és a partner adatlapján lévő megjegyzések");
    s.RejtettKijeloltFelirat = QStringLiteral("Kijelölt partnernél");
    s.RejtettOsszesFelirat = QStringLiteral("Táblázatban látható összes rejtett partnernél");
    const QString etikettAlmenu = QStringLiteral("Etikett nyomtatás");

    QList<TNyilvMuvelet> t = SzerkesztoMuveletek(s);
    t << ListaMuveletek(s);
    t << RejtettMuveletek(s);

    t << MuveletLeiras("BoritekAct", QStringLiteral("Boríték címzése"), QKeySequence(Qt::CTRL | Qt::Key_B),
                       {QStringLiteral("BORITEK_CIMZESE")});
    // t.last() is the action appended just above. These assignments must directly follow their own
    // append, or another action would get the texts.
    t.last().Egyeb = t.last().Felirat;
    t.last().Helyi = t.last().Felirat;

    t << MuveletLeiras("EtikettPartnerAct", QStringLiteral("Kiválasztott partnernek"), {},
                       {QStringLiteral("PARTNER_ETIKETT")}, true);
    t.last().Egyeb = t.last().Felirat;
    t.last().EgyebAlmenu = etikettAlmenu;
    // The short caption says only "to the selected partner", which is clear under the label
    // printing submenu. The local menu entry has no such heading, so it names the label printing
    // itself.
    t.last().Helyi = QStringLiteral("Etikett nyomtatás a partnernek");
    t << MuveletLeiras("EtikettTablazatAct", QStringLiteral("Aktuális táblázat alapján"), {},
                       {QStringLiteral("PARTNER_ETIKETT")}, true);
    t.last().Egyeb = t.last().Felirat;
    t.last().EgyebAlmenu = etikettAlmenu;

    // The list is refreshed only after an accepted import; a cancelled wizard leaves it as it is.
    // The actions below capture this lambda by value, because it is a local of the constructor and
    // they run long after that has returned.
    const auto importalas = [this](TImportTipus tipus) {
        TPartnerImportForm f(tipus, this);
        if (f.exec() == QDialog::Accepted)
            FrissitesGomb();
    };
    t << MuveletLeiras("ImportUjAct", QStringLiteral("Új partnerek beemelése"), {},
                       {QStringLiteral("PARTNER_XLS_IMPORT")});
    t.last().Egyeb = t.last().Felirat;
    t.last().Vegrehajtas = [importalas] { importalas(TImportTipus::Uj); };
    // updating existing partners also needs the right to modify them
    t << MuveletLeiras("ImportModositasAct", QStringLiteral("Meglévő partnerek adatainak frissítése"), {},
                       {QStringLiteral("PARTNER_XLS_IMPORT"), QStringLiteral("PARTNER_MODOSIT")});
    t.last().Egyeb = t.last().Felirat;
    t.last().Vegrehajtas = [importalas] { importalas(TImportTipus::Modositas); };

    t << BizonylatNezetek(QStringLiteral("Partner bizonylatainak áttekintése"), {});
    t << FrissitesMuvelet();

    // Handlers are attached by action name, and the loop takes references so that they land in t
    // itself. NyomtatasAct comes from one of the base builders, so a name changed there would
    // silently lose its handler here. This has to happen before t is passed to
    // MuveletekHozzaadasa.
    for (TNyilvMuvelet& m : t) {
        if (m.Nev == u"NyomtatasAct")
            m.Vegrehajtas = [this] { ListaNyomtatasa(); };
        else if (m.Nev == u"EtikettPartnerAct")
            m.Vegrehajtas = [this] { EtikettNyomtatas(false); };
        else if (m.Nev == u"EtikettTablazatAct")
            m.Vegrehajtas = [this] { EtikettNyomtatas(true); };
    }
    MuveletekHozzaadasa(t);
    Felepites(QStringLiteral("Partnernyilvántartás"), QStringLiteral("BigPartnerek"));
    TorlesMenuKeszites(s);
}

// Pairs with Bejelentkezes in the constructor; without it the next opening would still find a
// register.
TPartnernyilvForm::~TPartnernyilvForm()
{
    TEgyPeldany<TPartnernyilvForm>::Kijelentkezes(this);
}

// Static, so the same text is available without a window; Szovegek passes it to the base.
QString TPartnernyilvForm::HivatkozottUzenet()
{
    return QStringLiteral("Ez a partner véglegesen nem törölhető, mert a rendszerben hivatkozás történik rá!\r"
                          "A partner státusza rejtettre állítva, így alapesetben nem lesz látható!");
}

QString TPartnernyilvForm::TempTabla() const
{
    return PartnerTempTabla;
}

QString TPartnernyilvForm::GridParameterKulcs() const
{
    return QStringLiteral("Partnernyilvantartas");
}

QString TPartnernyilvForm::NevMezo() const
{
    return QStringLiteral("SZLANEV");
}

QString TPartnernyilvForm::FejlecSzoveg(int sorokSzama) const
{
    return QStringLiteral("Partnernyilvántartás (%1 partner)").arg(sorokSzama);
}

// Reads the settings anew for an opening, so changed price names or a changed mode take effect
// without touching the constructor. The mode counts as mixed when the setting contains "MIXED-":
// "MIXED-PAPER" gives true, the default "PAPER" false. It must run before TempTablaKeszites and
// OszlopokIgazitasa, which use the flag.
void TPartnernyilvForm::MegnyitasElott()
{
    VegyesZododozas
        = GetBeallitas(QStringLiteral("Zododozasi mod"), QStringLiteral("PAPER")).contains(QStringLiteral("MIXED-"));
    ArkategoriaNevek = {GetBeallitas(QStringLiteral("1.egységár név"), QStringLiteral("1. egységár")),
                        GetBeallitas(QStringLiteral("2.egységár név"), QStringLiteral("2. egységár")),
                        GetBeallitas(QStringLiteral("3.egységár név"), QStringLiteral("3. egységár"))};
    RendezettMezo = QStringLiteral("SZLANEV");
}

// Holds the source of the latest rebuild; before the first TempTablaKeszites it is still
// default-constructed.
TNyilvForras TPartnernyilvForm::ListaForras() const
{
    return m_forras;
}

// Builds the list from the current criteria of the filter dialog and keeps its source for
// ListaForras. The answer tells whether the list is filtered, and leiras is handed on for the
// description of the filter.
bool TPartnernyilvForm::TempTablaKeszites(QStringList& leiras)
{
    const TTorzsNyilvLista l = PartnerNyilvEpites(DataModule1().MainConnection(), m_szures->SzuroAdatok(),
                                                  VegyesZododozas, MegjegyzesekIs, leiras);
    m_forras = l.Forras;
    return l.Szurt;
}

// The saved layout is ignored for this column: the mode alone decides, and it is set both ways, so
// a column hidden earlier comes back in mixed mode. The index is negative if the column is not in
// the model.
void TPartnernyilvForm::OszlopokIgazitasa(const QString&)
{
    const int c = Modell()->OszlopIndex(kCalcZododozasiMod);
    if (c >= 0)
        Racs()->setColumnHidden(c, !VegyesZododozas);
}

QString TPartnernyilvForm::SzamitottMezo(int sor, const QString& mezo) const
{
    if (mezo == kCalcArkategoria) {
        // Ids 1 to 3 map to array places 0 to 2, so 2 gives the second name. A null or non-numeric
        // value turns into 0 and, like 4, gives an empty cell instead of reading outside the
        // array.
        const int k = Modell()->Ertek(sor, QStringLiteral("ARKATEGID")).toInt();
        return k >= 1 && k <= 3 ? ArkategoriaNevek[static_cast<std::size_t>(k - 1)] : QString();
    }
    if (mezo == kCalcZododozasiMod) {
        // Trimmed, so that a padded "P " still matches. Codes other than P and E fall through to
        // the empty text at the end.
        const QString m = Modell()->Ertek(sor, QStringLiteral("ZODODOZASIMOD")).toString().trimmed();
        if (m == u"P")
            return QStringLiteral("Papír");
        if (m == u"E")
            return QStringLiteral("E-számla");
    }
    return {};
}

// The quick search is stored in the filter dialog, not here, so the next rebuild picks it up along
// with the other criteria.
void TPartnernyilvForm::VillamSzuresBeallitas(const QString& szoveg, int mod)
{
    m_szures->SetNevSzures(szoveg, mod);
}

void TPartnernyilvForm::ListaNyomtatasa()
{
    if (!NyomtatoEllenorzes())
        return;
    TPartnernyomtForm f(this);
    f.Adat = std::make_shared<NyilvModellAdatforras>(*Modell());
    // isHidden looks at the indicator's own state, so the answer does not depend on whether its
    // parent window is on screen.
    f.Szurt = !szurtlistajelzo->isHidden();
    f.SzuresLeiras = SzuresLeiras;
    f.exec();
}

// With tablazat the labels follow the rows of the table, otherwise the selected partner. The id is
// taken before the dialog opens and used again afterwards, because an id still finds the partner
// if the row numbers have changed.
void TPartnernyilvForm::EtikettNyomtatas(bool tablazat)
{
    const int id = AktualisId();
    TPartnerEtikettForm f(this);
    f.TablazatAlapjan = tablazat;
    f.Adat = std::make_shared<NyilvModellAdatforras>(*Modell());
    f.AktualisSor = Modell()->SorAzonositobol(id);
    f.exec();
    Pozicionalas(id);
}

void TPartnernyilvForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("partnernyilvantartas.htm"));
}

TTorzsSzovegek TPartnernyilvForm::Szovegek() const
{
    TTorzsSzovegek s;
    s.NevMezo = QStringLiteral("SZLANEV");
    s.TorlesKerdes = QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné ezt a partnert?");
    // %1 is the place of the number of partners and must survive any rewording.
    s.TomegesTorlesKerdes = QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné a táblázatban látható %1 "
                                           "partnert?");
    s.TomegesTorlesTajekoztato = QStringLiteral(
        "Azok a partnerek, amelyekre nem történt hivatkozás véglegesen törlésre kerülnek! A "
        "hivatkozással rendelkező partnerek státuszai rejtettre lesznek állítva és nem törlődnek a "
        "rendszerből!\r\nBiztos benne, hogy elindítja a tömeges törlés folyamatot?");
    s.TorlesFolyamatban = QStringLiteral("Partnerek törlése folyamatban...");
    s.TomegesVisszaallitasKerdes = QStringLiteral("Biztos benne, hogy a táblázatban látható összes rejtett partner "
                                                  "állapotát aktívra állítja?");
    s.HivatkozottUzenet = HivatkozottUzenet();
    return s;
}

// A new editor is built for each call, so nothing typed earlier carries over. The saved id goes
// back to the caller through mentettId.
bool TPartnernyilvForm::SzerkesztoAblakFuttatasa(int modositandoId, int masolandoId, int& mentettId)
{
    TPartnerszerkForm szerk;
    return SzerkesztoExec(szerk, kHivoForm, modositandoId, masolandoId, mentettId);
}
