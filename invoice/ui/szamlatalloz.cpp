/*
 * Lets the user pick one stored invoice from a list and hands it to the invoice being issued as an
 * offset. BeszamitasActExecute drives it: it checks that the offset may start, fills a local
 * picker with the filter hooks and the issued invoice's partner, currency and decimals, runs it,
 * then takes over the chosen row. In the picker, TempTablaKeszites builds the listed rows from the
 * current filter conditions and ListaFrissult writes the totals under them. The hooks and target
 * fields are plain members, so they must be set between construction and showing.
 */
#include "invoice/ui/szamlatalloz.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/lekerdezes.h"
#include "core/szamrutinok.h"
#include "core/ui/egypeldany.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "invoice/beszamitas.h"
#include "invoice/szamlaallapot.h"
#include "invoice/ui/szamlanyomt.h"
#include "masterdata/ui/torzsnyilvantartas.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using Fajta = TNyilvOszlop::Fajta;
using T = TTorzsNyilvantartas;

// The empty fourth argument of MuveletLeiras is passed for every action here; button texts,
// pictures and the local menu text are set afterwards on the list's last element, so those lines
// must directly follow the action they belong to.
TNyilvMuvelet TallozMuvelet(const char* nev, const QString& felirat, const QKeySequence& billentyu, bool sorKell,
                            std::function<void()> vegrehajtas)
{
    TNyilvMuvelet m = TTorzsNyilvantartas::MuveletLeiras(nev, felirat, billentyu, {}, sorKell);
    m.Vegrehajtas = std::move(vegrehajtas);
    return m;
}

} // namespace

TZododoTallozForm* ZododoTallozForm()
{
    return TEgyPeldany<TZododoTallozForm>::Peldany();
}

