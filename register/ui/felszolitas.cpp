/*
 * Composes a payment letter or a balance statement from a list of documents and either previews it
 * or sends it as a PDF by e-mail. Keres fixes the kind of letter for the life of the window, and
 * m_sorok holds the rows that the grid, the totals and the letter share. The first show runs
 * Betoltes, which fills the controls and then starts the first query. Later changes of filter,
 * cut-off date or removed rows update the state and go through GenerateQuery again. On OK the
 * input is checked, Level collects everything into one structure, and the report is made from
 * that.
 */
#include "register/ui/felszolitas.h"

#include <QActionGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/beallitasok.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/report/riportnyomtatas.h"
#include "core/report/rtfkodolo.h"
#include "core/report/ui/nyomtpreview.h"
#include "core/szamrutinok.h"
#include "core/ui/memoszerkeszt.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "email/ui/emailkuldesform.h"
#include "invoice/szamlanyomtadat.h"

using namespace Qt::StringLiterals;

namespace {


// Used for the grid and the e-mail data, with a closing dot: 5 March 2024 becomes "2024.03.05.".
// An invalid date gives an empty string.
QString Datum(const QDate& d)
{
    return d.toString(u"yyyy.MM.dd."_s);
}

} // namespace


// Builds the controls and connections without reading the database. Loading waits for the first
// show, so Ma and the two replaceable functions can still be set on the finished object.
TFelszolitasForm::TFelszolitasForm(QSqlDatabase db, const TFelszolitasKeres& keres, QWidget* parent)
    : TAlapAblak(parent), Keres(keres), m_db(db)
{
    setObjectName(u"FelszolitasForm"_s);
    SetAtmeretezheto(true);
    setMinimumWidth(781);
    const QString cim = FelszolitasCim(Keres);
    setWindowTitle(cim);
    Fejlec(cim, Keres.EmailKuldes ? u"BigEmail"_s : u"BigNyomtatas"_s);
    const bool egyenleg = FelszolitasEgyenlegkozlo(Keres);

    auto* fo = new QVBoxLayout(Tartalom());
    auto* g = new QGridLayout;
    fo->addLayout(g);
    g->addWidget(new QLabel(FelszolitasSablonFelirat(Keres), Tartalom()), 0, 0);
    SablonValasztasCombo = new QComboBox(Tartalom());
    SablonValasztasCombo->setObjectName(u"SablonValasztasCombo"_s);
    g->addWidget(SablonValasztasCombo, 0, 1);
    g->addWidget(new QLabel(u"Kiállító adatai:"_s, Tartalom()), 0, 2);
    ComboKiallito = new QComboBox(Tartalom());
    ComboKiallito->setObjectName(u"ComboKiallito"_s);
    g->addWidget(ComboKiallito, 0, 3);
    g->addWidget(new QLabel(u"Kelt:"_s, Tartalom()), 1, 0);
    LevelKelte = new QDateEdit(Tartalom());
    LevelKelte->setObjectName(u"LevelKelte"_s);
    LevelKelte->setCalendarPopup(true);
    LevelKelte->setDisplayFormat(u"yyyy.MM.dd."_s);
    g->addWidget(LevelKelte, 1, 1);
    auto* nyelvek = new QHBoxLayout;
    NyelvElso = new QComboBox(Tartalom());
    NyelvElso->setObjectName(u"NyelvElso"_s);
    NyelvMasod = new QComboBox(Tartalom());
    NyelvMasod->setObjectName(u"NyelvMasod"_s);
    nyelvek->addWidget(NyelvElso);
    nyelvek->addWidget(NyelvMasod);
    g->addWidget(new QLabel(u"Nyelv:"_s, Tartalom()), 1, 2);
    g->addLayout(nyelvek, 1, 3);
    auto* fordLabel = new QLabel(u"Fordulónap:"_s, Tartalom());
    EKFordulonap = new QDateEdit(Tartalom());
    EKFordulonap->setObjectName(u"EKFordulonap"_s);
    EKFordulonap->setCalendarPopup(true);
    EKFordulonap->setDisplayFormat(u"yyyy.MM.dd."_s);
    FordulonapMode = new QComboBox(Tartalom());
    FordulonapMode->setObjectName(u"FordulonapMode"_s);
    FordulonapMode->addItems({u"Számla kelte alapján"_s, u"Számla teljesítés alapján"_s});
    g->addWidget(fordLabel, 2, 0);
    g->addWidget(EKFordulonap, 2, 1);
    g->addWidget(FordulonapMode, 2, 3);
    // The cut-off controls exist for each kind of letter and are merely hidden when not needed, so
    // RendbenKattintas can read EKFordulonap without a null check.
    for (QWidget* w : std::initializer_list<QWidget*>{fordLabel, EKFordulonap, FordulonapMode})
        w->setVisible(egyenleg);

    auto* felsoLabel = new QLabel(FelszolitasFelsoFelirat(Keres), Tartalom());
    fo->addWidget(felsoLabel);
    DBFelsoMemo = new QTextEdit(Tartalom());
    DBFelsoMemo->setObjectName(u"DBFelsoMemo"_s);
    DBFelsoMemo->setMinimumHeight(70);
    felsoLabel->setBuddy(DBFelsoMemo);
    fo->addWidget(DBFelsoMemo);

    wwDBGrid1 = new QTableWidget(0, 7, Tartalom());
    wwDBGrid1->setObjectName(u"wwDBGrid1"_s);
    wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    wwDBGrid1->verticalHeader()->hide();
    fo->addWidget(wwDBGrid1, 1);
    Lablec = new QLabel(Tartalom());
    Lablec->setObjectName(u"Lablec"_s);
    Lablec->setAlignment(Qt::AlignRight);
    fo->addWidget(Lablec);

    auto* alsoLabel = new QLabel(FelszolitasAlsoFelirat(Keres), Tartalom());
    fo->addWidget(alsoLabel);
    DBAlsoMemo = new QTextEdit(Tartalom());
    DBAlsoMemo->setObjectName(u"DBAlsoMemo"_s);
    DBAlsoMemo->setMinimumHeight(70);
    alsoLabel->setBuddy(DBAlsoMemo);
    fo->addWidget(DBAlsoMemo);
    // A QTextEdit receives its mouse events on the viewport, so a filter on the edit itself would
    // miss the double click.
    for (QTextEdit* m : {DBFelsoMemo, DBAlsoMemo})
        m->viewport()->installEventFilter(this);

    SzuresGomb = GombHozzaadasa(u"Szűrés"_s, QKeySequence(Qt::Key_F4), u"Szures"_s, GombOldal::Bal);
    SzuresGomb->setObjectName(u"SzuresGomb"_s);
    TorlesGomb = GombHozzaadasa(u"Törlés"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete), u"Torles"_s, GombOldal::Bal);
    TorlesGomb->setObjectName(u"TorlesGomb"_s);
    RendbenGombHozzaadasa(u"&Tovább"_s);
    MegseGombHozzaadasa();

    SzuresMenu = new QMenu(this);
    auto* csoport = new QActionGroup(SzuresMenu);
    const QStringList feliratok = FelszolitasSzuresFeliratok(Keres);
    // The menu position is cast straight to FelszolitasSzures, so the captions must come in the
    // order of the enum values.
    for (int i = 0; i < feliratok.size(); ++i) {
        QAction* a = SzuresMenu->addAction(feliratok.at(i));
        a->setCheckable(true);
        a->setChecked(i == 0);
        csoport->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { SzuresValasztas(static_cast<FelszolitasSzures>(i)); });
    }
    connect(SzuresGomb, &QPushButton::clicked, this, [this] { SzuresMenu->popup(QCursor::pos()); });
    connect(TorlesGomb, &QPushButton::clicked, this, [this] { Torles(); });
    connect(SablonValasztasCombo, &QComboBox::currentIndexChanged, this, [this] { SablonValtas(); });
    // editingFinished waits for Enter or loss of focus, so half-typed dates do not start a query.
    connect(EKFordulonap, &QDateEdit::editingFinished, this, [this] {
        m_torolt.clear();
        GenerateQuery();
    });
    // Betoltes sets this combo while m_betoltve is still false; the test keeps that from counting
    // as a change by the user.
    connect(FordulonapMode, &QComboBox::currentIndexChanged, this, [this] {
        if (m_betoltve) {
            m_torolt.clear();
            GenerateQuery();
        }
    });

    Elokep = [](Riport& r) { return ElokepMegjelenites(r, TPreviewForm::ModDokumentum) == QDialog::Accepted; };
    PdfKeszites = [](Riport& r) {
        // The path comes back through Main().UtolsoPDFFajl. Clearing it first makes a failed run
        // return an empty string instead of the path of an earlier PDF.
        Main().UtolsoPDFFajl.clear();
        ReportPDFKeszites(r, false, QString());
        return Main().UtolsoPDFFajl;
    };
}

