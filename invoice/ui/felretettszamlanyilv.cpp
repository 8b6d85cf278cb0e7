/*
 * Shows the parked invoice drafts in a register window and drives the loop that continues one of
 * them. The constructor sets up columns and actions for the register base class, which calls back
 * through the overrides for the source, the titles and the layout. Preview and e-mail share
 * MintaElonezetProc, where the sample PDF's path comes back through Main().UtolsoPDFFajl. The
 * chosen draft leaves the window in KivalasztottId, which FelretettZododoFolytatasa reads before
 * the window is destroyed.
 */
#include "invoice/ui/felretettszamlanyilv.h"

#include <QAction>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>

#include "core/datamodule.h"
#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"
#include "core/ui/egypeldany.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "email/ui/emailkuldesform.h"
#include "invoice/ui/szamlakiallit.h"
#include "invoice/ui/szamlanyomt.h"
#include "masterdata/ui/torzsnyilvantartas.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using Fajta = TNyilvOszlop::Fajta;
using T = TTorzsNyilvantartas;

// Columns that OszlopokIgazitasa hides while the program knows a single currency. The names must
// match those given to SetOszlopok, or OszlopIndex will not find them.
const QStringList kAlapdevizaOszlopok{u"ARFOLYAM"_s, u"NETTOBASE"_s, u"AFABASE"_s, u"BRUTTOBASE"_s};

} // namespace

TFelretettZododonyilvForm* FelretettZododonyilvForm()
{
    return TEgyPeldany<TFelretettZododonyilvForm>::Peldany();
}

