#pragma once

#include <QChar>
#include <QString>

// The general number format for floating-point values: at most 15 significant digits, correctly
// rounded, trailing zeros and a trailing separator dropped, no digit grouping. Fixed notation
// for zero and for 0.0001 <= |x| < 10^15 (judged after rounding to 15 digits), otherwise
// scientific notation such as "1E15", "1,5E-5" or "-2E20". The separator is a parameter: the
// caller passes the user's, which decimalSeparator() keeps.
namespace platform {

QString formatGeneral(long double value, QChar decimalSeparator);

// The user's decimal separator for formatting numbers, read from the system's regional settings
// when first asked for.
QChar decimalSeparator();

// Reads the separator from the system's regional settings again (at start-up, and whenever the
// system announces a change of settings).
void refreshDecimalSeparator();

} // namespace platform
