/*
 * Builds a settings page for invoicing and carries its values, two language choices and a logo
 * picture between the database and the controls. Betoltes must run before Mentes, since it fills
 * the language lists and reads the current logo into m_logo. Loading, deleting or stretching a
 * picture changes only the members and the preview, which LogoMutatasa redraws from m_logo and
 * m_nyujtott; the logo is handed over for storing in Mentes. The windows and the file dialog are
 * opened through replaceable functions that the constructor presets.
 */
#include "shell/ui/beallitaspanelzododozas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/uzenet.h"
#include "shell/ui/bizonylattomb.h"
#include "shell/ui/mainform.h"
#include "shell/ui/stilusbeall.h"
#include "shell/zododozasbeallitas.h"

namespace {

// Both the fixed size of the preview and the limit above which LogoBetoltese tells the user that
// only a part is seen.
constexpr QSize kElokep(200, 110);

} // namespace

// The controls are tied to settings by their position in ZododozasKulcsok(), so the order of that
// list is a contract: an entry inserted in the middle would shift the later controls onto other
// settings.
TZododozasPanel::TZododozasPanel(QWidget* parent) : TBeallitasPanel("ZododozasPanel", parent)
{
    const QList<TBeallitasKulcs>& k = ZododozasKulcsok();
    // Positions 1 to 8 and 11 to 26 are used here, so the list needs at least 27 entries. The
    // lambda holds a reference to a local and must not outlive the constructor.
    const auto kulcs = [&k](int i) { return k[i].kulcs; };

    ZododozasCsoport = Csoport("ZododozasCsoport", QStringLiteral("Számlázási beállítások"));
    auto* zg = new QGridLayout(ZododozasCsoport);
    CBZododoKelteModosithato = Jelolo(ZododozasCsoport, "CBZododoKelteModosithato", kulcs(1),
                                      QStringLiteral("Számla kelte módosítható"));
    zg->addWidget(CBZododoKelteModosithato, 0, 0, 1, 2);
    const char* jeloloNevek[] = {"CBZododoMentes", "CBPartnertorzshasznalat", "CBTermektorzshasznalat"};
    const char16_t* jeloloFeliratok[] = {u"Számla félretételének, mentésének lehetősége azonnali nyomtatás nélkül",
                                         u"Partnernyilvántartásban nem szereplő partner részére is állítható ki számla",
                                         u"Szolgáltatás- és cikktörzsben nem szereplő tételről is állítható ki számla"};
    // The three boxes take positions 2, 3 and 4. rowCount() gives the row after the last one in
    // use, so each box is added below the previous ones.
    for (int i = 0; i < 3; ++i)
        zg->addWidget(Jelolo(ZododozasCsoport, jeloloNevek[i], kulcs(2 + i), QString::fromUtf16(jeloloFeliratok[i])),
                      zg->rowCount(), 0, 1, 2);
    Sor(zg, QStringLiteral("Dátum felajánlás:"),
        Valaszto(ZododozasCsoport, "ComboTeljesitesAlap", kulcs(5), TeljesitesAlapLista()));
    ComboZododozasiMod = Valaszto(ZododozasCsoport, "ComboZododozasiMod", kulcs(6), ZododozasiModLista());
    Sor(zg, QStringLiteral("Számlázási mód:"), ComboZododozasiMod);
    Sor(zg, QStringLiteral("E-mail küldés formátuma:"),
        Valaszto(ZododozasCsoport, "ComboEmailKuldesFormatum", kulcs(7), EmailFormatumLista()));
    Sor(zg, QStringLiteral("Árfolyam felajánlás alapja:"),
        Valaszto(ZododozasCsoport, "ComboArfolyamAlap", kulcs(8), ArfolyamAlapLista()));
    // The two language combos are created without Valaszto because their entries come from the
    // database; Betoltes fills and selects them, and Mentes reads them back.
    auto* nyelvek = new QWidget(ZododozasCsoport);
    auto* nl = new QHBoxLayout(nyelvek);
    nl->setContentsMargins(0, 0, 0, 0);
    NyelvCombo1 = new QComboBox(nyelvek);
    NyelvCombo1->setObjectName(QStringLiteral("NyelvCombo1"));
    NyelvCombo1->setToolTip(QStringLiteral("Elsődleges nyelv"));
    NyelvCombo2 = new QComboBox(nyelvek);
    NyelvCombo2->setObjectName(QStringLiteral("NyelvCombo2"));
    NyelvCombo2->setToolTip(QStringLiteral("Másodlagos nyelv"));
    nl->addWidget(NyelvCombo1, 1);
    nl->addWidget(new QLabel(QStringLiteral("/"), nyelvek));
    nl->addWidget(NyelvCombo2, 1);
    Sor(zg, QStringLiteral("Számla alapértelmezett nyelve(i):"), nyelvek);
    zg->addWidget(Jelolo(ZododozasCsoport, "CBKeziZododo", kulcs(11),
                         QStringLiteral("Kézi (számlatömbös) számlák felrögzítésének lehetősége")),
                  zg->rowCount(), 0, 1, 2);
    zg->addWidget(Jelolo(ZododozasCsoport, "CBEUA", kulcs(12),
                         QStringLiteral("Automatikus felajánlás előzmények alapján (pl. pénznem, nyelv)")),
                  zg->rowCount(), 0, 1, 2);
    auto* tomb = new QHBoxLayout;
    tomb->addWidget(new QLabel(QStringLiteral("Előtag- és kezdő sorszám beállítása:"), ZododozasCsoport));
    ZododotombBtn = new QPushButton(QStringLiteral("S&zámlatömbök kezelése"), ZododozasCsoport);
    ZododotombBtn->setObjectName(QStringLiteral("ZododotombBtn"));
    tomb->addWidget(ZododotombBtn);
    tomb->addStretch(1);
    zg->addLayout(tomb, zg->rowCount(), 0, 1, 2);

    NyomtatasCsoport = Csoport("NyomtatasCsoport", QStringLiteral("Számla nyomtatása"));
    auto* ng = new QGridLayout(NyomtatasCsoport);
    EditZododoPeldany = Szamjegy(ng, "EditZododoPeldany", kulcs(13),
                                 QStringLiteral("Számla példányszáma kiállításkor:"),
                                 QStringLiteral("(állítható 1-9-ig)"));
    ng->addWidget(Jelolo(NyomtatasCsoport, "CBVevoPostacim", kulcs(14),
                         QStringLiteral("Vevő postázási (szállítási) címének feltüntetése")),
                  ng->rowCount(), 0, 1, 2);
    ng->addWidget(Jelolo(NyomtatasCsoport, "CBTermekkodNyomt", kulcs(15), QStringLiteral("Termékkód nyomtatása")),
                  ng->rowCount(), 0, 1, 2);
    ng->addWidget(Jelolo(NyomtatasCsoport, "CBVTSZNyomt", kulcs(16), QStringLiteral("Vtsz/Szj/Teszor szám nyomtatása")),
                  ng->rowCount(), 0, 1, 2);
    ng->addWidget(Valaszto(NyomtatasCsoport, "ComboZododoArfolyam", kulcs(17), DevizasVegosszegLista()), ng->rowCount(),
                  0, 1, 2);
    Sor(ng, QStringLiteral("Egységár feltüntetése:"),
        Valaszto(NyomtatasCsoport, "CBZododoEarCombo", kulcs(18), EgysegarLista()));
    Sor(ng, QStringLiteral("Aláírás a számla alján bal oldalon:"),
        Mezo(NyomtatasCsoport, "EditAlairas1", kulcs(19), 40));
    Sor(ng, QStringLiteral("Aláírás a számla alján jobb oldalon:"),
        Mezo(NyomtatasCsoport, "EditAlairas2", kulcs(20), 40));

    LogoCsoport = Csoport("LogoCsoport", QStringLiteral("Céges LOGO és számla stílus (pl. betűtípus) megadása"));
    auto* lg = new QHBoxLayout(LogoCsoport);
    LogoImg = new QLabel(LogoCsoport);
    LogoImg->setObjectName(QStringLiteral("LogoImg"));
    // The fixed size gives LogoMutatasa a steady target for scaling. With the alignment below, a
    // larger unstretched picture shows its top left part.
    LogoImg->setFixedSize(kElokep);
    LogoImg->setFrameShape(QFrame::Box);
    LogoImg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release.
    LogoImg->installEventFilter(this);
    lg->addWidget(LogoImg);
    auto* lgombok = new QVBoxLayout;
    LogoKepMegadasaBtn = new QPushButton(QStringLiteral("&Kép megadása"), LogoCsoport);
    LogoKepMegadasaBtn->setObjectName(QStringLiteral("LogokepMegadasaBtn"));
    LogoKepTorleseBtn = new QPushButton(QStringLiteral("Kép &törlése"), LogoCsoport);
    LogoKepTorleseBtn->setObjectName(QStringLiteral("LogoKepTorleseBtn"));
    StilusBtn = new QPushButton(QStringLiteral("&Számla stílus"), LogoCsoport);
    StilusBtn->setObjectName(QStringLiteral("StilusBtn"));
    for (QPushButton* b : {LogoKepMegadasaBtn, LogoKepTorleseBtn, StilusBtn})
        lgombok->addWidget(b);
    lgombok->addStretch(1);
    lg->addLayout(lgombok);

    GepiCsoport = Csoport("GepiCsoport", QStringLiteral("Gépre vonatkozó (egyéni) beállítások"));
    auto* gl = new QVBoxLayout(GepiCsoport);
    const char* gepiNevek[] = {"CBFolyamatosZododoTetel", "CBVisszajaro", "CBTeljesites15",
                               "CBEsedekessegEllenor",    "CBKpforgalom", "CBVevoKintlevoseg"};
    const char16_t* gepiFeliratok[] = {
        u"Számla készítésekor folyamatosan kínálja fel az új számlasort rögzítő képernyőt",
        u"Készpénzes számla kiállításakor segítsen a visszajáró kiszámításában",
        u"Figyelmeztessen, ha a teljesítés dátuma 8 napnál korábbi, mint a számla kelte",
        u"Figyelmeztessen, ha a fizetési határidő nincs összhangban a fizetési móddal",
        u"Készpénzes számla kiállításakor figyelje a havi készpénzfizetési limitet",
        u"Figyelmeztessen, ha a vevőnek kintlévősége van"};
    // The six boxes take positions 21 to 26: for i = 5 the key is kulcs(26). The names, captions
    // and keys must stay in the same order.
    for (int i = 0; i < 6; ++i)
        gl->addWidget(Jelolo(GepiCsoport, gepiNevek[i], kulcs(21 + i), QString::fromUtf16(gepiFeliratok[i])));

    auto* l = new QGridLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(ZododozasCsoport, 0, 0, 2, 1);
    l->addWidget(NyomtatasCsoport, 0, 1);
    l->addWidget(LogoCsoport, 1, 1);
    l->addWidget(GepiCsoport, 2, 0, 1, 2);

    // The function is looked up at the click and not at the connection, so one assigned later
    // takes effect; an empty one makes the button do nothing.
    connect(ZododotombBtn, &QPushButton::clicked, this, [this] {
        if (ZododotombMegnyitas)
            ZododotombMegnyitas(window());
    });
    connect(StilusBtn, &QPushButton::clicked, this, [this] {
        if (StilusMegnyitas)
            StilusMegnyitas(window());
    });
    connect(LogoKepMegadasaBtn, &QPushButton::clicked, this, &TZododozasPanel::LogokepMegadasa);
    connect(LogoKepTorleseBtn, &QPushButton::clicked, this, &TZododozasPanel::LogoKepTorlese);

    ZododotombMegnyitas = [](QWidget* hivo) {
        TBizonylattombForm f(hivo);
        // Has to be set before exec(), which returns only when the window is closed.
        f.BizonylatTipus = QStringLiteral("S");
        f.exec();
    };
    StilusMegnyitas = [](QWidget*) {
        TStilusBeallForm f;
        f.exec();
    };
    // The dialog answers an empty text on cancel, which LogokepMegadasa takes as no change.
    LogoFajlValasztas = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("LOGO megadása"), {},
                                            QStringLiteral("All (*.jpg *.bmp *.png);;JPG (*.jpg);;Bitmaps (*.bmp);;"
                                                           "PNG (*.png)"));
    };
    hide();
}