TFelretettZododonyilvForm::TFelretettZododonyilvForm(QWidget* parent) : TNyilvantartasAblak(parent)
{
    setObjectName(u"FelretettZododonyilvForm"_s);
    TEgyPeldany<TFelretettZododonyilvForm>::Bejelentkezes(this);
    // the main window's e-mail service when there is one; tests put a recorder here
    if (EmailKuldesSzolgaltatasVan())
        EmailKuldes = [this](const TFelretettEmail& e) {
            // BizonylatSzam is not filled in for a draft. The service's answer is dropped, since
            // nothing is marked as sent here.
            TEmailKuldesAdatok a;
            a.PartnerId = e.UgyfelId;
            a.CegNev = e.UgyfelNev;
            a.FizetesiMod = e.FizmodNyomt;
            a.FizetesiHatarido = e.Esedekesseg;
            a.Fizetendo = e.Osszeg;
            a.Csatolmany = e.Csatolmany;
            a.Targy = e.Targy;
            a.FunkcioNev = e.FunkcioNev;
            EmailKuldesSzolgaltatas(a, this);
        };
    ElsoKijeloltId = 0;
    RendezettMezo = u"KELT"_s;
    HelyiMenuFejlec = u"Kapcsolódó műveletek:"_s;
    Modell()->SetOszlopok({
        T::OszlopLeiras("UGYFELNEV", u"Partner neve"_s, 40),
        T::OszlopLeiras("FIZETESIMOD", u"Fizetési mód"_s, 16),
        T::OszlopLeiras("KELT", u"Kelt"_s, 12, Fajta::Szoveg, true),
        T::OszlopLeiras("TELJESITES", u"Teljesítés"_s, 12, Fajta::Szoveg, true),
        T::OszlopLeiras("ESEDEKESSEG", u"Fiz. határidő"_s, 12, Fajta::Szoveg, true),
        T::OszlopLeiras("DEVIZANEM", u"Pénzn."_s, 3, Fajta::Szoveg, true),
        T::OszlopLeiras("NETTO", u"Nettó"_s, 13, Fajta::Penz),
        T::OszlopLeiras("AFA", u"ÁFA"_s, 13, Fajta::Penz),
        T::OszlopLeiras("BRUTTO", u"Bruttó"_s, 13, Fajta::Penz),
        T::OszlopLeiras("ARFOLYAM", u"Árfolyam"_s, 10, Fajta::Szam),
        T::OszlopLeiras("NETTOBASE", u"Nettó"_s, 13, Fajta::Penz),
        T::OszlopLeiras("AFABASE", u"ÁFA"_s, 13, Fajta::Penz),
        T::OszlopLeiras("BRUTTOBASE", u"Bruttó"_s, 13, Fajta::Penz),
        T::OszlopLeiras("CSOPORT1NEV", u"Csoport"_s, 30),
    });

    QList<TNyilvMuvelet> t;
    // Builds one action together with its button, button picture and context menu text. The order
    // of the calls below is the order in the list.
    auto muvelet = [&](const char* nev, const QString& felirat, const QKeySequence& k, const QString& gomb,
                       const QString& kep, const QString& helyi, std::function<void()> f) {
        TNyilvMuvelet m = TTorzsNyilvantartas::MuveletLeiras(nev, felirat, k, {}, false);
        m.Gomb = gomb;
        m.GombKep = kep;
        m.Helyi = helyi;
        m.Vegrehajtas = std::move(f);
        t << m;
    };
    muvelet("ElokepAct", u"Nyomtatási előkép"_s, QKeySequence(Qt::Key_F9), u"Előnézet"_s, u"Nyomtatas"_s,
            u"Nyomtatási előkép"_s, [this] { ElokepActExecute(); });
    muvelet("EmailkuldAct", u"Számla piszkozat küldése e-mailben"_s, QKeySequence(Qt::Key_F11), u"E-mail"_s, u"Email"_s,
            u"Számla piszkozat küldése e-mailben"_s, [this] { EmailkuldActExecute(); });
    muvelet("TorolAct", u"Számla piszkozat törlése"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete), u"Törlés"_s,
            u"Torles"_s, u"Számla piszkozat törlése"_s, [this] { TorolActExecute(); });
    // The empty context menu text keeps the refresh out of that menu; it has only its button and
    // F5.
    muvelet("FrissitAct", u"Frissítés"_s, QKeySequence(Qt::Key_F5), u"Frissítés"_s, u"Frissit"_s, {},
            [this] { FrissitActExecute(); });
    // This reaches the refresh only because it was added last. An action appended after it would
    // take over the setting.
    t.last().GombJobbra = true;
    MuveletekHozzaadasa(t);
    Felepites(FelretettZododoCim, u"BigZododo"_s);
    // The button chooses also on an empty list: the choice itself says what happens then.
    disconnect(KivalasztasGomb, &QPushButton::clicked, this, nullptr);
    // The disconnect above removes every clicked connection to this form, so it has to run before
    // this line or it would take the new connection away too.
    connect(KivalasztasGomb, &QPushButton::clicked, this, [this] { accept(); });

    Nyomtatas = [](int id, const QString& eszkoz, int mod, const QString& tabla) {
        return SzamlaNyomtatas(id, eszkoz, mod, tabla);
    };
    // The width follows the screen's resolution: 800 at 96 dpi, 1200 at 144 dpi. The height is
    // fixed.
    setMinimumSize(qRound(800.0 * logicalDpiX() / 96), 600);
}

TFelretettZododonyilvForm::~TFelretettZododonyilvForm()
{
    TEgyPeldany<TFelretettZododonyilvForm>::Kijelentkezes(this);
}

void TFelretettZododonyilvForm::showEvent(QShowEvent* e)
{
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They must not wipe the choice, so only the program's own show resets it.
    if (!e->spontaneous()) {
        KivalasztottId = 0;
        // Tested at show time and not in the constructor, so that a handler assigned between the
        // two still enables the action and its button.
        const bool email = static_cast<bool>(EmailKuldes);
        Muvelet(u"EmailkuldAct"_s)->setEnabled(email);
        if (TAlakosGomb* g = MuveletGomb(u"EmailkuldAct"_s))
            g->setEnabled(email);
    }
    TNyilvantartasAblak::showEvent(e);
}

QString TFelretettZododonyilvForm::TempTabla() const
{
    return u"#tempfelretettszamla"_s;
}

QString TFelretettZododonyilvForm::GridParameterKulcs() const
{
    return u"Felretettszamlak"_s;
}

QString TFelretettZododonyilvForm::NevMezo() const
{
    return u"UGYFELNEV"_s;
}

bool TFelretettZododonyilvForm::TempTablaKeszites(QStringList&)
{
    // The list is read straight from the table: it has no filter.
    return false;
}

