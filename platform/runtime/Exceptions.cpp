/*
 * Builds the exceptions' messages, fixed ones for the range and floating-point errors.
 */
#include "platform/runtime/Exceptions.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace platform {

// message_ is declared before utf8_, so it is already filled when the UTF-8 copy for what() is
// made from it.
Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toStdString())
{
}

ERangeError::ERangeError() : Exception(u"Range check error"_s) {}

EInvalidOp::EInvalidOp() : EMathError(u"Invalid floating point operation"_s) {}
EZeroDivide::EZeroDivide() : EMathError(u"Floating point division by zero"_s) {}
EOverflow::EOverflow() : EMathError(u"Floating point overflow"_s) {}

} // namespace platform
