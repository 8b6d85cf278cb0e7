/*
 * Opens the product register, either to pick a product or to browse a filtered list, and shows the
 * current product's photo in a small box over the grid. Both entry functions fill a
 * TermekMegnyitas and hand it to one routine, which builds the filter form and the register and
 * runs it. The class supplies the product-specific parts to TTorzsNyilvantartas: columns, actions,
 * texts and the source of the list. TempTablaKeszites keeps the price and source data of the list
 * it built, which ListaForras and OszlopokIgazitasa use afterwards. The photo box is fed by a
 * timer that compares the current row's id with the one last looked up.
 */
#include "masterdata/ui/termeknyilv.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include "core/beallitasok.h"
#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "core/ui/kepgalleria.h"
#include "core/ui/keptar.h"
#include "core/ui/egypeldany.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "masterdata/ui/afacsopmod.h"
#include "masterdata/ui/atarazas.h"
#include "masterdata/ui/listanyomtform.h"
#include "masterdata/ui/termekimport.h"
#include "masterdata/ui/termekszerk.h"
#include "masterdata/termekszures.h"
#include "masterdata/ui/termekszuresform.h"

namespace {

const QString kHivoForm = QStringLiteral("TermeknyilvForm");
const QString kBeallitasSzakasz = QStringLiteral("Beállítások");
// Read by GyorsnezetBekapcsolva and written by the switch-off action. Changing the text would
// leave stored choices unread, and the default would apply again.
const QString kGyorsnezetKulcs = QStringLiteral("Kép gyorsnézet terméktörzs");
const QString kMegnevezes = QStringLiteral("MEGNEVEZES");
// With the margin of 2 on each side, 154 by 154 pixels remain for the photo.
constexpr int kKepDobozMeret = 158;
constexpr int kKepMargo = 2;
// Four times the 7-pixel line under the window header.
constexpr int kKepDobozTavolsag = 28;
// Milliseconds between two looks at the current row, so a photo may follow the selection with up
// to half a second's delay.
constexpr int kKepIdozites = 500;

// The field names are the keys by which the rest of the class finds its columns. OszlopokIgazitasa
// skips a name it can't find without any message, so a rename here has to be carried through there
// as well. The price captions are starting values, replaced there by the configured price names.
QList<TNyilvOszlop> TermekOszlopok()
{
    using F = TNyilvOszlop::Fajta;
    // A wrapper lambda lets the rows below leave out the optional trailing arguments, which a
    // plain function pointer would not allow.
    const auto o = [](auto&&... a) { return TTorzsNyilvantartas::OszlopLeiras(a...); };
    return {
        o("ID", QStringLiteral("Sorszám"), 6, F::Szam),
        o("MEGNEVEZES", QStringLiteral("Megnevezés"), 75),
        o("NETTOAR", QStringLiteral("Nettó ár"), 16, F::Penz),
        o("BRUTTOAR", QStringLiteral("Bruttó ár"), 16, F::Penz),
        o("NETTOAR2", QStringLiteral("2. Nettó ár"), 13, F::Penz),
        o("BRUTTOAR2", QStringLiteral("2. Bruttó ár"), 13, F::Penz),
        o("NETTOAR3", QStringLiteral("3. Nettó ár"), 13, F::Penz),
        o("BRUTTOAR3", QStringLiteral("3. Bruttó ár"), 13, F::Penz),
        o("AFAKULCS", QStringLiteral("ÁFA"), 5, F::Szoveg, true),
        o("MEE", QStringLiteral("Mee."), 5, F::Szoveg, true),
        o("TCSOP1", QStringLiteral("Csoport"), 30),
        o("TERMEKKOD", QStringLiteral("Termékkód"), 13),
        o("VTSZ", QStringLiteral("Vtsz/Szj/Teszor"), 12),
        o("TOROLT", QStringLiteral("Törölt (inaktív)"), 0),
        o("AFAKOD", QStringLiteral("AFAKOD"), 0, F::Szam),
        o("BUILDNO", QStringLiteral("BUILDNO"), 0, F::Szam),
        o("MEGJEGYZESSZLA", QStringLiteral("Számla megjegyzés"), 0),
        o("MEGJEGYZES", QStringLiteral("Megjegyzés"), 0),
    };
}

void KepGalleriaMegnyitasa(QWidget* hivo, const QPixmap& kep)
{
    TKepGalleriaForm nezo(hivo);
    nezo.SetKep(kep);
    nezo.exec();
}

// Carries the request of both entry functions. ElsoKijeloltId also decides the mode: 0 or more
// means picking, the default -1 means browsing. RendezoMezo is used when picking, Preset and
// IdLista when browsing.
struct TermekMegnyitas {
    int ElsoKijeloltId = -1;
    QString KeresoSzoveg;
    QString KeresettNev;
    QString RendezoMezo;
    QString Preset;
    QString IdLista;
};

// The register opened by the protocol every caller follows; answers the picked id.
int TermeknyilvantartasFuttatasa(QWidget* hivo, const TermekMegnyitas& m)
{
    // A refused opening answers 0, so callers have to treat 0 as no product picked.
    if (!TorzsNyilvantartasNyithato(QStringLiteral("TERMEKNYILV_BELEP"), TermeknyilvForm()))
        return 0;
    const bool picker = m.ElsoKijeloltId >= 0;
    // Declared before the register on purpose of lifetime: nyilv keeps a plain pointer to it, and
    // locals are destroyed in reverse order, so the filter outlives the register.
    TTermekSzuresForm szures;
    // Has to come before the settings below, which it could otherwise undo.
    szures.SzuresTorlese();
    if (picker) {
        szures.SetStatusz(0);
    } else {
        szures.TermekIdLista = m.IdLista;
        szures.DuplaMegnevezes = m.Preset == u"DUPLA_MEGNEVEZES";
        szures.DuplaTermekkod = m.Preset == u"DUPLA_TERMEKKOD";
        // The status is set for a plain opening alone. A search for duplicates or a given id list
        // leaves it as SzuresTorlese left it.
        if (!szures.DuplaMegnevezes && !szures.DuplaTermekkod && m.IdLista.isEmpty())
            szures.SetStatusz(0);
    }
    TTermeknyilvForm nyilv(&szures, hivo);
    TorzsKeresesBeallitasa(nyilv, m.ElsoKijeloltId, m.KeresoSzoveg, m.KeresettNev);
    if (picker) {
        nyilv.RendezoMezo = m.RendezoMezo;
    } else if (m.Preset.contains(QStringLiteral("DUPLA"))) {
        // Takes everything after the first underscore, so "DUPLA_TERMEKKOD" gives TERMEKKOD, a
        // field name from TermekOszlopok. KezdoOszlop reads it later.
        nyilv.RendezoMezo = m.Preset.section(u'_', 1);
    }
    return TorzsNyilvantartasFuttatasa(nyilv);
}

} // namespace

