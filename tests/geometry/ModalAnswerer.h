#pragma once

// Answers the real modal dialogs of a command as a user would: a 5 ms timer looks at each new
// QApplication::activeModalWidget(); an input dialog gets the next entry typed into its field
// and OK pressed (or Esc for ModalAnswerer::cancel, its close box for ModalAnswerer::closeBox), a
// message box and the error box are read and closed with Enter, Esc or the close box. Everything
// seen is written down; an error box's text as it is displayed (what a screen reader reads).
#include "KeyTyping.h"

#include "platform/dialogs/InputDialog.h"
#include "platform/dialogs/MessageDialog.h"

#include <QAbstractButton>
#include <QAccessible>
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
    static inline const QString closeBox = QStringLiteral("<close box>");
    enum class Close { Enter, Escape, CloseBox }; // how message and error boxes are closed

    explicit ModalAnswerer(QStringList script, Close closing = Close::Enter)
        : entries(std::move(script)), closeBoxesWith(closing)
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
        using namespace Qt::Literals::StringLiterals;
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
            } else if (entry == closeBox) {
                input->close();
            } else {
                typeText(input->field(), entry);
                QTest::keyClick(input->field(), Qt::Key_Return);
            }
        } else if (auto *message = qobject_cast<platform::MessageDialog *>(modal)) {
            messageTitles << message->windowTitle();
            messages << message->textLabel()->text();
            dismiss(message);
        } else if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->objectName() == "ErrorBox"_L1) {
            messageTitles << box->windowTitle();
            errors << displayedText(box);
            errorHasStopIcon = errorHasStopIcon && box->icon() == QMessageBox::Critical;
            dismiss(box);
        } else {
            unexpected << modal->metaObject()->className();
            modal->close();
        }
    }

    void dismiss(QWidget *box) const
    {
        switch (closeBoxesWith) {
        case Close::Enter: QTest::keyClick(box, Qt::Key_Return); break;
        case Close::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
        case Close::CloseBox: box->close(); break;
        }
    }

    // The text of the box's message label as displayed: markup would show rendered.
    static QString displayedText(const QMessageBox *box)
    {
        using namespace Qt::Literals::StringLiterals;
        for (QLabel *label : box->findChildren<QLabel *>()) {
            if (label->text() == box->text())
                return QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        }
        return u"(no message label)"_s;
    }

    Close closeBoxesWith;
    QTimer timer;
    QPointer<QWidget> last;
    qsizetype next = 0;
};