TNyilvForras TFelretettZododonyilvForm::ListaForras() const
{
    return FelretettZododoForras(Main().FoDevizaTizedesVeg);
}

void TFelretettZododonyilvForm::MegnyitasElott()
{
    RendezettMezo = u"KELT"_s;
    const MainAllapot& m = Main();
    // Counts the currencies in the devizanem table, not those used by the drafts. One foreign
    // currency on record is enough to bring in the rate and home amounts.
    m_tobbDeviza = RekordokSzama(Kapcsolat(), u"id"_s, u"devizanem"_s, {}) > 1;
    // With several currencies the amounts get two decimals, so 12345 appears as 12 345,00. With
    // one they follow the home currency, and 0 decimals give 12 345.
    Modell()->PenzTizedes = m_tobbDeviza ? 2 : m.FoDevizaTizedesVeg;
    Modell()->SetOszlopCim(u"NETTOBASE"_s, u"Nettó ("_s + m.FoDevizaNev + u')');
    Modell()->SetOszlopCim(u"AFABASE"_s, u"ÁFA ("_s + m.FoDevizaNev + u')');
    Modell()->SetOszlopCim(u"BRUTTOBASE"_s, u"Bruttó ("_s + m.FoDevizaNev + u')');
    Modell()->SetOszlopCim(u"ARFOLYAM"_s, u"Árfolyam ("_s + m.FoDevizaNev + u')');
}

void TFelretettZododonyilvForm::OszlopokIgazitasa(const QString& mentettElrendezes)
{
    // The base class gets the saved layout first and the hiding comes after it, so a saved layout
    // cannot bring these columns back. With several currencies the visibility stays as the base
    // left it.
    TNyilvantartasAblak::OszlopokIgazitasa(mentettElrendezes);
    // The rate and the home-currency amounts say something only beside another currency.
    for (const QString& mezo : kAlapdevizaOszlopok) {
        const int c = Modell()->OszlopIndex(mezo);
        if (c >= 0 && !m_tobbDeviza)
            Racs()->setColumnHidden(c, true);
    }
}

QString TFelretettZododonyilvForm::FejlecSzoveg(int sorokSzama) const
{
    return FelretettZododoCim + u" ("_s + QString::number(sorokSzama) + u" db)"_s;
}

// Left empty on purpose of the list: it has no filter for a quick search to set.
void TFelretettZododonyilvForm::VillamSzuresBeallitas(const QString&, int)
{}

QString TFelretettZododonyilvForm::KezdoOszlop() const
{
    return u"UGYFELNEV"_s;
}

void TFelretettZododonyilvForm::FrissitActExecute()
{
    // The cursor returns to the same draft after the reload; 0 means there is no row to return to.
    VisszaallitandoId = VanSor() ? AktualisId() : 0;
    Frissites();
}

void TFelretettZododonyilvForm::TorolActExecute()
{
    if (!VanSor())
        return;
    // Read before the deletion, because the current row may be a different draft once the list is
    // reloaded.
    const int id = AktualisId();
    FelretettTorles(Kapcsolat(), id, AktualisErtek(u"FELHASZNALONEV"_s).toString());
    // A failed deletion keeps the cursor on the draft; a deleted one leaves the list's end.
    VisszaallitandoId = RekordLetezik(Kapcsolat(), id, u"zododo"_s, u"id"_s) ? id : 0;
    Frissites();
}

void TFelretettZododonyilvForm::ElokepActExecute()
{
    MintaElonezetProc(false);
}

void TFelretettZododonyilvForm::EmailkuldActExecute()
{
    if (EmailKuldes)
        MintaElonezetProc(true);
}

