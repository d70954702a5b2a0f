#pragma once
// The failure of every reader of a result file and of its uncertainty sidecar.

#include "local_error.h"

// A result file that cannot be opened or read; what() names the file and what is wrong.
class ResultFileError : public LocalError {
public:
    using LocalError::LocalError;
};
