/*
 * Runs the partner register as a modal window, either for plain browsing or for picking one
 * partner. PartnernyilvantartasFuttatasa checks the right to enter, creates the filter dialog and
 * the register that uses it, runs the window and closes its model. The constructor describes the
 * columns and the actions as data, and most commands reach their handler through the action's
 * lambda. TempTablaKeszites turns the filter dialog's state into conditions for the temporary
 * table. Handlers that change partners or the filter first set VisszaallitandoId and then call
 * Frissites, so the refresh knows which row to return to.
 */
#include "masterdata/partnernyilv.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

#include "core/beallitasok.h"
#include "core/datamodule.h"
#include "core/jogosultsag.h"
#include "core/ui/folyamatban.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "masterdata/partnerszerk.h"
#include "masterdata/partnerszures.h"
#include "masterdata/partnerszuresform.h"
#include "masterdata/torzsnyilvlogika.h"

namespace {

// Points to the register that currently exists, or is null. It doesn't own the window: the
// constructor fills it and the destructor empties it.
TPartnernyilvForm* g_partnernyilvForm = nullptr;

// These field names must match the entries in PartnerOszlopok, because SzamitottMezo and
// OszlopokIgazitasa find the computed columns by comparing names.
const QString kCalcArkategoria = QStringLiteral("CALCARKATEGORIA");
const QString kCalcZododozasiMod = QStringLiteral("CALCZODODOZASIMOD");
const QString kHivoForm = QStringLiteral("PartnernyilvForm");

// The two Szamitott columns take their text from SzamitottMezo, which derives it from ARKATEGID
// and ZODODOZASIMOD. Those raw codes are listed here too, with width 0.
QList<TNyilvOszlop> PartnerOszlopok()
{
    using F = TNyilvOszlop::Fajta;
    // Short builder for one column; unless told otherwise, a column is plain text and not centred.
    // Field names pass through fromLatin1, so they have to stay within Latin-1, while titles
    // arrive as ready QString values.
    auto o = [](const char* mezo, const QString& cim, int szel, F f = F::Szoveg, bool kozepre = false) {
        TNyilvOszlop x;
        x.Mezo = QString::fromLatin1(mezo);
        x.Cim = cim;
        x.Szelesseg = szel;
        x.Tipus = f;
        x.Kozepre = kozepre;
        return x;
    };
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

// Fills only what the actions have in common. The caller appends the result to the list and sets
// the rest, such as button, menu texts and handler, through t.last().
TNyilvMuvelet MuveletLeiras(const char* nev, const QString& felirat, const QKeySequence& billentyu = {},
                      const QStringList& jogok = {}, bool sorKell = false)
{
    TNyilvMuvelet m;
    m.Nev = QString::fromLatin1(nev);
    m.Felirat = felirat;
    m.Billentyu = billentyu;
    m.Jogok = jogok;
    m.SorKell = sorKell;
    return m;
}

QString NyitvaUzenet(const QWidget* ablak)
{
    return QStringLiteral("Ez a funkció jelenleg nem használható, mert a(z) \"%1\" ablak a háttérben nyitva van!")
        .arg(ablak->windowTitle());
}

// The register opened by the protocol every caller follows; answers the picked id.
int PartnernyilvantartasFuttatasa(int elsoKijeloltId, const QString& keresoSzoveg, const QString& keresettNev)
{
    // A database error during the permission check is shown to the user and then ends the same way
    // as a missing right, with 0, so callers need no handler for this step.
    try {
        if (!JogosultsagEllenorzes(QStringLiteral("PARTNERNYILV_BELEP")))
            return 0;
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        return 0;
    }
    // One register at a time: the editors and the filter dialog are bound to it.
    if (TPartnernyilvForm* nyitott = PartnernyilvForm()) {
        FigyelmeztetoUzenet(NyitvaUzenet(nyitott));
        return 0;
    }
    // The filter dialog has to be declared before the register. The register keeps a bare pointer
    // to it, and locals are destroyed in reverse order, so the filter outlives its user.
    TPartnerSzuresForm szures;
    szures.SzuresTorlese();
    // Set after the reset, so that clearing the filter can't overwrite this status.
    szures.SetStatusz(0);
    TPartnernyilvForm nyilv(&szures);
    nyilv.ElsoKijeloltId = elsoKijeloltId;
    // A negative id means browsing, and zero or more means picking. With 0 both search texts are
    // handed over; with 25, for example, keresoSzoveg is still passed but KeresettNev stays empty,
    // since the partner is already known by id.
    if (elsoKijeloltId >= 0) {
        nyilv.KeresoSzoveg = keresoSzoveg;
        nyilv.KeresettNev = elsoKijeloltId == 0 ? keresettNev : QString();
    }
    const int eredmeny = nyilv.exec();
    // The current row counts only if the window was accepted in picking mode. Cancelling, or any
    // way of leaving the browsing mode, gives 0. The id is read here because the model is closed
    // on the next line.
    const int id = eredmeny == QDialog::Accepted && elsoKijeloltId >= 0 ? nyilv.AktualisId() : 0;
    nyilv.Modell()->Lezaras();
    return id;
}

} // namespace

// Null when no register exists, so callers must test the result.
TPartnernyilvForm* PartnernyilvForm()
{
    return g_partnernyilvForm;
}

// Opens the register for picking and returns 0 if nothing was chosen. Negative ids are raised to
// 0, since a value such as -1 would otherwise switch to browsing mode and the choice would be
// lost.
int PartnerValasztas(QWidget*, int elsoKijeloltId, const QString& keresoSzoveg, const QString& keresettNev)
{
    return PartnernyilvantartasFuttatasa(qMax(0, elsoKijeloltId), keresoSzoveg, keresettNev);
}

// Passes -1 to select browsing mode, where the returned id is always 0 and can be dropped.
void PartnernyilvantartasMegnyitasa(QWidget*)
{
    PartnernyilvantartasFuttatasa(-1, QString(), QString());
}

// The filter dialog is borrowed, not owned, and must live as long as this window. Columns and the
// computed-value callback are set first, then the action list is collected, and the window is
// built from it near the end.
TPartnernyilvForm::TPartnernyilvForm(TPartnerSzuresForm* szures, QWidget* parent)
    : TNyilvantartasAblak(parent), m_szures(szures)
{
    setObjectName(QStringLiteral("PartnernyilvForm"));
    // Only the first instance registers itself; a later one leaves the pointer alone.
    if (!g_partnernyilvForm)
        g_partnernyilvForm = this;
    // Default price names, in force until MegnyitasElott replaces them with the configured ones.
    ArkategoriaNevek = {QStringLiteral("1. egységár"), QStringLiteral("2. egységár"), QStringLiteral("3. egységár")};
    HelyiMenuFejlec = QStringLiteral("Partnerhez kapcsolódó műveletek:");
    RendezettMezo = QStringLiteral("SZLANEV");

    Modell()->SetOszlopok(PartnerOszlopok());
    // The callback captures this window, so the model must not ask for computed values after the
    // window is gone.
    Modell()->SzamitottErtek = [this](int sor, const QString& mezo) { return SzamitottMezo(sor, mezo); };

    const QString jogUj = QStringLiteral("PARTNER_UJ");
    const QString jogMegtekint = QStringLiteral("PARTNER_MEGTEKINT");
    const QString jogTorol = QStringLiteral("PARTNER_TOROL");
    const QString rejtettAlmenu = QStringLiteral("Rejtett állapot visszavonása");
    const QString bizonylatAlmenu = QStringLiteral("Partner bizonylatainak áttekintése");
    const QString etikettAlmenu = QStringLiteral("Etikett nyomtatás");
    // Shared by both actions that undo the hidden state. It looks at the current row, so even the
    // bulk action's visibility depends on whether the selected partner is hidden.
    auto rejtett = [this] { return AktualisRejtett(); };

    QList<TNyilvMuvelet> t;
    t << MuveletLeiras("UjAct", QStringLiteral("Új partner rögzítése"), QKeySequence(Qt::Key_Insert), {jogUj});
    t.last().Gomb = QStringLiteral("Új partner");
    t.last().GombKep = QStringLiteral("Uj");
    // Zero means there is no partner to copy from, so the editor starts a new record; MasolasAct
    // below calls the same method with the current id.
    t.last().Vegrehajtas = [this] { Ujtetel(0); };

    // Unlike copying and deleting, this action doesn't demand a row, because Modositas falls back
    // to UjAct when the list is empty.
    t << MuveletLeiras("ModositasAct", QStringLiteral("Módosítás"), {}, {jogMegtekint});
    t.last().Gomb = QStringLiteral("Módosítás");
    t.last().GombKep = QStringLiteral("Modosit");
    t.last().Helyi = QStringLiteral("Módosítás");
    t.last().Modosito = true;
    t.last().Vegrehajtas = [this] { Modositas(); };

    // Copying reads one partner and creates another, so it asks for both the viewing and the
    // creating right.
    t << MuveletLeiras("MasolasAct", QStringLiteral("Másolás"), QKeySequence(Qt::CTRL | Qt::Key_Insert), {jogUj, jogMegtekint},
                 true);
    t.last().Gomb = QStringLiteral("Másolás");
    t.last().GombKep = QStringLiteral("Masolas");
    t.last().Helyi = QStringLiteral("Másolás");
    t.last().Vegrehajtas = [this] { Ujtetel(AktualisId()); };

    t << MuveletLeiras("TorlesAct", QStringLiteral("Törlés"), QKeySequence(Qt::CTRL | Qt::Key_Delete), {jogTorol}, true);
    t.last().Helyi = QStringLiteral("Törlés");
    t.last().Vegrehajtas = [this] { Torles(); };

    // The toolbar button has its own action because it may offer a choice between single and bulk
    // deletion, while TorlesAct, used by the key and the context menu, goes straight to the single
    // one.
    t << MuveletLeiras("TorlesGombAct", QStringLiteral("Törlés"), {}, {jogTorol}, true);
    t.last().Gomb = QStringLiteral("Törlés");
    t.last().GombKep = QStringLiteral("Torles");
    t.last().Vegrehajtas = [this] { TorlesGomb(); };

    t << MuveletLeiras("TomegesTorlesAct", QStringLiteral("Táblázatban látható összes partner törlése"), {}, {jogTorol}, true);
    t.last().Rendszergazda = true;
    t.last().Vegrehajtas = [this] { TomegesTorles(); };

    t << MuveletLeiras("SzuresAct", QStringLiteral("Szűrés"), QKeySequence(Qt::Key_F4));
    t.last().Gomb = QStringLiteral("Szűrés");
    t.last().GombKep = QStringLiteral("Szures");
    t.last().Vegrehajtas = [this] { Szures(); };

    t << MuveletLeiras("SzuresKiAct", QStringLiteral("Szűrés kikapcsolása"), QKeySequence(Qt::SHIFT | Qt::Key_F4));
    t.last().Vegrehajtas = [this] { SzuresKi(); };

    t << MuveletLeiras("NyomtatasAct", QStringLiteral("Nyomtatás"), QKeySequence(Qt::Key_F9),
                 {QStringLiteral("PARTNERLISTA_NYOMTATAS")}, true);
    t.last().Gomb = QStringLiteral("Nyomtatás");
    t.last().GombKep = QStringLiteral("Nyomtatas");

    t << MuveletLeiras("ExcelAct", QStringLiteral("Excelbe ment"), QKeySequence(Qt::ALT | Qt::Key_X));
    t.last().Gomb = QStringLiteral("Excelbe ment");
    t.last().GombKep = QStringLiteral("Xlskep");

    t << MuveletLeiras("EgyebAct", QStringLiteral("Egyéb"), QKeySequence(Qt::Key_F12));
    t.last().Gomb = QStringLiteral("Egyéb");
    t.last().GombKep = QStringLiteral("beallitasok");
    t.last().Vegrehajtas = [this] { EgyebMenuMegjelenitese(); };

    t << MuveletLeiras("RejtettVisszaAct", QStringLiteral("Rejtett állapot visszavonása"), {}, {jogTorol}, true);
    t.last().Egyeb = QStringLiteral("Kijelölt partnernél");
    t.last().EgyebAlmenu = rejtettAlmenu;
    t.last().Helyi = QStringLiteral("Rejtett állapot visszavonása");
    t.last().Lathato = rejtett;
    t.last().Vegrehajtas = [this] { RejtettAllapotVisszavonasa(); };

    t << MuveletLeiras("TomegesVisszaAct", QStringLiteral("Táblázatban látható összes rejtett partnernél"), {}, {}, true);
    t.last().Rendszergazda = true;
    t.last().Egyeb = t.last().Felirat;
    t.last().EgyebAlmenu = rejtettAlmenu;
    t.last().Lathato = rejtett;
    t.last().Vegrehajtas = [this] { TomegesVisszaallitas(); };

    t << MuveletLeiras("BoritekAct", QStringLiteral("Boríték címzése"), QKeySequence(Qt::CTRL | Qt::Key_B),
                 {QStringLiteral("BORITEK_CIMZESE")});
    t.last().Egyeb = t.last().Felirat;
    t.last().Helyi = t.last().Felirat;

    t << MuveletLeiras("EtikettPartnerAct", QStringLiteral("Kiválasztott partnernek"), {}, {QStringLiteral("PARTNER_ETIKETT")},
                 true);
    t.last().Egyeb = t.last().Felirat;
    t.last().EgyebAlmenu = etikettAlmenu;
    t.last().Helyi = QStringLiteral("Etikett nyomtatás a partnernek");
    t << MuveletLeiras("EtikettTablazatAct", QStringLiteral("Aktuális táblázat alapján"), {},
                 {QStringLiteral("PARTNER_ETIKETT")}, true);
    t.last().Egyeb = t.last().Felirat;
    t.last().EgyebAlmenu = etikettAlmenu;

    t << MuveletLeiras("ImportUjAct", QStringLiteral("Új partnerek beemelése"), {}, {QStringLiteral("PARTNER_XLS_IMPORT")});
    t.last().Egyeb = t.last().Felirat;
    t << MuveletLeiras("ImportModositasAct", QStringLiteral("Meglévő partnerek adatainak frissítése"), {},
                 {QStringLiteral("PARTNER_XLS_IMPORT")});
    t.last().Egyeb = t.last().Felirat;

    // One row for each document view. The rows differ only in action name, label, required right
    // and shortcut; the loop below gives them the same submenu in both the Egyéb and the context
    // menu.
    struct Nezet {
        const char* nev;
        const char16_t* felirat;
        const char* jog;
        QKeySequence billentyu;
    };
    // Labels are UTF-16 literals so that accented letters survive; names and rights are plain
    // ASCII and go through fromLatin1. Only the first view has a shortcut.
    const Nezet nezetek[] = {
        {"ZododokAct", u"Számlák", "ZODODONYILV_BELEP", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"ArajanlatokAct", u"Árajánlatok", "ARAJANLATNYILV_BELEP", {}},
        {"DijbekerokAct", u"Díjbekérők", "DIJBEKERONYILV_BELEP", {}},
        {"SzallitolevelekAct", u"Szállítólevelek", "SZALLITOLEVEL_BELEP", {}},
        {"TeljesitesiIgazolasokAct", u"Teljesítési igazolások", "TIG_BELEP", {}},
        {"BejovoZododokAct", u"Bejövő számlák", "BEJOVOZODODO_BELEP", {}},
    };
    for (const Nezet& n : nezetek) {
        t << MuveletLeiras(n.nev, QString::fromUtf16(n.felirat), n.billentyu, {QString::fromLatin1(n.jog)}, true);
        t.last().Egyeb = t.last().Felirat;
        t.last().EgyebAlmenu = bizonylatAlmenu;
        t.last().Helyi = t.last().Felirat;
        t.last().HelyiAlmenu = bizonylatAlmenu;
    }

    t << MuveletLeiras("FrissitesAct", QStringLiteral("Frissítés"), QKeySequence(Qt::Key_F5));
    t.last().Gomb = QStringLiteral("Frissítés");
    t.last().GombKep = QStringLiteral("Frissit");
    t.last().GombJobbra = true;
    t.last().Vegrehajtas = [this] { FrissitesGomb(); };

    // The actions must be added before Felepites, which builds the window, and MuveletGomb can
    // look up a button only after that.
    MuveletekHozzaadasa(t);
    Felepites(QStringLiteral("Partnernyilvántartás"), QStringLiteral("BigPartnerek"));
    // TorlesGombAct is registered without a key because Ctrl+Delete already belongs to TorlesAct,
    // and Qt treats one shortcut on two actions as ambiguous. The sequence is given to the button
    // separately, if the button exists.
    if (TAlakosGomb* g = MuveletGomb(QStringLiteral("TorlesGombAct")))
        g->SetBillentyu(QKeySequence(Qt::CTRL | Qt::Key_Delete));

    // The window is the menu's parent and so deletes it. The entries start the actions by name
    // rather than calling the handlers directly, so these names must match the ones registered
    // above.
    m_torlesMenu = new QMenu(this);
    m_torlesMenu->setObjectName(QStringLiteral("TorlesMenu"));
    connect(m_torlesMenu->addAction(QStringLiteral("Kijelölt partner törlése")), &QAction::triggered, this,
            [this] { MuveletFuttatas(QStringLiteral("TorlesAct")); });
    connect(m_torlesMenu->addAction(QStringLiteral("Táblázatban látható összes partner törlése")), &QAction::triggered,
            this, [this] { MuveletFuttatas(QStringLiteral("TomegesTorlesAct")); });
}

// The comparison keeps an instance that never registered itself from clearing the pointer of the
// one that did.
TPartnernyilvForm::~TPartnernyilvForm()
{
    if (g_partnernyilvForm == this)
        g_partnernyilvForm = nullptr;
}

QString TPartnernyilvForm::HivatkozottUzenet()
{
    return QStringLiteral("Ez a partner véglegesen nem törölhető, mert a rendszerben hivatkozás történik rá!\r"
                          "A partner státusza rejtettre állítva, így alapesetben nem lesz látható!");
}

QString TPartnernyilvForm::TomegesTorlesHibaUzenet()
{
    return QStringLiteral("A tömeges törlés művelet nem sikerült!\r\nPróbálja meg ismét a folyamatot, illetve a "
                          "Szűrés funkció használatával szükség esetén több lépcsőben végezze el a tömeges törlést!");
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

// Reads the settings that the columns and the filter rely on. VegyesZododozas becomes true only if
// the setting contains "MIXED-"; the default "PAPER" gives false. Sorting also goes back to the
// name.
void TPartnernyilvForm::MegnyitasElott()
{
    VegyesZododozas =
        GetBeallitas(QStringLiteral("Zododozasi mod"), QStringLiteral("PAPER")).contains(QStringLiteral("MIXED-"));
    ArkategoriaNevek = {GetBeallitas(QStringLiteral("1.egységár név"), QStringLiteral("1. egységár")),
                        GetBeallitas(QStringLiteral("2.egységár név"), QStringLiteral("2. egységár")),
                        GetBeallitas(QStringLiteral("3.egységár név"), QStringLiteral("3. egységár"))};
    RendezettMezo = QStringLiteral("SZLANEV");
}

// Collects the SQL-side conditions in a local list and the readable descriptions in the caller's
// list, then builds the temporary table from the conditions. The return value comes from
// PartnerSzuresFeltetelek and tells whether a filter is in force.
bool TPartnernyilvForm::TempTablaKeszites(QStringList& leiras)
{
    QStringList feltetelek;
    const bool szurt = PartnerSzuresFeltetelek(m_szures->SzuroAdatok(), VegyesZododozas, feltetelek, leiras);
    PartnerTempTablaKeszites(DataModule1().MainConnection(), MegjegyzesekIs, feltetelek);
    return szurt;
}

// The invoice type column is shown only with mixed invoicing. The index check covers the case
// where the column isn't in the model.
void TPartnernyilvForm::OszlopokIgazitasa(const QString&)
{
    const int c = Modell()->OszlopIndex(kCalcZododozasiMod);
    if (c >= 0)
        Racs()->setColumnHidden(c, !VegyesZododozas);
}

// Supplies the text of the two computed columns and an empty string for other fields or unknown
// codes. Price categories run from 1 to 3 while the array starts at 0: code 2 reads element 1, by
// default "2. egységár", and 0, 4 or a non-numeric value gives an empty text.
QString TPartnernyilvForm::SzamitottMezo(int sor, const QString& mezo) const
{
    if (mezo == kCalcArkategoria) {
        const int k = Modell()->Ertek(sor, QStringLiteral("ARKATEGID")).toInt();
        return k >= 1 && k <= 3 ? ArkategoriaNevek[static_cast<std::size_t>(k - 1)] : QString();
    }
    if (mezo == kCalcZododozasiMod) {
        // Trimmed first, so a code padded with spaces, such as "P ", is still recognised.
        const QString m = Modell()->Ertek(sor, QStringLiteral("ZODODOZASIMOD")).toString().trimmed();
        if (m == u"P")
            return QStringLiteral("Papír");
        if (m == u"E")
            return QStringLiteral("E-számla");
    }
    return {};
}

bool TPartnernyilvForm::AktualisRejtett() const
{
    return AktualisErtek(QStringLiteral("TOROLT")).toString().trimmed() == u"T";
}

// Writes the quick search into the same filter dialog that TempTablaKeszites reads, so it combines
// with the other conditions. It doesn't refresh the list itself.
void TPartnernyilvForm::VillamSzuresBeallitas(const QString& szoveg, int mod)
{
    m_szures->SetNevSzures(szoveg, mod);
}

void TPartnernyilvForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("partnernyilvantartas.htm"));
}

