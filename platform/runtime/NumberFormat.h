#pragma once

#include <QChar>
#include <QString>

// The general number format for floating-point values: at most 15 significant digits, correctly
// rounded, trailing zeros and a trailing separator dropped, no digit grouping. Fixed notation
// for zero and for 0.0001 <= |x| < 10^15 (judged after rounding to 15 digits), otherwise
// scientific notation such as "1E15", "1,5E-5" or "-2E20". The separator is a parameter: the
// caller passes the user's.
namespace platform {

QString formatGeneral(long double value, QChar decimalSeparator);

} // namespace platform