void TFelszolitasForm::showEvent(QShowEvent* e)
{
    TAlapAblak::showEvent(e);
    if (m_betoltve)
        return;
    // The timer lets the show event finish before the window closes. Accepted is returned on this
    // path too, so that result alone does not tell the caller that a letter was made.
    if (!Betoltes())
        QTimer::singleShot(1, this, [this] { done(QDialog::Accepted); });
}

// Returns false when the window has to close: no template, no document for a letter other than a
// balance statement, or a database error. The user has been told the reason by then.
bool TFelszolitasForm::Betoltes()
{
    const bool egyenleg = FelszolitasEgyenlegkozlo(Keres);
    // Filtering is offered only for a request with a partner id that is not a balance statement.
    // GenerateQuery ties the delete button to the visibility of this one.
    const bool szurheto = Keres.UgyfelId > 0 && !egyenleg;
    SzuresGomb->setVisible(szurheto);
    SzuresGomb->setEnabled(szurheto);
    try {
        m_sablonok = FelszolitasSablonok(m_db, Keres.LevelTipus);
        if (m_sablonok.isEmpty()) {
            FigyelmeztetoUzenet(FelszolitasNincsSablonUzenet());
            return false;
        }
        // Picks the template to start with: defaults at positions 1 and 3 give 1, and no default
        // at all gives the first template.
        int alap = 0;
        for (int i = 0; i < m_sablonok.size(); ++i) {
            SablonValasztasCombo->addItem(m_sablonok.at(i).Megnevezes, m_sablonok.at(i).Id);
            if (m_sablonok.at(i).Alapertelmezett && alap == 0)
                alap = i;
        }
        // The item data is what Level passes on as the issuer: 0 for the data on the document, -1
        // for the company settings, otherwise a profile id.
        ComboKiallito->addItem(u"Eredeti bizonylat alapján"_s, 0);
        ComboKiallito->addItem(u"Alapbeállítás (Céges címadatok) szerint"_s, -1);
        for (const auto& [id, nev] : FelszolitasProfilok(m_db))
            ComboKiallito->addItem(nev, id);
        const QString betu = BizonylatBetutipus(m_db);
        DBFelsoMemo->document()->setDefaultFont(QFont(betu));
        DBAlsoMemo->document()->setDefaultFont(QFont(betu));
        SablonValasztasCombo->setCurrentIndex(alap);
        // The first addItem already made index 0 current, so setCurrentIndex(0) emits nothing. The
        // direct call makes sure the memos are filled in that case too.
        SablonValtas();
        LevelKelte->setDate(Ma);
        if (egyenleg) {
            EKFordulonap->setDate(FelszolitasFordulonap(Ma));
            FordulonapMode->setCurrentIndex(FelszolitasTeljesitesSzerint() ? 1 : 0);
        }
        for (const auto& [id, nev] : FelszolitasNyelvek(m_db)) {
            NyelvElso->addItem(nev, id);
            NyelvMasod->addItem(nev, id);
        }
        // Has to stand between the setters above and the query below: set earlier, the cut-off
        // combo would start its own query; set later, GenerateQuery would return at once.
        m_betoltve = true;
        GenerateQuery();
        // A balance statement may go on with no documents, but the other letters need at least
        // one.
        if (!egyenleg && m_sorok.isEmpty()) {
            FigyelmeztetoUzenet(FelszolitasTorolveUzenet());
            return false;
        }
        // The languages come from the first listed document, or from the settings when the list is
        // empty.
        const int elso = m_sorok.isEmpty() ? GetBeallitasKapcsolattal(m_db, u"Elsődleges nyelv"_s, u"1"_s).toInt()
                                           : m_sorok.front().Nyelvelso;
        const int masod = m_sorok.isEmpty() ? GetBeallitasKapcsolattal(m_db, u"Másodlagos nyelv"_s, u"1"_s).toInt()
                                            : m_sorok.front().Nyelvmasod;
        // findData gives -1 for an unknown language id; raising it to 0 selects the first language
        // instead of leaving the combo blank.
        NyelvElso->setCurrentIndex(std::max(0, NyelvElso->findData(elso)));
        NyelvMasod->setCurrentIndex(std::max(0, NyelvMasod->findData(masod)));
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
        return false;
    }
    LevelKelte->setFocus();
    return true;
}

