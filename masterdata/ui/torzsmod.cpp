#include "masterdata/ui/torzsmod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/beallitasok.h"
#include "core/datamodule.h"
#include "core/decimal.h"
#include "core/lekerdezes.h"
#include "core/ui/sugo.h"
#include "core/ui/szotar.h"
#include "core/uzenet.h"

namespace {

QValidator* Minta(QObject* szulo, const QString& minta)
{
    return new QRegularExpressionValidator(QRegularExpression(minta), szulo);
}

const QString kAlapFelirat = QStringLiteral("Alapértelmezett felajánlásnak kijelöl");
const QString kInaktivFelirat = QStringLiteral("Inaktív (rejtett) állapot");

QString SugoLap(const QString& kulcs)
{
    static const QMap<QString, QString> lapok{
        {QStringLiteral("Devizanem"), QStringLiteral("torzsadat_devizanem.htm")},
        {QStringLiteral("Arfolyam"), QStringLiteral("torzsadat_arfolyam.htm")},
        {QStringLiteral("Afakulcs"), QStringLiteral("torzsadat_afakulcs.htm")},
        {QStringLiteral("Fizmod"), QStringLiteral("torzsadat_fizetesimod.htm")},
        {QStringLiteral("Csoportok"), QStringLiteral("torzsadat_csoportok.htm")},
        {QStringLiteral("Irsz"), QStringLiteral("torzsadat_iranyitoszamok.htm")},
        {QStringLiteral("Megjegysablon"), QStringLiteral("torzsadat_megjegyzessablon.htm")},
        {QStringLiteral("Szallitoiprofil"), QStringLiteral("torzsadat_szallitoiprofil.htm")},
    };
    return lapok.value(kulcs);
}

} // namespace

TTorzsModForm::TTorzsModForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("TorzsModForm"));
    setWindowTitle(QStringLiteral("Törzsadat módosítása"));
    m_panelek = new QStackedWidget(Tartalom());
    auto* l = new QVBoxLayout(Tartalom());
    l->addWidget(m_panelek);
    RendbenGombHozzaadasa(QStringLiteral("&Mentés"), QStringLiteral("Mentes"));
    MegseGombHozzaadasa();
}

QLineEdit* TTorzsModForm::Szoveg(QWidget* panel, const QString& oszlop, int hossz)
{
    auto* e = new QLineEdit(panel);
    e->setObjectName(QStringLiteral("DB") + TorzsNev + oszlop);
    if (hossz > 0)
        e->setMaxLength(hossz);
    m_mezok.insert(oszlop, e);
    return e;
}

