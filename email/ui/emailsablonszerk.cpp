/*
 * Runs the window that edits one e-mail template, or a mail signature, and stores or hands back
 * the result. The opener sets SablonId, MasolandoId, AlairasMod and Alairas after construction, so
 * loading waits for the first show, when FormShow fills m_sablon and the fields. OK goes through
 * EllenorzesOK, which copies name and subject into m_sablon, and then through RendbenKattintas,
 * which either saves to the database or fills Alairas. A refused check or save leaves the window
 * open with the user's text. The free functions at the end test the user's right before they open
 * the editor or delete.
 */
#include "email/ui/emailsablonszerk.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QMenu>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/jogosultsag.h"
#include "core/report/rtfkodolo.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "email/richedittohtml.h"
#include "core/ui/betueszkoztar.h"
#include "email/ui/linkjeloles.h"

namespace {

// A static inside the function is built on first use, so another module can register its routine
// even while its own statics are being initialised.
std::function<void(QTextEdit&)>& AlapStilusHely()
{
    static std::function<void(QTextEdit&)> f;
    return f;
}

} // namespace

// One routine serves the whole process and a later call replaces it. An empty function switches
// the styling off, because TorzsBetoltes tests it before calling.
void SetEmailAlapStilus(std::function<void(QTextEdit&)> alapStilus)
{
    AlapStilusHely() = std::move(alapStilus);
}

TEmailSablonSzerkForm::TEmailSablonSzerkForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("EmailSablonSzerkForm"));
    Fejlec(QStringLiteral("Sablon szerkesztése"), QStringLiteral("BigEmail"));
    SetAtmeretezheto(true);
    // 600 is the width at 96 dpi; at 144 dpi it becomes 900.
    setMinimumWidth(qRound(600 * logicalDpiX() / 96.0));

    auto* fo = new QVBoxLayout(Tartalom());
    auto* racs = new QGridLayout;
    fo->addLayout(racs);
    LabelMegnevezes = new QLabel(QStringLiteral("Sablon neve:"), Tartalom());
    DBMegnevezes = new QLineEdit(Tartalom());
    DBMegnevezes->setMaxLength(50);
    LabelMegnevezes->setBuddy(DBMegnevezes);
    LabelTargy = new QLabel(QStringLiteral("Levél tárgya:"), Tartalom());
    DBTargy = new QLineEdit(Tartalom());
    DBTargy->setMaxLength(255);
    LabelTargy->setBuddy(DBTargy);
    racs->addWidget(LabelMegnevezes, 0, 0);
    racs->addWidget(DBMegnevezes, 0, 1);
    racs->addWidget(LabelTargy, 1, 0);
    racs->addWidget(DBTargy, 1, 1);

    DBRichEdit1 = new QTextEdit(Tartalom());
    DBRichEdit1->setAcceptRichText(true);
    auto* sav = new QHBoxLayout;
    sav->setSpacing(2);
    Eszkoztar = new TBetuEszkoztar(DBRichEdit1, this, sav, {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36});
    sav->addStretch();
    fo->addLayout(sav);
    fo->addWidget(DBRichEdit1, 1);
    // Lets eventFilter see the editor's keys before QTextEdit acts on them.
    DBRichEdit1->installEventFilter(this);

    MakroMenu = new QMenu(this);
    QAction* fejlec = MakroMenu->addAction(QStringLiteral("Makró beillesztése:"));
    QFont vastag = fejlec->font();
    vastag.setBold(true);
    fejlec->setFont(vastag);
    fejlec->setEnabled(false);
    for (const TEmailMakro& m : EmailMakrok()) {
        QAction* a = MakroMenu->addAction(m.Felirat);
        a->setToolTip(m.Szo);
        a->setStatusTip(m.Szo);
        // The word is copied into the lambda, since the loop's reference is gone by the time the
        // action fires.
        connect(a, &QAction::triggered, this, [this, szo = m.Szo] { MAKROCEGNEVCgneve1Click(szo); });
    }
    // Both fields give up their built-in context menu for the shared macro menu. The casts are
    // needed because the braced list must have a single element type.
    for (QWidget* w : {static_cast<QWidget*>(DBTargy), static_cast<QWidget*>(DBRichEdit1)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& hely) { MakroMenu->popup(w->mapToGlobal(hely)); });
    }

    OKBtn = RendbenGombHozzaadasa();
    MegseBtn = MegseGombHozzaadasa();

    // Closes the window after a failed load. reject() called straight from FormShow would hide the
    // dialog before exec() has entered its event loop, and nothing would then end that loop; the
    // timer fires from inside it.
    AzonnaliBezaras = new QTimer(this);
    AzonnaliBezaras->setSingleShot(true);
    AzonnaliBezaras->setInterval(1);
    connect(AzonnaliBezaras, &QTimer::timeout, this, [this] { reject(); });
    connect(DBRichEdit1, &QTextEdit::textChanged, this, &TEmailSablonSzerkForm::LinkJeloles);
}

