#include "platform/window/WindowIcon.h"

#include "platform/window/ImageReading.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

// Watches the application's paint events until the first one of anything inside the window (a
// window covered by its children gets none of its own), then completes the icon once that paint
// has been drawn and flushed, when control is back in the event loop.
class WindowIcon : public QObject {
public:
    WindowIcon(QWidget &window, QIcon designed, QString sizesFolder)
        : QObject(&window), window_(window), icon_(std::move(designed)),
          sizesFolder_(std::move(sizesFolder))
    {
        setIcon();
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == &window_) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, &WindowIcon::complete);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void complete()
    {
        const QDir folder(sizesFolder_);
        const QStringList pictures = folder.entryList({u"*.png"_s}, QDir::Files);
        for (const QString &picture : pictures)
            icon_.addPixmap(readPixmap(folder.filePath(picture), "png"));
        setIcon();
    }

    // The window's icon, and the application's: the dialogs are windows of their own, without a
    // parent, and show the application's icon.
    void setIcon()
    {
        window_.setWindowIcon(icon_);
        QGuiApplication::setWindowIcon(icon_);
    }

    QWidget &window_; // the icon's parent: it goes with the window
    QIcon icon_;
    QString sizesFolder_;
};

} // namespace

void installWindowIcon(QWidget &window, const QIcon &designed, const QString &sizesFolder)
{
    new WindowIcon(window, designed, sizesFolder);
}

} // namespace platform
