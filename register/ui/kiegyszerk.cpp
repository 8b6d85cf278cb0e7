/*
 * Lets the user enter or change one settlement, moving it between the form's fields and the record
 * in m_adat. The first show loads the record and fills the fields, and later edits of the amount
 * or the cash-desk box refresh the rounding note. The save button reads the fields into a copy,
 * has it checked and saved, and closes the window only when the save returns an id.
 */
#include "register/ui/kiegyszerk.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/lekerdezes.h"
#include "core/ui/datummezo.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "masterdata/ui/termekszerk.h"

TKiegyenlitszerkForm::TKiegyenlitszerkForm(QSqlDatabase db, const KiegyenlitesSzerkAdat& alap, QWidget* parent)
    : TAlapAblak(parent), m_db(db), m_adat(alap)
{
    setObjectName(QStringLiteral("KiegyenlitszerkForm"));
    Fejlec(QStringLiteral("Kiegyenlítés szerkesztése"), QStringLiteral("BigZododo"));

    auto* fo = new QVBoxLayout(Tartalom());
    CimLabel = new QLabel(Tartalom());
    CimLabel->setObjectName(QStringLiteral("CimLabel"));
    QFont vastag = CimLabel->font();
    vastag.setBold(true);
    CimLabel->setFont(vastag);
    fo->addWidget(CimLabel);

    auto* f = new QFormLayout;
    fo->addLayout(f);
    DBEditDatum = DatumMezo(Tartalom(), QStringLiteral("DBEditDatum"));
    f->addRow(QStringLiteral("Dátum:"), DBEditDatum);

    EditOsszeg = new TArMezo(Tartalom());
    EditOsszeg->setObjectName(QStringLiteral("EditOsszeg"));
    KerekitesLabel = new QLabel(Tartalom());
    KerekitesLabel->setObjectName(QStringLiteral("KerekitesLabel"));
    f->addRow(QStringLiteral("Összeg:"), EditOsszeg);
    f->addRow(QString(), KerekitesLabel);

    DBEditMegjegyzes = new QLineEdit(Tartalom());
    DBEditMegjegyzes->setObjectName(QStringLiteral("DBEditMegjegyzes"));
    DBEditMegjegyzes->setMaxLength(50);
    f->addRow(QStringLiteral("Megjegyzés:"), DBEditMegjegyzes);

    CBHazipenztar = new QCheckBox(KiegyenlitesHazipenztarFelirat(m_adat.ZododoTipus), Tartalom());
    CBHazipenztar->setObjectName(QStringLiteral("CBHazipenztar"));
    f->addRow(QString(), CBHazipenztar);
    fo->addStretch();

    connect(EditOsszeg, &TArMezo::Elhagyva, this, &TKiegyenlitszerkForm::KerekitesLabelFrissites);
    connect(EditOsszeg, &TArMezo::ErtekValtozott, this, &TKiegyenlitszerkForm::KerekitesLabelFrissites);
    // clicked is not emitted when the code calls setChecked, so whatever sets the box from code
    // must refresh the note itself, as Adatokbetoltese does.
    connect(CBHazipenztar, &QCheckBox::clicked, this, &TKiegyenlitszerkForm::KerekitesLabelFrissites);

    RendbenGombHozzaadasa(QStringLiteral("&Mentés"));
    MegseGombHozzaadasa();
}

void TKiegyenlitszerkForm::showEvent(QShowEvent* e)
{
    // A window can be shown more than once. Loading only the first time keeps a later show from
    // overwriting what the user has typed. The amount's format is set before its value is filled
    // in.
    if (!m_betoltve) {
        m_betoltve = true;
        m_mentettId = 0;
        EditOsszeg->SetFormatum(m_adat.Tizedes, m_adat.Devizanem);
        Adatokbetoltese();
    }
    TAlapAblak::showEvent(e);
}

void TKiegyenlitszerkForm::Adatokbetoltese()
{
    // Stays empty both when the load throws and when it returns nothing, so both cases end in the
    // same deferred close.
    std::optional<KiegyenlitesSzerkAdat> a;
    try {
        a = KiegyenlitesSzerkBetoltes(m_db, m_adat, m_ma);
    } catch (const AdatbazisHiba& h) {
        FigyelmeztetoUzenet(h.Szoveg());
    }
    if (!a) {
        // Closes once the window is up.
        QTimer::singleShot(1, this, &QDialog::reject);
        return;
    }
    m_adat = *a;
    setWindowTitle(m_adat.Cim);
    CimLabel->setText(m_adat.Cim);
    // A record without a valid date is offered with today's.
    DBEditDatum->setDate(m_adat.Datum.isValid() ? m_adat.Datum : m_ma);
    EditOsszeg->SetErtek(m_adat.Osszeg);
    DBEditMegjegyzes->setText(m_adat.Szoveg);
    CBHazipenztar->setChecked(m_adat.Hazipenztar);
    KerekitesLabelFrissites();
    DBEditDatum->setFocus();
}

KiegyenlitesSzerkAdat TKiegyenlitszerkForm::Adatok() const
{
    // Starting from the loaded record keeps the parts that have no field here, such as the invoice
    // id and the currency.
    KiegyenlitesSzerkAdat a = m_adat;
    a.Datum = DBEditDatum->date();
    a.Osszeg = EditOsszeg->Ertek();
    a.Szoveg = DBEditMegjegyzes->text();
    a.Hazipenztar = CBHazipenztar->isChecked();
    return a;
}

void TKiegyenlitszerkForm::KerekitesLabelFrissites()
{
    const QString felirat = KiegyenlitesKerekitesFelirat(m_adat.Devizanem, CBHazipenztar->isChecked(),
                                                         EditOsszeg->Ertek());
    KerekitesLabel->setText(felirat);
    KerekitesLabel->setVisible(!felirat.isEmpty());
}

void TKiegyenlitszerkForm::RendbenKattintas()
{
    const KiegyenlitesSzerkAdat a = Adatok();
    try {
        // The check names the field at fault, which gets the focus. Anything but Nincs leaves the
        // window open with its contents intact.
        const KiegyenlitesMezo mezo = KiegyenlitesEllenorzes(m_db, a, m_ma);
        if (mezo == KiegyenlitesMezo::Datum)
            DBEditDatum->setFocus();
        else if (mezo == KiegyenlitesMezo::Osszeg)
            EditOsszeg->setFocus();
        if (mezo != KiegyenlitesMezo::Nincs)
            return;
    } catch (const AdatbazisHiba& h) {
        FigyelmeztetoUzenet(h.Szoveg());
        return;
    }
    const int id = KiegyenlitesMentes(m_db, a, m_ma);
    // 0 means nothing was saved, so the window stays open for another try.
    if (id == 0)
        return;
    // Stored before the base class finishes the dialog, so the opener can read it afterwards.
    m_mentettId = id;
    TAlapAblak::RendbenKattintas();
}

void TKiegyenlitszerkForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("kiegyenlites_rogzites.htm"));
}