TZododoTallozForm::TZododoTallozForm(QWidget* parent) : TNyilvantartasAblak(parent)
{
    setObjectName(u"ZododoTallozForm"_s);
    // Registers the window as the one open picker, which ZododoTallozForm() then returns; the
    // destructor takes it out again.
    TEgyPeldany<TZododoTallozForm>::Bejelentkezes(this);
    ElsoKijeloltId = 0;
    RendezettMezo = u"KELT"_s;
    Modell()->SetOszlopok({
        T::OszlopLeiras("ZODODOSZAM", u"Számlaszám"_s, 12),
        T::OszlopLeiras("UGYFELNEV", u"Partner neve"_s, 40),
        T::OszlopLeiras("FIZETESIMOD", u"Fizetési mód"_s, 16),
        T::OszlopLeiras("KELT", u"Kelt"_s, 12, Fajta::Szoveg, true),
        T::OszlopLeiras("TELJESITES", u"Teljesítés"_s, 12, Fajta::Szoveg, true),
        T::OszlopLeiras("ESEDEKESSEG", u"Fiz. határidő"_s, 12, Fajta::Szoveg, true),
        T::OszlopLeiras("KIEGYENLITES", u"Kiegyenlítés"_s, 12, Fajta::Szoveg, true),
        T::OszlopLeiras("DEVIZANEM", u"Pénzn."_s, 3, Fajta::Szoveg, true),
        T::OszlopLeiras("NETTO", u"Nettó"_s, 13, Fajta::Penz),
        T::OszlopLeiras("AFA", u"ÁFA"_s, 13, Fajta::Penz),
        T::OszlopLeiras("BRUTTO", u"Bruttó"_s, 13, Fajta::Penz),
        T::OszlopLeiras("KINTLEVOSEG", u"Kintlévőség"_s, 13, Fajta::Penz),
        T::OszlopLeiras("ALLAPOT", u"Megjegyzés"_s, 38, Fajta::Szamitott),
        T::OszlopLeiras("CSOPORT1NEV", u"Csoport"_s, 30),
        T::OszlopLeiras("UGYFELID", u"Ügyfélkód"_s, 0),
    });

    // Computes the text of ALLAPOT, the only column of kind Szamitott, which is why the column
    // name is ignored. The inputs are read from the row by field name, and some of them, such as
    // EZODODOFILE, KIKULDVE and PELDANYSZAM, are not grid columns, so the temporary table has to
    // supply them too.
    Modell()->SzamitottErtek = [this](int sor, const QString&) {
        auto ertek = [&](const char* mezo) { return Modell()->Ertek(sor, QString::fromLatin1(mezo)); };
        // The format includes the closing dot: "2024.05.31." parses, while an empty or differently
        // written text gives an invalid QDate.
        auto datum = [&](const char* mezo) { return QDate::fromString(ertek(mezo).toString(), u"yyyy.MM.dd."_s); };
        return ZododoAllapotSzoveg(
            !ertek("EZODODOFILE").toString().trimmed().isEmpty(), ertek("KIKULDVE").toString().trimmed() == u"T"_s,
            ertek("PELDANYSZAM").toInt(), Decimal::FromString(ertek("KINTLEVOSEG").toString()), datum("KIEGYENLITES"),
            datum("ESEDEKESSEG"), ertek("HIVATKOZASISZAM").toString(), ertek("HIVATKOZASJELZO").toString());
    };

    QList<TNyilvMuvelet> t;
    t << TallozMuvelet("SzuresAct", u"Szűrés"_s, QKeySequence(Qt::Key_F4), false, [this] { SzuresActExecute(); });
    t.last().Gomb = u"Szűrés"_s;
    t.last().GombKep = u"Szures"_s;
    t << TallozMuvelet("SzuresKiAct", u"Szűrés kikapcsolása"_s, QKeySequence(Qt::SHIFT | Qt::Key_F4), false,
                       [this] { SzuresKikapcsolasa(); });
    t << TallozMuvelet("ElokepAct", u"Megtekintés (Nyomtatási előkép)"_s, QKeySequence(Qt::Key_F9), true,
                       [this] { ElokepActExecute(); });
    t.last().Gomb = u"Megtekintés"_s;
    t.last().GombKep = u"Nyomtatas"_s;
    t.last().Helyi = t.last().Felirat;
    t << TallozMuvelet("FrissitAct", u"Frissítés"_s, QKeySequence(Qt::Key_F5), false, [this] { FrissitActExecute(); });
    t.last().Gomb = u"Frissítés"_s;
    t.last().GombKep = u"Frissit"_s;
    t.last().GombJobbra = true;
    MuveletekHozzaadasa(t);
    Felepites(ZododoTallozCim, u"BigZododo"_s);
    // The button chooses also on an empty list: the choice itself says what happens then.
    disconnect(KivalasztasGomb, &QPushButton::clicked, this, nullptr);
    connect(KivalasztasGomb, &QPushButton::clicked, this, [this] { accept(); });
    BezarasGomb->setText(u"Mégse"_s);
    SzuresKikapcsolasLink->setToolTip(u"Szűrés kikapcsolása [ Shift+F4 ]"_s);

    OsszesenFelirat = new QLabel(Tartalom());
    OsszesenFelirat->setObjectName(u"OsszesenFelirat"_s);
    OsszesenFelirat->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (auto* l = qobject_cast<QVBoxLayout*>(Tartalom()->layout()))
        l->addWidget(OsszesenFelirat);

    // A lambda is needed because SzamlaNyomtatas has a fifth parameter, the folder, and its
    // default value can't be used through a function object of four arguments.
    Nyomtatas = [](int id, const QString& eszkoz, int mod, const QString& tabla) {
        return SzamlaNyomtatas(id, eszkoz, mod, tabla);
    };
    // The width follows the screen's logical resolution: 1024 at 96 dpi, 1024 * 120 / 96 = 1280 at
    // 120 dpi.
    setMinimumSize(1024 * logicalDpiX() / 96, 600);
}

TZododoTallozForm::~TZododoTallozForm()
{
    TEgyPeldany<TZododoTallozForm>::Kijelentkezes(this);
}

// The filter dialog is assigned only after construction, so whether the filter action can be used
// is decided here, at showing. Action and button are switched separately, and the button may be
// absent.
void TZododoTallozForm::showEvent(QShowEvent* e)
{
    const bool szuresVan = static_cast<bool>(SzuresAblak);
    Muvelet(u"SzuresAct"_s)->setEnabled(szuresVan);
    if (TAlakosGomb* g = MuveletGomb(u"SzuresAct"_s))
        g->setEnabled(szuresVan);
    TNyilvantartasAblak::showEvent(e);
}

QString TZododoTallozForm::TempTabla() const
{
    return TallozTempTabla;
}

QString TZododoTallozForm::GridParameterKulcs() const
{
    return u"Bizonylattallozas"_s;
}

