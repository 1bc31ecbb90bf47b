#include "platform/runtime/Exceptions.h"

#include <utility>

namespace platform {

Exception::Exception(QString message)
    : message_(std::move(message)), utf8_(message_.toStdString())
{
}

ERangeError::ERangeError() : Exception(QStringLiteral("Range check error")) {}

EInvalidOp::EInvalidOp() : EMathError(QStringLiteral("Invalid floating point operation")) {}
EZeroDivide::EZeroDivide() : EMathError(QStringLiteral("Floating point division by zero")) {}
EOverflow::EOverflow() : EMathError(QStringLiteral("Floating point overflow")) {}

} // namespace platform
