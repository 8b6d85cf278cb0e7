/*
 * Shows the invoice list, with each row in the colour of its state and column totals under the
 * grid, and runs the invoice actions from buttons, menus and keys. The constructor prepares
 * filter, settings, columns and actions, then has the base class build the window. A typical
 * action reads the current row, checks the user's rights, opens another window and, if something
 * changed, sets VisszaallitandoId before calling Frissites. Each refresh ends in ListaFrissult,
 * which renews the totals and the selection. The filter and settlement windows are reached through
 * hooks shared by the process; without them those two actions do nothing.
 */
#include "register/ui/zododonyilv.h"

#include <QAction>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "core/beallitasok.h"
#include "core/bizonylatellenorzes.h"
#include "core/datamodule.h"
#include "core/datumrutinok.h"
#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/szamrutinok.h"
#include "core/szinek.h"
#include "core/ui/folyamatban.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "masterdata/nyilvexcel.h"
#include "invoice/ui/eszamlaemail.h"
#include "invoice/ui/felretettszamlanyilv.h"
#include "invoice/ui/keziszamlarogzit.h"
#include "invoice/ui/szamlakiallit.h"
#include "invoice/ui/szamlanyomt.h"
#include "masterdata/ui/nyilvexcelablak.h"
#include "masterdata/ui/partnerszerk.h"
#include "masterdata/ui/termeknyilv.h"
#include "masterdata/ui/torzsnyilvantartas.h"
#include "nav/navnaplo.h"
#include "nav/ui/navonlineszamlalog.h"
#include "nav/ui/navunit.h"
#include "register/ui/adatmod.h"
#include "register/ui/boritek.h"
#include "register/ui/felszolitas.h"
#include "core/report/riportadat.h"
#include "core/ui/ekszamlaletoltes.h"
#include "masterdata/ui/listanyomtform.h"
#include "masterdata/ui/partneretikettform.h"
#include "register/boritek.h"
#include "register/zododomuveletek.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSzakasz = QStringLiteral("Beállítások");
const QString kAllapot = QStringLiteral("ALLAPOT");
// The names in kAllapot, kCalcNav and kCalcTipus belong to columns whose text SzamitottMezo works
// out. kNavStatus is a stored code, from which the text of kCalcNav is made.
const QString kCalcNav = QStringLiteral("CALCNAVSTATUS");
const QString kCalcTipus = QStringLiteral("CALCSZLATIPUS");
const QString kNavStatus = QStringLiteral("NAVSTATUS");
const QString kArfolyam = QStringLiteral("ARFOLYAM");
const QString kJogLista = QStringLiteral("ZODODOLISTA_NYOMTATAS");

// Gives a null character for an empty string, because at(0) needs at least one character.
QChar Betu(const QString& s)
{
    return s.isEmpty() ? QChar() : s.at(0);
}

// Field names are matched without regard to case, so "Kelt" and "KELT" mean the same column.
bool Egyezik(const QString& a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A function-local static is created on first use, so a hook can be registered from other start-up
// code in whatever order that runs. The settlement hook and the log hooks below are kept the same
// way, one of each for all windows.
TZododoSzuresHorog& SzuresHorog()
{
    static TZododoSzuresHorog h;
    return h;
}

TZododoKiegyenlitesHorog& KiegyenlitesHorog()
{
    static TZododoKiegyenlitesHorog h;
    return h;
}

TNavLogHorgok& NavLogHorgok()
{
    static TNavLogHorgok h;
    return h;
}

// The grid's drawing uses this list to decide which cells get the yyyy.MM.dd. form. A new date
// column has to be added here as well as in Oszlopok.
bool DatumMezo(const QString& mezo)
{
    return Egyezik(mezo, u"KELT") || Egyezik(mezo, u"TELJESITES") || Egyezik(mezo, u"ESEDEKESSEG")
           || Egyezik(mezo, u"KIEGYENLITES");
}

// The kind given to a column has effects elsewhere: Szamitott columns get their text from
// SzamitottMezo, and Penz and Szam columns are right-aligned in the Excel file. Field names here
// must match those tested in OszlopokIgazitasa, which hides some of the columns.
QList<TNyilvOszlop> Oszlopok(const QString& fo)
{
    using F = TNyilvOszlop::Fajta;
    // Marks the columns kept in the main currency: with fo "Ft", "Nettó" becomes "Nettó (Ft)",
    // which sets it apart from the plain "Nettó" in the invoice's own currency.
    const auto zarojel = [&fo](const QString& cim) { return cim + QStringLiteral(" (") + fo + u')'; };
    return {
        {QStringLiteral("ZODODOSZAM"), QStringLiteral("Számlaszám"), 12},
        {QStringLiteral("UGYFELNEV"), QStringLiteral("Partner neve"), 40},
        {QStringLiteral("FIZETESIMOD"), QStringLiteral("Fizetési mód"), 16},
        {QStringLiteral("KELT"), QStringLiteral("Kelt"), 12, F::Szoveg, true},
        {QStringLiteral("TELJESITES"), QStringLiteral("Teljesítés"), 12, F::Szoveg, true},
        {QStringLiteral("ESEDEKESSEG"), QStringLiteral("Fiz. határidő"), 12, F::Szoveg, true},
        {QStringLiteral("KIEGYENLITES"), QStringLiteral("Kiegyenlítés"), 12, F::Szoveg, true},
        {QStringLiteral("DEVIZANEM"), QStringLiteral("Pénzn."), 3, F::Szoveg, true},
        {QStringLiteral("NETTO"), QStringLiteral("Nettó"), 13, F::Penz},
        {QStringLiteral("AFA"), QStringLiteral("ÁFA"), 13, F::Penz},
        {QStringLiteral("BRUTTO"), QStringLiteral("Bruttó"), 13, F::Penz},
        {QStringLiteral("KINTLEVOSEG"), QStringLiteral("Kintlévőség"), 13, F::Penz},
        {kArfolyam, zarojel(QStringLiteral("Árfolyam")), 10, F::Szam},
        {QStringLiteral("NETTOBASE"), zarojel(QStringLiteral("Nettó")), 13, F::Penz},
        {QStringLiteral("AFABASE"), zarojel(QStringLiteral("ÁFA")), 13, F::Penz},
        {QStringLiteral("BRUTTOBASE"), zarojel(QStringLiteral("Bruttó")), 13, F::Penz},
        {QStringLiteral("KINTLEVOSEGBASE"), zarojel(QStringLiteral("Kintlévőség")), 13, F::Penz},
        {kAllapot, QStringLiteral("Megjegyzés"), 38, F::Szamitott},
        {kCalcNav, QStringLiteral("NAV állapot"), 28, F::Szamitott},
        {QStringLiteral("CSOPORT1NEV"), QStringLiteral("Csoport"), 30},
        {QStringLiteral("SZALLITOKESZULT"), QStringLiteral("Számlából szállítólevél"), 13},
        {kCalcTipus, QStringLiteral("Számla típusa"), 1, F::Szamitott},
        // the NAV column sorts by the code
        {kNavStatus, QStringLiteral("NAV állapot"), 0, F::Szam},
    };
}

} // namespace

// The footer under the grid: each column's total under its section.
class TZododonyilvLablec : public QWidget {
public:
    // Needs a finished grid, since it connects to the grid's header at once. The totals are drawn
    // at the header's section positions, so a resized or moved section calls for a repaint;
    // otherwise the figures would stand under the wrong columns.
    TZododonyilvLablec(TZododonyilvForm* nyilv, QWidget* parent) : QWidget(parent), m_nyilv(nyilv)
    {
        setObjectName(QStringLiteral("Lablec"));
        // A plain widget without a layout has no size hint, so the layout could squeeze it to
        // nothing. One line of text plus 6 pixels keeps the totals readable.
        setMinimumHeight(fontMetrics().height() + 6);
        QHeaderView* fej = m_nyilv->Racs()->horizontalHeader();
        const auto ujra = [this] { update(); };
        connect(fej, &QHeaderView::sectionResized, this, ujra);
        connect(fej, &QHeaderView::sectionMoved, this, ujra);
        connect(fej, &QHeaderView::geometriesChanged, this, ujra);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        const QTableView* racs = m_nyilv->Racs();
        const QHeaderView* fej = racs->horizontalHeader();
        // Section positions count from the left edge of the header's viewport, so the width of a
        // visible row header and the grid's frame are added. With a section at 120 that is 100
        // wide, a row header of 20 and a frame of 1, the text box starts at 143 and is 96 wide,
        // leaving 2 pixels free on either side.
        const int eltolas = racs->verticalHeader()->isVisible() ? racs->verticalHeader()->width() : 0;
        const QList<TNyilvOszlop>& o = m_nyilv->Modell()->Oszlopok();
        // c is the logical column, as in the model's column list. sectionViewportPosition also
        // takes a logical index, so totals follow a column that the user has dragged elsewhere.
        for (int c = 0; c < o.size(); ++c) {
            if (racs->isColumnHidden(c))
                continue;
            // A column without a total answers an empty text and is left blank.
            const QString s = m_nyilv->Lablec(o.at(c).Mezo);
            if (s.isEmpty())
                continue;
            const QRect r(fej->sectionViewportPosition(c) + eltolas + racs->frameWidth() + 2, 0,
                          fej->sectionSize(c) - 4, height());
            p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, s);
        }
    }

