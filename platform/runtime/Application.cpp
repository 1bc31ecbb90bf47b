/*
 * Sets up the Qt application, then shows the main window and runs the event loop. The decimal
 * separator lives in one static that decimalSeparator reads and refreshDecimalSeparator
 * overwrites, at construction and on a locale change.
 */
#include "platform/runtime/Application.h"

#include "platform/runtime/FirstFrameProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLocale>
#include <QWidget>

namespace platform {
namespace {

QChar separatorFromSystem()
{
    const QString point = QLocale::system().decimalPoint();
    // Only the first character of the system's decimal point is kept, or "." if it has none.
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

QChar &cachedSeparator()
{
    static QChar separator = separatorFromSystem();
    return separator;
}

// Re-reads the regional settings when Qt reports that they changed.
class LocaleWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter on the application object sees the events of other objects too; the check on
        // `watched` limits the refresh to the application's own event.
        if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance())
            refreshDecimalSeparator();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QString applicationTitleFromPath(const QString &programPath)
{
    // Without a slash the index is -1, and mid(0) keeps the whole path.
    const qsizetype slash = programPath.lastIndexOf(QLatin1Char('/'));
    QString name = programPath.mid(slash + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.front() + name.mid(1).toLower();
    return name;
}

QString applicationTitle()
{
    static const QString title = applicationTitleFromPath(QCoreApplication::applicationFilePath());
    return title;
}

QChar decimalSeparator() { return cachedSeparator(); }

void refreshDecimalSeparator() { cachedSeparator() = separatorFromSystem(); }

Application::Application(int &argc, char **argv) : app_(argc, argv)
{
    // app_ is already constructed here, which applicationFilePath needs to find the program.
    QCoreApplication::setApplicationName(applicationTitle());
    refreshDecimalSeparator();
    app_.installEventFilter(new LocaleWatcher(&app_));
}

Application::~Application() = default;

int Application::run(QWidget &mainWindow)
{
    // Installed before show, so that the first paint cannot be missed.
    installFirstFrameProbe(mainWindow);
    mainWindow.show();
    return QApplication::exec();
}

} // namespace platform
