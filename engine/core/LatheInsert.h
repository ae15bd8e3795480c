#pragma once
#include "Geometry.h"
#include "SetupFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talvora::engine {

constexpr size_t kInsertRecordSize = 264;
using InsertRecord = std::array<std::uint8_t, kInsertRecordSize>;

// The values of a lathe insert and its bar holder as the engine keys name them.
struct InsertParameters {
    int kind = 1001; // 1001 DIAMOND ... 1012 LTH-DRILL
    std::string name;
    std::string partNumber;
    int colour = 0;
    int quadrant = 1;
    int turret = 0;
    double orient = 0, inscribedCircle = 0, cornerRadius = 0, alpha = 0, height = 0;
    bool holder = false;
    double holderWidth = 0, holderClearanceX = 0, holderClearanceZ = 0, holderAngle = 0, holderHeight = 0,
           holderMinDiameter = 0;
    double referenceX = 0, referenceY = 0;
};

InsertRecord encodeInsertRecord(const InsertParameters& insert);
// Throws EngineInputError for a kind that is not a lathe insert.
InsertParameters decodeInsertRecord(const std::uint8_t* record);
// A [TOOLS] line of a lathe set-up file; throws EngineInputError for a bad value.
InsertParameters insertFromTokens(const ToolTokens& tokens);

// The insert description: sections [INSERT], [CUTTING], [HOLDER] (with a holder) and [EOF], each line
// led by a one-digit code (never 4, which the tool file uses for its own markers):
//   1 kind quadrant turret           2 IC r Alpha Orient. Height
//   3 reference x y                  5 width clearanceX clearanceZ angle height minD
std::string describeInsert(const InsertParameters& insert);
// One described line by its code digit and its fields; the inverse of describeInsert.
// Throws EngineInputError for a bad value.
void applyInsertLine(InsertParameters& insert, int code, const std::vector<std::string_view>& fields);

// Outlines in the lathe plane: x is Z, y is X (radius); the theoretical sharp tip at the origin,
// turned to the insert's quadrant.
struct InsertShape {
    Polygon2 cutting; // convex, counter-clockwise
    Polygon2 holder;  // empty without a holder
};
InsertShape buildInsertShape(const InsertParameters& insert);

} // namespace talvora::engine
