/*
 * Builds seven hidden settings pages and moves their values between controls and database through
 * one table of bindings. The page builders record page, key, kind and control in m_kotesek;
 * Panelre and Panelrol walk that table instead of knowing each field. Betoltes fills the lists,
 * reads a page's values, remembers them in m_betoltott and shows them. Mentes collects the values,
 * checks them, writes corrected text back, saves, and then applies the result to the running
 * program. Load a page before saving it, since a printer or font that cannot be shown falls back
 * on the remembered values.
 */
#include "shell/ui/beallitaspanelek.h"

#include <algorithm>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/lekerdezes.h"
#include "core/report/riportbetu.h"
#include "core/report/riportnyomtatas.h"
#include "core/szinek.h"
#include "core/uzenet.h"
#include "shell/ui/bizonylattomb.h"
#include "shell/zododozasbeallitas.h"
#include "shell/ui/mainform.h"

namespace {

using Panel = TBeallitasFoForm::Panel;

const QString kFigyelmeztetes = QStringLiteral("Figyelmeztetés");

// Translates the window's page into the one the settings layer knows. The default branch serves
// Panel::Szin, but any unlisted page would also get the colour keys, so ask Kezeli before passing
// a page on.
BeallitasPanel Logikai(Panel p)
{
    switch (p) {
    case Panel::Ajanlat: return BeallitasPanel::Ajanlat;
    case Panel::Dijbekero: return BeallitasPanel::Dijbekero;
    case Panel::Szallitolevel: return BeallitasPanel::Szallitolevel;
    case Panel::TIG: return BeallitasPanel::TIG;
    case Panel::Hazipenztar: return BeallitasPanel::Hazipenztar;
    case Panel::Nyomt: return BeallitasPanel::Nyomtato;
    default: return BeallitasPanel::Szinek;
    }
}

// Captions and keys are UTF-16 literals, so their accented letters do not depend on the narrow
// character encoding of the build.
QString U(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// The page starts hidden; otherwise all of them would appear together as soon as their common
// parent is shown.
QWidget* UjPanel(QWidget* tartalom, const char* nev)
{
    auto* w = new QWidget(tartalom);
    w->setObjectName(QString::fromLatin1(nev));
    w->hide();
    return w;
}

QGroupBox* PanelCsoport(QWidget* szulo, const char16_t* cim)
{
    return new QGroupBox(U(cim), szulo);
}

QCheckBox* Jelolo(QWidget* szulo, const char* nev, const char16_t* felirat)
{
    auto* c = new QCheckBox(U(felirat), szulo);
    c->setObjectName(QString::fromLatin1(nev));
    return c;
}

QComboBox* Combo(QWidget* szulo, const char* nev, const QStringList& elemek = {})
{
    auto* c = new QComboBox(szulo);
    c->setObjectName(QString::fromLatin1(nev));
    c->addItems(elemek);
    return c;
}

// A row of a group: caption, control, and the note after it when there is one.
void Sor(QGridLayout* g, const char16_t* felirat, QWidget* mezo, const char16_t* megjegyzes = nullptr)
{
    // An empty QGridLayout already reports one row, so the first call lands in row 1 and row 0
    // stays empty; later calls append rows 2, 3 and so on.
    const int sor = g->rowCount();
    // The label is created without a parent. Adding it to the grid hands it to the widget that
    // owns the grid, so the grid must already be set on a widget.
    auto* c = new QLabel(U(felirat));
    c->setBuddy(mezo);
    g->addWidget(c, sor, 0);
    // A control without a note takes the note's column too, so that notes stay beside their fields.
    if (megjegyzes) {
        g->addWidget(mezo, sor, 1);
        g->addWidget(new QLabel(U(megjegyzes)), sor, 2);
    } else {
        // A list fills the width; a button keeps its own.
        g->addWidget(mezo, sor, 1, 1, 2, qobject_cast<QComboBox*>(mezo) ? Qt::Alignment() : Qt::AlignLeft);
    }
}

// A check box over the width of the group.
void Teljes(QGridLayout* g, QWidget* mezo)
{
    // The span of three covers the caption, control and note columns that Sor uses.
    g->addWidget(mezo, g->rowCount(), 0, 1, 3);
}

QGridLayout* Racs(QGroupBox* g)
{
    auto* l = new QGridLayout(g);
    // The note column takes the spare width, which keeps captions and fields close together on the
    // left. A group without notes has to move this stretch itself.
    l->setColumnStretch(2, 1);
    return l;
}

} // namespace

// A button that draws itself as a plain block of its colour and lets the user pick another one
// with a click. The fixed size is needed because there is no text or icon to give it a useful one.
TSzinDoboz::TSzinDoboz(QWidget* parent) : QPushButton(parent)
{
    setFixedSize(48, 20);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this, &TSzinDoboz::Kattintas);
}

// Changes the stored colour and asks for a repaint. Nothing is saved here; Panelrol reads the
// colour when the page is saved.
void TSzinDoboz::SetSzin(TColor szin)
{
    m_szin = szin;
    update();
}

void TSzinDoboz::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), SzinbolQColor(m_szin));
    // The button's own painting is not called, so the black frame is the only sign of keyboard
    // focus.
    p.setPen(hasFocus() ? Qt::black : Qt::gray);
    // With a one-pixel pen drawRect reaches one pixel past the given width and height. On the 48
    // by 20 box the right and bottom edges would fall outside without the reduction.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TSzinDoboz::Kattintas()
{
    const QColor c = QColorDialog::getColor(SzinbolQColor(m_szin), this);
    // A cancelled dialog returns an invalid colour and the old one stays. TColor keeps red in the
    // lowest byte, then green, then blue: red 255, green 128, blue 0 gives 255 + 128 * 256 =
    // 33023.
    if (c.isValid())
        SetSzin(static_cast<TColor>(c.red()) | static_cast<TColor>(c.green()) << 8
                | static_cast<TColor>(c.blue()) << 16);
}

// The window becomes the QObject parent of this object, while the pages are children of tartalom.
// All builders must run before the loop at the end, because Panelek returns the page pointers they
// set.
TBeallitasPanelek::TBeallitasPanelek(TBeallitasFoForm* ablak, QWidget* tartalom) : QObject(ablak), m_ablak(ablak)
{
    // "Default" is put in front of the installed printers, so the list has a choice even on a
    // machine without any.
    NyomtatoLista = [] {
        QStringList l{QStringLiteral("Default")};
        l << QPrinterInfo::availablePrinterNames();
        return l;
    };
    // The form is modal: exec returns only when it is closed, so it can live on the stack.
    BizonylatTombTorzsMeghivasa = [this](const QString& tipus) {
        TBizonylattombForm f(m_ablak);
        f.BizonylatTipus = tipus;
        f.exec();
    };
    AjanlatPanelKeszites(tartalom);
    DijbekeroPanelKeszites(tartalom);
    SzallitolevelPanelKeszites(tartalom);
    TIGPanelKeszites(tartalom);
    HazipenztarPanelKeszites(tartalom);
    NyomtPanelKeszites(tartalom);
    SzinPanelKeszites(tartalom);
    // The header's caption needs this much beside its picture and the help link.
    for (QWidget* w : Panelek())
        w->setMinimumWidth(560);
}