// Goes through the named action instead of calling SzuresKi, so both ways of switching the filter
// off share one route.
void TPartnernyilvForm::SzuresKikapcsolasa()
{
    MuveletFuttatas(QStringLiteral("SzuresKiAct"));
}

void TPartnernyilvForm::Ujtetel(int masolandoId)
{
    SzerkesztoFuttatasa(0, masolandoId);
}

// With no row to edit, starts the new-partner action; going through MuveletFuttatas keeps that
// action's own right, PARTNER_UJ, in play.
void TPartnernyilvForm::Modositas()
{
    if (!VanSor()) {
        MuveletFuttatas(QStringLiteral("UjAct"));
        return;
    }
    SzerkesztoFuttatasa(AktualisId(), 0);
}

// Common path for new, edit and copy: 0 and 0 open a blank record, an id in the first argument
// edits that partner, and an id in the second creates a new one from it. The caller passes at most
// one nonzero id.
void TPartnernyilvForm::SzerkesztoFuttatasa(int modositandoId, int masolandoId)
{
    TPartnerszerkForm szerk;
    szerk.ModositandoId = modositandoId;
    szerk.MasolandoId = masolandoId;
    szerk.HivoForm = kHivoForm;
    szerk.Nyilvantartas = this;
    if (szerk.exec() != QDialog::Accepted) {
        // A save made while browsing stands even when the editor is left with Cancel.
        if (szerk.MentettId > 0) {
            // After Cancel the register's own current row is kept, not the last saved partner. If
            // nothing was saved, the list isn't rebuilt at all.
            VisszaallitandoId = AktualisId();
            Frissites();
        }
        return;
    }
    // After OK the refresh should return to the partner just saved, which for a new record is an
    // id the list hasn't shown yet.
    VisszaallitandoId = szerk.MentettId;
    // When a partner was created or copied while picking, focus moves to the grid, where the new
    // row can be chosen.
    if (Picker() && modositandoId == 0)
        Racs()->setFocus();
    Frissites();
}

