/*
 * Runs the dialog that edits one address, for an issuer or for a partner depending on CimTipus.
 * The caller sets Kapcsolat, CimTipus, UgyfelId and Cim first; FormShow copies Cim into the
 * widgets, and RendbenKattintas writes it back only after the checks have passed, so Cancel leaves
 * it unchanged. In between, an event filter watches focus on three edits: postal code and city
 * complete each other, and a tax number can bring in an address. CimModositasAblak wraps the whole
 * sequence in a callback.
 */
#include "core/ui/cimmodositas.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/beallitasok.h"
#include "core/cimmodositas.h"
#include "core/datamodule.h"
#include "core/rekordlekerdezes.h"
#include "core/szovegrutinok.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"

using namespace Qt::StringLiterals;

namespace {

// An edit with its caption as a new row of the group's form.
QLineEdit* Mezo(QFormLayout* racs, const QString& felirat, const QString& nev, int hossz)
{
    // The form layout must already be installed on its group box, which becomes the edit's parent
    // here.
    auto* m = new QLineEdit(racs->parentWidget());
    m->setObjectName(nev);
    // The limit holds for setText() as well, not just for typing.
    m->setMaxLength(hossz);
    racs->addRow(felirat, m);
    return m;
}

QPlainTextEdit* Memo(QWidget* szulo, const QString& nev)
{
    auto* m = new QPlainTextEdit(szulo);
    m->setObjectName(nev);
    // Tab moves on to the next control instead of inserting a tab character.
    m->setTabChangesFocus(true);
    m->setFixedHeight(80);
    return m;
}

} // namespace

// One lookup shared by the program, created empty on first use; the constructor starts every form
// from it. While it is empty, EditADOSZAMExit skips the lookup.
TCimModositasCommonForm::AdoszamLekerdezes& TCimModositasCommonForm::AlapAdoszambolCimkitoltes()
{
    static AdoszamLekerdezes h;
    return h;
}

TCimModositasCommonForm::TCimModositasCommonForm(QWidget* parent)
    : TAlapAblak(parent), Kapcsolat(DataModule1().MainConnection()), AdoszambolCimkitoltes(AlapAdoszambolCimkitoltes())
{
    setObjectName(u"CimModositasCommonForm"_s);
    Fejlec(u"Partner cím adatai"_s, u"BigCimAdatok"_s);
    QWidget* t = Tartalom();
    auto* fo = new QVBoxLayout(t);

    auto* cim = new QGroupBox(u"Cím"_s, t);
    auto* cimRacs = new QFormLayout(cim);
    EditSZLAORSZAG = Mezo(cimRacs, u"Ország:"_s, u"EditSZLAORSZAG"_s, 40);
    EditSZLAIRSZ = Mezo(cimRacs, u"Irányítószám:"_s, u"EditSZLAIRSZ"_s, 10);
    EditSZLAVAROS = Mezo(cimRacs, u"Város:"_s, u"EditSZLAVAROS"_s, 40);
    EditSZLACIM = Mezo(cimRacs, u"Cím:"_s, u"EditSZLACIM"_s, 100);
    EditSZLAIRSZ->setMaximumWidth(90);
    EditSZLACIM->setMinimumWidth(360);
    fo->addWidget(cim);

    auto* adok = new QGroupBox(u"Adószámok"_s, t);
    auto* adoRacs = new QFormLayout(adok);
    EditADOSZAM = Mezo(adoRacs, u"Adószám:"_s, u"EditADOSZAM"_s, 20);
    EditEUAdoszam = Mezo(adoRacs, u"EU adószám:"_s, u"EditEUAdoszam"_s, 20);
    EditCsopAdoszam = Mezo(adoRacs, u"Csoportos adószám:"_s, u"EditCsopAdoszam"_s, 13);
    EditADOSZAM->setMaximumWidth(180);
    EditEUAdoszam->setMaximumWidth(180);
    // The group tax number is neither filled nor written back here.
    adoRacs->setRowVisible(EditCsopAdoszam, false);
    fo->addWidget(adok);

    GBEgyebfent = new QGroupBox(u"Egyéb tetszőleges adat a címzés felett (pl. a cég neve idegen nyelven)"_s, t);
    GBEgyebfent->setObjectName(u"GBEgyebfent"_s);
    MemoFent = Memo(GBEgyebfent, u"MemoFent"_s);
    (new QVBoxLayout(GBEgyebfent))->addWidget(MemoFent);
    fo->addWidget(GBEgyebfent);
    GBEgyeblent = new QGroupBox(u"Egyéb tetszőleges adat a címzés alatt"_s, t);
    GBEgyeblent->setObjectName(u"GBEgyeblent"_s);
    MemoLent = Memo(GBEgyeblent, u"MemoLent"_s);
    (new QVBoxLayout(GBEgyeblent))->addWidget(MemoLent);
    fo->addWidget(GBEgyeblent);

    CBMaganszemely = new QCheckBox(u"A vevő magánszemély"_s, t);
    CBMaganszemely->setObjectName(u"CBMaganszemely"_s);
    CBPartnerupdate = new QCheckBox(
        u"Partnernyilvántartásban szereplő adatok frissítése a fenti adatokkal (cím és adószámok)"_s, t);
    CBPartnerupdate->setObjectName(u"CBPartnerupdate"_s);
    fo->addWidget(CBMaganszemely);
    fo->addWidget(CBPartnerupdate);
    connect(CBMaganszemely, &QCheckBox::clicked, this, &TCimModositasCommonForm::CBMaganszemelyClick);

    // Only these three have work to do when the focus leaves them.
    for (QLineEdit* m : {EditSZLAIRSZ, EditSZLAVAROS, EditADOSZAM})
        m->installEventFilter(this);

    RendbenGombHozzaadasa();
    MegseGombHozzaadasa();
}