private:
    TZododonyilvForm* m_nyilv;
};

namespace {

// The grid's look of a row: the state colour behind it, dates and rates in their display form.
class TZododoRacsRajz : public QStyledItemDelegate {
public:
    // Changes only what is painted. The model's values stay as they are, so other readers such as
    // the Excel export still get real dates and numbers. The window becomes the delegate's parent
    // and deletes it.
    explicit TZododoRacsRajz(TZododonyilvForm* nyilv) : QStyledItemDelegate(nyilv), m_nyilv(nyilv) {}

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const override
    {
        // The base class fills the option from the model first; the colour and texts set below
        // replace its results and would be lost in the reverse order.
        QStyledItemDelegate::initStyleOption(o, index);
        const TNyilvModell* m = m_nyilv->Modell();
        // A background supplied by the model takes precedence; the state colour fills in only
        // where there is none.
        if (!index.data(Qt::BackgroundRole).isValid())
            o->backgroundBrush = SzinbolQColor(m_nyilv->SorSzin(index.row()));
        // The row colours do not come from the desktop theme, so the text colour is fixed too and
        // does not follow a theme with light text.
        o->palette.setColor(QPalette::Text, Qt::black);
        if (index.column() >= m->Oszlopok().size())
            return;
        const QString& mezo = m->Oszlopok().at(index.column()).Mezo;
        if (DatumMezo(mezo)) {
            const QDate d = m->Ertek(index.row(), mezo).toDate();
            // An invalid or null date leaves the cell empty.
            o->text = d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd.")) : QString();
        } else if (Egyezik(mezo, u"ARFOLYAM")) {
            const QVariant v = m->Ertek(index.row(), mezo);
            // Exchange rates show four decimals. A null rate stays empty instead of appearing as
            // zero.
            o->text = v.isNull() ? QString() : SzamFormazas(4, Decimal::FromVariant(v));
        } else if (ZododonyilvBaseMezo(mezo)) {
            const QVariant v = m->Ertek(index.row(), mezo);
            // Amounts in the main currency use that currency's decimals, whatever the invoice's
            // own currency needs.
            o->text = v.isNull() ? QString() : SzamFormazas(Main().FoDevizaTizedesVeg, Decimal::FromVariant(v));
        }
    }

private:
    TZododonyilvForm* m_nyilv;
};

// Leaves Vegrehajtas unset. The constructor attaches the handler to the list's last entry right
// after adding the action, and an empty k gives an action without a shortcut.
TNyilvMuvelet Leiras(const char* nev, const QString& felirat, const QKeySequence& k, const QStringList& jogok = {},
                     bool sorKell = false)
{
    TNyilvMuvelet m;
    m.Nev = QString::fromLatin1(nev);
    m.Felirat = felirat;
    m.Billentyu = k;
    m.Jogok = jogok;
    m.SorKell = sorKell;
    return m;
}

} // namespace

// Returns the hook that was set before, so a caller can install its own for a while and then put
// the old one back.
TZododoSzuresHorog SetZododoSzuresHorog(TZododoSzuresHorog h)
{
    return std::exchange(SzuresHorog(), std::move(h));
}

// Hands back the previous hook in the same way as SetZododoSzuresHorog.
TZododoKiegyenlitesHorog SetZododoKiegyenlitesHorog(TZododoKiegyenlitesHorog h)
{
    return std::exchange(KiegyenlitesHorog(), std::move(h));
}

// Replaces the log hooks without returning the old ones. NavNaplo copies them when it opens a log,
// so a change takes effect from the next log opened.
void SetZododonyilvNavLogHorgok(const TNavLogHorgok& h)
{
    NavLogHorgok() = h;
}

