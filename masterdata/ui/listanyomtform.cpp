/*
 * Runs the print windows of the partner and product registers, from the stored options to the
 * shared preview. Showing a window loads its options into the controls; Rendben reads them back,
 * stores them, builds the report and hands it to the preview. The base class owns this flow and
 * the shared controls, while a subclass adds its own control to the content group, loads its
 * options before calling the base showEvent, and saves and builds in RiportKeszites. The window
 * closes once the preview reports that the list was printed.
 */
#include "masterdata/ui/listanyomtform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/lekerdezes.h"
#include "core/beallitasok.h"
#include "core/mainallapot.h"
#include "core/report/riportnyomtatas.h"
#include "core/report/ui/nyomtpreview.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"

bool RiportElokepben(Riport& riport, int mod)
{
    // Just the Accepted dialog code counts as printed; a preview closed in another way gives
    // false, and the caller keeps its window open.
    return ElokepMegjelenites(riport, mod) == QDialog::Accepted;
}

bool NyomtatoTelepitve()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QString NincsNyomtatoUzenet()
{
    return QStringLiteral("Ez a funkció jelenleg nem használható, mert nincs nyomtató telepítve!");
}

bool NyomtatoEllenorzes()
{
    // The hook is tested before the call because calling an empty std::function throws; an empty
    // hook counts as having no printer.
    if (NyomtatoVizsgalat && NyomtatoVizsgalat())
        return true;
    FigyelmeztetoUzenet(NincsNyomtatoUzenet());
    return false;
}

namespace {

// The box belongs to szulo through Qt's parent ownership, so callers keep a plain pointer. It
// lands at the current end of l, which makes the order of the calls the order on screen.
QCheckBox* Jelolo(const QString& felirat, const QString& tipp, QWidget* szulo, QLayout* l)
{
    auto* c = new QCheckBox(felirat, szulo);
    c->setToolTip(tipp);
    l->addWidget(c);
    return c;
}

} // namespace

TListaNyomtatasAblak::TListaNyomtatasAblak(const QString& cim, const QString& egyszeru, const QString& reszletes,
                                           QWidget* parent)
    : TAlapAblak(parent)
{
    Fejlec(cim, QStringLiteral("BigNyomtatas"));
    auto* l = new QVBoxLayout(Tartalom());

    auto* tipus = new QGroupBox(QStringLiteral("Lista típusa:"), Tartalom());
    auto* tl = new QVBoxLayout(tipus);
    // The two radio buttons share one parent, so Qt makes them exclusive: checking one clears the
    // other, which OpciokMutatasa relies on.
    RB1 = new QRadioButton(egyszeru, tipus);
    RB1->setObjectName(QStringLiteral("RB1"));
    RB2 = new QRadioButton(reszletes, tipus);
    RB2->setObjectName(QStringLiteral("RB2"));
    tl->addWidget(RB1);
    tl->addWidget(RB2);
    l->addWidget(tipus);

    auto* tartalmi = new QGroupBox(QStringLiteral("Tartalmi beállítások:"), Tartalom());
    // Kept for the subclasses, which append their controls to this group's layout. The layout has
    // to stay a QBoxLayout, because TTermeknyomtForm casts it to one.
    m_tartalmi = tartalmi;
    auto* cl = new QVBoxLayout(tartalmi);
    CBDatum = Jelolo(QStringLiteral("Lista dátumának megjelenítése"), {}, tartalmi, cl);
    l->addWidget(tartalmi);

    auto* stilus = new QGroupBox(QStringLiteral("Stílus beállítások:"), Tartalom());
    auto* sl = new QVBoxLayout(stilus);
    CBRacsozas = Jelolo(QStringLiteral("Sor segéd rácsozás"),
                        QStringLiteral("Minden sort vízszintes vonallal különít el egymástól."), stilus, sl);
    CBSatirozas = Jelolo(QStringLiteral("Sor segéd satírozás"),
                         QStringLiteral("Minden második sort halvány szürke színnel jelez."), stilus, sl);
    l->addWidget(stilus);

    RendbenGombHozzaadasa();
    MegseGombHozzaadasa();
}

void TListaNyomtatasAblak::showEvent(QShowEvent* e)
{
    TAlapAblak::showEvent(e);
    if (RendbenGomb())
        RendbenGomb()->setFocus();
}

void TListaNyomtatasAblak::OpciokMutatasa(const ListaOpciok& o)
{
    (o.Reszletes ? RB2 : RB1)->setChecked(true);
    CBDatum->setChecked(o.Datum);
    CBRacsozas->setChecked(o.Racsozas);
    CBSatirozas->setChecked(o.Satirozas);
}

void TListaNyomtatasAblak::OpciokOlvasasa(ListaOpciok& o) const
{
    // The detailed layout is read as "RB1 is not checked", so a state with neither button checked
    // would also count as detailed.
    o.Reszletes = !RB1->isChecked();
    o.Datum = CBDatum->isChecked();
    o.Racsozas = CBRacsozas->isChecked();
    o.Satirozas = CBSatirozas->isChecked();
}

