/*
 * Records a new company or renames an existing one, depending on whether ModositandoId is 0. Each
 * showing resets the form and loads either the company's record or the companies that data can be
 * taken from. Saving checks the input first. A rename is then a single versioned update, while a
 * new company gets its row first and its database after that, optionally filled from another
 * company, and the row is withdrawn if the database cannot be made. MentettId is set just before
 * the dialog is accepted, so it stays 0 on every other way out.
 */
#include "shell/ui/cegekmod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSqlDatabase>
#include <QTimer>

#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/ui/folyamatban.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "shell/cegekmodlogika.h"

namespace {
constexpr int kCegnevHossz = 100;
} // namespace

TCegekModForm::TCegekModForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("CegekModForm"));
    Fejlec(QStringLiteral("Új cég rögzítése"), QStringLiteral("BigCegek"));

    auto* l = new QFormLayout(Tartalom());
    l->setContentsMargins(0, 0, 0, 0);
    DBCegekCegnev = new QLineEdit(Tartalom());
    DBCegekCegnev->setObjectName(QStringLiteral("DBCegekCegnev"));
    DBCegekCegnev->setMaxLength(kCegnevHossz);
    DBCegekCegnev->setMinimumWidth(360);
    l->addRow(QStringLiteral("Cégnév:"), DBCegekCegnev);

    GBAdatatvet = new QGroupBox(Tartalom());
    GBAdatatvet->setObjectName(QStringLiteral("GBAdatatvet"));
    auto* g = new QGridLayout(GBAdatatvet);
    CBAtvet = new QCheckBox(QStringLiteral("Adatok átvétele másik cégből"), GBAdatatvet);
    CBAtvet->setObjectName(QStringLiteral("CBAtvet"));
    ForrasCegCombo = new QComboBox(GBAdatatvet);
    ForrasCegCombo->setObjectName(QStringLiteral("ForrasCegCombo"));
    g->addWidget(CBAtvet, 0, 0, 1, 2);
    g->addWidget(ForrasCegCombo, 1, 0, 1, 2);
    auto* cim = new QLabel(QStringLiteral("Átvenni kívánt adatok"), GBAdatatvet);
    cim->setObjectName(QStringLiteral("AtvenniKivantAdatokLabel"));
    g->addWidget(cim, 2, 0, 1, 2);
    const auto csoportok = CegAtveteliCsoportok();
    // Half of the groups, rounded up, go into the left column. With 5 groups felso is 3: items 0
    // to 2 take rows 3 to 5 on the left, items 3 and 4 take rows 3 and 4 on the right. Rows 0 to 2
    // hold the widgets added above.
    const int felso = static_cast<int>((csoportok.size() + 1) / 2);
    for (int i = 0; i < static_cast<int>(csoportok.size()); ++i) {
        auto* cb = new QCheckBox(QString::fromUtf16(csoportok[static_cast<size_t>(i)].Felirat), GBAdatatvet);
        cb->setObjectName(QString::fromLatin1(csoportok[static_cast<size_t>(i)].Nev));
        g->addWidget(cb, 3 + i % felso, i / felso);
        // The boxes keep the order of CegAtveteliCsoportok, because Atvetel pairs the two lists by
        // index.
        AtveteliJelolok << cb;
    }
    l->addRow(GBAdatatvet);
    connect(CBAtvet, &QCheckBox::toggled, this, [this] { CBAtvetClick(); });

    OKBtn = RendbenGombHozzaadasa(QStringLiteral("&Mentés"));
    MegseBtn = MegseGombHozzaadasa(QStringLiteral("Mégse"));

    // FormShow runs inside the show event, before exec() has started its event loop, so a reject()
    // there could not end that loop. The timer puts the closing off until the loop is running.
    AzonnaliBezaras = new QTimer(this);
    AzonnaliBezaras->setSingleShot(true);
    AzonnaliBezaras->setInterval(1);
    connect(AzonnaliBezaras, &QTimer::timeout, this, [this] { reject(); });
}