// A window can get several show events; the flag limits loading to the first, so hiding and
// showing again does not overwrite what the user typed.
void TEmailSablonSzerkForm::showEvent(QShowEvent* e)
{
    TAlapAblak::showEvent(e);
    if (!m_megjelenitve) {
        m_megjelenitve = true;
        FormShow();
    }
}

// Keeps the text exactly as it came in, for RtfMentendo on saving. The default style goes on last,
// because clear() also resets the current character format.
void TEmailSablonSzerkForm::TorzsBetoltes(const QString& szoveg, bool alapStilus)
{
    m_betoltottSzoveg = szoveg;
    QTextDocument* doc = DBRichEdit1->document();
    if (!szoveg.isEmpty())
        RtfBetoltes(szoveg, *doc);
    else
        DBRichEdit1->clear();
    if (alapStilus && AlapStilusHely())
        AlapStilusHely()(*DBRichEdit1);
}

void TEmailSablonSzerkForm::FormShow()
{
    LabelMegnevezes->setHidden(AlairasMod);
    DBMegnevezes->setHidden(AlairasMod);
    LabelTargy->setHidden(AlairasMod);
    DBTargy->setHidden(AlairasMod);

    QString felirat;
    if (AlairasMod) {
        felirat = QStringLiteral("Aláírás sablon beállítása");
        // Signature mode reads no database. With SablonId 0 the body starts empty even if Alairas
        // holds text.
        m_sablon = {};
        m_sablon.Megnevezes = QStringLiteral("Aláírás");
        TorzsBetoltes(SablonId > 0 ? Alairas : QString(), SablonId <= 0);
    } else {
        felirat = SablonId != 0 ? QStringLiteral("Sablon módosítása") : QStringLiteral("Új sablon rögzítése");
        // Set before loading too, so the window has its title when a failed load returns early.
        Fejlec(felirat, FejlecKepNev());
        std::optional<TEmailSablon> s;
        try {
            QSqlDatabase db = DataModule1().MainConnection();
            s = SablonId != 0 ? EmailSablonBetoltes(db, SablonId) : UjEmailSablon(db, MasolandoId);
        } catch (const AdatbazisHiba& e) {
            HibaUzenet(e.Szoveg());
            AzonnaliBezaras->start();
            return;
        }
        // Reached when the template to be modified no longer exists. A vanished copy source does
        // not end here: it gives an empty new template.
        if (!s) {
            FigyelmeztetoUzenet(EmailSablonToroltUzenet);
            AzonnaliBezaras->start();
            return;
        }
        m_sablon = *s;
        // A new template without a copy starts with the default body font.
        TorzsBetoltes(m_sablon.Szoveg, SablonId == 0 && m_sablon.Szoveg.isEmpty());
    }
    DBMegnevezes->setText(m_sablon.Megnevezes);
    DBTargy->setText(m_sablon.Targy);
    Fejlec(felirat, FejlecKepNev());
    LinkJeloles();
    Eszkoztar->Allapot();
    if (AlairasMod)
        DBRichEdit1->setFocus();
    else
        DBMegnevezes->setFocus();
}

// Runs on every textChanged. Changes made to the document while marking links emit that signal
// again, and the flag ends the nested call at once.
void TEmailSablonSzerkForm::LinkJeloles()
{
    if (m_linkJeloles)
        return;
    m_linkJeloles = true;
    ::LinkJeloles(DBRichEdit1);
    m_linkJeloles = false;
}

void TEmailSablonSzerkForm::MAKROCEGNEVCgneve1Click(const QString& szo)
{
    // focusWidget() is this window's own focus child, so it still names the subject while the
    // popup menu is open.
    if (focusWidget() == DBTargy) {
        DBTargy->insert(szo);
        return;
    }
    DBRichEdit1->textCursor().insertText(szo);
}