// Separate from Kiiras because RendbenKattintas rewrites the single-line edits and leaves the
// memos alone.
void TCimModositasCommonForm::EgysorosKiiras(const TCimAdatok& c)
{
    EditSZLAORSZAG->setText(c.Orszag);
    EditSZLAIRSZ->setText(c.Irsz);
    EditSZLAVAROS->setText(c.Varos);
    EditSZLACIM->setText(c.Utca);
    EditADOSZAM->setText(c.Adoszam);
    EditEUAdoszam->setText(c.EUAdoszam);
}

void TCimModositasCommonForm::Kiiras(const TCimAdatok& c)
{
    EgysorosKiiras(c);
    MemoFent->setPlainText(c.EgyebFent);
    MemoLent->setPlainText(c.EgyebLent);
}

TCimAdatok TCimModositasCommonForm::Szerkesztett() const
{
    TCimAdatok c;
    c.Orszag = EditSZLAORSZAG->text();
    c.Irsz = EditSZLAIRSZ->text();
    c.Varos = EditSZLAVAROS->text();
    c.Utca = EditSZLACIM->text();
    c.Adoszam = EditADOSZAM->text();
    c.EUAdoszam = EditEUAdoszam->text();
    // The upper memo is hidden for a partner, so its text is taken unchanged from Cim.
    c.EgyebFent = CimTipus == CimTipusKiallito ? MemoFent->toPlainText() : Cim.EgyebFent;
    c.EgyebLent = MemoLent->toPlainText();
    return c;
}

