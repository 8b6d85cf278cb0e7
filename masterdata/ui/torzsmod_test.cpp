#include "masterdata/ui/torzsmod.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <functional>
#include <memory>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/ui/arfolyammegadform.h"
#include "core/ui/szotar.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

class TorzsMod : public ::testing::Test {
protected:
    void SetUp() override
    {
        k.Sql(QStringLiteral("insert into NYELVEK (ID, MEGNEVEZES, SORREND) values (2, 'Angol', 1), (3, 'Német', 2)"));
    }
    QVariant Sql(const QString& sql, const QVariantList& v = {}) { return k.Sql(sql, v); }
    teszt::TorzsKornyezet k;
};

// The record dialog of a category shown and active, as the master-data window opens it; elotte
// fills its seams first.
std::unique_ptr<TTorzsModForm> Megnyitott(const QString& kulcs, const QString& felirat, int id = 0,
                                          const std::function<void(TTorzsModForm&)>& elotte = {})
{
    auto d = std::make_unique<TTorzsModForm>();
    d->TorzsNev = kulcs;
    d->TorzsFelirat = felirat;
    d->ModositandoId = id;
    if (elotte)
        elotte(*d);
    EXPECT_TRUE(d->FormShow());
    d->show();
    d->activateWindow();
    QApplication::processEvents();
    return d;
}

void Ir(TTorzsModForm& d, const QString& oszlop, const QString& szoveg)
{
    auto* e = qobject_cast<QLineEdit*>(d.Mezo(oszlop));
    ASSERT_NE(e, nullptr) << oszlop.toStdString();
    e->setText(szoveg);
}

// Types the English name into the translation dialog the next modal loop shows and takes it.
void AngolNev(const QString& nev, QString* forras = nullptr)
{
    QTimer::singleShot(0, [nev, forras] {
        auto* d = qobject_cast<TSzotarForm*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "no translation dialog";
            return;
        }
        if (forras)
            *forras = d->LabelForrasNyelv->text();
        d->EditNyelv[0]->setText(nev);
        d->RendbenGomb()->click();
    });
}

// The payment method's foreign names are saved with the method, in its transaction.
TEST_F(TorzsMod, FizmodIdegenNeveAMetodussalMentodik)
{
    TTorzsModForm d;
    d.TorzsNev = QStringLiteral("Fizmod");
    d.TorzsFelirat = QStringLiteral("fizetési mód");
    ASSERT_TRUE(d.FormShow());
    d.show();
    ASSERT_TRUE(d.NyelvBtn->isEnabled());
    {
        teszt::UzenetFigyelo f;
        d.NyelvBtn->click();
        EXPECT_EQ(f.Szovegek(), QStringList{QStringLiteral("Kérem, adja meg a fizetési mód nevét!")});
        EXPECT_EQ(d.focusWidget(), d.Mezo(QStringLiteral("MEGNEVEZES")));
    }
    Ir(d, QStringLiteral("MEGNEVEZES"), QStringLiteral("Átutalás 8"));
    QString forras;
    AngolNev(QStringLiteral("Transfer 8"), &forras);
    d.NyelvBtn->click();
    EXPECT_EQ(forras, QStringLiteral("Átutalás 8"));
    ASSERT_TRUE(d.Adatmentes());
    EXPECT_EQ(Sql(QStringLiteral("select MEGNEVEZES from FORDITASTORZS where TIPUS = 'F' and FORRASID = ? and "
                                 "NYELVID = 2"),
                  {d.MentettId})
                  .toString(),
              QStringLiteral("Transfer 8"));

    // Reopened, the dialog shows the stored name; clearing it removes the row.
    TTorzsModForm m;
    m.TorzsNev = QStringLiteral("Fizmod");
    m.TorzsFelirat = QStringLiteral("fizetési mód");
    m.ModositandoId = d.MentettId;
    ASSERT_TRUE(m.FormShow());
    QTimer::singleShot(0, [] {
        auto* s = qobject_cast<TSzotarForm*>(QApplication::activeModalWidget());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->EditNyelv[0]->text(), QStringLiteral("Transfer 8"));
        s->EditNyelv[0]->clear();
        s->RendbenGomb()->click();
    });
    m.NyelvBtn->click();
    ASSERT_TRUE(m.Adatmentes());
    EXPECT_EQ(Sql(QStringLiteral("select count(*) from FORDITASTORZS where FORRASID = ?"), {d.MentettId}).toInt(), 0);
}

