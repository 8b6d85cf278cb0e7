/*
 * Edits the foreign names of one item in a grid with a fixed number of rows. The constructor
 * creates the rows without languages, FormShow ties each to a language id in m_nyelvek, and
 * RendbenKattintas writes the texts back through the same ids. SzotarSzerkesztes wraps this for
 * callers: it hands the form a copy of the names and takes it back only on OK.
 */
#include "core/ui/szotar.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/ui/keptar.h"
#include "core/ui/sugo.h"

using namespace Qt::StringLiterals;

// The opener may still replace this connection, because the languages are not read until the
// dialog is shown.
TSzotarForm::TSzotarForm(QWidget* parent) : TAlapAblak(parent), Kapcsolat(DataModule1().MainConnection())
{
    setObjectName(u"SzotarForm"_s);
    Fejlec(u"Megnevezés idegen nyelven"_s, u"BigSzotar"_s);
    auto* fo = new QVBoxLayout(Tartalom());
    auto* kerdes = new QLabel(u"Kérem, adja meg a fenti megnevezés idegen nyelvű fordítását:"_s, Tartalom());
    LabelForrasNyelv = new QLabel(Tartalom());
    LabelForrasNyelv->setObjectName(u"LabelForrasNyelv"_s);
    QFont vastag = LabelForrasNyelv->font();
    vastag.setBold(true);
    LabelForrasNyelv->setFont(vastag);
    fo->addWidget(kerdes);
    fo->addWidget(LabelForrasNyelv);
    auto* racs = new QGridLayout;
    fo->addLayout(racs);
    for (int i = 0; i < SorokSzama; ++i) {
        const QString n = QString::number(i + 1);
        LabelNyelv[i] = new QLabel(Tartalom());
        LabelNyelv[i]->setObjectName(u"LabelNyelv"_s + n);
        // The language names come only when shown: room for the longest of them from the start.
        LabelNyelv[i]->setMinimumWidth(90);
        EditNyelv[i] = new QLineEdit(Tartalom());
        EditNyelv[i]->setObjectName(u"EditNyelv"_s + n);
        EditNyelv[i]->setMinimumWidth(400); // wide enough for the header's title
        LabelNyelv[i]->setBuddy(EditNyelv[i]);
        SB[i] = new QToolButton(Tartalom());
        SB[i]->setObjectName(u"SB"_s + n);
        SB[i]->setToolTip(u"Forrás megnevezés beillesztése"_s);
        // Keeps the paste buttons out of the tab order, so Tab goes from edit to edit.
        SB[i]->setFocusPolicy(Qt::NoFocus);
        // The row number is captured by value because the loop variable is gone by the time of the
        // click. The label is read at the click, since the opener fills it after construction.
        connect(SB[i], &QToolButton::clicked, this, [this, i] { EditNyelv[i]->setText(LabelForrasNyelv->text()); });
        racs->addWidget(LabelNyelv[i], i, 0);
        racs->addWidget(EditNyelv[i], i, 1);
        racs->addWidget(SB[i], i, 2);
    }
    fo->addStretch();
    RendbenGombHozzaadasa();
    MegseGombHozzaadasa();
}

void TSzotarForm::FormShow()
{
    const QIcon beillesztes = KepTarForm()->Ikon(u"VagolapPaste"_s);
    const QList<TNyelv> nyelvek = IdegenNyelvek(Kapcsolat);
    for (int i = 0; i < SorokSzama; ++i) {
        SB[i]->setIcon(beillesztes);
        // With three languages, rows 0 to 2 get their ids and the rest get id 0 and are hidden.
        const bool van = i < nyelvek.size();
        m_nyelvek[i] = van ? nyelvek[i].Id : 0;
        LabelNyelv[i]->setVisible(van);
        EditNyelv[i]->setVisible(van);
        SB[i]->setVisible(van);
        if (!van)
            continue;
        LabelNyelv[i]->setText(nyelvek[i].Megnevezes + u":"_s);
        // The limit comes before the text, so a longer name is already cut when it is loaded.
        EditNyelv[i]->setMaxLength(MaxHossz);
        EditNyelv[i]->setText(Forditasok[m_nyelvek[i]]);
    }
    adjustSize();
}

void TSzotarForm::showEvent(QShowEvent* e)
{
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Refilling the rows then would overwrite what the user has typed.
    if (!e->spontaneous())
        FormShow();
    TAlapAblak::showEvent(e);
}

void TSzotarForm::RendbenKattintas()
{
    // Rows without a language are skipped, so a name whose language has no row keeps its value. A
    // cleared edit stores an empty name.
    for (int i = 0; i < SorokSzama; ++i) {
        if (m_nyelvek[i] > 0)
            Forditasok[m_nyelvek[i]] = EditNyelv[i]->text();
    }
    accept();
}

void TSzotarForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(u"szotar.htm"_s);
}

bool SzotarSzerkesztes(QWidget* szulo, QSqlDatabase db, const QString& magyarNev, int maxHossz,
                       TTorzsForditasok& forditasok)
{
    TSzotarForm f(szulo);
    f.Kapcsolat = db;
    f.MaxHossz = maxHossz;
    f.Forditasok = forditasok;
    f.LabelForrasNyelv->setText(magyarNev);
    if (f.exec() != QDialog::Accepted)
        return false;
    forditasok = f.Forditasok;
    return true;
}
