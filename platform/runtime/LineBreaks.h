#pragma once

#include <QString>

namespace platform {

// The text with each carriage return, and each CR LF pair, turned into a line feed, the line
// break Qt's widgets draw. The platform's texts may break their lines any of these ways.
inline QString withLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace platform
