#pragma once
// Errors that stop the current user action. Whatever handler the user's
// click or edit started is abandoned, and the outermost event dispatch shows
// the message (see events.h), the way the program has always reported a bad
// number typed into a field.
#include <stdexcept>
#include <string>

namespace tov {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

// A text that is not a valid number ("'abc' is not a valid integer value").
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file that could not be written or read.
class EFileError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace tov
