#pragma once
#include "Geometry.h"
#include "LatheInsert.h"
#include "MillCutter.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace talvora::engine {

// Record codes of the command stream that the engine acts on.
namespace rec {
constexpr int Header = 24800, ToolChangePosition = 24003, ToolChangeDelay = 24102, Turret = 24381, RapidFeed = 24104,
              HeaderEnd = 24005, StartPosition = 7000, Start = 32601;
constexpr int Box = 24000, BoxHole = 24001, BoxFixture = 24004, StlFixture = 24051, CylinderX = 24200,
              CylinderY = 24210, CylinderZ = 24220, LatheBore = 24221, LatheChuck = 24222;
constexpr int Feed = 6000, SpindleSpeed = 6001, Pitch = 6002, ThreadOn = 6021, ThreadOff = 6020, SpindleOn = 6201,
              SpindleOff = 6200, CoolantOn = 6100, CoolantOff = 6101, M00 = 6400, M01 = 6401, Line = 7001, End = 13002;
// Arcs: XY 7172 (G2) 7173 (G3); XZ 7183 (G2) 7182 (G3); YZ 7192 (G2) 7193 (G3).
constexpr int ArcXYcw = 7172, ArcXYccw = 7173, ArcXZa = 7182, ArcXZb = 7183, ArcYZcw = 7192, ArcYZccw = 7193;
constexpr int MillToolFirst = 20000, MillToolLast = 20999, InsertLinesFirst = 22000, InsertLinesLast = 23999;
} // namespace rec

// One played instruction, 20 bytes, so that very long streams stay small in memory.
// Lengths in 0.0001 mm; feeds in 0.0001 mm/min (negative: rapid).
struct Instruction {
    std::int32_t line;
    std::uint16_t op;   // a record code, or one of the Op values below
    std::uint16_t tool; // tool index of a tool change
    std::int32_t v[3];
};
static_assert(sizeof(Instruction) == 20);

namespace op {
constexpr std::uint16_t ArcEnd = 1;     // second half of an arc: the end point (the arc record holds the centre)
constexpr std::uint16_t ToolChange = 2; // select tool `tool`
} // namespace op

constexpr double kUnit = 1e-4; // mm per stream count
inline Vec3 toMillimetres(const std::int32_t v[3]) { return {v[0] * kUnit, v[1] * kUnit, v[2] * kUnit}; }

struct StockRecord {
    int code = 0;
    double values[6] = {0, 0, 0, 0, 0, 0}; // x0 y0 z0 and three lengths / diameters
};

struct ToolDefinition {
    bool defined = false;
    std::optional<MillCutter> cutter;
    std::optional<InsertParameters> insert;
};

struct CommandStream {
    int machineCode = 0; // first field of 24800: 103 to 105 for a lathe
    Vec3 toolChangePosition;
    double toolChangeDelay = 0;
    double rapidFeed = 0;
    Vec3 startPosition;
    std::vector<StockRecord> stock;
    std::vector<ToolDefinition> tools; // by tool index
    std::vector<Instruction> instructions;
    bool isLathe() const { return machineCode >= 103 && machineCode <= 105; }
};

// Throws EngineInputError with the stream line of the first malformed record.
CommandStream readCommandStream(const std::filesystem::path& path);

} // namespace talvora::engine
