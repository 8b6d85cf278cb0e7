/*
 * Lets the user choose an envelope size and a sender block, then either previews one envelope for
 * the address typed in Memo1 or prints one envelope for each usable row of Lista.
 * KotegeltNyomtatas selects between the two and has to be set before the first show, because
 * showEvent lays the window out by it. The stored settings are read on that first show and written
 * back when OK is pressed. RendbenKattintas builds the report, and Koteg reuses it as a template
 * for the batch.
 */
#include "register/ui/boritek.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/lekerdezes.h"
#include "core/report/ui/nyomtatocel.h"
#include "core/report/ui/nyomtpreview.h"
#include "core/ui/ablakmemoria.h"
#include "core/ui/folyamatban.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "masterdata/ui/listanyomtform.h"

TBoritekForm::TBoritekForm(QSqlDatabase db, QWidget* parent) : TAlapAblak(parent), m_db(db)
{
    setObjectName(QStringLiteral("BoritekForm"));
    Fejlec(QStringLiteral("Boríték címzése"), QStringLiteral("BigBoritek"));
    auto* fo = new QVBoxLayout(Tartalom());

    auto* meretCsoport = new QGroupBox(QStringLiteral("Boríték típusa"), Tartalom());
    auto* ml = new QHBoxLayout(meretCsoport);
    m_meretek = new QButtonGroup(this);
    m_meretek->setExclusive(true);
    // The size code travels in the "kod" property: showEvent compares it with the stored size, and
    // Valasztas reads it from the checked button.
    for (const TBoritekMeret& m : BoritekMeretek()) {
        auto* g = new QToolButton(meretCsoport);
        g->setObjectName(QStringLiteral("Meret_") + m.Kod);
        g->setText(m.Felirat);
        g->setCheckable(true);
        g->setMinimumSize(110, 48);
        g->setProperty("kod", m.Kod);
        m_meretek->addButton(g);
        MeretGombok << g;
        ml->addWidget(g);
    }
    fo->addWidget(meretCsoport);

    auto* feladoCsoport = new QGroupBox(QStringLiteral("Feladó"), Tartalom());
    auto* fl = new QVBoxLayout(feladoCsoport);
    RBFeladoNincs = new QRadioButton(QStringLiteral("Ne nyomtasson feladót a borítékra"), feladoCsoport);
    RBFeladoSzoveg = new QRadioButton(QStringLiteral("A feladó szövegként jelenjen meg"), feladoCsoport);
    RBFeladoLogo = new QRadioButton(QStringLiteral("A feladó helyén csak a céglogo jelenjen meg"), feladoCsoport);
    RBFeladoLogoSzoveg = new QRadioButton(QStringLiteral("A feladó, mint céglogo és szöveg is látszódjon"),
                                          feladoCsoport);
    for (QRadioButton* r : {RBFeladoNincs, RBFeladoSzoveg, RBFeladoLogo, RBFeladoLogoSzoveg}) {
        fl->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this] { FeladoValtozott(); });
    }
    CBOrszag = new QCheckBox(QStringLiteral("Feladónál ország megjelenítése"), feladoCsoport);
    CBOrszag->setObjectName(QStringLiteral("CBOrszag"));
    fl->addWidget(CBOrszag);
    fo->addWidget(feladoCsoport);

    CimzettCsoport = new QGroupBox(QStringLiteral("Címzett adatai (név, város, cím, irányítószám)"), Tartalom());
    auto* cl = new QVBoxLayout(CimzettCsoport);
    Memo1 = new QPlainTextEdit(CimzettCsoport);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setTabChangesFocus(true);
    Memo1->setMinimumHeight(90);
    cl->addWidget(Memo1);
    fo->addWidget(CimzettCsoport);

    RendbenGombHozzaadasa();
    MegseGombHozzaadasa();

    // Each print call creates its own PrinterNyomtatasiCel, so batch envelopes do not share a
    // target object.
    Elokep = [](Riport& r) { ElokepMegjelenites(r, TPreviewForm::ModBoritek); };
    Nyomtatas = [](Riport& r) {
        PrinterNyomtatasiCel cel;
        NyomtatasNyomtatora(r, cel);
    };
}

void TBoritekForm::showEvent(QShowEvent* e)
{
    // The stored choices are applied once, so showing the window again keeps what the user has set
    // since.
    if (!m_betoltve) {
        m_betoltve = true;
        const TBoritekBeallitas b = BoritekBeallitasBetoltes();
        RBFeladoNincs->setChecked(b.Felado == BoritekFelado::Nincs);
        RBFeladoSzoveg->setChecked(b.Felado == BoritekFelado::Szoveg);
        RBFeladoLogo->setChecked(b.Felado == BoritekFelado::Logo);
        RBFeladoLogoSzoveg->setChecked(b.Felado == BoritekFelado::LogoSzoveg);
        // setChecked emits toggled only on a change. With a stored value that matches no radio
        // button nothing fires, and CBOrszag would stay enabled without this call.
        FeladoValtozott();
        CBOrszag->setChecked(b.Orszag);
        for (QToolButton* g : std::as_const(MeretGombok))
            g->setChecked(g->property("kod").toString() == b.Meret);
        const QString cim = KotegeltNyomtatas ? QStringLiteral("Borítékok kötegelt nyomtatása")
                                              : QStringLiteral("Boríték címzése");
        setWindowTitle(cim);
        Fejlec(cim, QStringLiteral("BigBoritek"));
        CimzettCsoport->setVisible(!KotegeltNyomtatas);
        adjustSize();
        if (KotegeltNyomtatas || !Memo1->toPlainText().isEmpty())
            RendbenGomb()->setFocus();
        else
            Memo1->setFocus();
    }
    // Runs on each show, after the block above has settled the title, the visible groups and the
    // size.
    TAlapAblak::showEvent(e);
    AblakKozepre(this, parentWidget());
}

