#pragma once

#include <QString>
#include <QtGlobal>

// The offscreen platform warns each time a window asks for something it cannot do: size hints
// for a window whose size is fixed, raising a drop-down list, grabbing the keyboard for it. Those
// lines say nothing about the program under test, so they are left out of the test log; every
// other message goes on to Qt Test.
inline void quietOffscreenLimits()
{
    using namespace Qt::Literals::StringLiterals;
    static QtMessageHandler next = nullptr;
    next = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (type == QtWarningMsg && message.startsWith("This plugin does not support"_L1))
            return;
        next(type, context, message);
    });
}
