/*
 * Runs a modal dialog that asks for one discount percentage and has AtarazasFunc re-price the
 * lines of a temporary table with it. The opener fills in the table name and the decimal counts
 * before exec(), because showEvent already queries that table for the starting value. OK checks
 * the number, asks back on zero, then runs the recomputation, and hands over to the base class
 * only when that succeeded. While it runs, m_fut turns away both a second OK and any attempt to
 * close.
 */
#include "invoice/ui/bizonylatatarazas.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/ui/homokora.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "masterdata/ui/partnerszerk.h"

TBizonylatAtarazasForm::TBizonylatAtarazasForm(QSqlDatabase db, QWidget* parent) : TAlapAblak(parent), m_db(db)
{
    setObjectName(QStringLiteral("BizonylatAtarazasForm"));
    Fejlec(QStringLiteral("Kedvezmény az összes tételre"), QStringLiteral("BigAtarazas"));

    auto* fo = new QVBoxLayout(Tartalom());
    FigyelemDoboz = new QFrame(Tartalom());
    FigyelemDoboz->setObjectName(QStringLiteral("FigyelemDoboz"));
    auto* fl = new QVBoxLayout(FigyelemDoboz);
    auto* cim = new QLabel(QStringLiteral("FIGYELMEZTETÉS!"), FigyelemDoboz);
    cim->setObjectName(QStringLiteral("FigyelemCim"));
    QFont vastag = cim->font();
    vastag.setBold(true);
    cim->setFont(vastag);
    fl->addWidget(cim);
    auto* szoveg = new QLabel(QStringLiteral("Ezt a funkciót akkor használja, ha a bizonylatra már minden tételt "
                                             "felrögzített és utólag minden bizonylatsorhoz azonos kedvezményt kíván "
                                             "rendelni!"),
                              FigyelemDoboz);
    szoveg->setObjectName(QStringLiteral("FigyelemSzoveg"));
    szoveg->setWordWrap(true);
    fl->addWidget(szoveg);
    fo->addWidget(FigyelemDoboz);

    auto* sor = new QHBoxLayout;
    LabelKedvezmeny = new QLabel(QStringLiteral("Kedvezmény %-os mértéke:"), Tartalom());
    // The public member is a plain QLineEdit pointer, but Kedvezmeny() and showEvent cast it back
    // to TKedvezmenyMezo, so the object made here must stay of that type.
    auto* mezo = new TKedvezmenyMezo(Tartalom());
    EditKedvezmeny = mezo;
    EditKedvezmeny->setObjectName(QStringLiteral("EditKedvezmeny"));
    EditKedvezmeny->setToolTip(QStringLiteral("(Felár megadásához használjon mínusz előjelet!)"));
    // Room for the longest value at the lower bound, with two decimals and the percent sign, plus
    // 16 pixels of margin.
    EditKedvezmeny->setMinimumWidth(EditKedvezmeny->fontMetrics().horizontalAdvance(QStringLiteral("-10000,00%")) + 16);
    LabelKedvezmeny->setBuddy(EditKedvezmeny);
    sor->addWidget(LabelKedvezmeny);
    sor->addWidget(EditKedvezmeny);
    sor->addStretch();
    fo->addLayout(sor);
    fo->addStretch();

    RendbenGombHozzaadasa();
    MegseGombHozzaadasa();
    setMinimumWidth(420);
}

Decimal TBizonylatAtarazasForm::Kedvezmeny() const
{
    // Only the lower end is clamped: -20000 becomes -10000, while 150 comes back unchanged so that
    // the check in RendbenKattintas can refuse it with a message.
    const Decimal d = static_cast<const TKedvezmenyMezo*>(EditKedvezmeny)->Ertek();
    return d < BizonylatAtarazasMinimum ? BizonylatAtarazasMinimum : d;
}

void TBizonylatAtarazasForm::SzinekBeallitasa()
{
    TAlapAblak::SzinekBeallitasa();
    // QLabel is itself a QFrame, so the selector names the object; a bare QFrame rule would draw
    // the dotted border around both labels as well.
    FigyelemDoboz->setStyleSheet(
        QStringLiteral("QFrame#FigyelemDoboz { background-color: %1; border: 1px dotted %2; }")
            .arg(SzinbolQColor(Main().SzinFigyelemHatter).name(), SzinbolQColor(Main().SzinFigyelemKeret).name()));
}

void TBizonylatAtarazasForm::showEvent(QShowEvent* e)
{
    auto* mezo = static_cast<TKedvezmenyMezo*>(EditKedvezmeny);
    // Zero goes in first, so a failed query leaves a defined value in the box rather than that of
    // an earlier showing.
    mezo->SetErtek(Decimal());
    try {
        mezo->SetErtek(BizonylatAtarazasKezdoKedvezmeny(m_db, TempTablaNev));
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
    }
    TAlapAblak::showEvent(e);
    EditKedvezmeny->setFocus();
    EditKedvezmeny->selectAll();
}

void TBizonylatAtarazasForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("bizonylatatarazas.htm"));
}

void TBizonylatAtarazasForm::RendbenKattintas()
{
    if (m_fut)
        return;
    // Taking the focus from the box delivers its focus-out event before the value is read.
    RendbenGomb()->setFocus();
    const Decimal d = Kedvezmeny();
    const QString hiba = BizonylatAtarazasEllenorzes(d);
    if (!hiba.isEmpty()) {
        FigyelmeztetoUzenet(hiba);
        EditKedvezmeny->setFocus();
        EditKedvezmeny->selectAll();
        return;
    }
    // Yes takes every discount off the lines: No is the safe default.
    if (d.IsZero() && !IgenNemKerdes(QStringLiteral("Kérdés"), BizonylatAtarazasNullaKerdes, AlapValasz::Nem))
        return;
    TBizonylatAtarazasEredmeny eredmeny;
    m_fut = true;
    // A database error and an unsuccessful result share one path: the exception only resets the
    // result, and the Sikeres check below reports both with the same message.
    try {
        Homokora h;
        TBizonylatAtarazas b;
        b.Kedvezmeny = d;
        b.TizedesEar = TizedesEar;
        b.TizedesResz = TizedesResz;
        b.Brutto = BizonylatAtarazasBruttoMod(m_db);
        eredmeny = AtarazasFunc(m_db, TempTablaNev, b);
    } catch (const AdatbazisHiba&) {
        eredmeny = {};
    }
    m_fut = false;
    if (!eredmeny.Sikeres) {
        FigyelmeztetoUzenet(BizonylatAtarazasHiba);
        return;
    }
    // Lines that refuse a discount are reported but do not count as a failure, so the dialog still
    // closes as accepted.
    if (eredmeny.TiltottSorok > 0)
        FigyelmeztetoUzenet(BizonylatAtarazasTiltottUzenet(eredmeny.TiltottSorok));
    TAlapAblak::RendbenKattintas();
}

// QDialog sends accept() and reject() through done(), so this one check covers OK, Cancel and Esc.
void TBizonylatAtarazasForm::done(int eredmeny)
{
    // The recomputation runs to its end before the dialog may close.
    if (m_fut)
        return;
    TAlapAblak::done(eredmeny);
}

bool BizonylatAtarazasMeghivasa(QSqlDatabase db, const QString& tempTabla, int tizedesEar, int tizedesResz,
                                QWidget* szulo)
{
    if (!BizonylatAtarazasIndithato(db, tempTabla))
        return false;
    TBizonylatAtarazasForm f(db, szulo);
    f.TempTablaNev = tempTabla;
    f.TizedesEar = tizedesEar;
    f.TizedesResz = tizedesResz;
    f.exec();
    return true;
}
