/*
 * Lets the user change or clear the group of a single invoice. The constructor only builds the
 * widgets; the groups and the current choice are read at the first show, and OK writes the
 * selection back. Group id 0 stands for no group both when reading and when saving, and appears in
 * the combo as index -1.
 */
#include "register/ui/adatmod.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "core/lekerdezes.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "register/zododomuveletek.h"

TAdatmodForm::TAdatmodForm(QSqlDatabase db, int zododoId, QWidget* parent)
    : TAlapAblak(parent), ZododoId(zododoId), m_db(db)
{
    setObjectName(QStringLiteral("AdatmodForm"));
    setWindowTitle(QStringLiteral("Csoport besorolás módosítása"));
    Fejlec(QStringLiteral("Csoport besorolás módosítása"), QStringLiteral("BigZododo"));
    auto* sor = new QHBoxLayout(Tartalom());
    sor->addWidget(new QLabel(QStringLiteral("Csoport neve:"), Tartalom()));
    DBCsoport1 = new QComboBox(Tartalom());
    DBCsoport1->setObjectName(QStringLiteral("DBCsoport1"));
    DBCsoport1->setMinimumContentsLength(30);
    sor->addWidget(DBCsoport1, 1);
    Csoport1ClearBtn = new QToolButton(Tartalom());
    Csoport1ClearBtn->setObjectName(QStringLiteral("Csoport1ClearBtn"));
    Csoport1ClearBtn->setText(QStringLiteral("×"));
    Csoport1ClearBtn->setToolTip(QStringLiteral("Kiválasztás törlése"));
    Csoport1ClearBtn->setAutoRaise(true);
    sor->addWidget(Csoport1ClearBtn);
    // The list holds no blank entry, so this button is how the user empties the choice.
    connect(Csoport1ClearBtn, &QToolButton::clicked, this, [this] { DBCsoport1->setCurrentIndex(-1); });
    RendbenGombHozzaadasa();
    MegseGombHozzaadasa();
}

void TAdatmodForm::showEvent(QShowEvent* e)
{
    if (!m_betoltve) {
        // Set before the reading, so a later show neither adds the groups twice nor overwrites a
        // choice not yet saved.
        m_betoltve = true;
        try {
            for (const TCsoportElem& cs : AdatmodCsoportok(m_db, ZododoId))
                DBCsoport1->addItem(cs.Nev, cs.Id);
            const int jelenlegi = AdatmodCsoport(m_db, ZododoId);
            // Needed for 0 as well, since Qt selects the first item added to an empty combo.
            // findData gives -1 for an id not in the list.
            DBCsoport1->setCurrentIndex(jelenlegi == 0 ? -1 : DBCsoport1->findData(jelenlegi));
        } catch (const AdatbazisHiba& h) {
            FigyelmeztetoUzenet(h.Szoveg());
        }
        DBCsoport1->setFocus();
    }
    TAlapAblak::showEvent(e);
}

void TAdatmodForm::RendbenKattintas()
{
    const int csoport = DBCsoport1->currentIndex() < 0 ? 0 : DBCsoport1->currentData().toInt();
    try {
        AdatmodMentes(m_db, ZododoId, csoport);
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(QStringLiteral("Hiba történt az adat elmentése közben!"));
        // Leaves before the base class handles OK, so a failed save is not treated as accepted and
        // the choice stays in the combo.
        return;
    }
    TAlapAblak::RendbenKattintas();
}

void TAdatmodForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QString());
}
