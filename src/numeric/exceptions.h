#pragma once
// Error kinds raised by conversions and floating-point faults. The message is
// exactly what the error box shows, before its final ".".
#include <stdexcept>
#include <string>

namespace esgotos {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

class EMathError : public Exception {
    using Exception::Exception;
};
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};
class EConvertError : public Exception {
    using Exception::Exception;
};

// The text of the error box for an error: its message followed by one ".".
inline std::string ErrorBoxText(const Exception& e) { return e.Message() + "."; }

}  // namespace esgotos