TZododonyilvForm::TZododonyilvForm(QWidget* parent) : TNyilvantartasAblak(parent)
{
    setObjectName(QStringLiteral("ZododonyilvForm"));
    setMinimumHeight(600);
    HelyiMenuFejlec = QStringLiteral("Számlához kapcsolódó műveletek:");
    // Ascending order by issue date puts the latest invoices at the bottom, which is also where
    // ListaFrissult places the selection unless the user's setting says otherwise.
    RendezettMezo = QStringLiteral("KELT");
    RendezesIrany = QStringLiteral("ASC");
    QSqlDatabase db = DataModule1().MainConnection();
    // A database error does not stop the window from being built. The message is shown, and the
    // settings after the failing call keep their initial values, so for instance a failure at
    // m_navFiok also leaves m_felretett and m_keziMenu unread.
    try {
        ZododoSzuroAdatokAlaphelyzet(db, SzuroAdatok, Listak);
        m_tobbDeviza = ZododonyilvTobbDevizanem(db);
        m_navFiok = !GetBeallitasKapcsolattal(db, QStringLiteral("NAVONLINE-USER"), QString()).isEmpty();
        m_felretett = GetBeallitasKapcsolattal(db, QStringLiteral("Számla mentése nyomtatás nélkül"),
                                               QStringLiteral("0"))
                      == u"1";
        m_keziMenu = GetBeallitasKapcsolattal(db, QStringLiteral("Kézi számlák rögzítése"), QStringLiteral("0"))
                     == u"1";
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
    }
    // Asks for a folder by way of a file dialog. AnyFile accepts a name that does not exist yet,
    // so the preset file name can be confirmed as it stands, and KotegeltZododoNyomtatas uses only
    // its folder. Cancelling gives an empty string.
    PdfMappaValasztas = [](QWidget* szulo, const QString& mappa) {
        QFileDialog d(szulo);
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::AnyFile);
        d.setNameFilter(QStringLiteral("PDF fájlok (*.pdf)"));
        d.setDirectory(mappa);
        d.selectFile(QStringLiteral("pdfexporthelye.pdf"));
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().constFirst()
                                                                             : QString();
    };
    // The batch run calls its two outputs through these members, so they can be replaced. It
    // learns about a finished PDF from Main().UtolsoPDFFajl, so a replacement has to set that too
    // or the run reports a failed export.
    KotegeltSzamlaKimenet = [](int id, const QString& eszkoz, const QString& mappa) {
        SzamlaNyomtatas(id, eszkoz, 0, QStringLiteral("zododo"), mappa);
    };
    KotegeltEszamlaLetoltes = [this](int id, const QString& mappa) {
        EszamlaPDFLetoltesAblakbol(this, Kapcsolat(), id, true, mappa);
    };
    Modell()->SetOszlopok(Oszlopok(Main().FoDevizaNev));
    // The model calls back for the columns of kind Szamitott, so their texts are worked out from
    // the row's stored fields.
    Modell()->SzamitottErtek = [this](int sor, const QString& mezo) { return SzamitottMezo(sor, mezo); };

    const QStringList listaJog{kJogLista};
    QList<TNyilvMuvelet> t;
    // Works on the last entry of the list, so a call must directly follow the action it belongs
    // to. The same holds for each t.last() below.
    const auto gomb = [&t](const QString& felirat, const QString& kep, bool jobbra = false) {
        t.last().Gomb = felirat;
        t.last().GombKep = kep;
        t.last().GombJobbra = jobbra;
    };
    // The document actions, letters, mailing and batch output come with their windows; until then
    // they stand in the buttons and menus disabled.
    const auto menupont = [&t](const char* nev, const QString& felirat) {
        // Starts with neither shortcut nor rights nor the need for a row. Lines after the call add
        // what an entry needs, such as SorKell.
        TNyilvMuvelet m;
        m.Nev = QString::fromLatin1(nev);
        m.Felirat = felirat;
        t << m;
    };
    // The name given here is what MenukElrendezese uses to place an action in the menus, so
    // renaming an action means changing it in both places.
    t << Leiras("UjAction", QStringLiteral("Új számla kiállítása"), QKeySequence(Qt::Key_Insert));
    gomb(QStringLiteral("Új számla"), QStringLiteral("Uj"));
    t.last().Vegrehajtas = [this] { UjZododo(); };
    t << Leiras("StornoAct", QStringLiteral("Számla érvénytelenítése (stornózás)"),
                QKeySequence(Qt::CTRL | Qt::Key_Delete), {}, true);
    gomb(QStringLiteral("Érvénytelenít"), QStringLiteral("Torles"));
    t.last().Vegrehajtas = [this] { Storno(); };
    t << Leiras("SzuresAct", QStringLiteral("Szűrés"), QKeySequence(Qt::Key_F4));
    gomb(QStringLiteral("Szűrés"), QStringLiteral("Szures"));
    t.last().Vegrehajtas = [this] { Szures(); };
    t << Leiras("SzuresKiAct", QStringLiteral("Szűrés kikapcsolása"), QKeySequence(Qt::SHIFT | Qt::Key_F4));
    t.last().Vegrehajtas = [this] { SzuresKikapcsolasa(); };
    t << Leiras("NyomtatasAct", QStringLiteral("Nyomtatás"), QKeySequence(Qt::Key_F9), listaJog, true);
    gomb(QStringLiteral("Lista nyomt."), QStringLiteral("Nyomtatas"));
    t << Leiras("EgyebAct", QStringLiteral("Egyéb"), QKeySequence(Qt::Key_F12));
    gomb(QStringLiteral("Egyéb"), QStringLiteral("beallitasok"));
    t.last().Vegrehajtas = [this] { EgyebMenuMegjelenitese(); };
    t << Leiras("MasolasAct", QStringLiteral("Meglévő alapján új számla (másolás)"),
                QKeySequence(Qt::CTRL | Qt::Key_Insert), {}, true);
    gomb(QStringLiteral("Másolás"), QStringLiteral("Masolas"));
    t.last().Vegrehajtas = [this] { Masolas(); };
    t << Leiras("ExcelAct", QStringLiteral("Excelbe ment"), QKeySequence(Qt::ALT | Qt::Key_X), listaJog, true);
    gomb(QStringLiteral("Excelbe ment"), QStringLiteral("Xlskep"));
    t.last().Vegrehajtas = [this] { ExcelExportalas(); };
    t << Leiras("KiegyenlitesAct", QStringLiteral("Kiegyenlítés"), QKeySequence(Qt::ALT | Qt::Key_K), {}, true);
    gomb(QStringLiteral("Kiegyenlítés"), QStringLiteral("Modosit"));
    t.last().Vegrehajtas = [this] { Kiegyenlites(); };
    t << Leiras("ElokepAct", QStringLiteral("Megtekintés (Nyomtatási előkép)"), {}, {}, true);
    gomb(QStringLiteral("Megtekintés"), QStringLiteral("Szures"));
    t.last().Vegrehajtas = [this] { Elokep(); };
    t.last().Modosito = true;
    t << Leiras("FrissitAct", QStringLiteral("Frissítés"), QKeySequence(Qt::Key_F5));
    gomb(QStringLiteral("Frissítés"), QStringLiteral("Frissit"), true);
    t.last().Vegrehajtas = [this] { FrissitesGomb(); };
    t << Leiras("HelyesbitAct", QStringLiteral("Módosító (helyesbítő) számla kiállítása"),
                QKeySequence(Qt::ALT | Qt::Key_H), {}, true);
    t.last().Vegrehajtas = [this] { Helyesbites(); };
    t << Leiras("BeszamitasAct", QStringLiteral("Számla beszámítása (pl. előleg)"), QKeySequence(Qt::CTRL | Qt::Key_E),
                {}, true);
    t.last().Vegrehajtas = [this] { Beszamitas(); };
    t << Leiras("UjKeziZododoAct", QStringLiteral("Új kézi (számlatömbös) számla rögzítése"),
                QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    t.last().Vegrehajtas = [this] { UjKezi(); };
    // Asked through a function rather than fixed here, so visibility follows the member's value.
    // UjKezi tests the same member again before it opens anything.
    t.last().Lathato = [this] { return m_keziMenu; };
    menupont("FelretettZododoMenu", QStringLiteral("Félretett számla folytatása"));
    t.last().Vegrehajtas = [this] { Felretett(); };
    t.last().Lathato = [this] { return m_felretett; };
    t << Leiras("CsopModAct", QStringLiteral("Csoport besorolás módosítása"), QKeySequence(Qt::ALT | Qt::Key_C), {},
                true);
    t.last().Vegrehajtas = [this] { CsoportModositas(); };
    menupont("KotegeltNyomtatasMenu", QStringLiteral("Számlák kötegelt nyomtatása"));
    t.last().Vegrehajtas = [this] { KotegeltZododoNyomtatas(false); };
    t.last().SorKell = true;
    menupont("KotegeltPdfMenu", QStringLiteral("Számlák kötegelt exportálása PDF-be"));
    t.last().Vegrehajtas = [this] { KotegeltZododoNyomtatas(true); };
    t.last().SorKell = true;
    t << Leiras("EgyenlegkozloAct", QStringLiteral("Egyenlegközlő nyomtatása"), QKeySequence(Qt::CTRL | Qt::Key_Y), {},
                true);
    // The first argument picks the letter: "E" is the balance statement, "1" the payment reminder
    // and "F" the payment demand. The second one chooses between printing (false) and e-mail
    // (true), which is how three letters serve six actions.
    t.last().Vegrehajtas = [this] { FelszolitasMeghivasa(u"E"_s, false); };
    t << Leiras("FizEmlekeztetoAct", QStringLiteral("Fizetési emlékeztető nyomtatása"),
                QKeySequence(Qt::CTRL | Qt::Key_M), {}, true);
    t.last().Vegrehajtas = [this] { FelszolitasMeghivasa(u"1"_s, false); };
    t << Leiras("FelszolitasAct", QStringLiteral("Fizetési felszólítás nyomtatása"), QKeySequence(Qt::CTRL | Qt::Key_F),
                {}, true);
    t.last().Vegrehajtas = [this] { FelszolitasMeghivasa(u"F"_s, false); };
    t << Leiras("ZododobolSzallitolevelAct", QStringLiteral("Számlából szállítólevél készítése"), {}, {}, true);
    t << Leiras("KapcsolodoSzallitolevelAct", QStringLiteral("Kapcsolódó szállítólevél megtekintése"), {}, {}, true);
    t << Leiras("UAdatlapAct", QStringLiteral("Partner adatlapjának megtekintése"), QKeySequence(Qt::CTRL | Qt::Key_P),
                {}, true);
    t.last().Vegrehajtas = [this] { PartnerAdatlap(); };
    t << Leiras("ErintetttermekekAct", QStringLiteral("Érintett termékek megtekintése"),
                QKeySequence(Qt::CTRL | Qt::Key_T), {}, true);
    t.last().Vegrehajtas = [this] { ErintettTermekek(); };
    t << Leiras("BoritekSoloAct", QStringLiteral("Boríték címzése"), QKeySequence(Qt::CTRL | Qt::Key_B), {}, true);
    t.last().Vegrehajtas = [this] { BoritekNyomtatasPro(false); };
    menupont("BoritekTablazatMenu", QStringLiteral("Aktuális táblázat alapján"));
    t.last().Vegrehajtas = [this] { BoritekNyomtatasPro(true); };
    t.last().SorKell = true;
    t << Leiras("SoloEtikettAct", QStringLiteral("Etikett nyomtatása"), {}, {}, true);
    t.last().Vegrehajtas = [this] { EtikettNyomtatasPro(false); };
    menupont("EtikettTablazatMenu", QStringLiteral("Aktuális táblázat alapján"));
    t.last().Vegrehajtas = [this] { EtikettNyomtatasPro(true); };
    t.last().SorKell = true;
    t << Leiras("EmailKuldZododoAct", QStringLiteral("Számla küldése"), QKeySequence(Qt::Key_F11), {}, true);
    t.last().Vegrehajtas = [this] { SzamlaEmailKuldes(); };
    menupont("KikuldveJelolesMenu", QStringLiteral("E-mailben küldöttnek jelölés"));
    t.last().Vegrehajtas = [this] { KikuldveValtas(); };
    t.last().SorKell = true;
    menupont("KikuldveKivalasztottMenu", QStringLiteral("Kiválasztott számla"));
    t.last().Vegrehajtas = [this] { KikuldveJeloles(false); };
    t.last().SorKell = true;
    menupont("KikuldveTablazatMenu", QStringLiteral("Aktuális táblázat alapján"));
    t.last().Vegrehajtas = [this] { KikuldveJeloles(true); };
    t.last().SorKell = true;
    t << Leiras("EmailKuldEgyenlegKozloAct", QStringLiteral("Egyenlegközlő küldése"), {}, {}, true);
    t.last().Vegrehajtas = [this] { FelszolitasMeghivasa(u"E"_s, true); };
    t << Leiras("EmailKuldFizEmlekeztetoAct", QStringLiteral("Fizetési emlékeztető küldése"), {}, {}, true);
    t.last().Vegrehajtas = [this] { FelszolitasMeghivasa(u"1"_s, true); };
    t << Leiras("EmailKuldFelszolitasAct", QStringLiteral("Fizetési felszólítás küldése"), {}, {}, true);
    t.last().Vegrehajtas = [this] { FelszolitasMeghivasa(u"F"_s, true); };
    t << Leiras("NAVStatusAct", QStringLiteral("NAV bekötés eseménynapló"), QKeySequence(Qt::ALT | Qt::Key_N), {},
                true);
    t.last().Vegrehajtas = [this] { NavNaplo(); };
    // The actions and both menu layouts are handed over before Felepites builds the window. The
    // drawing and the footer come after it, because they work on the finished grid.
    MuveletekHozzaadasa(t);
    MenukElrendezese();
    Felepites(Cim(), QStringLiteral("BigSzamlak"));

    // A view does not take ownership of its delegate, so the delegate gets this window as its
    // parent.
    Racs()->setItemDelegate(new TZododoRacsRajz(this));
    m_lablec = new TZododonyilvLablec(this, Tartalom());
    if (auto* l = qobject_cast<QBoxLayout*>(Tartalom()->layout())) {
        // The footer goes directly below the grid: with the grid at position 2 it is inserted at
        // 3. If the grid is not a direct item of this layout, indexOf gives -1 and the footer goes
        // to the end.
        const int hely = l->indexOf(Racs());
        l->insertWidget(hely >= 0 ? hely + 1 : l->count(), m_lablec);
    }
    // "NAV állapot" sorts by the code: the engine leaves calculated columns alone
    connect(Racs()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c < 0 || c >= Modell()->Oszlopok().size() || !Egyezik(Modell()->Oszlopok().at(c).Mezo, kCalcNav))
            return;
        // The first click sorts ascending, a click while already ascending turns it to descending,
        // and the next one turns it back. The comparison uses the code column, since that is the
        // field really sorted by.
        const bool most = Egyezik(RendezettMezo, kNavStatus) && Egyezik(RendezesIrany, u"ASC");
        Rendezes(kNavStatus, most ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    });
}

