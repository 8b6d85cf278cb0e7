/*
 * Collects a file path, date limits, serial limits and a pad prefix, and has the matching invoices
 * written to an XML file. The first showing runs ShowEljaras, which fills in the path and the
 * prefix list. The OK button then checks the fields, stores the path, runs the export and decides
 * from the prefix whether to close. m_fut is set for the length of the export, and both the OK
 * button and done() look at it, so a second export or a close cannot cut in.
 */
#include "invoice/ui/navellenorzes.h"

#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "core/datamodule.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/ui/datummezo.h"
#include "core/ui/folyamatban.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"

using namespace Qt::StringLiterals;

namespace {

const QDate kElsoDatum(1980, 1, 1);

// The pattern also accepts an empty field, so a limit can be left blank. The value is passed on as
// text, so leading zeros survive: 000123 stays 000123. The validator belongs to the field and is
// deleted with it.
QLineEdit* SorszamMezo(QWidget* szulo, const QString& nev)
{
    auto* e = new QLineEdit(szulo);
    e->setObjectName(nev);
    e->setMaxLength(6);
    // Digits only, typed or pasted.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,6}"_s), e));
    return e;
}

const QString kFigyelmeztetes
    = u"2016.01.01-től kizárólag olyan számlázó programot szabad használni, ami tartalmazza ezt a funkciót! \r\n\r\n"
      "Ezt az ablakot Önnek csak akkor kell használnia, ha a NAV erre külön felszólítja!\r\nEz a funkció a programmal "
      "kiállított számlák adatait menti ki a jogszabály által előírt XML formátumban. A fájl kizárólag csak a számlák "
      "adatait tárolja, semmilyen más információt nem tartalmaz!"_s;

} // namespace