TFelszolitasLekerdezes TFelszolitasForm::Lekerdezes() const
{
    TFelszolitasLekerdezes l;
    l.Keres = Keres;
    l.Szures = m_szures;
    l.Torolt = m_torolt;
    l.Ma = Ma;
    if (FelszolitasEgyenlegkozlo(Keres)) {
        l.Fordulonap = EKFordulonap->date();
        // Index 1 is the second item added in the constructor, the one for the fulfilment date;
        // reordering the items would reverse the meaning.
        l.TeljesitesSzerint = FordulonapMode->currentIndex() == 1;
    }
    return l;
}

// Replaces the rows and redraws the grid, the footer and the delete button from them. A database
// error is reported here and not passed on, so Betoltes sees it only as an empty list.
void TFelszolitasForm::GenerateQuery()
{
    if (!m_betoltve)
        return;
    try {
        m_sorok = FelszolitasLista(m_db, Lekerdezes());
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
        // Drops the earlier rows, which may no longer match the filter or the dates on the screen.
        m_sorok.clear();
    }
    // One number of decimals is worked out for the whole list, so the grid, the footer and the
    // letter show amounts alike.
    m_tizedes = FelszolitasTizedes(m_sorok);
    const bool teljesites = FelszolitasEgyenlegkozlo(Keres) && FordulonapMode->currentIndex() == 1;
    wwDBGrid1->setHorizontalHeaderLabels({FelszolitasDijbekero(Keres) ? u"Sorszám"_s : u"Számlaszám"_s,
                                          teljesites ? u"Teljesítés"_s : u"Kelt"_s, u"Fizetési határidő"_s,
                                          u"Pénznem"_s, u"Végösszeg"_s, u"Kiegyenlítve"_s, u"Tartozás"_s});
    wwDBGrid1->setRowCount(m_sorok.size());
    for (int r = 0; r < m_sorok.size(); ++r) {
        const TFelszolitasSor& s = m_sorok.at(r);
        // The cells follow the order of the seven headings above. Columns 4 to 6 are the amounts
        // and are aligned right.
        const QStringList cellak{s.Hivszam,
                                 Datum(s.Datum),
                                 Datum(s.Esedekesseg),
                                 s.Devizanem,
                                 SzamFormazas(m_tizedes, s.Fizetendo),
                                 SzamFormazas(m_tizedes, s.Kiegyenlitve),
                                 SzamFormazas(m_tizedes, s.Tartozas())};
        for (int c = 0; c < cellak.size(); ++c) {
            auto* it = new QTableWidgetItem(cellak.at(c));
            if (c >= 4)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces.
            wwDBGrid1->setItem(r, c, it);
        }
    }
    wwDBGrid1->resizeColumnsToContents();
    const TFelszolitasOsszesen o = FelszolitasOsszesites(m_sorok);
    // Without a currency in the totals the footer stays blank.
    Lablec->setText(o.Devizanem.isEmpty()
                        ? QString()
                        : u"%1   Végösszeg: %2   Kiegyenlítve: %3   Tartozás: %4"_s.arg(
                            o.Devizanem, SzamFormazas(m_tizedes, o.Fizetendo), SzamFormazas(m_tizedes, o.Kiegyenlitve),
                            SzamFormazas(m_tizedes, o.Tartozas)));
    if (!m_sorok.isEmpty())
        wwDBGrid1->selectRow(0);
    // With more than one row required, the last remaining document cannot be removed. isVisible is
    // true only in a shown window, which holds here because the first query runs from showEvent.
    const bool torolheto = SzuresGomb->isVisible() && m_sorok.size() > 1;
    TorlesGomb->setVisible(torolheto);
    TorlesGomb->setEnabled(torolheto);
}