void TCimModositasCommonForm::FormShow()
{
    const bool kiallito = CimTipus == CimTipusKiallito;
    Fejlec(kiallito ? u"Kiállító cím adatai"_s : u"Partner cím adatai"_s, u"BigCimAdatok"_s);
    // Works on a copy: the default country appears in the edit but reaches Cim only through OK.
    TCimAdatok c = Cim;
    if (c.Orszag.trimmed().isEmpty())
        c.Orszag = GetBeallitasKapcsolattal(Kapcsolat, u"Alapértelmezett ország"_s, u"Magyarország"_s);
    Kiiras(c);
    GBEgyebfent->setVisible(kiallito);
    CBMaganszemely->setVisible(!kiallito);
    // A tax number of "-" stands for a private person, so the box is restored from it and needs no
    // field of its own in the address.
    CBMaganszemely->setChecked(!kiallito && c.Adoszam.trimmed() == u"-");
    // setChecked() does not emit clicked, so the handler is called by hand to enable or disable
    // the tax number edits.
    CBMaganszemelyClick();
    // Updating the partner record is offered only for a partner that has a record, that is, an id
    // above 0.
    const bool frissitheto = !kiallito && UgyfelId > 0;
    CBPartnerupdate->setVisible(frissitheto);
    CBPartnerupdate->setChecked(false);
    // Read when the window opens, not at OK, and handed over together with the edited data when
    // the partner is updated.
    m_partnerVerzio = frissitheto ? PartnerCimVerzio(Kapcsolat, UgyfelId) : -1;
    // With Enter navigation the memos drop out of the Tab order; a click or the setFocus() calls
    // below still reach them.
    const Qt::FocusPolicy memoFokusz = Main().EnterNavigacio ? Qt::ClickFocus : Qt::StrongFocus;
    MemoFent->setFocusPolicy(memoFokusz);
    MemoLent->setFocusPolicy(memoFokusz);
    // Runs after the groups and boxes were shown or hidden, so the window fits what is left.
    adjustSize();
    if (EditSZLAIRSZ->text().isEmpty())
        EditSZLAIRSZ->setFocus();
    else if (kiallito)
        MemoFent->setFocus();
    else
        MemoLent->setFocus();
}

void TCimModositasCommonForm::showEvent(QShowEvent* e)
{
    // A spontaneous show comes from the window system, for example after minimising. Filling the
    // form again then would overwrite what the user has typed.
    if (!e->spontaneous())
        FormShow();
    TAlapAblak::showEvent(e);
}

bool TCimModositasCommonForm::eventFilter(QObject* o, QEvent* e)
{
    // The text at entry is remembered, so the exit handlers can tell a real change from merely
    // passing through. The event itself goes on to the base class, as the edits need it too.
    if (e->type() == QEvent::FocusIn) {
        if (o == EditSZLAIRSZ)
            m_irszBelepeskor = EditSZLAIRSZ->text();
        else if (o == EditADOSZAM)
            m_adoszamBelepeskor = EditADOSZAM->text();
    } else if (e->type() == QEvent::FocusOut) {
        if (o == EditSZLAIRSZ)
            EditSZLAIRSZExit();
        else if (o == EditSZLAVAROS)
            EditSZLAVAROSExit();
        else if (o == EditADOSZAM)
            EditADOSZAMExit();
    }
    return TAlapAblak::eventFilter(o, e);
}

void TCimModositasCommonForm::EditSZLAIRSZExit()
{
    const QString irsz = EditSZLAIRSZ->text().trimmed();
    // An unchanged postal code is not looked up, so a city corrected by hand survives another pass
    // through the field. The lookup applies to Hungarian addresses only.
    if (irsz.isEmpty() || irsz == m_irszBelepeskor.trimmed() || !IsMagyarorszag(EditSZLAORSZAG->text().trimmed()))
        return;
    const QString varos = GetVarosIranyitoszambol(Kapcsolat, irsz);
    // A code without a known city leaves the typed city in place.
    if (!varos.isEmpty())
        EditSZLAVAROS->setText(varos);
    m_irszBelepeskor = EditSZLAIRSZ->text();
}

void TCimModositasCommonForm::EditSZLAVAROSExit()
{
    const QString varos = EditSZLAVAROS->text().trimmed();
    // Only an empty postal code is filled, whereas EditSZLAIRSZExit replaces a city that is
    // already there.
    if (!varos.isEmpty() && EditSZLAIRSZ->text().trimmed().isEmpty())
        EditSZLAIRSZ->setText(GetIranyitoszamVarosbol(Kapcsolat, varos));
}

void TCimModositasCommonForm::CBMaganszemelyClick()
{
    // The type is tested as well, so the hidden box has no effect for an issuer.
    const bool magan = CimTipus == CimTipusVevo && CBMaganszemely->isChecked();
    if (magan) {
        EditADOSZAM->setText(u"-"_s);
        EditEUAdoszam->clear();
        EditCsopAdoszam->clear();
    }
    for (QLineEdit* m : {EditADOSZAM, EditEUAdoszam, EditCsopAdoszam})
        m->setEnabled(!magan);
}