// The id and name are taken before the question is asked and used to the end. PartnerTorlese may
// hide a referenced partner instead of deleting it, and only then does the user get the
// explanation.
void TPartnernyilvForm::Torles()
{
    const int id = AktualisId();
    const QString nev = AktualisErtek(QStringLiteral("SZLANEV")).toString();
    if (!IgenNemKerdes(QStringLiteral("Törlés (%1)").arg(nev),
                       QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné ezt a partnert?")))
        return;
    if (PartnerTorlese(DataModule1().MainConnection(), id) == TorlesEredmeny::Rejtve)
        FigyelmeztetoUzenet(HivatkozottUzenet());
    VisszaallitandoId = id;
    Frissites();
}

// With fewer than two rows, deleting the selected partner and deleting the whole list would mean
// the same, so the menu is skipped.
void TPartnernyilvForm::TorlesGomb()
{
    if (Modell()->rowCount() < 2) {
        MuveletFuttatas(QStringLiteral("TorlesAct"));
        return;
    }
    MenuFelugrasztasa(m_torlesMenu);
}

// Asks three separate questions: the number of partners, whether anyone else is using the program,
// and what happens to referenced ones. A single No leaves before the database is touched.
void TPartnernyilvForm::TomegesTorles()
{
    const QString cim = QStringLiteral("Tömeges törlés");
    if (!IgenNemKerdes(cim, QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné a táblázatban látható %1 "
                                           "partnert?")
                                .arg(Modell()->rowCount())))
        return;
    if (!IgenNemKerdes(cim, QStringLiteral("FONTOS! Ezt a műveletet akkor javasolt elvégezni, ha senki más nincs "
                                           "belépve a programba!\r\nBiztos benne, hogy jelenleg csak és kizárólag Ön "
                                           "használja a rendszert?")))
        return;
    if (!IgenNemKerdes(cim, QStringLiteral("Azok a partnerek, amelyekre nem történt hivatkozás véglegesen törlésre "
                                           "kerülnek! A hivatkozással rendelkező partnerek státuszai rejtettre lesznek "
                                           "állítva és nem törlődnek a rendszerből!\r\nBiztos benne, hogy elindítja "
                                           "a tömeges törlés folyamatot?")))
        return;
    // The flag carries the outcome out of the inner block. That block ends the life of munka
    // before a message box opens, so the progress notice and the result don't overlap.
    bool sikerult = false;
    {
        FolyamatbanMunka munka(this, QStringLiteral("Partnerek törlése folyamatban..."));
        try {
            PartnerTomegesTorles(DataModule1().MainConnection());
            sikerult = true;
        } catch (const AdatbazisHiba&) {
            sikerult = false;
        }
    }
    if (sikerult) {
        InformacioUzenet(QStringLiteral("A tömeges törlés művelet sikeresen befejeződött!"));
        // Referenced partners have only been hidden, so the status filter is switched to
        // PartnerStatuszMind before the refresh rebuilds the list. After a failure the filter
        // stays as it was.
        m_szures->SetStatusz(PartnerStatuszMind);
    } else {
        FigyelmeztetoUzenet(TomegesTorlesHibaUzenet());
    }
    // Zero because the previously selected partner may be gone; the list is rebuilt after a
    // failure too.
    VisszaallitandoId = 0;
    Frissites();
}

// Acts on the selected partner without asking and then returns to the same id.
void TPartnernyilvForm::RejtettAllapotVisszavonasa()
{
    const int id = AktualisId();
    PartnerRejtettAllapotVisszavonasa(DataModule1().MainConnection(), id);
    VisszaallitandoId = id;
    Frissites();
}

// Confirmed once, then run on the whole list. A database error only changes the message; the
// refresh follows either way.
void TPartnernyilvForm::TomegesVisszaallitas()
{
    if (!IgenNemKerdes(QStringLiteral("Tömeges visszaaktíválás"),
                       QStringLiteral("Biztos benne, hogy a táblázatban látható összes rejtett partner állapotát "
                                      "aktívra állítja?")))
        return;
    try {
        PartnerTomegesVisszaallitas(DataModule1().MainConnection());
        InformacioUzenet(QStringLiteral("A tömeges visszaállítás művelet sikeresen befejeződött!"));
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(QStringLiteral("A tömeges visszaállítás művelet nem sikerült!"));
    }
    VisszaallitandoId = 0;
    Frissites();
}

// Leaving the dialog without accepting it skips the refresh, so the list stays as it is. After a
// new filter the old row may no longer be listed, hence the 0.
void TPartnernyilvForm::Szures()
{
    if (m_szures->exec() != QDialog::Accepted)
        return;
    VisszaallitandoId = 0;
    Frissites();
    Racs()->setFocus();
}

void TPartnernyilvForm::SzuresKi()
{
    m_szures->SzuresTorlese();
    VisszaallitandoId = 0;
    Frissites();
}

// The current id is stored only if there is a row; on an empty list the earlier VisszaallitandoId
// is left unchanged.
void TPartnernyilvForm::FrissitesGomb()
{
    if (VanSor())
        VisszaallitandoId = AktualisId();
    Frissites();
}