// The order matters: the language lists must be filled before a language can be selected, and
// m_logo must be set before the preview is drawn. The call can be repeated, and it drops a picture
// that was chosen but not saved.
void TZododozasPanel::Betoltes(bool cegesJog, bool gepiJog)
{
    QSqlDatabase ceg = DataModule1().MainConnection();
    const QList<std::pair<int, QString>> nyelvek = ZododoNyelvek(ceg);
    const TBeallitasErtekek e = BeallitasErtekekBetoltese(ceg, ZododozasKulcsok());
    for (QComboBox* c : {NyelvCombo1, NyelvCombo2}) {
        // Without this a second load would list the languages twice.
        c->clear();
        for (const auto& [id, nev] : nyelvek)
            c->addItem(nev, id);
    }
    // The stored text is matched as a number against the id of each entry. An id not in the list
    // gives index -1 and an empty combo, for which Mentes writes "0".
    NyelvCombo1->setCurrentIndex(NyelvCombo1->findData(e.value(ElsoNyelvKulcs).toInt()));
    NyelvCombo2->setCurrentIndex(NyelvCombo2->findData(e.value(MasodikNyelvKulcs).toInt()));
    ErtekekPanelre(e);
    // With an online-invoice account the date stays as stored.
    CBZododoKelteModosithato->setVisible(!NavFiokVan(ceg));

    // While Enter moves between the fields, the buttons take the focus only by a click, so the
    // navigation passes over them; otherwise Tab reaches them too.
    const Qt::FocusPolicy fokusz = Main().EnterNavigacio ? Qt::ClickFocus : Qt::StrongFocus;
    for (QPushButton* b : {ZododotombBtn, LogoKepMegadasaBtn, LogoKepTorleseBtn, StilusBtn})
        b->setFocusPolicy(fokusz);
    m_logo = AktualisLogo(ceg);
    // The picture just read is the stored one, so Mentes need not send it again unless a new one
    // is loaded.
    m_ujLogo = false;
    LogoMutatasa();
    // The two rights are independent: either side can be open for editing while the other is only
    // shown.
    for (QGroupBox* g : {ZododozasCsoport, NyomtatasCsoport, LogoCsoport})
        g->setEnabled(cegesJog);
    GepiCsoport->setEnabled(gepiJog);
    ComboZododozasiMod->setFocus();
}

