#pragma once
// An export that cannot be made: what() names the file and what is wrong. File operations
// that fail report orvell::IoError, which names the operation and the file the same way.

#include <stdexcept>

class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
