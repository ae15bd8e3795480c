#pragma once
#include "Geometry.h"

#include <cstdint>

namespace talvora::engine {

enum class CollisionKind {
    RapidIntoStock = 1, // a rapid move removed material
    ToolBody = 2,       // shank, holder or insert holder touched the stock
    Fixture = 3,        // the tool touched a vise jaw or the chuck
};

struct Collision {
    CollisionKind kind;
    std::int32_t line; // program line of the move
    Vec3 position;     // tool tip at the end of the move
    // Which played instruction made the move: 1 for the first after a load or rewind.
    std::uint64_t instruction = 0;
};

} // namespace talvora::engine