TTermeknyilvForm* TermeknyilvForm()
{
    // The instance that the constructor signs in and the destructor signs out.
    return TEgyPeldany<TTermeknyilvForm>::Peldany();
}

// Negative ids are raised to 0, since -1 would switch the register to browsing. A caller with no
// product selected yet can therefore pass -1 and still get the picker.
int TermekValasztas(QWidget* hivo, int elsoKijeloltId, const QString& keresoSzoveg, const QString& keresettNev,
                    const QString& rendezoMezo)
{
    TermekMegnyitas m;
    m.ElsoKijeloltId = qMax(0, elsoKijeloltId);
    m.KeresoSzoveg = keresoSzoveg;
    m.KeresettNev = keresettNev;
    m.RendezoMezo = rendezoMezo;
    return TermeknyilvantartasFuttatasa(hivo, m);
}

// Leaves ElsoKijeloltId at -1, which means browsing, and drops the returned id.
void TermeknyilvantartasMegnyitasa(QWidget* hivo, const QString& preset, const QString& idLista)
{
    TermekMegnyitas m;
    m.Preset = preset;
    m.IdLista = idLista;
    TermeknyilvantartasFuttatasa(hivo, m);
}

// The order matters. The columns and actions are handed over before Felepites, and the photo box
// comes after it because it needs the finished grid as its parent. KepUres uses both the box and
// its label, so it follows their creation. The timer is just prepared here; MegnyitasElott starts
// it.
TTermeknyilvForm::TTermeknyilvForm(TTermekSzuresForm* szures, QWidget* parent)
    : TTorzsNyilvantartas(
        {TermekTorlese, TermekTomegesTorles, TermekRejtettAllapotVisszavonasa, TermekTomegesVisszaallitas}, parent),
      m_szures(szures)
{
    SzuroKotese(m_szures, TermekValasztasMind);
    setObjectName(QStringLiteral("TermeknyilvForm"));
    TEgyPeldany<TTermeknyilvForm>::Bejelentkezes(this);
    HelyiMenuFejlec = QStringLiteral("Tételhez kapcsolódó műveletek:");
    RendezettMezo = kMegnevezes;
    // KepMegnyitasa shows the photo through this hook and does nothing when the hook is empty.
    KepMegjelenito = [this](const QPixmap& kep) { KepGalleriaMegnyitasa(this, kep); };

    Modell()->SetOszlopok(TermekOszlopok());

    TTorzsMuveletSzovegek s;
    s.JogUj = QStringLiteral("TERMEK_UJ");
    s.JogMegtekint = QStringLiteral("TERMEK_MEGTEKINT");
    s.JogTorol = QStringLiteral("TERMEK_TOROL");
    s.UjFelirat = QStringLiteral("Új tétel rögzítése");
    s.UjGomb = QStringLiteral("Új tétel");
    s.TomegesTorlesFelirat = QStringLiteral("Táblázatban látható összes termék törlése");
    s.KijeloltTorlesFelirat = QStringLiteral("Kijelölt termék törlése");
    s.NyomtatasJog = QStringLiteral("TERMEKLISTA_NYOMTATAS");
    s.EgyebGombKep = QStringLiteral("beallitasok");
    s.ExcelFajta = TExcelNyilvantartas::Termek;
    s.ExcelMegjegyzesFelirat = QStringLiteral(
        "A táblázatban látható oszlopok és a termék adatlapján lévő megjegyzések");
    s.RejtettKijeloltFelirat = QStringLiteral("Kijelölt terméknél");
    s.RejtettOsszesFelirat = QStringLiteral("Táblázatban látható összes rejtett terméknél");
    const QString jogArmodositas = QStringLiteral("ARMODOSITAS");

    // The actions are built up in this list, and t.last() below means the one just appended. Each
    // assignment must therefore stay directly after its own append, or it would change another
    // action.
    QList<TNyilvMuvelet> t = SzerkesztoMuveletek(s);
    t << ListaMuveletek(s);
    t << RejtettMuveletek(s);

    t << MuveletLeiras("AfaCsopModAct", QStringLiteral("ÁFA kulcs csoportos módosítása"), {},
                       {QStringLiteral("AFAKULCS_CSOPMOD"), jogArmodositas}, true);
    t.last().Egyeb = t.last().Felirat;
    t.last().Vegrehajtas = [this] {
        // The second argument tells whether the list is filtered, read from the indicator label.
        // isHidden() reports the label's own state, whereas isVisible() would also be false while
        // the window itself is not shown. The list is rebuilt only after the dialog was accepted.
        TAfacsopmodForm f(DataModule1().MainConnection(), !szurtlistajelzo->isHidden(), this);
        if (f.exec() == QDialog::Accepted)
            Frissites();
    };
    t << MuveletLeiras("AtarazasAct", QStringLiteral("Tömeges átárazás"), {},
                       {QStringLiteral("TOMEGES_ATARAZAS"), jogArmodositas}, true);
    t.last().Egyeb = t.last().Felirat;
    t.last().Vegrehajtas = [this] {
        TAtarazasForm f(DataModule1().MainConnection(), !szurtlistajelzo->isHidden(), this);
        if (f.exec() == QDialog::Accepted)
            Frissites();
    };
    // Both import actions capture a copy of this lambda. A reference would dangle, because the
    // local is gone by the time a user starts the action.
    const auto importalas = [this](TImportTipus tipus) {
        TTermekImportForm f(tipus, this);
        if (f.exec() == QDialog::Accepted)
            Frissites();
    };
    t << MuveletLeiras("ImportUjAct", QStringLiteral("Új tételek beemelése Excel-ből"), {},
                       {QStringLiteral("TERMEK_XLS_IMPORT"), jogArmodositas});
    t.last().Egyeb = t.last().Felirat;
    t.last().Vegrehajtas = [importalas] { importalas(TImportTipus::Uj); };
    t << MuveletLeiras("ImportModositasAct", QStringLiteral("Meglévő tételek adatainak (pl. árak) frissítése"), {},
                       {QStringLiteral("TERMEK_XLS_IMPORT"), jogArmodositas});
    t.last().Egyeb = t.last().Felirat;
    t.last().Vegrehajtas = [importalas] { importalas(TImportTipus::Modositas); };

    t << BizonylatNezetek(QStringLiteral("Érintett bizonylatok áttekintése"), QKeySequence(Qt::CTRL | Qt::Key_B));

    t << MuveletLeiras("KepMegnyitasAct", QStringLiteral("Kép megnyitása"), QKeySequence(Qt::Key_F6));
    t.last().Vegrehajtas = [this] { KepMegnyitasa(); };
    t << MuveletLeiras("GyorsnezetKiAct", QStringLiteral("Kép gyorsnézet kikapcsolása"), {},
                       {QStringLiteral("BEALLIT_KEZELES")});
    // Storing "0" keeps the quick view off at the next opening. The timer is stopped as well as
    // the box hidden, since a later tick would bring the box back on another row.
    t.last().Vegrehajtas = [this] {
        SetRegFuggo(true, kBeallitasSzakasz, kGyorsnezetKulcs, QStringLiteral("0"));
        KepIdozito->stop();
        KepDoboz->hide();
        InformacioUzenet(
            QStringLiteral("A gyorsnézet funkciót a Kezelési beállításoknál bármikor visszakapcsolhatja!"));
    };

    t << FrissitesMuvelet();

    // Puts this class's own printing into an action that came with the base class's lists. The
    // loop variable must be a reference for the change to reach t, and the loop has to run before
    // the list is handed over.
    for (TNyilvMuvelet& m : t) {
        if (m.Nev == u"NyomtatasAct")
            m.Vegrehajtas = [this] { ListaNyomtatasa(); };
    }
    MuveletekHozzaadasa(t);
    Felepites(QStringLiteral("Szolgáltatás- és cikktörzs"), QStringLiteral("BigTermekek"));
    TorlesMenuKeszites(s);

    // The quick view lies over the grid, so it moves with the grid's size.
    KepDoboz = new QFrame(Racs());
    KepDoboz->setObjectName(QStringLiteral("KepDoboz"));
    KepDoboz->setFrameShape(QFrame::Box);
    // A child widget is not filled by default, so without this the grid would show through around
    // the photo.
    KepDoboz->setAutoFillBackground(true);
    QPalette p = KepDoboz->palette();
    p.setColor(QPalette::Window, Qt::white);
    KepDoboz->setPalette(p);
    KepDoboz->setFixedSize(kKepDobozMeret, kKepDobozMeret);
    KepDoboz->setCursor(Qt::PointingHandCursor);
    KepDoboz->hide();
    // The label covers most of the box and gets the clicks that fall on it, so the filter is
    // installed on both.
    KepDoboz->installEventFilter(this);
    TermekKep = new QLabel(KepDoboz);
    TermekKep->setObjectName(QStringLiteral("TermekKep"));
    TermekKep->installEventFilter(this);
    KepUres();

    KepIdozito = new QTimer(this);
    KepIdozito->setObjectName(QStringLiteral("KepIdozito"));
    KepIdozito->setInterval(kKepIdozites);
    connect(KepIdozito, &QTimer::timeout, this, [this] { KepGyorsnezet(); });
}