// A translation that cannot be written undoes the method's save too: neither is stored.
TEST_F(TorzsMod, SikertelenForditasAMetodustIsVisszavonja)
{
    QSqlQuery ddl(k.ceg);
    ASSERT_TRUE(ddl.exec(
        QStringLiteral("alter table FORDITASTORZS add constraint CK_TILT check (MEGNEVEZES <> 'Cash on delivery')")))
        << ddl.lastError().text().toStdString();
    const int sorok = Sql(QStringLiteral("select count(*) from FORDITASTORZS")).toInt();
    TTorzsModForm d;
    d.TorzsNev = QStringLiteral("Fizmod");
    d.TorzsFelirat = QStringLiteral("fizetési mód");
    ASSERT_TRUE(d.FormShow());
    Ir(d, QStringLiteral("MEGNEVEZES"), QStringLiteral("Utánvét 9"));
    AngolNev(QStringLiteral("Cash on delivery"));
    d.NyelvBtn->click();
    teszt::UzenetFigyelo f;
    EXPECT_FALSE(d.Adatmentes());
    EXPECT_EQ(f.Szovegek(),
              QStringList{QStringLiteral("A nyelvi fordítás (Cash on delivery) elmentése nem sikerült!")});
    EXPECT_EQ(Sql(QStringLiteral("select count(*) from FIZMOD where MEGNEVEZES = 'Utánvét 9'")).toInt(), 0);
    EXPECT_EQ(Sql(QStringLiteral("select count(*) from FORDITASTORZS")).toInt(), sorok);
}

// The rate prompt records a new rate through the record dialog, prefilled with the currency,
// the day and the value typed in; Save gives the prompt the stored rate, Cancel changes nothing.
TEST_F(TorzsMod, ArfolyamkeresUjArfolyamotRogzit)
{
    Sql(QStringLiteral("insert into DEVIZANEM (MEGNEVEZES) values ('EUR'), ('USD')"));
    const QDate nap = QDate::currentDate().addDays(-3);
    const auto ujArfolyamok = [&] {
        return Sql(QStringLiteral("select count(*) from ARFOLYAM where DATUM::date = ?"), {nap}).toInt();
    };
    for (const bool ment : {false, true}) {
        SCOPED_TRACE(ment ? "save" : "cancel");
        TArfolyammegadForm f(k.ceg);
        f.RegiDevizanem = QStringLiteral("Ft");
        f.UjDevizanem = QStringLiteral("EUR");
        f.ArfolyamDatum = nap;
        f.ArfolyamRogzito = UjArfolyamRogzitese;
        f.UjArfolyamJog = [] { return true; };
        f.show();
        f.EditArfolyam1->setText(QStringLiteral("405,5"));
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TTorzsModForm*>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "no record dialog";
                return;
            }
            EXPECT_EQ(d->AblakFejFelirat->text(), QStringLiteral("Új árfolyam rögzítése"));
            EXPECT_EQ(qobject_cast<QComboBox*>(d->Mezo(QStringLiteral("DEVIZANEM")))->currentText(),
                      QStringLiteral("EUR"));
            EXPECT_EQ(qobject_cast<QDateEdit*>(d->Mezo(QStringLiteral("DATUM")))->date(), nap);
            auto* ertek = qobject_cast<QLineEdit*>(d->Mezo(QStringLiteral("ERTEK")));
            EXPECT_EQ(ertek->text(), QStringLiteral("405,5000"));
            ertek->setText(QStringLiteral("406,25"));
            (ment ? d->RendbenGomb() : d->MegseGomb())->click();
        });
        f.UjArfolyamBtn1->click();
        EXPECT_EQ(f.EditArfolyam1->text(), ment ? QStringLiteral("406,2500") : QStringLiteral("405,5"));
        EXPECT_EQ(ujArfolyamok(), ment ? 1 : 0);
    }
    EXPECT_EQ(Sql(QStringLiteral("select ERTEK::text from ARFOLYAM where DEVIZANEM = 'EUR' and DATUM::date = ?"), {nap})
                  .toString()
                  .toDouble(),
              406.25);
}