QWidget* TTorzsModForm::PanelEpites(const QString& kulcs)
{
    auto* panel = new QWidget(m_panelek);
    panel->setObjectName(kulcs + QStringLiteral("Panel"));
    auto* f = new QFormLayout(panel);
    const auto szam = [&](const QString& oszlop, int hossz, const QString& minta) {
        QLineEdit* e = Szoveg(panel, oszlop, hossz);
        e->setValidator(Minta(e, minta));
        return e;
    };
    if (kulcs == u"Devizanem") {
        m_devizaFelirat = new QLabel(QStringLiteral("Külföldi pénznem:"), panel);
        QLineEdit* nev = szam(QStringLiteral("MEGNEVEZES"), 3, QStringLiteral("[A-Za-z]{0,3}"));
        connect(nev, &QLineEdit::textEdited, this, &TTorzsModForm::DevizaNevValtozas);
        f->addRow(m_devizaFelirat, nev);
        auto* tiz = new QGroupBox(QStringLiteral("Tizedes beállítások"), panel);
        auto* tf = new QFormLayout(tiz);
        tf->addRow(QStringLiteral("Egységár tizedesek száma: (állítható 0-4-ig)"),
                   szam(QStringLiteral("TIZEDESEAR"), 1, QStringLiteral("[0-9]?")));
        tf->addRow(QStringLiteral("Részösszeg tizedesek száma: (állítható 0-2-ig)"),
                   szam(QStringLiteral("TIZEDESRESZ"), 1, QStringLiteral("[0-9]?")));
        tf->addRow(QStringLiteral("Végösszeg tizedesek száma: (állítható 0-2-ig)"),
                   szam(QStringLiteral("TIZEDESVEG"), 1, QStringLiteral("[0-9]?")));
        f->addRow(tiz);
        auto* bank = new QGroupBox(QStringLiteral("Számlán látható banki információk"), panel);
        auto* bf = new QFormLayout(bank);
        bf->addRow(QStringLiteral("Bankszámlaszám:"), Szoveg(bank, QStringLiteral("BANKZODODOSZAM"), 40));
        bf->addRow(QStringLiteral("SWIFT azonosító:"), Szoveg(bank, QStringLiteral("SWIFT"), 11));
        bf->addRow(QStringLiteral("Bank neve:"), Szoveg(bank, QStringLiteral("BANKNEVE"), 40));
        f->addRow(bank);
        auto* hp = new QGroupBox(QStringLiteral("Házipénztár"), panel);
        auto* hf = new QFormLayout(hp);
        QLineEdit* c = szam(QStringLiteral("CIMLETEK"), 255, QStringLiteral("[0-9,.]*"));
        c->setToolTip(QStringLiteral("(Sorolja fel a címleteket vesszővel elválasztva! pl.: 1000,500,200. A címletek "
                                     "megadása nem kötelező!)"));
        hf->addRow(QStringLiteral("Címletek felsorolása:"), c);
        hf->addRow(QStringLiteral("Nyitó egyenleg:"),
                   szam(QStringLiteral("HPNYITOEGYENLEG"), 14, QStringLiteral("[0-9]*([.,][0-9]*)?")));
        hf->addRow(QStringLiteral("Max. napi záró egyenleg:"),
                   szam(QStringLiteral("HPMAXNAPIZARO"), 14, QStringLiteral("[0-9]*([.,][0-9]*)?")));
        f->addRow(hp);
        auto* huf = new QGroupBox(QStringLiteral("Formátum a nyomtatási előképen"), panel);
        auto* hl = new QVBoxLayout(huf);
        HufFormatumBox = new QCheckBox(QStringLiteral("Külföldi ügyfeleknek HUF, belföldi ügyfeleknek Ft jelenjen meg"),
                                       huf);
        HufFormatumBox->setObjectName(QStringLiteral("CBDevizanemHUFformatum"));
        hl->addWidget(HufFormatumBox);
        m_hufCsoport = huf;
        f->addRow(huf);
    } else if (kulcs == u"Arfolyam") {
        auto* d = new QDateEdit(panel);
        d->setObjectName(QStringLiteral("DBArfolyamDatum"));
        d->setCalendarPopup(true);
        d->setMaximumDate(QDate::currentDate());
        m_mezok.insert(QStringLiteral("DATUM"), d);
        f->addRow(QStringLiteral("Dátum:"), d);
        auto* dv = new QComboBox(panel);
        dv->setObjectName(QStringLiteral("DBArfolyamDevizanem"));
        m_mezok.insert(QStringLiteral("DEVIZANEM"), dv);
        f->addRow(QStringLiteral("Pénznem:"), dv);
        QLineEdit* e = szam(QStringLiteral("ERTEK"), 14, QStringLiteral("[0-9]*([.,][0-9]{0,4})?"));
        e->setObjectName(QStringLiteral("EditArfolyam"));
        f->addRow(QStringLiteral("Árfolyam:"), e);
    } else if (kulcs == u"Afakulcs") {
        f->addRow(QStringLiteral("ÁFA kulcs neve:"), Szoveg(panel, QStringLiteral("HOSSZUNEV"), 20));
        f->addRow(QStringLiteral("Rövidített név:"), Szoveg(panel, QStringLiteral("ROVIDNEV"), 3));
        QLineEdit* k = szam(QStringLiteral("KULCS"), 6, QStringLiteral("[0-9]*([.,][0-9]{0,2})?"));
        k->setObjectName(QStringLiteral("EditAfakulcs"));
        connect(k, &QLineEdit::textChanged, this, &TTorzsModForm::AfaKulcsValtozas);
        f->addRow(QStringLiteral("ÁFA kulcs:"), k);
        NavCaseCombo = new QComboBox(panel);
        NavCaseCombo->setObjectName(QStringLiteral("NAVCaseCombo"));
        for (const TAfaEset& e : AfaEsetek())
            NavCaseCombo->addItem(e.Felirat, e.Szam);
        m_mezok.insert(QStringLiteral("NAVCASEID"), NavCaseCombo);
        f->addRow(QStringLiteral("Adómentesség oka:"), NavCaseCombo);
    } else if (kulcs == u"Fizmod") {
        f->addRow(QStringLiteral("Fizetési mód neve:"), Szoveg(panel, QStringLiteral("MEGNEVEZES"), 20));
        QLineEdit* e = szam(QStringLiteral("ESEDEKESSEG"), 4, QStringLiteral("[0-9]{0,4}"));
        e->setObjectName(QStringLiteral("EditEsedekesseg"));
        f->addRow(QStringLiteral("Esedékesség:"), e);
        auto* p = new QComboBox(panel);
        p->setObjectName(QStringLiteral("ComboSzlaPeldanyszam"));
        p->addItem(QStringLiteral("Alapértelmezett"));
        for (int i = 1; i <= 9; ++i)
            p->addItem(QStringLiteral("%1 példány").arg(i));
        m_mezok.insert(QStringLiteral("SZLAPELDANY"), p);
        f->addRow(QStringLiteral("Számla példányszám:"), p);
        const auto jelolo = [&](const QString& oszlop, const QString& nev, const QString& felirat) {
            auto* cb = new QCheckBox(felirat, panel);
            cb->setObjectName(nev);
            m_mezok.insert(oszlop, cb);
            f->addRow(cb);
        };
        jelolo(QStringLiteral("KP"), QStringLiteral("CBKpFizmod"), QStringLiteral("Készpénz jellegű fizetési mód"));
        jelolo(QStringLiteral("AUTOKIEGY"), QStringLiteral("CBAutokiegyFizmod"),
               QStringLiteral("Automatikus azonnali kiegyenlítés"));
        jelolo(QStringLiteral("FIZETVEPECSET"), QStringLiteral("CBFizetvePecsetFizmod"),
               QStringLiteral("Fizetve felirat a számlán"));
        NyelvBtn = new QPushButton(QStringLiteral("&Idegen nyelven"), panel);
        NyelvBtn->setObjectName(QStringLiteral("NyelvBtn"));
        connect(NyelvBtn, &QPushButton::clicked, this, &TTorzsModForm::NyelvBtnClick);
        f->addRow(NyelvBtn);
    } else if (kulcs == u"Csoportok") {
        f->addRow(QStringLiteral("Csoport neve:"), Szoveg(panel, QStringLiteral("MEGNEVEZES"), 30));
    } else if (kulcs == u"Megjegysablon") {
        f->addRow(QStringLiteral("Sablon neve:"), Szoveg(panel, QStringLiteral("MEGNEVEZES"), 50));
        for (const auto& [oszlop, felirat] :
             {std::pair{QStringLiteral("FELSOSABLON"),
                        QStringLiteral("Megjegyzés &felül (formázás dupla kattintással!)")},
              std::pair{QStringLiteral("ALSOSABLON"),
                        QStringLiteral("Megjegyzés &alul (formázás dupla kattintással!)")}}) {
            auto* m = new QPlainTextEdit(panel);
            m->setObjectName(QStringLiteral("DBMegjegysablon") + oszlop);
            m->setReadOnly(true);
            m->setMaximumHeight(80);
            m->viewport()->installEventFilter(this);
            m_mezok.insert(oszlop, m);
            f->addRow(new QLabel(felirat, panel));
            f->addRow(m);
        }
    } else if (kulcs == u"Szallitoiprofil") {
        f->addRow(QStringLiteral("Profil elnevezése:"), Szoveg(panel, QStringLiteral("MEGNEVEZES"), 50));
        auto* m = new QPlainTextEdit(panel);
        m->setObjectName(QStringLiteral("DBSzallitoiprofilMemoadatok"));
        m->setReadOnly(true);
        m->viewport()->installEventFilter(this);
        m_mezok.insert(QStringLiteral("MEMOADATOK"), m);
        f->addRow(new QLabel(QStringLiteral("Számla kiállító adatai (cím, adószám, bankszámlaszám, stb.):"), panel));
        f->addRow(m);
    } else if (kulcs == u"Irsz") {
        f->addRow(QStringLiteral("Város neve:"), Szoveg(panel, QStringLiteral("VAROS"), 50));
        f->addRow(QStringLiteral("Irányítószám:"), Szoveg(panel, QStringLiteral("IRSZ"), 4));
    }
    if (m_kat->VanAlapertelmezett) {
        m_alap = new QCheckBox(kAlapFelirat, panel);
        m_alap->setObjectName(QStringLiteral("CB") + kulcs + QStringLiteral("Alapertelmezett"));
        f->addRow(m_alap);
    }
    if (m_kat->VanInaktiv) {
        m_inaktiv = new QCheckBox(kInaktivFelirat, panel);
        m_inaktiv->setObjectName(QStringLiteral("CB") + kulcs + QStringLiteral("Torolt"));
        f->addRow(m_inaktiv);
    }
    m_panelek->addWidget(panel);
    return panel;
}

