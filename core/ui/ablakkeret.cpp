/*
 * Paints the shaped buttons and builds the dialog frame that holds them. The constructor lays out
 * the empty header, line, content and button band; later calls fill them in. Every show by the
 * program itself reads the scheme and settings from Main() again, chooses the default button and
 * restores the window's place or size, and done() stores these before the window hides. A key the
 * focused field leaves unhandled is tried as F1, then as a band button's key, then as Enter
 * navigation, and only then passed to QDialog. Keys press the buttons through click(), so mouse
 * and keyboard end in the same virtual action.
 */
#include "core/ui/ablakkeret.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ui/ablakmemoria.h"
#include "core/ui/keptar.h"

namespace {

constexpr int kAlloGombMagassag = 56; // from this height the glyph stands above the caption
constexpr int kSavGombSzelesseg = 75;
constexpr int kSavGombMagassag = 70;
constexpr int kGombKepMeret = 24;
constexpr int kFejlecKepMeret = 48;

// Gives the caption as it appears on screen, for measuring its width. After a removal the next
// character moves into position i and the loop steps past it, which is why the second "&" of a
// pair survives: "&Rendben" gives "Rendben", "A && B" gives "A & B".
QString MnemonikNelkul(QString s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == u'&')
            s.remove(i, 1); // "&&" keeps one "&"
    }
    return s;
}

// Mixes a towards b channel by channel; arany must lie between 0 and 1, where 0 gives a and 1
// gives b. A channel of 0.5 mixed 0.55 towards white becomes 0.5 + 0.5 * 0.55 = 0.775. The result
// is opaque, whatever alpha the inputs had.
QColor Kevert(const QColor& a, const QColor& b, qreal arany)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * arany, a.greenF() + (b.greenF() - a.greenF()) * arany,
                            a.blueF() + (b.blueF() - a.blueF()) * arany);
}

// Changes one role in a copy of the widget's palette and sets it back, so the other roles stay as
// they were. The colour goes into the active, inactive and disabled groups alike.
void SzerepSzin(QWidget* w, QPalette::ColorRole szerep, TColor szin)
{
    QPalette p = w->palette();
    p.setColor(szerep, SzinbolQColor(szin));
    w->setPalette(p);
}

} // namespace

QColor SzinbolQColor(TColor szin)
{
    // The lowest byte is red and the third is blue, the reverse of Qt's 0xRRGGBB. 0x0080FF
    // therefore gives red 255, green 128, blue 0. A fourth byte is masked off.
    return QColor(static_cast<int>(szin & 0xFF), static_cast<int>((szin >> 8) & 0xFF),
                  static_cast<int>((szin >> 16) & 0xFF));
}

// ---------------------------------------------------------------------------------------------

TAlakosGomb::TAlakosGomb(const QString& felirat, const QKeySequence& billentyu, QWidget* parent)
    : QPushButton(felirat, parent), m_billentyu(billentyu)
{
    // The scheme is read only once here; a later change of scheme reaches the button only through
    // SetSzin and SetArnyekSzin.
    m_szin = SzinbolQColor(Main().SzinGomb);
    m_arnyekSzin = m_szin;
    // Makes Qt repaint when the pointer enters or leaves; paintEvent reads underMouse() and would
    // otherwise show a stale hover state.
    setAttribute(Qt::WA_Hover);
    setIconSize(QSize(kGombKepMeret, kGombKepMeret));
}

void TAlakosGomb::SetBillentyu(const QKeySequence& billentyu)
{
    m_billentyu = billentyu;
    // The key's width is part of sizeHint, so the layout has to ask for it again. A band button
    // had its width fixed when it was added and keeps it.
    updateGeometry();
    update();
}

QString TAlakosGomb::BillentyuFelirat() const
{
    if (m_billentyu.isEmpty())
        return {};
    return QStringLiteral("[ %1 ]").arg(m_billentyu.toString(QKeySequence::NativeText));
}

void TAlakosGomb::SetKepNev(const QString& nev)
{
    m_kepNev = nev;
    KepFrissites();
}

