#include "platform/window/WindowIcon.h"

#include "platform/window/ImageReading.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace platform {
namespace {

// Watches the application's paint events until the first one of anything inside the window (a
// window covered by its children gets none of its own), then completes the icon once that paint
// has been drawn and flushed, when control is back in the event loop.
class WindowIcon : public QObject {
public:
    WindowIcon(QWidget &window, QIcon designed, QString sizedFiles, QList<int> sizes)
        : QObject(&window), window_(window), icon_(std::move(designed)),
          sizedFiles_(std::move(sizedFiles)), sizes_(std::move(sizes))
    {
        window.setWindowIcon(icon_);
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
        for (const int size : std::as_const(sizes_))
            icon_.addPixmap(readPixmap(sizedFiles_.arg(size), "png"));
        window_.setWindowIcon(icon_);
    }

    QWidget &window_; // the icon's parent: it goes with the window
    QIcon icon_;
    QString sizedFiles_;
    QList<int> sizes_;
};

} // namespace

void installWindowIcon(QWidget &window, const QIcon &designed, const QString &sizedFiles,
                       const QList<int> &sizes)
{
    new WindowIcon(window, designed, sizedFiles, sizes);
}

} // namespace platform