QList<QWidget*> TBeallitasPanelek::Panelek() const
{
    return {AjanlatPanel, DijbekeroPanel, SzallitolevelPanel, TIGPanel, HazipenztarPanel, NyomtPanel, SzinPanel};
}

// Tells which pages this object looks after. A new page needs a case here and in Logikai, a first
// field in Betoltes, and a case in Ellenorzes if its values have to be checked.
bool TBeallitasPanelek::Kezeli(Panel panel) const
{
    switch (panel) {
    case Panel::Ajanlat:
    case Panel::Dijbekero:
    case Panel::Szallitolevel:
    case Panel::TIG:
    case Panel::Hazipenztar:
    case Panel::Nyomt:
    case Panel::Szin: return true;
    default: return false;
    }
}

// Records one binding. The control's real type must match fajta, because Panelre and Panelrol cast
// by it without a check. A Fajta::Valasztek binding must also pass v, which is kept as a pointer,
// so the list has to outlive this object.
void TBeallitasPanelek::Kot(Panel panel, const char16_t* kulcs, Fajta fajta, QWidget* mezo, const TValasztoLista* v)
{
    m_kotesek.push_back({panel, U(kulcs), fajta, mezo, v});
}

// Makes a field for unsigned whole numbers of at most jegyek digits. It does not enforce the
// ranges written in the notes: a four-digit field accepts 0 as well as 9999, and limits are left
// to the checks at saving.
QLineEdit* TBeallitasPanelek::SzamMezo(QWidget* szulo, const char* nev, int jegyek, const QString& helyette,
                                       bool nullaIs)
{
    auto* e = new QLineEdit(szulo);
    e->setObjectName(QString::fromLatin1(nev));
    e->setMaxLength(jegyek);
    // The pattern also accepts empty text, so the user can clear the field before typing a new
    // number. The length is limited by setMaxLength alone.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    // The width leaves room for two digits more than allowed plus 12 pixels for the frame; a
    // four-digit field is measured with six zeros.
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QString(jegyek + 2, u'0')) + 12);
    // The replacement is stored under the field's pointer, which is how eventFilter finds it when
    // the focus leaves.
    m_potlasok.insert(e, {helyette, nullaIs});
    e->installEventFilter(this);
    return e;
}

// Creates the controls group by group and binds them at the end. The order of the Sor and Teljes
// calls is the order on the screen; the order of the bindings does not affect the layout.
void TBeallitasPanelek::AjanlatPanelKeszites(QWidget* tartalom)
{
    const Panel p = Panel::Ajanlat;
    AjanlatPanel = UjPanel(tartalom, "AjanlatPanel");
    auto* l = new QVBoxLayout(AjanlatPanel);
    l->setContentsMargins(0, 0, 0, 0);
    auto* egyeb = PanelCsoport(AjanlatPanel, u"Egyéb beállítások");
    auto* eg = Racs(egyeb);
    EditAjanlatIndulo = SzamMezo(egyeb, "EditAjanlatIndulo", 4, QStringLiteral("1"), true);
    Sor(eg, u"Induló sorszám:", EditAjanlatIndulo, u"(állítható 1-9999-ig)");
    EditAjanlatLejarat = SzamMezo(egyeb, "EditAjanlatLejarat", 3, QStringLiteral("0"));
    Sor(eg, u"Lejárati idő a kiállítástól számítva:", EditAjanlatLejarat, u"nap");
    CBAjanlatOsszevon = Jelolo(egyeb, "CBAjanlatOsszevon", u"Több ajánlat származtatásakor azonos sorok összevonása");
    Teljes(eg, CBAjanlatOsszevon);
    l->addWidget(egyeb);

    auto* nyomt = PanelCsoport(AjanlatPanel, u"Árajánlat nyomtatása");
    auto* ng = Racs(nyomt);
    EditAjanlatPeldany = SzamMezo(nyomt, "EditAjanlatPeldany", 1, QStringLiteral("0"));
    Sor(ng, u"Példányszám:", EditAjanlatPeldany, u"(állítható 1-9-ig)");
    CBTelefonAjanlat = Jelolo(nyomt, "CBTelefonAjanlat", u"Kapcsolattartó nevének és telefonszámának feltüntetése");
    Teljes(ng, CBTelefonAjanlat);
    CBTermekkodAjanlat = Jelolo(nyomt, "CBTermekkodAjanlat", u"Termékkód nyomtatása");
    Teljes(ng, CBTermekkodAjanlat);
    CBKepAjanlat = Jelolo(nyomt, "CBKepAjanlat", u"Termékkép nyomtatása");
    Teljes(ng, CBKepAjanlat);
    EditAjanlatKepmeret = SzamMezo(nyomt, "EditAjanlatKepmeret", 2, QStringLiteral("0"));
    Sor(ng, u"Max. képméret:", EditAjanlatKepmeret, u"mm");
    // The picture size row was just added, so it is the last one. This must be read before the
    // next row is appended.
    const int kepSor = ng->rowCount() - 1;
    // Sor does not return its labels, so the caption in column 0 and the note in column 2 are
    // fetched back from the grid. They have to be hidden together with the field between them.
    for (int oszlop : {0, 2})
        KepmeretCimkek << qobject_cast<QLabel*>(ng->itemAtPosition(kepSor, oszlop)->widget());
    connect(CBKepAjanlat, &QCheckBox::toggled, this, &TBeallitasPanelek::KepmeretLathatosag);
    CBSumRejtAjanlat = Jelolo(nyomt, "CBSumRejtAjanlat", u"Árajánlat végösszesen értékének elrejtése");
    Teljes(ng, CBSumRejtAjanlat);
    // The captions come from the same list that is bound to this combo below, so a position in the
    // combo and a position in the list mean the same choice.
    CBAjanlatEarCombo = Combo(nyomt, "CBAjanlatEarCombo", EgysegarLista().Feliratok());
    Sor(ng, u"Egységár feltüntetése:", CBAjanlatEarCombo);
    l->addWidget(nyomt);
    l->addStretch(1);

    // The key text must match the settings layer letter for letter. Panelre looks the value up by
    // it, and a key that is not in the loaded set would show as an empty field.
    Kot(p, u"Kezdő sorszám (ARAJANLAT)", Fajta::Szoveg, EditAjanlatIndulo);
    Kot(p, u"Árajánlat esedékesség napok száma", Fajta::Szoveg, EditAjanlatLejarat);
    Kot(p, u"Árajánlat sorösszevonás", Fajta::Jelolo, CBAjanlatOsszevon);
    Kot(p, u"Árajánlat példányszáma", Fajta::Szoveg, EditAjanlatPeldany);
    Kot(p, u"Kapcsolattartó és telefon ajánlaton", Fajta::Jelolo, CBTelefonAjanlat);
    Kot(p, u"Termékkód nyomtatása ajánlaton", Fajta::Jelolo, CBTermekkodAjanlat);
    Kot(p, u"Kép nyomtatása ajánlaton", Fajta::Jelolo, CBKepAjanlat);
    Kot(p, u"Árajánlat kép max méret", Fajta::Szoveg, EditAjanlatKepmeret);
    Kot(p, u"Árajánlat végösszesen elrejtése", Fajta::Jelolo, CBSumRejtAjanlat);
    Kot(p, u"Árajánlat eredeti egységár feltüntetése", Fajta::Valasztek, CBAjanlatEarCombo, &EgysegarLista());
}