// Returns true only after a successful save. On failure the entries and the new logo stay in the
// panel for another attempt.
bool TZododozasPanel::Mentes()
{
    TBeallitasErtekek e = ErtekekPanelrol();
    // An empty combo has no data, so toInt() gives 0.
    e[ElsoNyelvKulcs] = QString::number(NyelvCombo1->currentData().toInt());
    e[MasodikNyelvKulcs] = QString::number(NyelvCombo2->currentData().toInt());
    // The last two arguments describe the logo together: true with a null image is an unchanged
    // logo, true with a picture is a new one, and false means that there is no logo.
    const TZododozasMentesEredmeny r = ZododozasMentese(DataModule1().MainConnection(), e, !m_logo.isNull(),
                                                        m_ujLogo ? m_logo : QImage());
    if (!r.Sikeres) {
        // The failed key may have no control on this panel, in which case the focus stays where it
        // is.
        if (QWidget* w = Vezerlo(r.HibasKulcs))
            w->setFocus();
        return false;
    }
    // Cleared only after success, so a retry after a failure sends the new picture again.
    m_ujLogo = false;
    // The menu item follows the saved value at once. The main form or its menu may not exist, so
    // both are checked.
    if (TMainForm* f = MainForm(); f && f->KeziZododoMenu)
        f->KeziZododoMenu->setVisible(e.value(KeziZododoKulcs) == QStringLiteral("1"));
    return true;
}