bool TTorzsModForm::FormShow()
{
    m_kat = TorzsKategoria(TorzsFelirat);
    if (!m_kat || m_kat->Kulcs != TorzsNev) {
        m_kat = nullptr;
        for (const TTorzsKategoria& k : TorzsKategoriak()) {
            if (k.Kulcs == TorzsNev) {
                m_kat = &k;
                break;
            }
        }
    }
    if (!m_kat)
        return false;
    MentettId = 0;
    m_panelek->setCurrentWidget(PanelEpites(m_kat->Kulcs));
    const QString cim = ModositandoId != 0 ? TorzsFelirat + QStringLiteral(" módosítása")
                                           : QStringLiteral("Új ") + TorzsFelirat + QStringLiteral(" rögzítése");
    Fejlec(cim, ModositandoId != 0 ? QStringLiteral("Modositas") : QStringLiteral("Uj"));
    QSqlDatabase db = DataModule1().MainConnection();
    try {
        if (m_kat->Kulcs == u"Arfolyam") {
            QString alap;
            const QStringList devizak = KulfoldiDevizak(db, &alap);
            if (devizak.isEmpty()) {
                FigyelmeztetoUzenet(
                    QStringLiteral("Árfolyam rögzítése előtt vigyen fel legalább egy külföldi pénznemet!"));
                QTimer::singleShot(1, this, &QDialog::reject);
                return false;
            }
            auto* dv = static_cast<QComboBox*>(Mezo(QStringLiteral("DEVIZANEM")));
            dv->addItems(devizak);
            dv->setCurrentIndex(std::max<int>(0, int(devizak.indexOf(ArfolyamElotoltes ? Devizanem : alap))));
        }
        if (ModositandoId != 0) {
            if (!TorzsRekordBetoltes(db, *m_kat, ModositandoId, m_eredeti)) {
                FigyelmeztetoUzenet(QStringLiteral("Ezt a tételt egy másik felhasználó törölte a rendszerből!"));
                QTimer::singleShot(1, this, &QDialog::reject);
                return false;
            }
            m_rekord = m_eredeti;
        } else {
            m_rekord = TorzsUjRekord(*m_kat);
            if (m_kat->Kulcs == u"Arfolyam" && ArfolyamElotoltes) {
                m_rekord.Mezok[QStringLiteral("DATUM")] = ArfolyamDatum;
                m_rekord.Mezok[QStringLiteral("ERTEK")] = Arfolyam;
            }
            if (m_kat->Kulcs == u"Arfolyam")
                m_rekord.Mezok[QStringLiteral("DEVIZANEM")]
                    = static_cast<QComboBox*>(Mezo(QStringLiteral("DEVIZANEM")))->currentText();
        }
        if (m_kat->Kulcs == u"Devizanem") {
            const bool hazai = ModositandoId == 1;
            m_devizaFelirat->setText(hazai ? QStringLiteral("Hazai pénznem:") : QStringLiteral("Külföldi pénznem:"));
            m_hufCsoport->setVisible(hazai);
            HufFormatumBox->setChecked(
                hazai && GetBeallitas(QStringLiteral("Intelligens HUF formátum"), QStringLiteral("1")) == u"1");
        }
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
        QTimer::singleShot(1, this, &QDialog::reject);
        return false;
    }
    Betoltes();
    if (m_kat->Kulcs == u"Megjegysablon") {
        const QFont betu(GetBeallitas(QStringLiteral("Bizonylat font name"), QStringLiteral("Trebuchet MS")));
        for (const char* o : {"FELSOSABLON", "ALSOSABLON"})
            Mezo(QString::fromLatin1(o))->setFont(betu);
    }
    // A prefilled rate only waits for Save.
    if (m_kat->Kulcs == u"Arfolyam" && ModositandoId == 0) {
        const bool van = Decimal::FromString(m_rekord.Szoveg(QStringLiteral("ERTEK")).replace(u',', u'.'), Decimal())
                         != Decimal();
        QWidget* cel = van ? static_cast<QWidget*>(RendbenGomb()) : Mezo(QStringLiteral("ERTEK"));
        QTimer::singleShot(0, cel, [cel] { cel->setFocus(); });
    }
    adjustSize();
    return true;
}