// Lays out the part shared by the DijbekeroPanel and TIGPanel pages. The created controls are
// written back through the pointers in m, and m.nevek gives their object names in the order
// starting number, copies, product code, unit price.
QGridLayout* TBeallitasPanelek::SorszamosPanel(QWidget* panel, const char16_t* nyomtatasCim, const TSorszamosMezok& m)
{
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    auto* sorsz = PanelCsoport(panel, u"Sorszámozás");
    auto* sg = Racs(sorsz);
    *m.indulo = SzamMezo(sorsz, m.nevek[0], 4, QStringLiteral("1"), true);
    Sor(sg, u"Induló sorszám:", *m.indulo, u"(állítható 1-9999-ig)");
    l->addWidget(sorsz);
    auto* nyomt = PanelCsoport(panel, nyomtatasCim);
    auto* ng = Racs(nyomt);
    *m.peldany = SzamMezo(nyomt, m.nevek[1], 1, QStringLiteral("0"));
    Sor(ng, u"Példányszám:", *m.peldany, u"(állítható 1-9-ig)");
    *m.termekkod = Jelolo(nyomt, m.nevek[2], u"Termékkód nyomtatása");
    Teljes(ng, *m.termekkod);
    *m.egysegar = Combo(nyomt, m.nevek[3], EgysegarLista().Feliratok());
    Sor(ng, u"Egységár feltüntetése:", *m.egysegar);
    l->addWidget(nyomt);
    l->addStretch(1);
    // The print group's grid is returned so that a caller can append rows of its own, as
    // TIGPanelKeszites does.
    return ng;
}

void TBeallitasPanelek::DijbekeroPanelKeszites(QWidget* tartalom)
{
    const Panel p = Panel::Dijbekero;
    DijbekeroPanel = UjPanel(tartalom, "DijbekeroPanel");
    // The addresses of the members are passed, and SorszamosPanel fills them in.
    SorszamosPanel(DijbekeroPanel, u"Díjbekérő nyomtatása",
                   {{"EditDijbekeroIndulo", "EditDijbekeroPeldany", "CBTermekkodDijbekero", "CBDijbekeroEarCombo"},
                    &EditDijbekeroIndulo,
                    &EditDijbekeroPeldany,
                    &CBTermekkodDijbekero,
                    &CBDijbekeroEarCombo});

    // Kot copies the pointer it is given, so the bindings must follow SorszamosPanel; placed
    // earlier they would record null controls.
    Kot(p, u"Kezdő sorszám (DIJBEKERO)", Fajta::Szoveg, EditDijbekeroIndulo);
    Kot(p, u"Proforma példányszáma", Fajta::Szoveg, EditDijbekeroPeldany);
    Kot(p, u"Termékkód nyomtatása a proformán", Fajta::Jelolo, CBTermekkodDijbekero);
    Kot(p, u"Proforma eredeti egységár feltüntetése", Fajta::Valasztek, CBDijbekeroEarCombo, &EgysegarLista());
}