TZododonyilvForm::~TZododonyilvForm() = default;

// Describes the "Egyéb" menu and the grid's context menu as trees of action names. The visibility
// conditions and changing captions are stored as functions that read the current row when they are
// called, so a single description serves all rows. They capture this window, so they must not
// outlive it.
void TZododonyilvForm::MenukElrendezese()
{
    const auto m = [](const char* nev, const QString& felirat = {}) {
        return TNyilvMenuElem{QString::fromLatin1(nev), felirat, {}};
    };
    const auto ha = [](TNyilvMenuElem e, std::function<bool()> feltetel) {
        e.Lathato = std::move(feltetel);
        return e;
    };
    // An element with neither name nor caption serves as the separator line.
    const TNyilvMenuElem vonal;
    const auto al = [](const QString& felirat, const QList<TNyilvMenuElem>& elemek) {
        return TNyilvMenuElem{{}, felirat, elemek};
    };
    // "K" marks a hand-written invoice and "G" a machine-made one. The two conditions are not
    // opposites: a row with an empty or other type passes nemKezi but fails gepi.
    const auto nemKezi = [this] { return SorTipus() != u"K"; };
    const auto gepi = [this] { return SorTipus() == u"G"; };
    // A missing code converts to 0, so the log entry and its separator show only for a code above
    // 0. NavNaplo applies the same limit.
    const auto navNaplo = [this] { return AktualisErtek(kNavStatus).toInt() > 0; };
    const TNyilvMenuElem levelezes = al(QStringLiteral("Pénzügyi levelezés"),
                                        {m("EgyenlegkozloAct"), m("FizEmlekeztetoAct"), m("FelszolitasAct")});
    // Kept as a list of its own because both menus append the same three letters to their e-mail
    // submenu.
    const QList<TNyilvMenuElem> emailLevelek{m("EmailKuldEgyenlegKozloAct"), m("EmailKuldFizEmlekeztetoAct"),
                                             m("EmailKuldFelszolitasAct")};
    const QString partnernek = QStringLiteral("Kiválasztott partnernek");
    EgyebElrendezes = {
        m("UjKeziZododoAct"),
        m("FelretettZododoMenu"),
        ha(m("HelyesbitAct"), nemKezi),
        ha(m("BeszamitasAct"), nemKezi),
        ha(m("CsopModAct"), nemKezi),
        vonal,
        m("KotegeltNyomtatasMenu"),
        m("KotegeltPdfMenu"),
        levelezes,
        vonal,
        m("ZododobolSzallitolevelAct"),
        m("KapcsolodoSzallitolevelAct"),
        vonal,
        m("UAdatlapAct"),
        m("ErintetttermekekAct"),
        al(QStringLiteral("Boríték címzése"), {m("BoritekSoloAct", partnernek), m("BoritekTablazatMenu")}),
        al(QStringLiteral("Etikett nyomtatás"), {m("SoloEtikettAct", partnernek), m("EtikettTablazatMenu")}),
        al(QStringLiteral("E-mail küldése"),
           QList<TNyilvMenuElem>{ha(m("EmailKuldZododoAct"), gepi),
                                 ha(al(QStringLiteral("E-mailben küldöttnek jelölés"),
                                       {m("KikuldveKivalasztottMenu"), m("KikuldveTablazatMenu")}),
                                    gepi),
                                 vonal}
               + emailLevelek + QList<TNyilvMenuElem>{vonal}),
        ha(vonal, navNaplo),
        ha(m("NAVStatusAct"), navNaplo),
    };
    // The caption follows what Storno does with the row: a hand-written invoice is deleted, others
    // are cancelled by a new invoice.
    TNyilvMenuElem storno = m("StornoAct");
    storno.Cimke = [this] {
        return SorTipus() == u"K" ? QStringLiteral("Számla törlése")
                                  : QStringLiteral("Számla érvénytelenítése (stornózás)");
    };
    // For a hand-written invoice Helyesbites opens the stored record for editing, so the caption
    // speaks of changing it and not of issuing a correcting invoice.
    TNyilvMenuElem helyesbit = m("HelyesbitAct");
    helyesbit.Cimke = [this] {
        return SorTipus() == u"K" ? QStringLiteral("Számla módosítása")
                                  : QStringLiteral("Módosító (helyesbítő) számla kiállítása");
    };
    // This entry is a toggle handled by KikuldveValtas. The caption tests KIKULDVE in the same way
    // as that method, so the text always announces what the click will do.
    TNyilvMenuElem kikuldve = ha(m("KikuldveJelolesMenu"), gepi);
    kikuldve.Cimke = [this] {
        return AktualisErtek(QStringLiteral("KIKULDVE")).toString().trimmed() == u"T"
                   ? QStringLiteral("E-mailben küldöttnek jelölés visszavonása")
                   : QStringLiteral("E-mailben küldöttnek jelölés");
    };
    HelyiElrendezes = {
        ha(m("ElokepAct", QStringLiteral("Számla megtekintése")), nemKezi),
        ha(m("CsopModAct"), nemKezi),
        ha(vonal, nemKezi),
        m("MasolasAct"),
        ha(m("BeszamitasAct"), nemKezi),
        storno,
        helyesbit,
        vonal,
        m("KiegyenlitesAct"),
        levelezes,
        vonal,
        m("ZododobolSzallitolevelAct"),
        m("KapcsolodoSzallitolevelAct"),
        vonal,
        m("UAdatlapAct"),
        m("ErintetttermekekAct"),
        m("BoritekSoloAct"),
        m("SoloEtikettAct", QStringLiteral("Etikett nyomtatás a partnernek")),
        al(QStringLiteral("E-mail küldése"),
           QList<TNyilvMenuElem>{ha(m("EmailKuldZododoAct"), gepi), kikuldve, vonal} + emailLevelek),
        ha(vonal, navNaplo),
        ha(m("NAVStatusAct"), navNaplo),
    };
}

QString TZododonyilvForm::SorTipus() const
{
    // Trimmed so that comparisons with a single letter still hold if the value arrives padded with
    // blanks.
    return AktualisErtek(QStringLiteral("TIPUSINFO")).toString().trimmed();
}

// Checks the decimal settings an invoice was made with against its currency. With tarolt they are
// fetched by the invoice's id, as callers do for hand-written invoices; otherwise they are taken
// from the list's current row.
bool TZododonyilvForm::TizedesRendben(bool tarolt)
{
    const QString deviza = AktualisErtek(QStringLiteral("DEVIZANEM")).toString();
    const QString beallitas = tarolt ? GetBizonylatTizedesBeallitas(Kapcsolat(), AktualisId(), QStringLiteral("zododo"))
                                     : AktualisErtek(QStringLiteral("TIZEDESBEALLITASOK")).toString();
    return BizonylatTizedesEllenorzes(Kapcsolat(), beallitas, deviza, false);
}

// Opens the invoicing window and, when it returns a positive id, reloads the list positioned on
// the new invoice. As the callers use it, mod 0 is a new invoice or a copy, 1 an offset, 2 a
// cancellation and 3 a correction. A forrasId of 0 means there is no source invoice.
void TZododonyilvForm::Ujtetel(int forrasId, int mod)
{
    const int mentett = SzamlaKiallitas(this, forrasId, QString(), mod, QString());
    if (mentett > 0) {
        VisszaallitandoId = mentett;
        Frissites();
    }
}

// The two ids choose the task: (12, 0) edits invoice 12, (0, 12) starts a new one from its data
// and (0, 0) starts an empty one. When editing, the invoice is its own source, so its id is passed
// on twice.
void TZododonyilvForm::KeziszamlarogzitMeghiv(int modositandoId, int masolandoId)
{
    const int mentett = KeziZododoRogzites(this, modositandoId, modositandoId != 0 ? modositandoId : masolandoId);
    if (mentett > 0) {
        VisszaallitandoId = mentett;
        Frissites();
    }
}

void TZododonyilvForm::UjZododo()
{
    if (UjZododoJogosultsag(false))
        Ujtetel(0, 0);
}

// A machine-made invoice is never edited in place: a correcting invoice is issued with it as the
// source. Other types open in the editor for hand-written invoices. Elokep comes here too for
// hand-written invoices, so the right checked for viewing those is the one for corrections.
void TZododonyilvForm::Helyesbites()
{
    const QString tipus = SorTipus();
    const QString keszito = AktualisErtek(QStringLiteral("FELHASZNALONEV")).toString();
    if (!ZododoMuveletJogosultsag(ZododoMuvelet::Helyesbites, Betu(tipus), keszito))
        return;
    const int id = AktualisId();
    if (tipus == u"G") {
        // The second check runs only if the first one passes, so a refused invoice does not go on
        // to the decimals check.
        if (StornoModositasEllenorzes(Kapcsolat(), AktualisErtek(QStringLiteral("ZODODOSZAM")).toString(), u'H')
            && TizedesRendben(false))
            Ujtetel(id, 3);
    } else if (TizedesRendben(true)) {
        KeziszamlarogzitMeghiv(id, 0);
    }
}