TCegekModForm::~TCegekModForm()
{
    // A connection should be removed only when nothing uses it any more; done() has closed both by
    // the time the dialog is destroyed.
    QSqlDatabase::removeDatabase(CegLetrehozConnectionNev);
    QSqlDatabase::removeDatabase(ForrasConnectionNev);
}

void TCegekModForm::showEvent(QShowEvent* e)
{
    // A spontaneous event, such as restoring the window, must not reset the form, or the name
    // typed so far would be lost.
    if (!e->spontaneous())
        FormShow();
    TAlapAblak::showEvent(e);
}

void TCegekModForm::FormShow()
{
    MentettId = 0;
    GBAdatatvet->hide();
    CBAtvet->setChecked(false);
    // setChecked emits toggled only on a change, so on the first showing the boxes would stay
    // enabled without this direct call.
    CBAtvetClick();
    if (ModositandoId != 0) {
        Fejlec(QStringLiteral("Cég módosítása"), QStringLiteral("BigCegek"));
        std::optional<CegRekord> r;
        try {
            r = CegRekordBetoltese(DataModule1().RendszerConnection(), ModositandoId);
        } catch (const AdatbazisHiba& e) {
            HibaUzenet(e.Szoveg());
            AzonnaliBezaras->start();
            return;
        }
        if (!r) {
            FigyelmeztetoUzenet(CegTorolveUzenet);
            AzonnaliBezaras->start();
            return;
        }
        DBCegekCegnev->setText(r->Cegnev);
        // Kept for the save, which hands it to CegAtnevezese so that a change made by someone else
        // since this reading is noticed.
        m_betoltottBuildNo = r->BuildNo;
    } else {
        Fejlec(QStringLiteral("Új cég rögzítése"), QStringLiteral("BigCegek"));
        DBCegekCegnev->clear();
        ForrasCegCombo->clear();
        try {
            m_forrasCegek = AdatforrasCegek(DataModule1().RendszerConnection());
        } catch (const AdatbazisHiba& e) {
            // With no sources the group stays hidden, but a new company can still be recorded
            // without taking data over.
            m_forrasCegek.clear();
            HibaUzenet(e.Szoveg());
        }
        // The combo is filled in the order of m_forrasCegek, since UjCegAdatbazisa uses its index
        // to find the record.
        for (const CegRekord& c : m_forrasCegek)
            ForrasCegCombo->addItem(c.Cegnev, c.Id);
        GBAdatatvet->setVisible(!m_forrasCegek.empty());
    }
    adjustSize();
    DBCegekCegnev->setFocus();
}

void TCegekModForm::CBAtvetClick()
{
    const bool be = CBAtvet->isChecked();
    ForrasCegCombo->setEnabled(be);
    for (QCheckBox* cb : std::as_const(AtveteliJelolok))
        cb->setEnabled(be);
}

CegAtvetel TCegekModForm::Atvetel() const
{
    CegAtvetel a;
    const auto csoportok = CegAtveteliCsoportok();
    // Jelzo is a pointer to a member, so each box sets its own group's field. Boxes that are
    // ticked but disabled count too, so callers look at CBAtvet first.
    for (int i = 0; i < AtveteliJelolok.size(); ++i)
        a.*(csoportok[static_cast<size_t>(i)].Jelzo) = AtveteliJelolok.at(i)->isChecked();
    return a;
}

void TCegekModForm::RendbenKattintas()
{
    MentesActExecute();
}

bool TCegekModForm::Ervenyesites()
{
    OKBtn->setFocus();
    // The trimmed text is written back, so the check here and the save later work with the same
    // name.
    DBCegekCegnev->setText(DBCegekCegnev->text().trimmed());
    const QString hiba = CegnevHiba(DataModule1().RendszerConnection(), ModositandoId, DBCegekCegnev->text());
    if (!hiba.isEmpty()) {
        FigyelmeztetoUzenet(hiba);
        DBCegekCegnev->setFocus();
        return false;
    }
    // The dependencies between the groups matter only when a new company really takes data over.
    if (ModositandoId == 0 && CBAtvet->isChecked()) {
        const QString fuggoseg = CegAtvetelFuggosegHiba(Atvetel());
        if (!fuggoseg.isEmpty()) {
            FigyelmeztetoUzenet(fuggoseg);
            return false;
        }
    }
    return true;
}

