/*
 * Carries settings between a key-value map and Qt controls through the binding list m_kotesek.
 * Jelolo, Valaszto and Mezo create a control and append its binding, so a panel has to build its
 * controls before ErtekekPanelre fills them. ErtekekPanelrol walks the same list over a copy of
 * the loaded map, and Csoport and Sor take care of framing and layout.
 */
#include "shell/ui/beallitaspanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

TBeallitasPanel::TBeallitasPanel(const char* nev, QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(nev));
}

void TBeallitasPanel::ErtekekPanelre(const TBeallitasErtekek& ertekek)
{
    m_betoltott = ertekek;
    for (const Kotes& k : m_kotesek) {
        const QString e = ertekek.value(k.kulcs);
        // Only the exact text "1" ticks the box; "0" and everything else clear it.
        if (k.jelolo)
            k.jelolo->setChecked(e == QStringLiteral("1"));
        else if (k.valaszto)
            k.valaszto->setCurrentIndex(k.lista->Index(e));
        else if (k.mezo)
            k.mezo->setText(e);
    }
}

TBeallitasErtekek TBeallitasPanel::ErtekekPanelrol() const
{
    TBeallitasErtekek e = m_betoltott;
    // If a key is bound twice, the control added last decides the value here, while Vezerlo
    // returns the first one.
    for (const Kotes& k : m_kotesek) {
        if (k.jelolo)
            e[k.kulcs] = Jelzo(k.jelolo->isChecked());
        else if (k.valaszto)
            e[k.kulcs] = k.lista->Ertek(k.valaszto->currentIndex());
        else if (k.mezo)
            e[k.kulcs] = k.mezo->text().trimmed();
    }
    return e;
}

QWidget* TBeallitasPanel::Vezerlo(const QString& kulcs) const
{
    for (const Kotes& k : m_kotesek) {
        if (k.kulcs == kulcs)
            return k.jelolo     ? static_cast<QWidget*>(k.jelolo)
                   : k.valaszto ? static_cast<QWidget*>(k.valaszto)
                                : static_cast<QWidget*>(k.mezo);
    }
    return nullptr;
}

QCheckBox* TBeallitasPanel::Jelolo(QWidget* szulo, const char* nev, const QString& kulcs, const QString& felirat)
{
    auto* c = new QCheckBox(felirat, szulo);
    c->setObjectName(QString::fromLatin1(nev));
    m_kotesek.append(Kotes{kulcs, c});
    return c;
}

QComboBox* TBeallitasPanel::Valaszto(QWidget* szulo, const char* nev, const QString& kulcs, const TValasztoLista& lista)
{
    auto* c = new QComboBox(szulo);
    c->setObjectName(QString::fromLatin1(nev));
    c->addItems(lista.Feliratok());
    // The address of the list is stored, not a copy, so the list has to outlive the panel; a
    // temporary would leave the pointer dangling.
    m_kotesek.append(Kotes{kulcs, nullptr, c, &lista});
    return c;
}

QLineEdit* TBeallitasPanel::Mezo(QWidget* szulo, const char* nev, const QString& kulcs, int hossz)
{
    auto* e = new QLineEdit(szulo);
    e->setObjectName(QString::fromLatin1(nev));
    e->setMaxLength(hossz);
    m_kotesek.append(Kotes{kulcs, nullptr, nullptr, nullptr, e});
    return e;
}

QLineEdit* TBeallitasPanel::Szamjegy(QGridLayout* g, const char* nev, const QString& kulcs, const QString& felirat,
                                     const QString& megjegyzes)
{
    auto* sor = new QWidget(g->parentWidget());
    auto* l = new QHBoxLayout(sor);
    l->setContentsMargins(0, 0, 0, 0);
    QLineEdit* e = Mezo(sor, nev, kulcs, 1);
    // Together with the one-character limit this lets the user type a single digit from 0 to 9; a
    // field left empty is still read back as empty text.
    e->setValidator(new QIntValidator(0, 9, e));
    e->setMaximumWidth(40);
    l->addWidget(e);
    l->addWidget(new QLabel(megjegyzes, sor));
    l->addStretch(1);
    Sor(g, felirat, sor);
    return e;
}

QGroupBox* TBeallitasPanel::Csoport(const char* nev, const QString& felirat)
{
    auto* g = new QGroupBox(felirat, this);
    g->setObjectName(QString::fromLatin1(nev));
    return g;
}

void TBeallitasPanel::Sor(QGridLayout* g, const QString& felirat, QWidget* mezo)
{
    // Taken before the caption is added, since that raises the count. Qt reports one row even for
    // an empty grid, so the first pair lands on row 1.
    const int sor = g->rowCount();
    auto* c = new QLabel(felirat);
    c->setBuddy(mezo);
    g->addWidget(c, sor, 0);
    g->addWidget(mezo, sor, 1);
}