void TTorzsModForm::Betoltes()
{
    m_betoltes = true;
    for (auto it = m_mezok.cbegin(); it != m_mezok.cend(); ++it) {
        const QVariant v = m_rekord.Mezo(it.key());
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) {
            const int tizedes = it.key() == u"ERTEK" ? 4 : it.key() == u"KULCS" || it.key().startsWith(u"HP") ? 2 : -1;
            if (tizedes >= 0)
                e->setText(Decimal::FromVariant(v).ToString(tizedes).replace(u'.', u','));
            else
                e->setText(v.isNull() ? QString() : v.toString());
        } else if (auto* d = qobject_cast<QDateEdit*>(it.value()))
            d->setDate(v.toDate().isValid() ? v.toDate() : QDate::currentDate());
        else if (auto* c = qobject_cast<QCheckBox*>(it.value()))
            c->setChecked(v.toString() == u"T");
        else if (auto* m = qobject_cast<QPlainTextEdit*>(it.value()))
            m->setPlainText(v.toString());
        else if (auto* cb = qobject_cast<QComboBox*>(it.value())) {
            if (it.key() == u"NAVCASEID")
                cb->setCurrentIndex(std::max(0, cb->findData(v.toInt())));
            else if (it.key() == u"SZLAPELDANY")
                cb->setCurrentIndex(v.toInt() >= 1 && v.toInt() <= 9 ? v.toInt() : 0);
            else if (!v.isNull())
                cb->setCurrentIndex(std::max(0, cb->findText(v.toString())));
        }
    }
    if (m_alap)
        m_alap->setChecked(m_rekord.Alapertelmezett);
    if (m_inaktiv)
        m_inaktiv->setChecked(m_rekord.Inaktiv);
    m_betoltes = false;
    AfaKulcsValtozas();
}

