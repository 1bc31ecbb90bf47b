#include "platform/dialogs/LongWords.h"

#include "platform/dialogs/DialogPlacement.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

namespace platform {
namespace {

// Gives the label's text the break anywhere, once Qt has laid it out as the label now stands.
// Returns whether that changed the lines.
bool breakAnywhere(QLabel &label)
{
    auto *document = label.findChild<QTextDocument *>();
    if (!document || !label.wordWrap())
        return false;
    // Measuring lays the text out again if anything changed since it last was.
    (void)label.heightForWidth(label.width());
    QTextOption option = document->defaultTextOption();
    if (option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere)
        return false;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    label.updateGeometry(); // the layouts keep the heights they measured before
    return true;
}

class AnywhereBreaks : public QObject {
public:
    explicit AnywhereBreaks(QLabel &label) : QObject(&label), label_(label)
    {
        setObjectName(name);
        label.installEventFilter(this);
    }

    static constexpr QLatin1StringView name{"AnywhereBreaks"};

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::ContextMenu:
            breakAnywhere(label_);
            break;
        default:
            break;
        }
        return false;
    }

private:
    QLabel &label_;
};

} // namespace

void fitMessageToBox(QWidget &box, QLabel &message)
{
    if (!message.findChild<QObject *>(AnywhereBreaks::name, Qt::FindDirectChildrenOnly))
        new AnywhereBreaks(message);
    const bool broken = breakAnywhere(message);
    const int width = std::min(box.width(), roomForDialog(box).width());
    QLayout *layout = box.layout();
    if (!layout || (!broken && width == box.width()))
        return;
    layout->invalidate();
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                   : layout->totalMinimumSize().height();
    box.setFixedSize(width, height);
}

} // namespace platform
