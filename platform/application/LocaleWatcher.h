#pragma once

#include <QObject>

// Keeps the user's decimal separator current: when Qt sends the application a change of regional
// settings (QEvent::LocaleChange), the separator is read again (refreshDecimalSeparator). It
// notices nothing by itself: nothing tells a running Linux process that the system locale changed,
// so it acts only on the events it is sent. Qt's translations stay those loaded at start-up.
namespace platform {

class LocaleWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace platform