TTermeknyilvForm::~TTermeknyilvForm()
{
    TEgyPeldany<TTermeknyilvForm>::Kijelentkezes(this);
}

QString TTermeknyilvForm::HivatkozottUzenet()
{
    return QStringLiteral("Ez a tétel véglegesen nem törölhető, mert a rendszerben hivatkozás történik rá!\r"
                          "A tétel státusza rejtettre állítva, így alapesetben nem lesz látható!");
}

QString TTermeknyilvForm::TorlesHibaUzenet()
{
    return QStringLiteral("A tétel törlése nem sikerült, próbálja újra!");
}

// A stored choice wins. With none stored, the quick view is on just where this machine's name
// equals the server's, ignoring case: "SRV1" and "srv1" count as the same machine.
bool TTermeknyilvForm::GyorsnezetBekapcsolva()
{
    const MainAllapot& m = Main();
    const QString alap = m.AktualisGepNev.compare(m.SzerverGepNev, Qt::CaseInsensitive) == 0 ? QStringLiteral("1")
                                                                                             : QStringLiteral("0");
    return GetRegFuggo(true, kBeallitasSzakasz, kGyorsnezetKulcs, alap) == u"1";
}

QString TTermeknyilvForm::TempTabla() const
{
    return TermekTempTabla;
}