void TAlakosGomb::KepFrissites()
{
    // Without a name the icon is cleared, so a picture given directly with setIcon is lost when
    // SzinekBeallitasa refreshes the buttons. Set pictures through SetKepNev.
    setIcon(m_kepNev.isEmpty() ? QIcon() : Ikon(m_kepNev));
}

void TAlakosGomb::SetSzin(const QColor& szin)
{
    m_szin = szin;
    update();
}

void TAlakosGomb::SetArnyekSzin(const QColor& szin)
{
    m_arnyekSzin = szin;
    update();
}

void TAlakosGomb::SetLapos(bool lapos)
{
    m_lapos = lapos;
    update();
}

void TAlakosGomb::SetFokuszKeret(bool keret)
{
    m_fokuszKeret = keret;
    update();
}

void TAlakosGomb::SetSzovegEltolas(const QPoint& eltolas)
{
    m_szovegEltolas = eltolas;
    update();
}

bool TAlakosGomb::Allo() const
{
    return height() >= kAlloGombMagassag;
}

QFont TAlakosGomb::BillentyuBetu() const
{
    // A font sized in pixels reports a point size of -1, so each kind of size is scaled on its
    // own. 10 points become 8.2, while 7 points would become 5.74 and are held at 6.
    QFont f = font();
    if (f.pointSizeF() > 0)
        f.setPointSizeF(qMax(6.0, f.pointSizeF() * 0.82));
    else
        f.setPixelSize(qMax(8, f.pixelSize() * 82 / 100));
    return f;
}

QSize TAlakosGomb::sizeHint() const
{
    const QFontMetrics fm(font());
    const QFontMetrics fk(BillentyuBetu());
    const int felirat = fm.horizontalAdvance(MnemonikNelkul(text()));
    const int kulcs = m_billentyu.isEmpty() ? 0 : fk.horizontalAdvance(BillentyuFelirat());
    const int kep = icon().isNull() ? 0 : iconSize().width();
    // The real height is not settled while the layout is still asking, so the minimum height
    // decides here, whereas Allo() uses the real one when painting. setFixedHeight sets both,
    // which keeps the two in agreement. A widest line of 50 pixels gives 66 and is raised to 75;
    // one of 100 gives 116.
    if (minimumHeight() >= kAlloGombMagassag)
        return {qMax(kSavGombSzelesseg, qMax(qMax(felirat, kulcs), kep) + 16), qMax(minimumHeight(), kSavGombMagassag)};
    const int szoveg = qMax(felirat, kulcs);
    const int magas = fm.height() + (kulcs ? fk.height() : 0);
    // With a 24 pixel picture and 60 pixels of text the width is 24 + 6 + 60 + 24 = 114. The gaps
    // of 4 and 6 pixels used in paintEvent must fit into these allowances.
    return {(kep ? kep + 6 : 0) + szoveg + 24, qMax(kep, magas) + 12};
}

QSize TAlakosGomb::minimumSizeHint() const
{
    // The layout may not shrink a button below its hint, so captions are not squeezed.
    return sizeHint();
}