// Unlike the other pages, this one sets its two groups side by side, each with the same share of
// the width.
void TBeallitasPanelek::SzallitolevelPanelKeszites(QWidget* tartalom)
{
    const Panel p = Panel::Szallitolevel;
    SzallitolevelPanel = UjPanel(tartalom, "SzallitolevelPanel");
    auto* l = new QHBoxLayout(SzallitolevelPanel);
    l->setContentsMargins(0, 0, 0, 0);
    auto* egyeb = PanelCsoport(SzallitolevelPanel, u"Egyéb beállítások");
    auto* eg = Racs(egyeb);
    CBSzallitolevelKelteModosithato = Jelolo(egyeb, "CBSzallitolevelKelteModosithato",
                                             u"Szállítólevél kelte módosítható");
    CBSzallitolevelSzigoru = Jelolo(egyeb, "CBSzallitolevelSzigoru",
                                    u"Szigorú számadású bizonylat (módosítás, törlés, beszúrás letiltása)");
    CBSzallitolevelnelOsszevon = Jelolo(egyeb, "CBSzallitolevelnelOsszevon",
                                        u"Több szállítólevélből számla készítése esetén azonos sorok összevonása");
    CBSzallitoPartnerTel = Jelolo(egyeb, "CBSzallitoPartnerTel",
                                  u"Partner telefonszámának automatikus felajánlása a szállítólevélen");
    CBSzallitoMegrendelesszama = Jelolo(egyeb, "CBSzallitoMegrendelesszama",
                                        u"Szállítólevélből számla esetén megrendelésszám feltüntetése a számlán");
    CBSzallitoMegnemszamlazott = Jelolo(egyeb, "CBSzallitoMegnemszamlazott",
                                        u"Már számlázott szállítólevelek automatikus elrejtése (gépfüggő beállítás)");
    // The boxes are only created above; this list decides their order on the page.
    for (QCheckBox* c : {CBSzallitolevelKelteModosithato, CBSzallitolevelSzigoru, CBSzallitolevelnelOsszevon,
                         CBSzallitoPartnerTel, CBSzallitoMegrendelesszama, CBSzallitoMegnemszamlazott})
        Teljes(eg, c);
    SzallitoleveltombBtn = new QPushButton(U(u"S&zállítólevéltömbök kezelése"), egyeb);
    SzallitoleveltombBtn->setObjectName(QStringLiteral("SzallitoleveltombBtn"));
    // The handler is looked up at the moment of the click, so a function assigned to the member
    // later is the one that runs.
    connect(SzallitoleveltombBtn, &QPushButton::clicked, this,
            [this] { BizonylatTombTorzsMeghivasa(QStringLiteral("Z")); });
    Sor(eg, u"Előtag- és kezdő sorszám beállítása:", SzallitoleveltombBtn);
    // The row after the last one takes the spare height. Without it the rows would spread out when
    // the group beside this one is taller.
    eg->setRowStretch(eg->rowCount(), 1);
    l->addWidget(egyeb, 1);

    auto* nyomt = PanelCsoport(SzallitolevelPanel, u"Szállítólevél nyomtatása");
    auto* ng = Racs(nyomt);
    EditSzallitolevelPeldany = SzamMezo(nyomt, "EditSzallitolevelPeldany", 1, QStringLiteral("0"));
    Sor(ng, u"Szállítólevél példányszáma kiállításkor:", EditSzallitolevelPeldany, u"(állítható 1-9-ig)");
    CBTermekkodNyomtSzallitolevel = Jelolo(nyomt, "CBTermekkodNyomtSzallitolevel", u"Termékkód nyomtatása");
    CBVTSZNyomtSzallitolevel = Jelolo(nyomt, "CBVTSZNyomtSzallitolevel", u"Vtsz/Szj/Teszor szám nyomtatása");
    CBArNyomtSzallitolevel = Jelolo(nyomt, "CBArNyomtSzallitolevel", u"Árak nyomtatása");
    for (QCheckBox* c : {CBTermekkodNyomtSzallitolevel, CBVTSZNyomtSzallitolevel, CBArNyomtSzallitolevel})
        Teljes(ng, c);
    CBSzallitolevelEarCombo = Combo(nyomt, "CBSzallitolevelEarCombo", EgysegarLista().Feliratok());
    Sor(ng, u"Egységár feltüntetése:", CBSzallitolevelEarCombo);
    // The signature captions are free text of up to 40 characters. They are not made by SzamMezo,
    // so an empty one stays empty when the focus leaves.
    EditAlairas1Szallitolevel = new QLineEdit(nyomt);
    EditAlairas1Szallitolevel->setObjectName(QStringLiteral("EditAlairas1Szallitolevel"));
    EditAlairas1Szallitolevel->setMaxLength(40);
    EditAlairas2Szallitolevel = new QLineEdit(nyomt);
    EditAlairas2Szallitolevel->setObjectName(QStringLiteral("EditAlairas2Szallitolevel"));
    EditAlairas2Szallitolevel->setMaxLength(40);
    Sor(ng, u"Aláírás a bizonylat alján bal oldalon:", EditAlairas1Szallitolevel);
    Sor(ng, u"Aláírás a bizonylat alján jobb oldalon:", EditAlairas2Szallitolevel);
    l->addWidget(nyomt, 1);

    Kot(p, u"Szállítólevél kelte állítható", Fajta::Jelolo, CBSzallitolevelKelteModosithato);
    Kot(p, u"Szállítólevél szigorú", Fajta::Jelolo, CBSzallitolevelSzigoru);
    Kot(p, u"Több szállítólevélnél sorösszevonás", Fajta::Jelolo, CBSzallitolevelnelOsszevon);
    Kot(p, u"Szállítólevélen partner telefonszám", Fajta::Jelolo, CBSzallitoPartnerTel);
    // This key and the next are spelled without accents, unlike their neighbours. Changing the
    // spelling here alone would cut the box off from its stored value.
    Kot(p, u"Szallitolevelbol szamla megrendelesszam kell", Fajta::Jelolo, CBSzallitoMegrendelesszama);
    Kot(p, u"Mar szamlazott szallitolevelek elrejtese", Fajta::Jelolo, CBSzallitoMegnemszamlazott);
    Kot(p, u"Szállítólevél példányszáma", Fajta::Szoveg, EditSzallitolevelPeldany);
    Kot(p, u"Termékkód nyomtatása a szállítólevélen", Fajta::Jelolo, CBTermekkodNyomtSzallitolevel);
    Kot(p, u"VTSZ nyomtatása a szállítólevélen", Fajta::Jelolo, CBVTSZNyomtSzallitolevel);
    Kot(p, u"Ár nyomtatása a szállítólevélen", Fajta::Jelolo, CBArNyomtSzallitolevel);
    Kot(p, u"Szállítólevélen eredeti egységár feltüntetése", Fajta::Valasztek, CBSzallitolevelEarCombo,
        &EgysegarLista());
    Kot(p, u"Szállítólevél aláírás1", Fajta::Szoveg, EditAlairas1Szallitolevel);
    Kot(p, u"Szállítólevél aláírás2", Fajta::Szoveg, EditAlairas2Szallitolevel);
}

void TBeallitasPanelek::TIGPanelKeszites(QWidget* tartalom)
{
    const Panel p = Panel::TIG;
    TIGPanel = UjPanel(tartalom, "TIGPanel");
    QGridLayout* ng = SorszamosPanel(TIGPanel, u"Teljesítési igazolás nyomtatása",
                                     {{"EditTIGIndulo", "EditTIGPeldany", "CBTermekkodTIG", "CBTIGEarCombo"},
                                      &EditTIGIndulo,
                                      &EditTIGPeldany,
                                      &CBTermekkodTIG,
                                      &CBTIGEarCombo});
    // The box is created on the page itself, but adding it to the returned grid moves it into the
    // print group.
    CBMarszamlazottTIG = Jelolo(TIGPanel, "CBMarszamlazottTIG",
                                u"Már számlázott igazolások automatikus elrejtése (gépfüggő beállítás)");
    Teljes(ng, CBMarszamlazottTIG);

    Kot(p, u"Kezdő sorszám (TELJIGAZOLAS)", Fajta::Szoveg, EditTIGIndulo);
    Kot(p, u"TIG példányszáma", Fajta::Szoveg, EditTIGPeldany);
    Kot(p, u"Termékkód nyomtatása TIG", Fajta::Jelolo, CBTermekkodTIG);
    Kot(p, u"TIG eredeti egységár feltüntetése", Fajta::Valasztek, CBTIGEarCombo, &EgysegarLista());
    Kot(p, u"Mar szamlazott teljesitesi igazolasok elrejtese", Fajta::Jelolo, CBMarszamlazottTIG);
}

