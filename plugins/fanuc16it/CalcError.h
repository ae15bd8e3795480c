#pragma once

#include "ErrorCode.h"

namespace talvora::fanuc {

// A programming error of the part program, reported by its numbered code on the line in progress.
struct CalcError {
    int code;
};

} // namespace talvora::fanuc
