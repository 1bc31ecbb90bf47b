#include "platform/window/AutoSizeLabel.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace platform {
namespace {

// Splits at each carriage return, line feed, or the pair of them.
QStringList captionLines(const QString &caption)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(caption.mid(start, i - start));
        if (c == u'\r' && i + 1 < caption.size() && caption.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(caption.mid(start));
    return lines;
}

} // namespace

AutoSizeLabel::AutoSizeLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setMargin(0);
    setIndent(0);
    setContentsMargins(0, 0, 0, 0);
    setWordWrap(false);
    fitToCaption();
}

void AutoSizeLabel::setText(const QString &caption)
{
    caption_ = caption;
    QLabel::setText(captionLines(caption).join(QLatin1Char('\n')));
    fitToCaption();
}

void AutoSizeLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToCaption();
}

void AutoSizeLabel::fitToCaption()
{
    const QFontMetrics metrics(font());
    const QStringList lines = caption_.isEmpty() ? QStringList{QStringLiteral(" ")} : captionLines(caption_);
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    resize(width, int(lines.size()) * metrics.height());
}

} // namespace platform
