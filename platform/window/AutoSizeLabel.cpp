/*
 * Resizes the label whenever its caption or font changes, measuring the line-broken text that
 * QLabel holds.
 */
#include "platform/window/AutoSizeLabel.h"

#include "platform/runtime/LineBreaks.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace platform {

AutoSizeLabel::AutoSizeLabel(QWidget *parent) : QLabel(parent)
{
    // Markup in a caption stays literal, so the characters measured are those drawn.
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
    QLabel::setText(withLineBreaks(caption));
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
    const QStringList lines =
        caption_.isEmpty() ? QStringList{u" "_s} : text().split(QLatin1Char('\n'));
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    resize(width, int(lines.size()) * metrics.height());
}

} // namespace platform
