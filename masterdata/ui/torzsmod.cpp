/*
 * Shows a dialog that edits or creates one record of a chosen master data category. The caller
 * sets the category key, caption and record ID, then FormShow finds the category, builds its
 * panel, loads the record and fills the widgets. A map from column name to widget drives both
 * filling and reading back, while the working record also holds what the widgets cannot give back,
 * such as raw RTF, issuer columns and translations. Saving lays the widget values over a copy of
 * that record, checks it against the original, and stores it. The function at the end runs the
 * same dialog to record an exchange rate and returns the stored value.
 */
#include "masterdata/ui/torzsmod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

#include "core/beallitasok.h"
#include "core/bizonylatrutinok.h"
#include "core/datamodule.h"
#include "core/decimal.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/report/rtfkodolo.h"
#include "core/szamrutinok.h"
#include "core/ui/cimmodositas.h"
#include "core/ui/memoszerkeszt.h"
#include "core/ui/sugo.h"
#include "core/ui/szotar.h"
#include "core/uzenet.h"

namespace {

// The validator is owned by szulo, since a line edit does not take ownership of the validator it
// is given. The pattern has to match the whole text, so it needs no anchors.
QValidator* Minta(QObject* szulo, const QString& minta)
{
    return new QRegularExpressionValidator(QRegularExpression(minta), szulo);
}

// FormShow swaps between these two captions for supplier profiles, depending on whether the
// machine can have a default of its own.
const QString kAlapFelirat = QStringLiteral("Alapértelmezett felajánlásnak kijelöl");
const QString kKozpontiAlapFelirat = QStringLiteral("Alapértelmezett felajánlás központi beállítás szerint");
const QString kMemoadatok = QStringLiteral("MEMOADATOK");

// The issuer columns of a supplier profile in the order of TCimAdatok.
const char* const kKiallitoOszlopok[] = {"KIALL_ORSZAG",  "KIALL_IRSZ",      "KIALL_VAROS",     "KIALL_UTCA",
                                         "KIALL_ADOSZAM", "KIALL_EUADOSZAM", "KIALL_EGYEBFENT", "KIALL_EGYEBLENT"};

// Returns a pointer into c, valid as long as c lives. The order must stay in step with
// kKiallitoOszlopok, as both are indexed by the same i; it is not range checked, so callers keep
// to 0 to 7.
QString* KiallitoMezo(TCimAdatok& c, int i)
{
    QString* mezok[] = {&c.Orszag, &c.Irsz, &c.Varos, &c.Utca, &c.Adoszam, &c.EUAdoszam, &c.EgyebFent, &c.EgyebLent};
    return mezok[i];
}

// A cash balance: typed as a plain number, shown with the currency's cash decimals and its
// name ("1 234,50 EUR") while the focus is elsewhere.
class TPenztarOsszegMezo : public QLineEdit {
public:
    explicit TPenztarOsszegMezo(QWidget* szulo) : QLineEdit(szulo) {}

    // The amount in the text, whichever way it is shown.
    Decimal Ertek() const
    {
        // Grouping spaces and the currency name are dropped and a comma becomes a point, so "1
        // 234,50 EUR" is read as 1234.50. Text that gives no number falls back to Decimal().
        QString t;
        for (const QChar c : text()) {
            if (c.isDigit() || c == u'-')
                t += c;
            else if (c == u',' || c == u'.')
                t += u'.';
        }
        return Decimal::FromString(t, Decimal());
    }
    void SetErtek(const Decimal& d) { Kiiras(d); }
    // The text is the only store of the amount, so it is read back and written again in the new
    // format. Going from 2 decimals to 0 therefore loses the fraction, and a later change back to
    // 2 does not restore it.
    void Formatum(int tizedes, const QString& deviza)
    {
        m_tizedes = tizedes;
        m_deviza = deviza;
        Kiiras(Ertek());
    }

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        // Qt has already moved the focus when this event arrives, so hasFocus() in Kiiras is true
        // and the plain form is written. The base class comes second because it may select the
        // whole text on Tab, and a later setText would clear that selection.
        Kiiras(Ertek());
        QLineEdit::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        // hasFocus() is already false here, so the same call now writes the long form with the
        // currency name.
        Kiiras(Ertek());
        QLineEdit::focusOutEvent(e);
    }

private:
    void Kiiras(const Decimal& d)
    {
        const Decimal k = Kerekites(m_tizedes, d);
        if (hasFocus()) {
            // The limit is set before the text, and cuts a longer text that is still in the edit.
            // That does no harm, because the amount was taken from the text before this call.
            setMaxLength(kGepelheto);
            setText(SzamFormazasEgyszeru(m_tizedes, k));
            return;
        }
        // The shown form is longer than what may be typed.
        setMaxLength(32767);
        // setText does not reject what the validator would refuse, which is how grouping and a
        // currency name can appear in a field whose pattern takes only digits and one separator.
        setText(SzamFormazas(m_tizedes, k) + (m_deviza.isEmpty() ? QString() : u' ' + m_deviza));
    }

    // Limits the characters while the field has the focus; the shown form gets Qt's usual limit
    // instead.
    static constexpr int kGepelheto = 14;
    // Used until the first Formatum call, which replaces it with the decimals of the currency
    // being edited.
    int m_tizedes = 2;
    QString m_deviza;
};
const QString kInaktivFelirat = QStringLiteral("Inaktív (rejtett) állapot");

// Maps a category key to its help page. An unknown key gives an empty string.
QString SugoLap(const QString& kulcs)
{
    static const QMap<QString, QString> lapok{
        {QStringLiteral("Devizanem"), QStringLiteral("torzsadat_devizanem.htm")},
        {QStringLiteral("Arfolyam"), QStringLiteral("torzsadat_arfolyam.htm")},
        {QStringLiteral("Afakulcs"), QStringLiteral("torzsadat_afakulcs.htm")},
        {QStringLiteral("Fizmod"), QStringLiteral("torzsadat_fizetesimod.htm")},
        {QStringLiteral("Csoportok"), QStringLiteral("torzsadat_csoportok.htm")},
        {QStringLiteral("Irsz"), QStringLiteral("torzsadat_iranyitoszamok.htm")},
        {QStringLiteral("Megjegysablon"), QStringLiteral("torzsadat_megjegyzessablon.htm")},
        {QStringLiteral("Szallitoiprofil"), QStringLiteral("torzsadat_szallitoiprofil.htm")},
    };
    return lapok.value(kulcs);
}

} // namespace