void TBoritekForm::FeladoValtozott()
{
    // Disabling the box keeps its tick, so Valasztas still saves the country choice while no
    // sender text is selected.
    CBOrszag->setEnabled(RBFeladoSzoveg->isChecked() || RBFeladoLogoSzoveg->isChecked());
}

TBoritekBeallitas TBoritekForm::Valasztas() const
{
    // Starting from the stored settings keeps what this window does not set; with no size button
    // checked, b.Meret also stays as stored.
    TBoritekBeallitas b = BoritekBeallitasBetoltes();
    b.Felado = RBFeladoNincs->isChecked()        ? BoritekFelado::Nincs
               : RBFeladoSzoveg->isChecked()     ? BoritekFelado::Szoveg
               : RBFeladoLogo->isChecked()       ? BoritekFelado::Logo
               : RBFeladoLogoSzoveg->isChecked() ? BoritekFelado::LogoSzoveg
                                                 : BoritekFelado::Ismeretlen;
    b.Orszag = CBOrszag->isChecked();
    if (QAbstractButton* g = m_meretek->checkedButton())
        b.Meret = g->property("kod").toString();
    return b;
}

// Only a completed batch reaches the base handler at the end. A single envelope returns after its
// preview, and a refused check or an error returns earlier, so none of these goes through the base
// class.
void TBoritekForm::RendbenKattintas()
{
    if (!NyomtatoEllenorzes())
        return;
    if (KotegeltNyomtatas && !IgenNemKerdes(QStringLiteral("Kérdés"), BoritekKotegKerdes(), AlapValasz::Igen))
        return;
    try {
        TBoritekBeallitas b = Valasztas();
        // Without a stored logo the choice falls back to text. The radio button and b are both
        // changed because b was filled before the switch, and the save below then stores the
        // fallback.
        if (BoritekLogoLathato(b.Felado) && !BoritekLogoMegadva(m_db)) {
            FigyelmeztetoUzenet(BoritekNincsLogoUzenet());
            RBFeladoSzoveg->setChecked(true);
            b.Felado = BoritekFelado::Szoveg;
        }
        // Saved before the report is built, so the choices are remembered even if building or
        // printing throws.
        BoritekBeallitasMentes(b);
        const QImage logo = BoritekLogoLathato(b.Felado) ? BoritekLogo(m_db) : QImage();
        const QStringList felado = BoritekFeladoSorok(m_db, b.Orszag);
        if (!KotegeltNyomtatas) {
            Riport r = BoritekRiport(b, felado, logo, Memo1->toPlainText());
            Elokep(r);
            return;
        }
        // The recipient is left empty here; Koteg fills it in on a copy for each row.
        Koteg(BoritekRiport(b, felado, logo, QString()));
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
        return;
    } catch (const RiportHiba& h) {
        FigyelmeztetoUzenet(h.Szoveg());
        return;
    }
    TAlapAblak::RendbenKattintas();
}

void TBoritekForm::Koteg(const Riport& minta)
{
    int nyomtatott = 0;
    {
        // The inner block ends the life of munka before the closing message appears.
        FolyamatbanMunka munka(this, QStringLiteral("Borítékok nyomtatása folyamatban"), Lista.size());
        // Keeps OK from being pressed again during the loop. Both ways out, normal and by
        // exception, have to enable the form again.
        setEnabled(false);
        try {
            for (int i = 0; i < Lista.size(); ++i) {
                munka.Lepes(i + 1);
                const TBoritekSor& s = Lista.at(i);
                const std::optional<QString> cimzett = BoritekCimzett(m_db, s.Id, s.UgyfelId, s.Ugyfelnev);
                if (!cimzett)
                    continue;
                // A fresh copy for each row keeps minta unchanged. The recipient element is found
                // by name in the first band, so the name must match the one BoritekRiport gives
                // it, and minta needs at least one band.
                Riport r = minta;
                for (Elem& e : r.Savok.front().Elemek) {
                    if (e.Nev == u"CimzettMemo")
                        e.Szoveg = QString(*cimzett).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                }
                Nyomtatas(r);
                ++nyomtatott;
            }
        } catch (...) {
            setEnabled(true);
            throw;
        }
        setEnabled(true);
    }
    // Rows without a recipient are skipped and not counted: three rows with one missing give 2 and
    // the success message, while none printed gives the warning.
    if (nyomtatott > 0)
        InformacioUzenet(BoritekKotegKeszUzenet());
    else
        FigyelmeztetoUzenet(BoritekKotegNincsAdatUzenet());
}

void TBoritekForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("boritek.htm"));
}
