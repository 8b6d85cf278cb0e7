#include "masterdata/ui/importlapok.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/uzenet.h"
#include "masterdata/xlsolvaso.h"

QLabel* ImportFigyelmeztetes(const QString& cim, const QString& szoveg)
{
    auto* l = new QLabel(cim.isEmpty() ? szoveg : QStringLiteral("<b>%1</b><br>%2").arg(cim, szoveg.toHtmlEscaped()));
    l->setWordWrap(true);
    l->setFrameShape(QFrame::Box);
    l->setMargin(8);
    l->setStyleSheet(QStringLiteral("QLabel { background: #fff8dc; }"));
    return l;
}

QLabel* ImportLepesCim(const QString& szoveg)
{
    auto* l = new QLabel(szoveg);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    l->setFont(f);
    return l;
}

QComboBox* ImportOszlopLista(bool uresIs)
{
    auto* c = new QComboBox;
    if (uresIs)
        c->addItem(QString());
    c->addItems(XlsOszlopBetuk());
    c->setMaxVisibleItems(20);
    c->setMinimumContentsLength(4);
    return c;
}

void ImportListaBeallitasa(QComboBox* c, const QString& betuk)
{
    const int i = c->findText(betuk.trimmed().toUpper());
    c->setCurrentIndex(i >= 0 ? i : 0);
}

QLineEdit* ImportSorMezo()
{
    auto* e = new QLineEdit;
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), e));
    e->setMaximumWidth(80);
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] { e->setText(QString::number(ImportSorErtek(e))); });
    return e;
}

int ImportSorErtek(QLineEdit* e)
{
    const int n = e->text().toInt();
    return n < 1 ? 1 : n;
}

bool ImportOszlopHianyzik(QComboBox* lista)
{
    if (!lista->currentText().trimmed().isEmpty())
        return false;
    lista->setFocus();
    FigyelmeztetoUzenet(QStringLiteral("Kérem, adja meg az oszlop betűjelét!"));
    return true;
}

QWidget* ImportEllenorzesLap(QLabel*& folyamatjelzo, QPlainTextEdit*& naplo)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->addWidget(ImportLepesCim(QStringLiteral("3. lépés: Táblázat adatainak ellenőrzése")));
    l->addWidget(ImportFigyelmeztetes({}, QStringLiteral("Amennyiben a program bármilyen hibát észlel, úgy a "
                                                         "beolvasási folyamat végét követően módosítsa az Excel "
                                                         "állományt a kiírt üzeneteknek megfelelően, majd "
                                                         "ismételje meg ezt a funkciót!")));
    folyamatjelzo = new QLabel;
    l->addWidget(folyamatjelzo);
    l->addWidget(new QLabel(QStringLiteral("Hibák, figyelmeztetések:")));
    naplo = new QPlainTextEdit;
    naplo->setReadOnly(true);
    l->addWidget(naplo, 1);
    return w;
}

QWidget* ImportElonezetLap(QLabel*& folyamatjelzo, QTableView*& elonezet, QStandardItemModel* modell)
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->addWidget(ImportLepesCim(QStringLiteral("4. lépés: Beemelni kívánt adatok megtekintése (előnézet)")));
    folyamatjelzo = new QLabel;
    l->addWidget(folyamatjelzo);
    elonezet = new QTableView;
    elonezet->setModel(modell);
    elonezet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    elonezet->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->addWidget(elonezet, 1);
    return w;
}
