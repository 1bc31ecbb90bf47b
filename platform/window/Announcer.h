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
// activation, and every message goes out once the handler that gave it has finished, so that it
// follows the focus changes that handler caused and is not cut short by them.
namespace platform {

class Announcer : public QObject {
    Q_OBJECT
public:
    explicit Announcer(QWidget *window);

    void announce(const QString &message);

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