QString TTermeknyilvForm::GridParameterKulcs() const
{
    return QStringLiteral("Termeknyilvantartas");
}

QString TTermeknyilvForm::NevMezo() const
{
    return kMegnevezes;
}

QString TTermeknyilvForm::FejlecSzoveg(int sorokSzama) const
{
    return QStringLiteral("Szolgáltatás- és cikktörzs (%1 tétel)").arg(sorokSzama);
}

void TTermeknyilvForm::MegnyitasElott()
{
    Modell()->PenzTizedes = Main().FoDevizaTizedesEar;
    Modell()->PenzNev = Main().FoDevizaNev;
    // RendezettMezo is not RendezoMezo. This one follows the filter at each opening, while the
    // other is set by the caller and decides the column chosen in KezdoOszlop.
    RendezettMezo = m_szures->DuplaTermekkod ? QStringLiteral("TERMEKKOD") : kMegnevezes;
    KepUres();
    if (GyorsnezetBekapcsolva())
        KepIdozito->start();
}

// Tries the caller's field first, then the stored preference, then the name. It relies on the
// hidden state set in OszlopokIgazitasa: with "VTSZ" stored but VTSZ recording turned off, that
// column is hidden and the answer is MEGNEVEZES.
QString TTermeknyilvForm::KezdoOszlop() const
{
    QString mezo = RendezoMezo.trimmed();
    if (mezo.isEmpty())
        mezo = GetRegFuggo(true, kBeallitasSzakasz, QStringLiteral("Termék felajánlás mező"), kMegnevezes).trimmed();
    const int c = Modell()->OszlopIndex(mezo);
    // A stored field that is not shown (code or VTSZ turned off) falls back to the name.
    if (c < 0 || Racs()->isColumnHidden(c))
        return kMegnevezes;
    return Modell()->Oszlopok().at(c).Mezo;
}