void TZododonyilvForm::Storno()
{
    const QString tipus = SorTipus();
    const QString keszito = AktualisErtek(QStringLiteral("FELHASZNALONEV")).toString();
    if (!ZododoMuveletJogosultsag(ZododoMuvelet::Storno, Betu(tipus), keszito))
        return;
    const int id = AktualisId();
    const QString szam = AktualisErtek(QStringLiteral("ZODODOSZAM")).toString();
    if (tipus == u"G") {
        // Mode 2 issues the cancelling invoice. Leaving here keeps the deletion below away from
        // machine-made invoices.
        if (StornoModositasEllenorzes(Kapcsolat(), szam, u'S') && TizedesRendben(false))
            Ujtetel(id, 2);
        return;
    }
    // A hand-written invoice is removed, not cancelled.
    if (!IgenNemKerdes(QStringLiteral("Számlaszám (") + szam + u')', KeziTorlesKerdes(), AlapValasz::Igen))
        return;
    try {
        // The row's BUILDNO goes along so that the deletion can tell whether the invoice has
        // changed since the list was loaded. With settlements present nothing is reloaded. After
        // Valtozott the list is refreshed as well, so that the user sees the current state.
        switch (KeziZododoTorles(Kapcsolat(), id, AktualisErtek(QStringLiteral("BUILDNO")).toInt())) {
        case KeziTorlesEredmeny::Torolve: break;
        case KeziTorlesEredmeny::VanKiegyenlites: FigyelmeztetoUzenet(KeziTorlesKiegyenlitesUzenet()); return;
        case KeziTorlesEredmeny::Valtozott: FigyelmeztetoUzenet(KeziTorlesValtozottUzenet()); break;
        }
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(KeziTorlesHibaUzenet());
        return;
    }
    // The deleted row can no longer be returned to, so no position is asked for.
    VisszaallitandoId = 0;
    Frissites();
}

// A machine-made invoice is copied through the invoicing window with mode 0 and the current row as
// source. Other types go to the hand-written editor, with the row as the one to copy and 0 as the
// one to change, so the original stays untouched.
void TZododonyilvForm::Masolas()
{
    const QString tipus = SorTipus();
    if (!ZododoMuveletJogosultsag(ZododoMuvelet::Masolas, Betu(tipus),
                                  AktualisErtek(QStringLiteral("FELHASZNALONEV")).toString()))
        return;
    if (tipus == u"G") {
        if (TizedesRendben(false))
            Ujtetel(AktualisId(), 0);
    } else if (TizedesRendben(true)) {
        KeziszamlarogzitMeghiv(0, AktualisId());
    }
}

void TZododonyilvForm::Beszamitas()
{
    // The menus hide this entry for hand-written invoices, but its shortcut is separate from them,
    // so the row's type is handed to the rights check here.
    if (ZododoMuveletJogosultsag(ZododoMuvelet::Beszamitas, Betu(SorTipus()),
                                 AktualisErtek(QStringLiteral("FELHASZNALONEV")).toString())
        && TizedesRendben(false))
        Ujtetel(AktualisId(), 1);
}

void TZododonyilvForm::Elokep()
{
    const QString tipus = SorTipus();
    if (tipus == u"K") {
        // a hand-written invoice opens in its editor
        Helyesbites();
        return;
    }
    if (!ZododoMuveletJogosultsag(ZododoMuvelet::Elokep, Betu(tipus),
                                  AktualisErtek(QStringLiteral("FELHASZNALONEV")).toString()))
        return;
    // A file name of blanks alone counts as no e-invoice. The result only decides the third
    // argument of the output to the screen.
    const bool eszamla = !AktualisErtek(QStringLiteral("EZODODOFILE")).toString().trimmed().isEmpty();
    SzamlaNyomtatas(AktualisId(), QStringLiteral("Screen"), eszamla ? 10 : 0, QStringLiteral("zododo"));
}

void TZododonyilvForm::UjKezi()
{
    // The setting is tested again because the action also has a shortcut. There is no current
    // invoice involved, so the rights check gets a null type and no maker's name.
    if (m_keziMenu && ZododoMuveletJogosultsag(ZododoMuvelet::UjKezi, QChar(), QString()))
        KeziszamlarogzitMeghiv(0, 0);
}

void TZododonyilvForm::Felretett()
{
    // As with the other editors, a positive result is the id of the saved invoice, and other
    // values leave the list as it is.
    const int mentett = FelretettZododoFolytatasa(this);
    if (mentett > 0) {
        VisszaallitandoId = mentett;
        Frissites();
    }
}

void TZododonyilvForm::PartnerAdatlap()
{
    if (!ZododoMuveletJogosultsag(ZododoMuvelet::PartnerAdatlap, QChar(), QString()))
        return;
    const int partner = AktualisErtek(QStringLiteral("UGYFELID")).toInt();
    // An id of 0 means that the invoice's customer has no entry in the partner register, so there
    // is no data sheet to open.
    if (partner == 0) {
        FigyelmeztetoUzenet(QStringLiteral("Ennek a partnernek nincs adatlapja!"));
        return;
    }
    // Only one partner editor may be open at a time. If another window already has one, the user
    // is told so and no second one is created.
    if (TPartnerszerkForm* nyitott = PartnerszerkForm()) {
        FigyelmeztetoUzenet(TTorzsNyilvantartas::NyitvaUzenet(nyitott));
        return;
    }
    TPartnerszerkForm szerk(this);
    szerk.HivoForm = QStringLiteral("ZododonyilvForm");
    // These members tell the editor which partner to load, so they are set before exec().
    szerk.ModositandoId = partner;
    szerk.MasolandoId = 0;
    szerk.exec();
}

void TZododonyilvForm::CsoportModositas()
{
    if (!ZododoMuveletJogosultsag(ZododoMuvelet::CsoportModositas, Betu(SorTipus()),
                                  AktualisErtek(QStringLiteral("FELHASZNALONEV")).toString()))
        return;
    TAdatmodForm f(Kapcsolat(), AktualisId(), this);
    // The list is reloaded only when the window was accepted, and it returns to the same invoice.
    if (CsoportAblakFuttatas(f) == QDialog::Accepted) {
        VisszaallitandoId = AktualisId();
        Frissites();
    }
}

// Marks invoices as sent by e-mail or withdraws the mark. A zododoId of 0 stands for the whole
// table, as KikuldveJeloles passes it. The member hides the free function of the same name, which
// is why the call below needs the leading ::.
bool TZododonyilvForm::Kikuldveallitas(int zododoId, bool kikuldve)
{
    if (SorTipus() == u"K") {
        FigyelmeztetoUzenet(KikuldveKeziUzenet());
        return false;
    }
    try {
        ::Kikuldveallitas(Kapcsolat(), zododoId, kikuldve);
    } catch (const AdatbazisHiba&) {
        // The flag is true only for withdrawing the mark of a single invoice: withdrawing for id 7
        // gives true, while marking id 7 or the whole table gives false.
        FigyelmeztetoUzenet(KikuldveHibaUzenet(!kikuldve && zododoId != 0));
        return false;
    }
    VisszaallitandoId = AktualisId();
    Frissites();
    return true;
}

void TZododonyilvForm::KikuldveValtas()
{
    const bool jelolt = AktualisErtek(QStringLiteral("KIKULDVE")).toString().trimmed() == u"T";
    // Only withdrawing needs a confirmation. For a hand-written invoice the question is skipped,
    // because Kikuldveallitas refuses it with a message of its own.
    if (jelolt && SorTipus() != u"K"
        && !IgenNemKerdes(QStringLiteral("Kérdés"),
                          QStringLiteral("Biztos benne, hogy vissza kívánja vonni a kiválasztott számla e-mail "
                                         "küldés állapotát?"),
                          AlapValasz::Nem))
        return;
    Kikuldveallitas(AktualisId(), !jelolt);
}

void TZododonyilvForm::KikuldveJeloles(bool tablazat)
{
    // Marking the whole table cannot be undone in one step, so it is confirmed with No as the
    // default. As in KikuldveValtas, no question is asked when the current row is hand-written and
    // will be refused.
    if (tablazat && SorTipus() != u"K"
        && !IgenNemKerdes(QStringLiteral("Kérdés"),
                          QStringLiteral("Biztos benne, hogy a táblázatban látható összes számlát e-mailben "
                                         "kiküldöttnek kívánja jelölni?\n(A művelet tömegesen nem visszavonható!)"),
                          AlapValasz::Nem))
        return;
    Kikuldveallitas(tablazat ? 0 : AktualisId(), true);
}

