#include "platform/window/Form.h"

#include "platform/window/AccessibleInterfaces.h"
#include "platform/window/FontSubstitution.h"
#include "platform/window/FormScaling.h"
#include "platform/window/StylePictures.h"

#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

// The frame a window manager (or the platform) puts round the window, as far as it is known yet.
QMargins frameMarginsOf(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

bool mergesFonts(const QFont &font) { return !(font.styleStrategy() & QFont::NoFontMerging); }

QFont withFontMerging(QFont font, bool on)
{
    const int strategy = font.styleStrategy();
    font.setStyleStrategy(QFont::StyleStrategy(on ? strategy & ~QFont::NoFontMerging
                                                  : strategy | QFont::NoFontMerging));
    return font;
}

// Whether a font used without fallback fonts lacks a glyph for a character of the text. Control
// characters (tab, line feed...) and the line and paragraph separators of documents are never
// looked up in a font, so they need none.
bool lacksCharacterOf(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    for (const char32_t character : text.toUcs4()) {
        switch (QChar::category(character)) {
        case QChar::Other_Control:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            break;
        default:
            if (!metrics.inFontUcs4(character))
                return true;
        }
    }
    return false;
}

// One text field of a window drawn without font merging: gives the field font merging as soon
// as its text, or the text an input method is composing in it, holds a character its font
// lacks. Text changes are reported before anything is painted, and input-method events are seen
// before the field takes them, so the field never shows such a character without its fallback.
// A field inside another control (the field of an editable list) gets its input-method events
// from that control, its focus proxy, which is watched as well.
class FallbackOnDemand : public QObject {
public:
    explicit FallbackOnDemand(QWidget &field) : QObject(&field), field_(field)
    {
        field.installEventFilter(this);
        if (QWidget *control = field.focusProxy())
            control->installEventFilter(this);
    }

    void check(const QString &text)
    {
        if (!mergesFonts(field_.font()) && lacksCharacterOf(field_.font(), text))
            field_.setFont(withFontMerging(field_.font(), true));
    }

    // What the document took in at `position` (characters added by a change).
    void checkDocument(QTextDocument &document, int position, int added)
    {
        QTextCursor inserted(&document);
        inserted.setPosition(position);
        inserted.setPosition(std::min(position + added, document.characterCount() - 1),
                             QTextCursor::KeepAnchor);
        check(inserted.selectedText());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod) {
            const auto *input = static_cast<const QInputMethodEvent *>(event);
            check(input->preeditString() + input->commitString());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget &field_;
};

void watchLineEdit(QLineEdit &field)
{
    auto *watcher = new FallbackOnDemand(field);
    QObject::connect(&field, &QLineEdit::textChanged, watcher, &FallbackOnDemand::check);
}

// A drop-down list that has no editing field yet (an editable one builds it when it first comes
// on screen, after the window was shown): its field is watched as soon as it is made ready to be
// shown, which Qt tells the list before the field is first drawn or can take a key.
class FieldArrival : public QObject {
public:
    explicit FieldArrival(QComboBox &list) : QObject(&list) { list.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildPolished) {
            auto *list = static_cast<QComboBox *>(watched);
            QLineEdit *field = list->lineEdit();
            if (field && static_cast<QChildEvent *>(event)->child() == field) {
                list->removeEventFilter(this);
                if (!mergesFonts(field->font()))
                    watchLineEdit(*field);
                deleteLater();
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

void watchMultiLineField(QPlainTextEdit &field)
{
    auto *watcher = new FallbackOnDemand(field);
    QTextDocument *document = field.document();
    QObject::connect(document, &QTextDocument::contentsChange, watcher,
                     [watcher, document](int position, int, int added) {
                         watcher->checkDocument(*document, position, added);
                     });
}

// Whether `widget`, or a group box inside it, is a group box shown in `window`.
bool showsGroupBox(QWidget &widget, const QWidget &window)
{
    QList<QGroupBox *> boxes = widget.findChildren<QGroupBox *>();
    if (auto *box = qobject_cast<QGroupBox *>(&widget))
        boxes.append(box);
    return std::any_of(boxes.cbegin(), boxes.cend(),
                       [&window](const QGroupBox *box) { return box->isVisibleTo(&window); });
}

} // namespace

Form::Form(QWidget *parent) : QWidget(parent)
{
    installAccessibleInterfaces();
    installFontSubstitutes();
}

bool Form::fontMerging() const { return mergesFonts(font()); }

void Form::setFontMerging(bool on)
{
    setFont(withFontMerging(font(), on));
    if (!on && isVisible())
        watchTextFields();
}

void Form::watchTextFields()
{
    if (textFieldsWatched_)
        return;
    textFieldsWatched_ = true;
    const auto lineEdits = findChildren<QLineEdit *>();
    for (QLineEdit *field : lineEdits) {
        if (!mergesFonts(field->font()))
            watchLineEdit(*field);
    }
    const auto lists = findChildren<QComboBox *>();
    for (QComboBox *list : lists) {
        if (!list->lineEdit())
            new FieldArrival(*list);
    }
    const auto plainTextEdits = findChildren<QPlainTextEdit *>();
    for (QPlainTextEdit *field : plainTextEdits) {
        if (!mergesFonts(field->font()))
            watchMultiLineField(*field);
    }
}

void Form::setAutoSize(bool on)
{
    autoSize_ = on;
    if (loaded_)
        fitToChildren();
}

void Form::finishLoading()
{
    if (designedLineHeight_ > 0) {
        scaleFactor_ = formScaleFactor(font(), designedLineHeight_);
        scaleForm(*this, scaleFactor_);
        if (!autoSize_)
            resize(int(std::lround(width() * scaleFactor_)),
                   int(std::lround(height() * scaleFactor_)));
    }
    if (!designedPosition_.isNull())
        move(designedPosition_);
    place_ = pos();
    const auto children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        child->installEventFilter(this);
    loaded_ = true;
    fitToChildren();
    keepOnScreen();
}

void Form::fitToChildren()
{
    if (!autoSize_ || !loaded_ || fitting_)
        return;
    const QScopedValueRollback<bool> fitting(fitting_, true);

    QList<QWidget *> shown;
    const auto children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (!child->isWindow() && !child->isHidden())
            shown.append(child);
    }
    if (shown.isEmpty())
        return;

    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const QWidget *child : std::as_const(shown)) {
        const QRect place = child->geometry();
        left = std::min(left, place.x());
        top = std::min(top, place.y());
        right = std::max(right, place.x() + place.width());
        bottom = std::max(bottom, place.y() + place.height());
    }
    if (left != 0 || top != 0) {
        for (QWidget *child : std::as_const(shown))
            child->move(child->x() - left, child->y() - top);
    }
    // Minimum and maximum both at the fitted size keep the user from resizing; a size forced on
    // the window anyway (maximising on a system that ignores those limits) is replaced.
    const QSize fitted(right - left, bottom - top);
    if (minimumSize() != fitted || maximumSize() != fitted)
        setFixedSize(fitted);
    else if (size() != fitted)
        resize(fitted);
    if (isVisible()) {
        keepOnScreen();
        placeAnewWhenGrown();
    }
}

void Form::keepOnScreen()
{
    if (!isWindow() || !loaded_)
        return;
    const QScreen *on = QGuiApplication::screenAt(place_);
    if (!on)
        on = screen();
    if (!on)
        return;
    place_ = positionOnScreen(QRect(place_, frameGeometry().size()), on->availableGeometry(),
                              on->devicePixelRatio(), on->geometry().topLeft());
    placedWithFrame_ = frameMarginsOf(*this);
    if (place_ != frameGeometry().topLeft())
        move(place_);
}

void Form::placeAnewWhenGrown()
{
    if (placingAnew_ || !isWindow() || !QGuiApplication::platformName().startsWith("wayland"_L1))
        return;
    placingAnew_ = true;
    // Nothing is drawn until then: a frame of the grown window would show at the old place,
    // running off the output, before the window is shown anew.
    setUpdatesEnabled(false);
    // Sizes passed through inside one handler never reach the screen: only the size the window
    // has when the handler has returned counts.
    QMetaObject::invokeMethod(
        this,
        [this] {
            placingAnew_ = false;
            if (isVisible() && (width() > shownSize_.width() || height() > shownSize_.height())) {
                // The control with the focus keeps it, drawn as focused as before.
                const QPointer<QWidget> focused = focusWidget();
                const bool keyboardFocus = testAttribute(Qt::WA_KeyboardFocusChange);
                hide();
                setUpdatesEnabled(true);
                show();
                setAttribute(Qt::WA_KeyboardFocusChange, keyboardFocus);
                if (focused)
                    focused->setFocus(Qt::OtherFocusReason);
            } else {
                setUpdatesEnabled(true);
            }
        },
        Qt::QueuedConnection);
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShowToParent:
        // Children shown with the window are prepared for when the window's own show is handled
        // (by then its handler may have hidden some again); those shown later, here.
        if (watched->parent() == this && windowHandle() && windowHandle()->isVisible())
            prepareToDraw(*static_cast<QWidget *>(watched));
        [[fallthrough]];
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
        if (watched->parent() == this)
            fitToChildren();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool Form::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // A window shown normally becomes the active one, with or without a window manager
        // to hand it the focus; its first activation counts from here.
        if (isWindow() && !testAttribute(Qt::WA_ShowWithoutActivating) && !isMinimized()) {
            raiseActivated();
            activateWindow();
        }
        if (isWindow()) {
            shownSize_ = size();
            keepOnScreen();
        }
        prepareToDraw(*this);
        // The user can type only once the window is on screen.
        if (!fontMerging())
            watchTextFields();
        break;
    case QEvent::Move:
        // The frame round the window is known only once it is shown (under a window manager,
        // later still): its outer corner then goes where the window was placed, and the whole
        // frame has to fit. Any other move (by the user) becomes the window's place.
        if (isWindow() && loaded_) {
            if (frameMarginsOf(*this) != placedWithFrame_)
                keepOnScreen();
            else
                place_ = frameGeometry().topLeft();
        }
        break;
    case QEvent::WindowActivate:
        raiseActivated();
        break;
    case QEvent::Resize:
        fitToChildren();
        break;
    case QEvent::WindowStateChange:
        // Maximised or full screen, the window would take the screen's size whatever its
        // limits on a system that does not honour them: it stays as it is instead.
        if (autoSize_ && isWindow()
            && (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void Form::prepareToDraw(QWidget &shown)
{
    if (!stylePicturesCached_ && showsGroupBox(shown, *this)) {
        stylePicturesCached_ = true;
        cacheStylePictures(*style());
    }
}

void Form::raiseActivated()
{
    if (activatedOnce_)
        return;
    activatedOnce_ = true;
    emit activated();
}

QPoint positionOnScreen(const QRect &frame, const QRect &available, qreal ratio,
                        QPoint screenOrigin)
{
    // Qt puts a window into device pixels coordinate by coordinate: counted from the screen's
    // top-left corner (the same point in both), times the ratio, rounded; a length likewise. At
    // a fractional ratio a window that fits in logical pixels can still end a device pixel past
    // the area (at 150 %, 103 + 497 = 600 logical pixels become 155 + 746 = 901 device pixels),
    // so whether it fits is decided in device pixels.
    if (!(ratio > 0))
        ratio = 1;
    const auto device = [ratio](qint64 logical) { return std::llround(double(logical) * ratio); };
    // Along each axis: where it is when it fits; never before the area's first pixel (which
    // wins when the window is the longer); else the furthest start, no later than where it is,
    // whose end is still in the area.
    const auto along = [&device, ratio](int at, int length, int first, int extent, int origin) {
        const qint64 areaStart = device(qint64(first) - origin);
        const qint64 areaEnd = areaStart + device(extent);
        const qint64 deviceLength = device(length);
        if (at <= first || deviceLength >= areaEnd - areaStart)
            return first;
        // The last start that fits in logical pixels, give or take the rounding.
        const qint64 slack = 1 + qint64(std::ceil(1 / ratio));
        qint64 start = std::min<qint64>(at, qint64(first) + extent - length + slack);
        while (start > first && device(start - origin) + deviceLength > areaEnd)
            --start;
        return int(std::max<qint64>(first, start));
    };
    return {along(frame.x(), frame.width(), available.x(), available.width(), screenOrigin.x()),
            along(frame.y(), frame.height(), available.y(), available.height(), screenOrigin.y())};
}

} // namespace platform