void TAlakosGomb::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    const bool rajta = underMouse() && isEnabled();
    const bool lenyomva = isDown() || isChecked();
    const bool fokusz = hasFocus() && m_fokuszKeret;
    const QColor alap = m_szin.isValid() ? m_szin : palette().color(QPalette::Button);

    QColor kitoltes = alap;
    // A button pressed with the mouse is also under the pointer, so the pressed state has to be
    // tested first.
    if (lenyomva)
        kitoltes = alap.darker(112);
    else if (rajta)
        kitoltes = Kevert(alap, Qt::white, 0.55);
    // A pen one pixel wide is centred on its path, so the half pixel inset puts it on whole pixels
    // and keeps it inside the widget. A 75 pixel wide button gets its edges at 0.5 and 74.5.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath alak;
    alak.addRoundedRect(r, 4, 4);
    p.fillPath(alak, kitoltes);
    const bool keret = !m_lapos || rajta || lenyomva || fokusz;
    if (keret) {
        const QColor arnyek = m_arnyekSzin.isValid() ? m_arnyekSzin : alap;
        p.setPen(QPen(arnyek.darker(lenyomva ? 150 : 135), 1));
        p.drawPath(alak);
    }
    // Focus draws the stronger ring; an enabled default button without focus gets a fainter one,
    // showing what Enter would press.
    if (fokusz || (isDefault() && isEnabled())) {
        QPainterPath belso;
        belso.addRoundedRect(r.adjusted(2, 2, -2, -2), 3, 3);
        QColor kiemeles = palette().color(QPalette::Highlight);
        kiemeles.setAlpha(fokusz ? 200 : 90);
        p.setPen(QPen(kiemeles, fokusz ? 1.2 : 1.0));
        p.drawPath(belso);
    }

    const QColor szovegSzin = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                              QPalette::ButtonText);
    QColor kulcsSzin = szovegSzin;
    kulcsSzin.setAlpha(isEnabled() ? 150 : 110);
    const QIcon::Mode mod = !isEnabled() ? QIcon::Disabled : (rajta ? QIcon::Active : QIcon::Normal);
    const QPixmap kep = icon().isNull() ? QPixmap() : icon().pixmap(iconSize(), devicePixelRatioF(), mod);
    // Positions are counted in logical pixels, while on a scaled screen the pixmap holds more: a
    // 24 pixel icon has 48 at a ratio of 2. Hence iconSize() and not the pixmap's own size.
    const QSize kepMeret = kep.isNull() ? QSize() : iconSize();
    const QFont feliratBetu = font();
    const QFont kulcsBetu = BillentyuBetu();
    const QFontMetrics fm(feliratBetu);
    const QFontMetrics fk(kulcsBetu);
    const QString kulcs = BillentyuFelirat();
    const int mnemonik = style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this) ? Qt::TextShowMnemonic
                                                                                         : Qt::TextHideMnemonic;
    // The offset moves picture and text together, and a pressed button's content sinks by one
    // pixel more.
    const QRect tartalom
        = rect().adjusted(4, 4, -4, -4).translated(m_szovegEltolas + (lenyomva ? QPoint(0, 1) : QPoint()));

    if (Allo()) {
        // Centres the stack of picture, caption and key as one block. In a 70 pixel high button
        // the content is 62 high; with text lines of 16 and 13 the block is 24 + 4 + 16 + 13 = 57,
        // so it starts at 4 + 2 = 6.
        const int ossz = (kep.isNull() ? 0 : kepMeret.height() + 4) + fm.height() + (kulcs.isEmpty() ? 0 : fk.height());
        int y = tartalom.top() + (tartalom.height() - ossz) / 2;
        if (!kep.isNull()) {
            // QRect::center() rounds down, and the extra pixel makes up for it. With content from
            // 4 to 71 the centre is 37, so a 24 pixel picture covers 26 to 49 and leaves 22 pixels
            // on either side.
            p.drawPixmap(QRect(QPoint(tartalom.center().x() - kepMeret.width() / 2 + 1, y), kepMeret), kep);
            y += kepMeret.height() + 4;
        }
        p.setFont(feliratBetu);
        p.setPen(szovegSzin);
        p.drawText(QRect(tartalom.left(), y, tartalom.width(), fm.height()),
                   Qt::AlignHCenter | Qt::AlignVCenter | mnemonik, text());
        y += fm.height();
        if (!kulcs.isEmpty()) {
            p.setFont(kulcsBetu);
            p.setPen(kulcsSzin);
            p.drawText(QRect(tartalom.left(), y, tartalom.width(), fk.height()), Qt::AlignHCenter | Qt::AlignVCenter,
                       kulcs);
        }
        return;
    }

    const int szovegSzel = qMax(fm.horizontalAdvance(MnemonikNelkul(text())),
                                kulcs.isEmpty() ? 0 : fk.horizontalAdvance(kulcs));
    const int csoport = (kep.isNull() ? 0 : kepMeret.width() + 6) + szovegSzel;
    // A group wider than the button starts at the left edge instead of before it, so the picture
    // and the start of the caption stay in view.
    int x = tartalom.left() + qMax(0, (tartalom.width() - csoport) / 2);
    if (!kep.isNull()) {
        p.drawPixmap(QRect(QPoint(x, tartalom.center().y() - kepMeret.height() / 2 + 1), kepMeret), kep);
        x += kepMeret.width() + 6;
    }
    const int magas = fm.height() + (kulcs.isEmpty() ? 0 : fk.height());
    int y = tartalom.top() + (tartalom.height() - magas) / 2;
    p.setFont(feliratBetu);
    p.setPen(szovegSzin);
    p.drawText(QRect(x, y, szovegSzel + 2, fm.height()), Qt::AlignLeft | Qt::AlignVCenter | mnemonik, text());
    if (!kulcs.isEmpty()) {
        p.setFont(kulcsBetu);
        p.setPen(kulcsSzin);
        p.drawText(QRect(x, y + fm.height(), szovegSzel + 2, fk.height()), Qt::AlignLeft | Qt::AlignVCenter, kulcs);
    }
}

