/*
 * Supplies the shared parts of bulk-change windows: a scope choice between all items and the
 * filtered list, and a guarded run during which done() refuses to close the window.
 */
#include "masterdata/ui/termektomeges.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/ui/folyamatban.h"

TTermekTomegesAblak::TTermekTomegesAblak(QSqlDatabase db, bool szurtLista, QWidget* parent)
    : TAlapAblak(parent), m_db(db), m_szurtLista(szurtLista)
{}

// Neither button is checked yet; HataskorBeallitas does that and needs both to exist.
QGroupBox* TTermekTomegesAblak::HataskorKeszites()
{
    auto* hatas = new QGroupBox(QStringLiteral("Módosítás hatásköre:"), Tartalom());
    auto* hl = new QVBoxLayout(hatas);
    RB1 = new QRadioButton(QStringLiteral("Összes tétel"), hatas);
    RB1->setObjectName(QStringLiteral("RB1"));
    RB2 = new QRadioButton(QStringLiteral("Csak a jelenleg beszűrt listában"), hatas);
    RB2->setObjectName(QStringLiteral("RB2"));
    hl->addWidget(RB1);
    hl->addWidget(RB2);
    return hatas;
}

void TTermekTomegesAblak::HataskorBeallitas()
{
    (m_szurtLista ? RB2 : RB1)->setChecked(true);
}

void TTermekTomegesAblak::Futtatas(const std::function<void(FolyamatbanMunka&)>& munka)
{
    m_fut = true;
    try {
        FolyamatbanMunka m(this);
        munka(m);
    } catch (...) {
        // Reset on failure too, otherwise done() would block closing for good; the exception still
        // reaches the caller.
        m_fut = false;
        throw;
    }
    m_fut = false;
}

void TTermekTomegesAblak::done(int eredmeny)
{
    // No closing while the products are being changed.
    if (m_fut)
        return;
    TAlapAblak::done(eredmeny);
}