// Only the frame is built here. The category is not known until the caller has set TorzsNev, so
// the fields are created later, in FormShow.
TTorzsModForm::TTorzsModForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("TorzsModForm"));
    setWindowTitle(QStringLiteral("Törzsadat módosítása"));
    m_panelek = new QStackedWidget(Tartalom());
    auto* l = new QVBoxLayout(Tartalom());
    l->addWidget(m_panelek);
    RendbenGombHozzaadasa(QStringLiteral("&Mentés"), QStringLiteral("Mentes"));
    MegseGombHozzaadasa();
}

// Creates a text edit and registers it under its column, which is what makes Betoltes fill it and
// Kiolvasas read it. For TorzsNev "Irsz" and column "VAROS" the object name is "DBIrszVAROS". A
// length of 0 or less leaves Qt's own limit in place.
QLineEdit* TTorzsModForm::Szoveg(QWidget* panel, const QString& oszlop, int hossz)
{
    auto* e = new QLineEdit(panel);
    e->setObjectName(QStringLiteral("DB") + TorzsNev + oszlop);
    if (hossz > 0)
        e->setMaxLength(hossz);
    m_mezok.insert(oszlop, e);
    return e;
}

// Builds the fields of one category and adds the panel to the stack. m_kat must be set before the
// call. A widget put into m_mezok takes part in loading and saving by its column name; one left
// out, such as the check boxes at the bottom, must be handled by hand in both directions.
QWidget* TTorzsModForm::PanelEpites(const QString& kulcs)
{
    auto* panel = new QWidget(m_panelek);
    panel->setObjectName(kulcs + QStringLiteral("Panel"));
    auto* f = new QFormLayout(panel);
    const auto szam = [&](const QString& oszlop, int hossz, const QString& minta) {
        QLineEdit* e = Szoveg(panel, oszlop, hossz);
        e->setValidator(Minta(e, minta));
        return e;
    };
    if (kulcs == u"Devizanem") {
        m_devizaFelirat = new QLabel(QStringLiteral("Külföldi pénznem:"), panel);
        QLineEdit* nev = szam(QStringLiteral("MEGNEVEZES"), 3, QStringLiteral("[A-Za-z]{0,3}"));
        // textEdited fires only on typing, so the denominations are not suggested again when code
        // sets the name. The amounts listen to textChanged instead, as they must follow the name
        // however it changes.
        connect(nev, &QLineEdit::textEdited, this, &TTorzsModForm::DevizaNevValtozas);
        connect(nev, &QLineEdit::textChanged, this, &TTorzsModForm::PenztarOsszegFormazasok);
        f->addRow(m_devizaFelirat, nev);
        auto* tiz = new QGroupBox(QStringLiteral("Tizedes beállítások"), panel);
        auto* tf = new QFormLayout(tiz);
        tf->addRow(QStringLiteral("Egységár tizedesek száma: (állítható 0-4-ig)"),
                   szam(QStringLiteral("TIZEDESEAR"), 1, QStringLiteral("[0-9]?")));
        tf->addRow(QStringLiteral("Részösszeg tizedesek száma: (állítható 0-2-ig)"),
                   szam(QStringLiteral("TIZEDESRESZ"), 1, QStringLiteral("[0-9]?")));
        QLineEdit* veg = szam(QStringLiteral("TIZEDESVEG"), 1, QStringLiteral("[0-9]?"));
        // Waits until the edit is finished: replacing the digit passes through an empty text,
        // which counts as 0 decimals and would cut the fractions off the amounts.
        connect(veg, &QLineEdit::editingFinished, this, &TTorzsModForm::PenztarOsszegFormazasok);
        tf->addRow(QStringLiteral("Végösszeg tizedesek száma: (állítható 0-2-ig)"), veg);
        f->addRow(tiz);
        auto* bank = new QGroupBox(QStringLiteral("Számlán látható banki információk"), panel);
        auto* bf = new QFormLayout(bank);
        bf->addRow(QStringLiteral("Bankszámlaszám:"), Szoveg(bank, QStringLiteral("BANKZODODOSZAM"), 40));
        bf->addRow(QStringLiteral("SWIFT azonosító:"), Szoveg(bank, QStringLiteral("SWIFT"), 11));
        bf->addRow(QStringLiteral("Bank neve:"), Szoveg(bank, QStringLiteral("BANKNEVE"), 40));
        f->addRow(bank);
        auto* hp = new QGroupBox(QStringLiteral("Házipénztár"), panel);
        auto* hf = new QFormLayout(hp);
        QLineEdit* c = szam(QStringLiteral("CIMLETEK"), 255, QStringLiteral("[0-9,.]*"));
        c->setToolTip(QStringLiteral("(Sorolja fel a címleteket vesszővel elválasztva! pl.: 1000,500,200. A címletek "
                                     "megadása nem kötelező!)"));
        hf->addRow(QStringLiteral("Címletek felsorolása:"), c);
        // Both columns must be of this class, because PenztarOsszegFormazasok casts them to it
        // without a check.
        for (const auto& [oszlop, felirat, nev] :
             {std::tuple{QStringLiteral("HPNYITOEGYENLEG"), QStringLiteral("Nyitó egyenleg:"),
                         QStringLiteral("EditHPNYITO")},
              std::tuple{QStringLiteral("HPMAXNAPIZARO"), QStringLiteral("Max. napi záró egyenleg:"),
                         QStringLiteral("EditHPMAXNAPIZARO")}}) {
            auto* e = new TPenztarOsszegMezo(hp);
            e->setObjectName(nev);
            e->setValidator(Minta(e, QStringLiteral("[0-9]*([.,][0-9]*)?")));
            m_mezok.insert(oszlop, e);
            hf->addRow(felirat, e);
        }
        f->addRow(hp);
        auto* huf = new QGroupBox(QStringLiteral("Formátum a nyomtatási előképen"), panel);
        auto* hl = new QVBoxLayout(huf);
        // Not registered in m_mezok, because its state comes from a setting and not from a column
        // of the record. FormShow fills it and Kiolvasas reads it separately.
        HufFormatumBox = new QCheckBox(QStringLiteral("Külföldi ügyfeleknek HUF, belföldi ügyfeleknek Ft jelenjen meg"),
                                       huf);
        HufFormatumBox->setObjectName(QStringLiteral("CBDevizanemHUFformatum"));
        hl->addWidget(HufFormatumBox);
        m_hufCsoport = huf;
        f->addRow(huf);
    } else if (kulcs == u"Arfolyam") {
        auto* d = new QDateEdit(panel);
        d->setObjectName(QStringLiteral("DBArfolyamDatum"));
        d->setCalendarPopup(true);
        // Rates cannot be entered for a day after the one on which the dialog was opened.
        d->setMaximumDate(QDate::currentDate());
        m_mezok.insert(QStringLiteral("DATUM"), d);
        f->addRow(QStringLiteral("Dátum:"), d);
        // The list stays empty here; FormShow fills it from the database before the record is
        // loaded, so that Betoltes has items to search.
        auto* dv = new QComboBox(panel);
        dv->setObjectName(QStringLiteral("DBArfolyamDevizanem"));
        m_mezok.insert(QStringLiteral("DEVIZANEM"), dv);
        f->addRow(QStringLiteral("Pénznem:"), dv);
        // Four decimals at most, the same number that Betoltes writes into this edit.
        QLineEdit* e = szam(QStringLiteral("ERTEK"), 14, QStringLiteral("[0-9]*([.,][0-9]{0,4})?"));
        e->setObjectName(QStringLiteral("EditArfolyam"));
        f->addRow(QStringLiteral("Árfolyam:"), e);
    } else if (kulcs == u"Afakulcs") {
        f->addRow(QStringLiteral("ÁFA kulcs neve:"), Szoveg(panel, QStringLiteral("HOSSZUNEV"), 20));
        f->addRow(QStringLiteral("Rövidített név:"), Szoveg(panel, QStringLiteral("ROVIDNEV"), 3));
        QLineEdit* k = szam(QStringLiteral("KULCS"), 6, QStringLiteral("[0-9]*([.,][0-9]{0,2})?"));
        k->setObjectName(QStringLiteral("EditAfakulcs"));
        // The exemption reason matters only for a zero rate, so each change of the rate decides
        // whether the combo is shown.
        connect(k, &QLineEdit::textChanged, this, &TTorzsModForm::AfaKulcsValtozas);
        f->addRow(QStringLiteral("ÁFA kulcs:"), k);
        NavCaseCombo = new QComboBox(panel);
        NavCaseCombo->setObjectName(QStringLiteral("NAVCaseCombo"));
        // The case number travels as item data, so captions and their order can change without
        // affecting what is stored.
        for (const TAfaEset& e : AfaEsetek())
            NavCaseCombo->addItem(e.Felirat, e.Szam);
        m_mezok.insert(QStringLiteral("NAVCASEID"), NavCaseCombo);
        f->addRow(QStringLiteral("Adómentesség oka:"), NavCaseCombo);
    } else if (kulcs == u"Fizmod") {
        f->addRow(QStringLiteral("Fizetési mód neve:"), Szoveg(panel, QStringLiteral("MEGNEVEZES"), 20));
        QLineEdit* e = szam(QStringLiteral("ESEDEKESSEG"), 4, QStringLiteral("[0-9]{0,4}"));
        e->setObjectName(QStringLiteral("EditEsedekesseg"));
        f->addRow(QStringLiteral("Esedékesség:"), e);
        auto* p = new QComboBox(panel);
        p->setObjectName(QStringLiteral("ComboSzlaPeldanyszam"));
        // The position in this list is the stored value: index 3 means 3 copies, and index 0 is
        // saved as null. An item inserted anywhere but at the end would shift the meaning of saved
        // records.
        p->addItem(QStringLiteral("Alapértelmezett"));
        for (int i = 1; i <= 9; ++i)
            p->addItem(QStringLiteral("%1 példány").arg(i));
        m_mezok.insert(QStringLiteral("SZLAPELDANY"), p);
        f->addRow(QStringLiteral("Számla példányszám:"), p);
        // Registers a check box whose column holds "T" when ticked and null when not.
        const auto jelolo = [&](const QString& oszlop, const QString& nev, const QString& felirat) {
            auto* cb = new QCheckBox(felirat, panel);
            cb->setObjectName(nev);
            m_mezok.insert(oszlop, cb);
            f->addRow(cb);
        };
        jelolo(QStringLiteral("KP"), QStringLiteral("CBKpFizmod"), QStringLiteral("Készpénz jellegű fizetési mód"));
        jelolo(QStringLiteral("AUTOKIEGY"), QStringLiteral("CBAutokiegyFizmod"),
               QStringLiteral("Automatikus azonnali kiegyenlítés"));
        jelolo(QStringLiteral("FIZETVEPECSET"), QStringLiteral("CBFizetvePecsetFizmod"),
               QStringLiteral("Fizetve felirat a számlán"));
        NyelvBtn = new QPushButton(QStringLiteral("&Idegen nyelven"), panel);
        NyelvBtn->setObjectName(QStringLiteral("NyelvBtn"));
        connect(NyelvBtn, &QPushButton::clicked, this, &TTorzsModForm::NyelvBtnClick);
        f->addRow(NyelvBtn);
    } else if (kulcs == u"Csoportok") {
        f->addRow(QStringLiteral("Csoport neve:"), Szoveg(panel, QStringLiteral("MEGNEVEZES"), 30));
    } else if (kulcs == u"Megjegysablon") {
        f->addRow(QStringLiteral("Sablon neve:"), Szoveg(panel, QStringLiteral("MEGNEVEZES"), 50));
        for (const auto& [oszlop, felirat] :
             {std::pair{QStringLiteral("FELSOSABLON"),
                        QStringLiteral("Megjegyzés &felül (formázás dupla kattintással!)")},
              std::pair{QStringLiteral("ALSOSABLON"),
                        QStringLiteral("Megjegyzés &alul (formázás dupla kattintással!)")}}) {
            // The stored RTF shown formatted; only the memo editor changes it.
            auto* m = new QTextEdit(panel);
            m->setObjectName(QStringLiteral("DBMegjegysablon") + oszlop);
            m->setReadOnly(true);
            m->setMaximumHeight(80);
            // A scroll area receives its mouse events on the viewport, so a filter on the edit
            // itself would not see the double click.
            m->viewport()->installEventFilter(this);
            m_mezok.insert(oszlop, m);
            f->addRow(new QLabel(felirat, panel));
            f->addRow(m);
        }
    } else if (kulcs == u"Szallitoiprofil") {
        f->addRow(QStringLiteral("Profil elnevezése:"), Szoveg(panel, QStringLiteral("MEGNEVEZES"), 50));
        LabelCegnev = new QLabel(panel);
        LabelCegnev->setObjectName(QStringLiteral("LabelCegnev"));
        LabelCegnev->setToolTip(QStringLiteral("A cég neve nem módosítható!"));
        QFont vastag = LabelCegnev->font();
        vastag.setBold(true);
        LabelCegnev->setFont(vastag);
        f->addRow(QStringLiteral("Számla kiállító neve:"), LabelCegnev);
        auto* m = new QPlainTextEdit(panel);
        m->setObjectName(QStringLiteral("DBSzallitoiprofilMemoadatok"));
        m->setReadOnly(true);
        m->setToolTip(QStringLiteral("A címadatok módosításához kattintson duplán a mezőre!"));
        // Two filters are needed: the viewport reports the double click, while key presses arrive
        // at the edit itself.
        m->viewport()->installEventFilter(this);
        m->installEventFilter(this);
        m_mezok.insert(kMemoadatok, m);
        f->addRow(new QLabel(QStringLiteral("Számla kiállító adatai (cím, adószám, bankszámlaszám, stb.):"), panel));
        f->addRow(m);
    } else if (kulcs == u"Irsz") {
        f->addRow(QStringLiteral("Város neve:"), Szoveg(panel, QStringLiteral("VAROS"), 50));
        f->addRow(QStringLiteral("Irányítószám:"), Szoveg(panel, QStringLiteral("IRSZ"), 4));
    }
    // The pointer stays null for a category without a default, and loading and saving test for
    // that. FormShow sets its caption for "Szallitoiprofil" without a test, so that category must
    // keep this flag.
    if (m_kat->VanAlapertelmezett) {
        m_alap = new QCheckBox(kAlapFelirat, panel);
        m_alap->setObjectName(QStringLiteral("CB") + kulcs + QStringLiteral("Alapertelmezett"));
        f->addRow(m_alap);
    }
    if (m_kat->VanInaktiv) {
        m_inaktiv = new QCheckBox(kInaktivFelirat, panel);
        m_inaktiv->setObjectName(QStringLiteral("CB") + kulcs + QStringLiteral("Torolt"));
        f->addRow(m_inaktiv);
    }
    if (kulcs == u"Szallitoiprofil") {
        // This choice belongs to the machine and not to the record, so it stays out of m_mezok;
        // Adatmentes stores it through GepiAlapProfilMentese.
        CBAktGepSzallitoiProfil = new QCheckBox(QStringLiteral("Alapértelmezett felajánlás erre a gépre vonatkozóan"),
                                                panel);
        CBAktGepSzallitoiProfil->setObjectName(QStringLiteral("CBAktGepSzallitoiProfil"));
        f->addRow(CBAktGepSzallitoiProfil);
        FigyelemDoboz = new QFrame(panel);
        FigyelemDoboz->setObjectName(QStringLiteral("FigyelemDoboz"));
        auto* fl = new QVBoxLayout(FigyelemDoboz);
        auto* cim = new QLabel(QStringLiteral("FIGYELEM!"), FigyelemDoboz);
        QFont vastag = cim->font();
        vastag.setBold(true);
        cim->setFont(vastag);
        fl->addWidget(cim);
        auto* szoveg = new QLabel(
            QStringLiteral("A szállítói profil kiválasztása esetén a számlán a profilban megadott kiállítói adatok "
                           "jelennek meg, a cég beállításaiban megadott címtől és a pénznemeknél megadott "
                           "bankszámlaszámoktól függetlenül. Idegen nyelvű bizonylatokon az adószám felirata a "
                           "bizonylat nyelvén jelenik meg."),
            FigyelemDoboz);
        szoveg->setWordWrap(true);
        fl->addWidget(szoveg);
        f->addRow(FigyelemDoboz);
    }
    m_panelek->addWidget(panel);
    return panel;
}