void TCegekModForm::MentesActExecute()
{
    QSqlDatabase rendszer = DataModule1().RendszerConnection();
    CegRekord uj;
    try {
        // The check queries the database as well, so it stands inside the try, and its failure
        // gives the same message as a failed save.
        if (!Ervenyesites())
            return;
        if (ModositandoId != 0) {
            // Only Mentve closes the dialog. After the other results it stays open with the typed
            // name, and nothing is reported as saved.
            switch (CegAtnevezese(rendszer, ModositandoId, m_betoltottBuildNo, DBCegekCegnev->text())) {
            case VerzioEredmeny::Mentve:
                MentettId = ModositandoId;
                accept();
                return;
            case VerzioEredmeny::Torolve: FigyelmeztetoUzenet(CegMentesTorolveUzenet); return;
            case VerzioEredmeny::Modositva: FigyelmeztetoUzenet(CegMentesModositvaUzenet); return;
            }
            return;
        }
        uj = UjCegRogzitese(rendszer, DBCegekCegnev->text());
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(CegMentesHibaUzenet);
        return;
    }
    // Keeps the buttons and the fields out of reach while the database is being made. The form is
    // enabled again before the message, because a disabled field could not take the focus.
    setEnabled(false);
    const bool ok = UjCegAdatbazisa(uj);
    setEnabled(true);
    if (!ok) {
        // A company without its database would be a row that no one can enter.
        FigyelmeztetoUzenet(CegAdatbazisHibaUzenet);
        DBCegekCegnev->setFocus();
        return;
    }
    MentettId = uj.Id;
    accept();
}

bool TCegekModForm::UjCegAdatbazisa(const CegRekord& uj)
{
    QSqlDatabase rendszer = DataModule1().RendszerConnection();
    // The index is -1 when nothing is selected; the new database is then made as if no data were
    // to be taken over.
    const bool atvetel = CBAtvet->isChecked() && ForrasCegCombo->currentIndex() >= 0;
    // Has to be asked before the creation, since afterwards the database would exist in any case.
    // The answer goes to UjCegVisszavonasa if the work fails.
    const bool letezett = AdatbazisLetezikASzerveren(uj.Adatbazis);
    FolyamatbanMunka munka(this);
    const StatuszKiiro kiiro = [&munka](const QString& s) { munka.Uzenet(s); };
    if (atvetel) {
        const CegRekord& forras = m_forrasCegek.at(static_cast<size_t>(ForrasCegCombo->currentIndex()));
        const MainAllapot& a = Main();
        // The source is connected first, so an unreachable one is found out before the new
        // database is begun.
        if (!Kapcsolodas(ForrasConnectionNev, a.SQLJelszo, a.SQLFelhasznalo, false, a.Adatforras, forras.Adatbazis)) {
            UjCegVisszavonasa(rendszer, uj, letezett, CegLetrehozConnectionNev);
            return false;
        }
    }
    if (!CegAdatbazisLetrehozasa(CegLetrehozConnectionNev, uj.Adatbazis, !atvetel, kiiro)) {
        UjCegVisszavonasa(rendszer, uj, letezett, CegLetrehozConnectionNev);
        return false;
    }
    if (atvetel)
        CegAdatokAtvetele(QSqlDatabase::database(ForrasConnectionNev, false),
                          QSqlDatabase::database(CegLetrehozConnectionNev, false), Atvetel(), kiiro);
    return true;
}

void TCegekModForm::done(int eredmeny)
{
    // Accepting and rejecting both pass through here, so the connections are closed either way.
    // For a name that was never connected, database() gives an invalid object, and closing it does
    // nothing.
    QSqlDatabase::database(CegLetrehozConnectionNev, false).close();
    QSqlDatabase::database(ForrasConnectionNev, false).close();
    TAlapAblak::done(eredmeny);
}

void TCegekModForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("cegek_rogzites.htm"));
}
