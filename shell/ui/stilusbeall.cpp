/*
 * Edits the print style of the invoice: the font, a row of check marks and two colours. When the
 * program shows the window, showEvent loads the stored values into the controls; RendbenKattintas
 * collects them again and closes the window only if StilusMentese succeeds. The panel ties the
 * check boxes to their keys, while the form itself handles the font and the colours. A chosen
 * colour is kept as a property of its button until the save.
 */
#include "shell/ui/stilusbeall.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/lekerdezes.h"
#include "core/report/riportbetu.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "shell/stilusbeallitas.h"
#include "shell/ui/beallitaspanel.h"

namespace {

// The window's controls on the panel that binds them to their keys.
class TStilusPanel : public TBeallitasPanel {
public:
    explicit TStilusPanel(QWidget* parent) : TBeallitasPanel("StilusPanel", parent)
    {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        const char* nevek[] = {"CBNevVastag", "CBMegjegyDolt", "CBRacsozas",           "CBSorszamozas",
                               "CBMennySum",  "CBkeret",       "CBFejlecMindenOldalon"};
        // Names and marks are paired by position, so StilusJelolok() must keep the order of nevek
        // and hold at most its seven entries.
        for (int i = 0; i < StilusJelolok().size(); ++i)
            l->addWidget(Jelolo(this, nevek[i], StilusJelolok()[i].felirat, StilusJelolok()[i].ertek));
    }
};

// Packs the colour with red in the lowest byte and blue in the third: (0xff, 0x80, 0x00) becomes
// 0x0080ff, stored as "33023". SzinbolQColor has to undo this order on the next show.
TColor TaroltSzin(const QColor& c)
{
    return static_cast<TColor>(c.red()) | (static_cast<TColor>(c.green()) << 8) | (static_cast<TColor>(c.blue()) << 16);
}

} // namespace

TStilusBeallForm::TStilusBeallForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("StilusBeallForm"));
    Fejlec(QStringLiteral("Számla stílus beállítása"), QStringLiteral("BigZododotomb"));
    auto* g = new QGridLayout(Tartalom());
    g->setContentsMargins(0, 0, 0, 0);
    BetutipusBiz = new QComboBox(Tartalom());
    BetutipusBiz->setObjectName(QStringLiteral("BetutipusBiz"));
    g->addWidget(new QLabel(QStringLiteral("Bizonylatok betűtípusa:"), Tartalom()), 0, 0);
    g->addWidget(BetutipusBiz, 0, 1);
    Panel = new TStilusPanel(Tartalom());
    g->addWidget(Panel, 1, 0, 1, 2);
    const auto doboz = [this](const char* nev) {
        auto* b = new QPushButton(Tartalom());
        b->setObjectName(QString::fromLatin1(nev));
        b->setFixedSize(60, 22);
        // The box takes the focus by click only, so Tab passes over it.
        b->setFocusPolicy(Qt::ClickFocus);
        connect(b, &QPushButton::clicked, this, [this, b] { SzinDobozKattintas(b); });
        return b;
    };
    CO_bizonylatsatir = doboz("CO_bizonylatsatir");
    CO_fizetvepecset = doboz("CO_fizetvepecset");
    g->addWidget(new QLabel(QStringLiteral("Nyomtatásnál használt satírozások színe:"), Tartalom()), 2, 0);
    g->addWidget(CO_bizonylatsatir, 2, 1, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Fizetve felirat színe:"), Tartalom()), 3, 0);
    g->addWidget(CO_fizetvepecset, 3, 1, Qt::AlignLeft);

    auto* ok = RendbenGombHozzaadasa(QStringLiteral("&Mentés"));
    ok->setObjectName(QStringLiteral("OkBtn"));
    MegseGombHozzaadasa()->setObjectName(QStringLiteral("MegseBtn"));

    SzinValasztas = [this](const QColor& szin) { return QColorDialog::getColor(szin, this); };
}

void TStilusBeallForm::showEvent(QShowEvent* e)
{
    TAlapAblak::showEvent(e);
    // A spontaneous show comes from the window system, for example when a minimised window
    // returns; loading again then would throw away unsaved changes.
    if (e->spontaneous())
        return;
    // Stays empty when the read fails: after the message the controls are filled from empty texts,
    // and the colours from 0.
    TBeallitasErtekek ertekek;
    try {
        ertekek = BeallitasErtekekBetoltese(DataModule1().MainConnection(), StilusKulcsok());
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
    }
    const QStringList betuk = BetutipusListaFeltoltes();
    // The same window can be shown more than once, and without this the fonts would be listed
    // again each time.
    BetutipusBiz->clear();
    BetutipusBiz->addItems(betuk);
    // A font that is not in the list gives index -1, which leaves the combo box without a
    // selection.
    BetutipusBiz->setCurrentIndex(
        static_cast<int>(betuk.indexOf(StilusBetutipus(betuk, ertekek.value(BizonylatFontKulcs)))));
    Panel->ErtekekPanelre(ertekek);
    SzinBeallitasa(CO_bizonylatsatir, SzinbolQColor(ertekek.value(SatirSzinKulcs).toUInt()));
    SzinBeallitasa(CO_fizetvepecset, SzinbolQColor(ertekek.value(FizetveSzinKulcs).toUInt()));
    BetutipusBiz->setFocus();
}

void TStilusBeallForm::SzinBeallitasa(QPushButton* doboz, const QColor& szin)
{
    // This property is the value that Szin() reads back for the dialog and the save; the style
    // sheet only displays it.
    doboz->setProperty("szin", szin);
    doboz->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(szin.name()));
}

QColor TStilusBeallForm::Szin(const QPushButton* doboz) const
{
    return doboz->property("szin").value<QColor>();
}

void TStilusBeallForm::SzinDobozKattintas(QPushButton* doboz)
{
    // A cancelled dialog and an empty SzinValasztas both give an invalid colour, and the box then
    // keeps its old one.
    const QColor uj = SzinValasztas ? SzinValasztas(Szin(doboz)) : QColor();
    if (uj.isValid())
        SzinBeallitasa(doboz, uj);
}

void TStilusBeallForm::RendbenKattintas()
{
    // Takes the focus from the control in use, so that whatever it does on losing focus is done
    // before the values are read.
    RendbenGomb()->setFocus();
    TBeallitasErtekek e = Panel->ErtekekPanelrol();
    e[BizonylatFontKulcs] = BetutipusBiz->currentText();
    e[SatirSzinKulcs] = QString::number(TaroltSzin(Szin(CO_bizonylatsatir)));
    e[FizetveSzinKulcs] = QString::number(TaroltSzin(Szin(CO_fizetvepecset)));
    // With neither of these marks set, the focus moves to the second one before the save is tried;
    // this alone does not stop the save.
    if (e.value(TetelnevVastagKulcs) != QStringLiteral("1") && e.value(MegjegyzesDoltKulcs) != QStringLiteral("1"))
        Panel->Vezerlo(MegjegyzesDoltKulcs)->setFocus();
    // When the save fails the window stays open with the user's input.
    if (StilusMentese(DataModule1().MainConnection(), e))
        accept();
}

void TStilusBeallForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("stilusbeall.htm"));
}