// Prepares the dialog and must be called before it is run, with TorzsNev, TorzsFelirat and
// ModositandoId already set. An ID of 0 means a new record. It returns false when the category is
// unknown or the data cannot be loaded, and in the latter case also tells the user.
bool TTorzsModForm::FormShow()
{
    // The caption is tried first, but its category is accepted only if the key agrees with
    // TorzsNev. Otherwise the first category with that key is taken.
    m_kat = TorzsKategoria(TorzsFelirat);
    if (!m_kat || m_kat->Kulcs != TorzsNev) {
        m_kat = nullptr;
        for (const TTorzsKategoria& k : TorzsKategoriak()) {
            if (k.Kulcs == TorzsNev) {
                m_kat = &k;
                break;
            }
        }
    }
    if (!m_kat)
        return false;
    // Stays 0 until a save succeeds, so a value from an earlier run cannot be taken for a new one.
    MentettId = 0;
    // An editor set by the caller beforehand is kept. The default one works directly on the
    // caller's string through the two lambdas, and reports true only if the user accepted and the
    // text really differs, so an unchanged note is not rewritten.
    if (!MegjegyzesSzerkeszto)
        MegjegyzesSzerkeszto = [](QWidget* mezo, QString& szoveg) {
            const QString regi = szoveg;
            MemoMezo m{[&szoveg] { return szoveg; }, [&szoveg](const QString& t) { szoveg = t; }};
            return MemoSzerkesztes(mezo, m) == QDialog::Accepted && szoveg != regi;
        };
    if (!KiallitoSzerkeszto)
        KiallitoSzerkeszto = CimModositasAblak(DataModule1().MainConnection());
    // The panel has to exist before anything is loaded, because the steps below look up widgets
    // through Mezo.
    m_panelek->setCurrentWidget(PanelEpites(m_kat->Kulcs));
    const QString cim = ModositandoId != 0 ? TorzsFelirat + QStringLiteral(" módosítása")
                                           : QStringLiteral("Új ") + TorzsFelirat + QStringLiteral(" rögzítése");
    Fejlec(cim, ModositandoId != 0 ? QStringLiteral("Modositas") : QStringLiteral("Uj"));
    QSqlDatabase db = DataModule1().MainConnection();
    try {
        if (m_kat->Kulcs == u"Arfolyam") {
            QString alap;
            const QStringList devizak = KulfoldiDevizak(db, &alap);
            if (devizak.isEmpty()) {
                FigyelmeztetoUzenet(
                    QStringLiteral("Árfolyam rögzítése előtt vigyen fel legalább egy külföldi pénznemet!"));
                // The rejection is delayed so that it reaches the dialog even if the caller goes
                // on to run it. It is bound to this object, so nothing is called if the dialog is
                // destroyed first. The error exits below work in the same way.
                QTimer::singleShot(1, this, &QDialog::reject);
                return false;
            }
            auto* dv = static_cast<QComboBox*>(Mezo(QStringLiteral("DEVIZANEM")));
            dv->addItems(devizak);
            // A currency that is not in the list gives index -1, which is raised to 0, so the
            // first one is chosen. The list cannot be empty at this point.
            dv->setCurrentIndex(std::max<int>(0, int(devizak.indexOf(ArfolyamElotoltes ? Devizanem : alap))));
        }
        if (ModositandoId != 0) {
            if (!TorzsRekordBetoltes(db, *m_kat, ModositandoId, m_eredeti)) {
                FigyelmeztetoUzenet(QStringLiteral("Ezt a tételt egy másik felhasználó törölte a rendszerből!"));
                QTimer::singleShot(1, this, &QDialog::reject);
                return false;
            }
            // m_eredeti keeps the state as loaded, for the comparison at saving, while the editors
            // write into m_rekord.
            m_rekord = m_eredeti;
        } else {
            m_rekord = TorzsUjRekord(*m_kat);
            if (m_kat->Kulcs == u"Arfolyam" && ArfolyamElotoltes) {
                // The prefilled values go into the record, not into the widgets, because Betoltes
                // is about to overwrite the widgets from the record.
                m_rekord.Mezok[QStringLiteral("DATUM")] = ArfolyamDatum;
                m_rekord.Mezok[QStringLiteral("ERTEK")] = Arfolyam;
            }
            // Puts the currency chosen above into the record too, so that Betoltes finds the same
            // item and does not move the selection.
            if (m_kat->Kulcs == u"Arfolyam")
                m_rekord.Mezok[QStringLiteral("DEVIZANEM")]
                    = static_cast<QComboBox*>(Mezo(QStringLiteral("DEVIZANEM")))->currentText();
        }
        if (m_kat->Kulcs == u"Devizanem") {
            // The record with ID 1 is the home currency; the HUF display option is offered for
            // that one only.
            const bool hazai = ModositandoId == 1;
            m_devizaFelirat->setText(hazai ? QStringLiteral("Hazai pénznem:") : QStringLiteral("Külföldi pénznem:"));
            m_hufCsoport->setVisible(hazai);
            HufFormatumBox->setChecked(
                hazai && GetBeallitas(QStringLiteral("Intelligens HUF formátum"), QStringLiteral("1")) == u"1");
        }
        if (m_kat->Kulcs == u"Szallitoiprofil") {
            const MainAllapot& a = Main();
            LabelCegnev->setText(GetCegnevById(DataModule1().RendszerConnection(), a.AktualisCegId));
            // Only a workstation has a default of its own; the server machine keeps the central one.
            const bool munkaallomas = a.AktualisGepNev.compare(a.SzerverGepNev, Qt::CaseInsensitive) != 0;
            // On the server machine the box is hidden, and its hidden state is also what tells
            // Adatmentes that no machine default was offered.
            CBAktGepSzallitoiProfil->setVisible(munkaallomas);
            m_alap->setText(munkaallomas ? kKozpontiAlapFelirat : kAlapFelirat);
            const int gepi = munkaallomas ? GepiAlapProfil(a.AktualisCegId) : 0;
            // The test for a non-zero ID matters for a new profile: on a machine without a default
            // both numbers could be 0, and the box would come up ticked.
            CBAktGepSzallitoiProfil->setChecked(munkaallomas && ModositandoId != 0 && gepi == ModositandoId);
        }
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
        QTimer::singleShot(1, this, &QDialog::reject);
        return false;
    }
    if (m_kat->Kulcs == u"Megjegysablon") {
        // The font is set before Betoltes, since SablonKiiras takes the widget's font as the
        // default of the document it fills.
        const QFont betu(GetBeallitas(QStringLiteral("Bizonylat font name"), QStringLiteral("Trebuchet MS")));
        for (const char* o : {"FELSOSABLON", "ALSOSABLON"})
            Mezo(QString::fromLatin1(o))->setFont(betu);
    }
    Betoltes();
    // A prefilled rate only waits for Save.
    if (m_kat->Kulcs == u"Arfolyam" && ModositandoId == 0) {
        // An empty or zero rate counts as not given, and then the focus goes to the rate edit.
        const bool van = Decimal::FromString(m_rekord.Szoveg(QStringLiteral("ERTEK")).replace(u',', u'.'), Decimal())
                         != Decimal();
        QWidget* cel = van ? static_cast<QWidget*>(RendbenGomb()) : Mezo(QStringLiteral("ERTEK"));
        // Runs once control is back in the event loop, so the focus set here is not overridden by
        // what the rest of the opening does.
        QTimer::singleShot(0, cel, [cel] { cel->setFocus(); });
    }
    adjustSize();
    return true;
}