QString TZododoTallozForm::NevMezo() const
{
    return u"UGYFELNEV"_s;
}

// The conditions are asked for anew at each build, so a change in the opener's filter record shows
// up at the next one. Without a source, default-constructed conditions are used.
bool TZododoTallozForm::TempTablaKeszites(QStringList& leiras)
{
    return ZododoTallozTempTabla(Kapcsolat(), SzuresFeltetelek ? SzuresFeltetelek() : TZododoSzuresFeltetelek{},
                                 leiras);
}

QString TZododoTallozForm::FejlecSzoveg(int) const
{
    return ZododoTallozCim;
}

// Deliberately empty: quick search text adds no condition to this list.
void TZododoTallozForm::VillamSzuresBeallitas(const QString&, int)
{}

// Puts the order back to KELT and sets the decimals of the money columns; ListaFrissult formats
// the totals with the same value, so grid and totals agree.
void TZododoTallozForm::MegnyitasElott()
{
    RendezettMezo = u"KELT"_s;
    Modell()->PenzTizedes = TallozOsszTizedes(Kapcsolat());
}

QString TZododoTallozForm::KezdoOszlop() const
{
    return u"ZODODOSZAM"_s;
}

// With a reset hook, the condition source stays in place and is read again after the reset;
// without one, the source itself is dropped, which leaves the default conditions.
void TZododoTallozForm::SzuresKikapcsolasa()
{
    // The filter record's reset drops the opener's preset too.
    if (SzuroAdatokAlaphelyzet)
        SzuroAdatokAlaphelyzet();
    else
        SzuresFeltetelek = nullptr;
    VisszaallitandoId = 0;
    Frissites();
}

// Without a dialog, or when it is cancelled, the list and the remembered row stay as they are.
void TZododoTallozForm::SzuresActExecute()
{
    if (!SzuresAblak || !SzuresAblak(this))
        return;
    VisszaallitandoId = 0;
    Frissites();
    Racs()->setFocus();
}

void TZododoTallozForm::FrissitActExecute()
{
    // A plain refresh keeps the current row's id to return to, whereas the two filter actions set
    // it to 0 because they change which rows are listed.
    VisszaallitandoId = VanSor() ? AktualisId() : 0;
    Frissites();
}

// When TallozOsszesites gives no result, the label is cleared so that totals of the previous list
// don't remain. Otherwise each amount is followed by the one currency of the result.
void TZododoTallozForm::ListaFrissult()
{
    const std::optional<TTallozOsszesen> o = TallozOsszesites(Kapcsolat());
    if (!o) {
        OsszesenFelirat->clear();
        return;
    }
    const int d = Modell()->PenzTizedes;
    auto osszeg = [&](const QString& cim, const Decimal& ertek) {
        return cim + u": "_s + SzamFormazas(d, ertek) + u' ' + o->Devizanem;
    };
    OsszesenFelirat->setText(osszeg(u"Nettó"_s, o->Netto) + u"    "_s + osszeg(u"ÁFA"_s, o->Afa) + u"    "_s
                             + osszeg(u"Bruttó"_s, o->Brutto) + u"    "_s + osszeg(u"Kintlévőség"_s, o->Kintlevoseg));
}

// TIPUSINFO, TIZEDESBEALLITASOK, EZODODOFILE and FELHASZNALONEV are read here without being grid
// columns, so removing them from the temporary table would affect the checks and the preview.
std::optional<TTallozSor> TZododoTallozForm::AktualisSor() const
{
    if (!VanSor())
        return std::nullopt;
    TTallozSor s;
    s.Id = AktualisId();
    s.ZododoSzam = AktualisErtek(u"ZODODOSZAM"_s).toString();
    s.TipusInfo = AktualisErtek(u"TIPUSINFO"_s).toString();
    s.UgyfelId = AktualisErtek(u"UGYFELID"_s).toInt();
    s.UgyfelNev = AktualisErtek(u"UGYFELNEV"_s).toString();
    s.Devizanem = AktualisErtek(u"DEVIZANEM"_s).toString();
    s.TizedesBeallitasok = AktualisErtek(u"TIZEDESBEALLITASOK"_s).toString();
    s.EzododoFile = AktualisErtek(u"EZODODOFILE"_s).toString();
    s.FelhasznaloNev = AktualisErtek(u"FELHASZNALONEV"_s).toString();
    return s;
}

