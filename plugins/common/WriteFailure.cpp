/*
 * Prints the write failure to stderr and flushes it at once; an errno of 0 is shown as EIO.
 */
#include "WriteFailure.h"

#include <cstdio>
#include <cstring>

namespace talvora {

void reportWriteFailure(const std::string& file, int error)
{
    std::fprintf(stderr, "Cannot write %s: %s\n", file.c_str(), std::strerror(error != 0 ? error : EIO));
    std::fflush(stderr);
}

} // namespace talvora
