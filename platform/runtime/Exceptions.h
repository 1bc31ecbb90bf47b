#pragma once

#include <QString>

#include <exception>
#include <string>

// The errors a program raises through the platform. Each carries the message that the default
// error display shows. They are ordinary C++ exceptions; the handler boundary catches them
// before they can reach Qt's event loop.
namespace platform {

class Exception : public std::exception {
public:
    explicit Exception(QString message);
    const QString &message() const noexcept { return message_; }
    const char *what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// Text that is not an integer ("'%s' is not a valid integer value").
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A failed file operation ("File not found", "I/O error 5", ...).
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// A value outside the range its destination can hold ("Range check error").
class ERangeError : public Exception {
public:
    ERangeError();
};

// Floating-point faults.
class EMathError : public Exception {
public:
    using Exception::Exception;
};
class EInvalidOp : public EMathError {
public:
    EInvalidOp();
};
class EZeroDivide : public EMathError {
public:
    EZeroDivide();
};
class EOverflow : public EMathError {
public:
    EOverflow();
};

} // namespace platform