// Copies m_rekord into the widgets, choosing the conversion by widget type and, where needed, by
// column name. Values without a usable match fall back to a default: today for an invalid date,
// the first item for most combos.
void TTorzsModForm::Betoltes()
{
    // Mutes the handlers that react to field changes, as the map is walked in column order and
    // related fields are not filled together.
    m_betoltes = true;
    for (auto it = m_mezok.cbegin(); it != m_mezok.cend(); ++it) {
        const QVariant v = m_rekord.Mezo(it.key());
        // This test must come before the one for QLineEdit, which would also match. It uses
        // dynamic_cast because the class has no Q_OBJECT macro for qobject_cast to rely on.
        if (auto* p = dynamic_cast<TPenztarOsszegMezo*>(it.value()))
            p->SetErtek(Decimal::FromVariant(v));
        else if (auto* e = qobject_cast<QLineEdit*>(it.value())) {
            // Gives the fixed number of decimals, with -1 meaning that the text is shown as it is.
            // A rate of 412.5 appears as "412,5000" and a VAT rate of 27 as "27,00".
            const int tizedes = it.key() == u"ERTEK" ? 4 : it.key() == u"KULCS" || it.key().startsWith(u"HP") ? 2 : -1;
            if (tizedes >= 0)
                e->setText(Decimal::FromVariant(v).ToString(tizedes).replace(u'.', u','));
            else
                e->setText(v.isNull() ? QString() : v.toString());
        } else if (auto* d = qobject_cast<QDateEdit*>(it.value()))
            d->setDate(v.toDate().isValid() ? v.toDate() : QDate::currentDate());
        else if (auto* c = qobject_cast<QCheckBox*>(it.value()))
            c->setChecked(v.toString() == u"T");
        else if (auto* m = qobject_cast<QPlainTextEdit*>(it.value()))
            m->setPlainText(v.toString().remove(u'\r'));
        else if (qobject_cast<QTextEdit*>(it.value()))
            SablonKiiras(it.key());
        else if (auto* cb = qobject_cast<QComboBox*>(it.value())) {
            // An unknown case number gives -1 from findData and so selects the first case. For the
            // copies, a number outside 1 to 9 selects the default item.
            if (it.key() == u"NAVCASEID")
                cb->setCurrentIndex(std::max(0, cb->findData(v.toInt())));
            else if (it.key() == u"SZLAPELDANY")
                cb->setCurrentIndex(v.toInt() >= 1 && v.toInt() <= 9 ? v.toInt() : 0);
            else if (!v.isNull())
                cb->setCurrentIndex(std::max(0, cb->findText(v.toString())));
        }
    }
    if (m_alap)
        m_alap->setChecked(m_rekord.Alapertelmezett);
    if (m_inaktiv)
        m_inaktiv->setChecked(m_rekord.Inaktiv);
    // The flag must be down before the calls below, or PenztarOsszegFormazasok would return at
    // once and the amounts would keep the default format.
    m_betoltes = false;
    AfaKulcsValtozas();
    PenztarOsszegFormazasok();
}