// Prints address labels for the current invoice's partner or, with tablazat, for the partners of
// the whole list, which is requested by passing 0 as the id.
void TZododonyilvForm::EtikettNyomtatasPro(bool tablazat)
{
    if (!JogosultsagEllenorzes(QStringLiteral("PARTNER_ETIKETT")))
        return;
    // Remembered before the label window opens, so that the grid can be put back on this invoice
    // at the end, including when there was nothing to print.
    const int id = AktualisId();
    auto adat = std::make_shared<TablaAdatforras>(
        QStringList{u"ID"_s, u"POSNEV"_s, u"POSORSZAG"_s, u"POSIRSZ"_s, u"POSVAROS"_s, u"POSCIM"_s});
    // The values must be added in the order of the field names above, because a row carries values
    // without names.
    for (const TEtikettPartner& p : ZododoEtikettPartnerek(Kapcsolat(), tablazat ? 0 : id))
        adat->SorHozzaadas({p.Id, p.Posnev, p.Posorszag, p.Posirsz, p.Posvaros, p.Poscim});
    if (adat->SorokSzama() == 0) {
        FigyelmeztetoUzenet(EtikettNincsAdatUzenet());
    } else {
        TPartnerEtikettForm f(this);
        f.TablazatAlapjan = true;
        f.Adat = adat;
        EtikettAblakFuttatas(f);
    }
    Pozicionalas(id);
}

// Prints the listed invoices one after another or exports them as PDF files. KotegeltSorLepes
// decides for each row whether to skip, print or download it. Problems are only noted during the
// run and reported together in the closing message, so one unsuitable invoice does not stop the
// rest.
void TZododonyilvForm::KotegeltZododoNyomtatas(bool pdf)
{
    if (!JogosultsagEllenorzes(QStringLiteral("ZODODO_ELOKEP")) || !NyomtatoEllenorzes())
        return;
    QString mappa;
    if (pdf) {
        InformacioUzenet(QStringLiteral("A következő ablakban válassza ki a PDF exportálás helyét, majd kattintson a "
                                        "Megnyitás gombra!"));
        const QString kezdo = GetRegFuggo(true, kSzakasz, QStringLiteral("Zododo PDF export helye"),
                                          Main().ProgramUtvonal);
        const QString fajl = PdfMappaValasztas(this, kezdo);
        if (fajl.isEmpty())
            return;
        // Only the folder of the chosen file is kept, with a closing slash:
        // "C:/Szamlak/pdfexporthelye.pdf" becomes "C:/Szamlak/". It is stored as the starting
        // folder for the next export. For printing, mappa stays empty.
        mappa = QFileInfo(fajl).absolutePath() + u'/';
        SetRegFuggo(true, kSzakasz, QStringLiteral("Zododo PDF export helye"), mappa);
    }
    // Asked once for the whole run, and silently. The answer goes into the decision for each row
    // together with the row's maker and the login name, so invoices of other users can be left
    // out.
    const bool sajat = SajatBizonylatJogosultsag(QStringLiteral("USER_OWNVIEW"), QString(), true);
    if (!IgenNemKerdes(QStringLiteral("Kérdés"), KotegeltKerdes(pdf, mappa), AlapValasz::Igen))
        return;
    bool masFelhasznalo = false, pdfHiba = false, fuggo = false;
    {
        // The extra block ends the progress display before the closing message appears.
        FolyamatbanMunka munka(this,
                               QStringLiteral("Gépi számlák ")
                                   + (pdf ? QStringLiteral("exportálása") : QStringLiteral("nyomtatása"))
                                   + QStringLiteral(" folyamatban"),
                               Modell()->rowCount());
        // The loop addresses rows by number, so the window is disabled to keep the user from
        // reloading or re-sorting the list meanwhile.
        setEnabled(false);
        try {
            for (int sor = 0; sor < Modell()->rowCount(); ++sor) {
                munka.Lepes(sor + 1);
                Racs()->selectRow(sor);
                const int id = Modell()->Ertek(sor, u"ID"_s).toInt();
                switch (KotegeltSorLepes(pdf, Modell()->Ertek(sor, u"TIPUSINFO"_s).toString(),
                                         Modell()->Ertek(sor, u"FELHASZNALONEV"_s).toString(), sajat,
                                         Main().FelhasznaloLoginNev,
                                         Modell()->Ertek(sor, u"EZODODOFILE"_s).toString())) {
                case KotegeltLepes::Kihagy: break;
                case KotegeltLepes::MasFelhasznalo: masFelhasznalo = true; break;
                case KotegeltLepes::FuggoEszamla: fuggo = true; break;
                case KotegeltLepes::Nyomtatas:
                    // Cleared before each invoice, so that an empty value afterwards means this
                    // invoice produced no PDF. Otherwise the name left by the previous one would
                    // hide the failure.
                    Main().UtolsoPDFFajl.clear();
                    KotegeltSzamlaKimenet(id, pdf ? u"PDFFile"_s : u"Printer"_s, mappa);
                    // Once set, the flag stays set for the rest of the run. Printing on paper
                    // yields no file name, so it is not counted as a failure there.
                    pdfHiba = pdfHiba || (pdf && Main().UtolsoPDFFajl.isEmpty());
                    break;
                case KotegeltLepes::Letoltes:
                    Main().UtolsoPDFFajl.clear();
                    KotegeltEszamlaLetoltes(id, mappa);
                    pdfHiba = pdfHiba || Main().UtolsoPDFFajl.isEmpty();
                    break;
                }
            }
        } catch (const std::exception&) {
            setEnabled(true);
            throw;
        }
        setEnabled(true);
    }
    if (VanSor())
        Racs()->selectRow(0);
    InformacioUzenet(KotegeltZarouzenet(pdf, masFelhasznalo, pdfHiba, fuggo));
    // The loop moved the selection through all the rows, so there is no earlier position worth
    // restoring.
    VisszaallitandoId = 0;
    Frissites();
}

void TZododonyilvForm::BoritekNyomtatasPro(bool tablazat)
{
    if (!JogosultsagEllenorzes(QStringLiteral("BORITEK_CIMZESE")))
        return;
    TBoritekForm f(Kapcsolat(), this);
    // the whole list only when it holds more than one invoice
    f.KotegeltNyomtatas = tablazat && Modell()->rowCount() > 1;
    if (f.KotegeltNyomtatas) {
        for (int sor = 0; sor < Modell()->rowCount(); ++sor)
            f.Lista << TBoritekSor{Modell()->Ertek(sor, u"ID"_s).toInt(), Modell()->Ertek(sor, u"UGYFELID"_s).toInt(),
                                   Modell()->Ertek(sor, u"UGYFELNEV"_s).toString()};
    } else {
        // Also reached when the whole table was asked for but holds no more than one invoice; the
        // current row then supplies the address. Line ends are reduced to a single \n for the text
        // box.
        f.Memo1->setPlainText(ZododoBoritekCimzett(Kapcsolat(), AktualisId(), AktualisErtek(u"UGYFELID"_s).toInt(),
                                                   AktualisErtek(u"UGYFELNEV"_s).toString())
                                  .replace(u"\r\n"_s, u"\n"_s));
    }
    BoritekAblakFuttatas(f);
}

// Opens the window for one of the three financial letters about the current invoice, after
// checking access to the invoice and the right for that letter. Where a letter seems pointless the
// user may still go on, but the default answer is No.
void TZododonyilvForm::FelszolitasMeghivasa(const QString& tipus, bool email)
{
    if (!SajatBizonylatJogosultsag(u"USER_OWNVIEW"_s, AktualisErtek(u"FELHASZNALONEV"_s).toString(), false))
        return;
    // Any type other than "F" and "1" falls to the right for balance statements.
    const QString jog = tipus == u"F"   ? u"FIZETESIFELSZOLITAS_UJ"_s
                        : tipus == u"1" ? u"FIZEMLEKEZTETO_UJ"_s
                                        : u"EGYENLEGKOZLO_UJ"_s;
    if (!JogosultsagEllenorzes(jog))
        return;
    const Decimal kintlevoseg = Decimal::FromVariant(AktualisErtek(u"KINTLEVOSEG"_s));
    const QDate esedekes = AktualisErtek(u"ESEDEKESSEG"_s).toDate();
    if (tipus == u"1" && kintlevoseg <= Decimal(0)
        && !IgenNemKerdes(u"Kérdés"_s,
                          u"Kiegyenlített vagy túlfizetett számlák esetén nincs szükség fizetési emlékeztető "
                          "küldésére!\nBiztosan folytatni kívánja?"_s,
                          AlapValasz::Nem))
        return;
    // A demand goes unquestioned only when money is open and the due date has been reached, today
    // included. With Ma on 10 June, an open invoice due on 10 June passes, while one due on 11
    // June or without a valid date brings up the question.
    if (tipus == u"F" && !(kintlevoseg > Decimal(0) && esedekes.isValid() && esedekes <= Ma)
        && !IgenNemKerdes(u"Kérdés"_s,
                          u"Kiegyenlített, túlfizetett, illetve még nem lejárt kintlévőségű számlák esetén nincs "
                          "szükség fizetési felszólítás küldésére!\nBiztosan folytatni kívánja?"_s,
                          AlapValasz::Nem))
        return;
    const int ugyfel = AktualisErtek(u"UGYFELID"_s).toInt();
    // Only the balance statement depends on a registered partner; the other two letters can go out
    // with an id of 0.
    if (tipus == u"E" && ugyfel == 0) {
        FigyelmeztetoUzenet(u"Csak a Partnernyilvántartásban szereplő ügyfél részére készíthet egyenlegközlőt!"_s);
        return;
    }
    TFelszolitasKeres k;
    k.BizonylatTipus = u"ZODODO"_s;
    k.LevelTipus = tipus;
    k.BizonylatId = AktualisId();
    k.UgyfelId = ugyfel;
    k.EmailKuldes = email;
    TFelszolitasForm f(Kapcsolat(), k, this);
    FelszolitasAblakFuttatas(f);
}