// Prints a sample of the current draft to the screen, or to a PDF that is then handed to
// EmailKuldes. Nothing happens on an empty list or when FelretettMintaEllenorzes refuses, as it
// does for a draft without lines. With email true EmailKuldes must be set, which
// EmailkuldActExecute checks before calling.
void TFelretettZododonyilvForm::MintaElonezetProc(bool email)
{
    if (!VanSor())
        return;
    const int id = AktualisId();
    const QString ugyfelnev = AktualisErtek(u"UGYFELNEV"_s).toString();
    if (!FelretettMintaEllenorzes(Kapcsolat(), id, AktualisErtek(u"FELHASZNALONEV"_s).toString(), ugyfelnev))
        return;
    // Drops the path of an earlier print, so that another document's PDF cannot end up attached to
    // this mail.
    if (email)
        Main().UtolsoPDFFajl.clear();
    // The mail below reads the current row again after the print, so the user must not move to
    // another draft in the grid meanwhile.
    Racs()->setEnabled(false);
    // A sample print never counts as printing the invoice: mode 100 records no copies.
    if (Nyomtatas)
        Nyomtatas(id, email ? u"PDFFile"_s : u"Screen"_s, 100, u"zododo"_s);
    Racs()->setEnabled(true);
    if (!email)
        return;
    // Targy and FunkcioNev are not assigned here and keep the values TFelretettEmail starts with.
    TFelretettEmail e;
    e.UgyfelId = AktualisErtek(u"UGYFELID"_s).toInt();
    e.UgyfelNev = ugyfelnev;
    e.FizmodNyomt = AktualisErtek(u"FIZMODNYOMT"_s).toString();
    e.Esedekesseg = AktualisErtek(u"ESEDEKESSEG"_s).toString();
    e.Osszeg = OsszegDevizaval(AktualisErtek(u"DEVIZANEM"_s).toString(),
                               AktualisErtek(u"TIZEDESBEALLITASOK"_s).toString(),
                               Decimal::FromString(AktualisErtek(u"FIZETENDO"_s).toString()));
    e.Csatolmany = Main().UtolsoPDFFajl;
    EmailKuldes(e);
}

// On an empty list this closes as accepted with id 0, which FelretettZododoFolytatasa treats like
// leaving the list. A refused draft keeps the window open with KivalasztottId unchanged, so
// another one can be picked.
void TFelretettZododonyilvForm::accept()
{
    if (!VanSor()) {
        KivalasztottId = 0;
        TNyilvantartasAblak::accept();
        return;
    }
    Racs()->setEnabled(false);
    const bool ok = FelretettKivalasztasEllenorzes(AktualisErtek(u"FELHASZNALONEV"_s).toString());
    Racs()->setEnabled(true);
    if (!ok)
        return;
    KivalasztottId = AktualisId();
    TNyilvantartasAblak::accept();
}

void TFelretettZododonyilvForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(u"felretettszamlak.htm"_s);
}

int FelretettZododoFolytatasa(QWidget* hivo, const std::function<bool(TFelretettZododonyilvForm&)>& lista,
                              const std::function<int(int)>& kiallitas)
{
    if (!UjZododoJogosultsag(false))
        return 0;
    // Checked once before the loop. The windows made inside the loop are gone by the end of their
    // block, so one found here was opened elsewhere.
    if (TFelretettZododonyilvForm* nyitott = FelretettZododonyilvForm()) {
        FigyelmeztetoUzenet(TTorzsNyilvantartas::NyitvaUzenet(nyitott));
        return 0;
    }
    for (;;) {
        // The block destroys the list window before the recheck and the invoice window. Its
        // destructor signs it off as the single instance, and the next round starts with a fresh
        // list. The id is copied out because the window does not survive the block.
        int id = 0;
        {
            TFelretettZododonyilvForm w(hivo);
            const bool ok = lista ? lista(w) : w.exec() == QDialog::Accepted;
            id = ok ? w.KivalasztottId : 0;
        }
        if (id == 0)
            return 0;
        // Another user may have deleted or changed the draft since the list was read. A failed
        // recheck and a database error both lead back to a newly read list instead of ending the
        // loop.
        try {
            if (!FelretettFolytatasEllenorzes(DataModule1().MainConnection(), id))
                continue;
        } catch (const AdatbazisHiba& e) {
            HibaUzenet(e.Szoveg());
            continue;
        }
        // Only a positive id counts as saved. If the invoice window returns 0 the list opens
        // again; if it then returns 77, the loop ends with 77.
        const int mentett = kiallitas ? kiallitas(id) : SzamlaKiallitas(hivo, id, QString(), 0, QString());
        if (mentett > 0)
            return mentett;
    }
}