// Overlays r with the widget values. The two memo types have no branch here, so their columns keep
// what r already holds; this matters because the widgets show formatted or stripped text, not the
// stored form.
void TTorzsModForm::Kiolvasas(TTorzsRekord& r) const
{
    for (auto it = m_mezok.cbegin(); it != m_mezok.cend(); ++it) {
        if (auto* p = dynamic_cast<const TPenztarOsszegMezo*>(it.value())) {
            // Stores the plain number without grouping or currency name, whichever form is on the
            // screen.
            r.Mezok[it.key()] = p->Ertek().ToString();
        } else if (auto* e = qobject_cast<QLineEdit*>(it.value())) {
            QString t = e->text();
            // An empty text becomes 0 here, since toInt gives 0 for it. The decimal columns below
            // do the same with "0" and turn the comma into a point, so "27,5" is stored as "27.5".
            if (it.key().startsWith(u"TIZEDES") || it.key() == u"ESEDEKESSEG")
                r.Mezok[it.key()] = t.toInt();
            else if (it.key().startsWith(u"HP") || it.key() == u"KULCS" || it.key() == u"ERTEK")
                r.Mezok[it.key()] = t.isEmpty() ? QStringLiteral("0") : t.replace(u',', u'.');
            else
                r.Mezok[it.key()] = t;
        } else if (auto* d = qobject_cast<QDateEdit*>(it.value())) {
            r.Mezok[it.key()] = d->date();
        } else if (auto* c = qobject_cast<QCheckBox*>(it.value())) {
            // An unticked box is stored as null and not as a second letter, matching the "T" test
            // in Betoltes.
            r.Mezok[it.key()] = c->isChecked() ? QVariant(QStringLiteral("T")) : QVariant();
        } else if (auto* cb = qobject_cast<QComboBox*>(it.value())) {
            if (it.key() == u"NAVCASEID")
                r.Mezok[it.key()] = cb->currentData().toInt();
            else if (it.key() == u"SZLAPELDANY")
                r.Mezok[it.key()] = cb->currentIndex() == 0 ? QVariant() : QVariant(cb->currentIndex());
            else
                r.Mezok[it.key()] = cb->currentText();
        }
    }
    // A category without the check box has a null pointer here, and the flag is then saved as
    // false.
    r.Alapertelmezett = m_alap && m_alap->isChecked();
    r.Inaktiv = m_inaktiv && m_inaktiv->isChecked();
    // Set only for the home currency, as the box is hidden and unticked for the others and would
    // report a choice nobody made.
    if (HufFormatumBox && ModositandoId == 1)
        r.Mezok[QStringLiteral("INTELLIGENSHUF")] = HufFormatumBox->isChecked();
}

