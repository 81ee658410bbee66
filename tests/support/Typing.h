#pragma once
// Types text into a widget one character at a time, as key presses carrying that text, the way a
// keyboard of any layout delivers it (QTest::keyClicks knows ASCII only).

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace velmo {

inline void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar character : text) {
        const QString one(character);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
        QCoreApplication::sendEvent(widget, &release);
    }
}

} // namespace velmo
