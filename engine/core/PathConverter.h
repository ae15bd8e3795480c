#pragma once
#include <filesystem>

namespace talvora::engine {

// Result of converting a command stream into a point file.
enum class ConversionResult { Done = 0, StreamUnreadable = 1, OutputUnwritable = 2, StreamMalformed = 3 };

// Writes one line per path point: "P:" line "," "[" X Y Z "]" kind, with kind 0 for rapid moves,
// 1 for feed moves and 2 for points of arcs (broken into chords no further than `chordTolerance`
// from the arc). The first point is the start position of the stream, with line 0.
ConversionResult convertStreamToPoints(const std::filesystem::path& stream, const std::filesystem::path& points,
                                       double chordTolerance = 0.01);

} // namespace talvora::engine