// Name and subject go into m_sablon before the check, so they stay there even when it fails. A
// signature passes unchecked and may be empty.
bool TEmailSablonSzerkForm::EllenorzesOK()
{
    if (AlairasMod)
        return true;
    m_sablon.Megnevezes = DBMegnevezes->text().trimmed();
    m_sablon.Targy = DBTargy->text();
    TEmailSablonHiba h;
    try {
        h = EmailSablonEllenorzes(DataModule1().MainConnection(), m_sablon, DBRichEdit1->toPlainText());
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        return false;
    }
    if (h.Uzenet.isEmpty())
        return true;
    // Only a body error sends the focus to the editor; an error in another field sends it to the
    // name.
    FigyelmeztetoUzenet(h.Uzenet);
    (h.Mezo == EmailSablonMezo::Szoveg ? static_cast<QWidget*>(DBRichEdit1) : DBMegnevezes)->setFocus();
    return false;
}

void TEmailSablonSzerkForm::RendbenKattintas()
{
    LinkJeloles();
    OKBtn->setFocus();
    if (!EllenorzesOK())
        return;
    // An untouched body comes back as it was loaded: {\rtf1\ansi Fizessen!} is stored again
    // character for character, not as newly generated RTF.
    const QString szoveg = RtfMentendo(m_betoltottSzoveg, *DBRichEdit1->document());
    if (AlairasMod) {
        Alairas = szoveg;
        TAlapAblak::RendbenKattintas();
        return;
    }
    // Saving works on a copy, so a refused save leaves the loaded body in m_sablon for the next
    // try.
    TEmailSablon mentendo = m_sablon;
    mentendo.Szoveg = szoveg;
    try {
        const EmailSablonMentesEredmeny e = EmailSablonMentes(DataModule1().MainConnection(), mentendo);
        if (e != EmailSablonMentesEredmeny::Mentve) {
            FigyelmeztetoUzenet(EmailSablonMentesUzenet(e));
            if (e == EmailSablonMentesEredmeny::NevFoglalt)
                DBMegnevezes->setFocus();
            return;
        }
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(EmailSablonMentesHibaUzenet);
        return;
    }
    // Done before the base class accepts the dialog, so Sablon() returns the saved name, subject
    // and body to the opener.
    m_sablon = mentendo;
    TAlapAblak::RendbenKattintas();
}

void TEmailSablonSzerkForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("emailsablonok.htm"));
}

int EmailSablonSzerkesztes(int sablonId, int masolandoId, QWidget* parent)
{
    if (!JogosultsagEllenorzes(sablonId == 0 ? QStringLiteral("MEGJEGYSABLON_UJ")
                                             : QStringLiteral("MEGJEGYSABLON_MODOSIT")))
        return QDialog::Rejected;
    TEmailSablonSzerkForm f(parent);
    f.SablonId = sablonId;
    // A copy source counts only for a new template; with an existing one it is dropped.
    f.MasolandoId = sablonId == 0 ? masolandoId : 0;
    f.AlairasMod = false;
    return f.exec();
}

bool EmailSablonTorlese(int sablonId, const QString& nev, const QString& funkcioNev)
{
    if (!JogosultsagEllenorzes(QStringLiteral("MEGJEGYSABLON_TOROL")))
        return false;
    // The right is tested first, so a user without it is never asked. No is the default answer, so
    // a hasty Enter deletes nothing.
    if (!IgenNemKerdes(QStringLiteral("Törlés"),
                       QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné a(z) ") + nev
                           + QStringLiteral(" nevű sablont?"),
                       AlapValasz::Nem))
        return false;
    if (!EmailSablonTorles(DataModule1().MainConnection(), sablonId, funkcioNev)) {
        FigyelmeztetoUzenet(QStringLiteral("A sablon törlése nem sikerült!"));
        return false;
    }
    return true;
}

bool TEmailSablonSzerkForm::eventFilter(QObject* o, QEvent* e)
{
    // the toolbar's keys (Ctrl+A is underline here) before the editor's own
    if (o == DBRichEdit1 && Eszkoztar->AblakBillentyu(e)) {
        // An accepted ShortcutOverride would give Ctrl+A to the editor as select-all. Left ignored
        // and filtered out, it goes on to the action that owns the shortcut.
        e->ignore();
        return true;
    }
    return TAlapAblak::eventFilter(o, e);
}
