#include "shell/ui/cegekmod.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QShowEvent>
#include <QSqlDatabase>
#include <QTimer>

#include "core/datamodule.h"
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

    OKBtn = RendbenGombHozzaadasa(QStringLiteral("&Mentés"));
    MegseBtn = MegseGombHozzaadasa(QStringLiteral("Mégse"));

    AzonnaliBezaras = new QTimer(this);
    AzonnaliBezaras->setSingleShot(true);
    AzonnaliBezaras->setInterval(1);
    connect(AzonnaliBezaras, &QTimer::timeout, this, [this] { reject(); });
}

TCegekModForm::~TCegekModForm()
{
    QSqlDatabase::removeDatabase(CegLetrehozConnectionNev);
}

void TCegekModForm::showEvent(QShowEvent* e)
{
    if (!e->spontaneous())
        FormShow();
    TAlapAblak::showEvent(e);
}

void TCegekModForm::FormShow()
{
    MentettId = 0;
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
        m_betoltottBuildNo = r->BuildNo;
    } else {
        Fejlec(QStringLiteral("Új cég rögzítése"), QStringLiteral("BigCegek"));
        DBCegekCegnev->clear();
    }
    DBCegekCegnev->setFocus();
}

void TCegekModForm::RendbenKattintas()
{
    MentesActExecute();
}

bool TCegekModForm::Ervenyesites()
{
    OKBtn->setFocus();
    DBCegekCegnev->setText(DBCegekCegnev->text().trimmed());
    const QString hiba = CegnevHiba(DataModule1().RendszerConnection(), ModositandoId, DBCegekCegnev->text());
    if (!hiba.isEmpty()) {
        FigyelmeztetoUzenet(hiba);
        DBCegekCegnev->setFocus();
        return false;
    }
    return true;
}

void TCegekModForm::MentesActExecute()
{
    QSqlDatabase rendszer = DataModule1().RendszerConnection();
    CegRekord uj;
    try {
        if (!Ervenyesites())
            return;
        if (ModositandoId != 0) {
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
    MentettId = uj.Id;

    // The row stays saved whatever follows: company entry builds a missing database again.
    {
        FolyamatbanMunka munka(this);
        CegAdatbazisLetrehozasa(CegLetrehozConnectionNev, uj.Adatbazis, true,
                                [&munka](const QString& s) { munka.Uzenet(s); });
    }
    accept();
}

void TCegekModForm::done(int eredmeny)
{
    QSqlDatabase::database(CegLetrehozConnectionNev, false).close();
    TAlapAblak::done(eredmeny);
}

void TCegekModForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("cegekmod.htm"));
}
