#pragma once
// The one kind of failure the engine and the tools report: a file operation that could not be
// done, or a value in a file that cannot be used. The message names the operation and the file
// and, for a read, the line and what was expected; the programs print it as one line and stop.

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvell {

class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void throwOpenError(const std::string& fileName, const std::string& reason);
[[noreturn]] void throwReadError(const std::string& fileName, int lineNumber,
                                 const std::string& expected);
[[noreturn]] void throwWriteError(const std::string& fileName, const std::string& reason);

} // namespace orvell