void TTorzsModForm::Kiolvasas(TTorzsRekord& r) const
{
    for (auto it = m_mezok.cbegin(); it != m_mezok.cend(); ++it) {
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) {
            QString t = e->text();
            if (it.key().startsWith(u"TIZEDES") || it.key() == u"ESEDEKESSEG")
                r.Mezok[it.key()] = t.toInt();
            else if (it.key().startsWith(u"HP") || it.key() == u"KULCS" || it.key() == u"ERTEK")
                r.Mezok[it.key()] = t.isEmpty() ? QStringLiteral("0") : t.replace(u',', u'.');
            else
                r.Mezok[it.key()] = t;
        } else if (auto* d = qobject_cast<QDateEdit*>(it.value())) {
            r.Mezok[it.key()] = d->date();
        } else if (auto* c = qobject_cast<QCheckBox*>(it.value())) {
            r.Mezok[it.key()] = c->isChecked() ? QVariant(QStringLiteral("T")) : QVariant();
        } else if (auto* cb = qobject_cast<QComboBox*>(it.value())) {
            if (it.key() == u"NAVCASEID")
                r.Mezok[it.key()] = cb->currentData().toInt();
            else if (it.key() == u"SZLAPELDANY")
                r.Mezok[it.key()] = cb->currentIndex() == 0 ? QVariant() : QVariant(cb->currentIndex());
            else
                r.Mezok[it.key()] = cb->currentText();
        }
    }
    r.Alapertelmezett = m_alap && m_alap->isChecked();
    r.Inaktiv = m_inaktiv && m_inaktiv->isChecked();
    if (HufFormatumBox && ModositandoId == 1)
        r.Mezok[QStringLiteral("INTELLIGENSHUF")] = HufFormatumBox->isChecked();
}