// Shows the exemption reason while the rate is zero: "0,00" and an empty text show it, "27" hides
// it. Only the visibility changes, so the selected reason is still there if the rate returns to
// zero.
void TTorzsModForm::AfaKulcsValtozas()
{
    // The combo exists only on the VAT panel, while Betoltes calls this for each category.
    if (!NavCaseCombo)
        return;
    const QString t = static_cast<QLineEdit*>(Mezo(QStringLiteral("KULCS")))->text();
    const bool nulla = Decimal::FromString(QString(t).replace(u',', u'.'), Decimal()) == Decimal();
    NavCaseCombo->setVisible(nulla);
    // The form layout keeps the caption as a separate widget, so it has to be hidden together with
    // the combo.
    if (auto* f = qobject_cast<QFormLayout*>(NavCaseCombo->parentWidget()->layout())) {
        if (QWidget* felirat = f->labelForField(NavCaseCombo))
            felirat->setVisible(nulla);
    }
}

// Suggests denominations while the name of a new currency is typed, replacing what the field held.
// An existing currency keeps its saved list even if it is renamed.
void TTorzsModForm::DevizaNevValtozas()
{
    if (m_betoltes || ModositandoId != 0)
        return;
    const QString nev = static_cast<QLineEdit*>(Mezo(QStringLiteral("MEGNEVEZES")))->text();
    static_cast<QLineEdit*>(Mezo(QStringLiteral("CIMLETEK")))->setText(CimletekNevhez(nev));
}