// Builds the widgets and their connections. The path and the prefixes are left to ShowEljaras,
// which showEvent runs at the first showing.
TNavEllenorzesForm::TNavEllenorzesForm(QSqlDatabase db, QWidget* parent) : TAlapAblak(parent), m_db(db)
{
    setObjectName(u"NavEllenorzesForm"_s);
    Fejlec(u"Adóhatósági ellenőrzési adatszolgáltatás"_s, u"BigZododo"_s);

    auto* fo = new QVBoxLayout(Tartalom());
    auto* doboz = new QFrame(Tartalom());
    doboz->setObjectName(u"FigyelmeztetoPanel"_s);
    // The selector names the panel, so the border and background apply to it and not to the labels
    // inside.
    doboz->setStyleSheet(u"#FigyelmeztetoPanel { background: %1; border: 1px solid %2; }"_s.arg(
        SzinbolQColor(Main().SzinFigyelemHatter).name(), SzinbolQColor(Main().SzinFigyelemKeret).name()));
    auto* dl = new QVBoxLayout(doboz);
    FigyelmeztetesCim = new QLabel(u"MIRE SZOLGÁL EZ A FUNKCIÓ?"_s, doboz);
    QFont f = FigyelmeztetesCim->font();
    f.setBold(true);
    FigyelmeztetesCim->setFont(f);
    // replace() changes the string in place, so it works on a copy of the constant. The label
    // needs plain line feeds.
    Figyelmeztetes = new QLabel(QString(kFigyelmeztetes).replace(u"\r\n"_s, u"\n"_s), doboz);
    Figyelmeztetes->setWordWrap(true);
    dl->addWidget(FigyelmeztetesCim);
    dl->addWidget(Figyelmeztetes);
    fo->addWidget(doboz);

    auto* racs = new QGridLayout;
    fo->addLayout(racs);
    const auto felirat = [this](const QString& s) {
        auto* l = new QLabel(s, Tartalom());
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    EditUtvonal = new QLineEdit(Tartalom());
    EditUtvonal->setObjectName(u"EditUtvonal"_s);
    // Typing is blocked; the path comes from ShowEljaras or from the file dialog. The event filter
    // installed below turns a double click or a key press into opening that dialog.
    EditUtvonal->setReadOnly(true);
    EditUtvonal->setMaxLength(255);
    EditUtvonal->installEventFilter(this);
    TallozBtn = new QToolButton(Tartalom());
    TallozBtn->setObjectName(u"TallozBtn"_s);
    TallozBtn->setText(u"&Tallózás"_s);
    racs->addWidget(felirat(u"Fájl helye és neve:"_s), 0, 0);
    racs->addWidget(EditUtvonal, 0, 1, 1, 3);
    racs->addWidget(TallozBtn, 0, 4);

    kelttol = UresithetoDatumMezo(Tartalom(), u"kelttol"_s, kElsoDatum);
    keltig = UresithetoDatumMezo(Tartalom(), u"keltig"_s, kElsoDatum);
    IdoszakBtn1 = new QToolButton(Tartalom());
    IdoszakBtn1->setObjectName(u"IdoszakBtn1"_s);
    IdoszakBtn1->setText(u"..."_s);
    IdoszakBtn1->setToolTip(u"Gyakran használt időszakok"_s);
    DatumPopup = new QMenu(this);
    DatumPopup->setObjectName(u"DatumPopup"_s);
    // The menu hands the chosen period's code to IdoszakValasztas, which sets both issue dates in
    // one go.
    IdoszakMenuFeltoltes(DatumPopup, false, [this](const QString& kod) { IdoszakValasztas(kod); });
    connect(IdoszakBtn1, &QToolButton::clicked, this, [this] { DatumPopup->popup(QCursor::pos()); });
    racs->addWidget(felirat(u"Kelte:"_s), 1, 0);
    racs->addWidget(kelttol, 1, 1);
    racs->addWidget(new QLabel(u"-"_s, Tartalom()), 1, 2);
    racs->addWidget(keltig, 1, 3);
    racs->addWidget(IdoszakBtn1, 1, 4);

    // Set only by callers that need the performance dates.
    teljesitestol = UresithetoDatumMezo(Tartalom(), u"teljesitestol"_s, kElsoDatum);
    teljesitesig = UresithetoDatumMezo(Tartalom(), u"teljesitesig"_s, kElsoDatum);
    // These two fields are hidden and outside the grid, yet Adatok() reads them, so a date set
    // from code still reaches the export.
    teljesitestol->setVisible(false);
    teljesitesig->setVisible(false);

    szamlasorszamtol = SorszamMezo(Tartalom(), u"szamlasorszamtol"_s);
    szamlasorszamig = SorszamMezo(Tartalom(), u"szamlasorszamig"_s);
    racs->addWidget(felirat(u"Számla sorszáma:"_s), 2, 0);
    racs->addWidget(szamlasorszamtol, 2, 1);
    racs->addWidget(new QLabel(u"-"_s, Tartalom()), 2, 2);
    racs->addWidget(szamlasorszamig, 2, 3);

    ComboElotag = new QComboBox(Tartalom());
    ComboElotag->setObjectName(u"ComboElotag"_s);
    racs->addWidget(felirat(u"Számlatömb előtagja:"_s), 3, 0);
    racs->addWidget(ComboElotag, 3, 1, 1, 3);
    fo->addStretch();

    RendbenGombHozzaadasa();
    MegseGombHozzaadasa();
    connect(TallozBtn, &QToolButton::clicked, this, &TNavEllenorzesForm::TallozBtnClick);

    // Kept in a member so that the file dialog can be replaced by another chooser. An empty result
    // means cancelled, and TallozBtnClick then keeps the old path.
    FajlValaszto = [this](const QString& kezdo) {
        QFileDialog d(this, u"Fájlnév megadása"_s, QFileInfo(kezdo).absolutePath(), u"XML fájlok (*.xml)"_s);
        d.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension gets one: "adat" becomes "adat.xml".
        d.setDefaultSuffix(u"xml"_s);
        d.selectFile(kezdo);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
}

QDate TNavEllenorzesForm::Datum(const QDateEdit* d)
{
    return DatumMezoErtek(d);
}

void TNavEllenorzesForm::SetDatum(QDateEdit* d, const QDate& datum)
{
    SetDatumMezoErtek(d, datum);
}

// Prepares the window for a run. A non-empty zododoSzam limits the export to one invoice. In
// automatic mode the path and the focus are left alone, so the caller has to supply the path.
void TNavEllenorzesForm::ShowEljaras(bool automatikus, const QString& zododoSzam)
{
    AutomatikusMod = automatikus;
    ZododoSzam = zododoSzam;
    EgyZododo = !zododoSzam.isEmpty();
    if (!automatikus)
        EditUtvonal->setText(NavEllenorzesUtvonal(Main().AktualisCegId, Main().ProgramUtvonal));
    ComboElotag->clear();
    // Starts with the entry for everything, and the query replaces the list only if it succeeds.
    // After a database error the user gets a warning and the box still has one valid choice.
    QStringList elotagok{NavEllenorzesMinden};
    try {
        elotagok = NavEllenorzesElotagok(m_db, !automatikus);
    } catch (const AdatbazisHiba& e) {
        FigyelmeztetoUzenet(e.Szoveg());
    }
    ComboElotag->addItems(elotagok);
    ComboElotag->setCurrentIndex(0);
    if (!automatikus)
        kelttol->setFocus();
}

// A plain snapshot of the fields with no checking; NavEllenorzesEllenorzes does that. It is taken
// once for the check and again for the export, so corrections must be written back to the widgets
// to count.
NavEllenorzesAdatok TNavEllenorzesForm::Adatok() const
{
    NavEllenorzesAdatok a;
    a.kelttol = Datum(kelttol);
    a.keltig = Datum(keltig);
    a.teljesitestol = Datum(teljesitestol);
    a.teljesitesig = Datum(teljesitesig);
    a.utvonal = EditUtvonal->text();
    a.szamlasorszamtol = szamlasorszamtol->text();
    a.szamlasorszamig = szamlasorszamig->text();
    a.elotag = ComboElotag->currentText();
    return a;
}

// Runs the export with the window disabled and keeps the invoice count for the closing message.
// The result is the export's own ok flag.
bool TNavEllenorzesForm::ZododokFeladasaOk()
{
    m_fut = true;
    NavEllenorzesEredmeny e;
    {
        // The progress display is made only when more than one invoice may be involved. The inner
        // block ends it before m_fut is cleared and the caller shows its message.
        std::optional<FolyamatbanMunka> munka;
        if (!EgyZododo)
            munka.emplace(this, u"Számlák lekérdezése..."_s);
        setEnabled(false);
        // The leading :: is needed, because the member of the same name hides the free function
        // that does the work.
        e = ::ZododokFeladasaOk(m_db, Adatok(), ZododoSzam);
        setEnabled(true);
    }
    m_fut = false;
    m_szamlakSzama = e.szamlakSzama;
    return e.ok;
}

// Order matters here: finish editing, trim, check, remember the path, export, then report. A
// failed check or export leaves the window open with its values.
void TNavEllenorzesForm::RendbenKattintas()
{
    // Ignores a repeated click or key while an export is still running.
    if (!isEnabled() || m_fut)
        return;
    // Moving the focus ends editing in the current field, so a half-typed date is settled before
    // Adatok() reads it.
    if (RendbenGomb())
        RendbenGomb()->setFocus();
    // Written back to the field, so the check, the remembered path and the export use the same
    // text.
    EditUtvonal->setText(EditUtvonal->text().trimmed());
    // A result means that something is missing: its message is shown and its field focused, with
    // the path as the fallback. The casts give the date and text fields one common type for the
    // conditional.
    if (const auto hiany = NavEllenorzesEllenorzes(Adatok())) {
        FigyelmeztetoUzenet(hiany->uzenet);
        using M = NavEllenorzesHiany::Mezo;
        (hiany->mezo == M::Kelttol  ? static_cast<QWidget*>(kelttol)
         : hiany->mezo == M::Keltig ? static_cast<QWidget*>(keltig)
                                    : static_cast<QWidget*>(EditUtvonal))
            ->setFocus();
        return;
    }
    // Remembered whatever the outcome.
    NavEllenorzesUtvonalMentes(Main().AktualisCegId, EditUtvonal->text());
    if (!ZododokFeladasaOk())
        return;
    // With everything exported there is nothing left to choose, so the window closes. After a
    // single prefix the user may go on: Yes keeps the window open at the prefix box, No closes it.
    if (ComboElotag->currentText() == NavEllenorzesMinden) {
        InformacioUzenet(u"A feladás fájl elmentésre került a megadott helyre!\rA számlák száma: "_s
                         + QString::number(m_szamlakSzama) + u" db"_s);
        accept();
    } else if (IgenNemKerdes(u"Kérdés"_s, u"A feladás fájl elmentésre került a megadott helyre!\rKívánja más "
                                          "számlatömbre vonatkozóan is elkészíteni az adatszolgáltatást?"_s)) {
        ComboElotag->setFocus();
    } else {
        accept();
    }
}

// accept(), reject(), Escape and the close button all end here, so one check covers them.
// RendbenKattintas calls accept() after m_fut has been cleared, so its own close gets through.
void TNavEllenorzesForm::done(int eredmeny)
{
    // Not while an export runs.
    if (m_fut)
        return;
    TAlapAblak::done(eredmeny);
}

void TNavEllenorzesForm::showEvent(QShowEvent* e)
{
    TAlapAblak::showEvent(e);
    // Later showings keep what the user entered. The flag is set before the call, so another show
    // event arriving during it does not start the preparation again.
    if (!m_elokeszitve) {
        m_elokeszitve = true;
        ShowEljaras(false, QString());
    }
}

void TNavEllenorzesForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(u"navellenorzes.htm"_s);
}

bool TNavEllenorzesForm::eventFilter(QObject* o, QEvent* e)
{
    // The read-only path opens the file dialog on a double click or a key (Enter moves on).
    if (o == EditUtvonal) {
        if (e->type() == QEvent::MouseButtonDblClick) {
            TallozBtnClick();
            return true;
        }
        if (e->type() == QEvent::KeyPress) {
            const int kulcs = static_cast<QKeyEvent*>(e)->key();
            const bool enter = kulcs == Qt::Key_Return || kulcs == Qt::Key_Enter;
            // Tab, Backtab, Escape and F1 to F35 pass on to the base class, so leaving the field,
            // cancelling and the function keys keep working.
            const bool mozgato = kulcs == Qt::Key_Tab || kulcs == Qt::Key_Backtab || kulcs == Qt::Key_Escape
                                 || (kulcs >= Qt::Key_F1 && kulcs <= Qt::Key_F35);
            // Enter passes on when it is set to move between fields; otherwise it opens the
            // dialog, as a letter key does. Returning true stops the key from being handled again.
            if (!mozgato && !(enter && Main().EnterNavigacio)) {
                TallozBtnClick();
                return true;
            }
        }
    }
    return TAlapAblak::eventFilter(o, e);
}

// Does nothing without a chooser. The current path is the starting point, and an empty answer
// leaves it unchanged.
void TNavEllenorzesForm::TallozBtnClick()
{
    if (!FajlValaszto)
        return;
    const QString ut = FajlValaszto(EditUtvonal->text());
    if (!ut.isEmpty())
        EditUtvonal->setText(ut);
}

void TNavEllenorzesForm::IdoszakValasztas(const QString& kod)
{
    DatumMezoIdoszak(kelttol, keltig, kod);
}

// exec() blocks until the window closes, so the form can live on the stack and is destroyed on
// return.
void NavEllenorzesMegnyitasa(QWidget* szulo)
{
    TNavEllenorzesForm f(DataModule1().MainConnection(), szulo);
    f.exec();
}
