/*
 * Takes correctly rounded decimal digits and an exponent from snprintf, then lays them out itself
 * in fixed or scientific notation. The system's separator sits in one function-local static, which
 * decimalSeparator reads and refreshDecimalSeparator overwrites; formatGeneral uses only the
 * separator it is given.
 */
#include "platform/runtime/NumberFormat.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace platform {

namespace {

constexpr int significantDigits = 15;

QChar separatorFromSystem()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

// Returns a reference so that a refresh can assign through it.
QChar &cachedSeparator()
{
    static QChar separator = separatorFromSystem();
    return separator;
}

} // namespace

QChar decimalSeparator() { return cachedSeparator(); }

void refreshDecimalSeparator() { cachedSeparator() = separatorFromSystem(); }

QString formatGeneral(long double value, QChar decimalSeparator)
{
    if (std::isnan(value))
        return u"NAN"_s;
    if (std::isinf(value))
        return value < 0 ? u"-INF"_s : u"INF"_s;
    // Negative zero compares equal to 0 as well, so it gives "0" without a sign.
    if (value == 0)
        return u"0"_s;

    // printf rounds correctly to the requested digits; only its digits and exponent are used,
    // so the C library's own locale never matters.
    char buffer[64];
    // One digit before the point and 14 after it make 15: 1234.5 becomes "1.23450000000000e+03".
    std::snprintf(buffer, sizeof buffer, "%.*Le", significantDigits - 1, value);

    QString digits;
    digits.reserve(significantDigits);
    const char *p = buffer;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits.append(QLatin1Char(*p));
    }
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == QLatin1Char('0'))
        digits.chop(1);

    QString text;
    if (negative)
        text.append(QLatin1Char('-'));

    // The exponent is the rounded one: 999999999999999.9 rounds to digit "1" with exponent 15 and
    // so gives "1E15".
    if (exponent >= -4 && exponent < significantDigits) {
        if (exponent >= 0) {
            const qsizetype integerDigits = exponent + 1;
            // For 1200 the digits are "12" and integerDigits is 4, so two zeros are put back.
            if (digits.size() <= integerDigits) {
                text.append(digits);
                text.append(QString(integerDigits - digits.size(), QLatin1Char('0')));
            } else {
                text.append(digits.left(integerDigits));
                text.append(decimalSeparator);
                text.append(digits.mid(integerDigits));
            }
        } else {
            text.append(QLatin1Char('0'));
            text.append(decimalSeparator);
            // 0.0015 has exponent -3, hence two zeros before "15".
            text.append(QString(-exponent - 1, QLatin1Char('0')));
            text.append(digits);
        }
    } else {
        text.append(digits.front());
        if (digits.size() > 1) {
            text.append(decimalSeparator);
            text.append(digits.mid(1));
        }
        text.append(QLatin1Char('E'));
        text.append(QString::number(exponent));
    }
    return text;
}

} // namespace platform
