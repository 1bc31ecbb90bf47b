#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types text into a widget one key event per character, each carrying its character the way a
// keyboard layout delivers it: QTest::keyClicks takes no Cyrillic.
inline void typeText(QWidget *target, const QString &text)
{
    for (const QChar character : text) {
        QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(character), {});
        QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(character), {});
    }
}