// Recomputes the decimals from the currency name and the total's decimals, then has both amounts
// rewritten. It runs on each change of the name, when the decimals edit is finished, and once
// after loading.
void TTorzsModForm::PenztarOsszegFormazasok()
{
    // While loading, the decimals may not be in their edits yet.
    if (!m_kat || m_kat->Kulcs != u"Devizanem" || m_betoltes)
        return;
    const QString nev = static_cast<QLineEdit*>(Mezo(QStringLiteral("MEGNEVEZES")))->text().trimmed();
    const QString veg = static_cast<QLineEdit*>(Mezo(QStringLiteral("TIZEDESVEG")))->text();
    // An empty edit counts as 0 decimals and skips the lookup by name.
    m_penztarTizedes = veg.isEmpty() ? 0 : GetDevizaTizedes(veg.toInt(), nev);
    for (const char* o : {"HPNYITOEGYENLEG", "HPMAXNAPIZARO"})
        static_cast<TPenztarOsszegMezo*>(Mezo(QString::fromLatin1(o)))->Formatum(m_penztarTizedes, nev);
}

void TTorzsModForm::SablonKiiras(const QString& oszlop)
{
    if (auto* t = qobject_cast<QTextEdit*>(Mezo(oszlop))) {
        // Text whose RTF names no font takes the document's default, so this is set before loading
        // to show it in the font chosen in FormShow.
        t->document()->setDefaultFont(t->font());
        RtfBetoltes(m_rekord.Szoveg(oszlop), *t->document());
    }
}

// Edits the raw RTF from the record, not the text in the widget, which holds only the rendered
// form. The result goes back to m_rekord and reaches the database when the whole record is saved.
void TTorzsModForm::SablonSzerkesztes(const QString& oszlop)
{
    // The note is left for Cancel, so Enter or Esc after the editor never act on the note.
    MegseGomb()->setFocus();
    QString szoveg = m_rekord.Szoveg(oszlop);
    if (MegjegyzesSzerkeszto && MegjegyzesSzerkeszto(Mezo(oszlop), szoveg)) {
        m_rekord.Mezok[oszlop] = szoveg;
        SablonKiiras(oszlop);
    }
    MegseGomb()->setFocus();
}

// Opens the address editor on a copy of the eight issuer columns. The record is changed only after
// the editor was accepted and the printed text was built, so cancelling or a database error leaves
// columns and text as they were, still matching each other.
void TTorzsModForm::KiallitoCimSzerkesztes()
{
    TCimAdatok c;
    for (int i = 0; i < 8; ++i)
        *KiallitoMezo(c, i) = m_rekord.Szoveg(QString::fromLatin1(kKiallitoOszlopok[i]));
    if (!KiallitoSzerkeszto || !KiallitoSzerkeszto(CimTipusKiallito, 0, c))
        return;
    QString szoveg;
    try {
        QSqlDatabase db = DataModule1().MainConnection();
        // The memo text is always built from the address fields, which is why it cannot be typed
        // into directly.
        szoveg = KiallitoSzovegFormazasa(db, 1, 0, c, ProfilOrszagKiirasa(db, c.Orszag));
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
        return;
    }
    for (int i = 0; i < 8; ++i)
        m_rekord.Mezok[QString::fromLatin1(kKiallitoOszlopok[i])] = *KiallitoMezo(c, i);
    m_rekord.Mezok[kMemoadatok] = szoveg;
    auto* m = static_cast<QPlainTextEdit*>(Mezo(kMemoadatok));
    // The carriage returns are removed for display only; the record keeps the text as it was
    // formatted.
    m->setPlainText(QString(szoveg).remove(u'\r'));
    // focusNextChild steps from the widget that has the focus, so the memo takes it first and the
    // focus ends on the field after it.
    m->setFocus();
    focusNextChild();
}

// Decides what a key does on the read-only issuer memo. True means the key was used up here, false
// lets it take its normal course.
bool TTorzsModForm::KiallitoBillentyu(QKeyEvent* k)
{
    const int kulcs = k->key();
    // Shift and the keypad flag are ignored, so capitals and numeric keypad digits count as
    // typing. Combinations with Ctrl or Alt fall through, which keeps copying possible.
    const Qt::KeyboardModifiers mod = k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (kulcs == Qt::Key_Escape || kulcs == Qt::Key_Tab || kulcs == Qt::Key_Backtab || mod != Qt::NoModifier)
        return false;
    if (kulcs == Qt::Key_Return || kulcs == Qt::Key_Enter) {
        // Enter on an empty memo opens the address editor. On a filled one it moves to the next
        // field if Enter navigation is on, and otherwise goes on to the dialog.
        const bool ures = m_rekord.Szoveg(kMemoadatok).trimmed().isEmpty();
        if (!ures && !Main().EnterNavigacio)
            return false; // the default button's Enter
        if (ures)
            KiallitoCimSzerkesztes();
        else
            focusNextChild();
        return true;
    }
    // Any key that would write into the text: the text is edited only in the address editor.
    if (k->text().isEmpty() && kulcs != Qt::Key_Backspace && kulcs != Qt::Key_Delete)
        return false;
    KiallitoCimSzerkesztes();
    return true;
}

