#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Tells a screen reader, in words, what changed in a window without moving the focus: a new page
// of content, a choice taken. Qt 6.4 has no announcement event, and the property changes its
// accessibility bridge sends carry no value a screen reader can speak; what screen readers do
// speak at once is a notification that comes on screen. The announcer is such a notification: an
// accessible object of its window with no widget of its own, so it takes no room, draws nothing
// and is not among the window's accessible children; each announce() brings it on screen anew
// with the message as its name. A message given before the window is active waits for its
// activation. A message from announce() goes out once the handler that gave it has finished, so
// that it follows the focus changes that handler caused; one from announceNow() goes out at once,
// for a handler that moves the focus afterwards and wants the message heard first (a screen reader
// speaks in the order the events reach it, one after the other).
namespace platform {

class Announcer : public QObject {
    Q_OBJECT
public:
    explicit Announcer(QWidget *window);

    void announce(const QString &message);
    // Like announce(), but the message comes on screen before announceNow() returns (once the
    // window is active), ahead of whatever the caller does next; a message still waiting to go
    // out is replaced by this one.
    void announceNow(const QString &message);

    // The last message announced or waiting to be.
    QString message() const { return message_; }
    QWidget *window() const { return window_; }

signals:
    // The announcer has come on screen with `message`, which a screen reader now speaks.
    void shown(const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void post();
    void bringOnScreen();

    QPointer<QWidget> window_;
    QString message_;
    bool waiting_ = false;
    bool posted_ = false;
};

} // namespace platform