// ---------------------------------------------------------------------------------------------

TAlapAblak::TAlapAblak(QWidget* parent) : QDialog(parent)
{
    auto* fo = new QVBoxLayout(this);
    fo->setContentsMargins(0, 0, 0, 0);
    fo->setSpacing(0);

    m_fejlec = new QWidget(this);
    m_fejlec->setObjectName(QStringLiteral("FejlecPanel"));
    // A plain child widget paints no background of its own, so without this the header's colour
    // from SzinekBeallitasa would not show. The content area leaves it off and lets the window's
    // colour through.
    m_fejlec->setAutoFillBackground(true);
    auto* fl = new QHBoxLayout(m_fejlec);
    fl->setContentsMargins(16, 10, 8, 10);
    fl->setSpacing(12);

    FejlecKep = new QLabel(m_fejlec);
    FejlecKep->setObjectName(QStringLiteral("FejlecKep"));
    FejlecKep->setFixedSize(kFejlecKepMeret, kFejlecKepMeret);
    FejlecKep->setAlignment(Qt::AlignCenter);
    FejlecKep->hide();

    AblakFejFelirat = new QLabel(m_fejlec);
    AblakFejFelirat->setObjectName(QStringLiteral("AblakFejFelirat"));
    QFont cimBetu = AblakFejFelirat->font();
    if (cimBetu.pointSizeF() > 0)
        cimBetu.setPointSizeF(cimBetu.pointSizeF() + 5);
    else
        cimBetu.setPixelSize(cimBetu.pixelSize() + 7);
    cimBetu.setBold(true);
    AblakFejFelirat->setFont(cimBetu);
    // Keeps the band as high without a picture as with one: 10 + 48 + 10 = 68 pixels.
    AblakFejFelirat->setMinimumHeight(kFejlecKepMeret);

    SugoGomb = new QToolButton(m_fejlec);
    SugoGomb->setObjectName(QStringLiteral("SugoGomb"));
    SugoGomb->setText(QStringLiteral("Segítség [F1]"));
    SugoGomb->setAutoRaise(true);
    SugoGomb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SugoGomb->setIconSize(QSize(16, 16));
    SugoGomb->setFocusPolicy(Qt::NoFocus); // F1 is its key; Enter navigation skips it
    SugoGomb->setCursor(Qt::PointingHandCursor);
    // never elided: the heading grows instead
    SugoGomb->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);

    fl->addWidget(FejlecKep, 0, Qt::AlignVCenter);
    fl->addWidget(AblakFejFelirat, 1, Qt::AlignVCenter);
    fl->addWidget(SugoGomb, 0, Qt::AlignTop | Qt::AlignRight);

    m_vonal = new QWidget(this);
    m_vonal->setObjectName(QStringLiteral("FejlecVonal"));
    m_vonal->setAutoFillBackground(true);
    m_vonal->setFixedHeight(2);

    m_tartalom = new QWidget(this);
    m_tartalom->setObjectName(QStringLiteral("Tartalom"));
    m_tartalom->setContentsMargins(16, 14, 16, 14);

    m_gombsav = new QWidget(this);
    m_gombsav->setObjectName(QStringLiteral("GombPanel"));
    m_gombsav->setAutoFillBackground(true);
    auto* gl = new QHBoxLayout(m_gombsav);
    gl->setContentsMargins(10, 5, 10, 5);
    gl->setSpacing(6);
    m_balGombok = new QHBoxLayout;
    m_balGombok->setSpacing(4);
    m_jobbGombok = new QHBoxLayout;
    m_jobbGombok->setSpacing(4);
    gl->addLayout(m_balGombok);
    gl->addStretch(1);
    gl->addLayout(m_jobbGombok);
    m_gombsav->hide(); // until the first button

    fo->addWidget(m_fejlec);
    fo->addWidget(m_vonal);
    fo->addWidget(m_tartalom, 1);
    fo->addWidget(m_gombsav);

    // The lambda makes a virtual call when the click comes, so a derived window's help page is
    // reached although the connection is made in the base constructor.
    connect(SugoGomb, &QToolButton::clicked, this, [this] { SugoMegnyitasa(); });
    // Needs the main layout to exist already, since it sets the constraint on layout().
    SetAtmeretezheto(false);
}

