/*
 * Builds the action entries and pop-up menus the registers share and carries out what those
 * actions trigger. An entry's Vegrehajtas lambda leads to a handler, which asks its questions,
 * calls a database operation through m_adat or runs the editor or filter, then sets
 * VisszaallitandoId and calls Frissites. That order matters, since the id tells the reload which
 * row to return to, and 0 names none. Texts come from Szovegek and the filter calls from
 * SzuroKotese, which has to run before a filter action or a mass delete. The free functions at the
 * end cover opening: permission, search preset, then the modal run.
 */
#include "masterdata/ui/torzsnyilvantartas.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

#include "core/datamodule.h"
#include "core/jogosultsag.h"
#include "core/ui/folyamatban.h"
#include "core/uzenet.h"
#include "masterdata/ui/nyilvexcelablak.h"

// The operations are copied as plain function pointers and the handlers call them without a null
// test, so each one that a reachable action uses has to be set.
TTorzsNyilvantartas::TTorzsNyilvantartas(const TTorzsAdatMuveletek& muveletek, QWidget* parent)
    : TNyilvantartasAblak(parent), m_adat(muveletek)
{}

// mezo is read as Latin-1, so it suits plain ASCII field names; accented text belongs in cim,
// which is already a QString.
TNyilvOszlop TTorzsNyilvantartas::OszlopLeiras(const char* mezo, const QString& cim, int szelesseg,
                                               TNyilvOszlop::Fajta tipus, bool kozepre)
{
    TNyilvOszlop x;
    x.Mezo = QString::fromLatin1(mezo);
    x.Cim = cim;
    x.Szelesseg = szelesseg;
    x.Tipus = tipus;
    x.Kozepre = kozepre;
    return x;
}

// Fills only the five members given here. Callers add the button, menu and handler members
// afterwards, usually through t.last() right after the append.
TNyilvMuvelet TTorzsNyilvantartas::MuveletLeiras(const char* nev, const QString& felirat, const QKeySequence& billentyu,
                                                 const QStringList& jogok, bool sorKell)
{
    TNyilvMuvelet m;
    m.Nev = QString::fromLatin1(nev);
    m.Felirat = felirat;
    m.Billentyu = billentyu;
    m.Jogok = jogok;
    m.SorKell = sorKell;
    return m;
}

// ablak is dereferenced at once, so it must not be null; TorzsNyilvantartasNyithato calls this
// only with a live window.
QString TTorzsNyilvantartas::NyitvaUzenet(const QWidget* ablak)
{
    return QStringLiteral("Ez a funkció jelenleg nem használható, mert a(z) \"%1\" ablak a háttérben nyitva van!")
        .arg(ablak->windowTitle());
}

QString TTorzsNyilvantartas::TomegesTorlesHibaUzenet()
{
    return QStringLiteral("A tömeges törlés művelet nem sikerült!\r\nPróbálja meg ismét a folyamatot, illetve a "
                          "Szűrés funkció használatával szükség esetén több lépcsőben végezze el a tömeges törlést!");
}