void TCimModositasCommonForm::EditADOSZAMExit()
{
    const QString adoszam = EditADOSZAM->text();
    // A change of letter case alone does not count as a new number.
    if (adoszam.toUpper() == m_adoszamBelepeskor.toUpper())
        return;
    // Remembered before the lookup, so if the field loses focus again without being re-entered,
    // the same number is not asked twice.
    m_adoszamBelepeskor = adoszam;
    // Typing "-" for a buyer does the same as ticking the box. The focus goes on to the lower
    // memo, because the tax number edits have just been disabled.
    if (adoszam.trimmed() == u"-" && CimTipus == CimTipusVevo && !CBMaganszemely->isChecked()) {
        CBMaganszemely->setChecked(true);
        CBMaganszemelyClick();
        MemoLent->setFocus();
        return;
    }
    if (!AdoszambolCimkitoltes)
        return;
    // The lookup gets copies; nothing from them reaches the edits unless it answers "1".
    QString szam = adoszam;
    TCimAdatok c = Szerkesztett();
    const QString valasz = AdoszambolCimkitoltes(szam, c);
    if (valasz == u"1") {
        EditADOSZAM->setText(szam);
        m_adoszamBelepeskor = szam;
        // The address is filled only when postal code, city and street are all blank. One filled
        // field is enough to keep what the user typed, so found and typed parts are not mixed.
        if (EditSZLAIRSZ->text().trimmed().isEmpty() && EditSZLAVAROS->text().trimmed().isEmpty()
            && EditSZLACIM->text().trimmed().isEmpty()) {
            EditSZLAIRSZ->setText(c.Irsz);
            EditSZLAVAROS->setText(c.Varos);
            EditSZLACIM->setText(c.Utca);
        }
    }
    // Any answer, "1" included, brings the focus back to the tax number; only an empty one lets it
    // move on.
    if (!valasz.isEmpty())
        EditADOSZAM->setFocus();
}

void TCimModositasCommonForm::RendbenKattintas()
{
    TCimAdatok c = Szerkesztett();
    const TCimEllenorzes e = CimModositasEllenorzes(CimTipus, c, CimTipus == CimTipusVevo, CBMaganszemely->isChecked());
    EgysorosKiiras(c); // the edits show the trimmed values
    if (e.Mezo != TCimMezo::Nincs) {
        FigyelmeztetoUzenet(e.Uzenet);
        // Indexed by the numeric value of TCimMezo, so the order here must follow that enum. A
        // disabled edit is passed over, since it cannot take the focus.
        QWidget* mezok[] = {nullptr, EditSZLAORSZAG, EditSZLAIRSZ, EditSZLAVAROS, EditSZLACIM, EditADOSZAM, MemoLent};
        if (QWidget* m = mezok[static_cast<int>(e.Mezo)]; m && m->isEnabled())
            m->setFocus();
        return;
    }
    // isHidden() reports whether the box itself was hidden in FormShow, regardless of its parents.
    // The partner is updated before Cim is set, so a failure keeps the window open and the
    // caller's address unchanged.
    if (!CBPartnerupdate->isHidden() && CBPartnerupdate->isChecked()
        && !PartnerCimAdatokSzinkronizalasa(Kapcsolat, UgyfelId, m_partnerVerzio, c))
        return;
    Cim = c;
    accept();
}

void TCimModositasCommonForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(CimTipus == CimTipusKiallito ? u"cimmodositas-kiallito.htm"_s : u"cimmodositas-vevo.htm"_s);
}

CimSzerkesztoAblak CimModositasAblak(QSqlDatabase db)
{
    // The connection is captured by value, so the callback can outlive this call. Each use creates
    // a new form, and cim is written only when the answer is true.
    return [db](const QString& tipus, int ugyfelId, TCimAdatok& cim) {
        TCimModositasCommonForm f;
        f.Kapcsolat = db;
        f.CimTipus = tipus;
        f.UgyfelId = ugyfelId;
        f.Cim = cim;
        if (f.exec() != QDialog::Accepted)
            return false;
        cim = f.Cim;
        return true;
    };
}