void TAlapAblak::Fejlec(const QString& felirat, const QString& kepNev)
{
    AblakFejFelirat->setText(felirat);
    setWindowTitle(felirat);
    // The name is kept so that SzinekBeallitasa can load the picture again at each show.
    m_fejlecKepNev = kepNev;
    const QPixmap kep = kepNev.isEmpty() ? QPixmap() : Kep(kepNev);
    FejlecKep->setPixmap(kep);
    FejlecKep->setVisible(!kep.isNull());
}

TAlakosGomb* TAlapAblak::GombHozzaadasa(const QString& felirat, const QKeySequence& billentyu, const QString& kepNev,
                                        GombOldal oldal)
{
    auto* g = new TAlakosGomb(felirat, billentyu, m_gombsav);
    // The order matters: sizeHint chooses the stacked shape by the minimum height and counts the
    // picture's width, so height and picture must be set before the width is taken from it.
    g->setFixedHeight(kSavGombMagassag);
    g->SetKepNev(kepNev);
    g->setFixedWidth(qMax(kSavGombSzelesseg, g->sizeHint().width()));
    (oldal == GombOldal::Bal ? m_balGombok : m_jobbGombok)->addWidget(g);
    // BillentyusGomb searches only this list, so a TAlakosGomb placed on the content is not
    // pressed by its key.
    m_gombok.append(g);
    m_gombsav->setHidden(false);
    return g;
}

TAlakosGomb* TAlapAblak::RendbenGombHozzaadasa(const QString& felirat, const QString& kepNev)
{
    m_rendben = GombHozzaadasa(felirat, QKeySequence(Qt::Key_F10), kepNev);
    m_rendben->setObjectName(QStringLiteral("RendbenGomb"));
    connect(m_rendben, &QPushButton::clicked, this, [this] { RendbenKattintas(); });
    return m_rendben;
}

TAlakosGomb* TAlapAblak::MegseGombHozzaadasa(const QString& felirat, const QString& kepNev)
{
    m_megse = GombHozzaadasa(felirat, QKeySequence(Qt::Key_Escape), kepNev);
    m_megse->setObjectName(QStringLiteral("MegseGomb"));
    connect(m_megse, &QPushButton::clicked, this, [this] { MegseKattintas(); });
    return m_megse;
}

void TAlapAblak::SetAtmeretezheto(bool atmeretezheto)
{
    m_atmeretezheto = atmeretezheto;
    // SetFixedSize ties the window to its size hint: it follows changes of content and the user
    // cannot drag it. showEvent and done both read the flag, so set it before the window is shown.
    layout()->setSizeConstraint(atmeretezheto ? QLayout::SetDefaultConstraint : QLayout::SetFixedSize);
    setSizeGripEnabled(atmeretezheto);
}

void TAlapAblak::SzinekBeallitasa()
{
    const MainAllapot& m = Main();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, SzinbolQColor(m.SzinAblakHatter));
    pal.setColor(QPalette::WindowText, SzinbolQColor(m.SzinFelirat));
    setPalette(pal);

    SzerepSzin(m_fejlec, QPalette::Window, m.SzinFejlecHatter);
    SzerepSzin(AblakFejFelirat, QPalette::WindowText, m.SzinFelirat);
    SzerepSzin(m_vonal, QPalette::Window, m.SzinFejlecVonal);
    SzerepSzin(m_gombsav, QPalette::Window, m.SzinGombPanel);
    SzerepSzin(SugoGomb, QPalette::ButtonText, m.SzinLink);
    SzerepSzin(SugoGomb, QPalette::WindowText, m.SzinLink);
    SugoGomb->setIcon(Ikon(QStringLiteral("smhelp16")));

    if (!m_fejlecKepNev.isEmpty()) {
        const QPixmap kep = Kep(m_fejlecKepNev);
        FejlecKep->setPixmap(kep);
        FejlecKep->setVisible(!kep.isNull());
    }
    // Searches the whole window, so shaped buttons on the content are refreshed too, not just
    // those of the band.
    const QList<TAlakosGomb*> gombok = findChildren<TAlakosGomb*>();
    for (TAlakosGomb* g : gombok)
        g->KepFrissites();
    GombokSzinezese(this);
}