void TZododonyilvForm::SzamlaEmailKuldes()
{
    // The menus offer this only for machine-made invoices, but F11 works apart from them, so the
    // type is tested here as well.
    if (SorTipus() != u"G" || !JogosultsagEllenorzes(u"ZODODO_ELOKEP"_s)
        || !SajatBizonylatJogosultsag(u"USER_OWNVIEW"_s, AktualisErtek(u"FELHASZNALONEV"_s).toString(), false))
        return;
    const int id = AktualisId();
    // With the grid disabled the user cannot move to another row while the mail is being prepared.
    // The id was read beforehand, so the refresh returns to the invoice that was sent.
    Racs()->setEnabled(false);
    bool elkuldve = false;
    try {
        elkuldve = SzamlaEmailFuttatas(this, Kapcsolat(), id);
    } catch (...) {
        // Whatever is thrown, the grid is enabled again before the error is passed on; otherwise
        // the list would stay locked.
        Racs()->setEnabled(true);
        throw;
    }
    Racs()->setEnabled(true);
    if (elkuldve) {
        VisszaallitandoId = id;
        Frissites();
    }
}

void TZododonyilvForm::ErintettTermekek()
{
    // For an invoice "SZ-1" without product lines, the product list is opened with "0|SZ-1 számla"
    // in place of the empty result.
    const QString lista = ZododoTermekIdLista(Kapcsolat(), AktualisId(),
                                              AktualisErtek(QStringLiteral("ZODODOSZAM")).toString());
    // an invoice without product lines lists no product rather than all of them
    TermeknyilvantartasMegnyitasa(this, QString(),
                                  lista.isEmpty()
                                      ? QStringLiteral("0|") + AktualisErtek(QStringLiteral("ZODODOSZAM")).toString()
                                            + QStringLiteral(" számla")
                                      : lista);
}

QString TZododonyilvForm::Cim()
{
    return QStringLiteral("Számlák áttekintése");
}

QString TZododonyilvForm::TempTabla() const
{
    return ZododonyilvTempTabla;
}

QString TZododonyilvForm::GridParameterKulcs() const
{
    return QStringLiteral("Zododonyilvantartas");
}

QString TZododonyilvForm::NevMezo() const
{
    return QStringLiteral("UGYFELNEV");
}

QString TZododonyilvForm::KezdoOszlop() const
{
    return QStringLiteral("UGYFELNEV");
}

// Sets the date range the list starts with, from the user's stored period, which is "EV" if
// nothing is stored. The range goes to the completion date only when the stored field is
// TELJESITES; any other value, including the default UGYFELNEV, uses the issue date.
void TZododonyilvForm::InduloElsoalaphelyzet()
{
    const QString kod = GetRegFuggo(true, kSzakasz, QStringLiteral("Számla szűrés dátum intervallum"),
                                    QStringLiteral("EV"));
    const QString mezo = GetRegFuggo(true, kSzakasz, QStringLiteral("Számla szűrés felajánlás mező"),
                                     QStringLiteral("UGYFELNEV"));
    if (Egyezik(mezo, u"TELJESITES"))
        IdoszakDatumok(SzuroAdatok.Teljesitestol, SzuroAdatok.Teljesitesig, kod, Ma);
    else
        IdoszakDatumok(SzuroAdatok.Kelttol, SzuroAdatok.Keltig, kod, Ma);
}

// Opens the filter window through the hook, which changes SzuroAdatok and Listak in place. False
// means that no hook is set or that the hook reported no new filter, and the list then stays as it
// was.
bool TZododonyilvForm::SzuresMeghivasa(bool frissitesNelkul)
{
    const TZododoSzuresHorog& h = SzuresHorog();
    if (!h || !h(this, SzuroAdatok, Listak))
        return false;
    // The caller that opens this window filters before it is shown and passes true, so no refresh
    // is made here for a window not yet on screen.
    if (!frissitesNelkul) {
        VisszaallitandoId = 0;
        Frissites();
        Racs()->setFocus();
    }
    return true;
}

void TZododonyilvForm::Szures()
{
    SzuresMeghivasa(false);
}

void TZododonyilvForm::SzuresKikapcsolasa()
{
    try {
        // Resets the filter to its basic state, not to the starting period set by
        // InduloElsoalaphelyzet. On an error the list is not reloaded and keeps showing its
        // previous rows.
        ZododoSzuroAdatokAlaphelyzet(Kapcsolat(), SzuroAdatok, Listak);
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        return;
    }
    VisszaallitandoId = 0;
    Frissites();
}

void TZododonyilvForm::FrissitesGomb()
{
    // The position is taken before the pending NAV work runs, and that work comes before the
    // reload so that the list already shows its results. An empty list has no current row, hence
    // the 0.
    VisszaallitandoId = VanSor() ? AktualisId() : 0;
    FuggoNavMunka();
    Frissites();
}

void TZododonyilvForm::FuggoNavMunka()
{
    TNavUnit* nav = NavUnit();
    // There is something to do only if the NAV unit exists and its tag stands at 1.
    if (!nav || nav->NavStatusTimerTag != 1)
        return;
    try {
        FolyamatbanMunka munka(this, QStringLiteral("NAV számla lekérdezés..."));
        nav->EsedekesFeladas();
    } catch (const std::exception& e) {
        // The error is shown but not passed on, so trouble with the service does not keep the list
        // from loading.
        HibaUzenet(QString::fromUtf8(e.what()));
    }
}

bool TZododonyilvForm::TempTablaKeszites(QStringList& leiras)
{
    // The date and the main currency's decimals go in as arguments, so the table is built for the
    // same day that the row colours and notes use.
    return ZododonyilvTempTablaKeszites(Kapcsolat(), SzuroAdatok, Listak, Main().FoDevizaTizedesVeg, leiras, Ma);
}

// Hides the columns that would say nothing here: rate and main-currency amounts when only one
// currency is in use, the NAV text when no NAV user is set up. The code column is always hidden
// and serves only for sorting.
void TZododonyilvForm::OszlopokIgazitasa(const QString&)
{
    const QList<TNyilvOszlop>& o = Modell()->Oszlopok();
    for (int c = 0; c < o.size(); ++c) {
        const QString& mezo = o.at(c).Mezo;
        if (Egyezik(mezo, kArfolyam) || ZododonyilvBaseMezo(mezo))
            Racs()->setColumnHidden(c, !m_tobbDeviza);
        else if (Egyezik(mezo, kCalcNav))
            Racs()->setColumnHidden(c, !m_navFiok);
        else if (Egyezik(mezo, kNavStatus))
            Racs()->setColumnHidden(c, true);
    }
    // With several currencies the columns can mix amounts with and without decimals, so two are
    // used throughout. With one currency its own setting applies, for example 0 decimals for a
    // forint-only list set up that way.
    OsszTizedes = m_tobbDeviza ? 2 : Main().FoDevizaTizedesVeg;
    Modell()->PenzTizedes = OsszTizedes;
    Modell()->PenzNev.clear();
}

QString TZododonyilvForm::FejlecSzoveg(int sorokSzama) const
{
    return Cim() + QStringLiteral(" (%1 számla)").arg(sorokSzama);
}

void TZododonyilvForm::VillamSzuresBeallitas(const QString& szoveg, int mod)
{
    SzuroAdatok.Ugyfelnev = szoveg;
    // A mod of 2 looks for the text anywhere in the partner's name, while any other value looks
    // for names beginning with it.
    SzuroAdatok.UgyfelnevSzurmod = mod == 2 ? ZododoSzurmod::Tartalmazza : ZododoSzurmod::Kezdodik;
}

void TZododonyilvForm::MegnyitasElott()
{
    // Runs before the list is opened, so that the first load already includes results from the
    // pending NAV work.
    FuggoNavMunka();
}

void TZododonyilvForm::ListaFrissult()
{
    // The totals come first, because an empty list leaves right after this and must not keep the
    // sums of the previous one.
    CalcOsszesen();
    if (!VanSor())
        return;
    const bool elejere = GetRegFuggo(true, kSzakasz, QStringLiteral("Számlák áttekintésénél ugrás az elejére"),
                                     QStringLiteral("0"))
                         == u"1";
    // By default the last row is selected, for instance row 11 of 12. With the user's setting at 1
    // it is the first row.
    Racs()->selectRow(elejere ? 0 : Modell()->rowCount() - 1);
    SetAktualisOszlop(AktualisOszlopMezo());
}

void TZododonyilvForm::CalcOsszesen()
{
    // Cleared before the query, so a failed or skipped one leaves empty totals in place of
    // outdated ones.
    Osszesen = {};
    try {
        if (Modell()->Nyitott())
            Osszesen = ZododonyilvOsszesites(Kapcsolat());
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
    }
    // The constructor creates the footer only after Felepites, so a refresh may come when there is
    // none yet.
    if (m_lablec)
        m_lablec->update();
}