void TBeallitasPanelek::HazipenztarPanelKeszites(QWidget* tartalom)
{
    const Panel p = Panel::Hazipenztar;
    HazipenztarPanel = UjPanel(tartalom, "HazipenztarPanel");
    auto* l = new QVBoxLayout(HazipenztarPanel);
    l->setContentsMargins(0, 0, 0, 0);
    CBHazipenztarKell = Jelolo(HazipenztarPanel, "CBHazipenztarKell", u"Házipénztár használata");
    l->addWidget(CBHazipenztarKell);
    auto* biz = PanelCsoport(HazipenztarPanel, u"Pénztárbizonylat");
    auto* bg = Racs(biz);
    // The two radio buttons share a small widget of their own. Sor can then place them in one
    // cell, and having the same parent makes them exclude each other.
    auto* lap = new QWidget(biz);
    auto* ll = new QHBoxLayout(lap);
    ll->setContentsMargins(0, 0, 0, 0);
    HaziLapA4 = new QRadioButton(QStringLiteral("A4"), lap);
    HaziLapA4->setObjectName(QStringLiteral("HaziLapA4"));
    HaziLapA5 = new QRadioButton(QStringLiteral("A5"), lap);
    HaziLapA5->setObjectName(QStringLiteral("HaziLapA5"));
    ll->addWidget(HaziLapA4);
    ll->addWidget(HaziLapA5);
    ll->addStretch(1);
    Sor(bg, u"Lap típusa:", lap);
    // The copy counts on this page carry 1 as the replacement for an emptied field, where the copy
    // counts on the other pages carry 0.
    EditHPBevPLD = SzamMezo(biz, "EditHPBevPLD", 1, QStringLiteral("1"), true);
    Sor(bg, u"Bevételi pénztárbizonylat:", EditHPBevPLD, u"példány");
    EditHPKiaPLD = SzamMezo(biz, "EditHPKiaPLD", 1, QStringLiteral("1"), true);
    Sor(bg, u"Kiadási pénztárbizonylat:", EditHPKiaPLD, u"példány");
    HPTelephelyElotag = new QLineEdit(biz);
    HPTelephelyElotag->setObjectName(QStringLiteral("HPTelephelyElotag"));
    HPTelephelyElotag->setMaxLength(1);
    HPTelephelyElotag->setMaximumWidth(HPTelephelyElotag->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
    // textEdited is sent for the user's typing but not for setText, so writing the filtered text
    // back does not call this handler again, and a loaded value is shown as it was stored.
    connect(HPTelephelyElotag, &QLineEdit::textEdited, this, [this](const QString& s) {
        const QString szurt = TelephelyElotagSzurese(s);
        if (szurt != s)
            HPTelephelyElotag->setText(szurt);
    });
    Sor(bg, u"Telephely előtag:", HPTelephelyElotag, u"(max. 1 karakter!)");
    CBHaziBizonylatraCegnev = Jelolo(biz, "CBHaziBizonylatraCegnev", u"Cégnév feltüntetése a pénztárbizonylaton");
    Teljes(bg, CBHaziBizonylatraCegnev);
    l->addWidget(biz);
    auto* megj = new QLabel(U(u"(Az egyenlegre vonatkozó beállításokat a főképernyőn a Törzsadatok gombra kattintva "
                              u"pénznemenként lehet meghatározni!)"),
                            HazipenztarPanel);
    megj->setWordWrap(true);
    l->addWidget(megj);
    l->addStretch(1);

    Kot(p, u"Házipénztár kell", Fajta::Jelolo, CBHazipenztarKell);
    // Only the A4 button is bound, and it stands for the pair: Panelre and Panelrol reach both
    // buttons through their members. KulcsMezo therefore returns the A4 button for this key.
    Kot(p, u"Házipénztár papírtípus", Fajta::Lap, HaziLapA4);
    Kot(p, u"Házipénztár bevételi példány", Fajta::Szoveg, EditHPBevPLD);
    Kot(p, u"Házipénztár kiadási példány", Fajta::Szoveg, EditHPKiaPLD);
    // The key says "elotag" although the caption has "előtag"; the two must not be made alike.
    Kot(p, u"Házipénztár elotag", Fajta::Szoveg, HPTelephelyElotag);
    Kot(p, u"Pénztárbizonylaton cégnév feltüntetése", Fajta::Jelolo, CBHaziBizonylatraCegnev);
}

void TBeallitasPanelek::NyomtPanelKeszites(QWidget* tartalom)
{
    const Panel p = Panel::Nyomt;
    NyomtPanel = UjPanel(tartalom, "NyomtPanel");
    auto* l = new QVBoxLayout(NyomtPanel);
    l->setContentsMargins(0, 0, 0, 0);
    auto* ny = PanelCsoport(NyomtPanel, u"Nyomtató- és tálca beállítások");
    auto* ng = Racs(ny);
    // The printer and tray combos stay empty here, because Betoltes fills them each time the page
    // is loaded. The other three have fixed choices and get them at once.
    NyomtatoCombo = Combo(ny, "NyomtatoCombo");
    TalcaCombo = Combo(ny, "TalcaCombo");
    ComboDuplex = Combo(ny, "ComboDuplex", DuplexValasztek().Feliratok());
    BoritekNyomtatoCombo = Combo(ny, "BoritekNyomtatoCombo");
    BoritekTalcaCombo = Combo(ny, "BoritekTalcaCombo");
    PDFCombo = Combo(ny, "PDFCombo", PdfModValasztek().Feliratok());
    PDFComboQual = Combo(ny, "PDFComboQual", PdfMinosegValasztek().Feliratok());
    Sor(ng, u"Alapértelmezett nyomtató:", NyomtatoCombo);
    Sor(ng, u"Alapértelmezett tálca:", TalcaCombo);
    Sor(ng, u"Duplex (kétoldalas) nyomtatás:", ComboDuplex);
    Sor(ng, u"Boríték, etikett nyomtató:", BoritekNyomtatoCombo);
    Sor(ng, u"Alapértelmezett tálca:", BoritekTalcaCombo);
    Sor(ng, u"PDF exportálás módja:", PDFCombo);
    Sor(ng, u"PDF exportálás minősége:", PDFComboQual);
    // No row in this group has a note, so the stretch goes from the note column to the control
    // column.
    ng->setColumnStretch(1, 1);
    ng->setColumnStretch(2, 0);
    l->addWidget(ny);

    auto* margo = PanelCsoport(NyomtPanel, u"Margó beállítások");
    auto* mg = Racs(margo);
    EditListaFelsoMargo = SzamMezo(margo, "EditListaFelsoMargo", 2, QStringLiteral("0"));
    EditListaAlsoMargo = SzamMezo(margo, "EditListaAlsoMargo", 2, QStringLiteral("0"));
    EditZododoFelsoMargo = SzamMezo(margo, "EditZododoFelsoMargo", 2, QStringLiteral("0"));
    EditZododoAlsoMargo = SzamMezo(margo, "EditZododoAlsoMargo", 2, QStringLiteral("0"));
    Sor(mg, u"Listák felső margó:", EditListaFelsoMargo, u"mm");
    Sor(mg, u"Listák alsó margó:", EditListaAlsoMargo, u"mm");
    Sor(mg, u"Számla felső margó:", EditZododoFelsoMargo, u"mm");
    Sor(mg, u"Számla alsó margó:", EditZododoAlsoMargo, u"mm");
    l->addWidget(margo);

    auto* stilus = PanelCsoport(NyomtPanel, u"Kimutatások stílus beállítása");
    auto* sg = Racs(stilus);
    CO_listasatir = new TSzinDoboz(stilus);
    CO_listasatir->setObjectName(QStringLiteral("CO_listasatir"));
    Sor(sg, u"Sorvezető satírozás színe:", CO_listasatir);
    BetutipusLista = Combo(stilus, "BetutipusLista");
    Sor(sg, u"Betűtípus:", BetutipusLista);
    l->addWidget(stilus);
    l->addStretch(1);

    // The trays are bound as Fajta::Nyomtato as well, because their names go through the same
    // translation and the same fallback at saving.
    Kot(p, u"Nyomtató", Fajta::Nyomtato, NyomtatoCombo);
    Kot(p, u"Tálca", Fajta::Nyomtato, TalcaCombo);
    Kot(p, u"Duplex", Fajta::Valasztek, ComboDuplex, &DuplexValasztek());
    Kot(p, u"Boríték nyomtató", Fajta::Nyomtato, BoritekNyomtatoCombo);
    Kot(p, u"Boríték Tálca", Fajta::Nyomtato, BoritekTalcaCombo);
    Kot(p, u"PDF AutoEmbedFonts", Fajta::Valasztek, PDFCombo, &PdfModValasztek());
    Kot(p, u"PDF quality", Fajta::Valasztek, PDFComboQual, &PdfMinosegValasztek());
    Kot(p, u"Margó felső", Fajta::Szoveg, EditListaFelsoMargo);
    Kot(p, u"Margó alsó", Fajta::Szoveg, EditListaAlsoMargo);
    Kot(p, u"BIZONYLAT Margó felső", Fajta::Szoveg, EditZododoFelsoMargo);
    Kot(p, u"BIZONYLAT Margó alsó", Fajta::Szoveg, EditZododoAlsoMargo);
    // The colour box has no colour of its own yet; Betoltes gives it the program's current one
    // before the stored value is read.
    Kot(p, u"Lista nyomtatás brush", Fajta::Szin, CO_listasatir);
    Kot(p, u"Lista font name", Fajta::Betutipus, BetutipusLista);
}

void TBeallitasPanelek::SzinPanelKeszites(QWidget* tartalom)
{
    SzinPanel = UjPanel(tartalom, "SzinPanel");
    auto* l = new QVBoxLayout(SzinPanel);
    l->setContentsMargins(0, 0, 0, 0);
    auto* szinek = PanelCsoport(SzinPanel, u"Táblázatban használt színek");
    auto* sg = Racs(szinek);
    struct Doboz {
        const char* nev;
        const char16_t* felirat;
    };
    // In the order of the panel's keys.
    static constexpr Doboz kDobozok[] = {
        {"CO_szamlanormal", u"Nyomtatott számla:"},
        {"CO_szamlanoprint", u"Nem nyomtatott számla:"},
        {"CO_szamlastorno", u"Érvénytelenítő számla:"},
        {"CO_szamlahelyesbito", u"Módosító számla:"},
        {"CO_gridtorolt", u"Rejtett (inaktív) tétel:"},
        {"CO_kintlevoseg", u"Kintlévőség:"},
        {"CO_lejartkintlevoseg", u"Lejárt kintlévőség:"},
        {"CO_kesonfizeto", u"Késedelmesen kiegyenlített:"},
        {"CO_sikeres", u"Sikeres státusz:"},
        {"CO_sikertelen", u"Sikertelen státusz:"},
        {"CO_hpfigyelem", u"Házipénztár figyelmeztetés:"},
        {"CO_hpzaras", u"Házipénztár lezárt időszak:"},
        {"CO_aktsor", u"Aktuális sor kijelölése:"},
    };
    // Box i is bound to key i of this list, so the list needs at least as many entries as
    // kDobozok, with the colours in front and in the same order. The table font size is not taken
    // by position but bound by name below.
    const QList<TBeallitasKulcs>& kulcsok = PanelKulcsai(BeallitasPanel::Szinek);
    for (std::size_t i = 0; i < std::size(kDobozok); ++i) {
        auto* d = new TSzinDoboz(szinek);
        d->setObjectName(QString::fromLatin1(kDobozok[i].nev));
        SzinDobozok << d;
        // Two columns of captions and boxes.
        const int sor = static_cast<int>(i % 7);
        // Seven boxes fill one pair of columns. For i = 9 the row is 2, the caption goes to column
        // 2 and the box to column 3; the last box, i = 12, ends in row 5.
        const int oszlop = static_cast<int>(i / 7) * 2;
        auto* c = new QLabel(U(kDobozok[i].felirat), szinek);
        c->setBuddy(d);
        sg->addWidget(c, sor, oszlop);
        sg->addWidget(d, sor, oszlop + 1);
        // The binding is filled in directly because the key is already a QString, while Kot takes
        // a literal. Finish it before adding another one, since growing the container may move its
        // elements.
        Kotes& kotes = m_kotesek.emplace_back();
        kotes.panel = Panel::Szin;
        kotes.kulcs = kulcsok[static_cast<qsizetype>(i)].kulcs;
        kotes.fajta = Fajta::Szin;
        kotes.mezo = d;
    }
    // Column 2 holds captions of the second pair here, so the stretch set by Racs would tear the
    // two pairs apart.
    sg->setColumnStretch(2, 0);
    sg->setHorizontalSpacing(12);
    auto* megj = new QLabel(U(u"Szín megváltoztatásához kattintson a kívánt színre!"), szinek);
    // The boxes use rows 0 to 6, so the hint goes to row 7 across all four columns.
    sg->addWidget(megj, 7, 0, 1, 4);
    l->addWidget(szinek);

    auto* egyeb = PanelCsoport(SzinPanel, u"Egyéb beállítások");
    auto* eg = Racs(egyeb);
    EditTablazatBetuMeret = SzamMezo(egyeb, "EditTablazatBetuMeret", 2, QStringLiteral("0"));
    Sor(eg, u"Táblázat betűmérete:", EditTablazatBetuMeret, u"(állítható 7-14-ig, javasolt méret: 8)");
    l->addWidget(egyeb);
    l->addStretch(1);
    Kot(Panel::Szin, u"Táblázat betűméret", Fajta::Szoveg, EditTablazatBetuMeret);
}

// Shows the picture size field and its two labels only while picture printing is ticked. Hiding
// does not clear the number: Panelrol still reads it and it is saved with the page.
void TBeallitasPanelek::KepmeretLathatosag()
{
    const bool lathato = CBKepAjanlat->isChecked();
    EditAjanlatKepmeret->setVisible(lathato);
    for (QLabel* c : KepmeretCimkek)
        c->setVisible(lathato);
}

// Searches the bindings of all pages and returns the first match, so a key should be bound only
// once. Without a match the result is null, and the caller has to test for it.
QWidget* TBeallitasPanelek::KulcsMezo(const QString& kulcs) const
{
    for (const Kotes& k : m_kotesek)
        if (k.kulcs == kulcs)
            return k.mezo;
    return nullptr;
}

// Shows the values of one page. Lists that are filled at loading must already have their items,
// since printers and fonts are selected by their text.
void TBeallitasPanelek::Panelre(Panel panel, const TBeallitasErtekek& e)
{
    for (const Kotes& k : m_kotesek) {
        if (k.panel != panel)
            continue;
        const QString ertek = e.value(k.kulcs);
        switch (k.fajta) {
        // Only "1" ticks the box; any other value, an empty one included, clears it.
        case Fajta::Jelolo: static_cast<QCheckBox*>(k.mezo)->setChecked(ertek == u"1"); break;
        case Fajta::Szoveg: static_cast<QLineEdit*>(k.mezo)->setText(ertek); break;
        case Fajta::Valasztek: static_cast<QComboBox*>(k.mezo)->setCurrentIndex(k.valasztek->Index(ertek)); break;
        case Fajta::Szin: {
            auto* d = static_cast<TSzinDoboz*>(k.mezo);
            // The colour now in the box is passed as the fallback for a stored value that cannot
            // be read. This is why Betoltes puts default colours into the boxes first.
            d->SetSzin(SzinErtekOlvasasa(ertek, d->Szin()));
            break;
        }
        // Everything other than "A4" selects A5. Checking one button is enough, because the other
        // is released by itself.
        case Fajta::Lap: (ertek == u"A4" ? HaziLapA4 : HaziLapA5)->setChecked(true); break;
        case Fajta::Nyomtato: {
            auto* c = static_cast<QComboBox*>(k.mezo);
            // A printer that is no longer in the list gives index -1 and leaves the combo blank;
            // Panelrol handles that case so that the stored name is not lost sight of.
            c->setCurrentIndex(c->findText(NyomtatoNevForditas(ertek), Qt::MatchExactly));
            break;
        }
        case Fajta::Betutipus: {
            auto* c = static_cast<QComboBox*>(k.mezo);
            QStringList betuk;
            // The installed fonts are read back from the combo, so the font chosen for an
            // unavailable name is picked from what the user can actually see.
            for (int i = 0; i < c->count(); ++i)
                betuk << c->itemText(i);
            c->setCurrentIndex(c->findText(BetutipusValasztas(betuk, ertek), Qt::MatchExactly));
            break;
        }
        }
    }
}

// Collects the values of one page in their stored form, without checking them. The remembered
// values are needed for combos with nothing selected; for a page that was not loaded they are
// empty.
TBeallitasErtekek TBeallitasPanelek::Panelrol(Panel panel) const
{
    const TBeallitasErtekek betoltott = m_betoltott.value(static_cast<int>(panel));
    TBeallitasErtekek e;
    for (const Kotes& k : m_kotesek) {
        if (k.panel != panel)
            continue;
        QString ertek;
        switch (k.fajta) {
        case Fajta::Jelolo:
            ertek = static_cast<QCheckBox*>(k.mezo)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case Fajta::Szoveg: ertek = static_cast<QLineEdit*>(k.mezo)->text(); break;
        case Fajta::Valasztek: {
            // A combo with no selection reports -1, which is raised to 0, so the first entry of
            // the list is saved instead of reading before its start.
            ertek = k.valasztek->Ertek(std::max(0, static_cast<QComboBox*>(k.mezo)->currentIndex()));
            break;
        }
        // The colour is written as a decimal number: pure red is 255 and pure green is 255 * 256 =
        // 65280.
        case Fajta::Szin: ertek = QString::number(static_cast<TSzinDoboz*>(k.mezo)->Szin()); break;
        case Fajta::Lap: ertek = HaziLapA4->isChecked() ? QStringLiteral("A4") : QStringLiteral("A5"); break;
        case Fajta::Nyomtato: {
            auto* c = static_cast<QComboBox*>(k.mezo);
            // With nothing selected an empty name is handed over together with the loaded value,
            // so NyomtatoMentendo can tell a missing printer from a chosen one.
            ertek = NyomtatoMentendo(c->currentIndex() < 0 ? QString() : c->currentText(), betoltott.value(k.kulcs));
            break;
        }
        case Fajta::Betutipus: {
            auto* c = static_cast<QComboBox*>(k.mezo);
            // When no font is selected the loaded name is kept, so saving another field of the
            // page does not erase it.
            ertek = c->currentIndex() < 0 ? betoltott.value(k.kulcs) : c->currentText();
            break;
        }
        }
        e.insert(k.kulcs, ertek);
    }
    return e;
}

// Prepares one page for editing. The order matters: lists and fallback colours come first, then
// the read, then the copy for Panelrol, and Panelre after all of them.
void TBeallitasPanelek::Betoltes(Panel panel)
{
    if (panel == Panel::Nyomt) {
        const QStringList nyomtatok = NyomtatoListaMegjelenitve(NyomtatoLista());
        // The platform offers no tray list: the printer's own default tray is the one choice.
        const QStringList talcak = NyomtatoListaMegjelenitve({QStringLiteral("Default")});
        for (QComboBox* c : {NyomtatoCombo, BoritekNyomtatoCombo}) {
            // Clearing first keeps a second load from listing the printers twice, and the fresh
            // list shows printers installed in the meantime.
            c->clear();
            c->addItems(nyomtatok);
        }
        for (QComboBox* c : {TalcaCombo, BoritekTalcaCombo}) {
            c->clear();
            c->addItems(talcak);
        }
        BetutipusLista->clear();
        BetutipusLista->addItems(BetutipusListaFeltoltes());
        CO_listasatir->SetSzin(Main().SzinListaNyomtatas);
    }
    if (panel == Panel::Szin) {
        // A new MainAllapot supplies the default colours, and the member pointer in each
        // FelhasznaloiSzinek entry selects the one for box i. The two lists must have the same
        // order. The reset is repeated at every load, so a colour picked earlier but not saved
        // cannot become the fallback.
        const MainAllapot alap;
        for (std::size_t i = 0; i < static_cast<std::size_t>(SzinDobozok.size()); ++i)
            SzinDobozok[static_cast<qsizetype>(i)]->SetSzin(alap.*(FelhasznaloiSzinek()[i].mezo));
    }
    const TBeallitasErtekek e = PanelBetoltese(DataModule1().MainConnection(), Logikai(panel));
    m_betoltott.insert(static_cast<int>(panel), e);
    Panelre(panel, e);
    // toggled is sent only when the tick changes. If the loaded value equals the current state no
    // signal comes, so the visibility is set here directly.
    if (panel == Panel::Ajanlat)
        KepmeretLathatosag();
    // With Enter navigation on, the button takes focus by mouse only and drops out of the Tab
    // order. The option is read at each load, so a change shows the next time the page is opened.
    if (panel == Panel::Szallitolevel)
        SzallitoleveltombBtn->setFocusPolicy(Main().EnterNavigacio ? Qt::ClickFocus : Qt::StrongFocus);
    QWidget* elso = nullptr;
    switch (panel) {
    case Panel::Ajanlat: elso = EditAjanlatIndulo; break;
    case Panel::Dijbekero: elso = EditDijbekeroIndulo; break;
    case Panel::Szallitolevel: elso = CBSzallitolevelKelteModosithato; break;
    case Panel::TIG: elso = EditTIGIndulo; break;
    case Panel::Hazipenztar: elso = CBHazipenztarKell; break;
    case Panel::Nyomt: elso = NyomtatoCombo; break;
    default: elso = SzinDobozok.value(0); break;
    }
    elso->setFocus();
}

// Runs the page's own check. The set is passed by reference because a check may rewrite numbers in
// it. The printer page has none and gets an empty result; its margins are asked about in Mentes.
PanelHiba TBeallitasPanelek::Ellenorzes(Panel panel, TBeallitasErtekek& e)
{
    switch (panel) {
    case Panel::Ajanlat: return AjanlatEllenorzes(e);
    case Panel::Dijbekero: return DijbekeroEllenorzes(e);
    case Panel::Szallitolevel: return SzallitolevelEllenorzes(e);
    case Panel::TIG: return TIGEllenorzes(e);
    case Panel::Hazipenztar: return HazipenztarEllenorzes(DataModule1().MainConnection(), e);
    case Panel::Szin: return SzinekEllenorzes(e);
    default: return {};
    }
}

// Returns true only when the values were stored and applied. It returns false after a database
// error in the check, a refused value, a "no" to the margin question or a failed save, and the
// controls keep their contents for correction.
bool TBeallitasPanelek::Mentes(Panel panel)
{
    TBeallitasErtekek e = Panelrol(panel);
    PanelHiba h;
    // The check of the cash page reads the database and may throw. The error is shown here, so it
    // does not leave the function.
    try {
        h = Ellenorzes(panel, e);
    } catch (const AdatbazisHiba& hiba) {
        HibaUzenet(hiba.Szoveg());
        return false;
    }
    // The numbers as the checks rewrote them.
    for (const Kotes& k : m_kotesek)
        if (k.panel == panel && k.fajta == Fajta::Szoveg && e.contains(k.kulcs))
            static_cast<QLineEdit*>(k.mezo)->setText(e.value(k.kulcs));
    // The corrected numbers are already in the fields at this point, so the user sees them even
    // when the page is refused.
    if (!h.Ervenyes()) {
        FigyelmeztetoUzenet(h.Szoveg, kFigyelmeztetes);
        // The key named by the check may have no control here; then the warning is shown and the
        // focus stays where it was.
        if (QWidget* w = KulcsMezo(h.Kulcs))
            w->setFocus();
        return false;
    }
    // Unusual margins are allowed, but only after the user confirms them; the question comes
    // before anything is written.
    if (panel == Panel::Nyomt && SzelsosegesMargo(e) && !IgenNemKerdes(kFigyelmeztetes, SzelsosegesMargoKerdes))
        return false;
    // Applying waits for a successful save, so the running program does not switch to settings
    // that the database does not hold.
    if (!PanelMentese(DataModule1().MainConnection(), Logikai(panel), e))
        return false;
    Alkalmazas(panel, e);
    return true;
}

// Makes saved settings take effect without a restart. Only the printer, colour and cash pages need
// a step here. The main form may be missing, so each use of it is guarded, while the settings
// window gets its new colours either way.
void TBeallitasPanelek::Alkalmazas(Panel panel, const TBeallitasErtekek& e)
{
    TMainForm* f = MainForm();
    if (panel == Panel::Nyomt) {
        NyomtatoAlkalmazasa(e);
    } else if (panel == Panel::Szin) {
        SzinekAlkalmazasa(e);
        if (f)
            f->SzinekBeallitasa();
        m_ablak->SzinekBeallitasa();
    } else if (panel == Panel::Hazipenztar && f) {
        // This call takes no values from e, so it belongs after the save and not before it.
        f->HazipenztarOnOff();
        // The info panel is refreshed only while it is visible.
        if (f->InfoPanel && f->InfoPanel->isVisible())
            f->InfoPanelFrissites();
    }
}

// Puts the replacement into a number field when the user leaves it. The filter is installed by
// SzamMezo alone, so the watched objects are line edits.
bool TBeallitasPanelek::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        const Qt::FocusReason ok = static_cast<QFocusEvent*>(e)->reason();
        auto* mezo = static_cast<QLineEdit*>(o);
        // Switching to another window or opening a popup such as the context menu also takes the
        // focus away, but the user has not finished with the field, so its text is left alone.
        if (ok != Qt::ActiveWindowFocusReason && ok != Qt::PopupFocusReason && m_potlasok.contains(mezo)) {
            const Potlas p = m_potlasok.value(mezo);
            const QString s = UresMezoPotlasa(mezo->text(), p.helyette, p.nullaIs);
            // Unchanged text is not set again, because setText would move the cursor and clear the
            // undo history.
            if (s != mezo->text())
                mezo->setText(s);
        }
    }
    // The event is passed on, so the line edit still does its own work on losing focus.
    return QObject::eventFilter(o, e);
}