// Belongs to the list last built by TempTablaKeszites, so it is meaningful after that call.
TNyilvForras TTermeknyilvForm::ListaForras() const
{
    return m_forras;
}

// Builds the list from the filter form's current state and answers whether it is filtered. The
// price data is kept for OszlopokIgazitasa, which would otherwise decide on the price columns from
// the previous list.
bool TTermeknyilvForm::TempTablaKeszites(QStringList& leiras)
{
    const TTermekNyilvLista l = TermekNyilvEpites(DataModule1().MainConnection(), m_szures->SzuroAdatok(),
                                                  m_szures->TermekCsop1Szures, m_szures->AfakulcsSzures,
                                                  m_szures->Elore(), m_szures->Kornyezet(), MegjegyzesekIs, leiras);
    m_arak = l.Arak;
    m_forras = l.Forras;
    return l.Szurt;
}

// Works in three steps: hides columns by the settings and the price data, writes the price names
// into the captions, then restores the saved column order.
void TTermeknyilvForm::OszlopokIgazitasa(const QString& mentettElrendezes)
{
    TTermekOszlopBeallitas b;
    b.Termekkod = GetBeallitas(QStringLiteral("Termékkód rögzítése"), QStringLiteral("0")) == u"1";
    b.Vtsz = GetBeallitas(QStringLiteral("VTSZ rögzítése"), QStringLiteral("0")) == u"1";
    b.Arak = m_arak;

    TNyilvModell* m = Modell();
    for (const char* mezo : {"TERMEKKOD", "VTSZ", "NETTOAR2", "BRUTTOAR2", "NETTOAR3", "BRUTTOAR3"}) {
        const int c = m->OszlopIndex(QString::fromLatin1(mezo));
        if (c >= 0)
            Racs()->setColumnHidden(c, !TermekOszlopLathato(QString::fromLatin1(mezo), b));
    }

    const QStringList nevek = m_szures->Kornyezet().ArNevek;
    const QString alapNevek[] = {QStringLiteral("1. egységár"), QStringLiteral("2. egységár"),
                                 QStringLiteral("3. egységár")};
    const char* netto[] = {"NETTOAR", "NETTOAR2", "NETTOAR3"};
    const char* brutto[] = {"BRUTTOAR", "BRUTTOAR2", "BRUTTOAR3"};
    for (int i = 0; i < 3; ++i) {
        // A missing or empty name falls back to the default. With the names "Lista ár" and "", the
        // net captions become "Lista ár nettó", "2. egységár nettó" and "3. egységár nettó".
        const QString nev = i < nevek.size() && !nevek.at(i).isEmpty() ? nevek.at(i) : alapNevek[i];
        m->SetOszlopCim(QString::fromLatin1(netto[i]), nev + QStringLiteral(" nettó"));
        m->SetOszlopCim(QString::fromLatin1(brutto[i]), nev + QStringLiteral(" bruttó"));
    }

    QStringList mezok;
    for (const TNyilvOszlop& o : m->Oszlopok())
        mezok << o.Mezo;
    const QStringList sorrend = TermekOszlopSorrend(mezok, mentettElrendezes, b);
    QHeaderView* fej = Racs()->horizontalHeader();
    // Fills the visual places from left to right, so a later move does not disturb the places
    // already set. From ID, MEGNEVEZES, TERMEKKOD to TERMEKKOD, ID, MEGNEVEZES, the first step
    // moves the code from place 2 to 0 and the rest already fit. visualIndex is asked anew each
    // time because earlier moves shift the sections, while the model's own column numbers stay the
    // same.
    for (int k = 0; k < sorrend.size() && k < fej->count(); ++k) {
        const int c = m->OszlopIndex(sorrend.at(k));
        if (c >= 0)
            fej->moveSection(fej->visualIndex(c), k);
    }
}

