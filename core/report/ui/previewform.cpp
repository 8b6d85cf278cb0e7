/*
 * Shows ready-made page images below each other in a scrolling dialog. SetOldalak fills it,
 * ElokepMod decides at each showing whether the settings button is visible, and only the closing
 * button is enabled. The program reaches its one window through PreviewForm, after SetPreviewForm
 * has registered it.
 */
#include "core/report/ui/previewform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/ui/egypeldany.h"

TPreviewForm* PreviewForm()
{
    return TEgyPeldany<TPreviewForm>::Peldany();
}
void SetPreviewForm(TPreviewForm* f)
{
    TEgyPeldany<TPreviewForm>::Beallitas(f);
}

TPreviewForm::TPreviewForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("Nyomtatási előkép"));
    resize(900, 700);

    m_terulet = new QScrollArea(this);
    m_terulet->setWidgetResizable(true);
    m_terulet->setAlignment(Qt::AlignHCenter);
    m_lapok = new QWidget;
    m_lapLayout = new QVBoxLayout(m_lapok);
    m_lapLayout->setAlignment(Qt::AlignHCenter);
    m_terulet->setWidget(m_lapok);

    BeallitasokGomb = new QPushButton(QStringLiteral("&Beállítások"), this);
    PDFGomb = new QPushButton(QStringLiteral("&PDF készítés"), this);
    NyomtatasGomb = new QPushButton(QStringLiteral("Nyomtatás"), this);
    NyomtatasGomb->setShortcut(QKeySequence(Qt::Key_F9));
    auto* bezar = new QPushButton(QStringLiteral("Bezárás"), this);
    connect(bezar, &QPushButton::clicked, this, &QDialog::reject);
    // Printing and PDF export come with the report layer; until then the buttons say so by
    // being disabled.
    for (QPushButton* b : {BeallitasokGomb, PDFGomb, NyomtatasGomb})
        b->setEnabled(false);

    auto* gombok = new QHBoxLayout;
    gombok->addWidget(BeallitasokGomb);
    gombok->addWidget(PDFGomb);
    gombok->addWidget(NyomtatasGomb);
    gombok->addStretch(1);
    gombok->addWidget(bezar);

    auto* l = new QVBoxLayout(this);
    l->addWidget(m_terulet, 1);
    l->addLayout(gombok);
}

// Replaces all pages shown so far; an empty list leaves the area blank.
void TPreviewForm::SetOldalak(const QList<QImage>& oldalak)
{
    m_oldalak = oldalak;
    while (QLayoutItem* it = m_lapLayout->takeAt(0)) {
        // takeAt hands over only the layout item. The label still belongs to the page widget, so
        // it is deleted separately, or old pages would stay on screen.
        delete it->widget();
        delete it;
    }
    for (const QImage& lap : oldalak) {
        auto* l = new QLabel;
        l->setPixmap(QPixmap::fromImage(lap));
        l->setFrameShape(QFrame::Box);
        m_lapLayout->addWidget(l);
    }
}

void TPreviewForm::showEvent(QShowEvent* e)
{
    // Evaluated only when the window is shown, so ElokepMod must be set before that; a later
    // change has no effect until the next showing.
    const bool beallitasok = ElokepMod == 3;
    BeallitasokGomb->setVisible(beallitasok);
    PDFGomb->setVisible(true);
    NyomtatasGomb->setVisible(true);
    QDialog::showEvent(e);
}
