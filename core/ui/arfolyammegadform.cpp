/*
 * Builds and runs the modal prompt for the one or two exchange rates that a currency change needs.
 * Each show rebuilds m_kerdes from the public input fields and fills the labels and edits from it;
 * OK turns the edit texts back into numbers and keeps the factor in m_eredmeny for the caller. The
 * inputs must therefore be set before the window is shown, as ArfolyamMegadas does. Recording a
 * new rate goes through the callbacks ArfolyamRogzito, UjArfolyamJog and Ma, which can be replaced
 * from outside.
 */
#include "core/ui/arfolyammegadform.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/jogosultsag.h"
#include "core/mainallapot.h"
#include "core/szamrutinok.h"
#include "core/ui/keptar.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"

TArfolyammegadForm::TArfolyammegadForm(QSqlDatabase db, QWidget* parent) : TAlapAblak(parent), m_db(db)
{
    setObjectName(QStringLiteral("ArfolyammegadForm"));
    Fejlec(QStringLiteral("Árfolyam megadása"), QStringLiteral("BigAtarazas"));
    UjArfolyamJog = [] { return JogosultsagEllenorzes(QStringLiteral("ARFOLYAM_UJ")); };
    Ma = [] { return QDate::currentDate(); };

    auto* fo = new QVBoxLayout(Tartalom());
    Szoveg = new QLabel(QStringLiteral("Kérem, adja meg az átszámításhoz alkalmazni kívánt árfolyamot!"), Tartalom());
    fo->addWidget(Szoveg);
    auto* g = new QGridLayout;
    fo->addLayout(g);
    // Digits, blanks between the thousands and four decimals: a "-" never gets in.
    auto* ellenor = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9 \u00a0]{0,9}([,.][0-9]{0,4})?")), this);
    // Builds one grid row and hands its widgets back through the pointer references, so both sets
    // of members are filled by the same code.
    auto sor = [&](int i, QLabel*& felirat, QLineEdit*& edit, QToolButton*& gomb) {
        felirat = new QLabel(Tartalom());
        edit = new QLineEdit(Tartalom());
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setValidator(ellenor);
        gomb = new QToolButton(Tartalom());
        gomb->setIcon(Ikon(QStringLiteral("smuj")));
        gomb->setToolTip(QStringLiteral("Árfolyam rögzítése"));
        g->addWidget(felirat, i, 0);
        g->addWidget(edit, i, 1);
        g->addWidget(gomb, i, 2);
    };
    sor(0, LabelArfolyam1, EditArfolyam1, UjArfolyamBtn1);
    sor(1, LabelArfolyam2, EditArfolyam2, UjArfolyamBtn2);
    fo->addStretch();
    RendbenGombHozzaadasa();
    MegseGombHozzaadasa();

    // The currency is read from m_kerdes at the click, because the question does not exist yet in
    // the constructor and may change with each show.
    connect(UjArfolyamBtn1, &QToolButton::clicked, this,
            [this] { ArfolyamRogzitesMeghivasa(EditArfolyam1, m_kerdes.Deviza1); });
    connect(UjArfolyamBtn2, &QToolButton::clicked, this,
            [this] { ArfolyamRogzitesMeghivasa(EditArfolyam2, m_kerdes.Deviza2); });
}

Decimal TArfolyammegadForm::Ertek(const QLineEdit* edit)
{
    // Text that cannot be read as a rate becomes Decimal(), the value RendbenKattintas compares
    // with when it looks for the missing rate.
    return ArfolyamSzovegbol(edit->text()).value_or(Decimal());
}

void TArfolyammegadForm::Kiiras(QLineEdit* edit, const Decimal& ertek)
{
    // Four decimals, as many as the validator lets in: 400 is shown as "400,0000".
    edit->setText(SzamFormazas(4, ertek));
}

void TArfolyammegadForm::showEvent(QShowEvent* e)
{
    // An answer from an earlier show is dropped, so Cancel after reopening cannot leave the old
    // factor behind.
    m_eredmeny.reset();
    m_kerdes = ArfolyamKerdesOsszeallitasa(m_db, RegiDevizanem, UjDevizanem, ArfolyamSzabaly, ArfolyamDatum,
                                           Main().FoDevizaNev);
    LabelArfolyam1->setText(m_kerdes.Felirat1);
    Kiiras(EditArfolyam1, m_kerdes.Ertek1);
    EditArfolyam1->setToolTip(m_kerdes.Deviza1);
    const bool ket = m_kerdes.KetArfolyam();
    for (QWidget* w : std::initializer_list<QWidget*>{LabelArfolyam2, EditArfolyam2, UjArfolyamBtn2})
        w->setVisible(ket);
    if (ket) {
        LabelArfolyam2->setText(m_kerdes.Felirat2);
        Kiiras(EditArfolyam2, m_kerdes.Ertek2);
        EditArfolyam2->setToolTip(m_kerdes.Deviza2);
    }
    // A std::function is true only when something was assigned to it, so the recorder must be set
    // before the show.
    UjArfolyamBtn1->setEnabled(bool(ArfolyamRogzito));
    UjArfolyamBtn2->setEnabled(bool(ArfolyamRogzito));
    TAlapAblak::showEvent(e);
    EditArfolyam1->setFocus();
}

void TArfolyammegadForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("arfolyammegad.htm"));
}

void TArfolyammegadForm::RendbenKattintas()
{
    const std::optional<ArfolyamEredmeny> r = ArfolyamSzorzo(m_kerdes, Ertek(EditArfolyam1), Ertek(EditArfolyam2));
    if (!r) {
        // A factor of 0 would turn every price into 0: the window stays open.
        FigyelmeztetoUzenet(NullaArfolyamUzenet);
        // The first rate is blamed when it is not above 0, otherwise the second: 0 and 360 select
        // the first edit, 400 and 0 the second.
        QLineEdit* hianyzo = Ertek(EditArfolyam1) <= Decimal() ? EditArfolyam1 : EditArfolyam2;
        hianyzo->setFocus();
        hianyzo->selectAll();
        return;
    }
    // Stored before the base class handles OK, so the answer is ready when exec() returns.
    m_eredmeny = r;
    TAlapAblak::RendbenKattintas();
}

void TArfolyammegadForm::ArfolyamRogzitesMeghivasa(QLineEdit* edit, const QString& deviza)
{
    // The recorder is tested first, so the right is not asked, with its message, when there is
    // nothing to open.
    if (!ArfolyamRogzito || !UjArfolyamJog())
        return;
    if (!UjArfolyamRogzitheto(ArfolyamDatum, Ma())) {
        FigyelmeztetoUzenet(JovobeliArfolyamUzenet);
        return;
    }
    // The recorder starts from the typed value; when it returns nothing, the edit keeps its text.
    if (const std::optional<Decimal> uj = ArfolyamRogzito(deviza, ArfolyamDatum, Ertek(edit), this))
        Kiiras(edit, *uj);
}

std::optional<ArfolyamEredmeny> ArfolyamMegadas(QSqlDatabase db, const QString& regiDeviza, const QString& ujDeviza,
                                                const QString& szabaly, const QDate& datum, QWidget* szulo,
                                                const UjArfolyamRogzito& rogzito)
{
    TArfolyammegadForm f(db, szulo);
    f.RegiDevizanem = regiDeviza;
    f.UjDevizanem = ujDeviza;
    f.ArfolyamSzabaly = szabaly;
    f.ArfolyamDatum = datum;
    f.ArfolyamRogzito = rogzito;
    if (f.exec() != QDialog::Accepted)
        return std::nullopt;
    return f.Arfolyam();
}