// With the remembered id cleared, the next timer tick looks the photo up again even if the same
// product is still selected.
void TTermeknyilvForm::ListaFrissult()
{
    // The rebuilt list may hold another photo under the same id.
    MutatottKepId = 0;
}

void TTermeknyilvForm::VillamSzuresBeallitas(const QString& szoveg, int mod)
{
    m_szures->SetMegnevezesSzures(szoveg, mod);
}

void TTermeknyilvForm::ListaNyomtatasa()
{
    if (!NyomtatoEllenorzes())
        return;
    TTermeknyomtForm f(this);
    f.Adat = std::make_shared<NyilvModellAdatforras>(*Modell());
    f.Szurt = !szurtlistajelzo->isHidden();
    f.SzuresLeiras = SzuresLeiras;
    f.exec();
}

void TTermeknyilvForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("termeknyilvantartas.htm"));
}

// Accepting and rejecting a dialog both end here, so this one place stops the timer for either way
// of closing.
void TTermeknyilvForm::done(int eredmeny)
{
    KepIdozito->stop();
    TTorzsNyilvantartas::done(eredmeny);
}

TTorzsSzovegek TTermeknyilvForm::Szovegek() const
{
    TTorzsSzovegek s;
    s.NevMezo = kMegnevezes;
    s.TorlesKerdes = QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné ezt a tételt?");
    // The %1 stands for the number of products in the list and has to stay in the text.
    s.TomegesTorlesKerdes = QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné a táblázatban látható %1 "
                                           "terméket?");
    s.TomegesTorlesTajekoztato = QStringLiteral(
        "Azok a termékek, amelyekre nem történt hivatkozás véglegesen törlésre kerülnek! A "
        "hivatkozással rendelkező termékek státuszai rejtettre lesznek állítva és nem törlődnek a "
        "rendszerből!\r\nBiztos benne, hogy elindítja a tömeges törlés folyamatot?");
    s.TorlesFolyamatban = QStringLiteral("Termékek törlése folyamatban...");
    s.TomegesVisszaallitasKerdes = QStringLiteral("Biztos benne, hogy a táblázatban látható összes rejtett termék "
                                                  "állapotát aktívra állítja?");
    s.HivatkozottUzenet = HivatkozottUzenet();
    s.TorlesHibaUzenet = TorlesHibaUzenet();
    return s;
}

bool TTermeknyilvForm::SzerkesztoAblakFuttatasa(int modositandoId, int masolandoId, int& mentettId)
{
    TTermekszerkForm szerk(this);
    return SzerkesztoExec(szerk, kHivoForm, modositandoId, masolandoId, mentettId);
}

// ---------------------------------------------------------------------------------------------
// Photo quick view

void TTermeknyilvForm::KepUres()
{
    // Returns the quick view to its empty state. Clearing MutatottKepId along with the photo makes
    // the next tick load again, whichever product is current.
    m_kep = QPixmap();
    m_vanKep = false;
    MutatottKepId = 0;
    TermekKep->setPixmap(Kep(QStringLiteral("nincskepjpg")));
    KepIllesztes(TermekKep, KepDoboz->rect().adjusted(kKepMargo, kKepMargo, -kKepMargo, -kKepMargo));
    KepDoboz->hide();
}