QString TZododonyilvForm::Lablec(const QString& mezo) const
{
    // Two precisions are passed on: OsszTizedes for the totals of the list and the main currency's
    // own decimals along with its name.
    return ZododonyilvLablec(Osszesen, mezo, OsszTizedes, Main().FoDevizaTizedesVeg, Main().FoDevizaNev);
}

QString TZododonyilvForm::SzamitottMezo(int sor, const QString& mezo) const
{
    // Lets the shared row functions fetch fields by name without knowing the model or the row
    // number.
    const TZododoMezoOlvaso olvaso = [this, sor](const QString& m) { return Modell()->Ertek(sor, m); };
    if (Egyezik(mezo, kAllapot))
        return ZododoAllapotSzoveg(ZododonyilvSorAllapot(olvaso), Ma);
    if (Egyezik(mezo, kCalcNav)) {
        // No code at all leaves the cell empty, whereas a stored 0 is passed on to be turned into
        // a text.
        const QVariant v = olvaso(kNavStatus);
        return v.isNull() ? QString() : GetNAVStatusAllapot(v.toInt());
    }
    if (Egyezik(mezo, kCalcTipus))
        return ZododonyilvTipusSzoveg(olvaso);
    return {};
}

TColor TZododonyilvForm::SorSzin(int sor) const
{
    // Uses the same row state and the same day as the note column, so the colour and the text of a
    // row are based on the same facts.
    const TZododoMezoOlvaso olvaso = [this, sor](const QString& m) { return Modell()->Ertek(sor, m); };
    return ZododoSorSzinezes(ZododonyilvSorAllapot(olvaso), Ma, Main());
}

void TZododonyilvForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("szamlak.htm"));
}

// Opens the invoice's settlements through the hook. A true answer means that something changed
// there, so the list is read again and returns to the same invoice.
void TZododonyilvForm::Kiegyenlites()
{
    const TZododoKiegyenlitesHorog& h = KiegyenlitesHorog();
    if (!h)
        return;
    const int id = AktualisId();
    if (h(this, id)) {
        VisszaallitandoId = id;
        Frissites();
    }
}

// Opens the NAV event log for the current invoice. The log receives all listed invoices with their
// codes and the current row's index, and it may move that index, so the list afterwards goes to
// the invoice the log ended on. Opened on row 3 and left on row 5, it positions the list on the
// invoice of row 5.
void TZododonyilvForm::NavNaplo()
{
    if (AktualisErtek(kNavStatus).toInt() <= 0 || !JogosultsagEllenorzes(QStringLiteral("NAVBEKOTES")))
        return;
    TNAVOnlineszamlaLogForm log(this);
    log.ZododoId = AktualisId();
    log.HivoForm = QStringLiteral("ZODODONYILVFORM");
    log.Horgok = NavLogHorgok();
    for (int sor = 0; sor < Modell()->rowCount(); ++sor) {
        TNavLogNyilvSor s;
        s.Id = Modell()->Ertek(sor, QStringLiteral("ID")).toInt();
        const QVariant v = Modell()->Ertek(sor, kNavStatus);
        // A missing code leaves the member at its initial value, so it can be told apart from a
        // stored 0.
        if (!v.isNull())
            s.NavStatus = v.toInt();
        log.ZododokQ << s;
    }
    log.ZododokQAktualis = Racs()->currentIndex().row();
    log.exec();
    // The index is checked against the copied list before use. If it points outside, the current
    // row's id is used.
    const int id = log.ZododokQAktualis >= 0 && log.ZododokQAktualis < log.ZododokQ.size()
                       ? log.ZododokQ.at(log.ZododokQAktualis).Id
                       : AktualisId();
    if (log.Valtozott) {
        VisszaallitandoId = id;
        Frissites();
        // the main window's warning line counts the invoices still waiting for the service
        if (const auto& infopanel = SzamlaKiallitasAlapHorgok().NavInfopanelFrissites)
            infopanel();
    } else {
        // Nothing changed, so moving to the invoice is enough and a reload is saved.
        Pozicionalas(id);
    }
}

// Writes the list to an Excel file as it appears on screen: visible columns only, in their present
// order, with the computed texts and the totals.
void TZododonyilvForm::ExcelExportalas()
{
    TExcelFajlKerdes k;
    k.Mappa = XlsMappaBeallitas();
    k.JavasoltNev = QStringLiteral("Számlák listája");
    const QString fajl = ExcelFajlValasztas(this, k);
    if (fajl.isEmpty())
        return;
    SetXlsMappaBeallitas(XlsMappa(fajl));

    TZododoXlsAdatok a;
    const QHeaderView* fej = Racs()->horizontalHeader();
    for (int v = 0; v < fej->count(); ++v) {
        // The loop goes through the on-screen positions and translates each to the model's column.
        // If the user has dragged column 5 to the front, v = 0 gives c = 5 and it is written
        // first.
        const int c = fej->logicalIndex(v);
        if (Racs()->isColumnHidden(c) || c >= Modell()->Oszlopok().size())
            continue;
        const TNyilvOszlop& o = Modell()->Oszlopok().at(c);
        // Numbers go to the right even if the column is marked as centred, because this test comes
        // first.
        const bool szam = o.Tipus == TNyilvOszlop::Fajta::Penz || o.Tipus == TNyilvOszlop::Fajta::Szam;
        a.Oszlopok << TZododoXlsOszlop{o.Mezo, o.Cim,
                                       szam        ? XlsIgazitas::Jobbra
                                       : o.Kozepre ? XlsIgazitas::Kozepre
                                                   : XlsIgazitas::Balra};
    }
    a.Sorok = Modell()->rowCount();
    a.Ertek = [this](int sor, const QString& mezo) {
        const int c = Modell()->OszlopIndex(mezo);
        // Computed columns are not stored, so their text is worked out here, while the others are
        // handed over with their raw value. An unknown field gives c = -1 and is simply passed to
        // the model.
        if (c >= 0 && Modell()->Oszlopok().at(c).Tipus == TNyilvOszlop::Fajta::Szamitott)
            return QVariant(SzamitottMezo(sor, mezo));
        return Modell()->Ertek(sor, mezo);
    };
    a.Osszesen = Osszesen;
    a.OsszTizedes = OsszTizedes;
    a.FoTizedes = Main().FoDevizaTizedesVeg;
    // Typing in the search box could reload the list while the export still reads it by row
    // number.
    KeresoMezo()->setEnabled(false);
    bool kesz = false;
    try {
        // Loads each row in advance, so the values are there when the export asks for them through
        // a.Ertek.
        for (int sor = 0; sor < a.Sorok; ++sor)
            Modell()->SorBetoltese(sor);
        if (!ZododonyilvXls(a).Mentes(fajl))
            FigyelmeztetoUzenet(XlsMentesHibaUzenet());
        else
            kesz = true;
    } catch (const std::exception&) {
        // The exception ends here as a message, so the search box is enabled again below on every
        // one of these paths. kesz stays false, and the file is not offered for opening.
        FigyelmeztetoUzenet(XlsKeszitesHibaUzenet());
    }
    KeresoMezo()->setEnabled(true);
    if (kesz && IgenNemKerdes(QStringLiteral("Kérdés"), XlsMegnyitasKerdes(), AlapValasz::Igen))
        ExcelFajlMegnyitas(fajl);
    if (VanSor())
        Racs()->selectRow(0);
}

// Opens the invoice list modally, with a starting filter that depends on where it was called from.
// The filter has to be complete before exec(), because the window loads its list with it.
void ZododonyilvMegnyitas(QWidget* hivo, TZododonyilvNyitas mod)
{
    try {
        if (!JogosultsagEllenorzes(QStringLiteral("ZODODONYILV_BELEP")))
            return;
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        return;
    }
    TZododonyilvForm f(hivo);
    switch (mod) {
    case TZododonyilvNyitas::Sima:
        f.InduloElsoalaphelyzet();
        // Anything stored other than "0" demands a filter first. If the user leaves that window
        // without one, the list is not opened at all.
        if (GetRegFuggo(true, kSzakasz, QStringLiteral("Kimutatások előtt mindig legyen szűrés"), QStringLiteral("0"))
            != u"0") {
            if (!f.SzuresMeghivasa(true))
                return;
        }
        break;
    case TZododonyilvNyitas::LejartKintlevoseg:
        // Works from the basic filter set by the constructor and switches off the six states
        // listed here, leaving the other settings alone. The user's starting period is not
        // applied, so it cannot hide older debts.
        f.SzuroAdatok.Kiegyenlitett = false;
        f.SzuroAdatok.Keskiegyenlitett = false;
        f.SzuroAdatok.Kintlevoseg = false;
        f.SzuroAdatok.Tulfizetes = false;
        f.SzuroAdatok.Storno = false;
        f.SzuroAdatok.Stornozott = false;
        break;
    case TZododonyilvNyitas::NavFigyelmeztetes: NAVSTATUSCheckboxFeltoltes(f.Listak.NavStatusSzures, true); break;
    }
    f.exec();
    // Closes the model's data while the form still exists, because f is destroyed when the
    // function returns.
    f.Modell()->Lezaras();
}