// The cash balances are typed as plain numbers and shown with the cash decimals of the typed
// currency and its name; the value is rounded to those decimals and stored so.
TEST_F(TorzsMod, PenztarEgyenlegPenznemmel)
{
    struct Eset {
        const char* nev;
        const char* veg;
        const char* begepelt;
        const char16_t* mutatott;
        const char* gepeleskor;
        const char* tarolt;
    } const esetek[] = {
        {"EUR", "2", "1234,5", u"1 234,50 EUR", "1234,50", "1234.5000"},
        {"CHF", "0", "1234,5", u"1 235 CHF", "1235", "1235.0000"},
        {"USD", "", "7,25", u"7 USD", "7", "7.0000"},
        {"GBP", "1", "0", u"0,0 GBP", "0,0", "0.0000"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        const auto ablak = Megnyitott(QStringLiteral("Devizanem"), QStringLiteral("Pénznem"));
        TTorzsModForm& d = *ablak;
        auto* nyito = qobject_cast<QLineEdit*>(d.Mezo(QStringLiteral("HPNYITOEGYENLEG")));
        ASSERT_NE(nyito, nullptr);
        EXPECT_EQ(nyito->objectName(), QStringLiteral("EditHPNYITO"));
        nyito->setText(QString::fromLatin1(e.begepelt));
        Ir(d, QStringLiteral("TIZEDESVEG"), QString::fromLatin1(e.veg));
        emit qobject_cast<QLineEdit*>(d.Mezo(QStringLiteral("TIZEDESVEG")))->editingFinished();
        Ir(d, QStringLiteral("MEGNEVEZES"), QString::fromLatin1(e.nev));
        EXPECT_EQ(nyito->text(), QString::fromUtf16(e.mutatott));
        nyito->setFocus();
        ASSERT_TRUE(nyito->hasFocus());
        EXPECT_EQ(nyito->text(), QString::fromLatin1(e.gepeleskor));
        d.RendbenGomb()->setFocus();
        EXPECT_EQ(nyito->text(), QString::fromUtf16(e.mutatott));
        d.RendbenGomb()->click();
        ASSERT_GT(d.MentettId, 0);
        EXPECT_EQ(
            Sql(QStringLiteral("select HPNYITOEGYENLEG::text from DEVIZANEM where ID = ?"), {d.MentettId}).toString(),
            QString::fromLatin1(e.tarolt));
    }
    // The home currency takes the forint decimals of the login state, whatever its total decimals.
    const int regi = Main().ForintTizedes;
    Main().ForintTizedes = 0;
    Sql(QStringLiteral("update DEVIZANEM set HPNYITOEGYENLEG = 12345, TIZEDESVEG = 2 where ID = 1"));
    const auto hazai = Megnyitott(QStringLiteral("Devizanem"), QStringLiteral("Pénznem"), 1);
    TTorzsModForm& h = *hazai;
    EXPECT_EQ(qobject_cast<QLineEdit*>(h.Mezo(QStringLiteral("HPNYITOEGYENLEG")))->text(), u"12 345 Ft"_s);
    EXPECT_EQ(qobject_cast<QLineEdit*>(h.Mezo(QStringLiteral("HPMAXNAPIZARO")))->text(), u"0 Ft"_s);
    EXPECT_EQ(h.PenztarTizedes(), 0);
    Main().ForintTizedes = regi;
}

class SzallitoiProfilTeszt : public TorzsMod {
protected:
    void SetUp() override
    {
        TorzsMod::SetUp();
        // The issuer text's captions.
        EXPECT_TRUE(ForditasFeltoltese(k.ceg));
        m_gep = Main().AktualisGepNev;
        m_szerver = Main().SzerverGepNev;
    }
    void TearDown() override
    {
        Main().AktualisGepNev = m_gep;
        Main().SzerverGepNev = m_szerver;
        Main().EnterNavigacio = false;
    }
    // The address editor: counts its openings and fills a split address.
    std::unique_ptr<TTorzsModForm> Nyit(int id)
    {
        return Megnyitott(u"Szallitoiprofil"_s, u"Szállítói profil"_s, id, [this](TTorzsModForm& d) {
            d.KiallitoSzerkeszto = [this](const QString& tipus, int ugyfel, TCimAdatok& c) {
                ++nyitasok;
                EXPECT_EQ(tipus, CimTipusKiallito);
                EXPECT_EQ(ugyfel, 0);
                kapott = c;
                c = TCimAdatok{u"Ausztria"_s, u"1010"_s,        u"Wien"_s,      u"Ring 2"_s, {},
                               u"ATU1234"_s,  u"Bécsi iroda"_s, u"Tel: +43 1"_s};
                return true;
            };
        });
    }
    QPlainTextEdit* Memo(TTorzsModForm& d) { return qobject_cast<QPlainTextEdit*>(d.Mezo(u"MEMOADATOK"_s)); }
    void Billentyu(QWidget* w, int kulcs, const QString& szoveg = {})
    {
        QKeyEvent e(QEvent::KeyPress, kulcs, Qt::NoModifier, szoveg);
        QApplication::sendEvent(w, &e);
    }

    int nyitasok = 0;
    TCimAdatok kapott;
    teszt::TesztBeallitasok beallitasok;
    QString m_gep, m_szerver;
};

// On a workstation: the company's name, the box of this computer's default, the warning box;
// the issuer text comes only from the address editor, formatted as documents print it.
TEST_F(SzallitoiProfilTeszt, MunkaallomasonCimszerkesztovel)
{
    Main().AktualisGepNev = u"IRODA2"_s;
    Main().SzerverGepNev = u"SZERVER"_s;
    auto d = Nyit(0);
    EXPECT_EQ(d->LabelCegnev->text(), u"Teszt Kft."_s);
    EXPECT_EQ(d->LabelCegnev->toolTip(), u"A cég neve nem módosítható!"_s);
    EXPECT_TRUE(d->CBAktGepSzallitoiProfil->isVisible());
    EXPECT_EQ(d->CBAktGepSzallitoiProfil->text(), u"Alapértelmezett felajánlás erre a gépre vonatkozóan"_s);
    EXPECT_EQ(d->AlapertelmezettBox()->text(), u"Alapértelmezett felajánlás központi beállítás szerint"_s);
    EXPECT_TRUE(d->FigyelemDoboz->isVisible());
    EXPECT_TRUE(d->FigyelemDoboz->findChild<QLabel*>()->text() == u"FIGYELEM!"_s);
    Ir(*d, u"MEGNEVEZES"_s, u"Bécs"_s);

    // Typing into the issuer text opens the address editor; Tab and Esc do not.
    QPlainTextEdit* m = Memo(*d);
    m->setFocus();
    Billentyu(m, Qt::Key_Tab);
    EXPECT_EQ(nyitasok, 0);
    Billentyu(m, Qt::Key_A, u"a"_s);
    EXPECT_EQ(nyitasok, 1);
    EXPECT_EQ(kapott.Varos, QString());
    EXPECT_EQ(m->toPlainText(), u"Bécsi iroda\n1010 Wien, Ausztria\nRing 2\nEU adószám: ATU1234\nTel: +43 1"_s)
        << m->toPlainText().toStdString();
    EXPECT_NE(d->focusWidget(), m); // the focus moved on
    // With Enter navigation Enter on a filled text moves on without the editor.
    Main().EnterNavigacio = true;
    m->setFocus();
    Billentyu(m, Qt::Key_Return);
    EXPECT_EQ(nyitasok, 1);
    EXPECT_NE(d->focusWidget(), m);
    Main().EnterNavigacio = false;

    d->CBAktGepSzallitoiProfil->setChecked(true);
    d->RendbenGomb()->click();
    ASSERT_GT(d->MentettId, 0);
    const int id = d->MentettId;
    EXPECT_EQ(GepiAlapProfil(Main().AktualisCegId), id);
    QSqlQuery q(k.ceg);
    ASSERT_TRUE(q.exec(QStringLiteral("select KIALL_ORSZAG, KIALL_IRSZ, KIALL_VAROS, KIALL_UTCA, KIALL_EUADOSZAM, "
                                      "KIALL_EGYEBFENT, KIALL_EGYEBLENT, MEMOADATOK from SZALLITOIPROFIL where ID = %1")
                           .arg(id)));
    ASSERT_TRUE(q.next());
    QStringList tarolt;
    for (int i = 0; i < 8; ++i)
        tarolt << q.value(i).toString();
    EXPECT_EQ(
        tarolt,
        (QStringList{u"Ausztria"_s, u"1010"_s, u"Wien"_s, u"Ring 2"_s, u"ATU1234"_s, u"Bécsi iroda"_s, u"Tel: +43 1"_s,
                     u"Bécsi iroda\r\n1010 Wien, Ausztria\r\nRing 2\r\nEU adószám: ATU1234\r\nTel: +43 1"_s}));

    // Opened again: the box shows this computer's default; the editor starts from the stored address.
    auto e = Nyit(id);
    EXPECT_TRUE(e->CBAktGepSzallitoiProfil->isChecked());
    QMouseEvent dupla(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(Memo(*e)->viewport(), &dupla);
    EXPECT_EQ(nyitasok, 2);
    EXPECT_EQ(kapott.Varos, u"Wien"_s);
    EXPECT_EQ(kapott.EgyebFent, u"Bécsi iroda"_s);
    EXPECT_TRUE(e->grab().save(teszt::KimenetFajl(u"torzsmod_szallitoiprofil.png"_s)));
    e->CBAktGepSzallitoiProfil->setChecked(false);
    e->RendbenGomb()->click();
    EXPECT_EQ(GepiAlapProfil(Main().AktualisCegId), 0);
}

// On the server machine the computer has no default of its own: no box, the plain caption.
TEST_F(SzallitoiProfilTeszt, SzervergepenNincsGepiAlap)
{
    Main().AktualisGepNev = u"szerver"_s;
    Main().SzerverGepNev = u"SZERVER"_s;
    GepiAlapProfilMentese(Main().AktualisCegId, 77, true, true);
    auto d = Nyit(0);
    EXPECT_TRUE(d->CBAktGepSzallitoiProfil->isHidden());
    EXPECT_EQ(d->AlapertelmezettBox()->text(), u"Alapértelmezett felajánlásnak kijelöl"_s);
    // An empty issuer text: Enter opens the editor too.
    Ir(*d, u"MEGNEVEZES"_s, u"Központ"_s);
    Main().EnterNavigacio = true;
    Memo(*d)->setFocus();
    Billentyu(Memo(*d), Qt::Key_Return);
    EXPECT_EQ(nyitasok, 1);
    d->RendbenGomb()->click();
    EXPECT_GT(d->MentettId, 0);
    EXPECT_EQ(GepiAlapProfil(Main().AktualisCegId), 0);
}

// Esc in the issuer text cancels the dialog without opening the address editor.
TEST_F(SzallitoiProfilTeszt, EscAKiallitoSzovegbenMegse)
{
    auto d = Nyit(0);
    Memo(*d)->setFocus();
    Billentyu(Memo(*d), Qt::Key_Escape);
    EXPECT_EQ(nyitasok, 0);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Rejected);
}

// Enter navigation: Enter moves to the next field and Save is no default button; without it
// Save is the default.
TEST_F(TorzsMod, EnterNavigacio)
{
    for (const bool navigacio : {true, false}) {
        SCOPED_TRACE(navigacio);
        Main().EnterNavigacio = navigacio;
        const auto ablak = Megnyitott(QStringLiteral("Irsz"), QStringLiteral("Irányítószám"));
        TTorzsModForm& d = *ablak;
        EXPECT_EQ(d.RendbenGomb()->isDefault(), !navigacio);
        QWidget* varos = d.Mezo(QStringLiteral("VAROS"));
        varos->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(varos, &enter);
        if (navigacio) {
            EXPECT_EQ(d.focusWidget(), d.Mezo(QStringLiteral("IRSZ")));
            EXPECT_TRUE(d.isVisible());
        }
    }
    Main().EnterNavigacio = false;
}

} // namespace