void TAlapAblak::SugoMegnyitasa()
{}

void TAlapAblak::RendbenKattintas()
{
    // accept() runs done(), which stores the window's place and hides it. An override that returns
    // without calling the base keeps the window open.
    accept();
}

void TAlapAblak::MegseKattintas()
{
    reject();
}

void TAlapAblak::BillentyuzetBeallitasa()
{
    // With Enter navigation no button is the default, so Enter never confirms.
    const bool navigacio = Main().EnterNavigacio;
    const QList<QPushButton*> gombok = findChildren<QPushButton*>();
    for (QPushButton* g : gombok) {
        // A focused autoDefault button handles Enter itself and clicks, so the key would never
        // reach keyPressEvent. It has to be off for navigation to work from a button.
        g->setAutoDefault(!navigacio);
        g->setDefault(false);
    }
    // Must follow the loop, which clears the default flag of every button. A window without a
    // confirm button gets no default here.
    if (!navigacio && m_rendben)
        m_rendben->setDefault(true);
}

TAlakosGomb* TAlapAblak::BillentyusGomb(const QKeySequence& kombinacio) const
{
    for (TAlakosGomb* g : m_gombok) {
        // Buttons without a key never match, and when two share a key, the one added first wins.
        if (!g->Billentyu().isEmpty() && g->Billentyu() == kombinacio)
            return g;
    }
    return nullptr;
}

void TAlapAblak::showEvent(QShowEvent* e)
{
    // Spontaneous shows come from the window system, such as restoring a minimised window; they
    // must not move or resize it.
    if (!e->spontaneous()) {
        SzinekBeallitasa();
        BillentyuzetBeallitasa();
        if (m_atmeretezheto) {
            AblakMeretBetoltese(this);
            AblakElhelyezes(this);
        } else {
            AblakPozicioBetoltese(this);
        }
    }
    // Called last because QDialog centres a window that has not been moved yet; a place restored
    // above is left alone.
    QDialog::showEvent(e);
}

void TAlapAblak::keyPressEvent(QKeyEvent* e)
{
    // Enter on the numeric keypad carries KeypadModifier, which would make it differ from plain
    // Enter in the comparisons below.
    const Qt::KeyboardModifiers mod = e->modifiers() & ~Qt::KeypadModifier;
    const int kulcs = e->key();
    if (kulcs == Qt::Key_F1 && mod == Qt::NoModifier) {
        e->accept();
        SugoMegnyitasa();
        return;
    }
    if (TAlakosGomb* g = BillentyusGomb(QKeySequence(QKeyCombination(mod, static_cast<Qt::Key>(kulcs))))) {
        // A disabled button's key does nothing; Esc then does not cancel past it either.
        e->accept();
        // A hidden button's key is swallowed in the same way as a disabled one's.
        if (g->isEnabled() && g->isVisibleTo(this))
            g->click();
        return;
    }
    // With navigation off, Enter falls through to QDialog, which clicks the default button.
    if ((kulcs == Qt::Key_Return || kulcs == Qt::Key_Enter) && mod == Qt::NoModifier && Main().EnterNavigacio) {
        e->accept();
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TAlapAblak::done(int eredmeny)
{
    // accept(), reject() and close() all arrive here. Storing comes before QDialog::done because
    // that hides the window, and a window not on screen has no place worth keeping.
    if (isVisible()) {
        if (m_atmeretezheto)
            AblakMeretMentese(this);
        else
            AblakPozicioMegjegyzese(this);
    }
    QDialog::done(eredmeny);
}