void TFelszolitasForm::SzuresValasztas(FelszolitasSzures szures)
{
    // A new filter forgets the earlier removals. Ticking the menu entry matters when the call does
    // not come from the menu, and setChecked does not emit triggered, so the call is not repeated.
    m_szures = szures;
    const QList<QAction*> a = SzuresMenu->actions();
    if (static_cast<int>(szures) < a.size())
        a.at(static_cast<int>(szures))->setChecked(true);
    m_torolt.clear();
    GenerateQuery();
}

void TFelszolitasForm::Torles()
{
    // The grid row is used directly as an index into m_sorok, which works as long as the grid
    // keeps the order of the list. The button state is tested again because this method can also
    // be called from outside.
    const int sor = wwDBGrid1->currentRow();
    if (!TorlesGomb->isEnabled() || sor < 0 || sor >= m_sorok.size())
        return;
    const QString oszlop = FelszolitasDijbekero(Keres) ? u"Sorszám"_s : u"Számlaszám"_s;
    if (!IgenNemKerdes(oszlop + u" ("_s + m_sorok.at(sor).Hivszam + u')', FelszolitasTorlesKerdes(Keres),
                       AlapValasz::Nem))
        return;
    // The id is collected in m_torolt and handed to the next query; picking another filter empties
    // that list.
    m_torolt << m_sorok.at(sor).Id;
    GenerateQuery();
}

