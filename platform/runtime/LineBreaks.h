#pragma once

#include <QString>

namespace platform {

// The text with each carriage return, and each CR LF pair, turned into a line feed, the line
// break Qt's widgets draw. The platform's texts may break their lines any of these ways.
inline QString withLineBreaks(QString text)
{
    using namespace Qt::Literals::StringLiterals;
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace platform
