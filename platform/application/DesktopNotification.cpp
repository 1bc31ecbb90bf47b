#include "platform/application/DesktopNotification.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusSignature>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace platform {

void notifyDesktop(const QString &summary, const QString &body, const QString &desktopEntryId)
{
    // Qt's D-Bus types are registered here, before the bus's own thread reads the first reply:
    // left to that thread, they are registered by two threads at once now and then, and the reply
    // is read as an invalid type (QTBUG-108822).
    qRegisterMetaType<QDBusArgument>();
    qRegisterMetaType<QDBusVariant>();
    qRegisterMetaType<QDBusObjectPath>();
    qRegisterMetaType<QDBusSignature>();
    qRegisterMetaType<QDBusUnixFileDescriptor>();
    qRegisterMetaType<QDBusMessage>();
    qRegisterMetaType<QDBusError>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage notify = QDBusMessage::createMethodCall(
        u"org.freedesktop.Notifications"_s, u"/org/freedesktop/Notifications"_s,
        u"org.freedesktop.Notifications"_s, u"Notify"_s);
    QVariantMap hints;
    if (!desktopEntryId.isEmpty())
        hints.insert(u"desktop-entry"_s, desktopEntryId);
    // The application's name, no notification to replace, the menu entry's icon, the texts, no
    // actions, the hints, and the server's own time to show it.
    notify << QCoreApplication::applicationName() << 0U << desktopEntryId << summary << body
           << QStringList() << hints << -1;
    bus.call(notify, QDBus::Block, 2000);
}

} // namespace platform