void TZododozasPanel::LogokepMegadasa()
{
    const QString fajl = LogoFajlValasztas ? LogoFajlValasztas() : QString();
    if (!fajl.isEmpty())
        LogoBetoltese(fajl);
}

// An unreadable file leaves the current logo alone, but a picture with an unacceptable size clears
// it, so a save after that reports no logo.
void TZododozasPanel::LogoBetoltese(const QString& fajl)
{
    QImage kep;
    if (!kep.load(fajl)) {
        FigyelmeztetoUzenet(LogoBetoltesHibaUzenet);
        return;
    }
    if (!LogoMeretRendben(kep)) {
        m_logo = QImage();
        LogoMutatasa();
        FigyelmeztetoUzenet(LogoMeretUzenet);
        return;
    }
    m_logo = kep;
    m_ujLogo = true;
    LogoMutatasa();
    // The notice is needed only for an unstretched preview that cannot show the whole picture: 300
    // x 100 triggers it by its width, 200 x 110 just fits.
    if (!m_nyujtott && (kep.width() > kElokep.width() || kep.height() > kElokep.height()))
        FigyelmeztetoUzenet(LogoReszletUzenet);
}

// Only the picture in memory goes; the next Mentes passes on that there is no logo.
void TZododozasPanel::LogoKepTorlese()
{
    m_logo = QImage();
    LogoMutatasa();
}

// The choice belongs to the panel and not to the picture, so it stays in force when another logo
// is loaded.
void TZododozasPanel::LogoImgClick()
{
    m_nyujtott = !m_nyujtott;
    LogoMutatasa();
}

void TZododozasPanel::LogoMutatasa()
{
    if (m_logo.isNull()) {
        LogoImg->clear();
        return;
    }
    const QPixmap p = QPixmap::fromImage(m_logo);
    // Stretching keeps the proportions and can also enlarge: 400 x 110 becomes 200 x 55, and 100 x
    // 50 becomes 200 x 100. m_logo itself is not scaled, so the save gets the full picture.
    LogoImg->setPixmap(m_nyujtott ? p.scaled(LogoImg->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation) : p);
}

bool TZododozasPanel::eventFilter(QObject* o, QEvent* e)
{
    // The event is not consumed, so the base class sees the click as well.
    if (o == LogoImg && e->type() == QEvent::MouseButtonRelease)
        LogoImgClick();
    return TBeallitasPanel::eventFilter(o, e);
}
