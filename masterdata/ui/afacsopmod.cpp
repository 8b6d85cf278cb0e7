/*
 * Window that moves products from one VAT rate to another. Each showing reloads both rate lists
 * and starts with no rate chosen and the net price kept. On confirmation the lists are read again,
 * the choices are gathered into one settings value, that value is checked against the database,
 * and only then is the change run through Futtatas. A failed check leaves the window open with the
 * focus on the combo at fault.
 */
#include "masterdata/ui/afacsopmod.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/ui/folyamatban.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "masterdata/torzslistak.h"

TAfacsopmodForm::TAfacsopmodForm(QSqlDatabase db, bool szurtLista, QWidget* parent)
    : TTermekTomegesAblak(db, szurtLista, parent)
{
    setObjectName(QStringLiteral("AfacsopmodForm"));
    Fejlec(QStringLiteral("ÁFA kulcs csoportos módosítása"), QStringLiteral("BigAtarazas"));

    auto* fo = new QVBoxLayout(Tartalom());
    auto* f = new QFormLayout;
    fo->addLayout(f);
    Afakulcsrol = new QComboBox(Tartalom());
    Afakulcsrol->setObjectName(QStringLiteral("Afakulcsrol"));
    Afakulcsra = new QComboBox(Tartalom());
    Afakulcsra->setObjectName(QStringLiteral("Afakulcsra"));
    f->addRow(QStringLiteral("Ezt az ÁFA kulcsot szeretném módosítani...:"), Afakulcsrol);
    f->addRow(QStringLiteral("...erre az ÁFA kulcsra:"), Afakulcsra);

    fo->addWidget(HataskorKeszites());

    auto* m = new QFormLayout;
    fo->addLayout(m);
    BruttoModeCombo = new QComboBox(Tartalom());
    BruttoModeCombo->setObjectName(QStringLiteral("BruttoModeCombo"));
    // The order matters: Beallitas() takes index 1 as "gross price stays", and showEvent()
    // preselects index 0.
    BruttoModeCombo->addItems(
        {QStringLiteral("Nettó ár maradjon változatlan"), QStringLiteral("Bruttó ár maradjon változatlan")});
    m->addRow(QStringLiteral("Árak újraszámításának módja:"), BruttoModeCombo);
    fo->addStretch();

    RendbenGombHozzaadasa();
    MegseGombHozzaadasa();
}

void TAfacsopmodForm::ListakMegnyitasa()
{
    // The chosen ids are saved before the refill; with nothing chosen, currentData() is invalid
    // and toInt() gives 0.
    const int regi = Afakulcsrol->currentData().toInt();
    const int uj = Afakulcsra->currentData().toInt();
    QList<TValasztoElem> kulcsok;
    try {
        kulcsok = AfakulcsValasztek(m_db, 0, 0);
    } catch (const AdatbazisHiba& h) {
        // After a failed read kulcsok stays empty, so both combos end up empty and Beallitas()
        // reports 0 for each rate.
        FigyelmeztetoUzenet(h.Szoveg());
    }
    for (auto [combo, id] : {std::pair{Afakulcsrol, regi}, std::pair{Afakulcsra, uj}}) {
        // Keeps the clearing and refilling from emitting the combo's change signals.
        const QSignalBlocker b(combo);
        combo->clear();
        for (const TValasztoElem& e : kulcsok)
            combo->addItem(e.Megnevezes, e.Id);
        // Qt selects the first item added to an empty combo, so the index must be set explicitly.
        // If rate 5 was chosen and is gone, findData(5) gives -1 and the combo shows no choice.
        combo->setCurrentIndex(combo->findData(id));
    }
}

void TAfacsopmodForm::showEvent(QShowEvent* e)
{
    ListakMegnyitasa();
    // ListakMegnyitasa() restores earlier choices, so they are cleared after it, not before.
    Afakulcsrol->setCurrentIndex(-1);
    Afakulcsra->setCurrentIndex(-1);
    BruttoModeCombo->setCurrentIndex(0);
    HataskorBeallitas();
    TAlapAblak::showEvent(e);
    Afakulcsrol->setFocus();
}

TAfacsopmodBeallitas TAfacsopmodForm::Beallitas() const
{
    TAfacsopmodBeallitas b;
    b.RegiAfakod = Afakulcsrol->currentData().toInt();
    b.UjAfakod = Afakulcsra->currentData().toInt();
    b.CsakSzurtLista = RB2->isChecked();
    b.BruttoMarad = BruttoModeCombo->currentIndex() == 1;
    b.Tizedes = Main().FoDevizaTizedesEar;
    return b;
}

void TAfacsopmodForm::RendbenKattintas()
{
    // The lists are read again: a rate deleted meanwhile is no longer chosen.
    ListakMegnyitasa();
    // Taken once, so the check and the change work with the same values.
    const TAfacsopmodBeallitas b = Beallitas();
    TAfacsopmodEllenorzes ell;
    try {
        ell = AfacsopmodEllenorzes(m_db, b.RegiAfakod, b.UjAfakod);
    } catch (const AdatbazisHiba& h) {
        FigyelmeztetoUzenet(h.Szoveg());
        return;
    }
    if (ell.Hely != AfacsopmodHibaHely::Nincs) {
        FigyelmeztetoUzenet(ell.Uzenet);
        (ell.Hely == AfacsopmodHibaHely::Regi ? Afakulcsrol : Afakulcsra)->setFocus();
        return;
    }
    TAfacsopmodEredmeny r;
    // The lambda fills r by reference; the base handler runs only if r reports success.
    Futtatas([&](FolyamatbanMunka&) { r = AfakulcsCsoportosModositasa(m_db, b); });
    if (r.Sikeres)
        TAlapAblak::RendbenKattintas();
}

void TAfacsopmodForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("termek_csopafakulcs.htm"));
}
