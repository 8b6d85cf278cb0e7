/*
 * Builds a settings panel whose controls are tied to one ordered key list, then loads them from
 * the main database connection and saves them back. Inherited helpers pair the ordinary fields
 * with their keys, and the base class moves those values in both directions. The two price
 * multipliers stay outside that pairing, because they are shown as percentages and converted on
 * each load and save. Mentes gathers the values, saves them, refills the panel from the result and
 * puts the focus on the field the save named.
 */
#include "shell/ui/beallitaspanelaltalanos.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "masterdata/termekszerklogika.h"
#include "masterdata/ui/termeknyilv.h"
#include "shell/altbeallitas.h"

TAltBeallPanel::TAltBeallPanel(QWidget* parent) : TBeallitasPanel("AltBeallPanel", parent)
{
    const QList<TBeallitasKulcs>& k = AltBeallKulcsok();
    // Keys are taken by position: 0 for the decimals, 1 and 2 for partners, 3 to 8 for products, 9
    // to 11 for price names. Reordering the list would silently tie controls to other settings.
    const auto kulcs = [&k](int i) { return k[i].kulcs; };

    auto* tizedes = Csoport("TizedesCsoport", QStringLiteral("Tizedes beállítások"));
    auto* tg = new QGridLayout(tizedes);
    EditMennyiTizedes = Szamjegy(tg, "EditMennyiTizedes", kulcs(0), QStringLiteral("Mennyiség tizedesek száma:"),
                                 QStringLiteral("(állítható 0-6-ig)"));
    auto* megj = new QLabel(QStringLiteral("(Az összegekhez tartozó tizedes beállításokat a főképernyőn a Törzsadatok "
                                           "gombra kattintva pénznemenként lehet meghatározni!)"),
                            tizedes);
    megj->setWordWrap(true);
    tg->addWidget(megj, tg->rowCount(), 0, 1, 2);

    auto* partner = Csoport("PartnerCsoport", QStringLiteral("Partnernyilvántartás"));
    auto* pg = new QGridLayout(partner);
    Sor(pg, QStringLiteral("Alapértelmezett ország:"), Mezo(partner, "alaporszag", kulcs(1), 40));
    pg->addWidget(Jelolo(partner, "CBMaganszemely", kulcs(2),
                         QStringLiteral("Az alapértelmezett partnertípus legyen: \"Magánszemély\"")),
                  pg->rowCount(), 0, 1, 2);

    auto* termek = Csoport("TermekCsoport", QStringLiteral("Szolgáltatás/cikk nyilvántartás"));
    auto* cg = new QGridLayout(termek);
    alapmee = Mezo(termek, "alapmee", kulcs(3), 5);
    alapmee->setMaximumWidth(80);
    Sor(cg, QStringLiteral("Alapértelmezett mennyiségi egység:"), alapmee);
    const char* nevek[] = {"CBBruttosAr", "CBVtszRogzit", "CBTermekkodRogzit", "CBAzonosTermekkodTilt",
                           "CBAzonosTermeknevTilt"};
    const char16_t* feliratok[] = {u"Bruttó szerinti árképzés", u"Vtsz/Szj/Teszor szám rögzítése",
                                   u"Termékkód rögzítése (pl. vonalkód)", u"Ne engedjen felvinni azonos termékkódot",
                                   u"Ne engedjen felvinni azonos megnevezést"};
    // Box i takes key 4 + i, so CBBruttosAr uses key 4 and CBAzonosTermeknevTilt key 8. Names,
    // captions and keys must keep the same order.
    for (int i = 0; i < 5; ++i)
        cg->addWidget(Jelolo(termek, nevek[i], kulcs(4 + i), QString::fromUtf16(feliratok[i])), cg->rowCount(), 0, 1,
                      2);

    auto* arak = Csoport("EgysegarCsoport", QStringLiteral("Egységárak"));
    auto* ag = new QGridLayout(arak);
    const char* earNevek[] = {"EditEARNEV1", "EditEARNEV2", "EditEARNEV3"};
    for (int i = 0; i < 3; ++i)
        Sor(ag, QStringLiteral("%1. egységár elnevezése:").arg(i + 1), Mezo(arak, earNevek[i], kulcs(9 + i), 15));
    ag->addWidget(new QLabel(QStringLiteral("Árszorzók:"), arak), 0, 2);
    ag->addWidget(new QLabel(QStringLiteral("Alapár = 100%"), arak), 1, 2);
    // The loop goes over the addresses of the members, since the pointers themselves are still
    // null and are assigned here.
    for (QDoubleSpinBox** s : {&EditArszorzo2, &EditArszorzo3}) {
        *s = new QDoubleSpinBox(arak);
        (*s)->setRange(-999.99, 999.99);
        (*s)->setDecimals(2);
        (*s)->setSuffix(QStringLiteral(" %"));
        (*s)->setLocale(QLocale(QLocale::Hungarian));
    }
    EditArszorzo2->setObjectName(QStringLiteral("EditArszorzo2"));
    EditArszorzo3->setObjectName(QStringLiteral("EditArszorzo3"));
    // Each multiplier beside the name of its price.
    ag->addWidget(EditArszorzo2, 2, 2);
    ag->addWidget(EditArszorzo3, 3, 2);

    auto* l = new QGridLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(tizedes, 0, 0);
    l->addWidget(partner, 1, 0);
    l->addWidget(termek, 0, 1, 2, 1);
    l->addWidget(arak, 2, 0, 1, 2);

    TermekNyilvantartas = [](QWidget* hivo, const QString& preset) { TermeknyilvantartasMegnyitasa(hivo, preset, {}); };
    hide();
}

void TAltBeallPanel::Betoltes()
{
    // The read comes before any control is touched, so when it throws the panel still shows its
    // earlier contents.
    const TBeallitasErtekek e = BeallitasErtekekBetoltese(DataModule1().MainConnection(), AltBeallKulcsok());
    ErtekekPanelre(e);
    EditArszorzo2->setValue(ArszorzoSzazalek(e.value(Arszorzo2Kulcs)).ToDouble());
    EditArszorzo3->setValue(ArszorzoSzazalek(e.value(Arszorzo3Kulcs)).ToDouble());
    alapmee->setFocus();
}

bool TAltBeallPanel::Mentes()
{
    TBeallitasErtekek e = ErtekekPanelrol();
    // The multipliers are added by hand and must be in the set before AltBeallMentese receives it.
    e[Arszorzo2Kulcs] = ArszorzoTarolva(EditArszorzo2->value());
    e[Arszorzo3Kulcs] = ArszorzoTarolva(EditArszorzo3->value());
    const TAltBeallEredmeny r = AltBeallMentese(DataModule1().MainConnection(), e);
    // The refilled names show what was saved.
    ErtekekPanelre(e);
    // The multipliers are matched by key first, because they were not created through the helpers
    // that pair a control with its key.
    if (r.HibasKulcs == Arszorzo2Kulcs)
        EditArszorzo2->setFocus();
    else if (r.HibasKulcs == Arszorzo3Kulcs)
        EditArszorzo3->setFocus();
    else if (QWidget* w = Vezerlo(r.HibasKulcs))
        w->setFocus();
    // This does not depend on Sikeres: whenever a filter comes back, the register opens over the
    // settings window before the result is returned.
    if (!r.TermekSzuro.isEmpty() && TermekNyilvantartas)
        TermekNyilvantartas(window(), r.TermekSzuro);
    return r.Sikeres;
}
