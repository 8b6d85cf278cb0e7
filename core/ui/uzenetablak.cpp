/*
 * Shows the program's messages as modal Qt boxes and finds a window's owned objects by name.
 * UzenetAblakokTelepitese hands Megjelenit to SetUzenetMegjelenito, and from then on the calls of
 * core/uzenet.h end in a box, so it has to run before the first message meant for a window. The
 * lookup half keeps no state: GetKomponensIndex searches a fresh list from FormKomponensei on each
 * call.
 */
#include "core/ui/uzenetablak.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include "core/uzenet.h"

namespace {

// Arrow cursor for the life of a box; the override stack gives back whatever was shown before.
class NyilKurzor {
public:
    NyilKurzor() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~NyilKurzor() { QGuiApplication::restoreOverrideCursor(); }
    NyilKurzor(const NyilKurzor&) = delete;
    NyilKurzor& operator=(const NyilKurzor&) = delete;
};

// Texts come with "\r\n" or a lone "\r" as line breaks.
QString Sortoresek(const QString& szoveg)
{
    QString s = szoveg;
    // The pair goes first: replacing the lone "\r" earlier would turn "a\r\nb" into two line
    // breaks.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

bool Megjelenit(UzenetTipus tipus, const QString& cim, const QString& szoveg, AlapValasz alap)
{
    QMessageBox::Icon ikon = QMessageBox::Warning;
    switch (tipus) {
    case UzenetTipus::Figyelmeztetes: ikon = QMessageBox::Warning; break;
    case UzenetTipus::Informacio: ikon = QMessageBox::Information; break;
    case UzenetTipus::Hiba: ikon = QMessageBox::Critical; break;
    case UzenetTipus::Kerdes: ikon = QMessageBox::Question; break;
    }
    const bool kerdes = tipus == UzenetTipus::Kerdes;
    QMessageBox box(ikon, cim, Sortoresek(szoveg), kerdes ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
                    QApplication::activeWindow());
    // File names and user data in messages may hold "<"; they are never markup.
    box.setTextFormat(Qt::PlainText);
    if (kerdes) {
        box.setDefaultButton(alap == AlapValasz::Nem ? QMessageBox::No : QMessageBox::Yes);
        // Escape means No whichever button Enter presses.
        box.setEscapeButton(QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Igen"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Nem"));
    }
    // Pushed just before exec(), which blocks until the box closes, and popped when the function
    // returns.
    NyilKurzor nyil;
    const int valasz = box.exec();
    return kerdes ? valasz == QMessageBox::Yes : true;
}

} // namespace

void UzenetAblakokTelepitese()
{
    SetUzenetMegjelenito(&Megjelenit);
}

QList<QObject*> FormKomponensei(const QObject* form)
{
    if (!form)
        return {};
    return form->findChildren<QObject*>(Qt::FindChildrenRecursively);
}

int GetKomponensIndex(const QObject* form, const QString& nev)
{
    if (nev.isEmpty())
        return -1;
    const QList<QObject*> lista = FormKomponensei(form);
    for (qsizetype i = 0; i < lista.size(); ++i) {
        // Of several objects with the same name the first in the list wins; the index holds only
        // while the object tree stays unchanged.
        if (lista.at(i)->objectName().compare(nev, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}