// 0 stands for an empty list; BeszamitasActExecute takes any id not above 0 as no choice.
int TZododoTallozForm::ZododokQid() const
{
    return VanSor() ? AktualisId() : 0;
}

QString TZododoTallozForm::ZododokQszamlaszam() const
{
    return VanSor() ? AktualisErtek(u"ZODODOSZAM"_s).toString() : QString();
}

// Does nothing on an empty list, when TallozElokepMod gives no mode for the row, or when no print
// function is set. The preview reads the stored table "zododo", not the picker's temporary one.
void TZododoTallozForm::ElokepActExecute()
{
    const std::optional<TTallozSor> s = AktualisSor();
    if (!s)
        return;
    if (const std::optional<int> mod = TallozElokepMod(*s); mod && Nyomtatas)
        Nyomtatas(s->Id, u"Screen"_s, *mod, u"zododo"_s);
}

// An empty list is passed to the check as a missing row instead of being stopped here. A database
// error is shown and leaves ok false, so the window stays open with its grid enabled again and the
// user can choose another row.
void TZododoTallozForm::accept()
{
    TTallozCel cel;
    cel.UgyfelId = UgyfelId;
    cel.UgyfelNev = UgyfelNev;
    cel.Devizanem = Devizanem;
    // Filled by position: quantity, unit price, partial total, final total. Swapping two would
    // compile unnoticed, as all four are int.
    cel.Tizedes = {TizedesMennyiseg, TizedesEar, TizedesResz, TizedesVeg};
    Racs()->setEnabled(false);
    bool ok = false;
    try {
        ok = TallozKivalasztasEllenorzes(cel, AktualisSor());
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
    }
    Racs()->setEnabled(true);
    if (ok)
        TNyilvantartasAblak::accept();
}

void TZododoTallozForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(u"szamlatalloz.htm"_s);
}

// ---------------------------------------------------------------------------------------------
// The offset action

std::function<TBeszamitasSzures(const TBeszamitasElobeallitas&)>& BeszamitasSzuresHorog()
{
    static std::function<TBeszamitasSzures(const TBeszamitasElobeallitas&)> h;
    return h;
}

std::function<bool(TZododoTallozForm&)>& TallozFuttatas()
{
    static std::function<bool(TZododoTallozForm&)> f = [](TZododoTallozForm& w) {
        return w.exec() == QDialog::Accepted;
    };
    return f;
}

bool BeszamitasActExecute(QWidget* hivo, TSzamlaAllapot& a)
{
    if (!BeszamitasInditas(a))
        return false;
    // Must come before w is constructed, because the constructor registers w as the open picker
    // and this test would then find w itself.
    if (TZododoTallozForm* nyitott = ZododoTallozForm()) {
        FigyelmeztetoUzenet(TTorzsNyilvantartas::NyitvaUzenet(nyitott));
        return false;
    }
    const TBeszamitasElobeallitas e = BeszamitasElobeallitas(a.Fej);
    TZododoTallozForm w(hivo);
    // Without a hook the three filter members stay empty: the list is unfiltered and showEvent
    // disables the filter action.
    if (const auto& horog = BeszamitasSzuresHorog()) {
        const TBeszamitasSzures sz = horog(e);
        w.SzuresFeltetelek = sz.Feltetelek;
        w.SzuroAdatokAlaphelyzet = sz.Alaphelyzet;
        w.SzuresAblak = sz.Ablak;
    }
    w.UgyfelId = e.UgyfelId;
    w.UgyfelNev = e.Ugyfelnev;
    w.Devizanem = e.Devizanem;
    w.TizedesMennyiseg = e.Tizedes.Mennyiseg;
    w.TizedesEar = e.Tizedes.Egysegar;
    w.TizedesResz = e.Tizedes.Reszosszeg;
    w.TizedesVeg = e.Tizedes.Vegosszeg;
    if (!TallozFuttatas()(w))
        return false;
    // The dialog is closed but w still lives, so its current row can be read; id and number are
    // copied out before the session is changed.
    const int id = w.ZododokQid();
    const QString szam = w.ZododokQszamlaszam();
    if (id <= 0)
        return false;
    return BeszamitasAtvetel(DataModule1().MainConnection(), a, id, szam);
}
