#pragma once
// A key typed on a widget as the keyboard would: the press and then the release.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace teszt {

inline void Billentyu(QWidget* cel, int kulcs, const QString& szoveg = {}, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent le(QEvent::KeyPress, kulcs, mod, szoveg);
    QApplication::sendEvent(cel, &le);
    QKeyEvent fel(QEvent::KeyRelease, kulcs, mod, szoveg);
    QApplication::sendEvent(cel, &fel);
}

} // namespace teszt