// Overwrites both memos with the chosen template, including text the user has edited. An index
// outside the list, such as -1 for no selection, gives empty memos.
void TFelszolitasForm::SablonValtas()
{
    const int i = SablonValasztasCombo->currentIndex();
    const TMegjegySablon s = i >= 0 && i < m_sablonok.size() ? m_sablonok.at(i) : TMegjegySablon{};
    // A template may be RTF or plain text. Text beginning with "{\rtf" after leading spaces is
    // loaded with its formatting; a plain greeting is set as it stands.
    const auto tolt = [](QTextEdit* m, const QString& szoveg) {
        if (szoveg.trimmed().startsWith(u"{\\rtf"_s))
            RtfBetoltes(szoveg, *m->document());
        else
            m->setPlainText(szoveg);
    };
    tolt(DBFelsoMemo, s.Felso);
    tolt(DBAlsoMemo, s.Also);
}

bool TFelszolitasForm::eventFilter(QObject* o, QEvent* e)
{
    // Returning true stops the event here, so the memo does not also select the word under the
    // mouse.
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == DBFelsoMemo->viewport()) {
            MemoSzerkesztesInditas(DBFelsoMemo);
            return true;
        }
        if (o == DBAlsoMemo->viewport()) {
            MemoSzerkesztesInditas(DBAlsoMemo);
            return true;
        }
    }
    return TAlapAblak::eventFilter(o, e);
}

void TFelszolitasForm::MemoSzerkesztesInditas(QTextEdit* memo)
{
    // Moves the focus out of the memo before its editor starts.
    if (MegseGomb())
        MegseGomb()->setFocus();
    MemoMezo m;
    // The text passes as RTF in both directions, so formatting survives the editor. Both functions
    // hold the bare memo pointer and must not be used after the memo is gone.
    m.Olvasas = [memo] { return RtfIras(*memo->document()); };
    m.Iras = [memo](const QString& szoveg) { RtfBetoltes(szoveg, *memo->document()); };
    MemoSzerkesztes(memo, m);
}

