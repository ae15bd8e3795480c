// RvpToTry: converts a command stream into the point file of the path overlays.
#include "core/PathConverter.h"

#include <cstdint>

extern "C" __attribute__((visibility("default"))) int RvpToTry(const char* stream, const char* points)
{
    if (!stream || !points) return 1;
    try {
        return static_cast<int>(talvora::engine::convertStreamToPoints(stream, points));
    } catch (...) {
        return 1;
    }
}