// Each t.last() block applies to the entry appended just above it, so the two must stay together
// when entries are moved. The lambdas capture only this, and s is read during the call alone, so
// the caller may pass a temporary.
QList<TNyilvMuvelet> TTorzsNyilvantartas::SzerkesztoMuveletek(const TTorzsMuveletSzovegek& s)
{
    QList<TNyilvMuvelet> t;
    t << MuveletLeiras("UjAct", s.UjFelirat, QKeySequence(Qt::Key_Insert), {s.JogUj});
    t.last().Gomb = s.UjGomb;
    t.last().GombKep = QStringLiteral("Uj");
    t.last().Vegrehajtas = [this] { Ujtetel(0); };

    // No row is asked for here, unlike copy and delete, because Modositas handles an empty list
    // itself by starting a new row.
    t << MuveletLeiras("ModositasAct", QStringLiteral("Módosítás"), {}, {s.JogMegtekint});
    t.last().Gomb = QStringLiteral("Módosítás");
    t.last().GombKep = QStringLiteral("Modosit");
    t.last().Helyi = QStringLiteral("Módosítás");
    t.last().Modosito = true;
    t.last().Vegrehajtas = [this] { Modositas(); };

    t << MuveletLeiras("MasolasAct", QStringLiteral("Másolás"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
                       {s.JogUj, s.JogMegtekint}, true);
    t.last().Gomb = QStringLiteral("Másolás");
    t.last().GombKep = QStringLiteral("Masolas");
    t.last().Helyi = QStringLiteral("Másolás");
    // The id is read when the action runs, not when the list is built, so the copy is made from
    // the row selected at that moment.
    t.last().Vegrehajtas = [this] { Ujtetel(AktualisId()); };

    t << MuveletLeiras("TorlesAct", QStringLiteral("Törlés"), QKeySequence(Qt::CTRL | Qt::Key_Delete), {s.JogTorol},
                       true);
    t.last().Helyi = QStringLiteral("Törlés");
    t.last().Vegrehajtas = [this] { Torles(); };

    // A second delete entry, for the button only: TorlesAct owns Ctrl+Delete and the Helyi text,
    // while this one goes through TorlesGomb to choose between direct delete and menu. It has no
    // key of its own because Qt treats one shortcut on two active actions as ambiguous and
    // triggers neither.
    t << MuveletLeiras("TorlesGombAct", QStringLiteral("Törlés"), {}, {s.JogTorol}, true);
    t.last().Gomb = QStringLiteral("Törlés");
    t.last().GombKep = QStringLiteral("Torles");
    t.last().Vegrehajtas = [this] { TorlesGomb(); };

    t << MuveletLeiras("TomegesTorlesAct", s.TomegesTorlesFelirat, {}, {s.JogTorol}, true);
    t.last().Rendszergazda = true;
    t.last().Vegrehajtas = [this] { TomegesTorles(); };

    t << MuveletLeiras("SzuresAct", QStringLiteral("Szűrés"), QKeySequence(Qt::Key_F4));
    t.last().Gomb = QStringLiteral("Szűrés");
    t.last().GombKep = QStringLiteral("Szures");
    t.last().Vegrehajtas = [this] { Szures(); };

    t << MuveletLeiras("SzuresKiAct", QStringLiteral("Szűrés kikapcsolása"), QKeySequence(Qt::SHIFT | Qt::Key_F4));
    t.last().Vegrehajtas = [this] { SzuresKi(); };
    return t;
}

QList<TNyilvMuvelet> TTorzsNyilvantartas::ListaMuveletek(const TTorzsMuveletSzovegek& s)
{
    QList<TNyilvMuvelet> t;
    t << MuveletLeiras("NyomtatasAct", QStringLiteral("Nyomtatás"), QKeySequence(Qt::Key_F9), {s.NyomtatasJog}, true);
    t.last().Gomb = QStringLiteral("Nyomtatás");
    t.last().GombKep = QStringLiteral("Nyomtatas");

    // Call ListaMuveletek once per window: a second call would create another menu and leave the
    // first alive under this until the window is destroyed.
    m_excelMenu = new QMenu(this);
    m_excelMenu->setObjectName(QStringLiteral("ExcelMenu"));
    // s is captured by value because the menu items outlive this call and a reference would
    // dangle. The items hang directly on QAction::triggered, so the error is caught and shown
    // here; Qt does not support exceptions leaving a slot.
    const auto exportalas = [this, s](bool megjegyzesekIs) {
        try {
            ExcelExport(*this, s.ExcelFajta, s.NyomtatasJog, megjegyzesekIs);
        } catch (const std::exception& e) {
            HibaUzenet(QString::fromUtf8(e.what()));
        }
    };
    connect(m_excelMenu->addAction(QStringLiteral("Csak a táblázatban látható oszlopok")), &QAction::triggered, this,
            [exportalas] { exportalas(false); });
    connect(m_excelMenu->addAction(s.ExcelMegjegyzesFelirat), &QAction::triggered, this,
            [exportalas] { exportalas(true); });
    t << MuveletLeiras("ExcelAct", QStringLiteral("Excelbe ment"), QKeySequence(Qt::ALT | Qt::Key_X), {s.NyomtatasJog},
                       true);
    t.last().Gomb = QStringLiteral("Excelbe ment");
    t.last().GombKep = QStringLiteral("Xlskep");
    t.last().Vegrehajtas = [this] { MenuFelugrasztasa(m_excelMenu); };

    t << MuveletLeiras("EgyebAct", QStringLiteral("Egyéb"), QKeySequence(Qt::Key_F12));
    t.last().Gomb = QStringLiteral("Egyéb");
    t.last().GombKep = s.EgyebGombKep;
    t.last().Vegrehajtas = [this] { EgyebMenuMegjelenitese(); };
    return t;
}

QList<TNyilvMuvelet> TTorzsNyilvantartas::RejtettMuveletek(const TTorzsMuveletSzovegek& s)
{
    const QString almenu = QStringLiteral("Rejtett állapot visszavonása");
    // Evaluated anew at each call, so the answer follows the current row. The mass restore uses
    // the same test, and so is offered only while the current row is itself hidden.
    auto rejtett = [this] { return AktualisRejtett(); };
    QList<TNyilvMuvelet> t;
    t << MuveletLeiras("RejtettVisszaAct", QStringLiteral("Rejtett állapot visszavonása"), {}, {s.JogTorol}, true);
    t.last().Egyeb = s.RejtettKijeloltFelirat;
    t.last().EgyebAlmenu = almenu;
    t.last().Helyi = QStringLiteral("Rejtett állapot visszavonása");
    t.last().Lathato = rejtett;
    t.last().Vegrehajtas = [this] { RejtettAllapotVisszavonasa(); };

    t << MuveletLeiras("TomegesVisszaAct", s.RejtettOsszesFelirat, {}, {}, true);
    t.last().Rendszergazda = true;
    t.last().Egyeb = t.last().Felirat;
    t.last().EgyebAlmenu = almenu;
    t.last().Lathato = rejtett;
    t.last().Vegrehajtas = [this] { TomegesVisszaallitas(); };
    return t;
}

// Turns the table below into entries that appear under almenu in both the Egyéb and the Helyi menu
// with the same caption. Only the last row's key comes from the caller. The entries are returned
// with no Vegrehajtas set.
QList<TNyilvMuvelet> TTorzsNyilvantartas::BizonylatNezetek(const QString& almenu, const QKeySequence& bejovoBillentyu)
{
    struct Nezet {
        const char* nev;
        // UTF-16 literals keep the accented captions intact; the other two strings are ASCII and
        // go through fromLatin1.
        const char16_t* felirat;
        const char* jog;
        QKeySequence billentyu;
    };
    const Nezet nezetek[] = {
        {"ZododokAct", u"Számlák", "ZODODONYILV_BELEP", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"ArajanlatokAct", u"Árajánlatok", "ARAJANLATNYILV_BELEP", {}},
        {"DijbekerokAct", u"Díjbekérők", "DIJBEKERONYILV_BELEP", {}},
        {"SzallitolevelekAct", u"Szállítólevelek", "SZALLITOLEVEL_BELEP", {}},
        {"TeljesitesiIgazolasokAct", u"Teljesítési igazolások", "TIG_BELEP", {}},
        {"BejovoZododokAct", u"Bejövő számlák", "BEJOVOZODODO_BELEP", bejovoBillentyu},
    };
    QList<TNyilvMuvelet> t;
    for (const Nezet& n : nezetek) {
        t << MuveletLeiras(n.nev, QString::fromUtf16(n.felirat), n.billentyu, {QString::fromLatin1(n.jog)}, true);
        t.last().Egyeb = t.last().Felirat;
        t.last().EgyebAlmenu = almenu;
        t.last().Helyi = t.last().Felirat;
        t.last().HelyiAlmenu = almenu;
    }
    return t;
}

TNyilvMuvelet TTorzsNyilvantartas::FrissitesMuvelet()
{
    TNyilvMuvelet m = MuveletLeiras("FrissitesAct", QStringLiteral("Frissítés"), QKeySequence(Qt::Key_F5));
    m.Gomb = QStringLiteral("Frissítés");
    m.GombKep = QStringLiteral("Frissit");
    m.GombJobbra = true;
    m.Vegrehajtas = [this] { FrissitesGomb(); };
    return m;
}

void TTorzsNyilvantartas::TorlesMenuKeszites(const TTorzsMuveletSzovegek& s)
{
    // The key is set on the button, not on its action, so TorlesAct stays the only action with
    // Ctrl+Delete. Without such a button the step is skipped and the menu is still built.
    if (TAlakosGomb* g = MuveletGomb(QStringLiteral("TorlesGombAct")))
        g->SetBillentyu(QKeySequence(Qt::CTRL | Qt::Key_Delete));

    m_torlesMenu = new QMenu(this);
    m_torlesMenu->setObjectName(QStringLiteral("TorlesMenu"));
    connect(m_torlesMenu->addAction(s.KijeloltTorlesFelirat), &QAction::triggered, this,
            [this] { MuveletFuttatas(QStringLiteral("TorlesAct")); });
    connect(m_torlesMenu->addAction(s.TomegesTorlesFelirat), &QAction::triggered, this,
            [this] { MuveletFuttatas(QStringLiteral("TomegesTorlesAct")); });
}

// Only an upper-case T counts as hidden once padding is trimmed: "T " gives true, while an empty
// value or "t" gives false.
bool TTorzsNyilvantartas::AktualisRejtett() const
{
    return AktualisErtek(QStringLiteral("TOROLT")).toString().trimmed() == u"T";
}

void TTorzsNyilvantartas::SzuresKikapcsolasa()
{
    MuveletFuttatas(QStringLiteral("SzuresKiAct"));
}

void TTorzsNyilvantartas::Ujtetel(int masolandoId)
{
    SzerkesztoFuttatasa(0, masolandoId);
}

void TTorzsNyilvantartas::Modositas()
{
    if (!VanSor()) {
        MuveletFuttatas(QStringLiteral("UjAct"));
        return;
    }
    SzerkesztoFuttatasa(AktualisId(), 0);
}

// Zero means none for both ids. Ujtetel(15) arrives as (0, 15); if the editor closes with OK and
// saved id 42, the list reloads and returns to row 42. Modositas on row 7 arrives as (7, 0).
void TTorzsNyilvantartas::SzerkesztoFuttatasa(int modositandoId, int masolandoId)
{
    int mentettId = 0;
    if (!SzerkesztoAblakFuttatasa(modositandoId, masolandoId, mentettId)) {
        // A save made while browsing stands even when the editor is left with Cancel.
        if (mentettId > 0) {
            // Stays on the row the user was on, not on the saved one. If nothing was saved, the
            // list is not reloaded at all.
            VisszaallitandoId = AktualisId();
            Frissites();
        }
        return;
    }
    VisszaallitandoId = mentettId;
    // Only a new or copied row in a picker moves the focus to the grid; after a modification the
    // focus is left alone.
    if (Picker() && modositandoId == 0)
        Racs()->setFocus();
    Frissites();
}

// Id and name are taken before the question, so the row deleted is the one named in the title.
// Only a row that was hidden instead of deleted brings a message; a real delete is silent.
void TTorzsNyilvantartas::Torles()
{
    const TTorzsSzovegek s = Szovegek();
    const int id = AktualisId();
    const QString nev = AktualisErtek(s.NevMezo).toString();
    if (!IgenNemKerdes(QStringLiteral("Törlés (%1)").arg(nev), s.TorlesKerdes))
        return;
    // With no error text the exception leaves this method, so the two closing lines are skipped
    // and the list is not reloaded. With a text, the warning is shown and the reload still
    // follows.
    if (s.TorlesHibaUzenet.isEmpty()) {
        if (m_adat.Torles(DataModule1().MainConnection(), id) == TorlesEredmeny::Rejtve)
            FigyelmeztetoUzenet(s.HivatkozottUzenet);
    } else {
        try {
            if (m_adat.Torles(DataModule1().MainConnection(), id) == TorlesEredmeny::Rejtve)
                FigyelmeztetoUzenet(s.HivatkozottUzenet);
        } catch (const AdatbazisHiba&) {
            FigyelmeztetoUzenet(s.TorlesHibaUzenet);
        }
    }
    VisszaallitandoId = id;
    Frissites();
}

void TTorzsNyilvantartas::TorlesGomb()
{
    // With one row a mass delete would offer nothing more, so the single delete runs directly;
    // from two rows on the menu lets the user choose.
    if (Modell()->rowCount() < 2) {
        MuveletFuttatas(QStringLiteral("TorlesAct"));
        return;
    }
    MenuFelugrasztasa(m_torlesMenu);
}

// Three questions must all be answered yes before the database is touched; a no at any of them
// leaves list, filter and position unchanged.
void TTorzsNyilvantartas::TomegesTorles()
{
    const TTorzsSzovegek s = Szovegek();
    const QString cim = QStringLiteral("Tömeges törlés");
    if (!IgenNemKerdes(cim, s.TomegesTorlesKerdes.arg(Modell()->rowCount())))
        return;
    if (!IgenNemKerdes(cim, QStringLiteral("FONTOS! Ezt a műveletet akkor javasolt elvégezni, ha senki más nincs "
                                           "belépve a programba!\r\nBiztos benne, hogy jelenleg csak és kizárólag Ön "
                                           "használja a rendszert?")))
        return;
    if (!IgenNemKerdes(cim, s.TomegesTorlesTajekoztato))
        return;
    bool sikerult = false;
    {
        FolyamatbanMunka munka(this, s.TorlesFolyamatban);
        try {
            m_adat.TomegesTorles(DataModule1().MainConnection());
            sikerult = true;
        } catch (const AdatbazisHiba&) {
            sikerult = false;
        }
    }
    if (sikerult) {
        InformacioUzenet(QStringLiteral("A tömeges törlés művelet sikeresen befejeződött!"));
        // Only success changes the filter, to the status given to SzuroKotese; after a failure the
        // user's filter stays for another try. This has to precede Frissites for the reload to use
        // it.
        m_szuroMind();
    } else {
        FigyelmeztetoUzenet(TomegesTorlesHibaUzenet());
    }
    VisszaallitandoId = 0;
    Frissites();
}

// A database error is not caught here: it leaves before the reload, so the list stays as it was.
void TTorzsNyilvantartas::RejtettAllapotVisszavonasa()
{
    const int id = AktualisId();
    m_adat.RejtettVisszavonas(DataModule1().MainConnection(), id);
    VisszaallitandoId = id;
    Frissites();
}

void TTorzsNyilvantartas::TomegesVisszaallitas()
{
    if (!IgenNemKerdes(QStringLiteral("Tömeges visszaaktíválás"), Szovegek().TomegesVisszaallitasKerdes))
        return;
    try {
        m_adat.TomegesVisszaallitas(DataModule1().MainConnection());
        InformacioUzenet(QStringLiteral("A tömeges visszaállítás művelet sikeresen befejeződött!"));
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(QStringLiteral("A tömeges visszaállítás művelet nem sikerült!"));
    }
    VisszaallitandoId = 0;
    Frissites();
}

// Leaving the filter dialog without accepting it keeps both the list and the position. An accepted
// filter may exclude the old row, so no row is asked back.
void TTorzsNyilvantartas::Szures()
{
    if (!m_szuroFuttatas())
        return;
    VisszaallitandoId = 0;
    Frissites();
    Racs()->setFocus();
}

void TTorzsNyilvantartas::SzuresKi()
{
    m_szuroTorles();
    VisszaallitandoId = 0;
    Frissites();
}

void TTorzsNyilvantartas::FrissitesGomb()
{
    // On an empty list there is no id to keep, so VisszaallitandoId is left as it is.
    if (VanSor())
        VisszaallitandoId = AktualisId();
    Frissites();
}

// The right is checked first, so a user without it is refused before the open window is mentioned.
// This function shows no message of its own for a missing right.
bool TorzsNyilvantartasNyithato(const QString& jog, const QWidget* nyitott)
{
    try {
        if (!JogosultsagEllenorzes(jog))
            return false;
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        return false;
    }
    // One register at a time: the editors and the filter dialog are bound to it.
    if (nyitott) {
        FigyelmeztetoUzenet(TTorzsNyilvantartas::NyitvaUzenet(nyitott));
        return false;
    }
    return true;
}

// A negative id means no search, and both search members stay untouched. With 0 the text and the
// name are set; with 7 the text is set and the name is emptied, as the id already identifies the
// row.
void TorzsKeresesBeallitasa(TNyilvantartasAblak& nyilv, int elsoKijeloltId, const QString& keresoSzoveg,
                            const QString& keresettNev)
{
    nyilv.ElsoKijeloltId = elsoKijeloltId;
    if (elsoKijeloltId >= 0) {
        nyilv.KeresoSzoveg = keresoSzoveg;
        nyilv.KeresettNev = elsoKijeloltId == 0 ? keresettNev : QString();
    }
}

int TorzsNyilvantartasFuttatasa(TNyilvantartasAblak& nyilv)
{
    const int eredmeny = nyilv.exec();
    // The id has to be read before Lezaras closes the list it comes from. A plain register gives 0
    // even when it was accepted.
    const int id = eredmeny == QDialog::Accepted && nyilv.Picker() ? nyilv.AktualisId() : 0;
    nyilv.Modell()->Lezaras();
    return id;
}
