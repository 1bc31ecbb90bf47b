#include "platform/window/Memo.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

namespace platform {

namespace {

// Four dialog units are one average character width: the mean advance of the 52 Latin letters.
constexpr int DialogUnitsPerTabStop = 32;
constexpr int DialogUnitsPerAverageCharacter = 4;

} // namespace

Memo::Memo(QWidget *parent) : QPlainTextEdit(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    // A native multi-line field keeps its text close to the frame.
    document()->setDocumentMargin(2);
}

void Memo::setLines(const QStringList &lines)
{
    if (!prepared_) {
        pendingLines_ = lines;
        return;
    }
    setPlainText(lines.join(QLatin1Char('\n')));
}

qreal Memo::tabStopDistanceFor(const QFont &font)
{
    static const QString letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"_s;
    const qreal averageCharacter = QFontMetricsF(font).horizontalAdvance(letters) / letters.size();
    return averageCharacter * DialogUnitsPerTabStop / DialogUnitsPerAverageCharacter;
}

void Memo::applyFont()
{
    document()->setDefaultFont(font());
    setTabStopDistance(tabStopDistanceFor(font()));
}

void Memo::changeEvent(QEvent *event)
{
    const bool fontChanged =
        event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange;
    if (fontChanged && !prepared_) {
        // The plain-text field would pass the font to its document at once; that waits for the
        // first show.
        QAbstractScrollArea::changeEvent(event);
        return;
    }
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        setTabStopDistance(tabStopDistanceFor(font()));
}

void Memo::prepare()
{
    if (prepared_)
        return;
    prepared_ = true;
    applyFont();
    if (pendingLines_) {
        setPlainText(pendingLines_->join(QLatin1Char('\n')));
        pendingLines_.reset();
    }
}

void Memo::showEvent(QShowEvent *event)
{
    prepare();
    QPlainTextEdit::showEvent(event);
}

} // namespace platform