// RiportKeszites stores the options before the preview opens, so they are kept even when the user
// closes the preview without printing. A database error on the way is shown and leaves the window
// open.
void TListaNyomtatasAblak::RendbenKattintas()
{
    try {
        ListaFejAdatok fej;
        ListaFejlecSorok(fej);
        fej.Szurt = Szurt;
        fej.SzuresLeiras = SzuresLeiras;
        fej.Satirozas = SzinbolQColor(Main().SzinListaNyomtatas);
        Riport r = RiportKeszites(fej);
        NyomtatasiBetutipusEllenorzes({&r}, false);
        NyomtatoBeallitas(r, false);
        r.EszkozTipus = QStringLiteral("Screen");
        // A false result keeps the window up, so the user can change the options and try again; an
        // empty Elokep does nothing.
        if (Elokep && Elokep(r, 0))
            accept();
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
    }
}

// --- partners ------------------------------------------------------------------------------

TPartnernyomtForm::TPartnernyomtForm(QWidget* parent)
    : TListaNyomtatasAblak(QStringLiteral("Partnernyilvántartás nyomtatása"),
                           QStringLiteral("Egyszerű partner lista (álló)"),
                           QStringLiteral("Részletes partner lista (fekvő)"), parent)
{
    setObjectName(QStringLiteral("PartnernyomtForm"));
    CBAzonosCimRejt = Jelolo(QStringLiteral("Postázási (szállítási) cím elrejtése, ha a számlázási címmel azonos"),
                             QStringLiteral("Csak a részletes partner listára van hatással!"), TartalomCsoport(),
                             TartalomCsoport()->layout());
}

// The options are loaded on showing and not in the constructor, so a window shown again picks up
// what was stored since.
void TPartnernyomtForm::showEvent(QShowEvent* e)
{
    const PartnerListaOpciok o = PartnerListaOpciok::Betoltes();
    OpciokMutatasa(o);
    CBAzonosCimRejt->setChecked(o.AzonosCimRejt);
    TListaNyomtatasAblak::showEvent(e);
}

Riport TPartnernyomtForm::RiportKeszites(const ListaFejAdatok& fej)
{
    // Starts from a default option set, not from the one loaded at showing; the controls then
    // overwrite what they cover, and the result is stored before the report is built from it.
    PartnerListaOpciok o;
    OpciokOlvasasa(o);
    o.AzonosCimRejt = CBAzonosCimRejt->isChecked();
    o.Mentes();
    return PartnerListaRiport(o, fej, Adat);
}

void TPartnernyomtForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("partner_nyomtatas.htm"));
}

// --- products ------------------------------------------------------------------------------

TTermeknyomtForm::TTermeknyomtForm(QWidget* parent)
    : TListaNyomtatasAblak(QStringLiteral("Szolgáltatás- és cikktörzs nyomtatása"),
                           QStringLiteral("Egyszerű lista (álló)"), QStringLiteral("Részletes lista (fekvő) "), parent)
{
    setObjectName(QStringLiteral("TermeknyomtForm"));
    auto* sor = new QHBoxLayout;
    auto* felirat = new QLabel(QStringLiteral("Nyomtatandó egységár:"), TartalomCsoport());
    EarCombo = new QComboBox(TartalomCsoport());
    EarCombo->setObjectName(QStringLiteral("EarCombo"));
    felirat->setBuddy(EarCombo);
    sor->addWidget(felirat);
    sor->addWidget(EarCombo, 1);
    // QLayout has no addLayout, hence the cast; it holds because the base constructor gives this
    // group a QVBoxLayout.
    static_cast<QBoxLayout*>(TartalomCsoport()->layout())->addLayout(sor);
}

void TTermeknyomtForm::showEvent(QShowEvent* e)
{
    try {
        // A failed read is reported but does not stop the showing: the list is then filled from
        // whatever names m_adatok holds.
        TermekListaBeallitasok(m_adatok);
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
    }
    // Emptied first, since a second showing would add the names again. The index can be set only
    // after the filling: a stored 2 selects the third name.
    EarCombo->clear();
    for (const QString& nev : m_adatok.KategoriaNevek)
        EarCombo->addItem(nev);
    const TermekListaOpciok o = TermekListaOpciok::Betoltes();
    OpciokMutatasa(o);
    EarCombo->setCurrentIndex(o.ArKategoria);
    TListaNyomtatasAblak::showEvent(e);
}

Riport TTermeknyomtForm::RiportKeszites(const ListaFejAdatok& fej)
{
    TermekListaOpciok o;
    OpciokOlvasasa(o);
    // With nothing selected currentIndex is -1, which becomes 0, the first category; a selected
    // third entry stays 2.
    o.ArKategoria = std::max(0, EarCombo->currentIndex());
    o.Mentes();
    m_adatok.DevizaNev = Main().FoDevizaNev;
    m_adatok.Tizedes = Main().FoDevizaTizedesEar;
    return TermekListaRiport(o, fej, m_adatok, Adat);
}

void TTermeknyomtForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("termek_nyomtatas.htm"));
}
