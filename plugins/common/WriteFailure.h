#pragma once

#include <string>

namespace talvora {

// The one line a plug-in prints to its standard error when a file cannot be written, so that the
// host can show why a call failed even when no error file could be written either:
// "Cannot write <file>: <reason>". `error` is the errno of the failed call.
void reportWriteFailure(const std::string& file, int error);

} // namespace talvora
