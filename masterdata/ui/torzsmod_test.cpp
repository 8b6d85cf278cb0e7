#include "masterdata/ui/torzsmod.h"

#include <QApplication>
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
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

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

} // namespace