void TTorzsModForm::SzinekBeallitasa()
{
    TAlapAblak::SzinekBeallitasa();
    // The box is created only for supplier profiles, and this may also run before a panel exists.
    if (FigyelemDoboz)
        FigyelemDoboz->setStyleSheet(
            QStringLiteral("QFrame#FigyelemDoboz { background-color: %1; border: 1px dotted "
                           "%2; }")
                .arg(SzinbolQColor(Main().SzinFigyelemHatter).name(), SzinbolQColor(Main().SzinFigyelemKeret).name()));
}

// Edits the translations of the payment method's name, which has to be filled in first because the
// dictionary editor is given it.
void TTorzsModForm::NyelvBtnClick()
{
    auto* nev = static_cast<QLineEdit*>(Mezo(QStringLiteral("MEGNEVEZES")));
    if (nev->text().trimmed().isEmpty()) {
        nev->setFocus();
        FigyelmeztetoUzenet(QStringLiteral("Kérem, adja meg a fizetési mód nevét!"));
        return;
    }
    // Works on a copy, so cancelling the editor leaves the record's translations alone.
    TTorzsForditasok f = m_rekord.Forditasok;
    if (!SzotarSzerkesztes(this, DataModule1().MainConnection(), nev->text(), 20, f))
        return;
    // The comparison comes before the assignment, or the two would always be equal. The flag is
    // only ever raised here, so a second visit without changes does not hide an earlier change.
    if (f != m_rekord.Forditasok)
        m_rekord.ForditasValtozott = true;
    m_rekord.Forditasok = f;
}

// Checks and stores the record, returning true only if it was saved. On failure the dialog's state
// is kept for another try.
bool TTorzsModForm::Adatmentes()
{
    // Saving uses a copy, so a failed check leaves m_rekord without half-accepted widget values.
    TTorzsRekord r = m_rekord;
    r.Id = ModositandoId;
    Kiolvasas(r);
    QString fokusz;
    QSqlDatabase db = DataModule1().MainConnection();
    if (!TorzsRekordEllenorzes(db, *m_kat, r, m_eredeti, &fokusz)) {
        // The check names the column at fault, and its widget gets the focus if the panel has one.
        if (QWidget* w = Mezo(fokusz))
            w->setFocus();
        return false;
    }
    // An ID of 0 signals that nothing was saved. For a new record this is where its ID first
    // becomes known.
    const int id = TorzsRekordMentes(db, *m_kat, r);
    if (id == 0)
        return false;
    MentettId = id;
    // Comes after the save because a new profile has no ID before it. isHidden() is used because
    // it reports whether the box itself was hidden, while isVisible() would also be false when the
    // dialog is not on the screen.
    if (CBAktGepSzallitoiProfil)
        GepiAlapProfilMentese(Main().AktualisCegId, id, !CBAktGepSzallitoiProfil->isHidden(),
                              CBAktGepSzallitoiProfil->isChecked());
    return true;
}

// Routes key presses on the issuer memo and double clicks on the memo fields to their editors, and
// leaves the rest to the base class.
bool TTorzsModForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && o == Mezo(kMemoadatok))
        return KiallitoBillentyu(static_cast<QKeyEvent*>(e)) || TAlapAblak::eventFilter(o, e);
    if (e->type() != QEvent::MouseButtonDblClick)
        return TAlapAblak::eventFilter(o, e);
    // Finds the field whose viewport was clicked. Line edits, combos and the like are not scroll
    // areas, so the cast gives null and they are skipped.
    for (auto it = m_mezok.cbegin(); it != m_mezok.cend(); ++it) {
        auto* m = qobject_cast<QAbstractScrollArea*>(it.value());
        if (!m || m->viewport() != o)
            continue;
        if (it.key() == kMemoadatok)
            KiallitoCimSzerkesztes();
        else
            SablonSzerkesztes(it.key());
        // The double click is used up here, so the memo does not also select the word under the
        // pointer.
        return true;
    }
    return TAlapAblak::eventFilter(o, e);
}

// The dialog closes only after a successful save; otherwise it stays open with the entered values.
void TTorzsModForm::RendbenKattintas()
{
    if (Adatmentes())
        accept();
}

void TTorzsModForm::SugoMegnyitasa()
{
    // Before FormShow has found a category there is no page to choose, so nothing opens.
    if (m_kat)
        SugoTemaMegnyitasa(SugoLap(m_kat->Kulcs));
}

// Lets the user confirm or correct a rate for the given currency and day, and returns the stored
// rate. The result is empty if the dialog could not be opened, was cancelled, or the saved row
// could not be read back.
std::optional<Decimal> UjArfolyamRogzitese(const QString& deviza, const QDate& datum, const Decimal& ertek,
                                           QWidget* szulo)
{
    TTorzsModForm d(szulo);
    // These fields are the input of FormShow, so they all have to be set before it is called.
    // ModositandoId is left alone, as this is a new record.
    d.TorzsNev = QStringLiteral("Arfolyam");
    d.TorzsFelirat = QStringLiteral("árfolyam");
    d.ArfolyamElotoltes = true;
    d.ArfolyamDatum = datum;
    d.Devizanem = deviza;
    d.Arfolyam = ertek.ToString(4);
    // The order matters: FormShow builds and fills the dialog, and exec() is not reached if that
    // failed.
    if (!d.FormShow() || d.exec() != QDialog::Accepted)
        return std::nullopt;
    // The saved row, not the edit: the value as the table keeps it.
    TTorzsRekord r;
    try {
        // Accepted means that Adatmentes has set MentettId, so there is an ID to load. The row may
        // still have been deleted by someone else in the meantime, which gives an empty result.
        if (!TorzsRekordBetoltes(DataModule1().MainConnection(), *d.Kategoria(), d.MentettId, r))
            return std::nullopt;
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
        return std::nullopt;
    }
    return Decimal::FromVariant(r.Mezo(QStringLiteral("ERTEK")));
}