// Reads the controls as they stand and also queries the database, so a caller must be ready for
// AdatbazisHiba; RendbenKattintas calls it inside its try block.
TFelszolitasLevel TFelszolitasForm::Level() const
{
    TFelszolitasLevel l;
    l.Keres = Keres;
    l.Sorok = m_sorok;
    l.Tizedes = m_tizedes;
    l.Osszesen = FelszolitasOsszesites(m_sorok);
    l.Nyelv1 = NyelvElso->currentData().toInt();
    l.Nyelv2 = NyelvMasod->currentData().toInt();
    l.Feliratok = FelszolitasFeliratok(m_db, l.Nyelv1, l.Nyelv2);
    l.Kelt = LevelKelte->date();
    if (FelszolitasEgyenlegkozlo(Keres)) {
        l.Fordulonap = EKFordulonap->date();
        l.TeljesitesSzerint = FordulonapMode->currentIndex() == 1;
    }
    if (!m_sorok.isEmpty()) {
        // The issuer is taken from the last document of the list. With an empty list the name and
        // the data stay at their defaults.
        const TFelszolitasSor& s = m_sorok.last();
        l.KiallitoNev = s.Kiallitonev;
        l.KiallitoAdatok = FelszolitasKiallitoAdatok(m_db, ComboKiallito->currentData().toInt(), s, l.Nyelv1, l.Nyelv2);
    }
    // Blankness is tested on the plain text, so a memo with only spaces or line breaks yields an
    // empty string and not RTF markup.
    l.FelsoSzoveg = DBFelsoMemo->toPlainText().trimmed().isEmpty() ? QString() : RtfIras(*DBFelsoMemo->document());
    l.AlsoSzoveg = DBAlsoMemo->toPlainText().trimmed().isEmpty() ? QString() : RtfIras(*DBAlsoMemo->document());
    l.Betutipus = BizonylatBetutipus(m_db);
    l.Ecset = WindowsSzin(GetBeallitasKapcsolattal(m_db, u"Bizonylat nyomtatás brush"_s, u"16309203"_s),
                          QColor(0xD3, 0xDB, 0xF8));
    return l;
}

// The base handler runs only after Elokep or the e-mail composer reports success. After a failed
// check, a cancelled preview, a missing PDF or an error it is not called, and the user can correct
// the input and try again.
void TFelszolitasForm::RendbenKattintas()
{
    const TFelszolitasHiba h = FelszolitasEllenorzes(Keres, m_sorok.size(), SzuresGomb->isVisible(), LevelKelte->date(),
                                                     EKFordulonap->date());
    // Mezo names the control to correct, and the focus goes there once the message is closed.
    if (h.Mezo != FelszolitasMezo::Nincs) {
        FigyelmeztetoUzenet(h.Uzenet);
        if (h.Mezo == FelszolitasMezo::Szures)
            SzuresGomb->setFocus();
        else if (h.Mezo == FelszolitasMezo::Kelt)
            LevelKelte->setFocus();
        else if (h.Mezo == FelszolitasMezo::Fordulonap)
            EKFordulonap->setFocus();
        return;
    }
    try {
        // The cut-off date is stored before the preview, so it is kept even if the user cancels
        // there.
        if (FelszolitasEgyenlegkozlo(Keres))
            FelszolitasFordulonapMentes(EKFordulonap->date(), FordulonapMode->currentIndex() == 1);
        wwDBGrid1->selectRow(m_sorok.size() - 1);
        Riport r = FelszolitasRiport(Level());
        if (!Keres.EmailKuldes) {
            if (Elokep(r))
                TAlapAblak::RendbenKattintas();
            return;
        }
        TEmailKuldesAdatok e;
        e.Csatolmany = PdfKeszites(r);
        // without its PDF the letter is not mailed (the PDF step told why)
        if (e.Csatolmany.isEmpty())
            return;
        // The last row supplies the partner, the same row from which Level takes the issuer.
        const TFelszolitasSor& s = m_sorok.last();
        e.PartnerId = s.UgyfelId;
        e.CegNev = s.Ugyfelnev;
        e.FunkcioNev = FelszolitasEmailFunkcio(Keres);
        e.Targy = FelszolitasEmailTargy(Keres);
        // The number, amount, payment method and due date belong to a single document. With two or
        // more rows they are left unset, since the values of one would not describe the whole
        // letter.
        if (m_sorok.size() == 1) {
            e.BizonylatSzam = s.Hivszam;
            e.Fizetendo = OsszegDevizaval(s.Devizanem, s.Tizedesbeallitasok, s.Fizetendo);
            e.FizetesiMod = s.Fizmodnyomt;
            e.FizetesiHatarido = Datum(s.Esedekesseg);
        }
        if (EmailKuldesSzolgaltatas(e, this))
            TAlapAblak::RendbenKattintas();
    } catch (const AdatbazisHiba& hiba) {
        HibaUzenet(hiba.Szoveg());
    } catch (const RiportHiba& hiba) {
        FigyelmeztetoUzenet(hiba.Szoveg());
    }
}

void TFelszolitasForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(FelszolitasEgyenlegkozlo(Keres) ? u"egyenlegkozlo.htm"_s : u"fizetesi_felszolitas.htm"_s);
}
