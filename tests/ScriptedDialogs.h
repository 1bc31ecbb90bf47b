#pragma once

#include "platform/runtime/Dialogs.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Dialogs that answer from a script and write down what the program asked and showed. An entry
// equal to ScriptedDialogs::cancel stands for "Cancel": the dialog gives back its default text.
// A dialog beyond the script is written down and cancelled too, so a command that asks too much
// shows up in the captions.
class ScriptedDialogs : public platform::Dialogs {
public:
    static inline const QString cancel = QStringLiteral("<Cancel>");

    explicit ScriptedDialogs(QStringList script = {}) : entries(std::move(script)) {}

    QString inputBox(const QString &caption, const QString &prompt, const QString &defaultText) override
    {
        captions << caption;
        prompts << prompt;
        defaults << defaultText;
        if (next >= entries.size())
            return defaultText;
        const QString entry = entries.at(next++);
        return entry == cancel ? defaultText : entry;
    }
    void showMessage(const QString &text) override { messages << text; }
    void showError(const QString &text) override { errors << text; }

    QStringList entries;
    qsizetype next = 0;
    QStringList captions;
    QStringList prompts;
    QStringList defaults;
    QStringList messages;
    QStringList errors;
};

// Dialogs for a window that never shows one (the quiz's): a dialog asked for, such as the error
// box of a handler that failed, ends the test with its text.
class NoDialogs : public platform::Dialogs {
public:
    QString inputBox(const QString &caption, const QString &, const QString &) override
    {
        qFatal("an input dialog was asked for: %s", qPrintable(caption));
    }
    void showMessage(const QString &text) override { qFatal("a message was shown: %s", qPrintable(text)); }
    void showError(const QString &text) override { qFatal("an error was shown: %s", qPrintable(text)); }
};