// Runs at each timer tick and returns early while the row is unchanged, so the database is asked
// once per newly selected product. Watching the id this way covers changes of row from the
// keyboard, the mouse or a search alike.
void TTermeknyilvForm::KepGyorsnezet()
{
    if (!isVisible() || !Modell()->Nyitott())
        return;
    const int id = AktualisId();
    if (id == MutatottKepId)
        return;
    // Noted before loading, not after it. A product without a photo would otherwise be queried
    // again every half second.
    MutatottKepId = id;
    QPixmap kep;
    const bool betoltve = TermekFenykepBetoltese(DataModule1().MainConnection(), id,
                                                 [&kep](const QByteArray& jpeg) { return kep.loadFromData(jpeg); });
    if (!betoltve) {
        m_kep = QPixmap();
        m_vanKep = false;
        KepDoboz->hide();
        return;
    }
    m_kep = kep;
    m_vanKep = true;
    TermekKep->setPixmap(kep);
    KepIllesztes(TermekKep, KepDoboz->rect().adjusted(kKepMargo, kKepMargo, -kKepMargo, -kKepMargo));
    // Placed before it is shown, so it does not flash up at the spot used for the previous row.
    KepDobozElhelyezese();
    KepDoboz->show();
    KepDoboz->raise();
}

// Puts the box at the right edge of the rows, at the top or bottom as GyorsnezetFelul decides from
// the current row's place on screen. With a viewport 400 high and rows of 20, 20 rows are visible;
// if row 30 is the first of them and row 35 is current, the screen row is 5. rowAt gives -1 for an
// empty grid, which counts as 0.
void TTermeknyilvForm::KepDobozElhelyezese()
{
    QTableView* racs = Racs();
    const QRect nezet = racs->viewport()->geometry();
    const int sorMagassag = qMax(1, racs->verticalHeader()->defaultSectionSize());
    const int lathatoSorok = nezet.height() / sorMagassag;
    const int elso = qMax(0, racs->rowAt(0));
    const int kepernyoSor = qMax(0, racs->currentIndex().row() - elso);
    // QRect::right() is the last pixel inside, hence the + 1. A viewport from 0 with a width of
    // 800 gives 799 + 1 - 158 - 2 = 640.
    const int x = nezet.right() + 1 - kKepDobozMeret - kKepMargo;
    const int y = GyorsnezetFelul(lathatoSorok, kepernyoSor) ? kKepDobozTavolsag
                                                             : racs->height() - kKepDobozTavolsag - kKepDobozMeret;
    // In a grid smaller than the box the position would turn negative, so it is held at the top
    // left corner.
    KepDoboz->move(qMax(0, x), qMax(0, y));
}

// Shows the photo already loaded for the quick view and does not query it again. F6 therefore has
// no effect while the box is hidden.
void TTermeknyilvForm::KepMegnyitasa()
{
    if (!KepDoboz->isVisible() || !m_vanKep || !KepMegjelenito)
        return;
    KepMegjelenito(m_kep);
}

void TTermeknyilvForm::KepGyorsnezetKikapcsolasa()
{
    // Goes through the action instead of repeating its steps, so a right click and the menu item
    // do the same.
    MuveletFuttatas(QStringLiteral("GyorsnezetKiAct"));
}

bool TTermeknyilvForm::eventFilter(QObject* o, QEvent* e)
{
    if ((o == KepDoboz || o == TermekKep) && e->type() == QEvent::MouseButtonPress) {
        const auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton)
            MuveletFuttatas(QStringLiteral("KepMegnyitasAct"));
        else if (me->button() == Qt::RightButton)
            KepGyorsnezetKikapcsolasa();
        // Any press on the photo is consumed, whichever button it was. Passed on, it could reach
        // the grid underneath and change the selected row.
        return true;
    }
    // The grid can be resized before the constructor has made the box, hence the pointer test. A
    // hidden box needs no move, as KepGyorsnezet places it before showing it.
    if (o == Racs() && e->type() == QEvent::Resize && KepDoboz && KepDoboz->isVisible())
        KepDobozElhelyezese();
    return TTorzsNyilvantartas::eventFilter(o, e);
}
