#pragma once

// Answers the real modal dialogs of a command as a user would: a 5 ms timer looks at each new
// QApplication::activeModalWidget(); an input dialog gets the next entry typed into its field
// and OK pressed (or Esc for ModalAnswerer::cancel), a message box and the error box are read
// and closed with Enter. Everything seen is written down.
#include "platform/dialogs/InputDialog.h"
#include "platform/dialogs/MessageDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

class ModalAnswerer : public QObject {
public:
    static inline const QString cancel = QStringLiteral("<Esc>");

    explicit ModalAnswerer(QStringList script) : entries(std::move(script))
    {
        connect(&timer, &QTimer::timeout, this, &ModalAnswerer::answer);
        timer.start(5);
    }

    QStringList entries;
    QStringList captions;      // input dialog titles
    QStringList prompts;       // input dialog prompt lines
    QStringList defaults;      // input dialog field texts as opened
    QStringList messageTitles; // message and error box titles
    QStringList messages;      // message box texts as shown
    QStringList errors;        // error box texts
    bool errorHasStopIcon = true;
    QStringList unexpected;

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == last)
            return;
        last = modal;
        if (auto *input = qobject_cast<platform::InputDialog *>(modal)) {
            captions << input->windowTitle();
            prompts << input->labelText();
            defaults << input->field()->text();
            const QString entry = next < entries.size() ? entries.at(next++) : cancel;
            if (entry == cancel) {
                QTest::keyClick(input->field(), Qt::Key_Escape);
            } else {
                QTest::keyClicks(input->field(), entry);
                QTest::keyClick(input->field(), Qt::Key_Return);
            }
        } else if (auto *message = qobject_cast<platform::MessageDialog *>(modal)) {
            messageTitles << message->windowTitle();
            messages << message->textLabel()->text();
            QTest::keyClick(message, Qt::Key_Return);
        } else if (auto *box = qobject_cast<QMessageBox *>(modal);
                   box && box->objectName() == QLatin1String("ErrorBox")) {
            messageTitles << box->windowTitle();
            errors << box->text();
            errorHasStopIcon = errorHasStopIcon && box->icon() == QMessageBox::Critical;
            box->button(QMessageBox::Ok)->click();
        } else {
            unexpected << modal->metaObject()->className();
            modal->close();
        }
    }

    QTimer timer;
    QPointer<QWidget> last;
    qsizetype next = 0;
};