void TTorzsModForm::AfaKulcsValtozas()
{
    if (!NavCaseCombo)
        return;
    const QString t = static_cast<QLineEdit*>(Mezo(QStringLiteral("KULCS")))->text();
    const bool nulla = Decimal::FromString(QString(t).replace(u',', u'.'), Decimal()) == Decimal();
    NavCaseCombo->setVisible(nulla);
    if (auto* f = qobject_cast<QFormLayout*>(NavCaseCombo->parentWidget()->layout())) {
        if (QWidget* felirat = f->labelForField(NavCaseCombo))
            felirat->setVisible(nulla);
    }
}

void TTorzsModForm::DevizaNevValtozas()
{
    if (m_betoltes || ModositandoId != 0)
        return;
    const QString nev = static_cast<QLineEdit*>(Mezo(QStringLiteral("MEGNEVEZES")))->text();
    static_cast<QLineEdit*>(Mezo(QStringLiteral("CIMLETEK")))->setText(CimletekNevhez(nev));
}

void TTorzsModForm::NyelvBtnClick()
{
    auto* nev = static_cast<QLineEdit*>(Mezo(QStringLiteral("MEGNEVEZES")));
    if (nev->text().trimmed().isEmpty()) {
        nev->setFocus();
        FigyelmeztetoUzenet(QStringLiteral("Kérem, adja meg a fizetési mód nevét!"));
        return;
    }
    TTorzsForditasok f = m_rekord.Forditasok;
    if (!SzotarSzerkesztes(this, DataModule1().MainConnection(), nev->text(), 20, f))
        return;
    if (f != m_rekord.Forditasok)
        m_rekord.ForditasValtozott = true;
    m_rekord.Forditasok = f;
}

bool TTorzsModForm::Adatmentes()
{
    TTorzsRekord r = m_rekord;
    r.Id = ModositandoId;
    Kiolvasas(r);
    QString fokusz;
    QSqlDatabase db = DataModule1().MainConnection();
    if (!TorzsRekordEllenorzes(db, *m_kat, r, m_eredeti, &fokusz)) {
        if (QWidget* w = Mezo(fokusz))
            w->setFocus();
        return false;
    }
    const int id = TorzsRekordMentes(db, *m_kat, r);
    if (id == 0)
        return false;
    MentettId = id;
    return true;
}

bool TTorzsModForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::MouseButtonDblClick)
        return TAlapAblak::eventFilter(o, e);
    for (auto it = m_mezok.cbegin(); it != m_mezok.cend(); ++it) {
        auto* m = qobject_cast<QPlainTextEdit*>(it.value());
        if (!m || m->viewport() != o)
            continue;
        if (it.key() == u"MEMOADATOK") {
            if (KiallitoSzerkeszto && KiallitoSzerkeszto(m_rekord))
                m->setPlainText(m_rekord.Szoveg(it.key()));
        } else if (MegjegyzesSzerkeszto) {
            QString szoveg = m_rekord.Szoveg(it.key());
            if (MegjegyzesSzerkeszto(m, szoveg)) {
                m_rekord.Mezok[it.key()] = szoveg;
                m->setPlainText(szoveg);
            }
        }
        return true;
    }
    return TAlapAblak::eventFilter(o, e);
}

void TTorzsModForm::RendbenKattintas()
{
    if (Adatmentes())
        accept();
}

void TTorzsModForm::SugoMegnyitasa()
{
    if (m_kat)
        SugoTemaMegnyitasa(SugoLap(m_kat->Kulcs));
}

std::optional<Decimal> UjArfolyamRogzitese(const QString& deviza, const QDate& datum, const Decimal& ertek,
                                           QWidget* szulo)
{
    TTorzsModForm d(szulo);
    d.TorzsNev = QStringLiteral("Arfolyam");
    d.TorzsFelirat = QStringLiteral("árfolyam");
    d.ArfolyamElotoltes = true;
    d.ArfolyamDatum = datum;
    d.Devizanem = deviza;
    d.Arfolyam = ertek.ToString(4);
    if (!d.FormShow() || d.exec() != QDialog::Accepted)
        return std::nullopt;
    // The saved row, not the edit: the value as the table keeps it.
    TTorzsRekord r;
    try {
        if (!TorzsRekordBetoltes(DataModule1().MainConnection(), *d.Kategoria(), d.MentettId, r))
            return std::nullopt;
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
        return std::nullopt;
    }
    return Decimal::FromVariant(r.Mezo(QStringLiteral("ERTEK")));
}
