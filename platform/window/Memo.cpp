#include "platform/window/Memo.h"

#include <QEvent>
#include <QFontMetricsF>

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
    setTabStopDistance(tabStopDistanceFor(font()));
}

void Memo::setLines(const QStringList &lines) { setPlainText(lines.join(QLatin1Char('\n'))); }

qreal Memo::tabStopDistanceFor(const QFont &font)
{
    static const QString letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"_s;
    const qreal averageCharacter = QFontMetricsF(font).horizontalAdvance(letters) / letters.size();
    return averageCharacter * DialogUnitsPerTabStop / DialogUnitsPerAverageCharacter;
}

void Memo::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        setTabStopDistance(tabStopDistanceFor(font()));
}

} // namespace platform
