#pragma once
#include "SetupFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace talvora::engine {

enum class CutterKind { Flat = 1, Ball, Bull, Drill, Radius, Sphere, Chamfer, Dove, TaperedBall };

// A milling cutter as the engine needs it: the lower surface as a height above the tip for each
// distance from the axis, and the non-cutting parts above it.
struct MillCutter {
    CutterKind kind = CutterKind::Flat;
    std::string name;
    double diameter = 0;
    double cornerRadius = 0; // bull corner, concave radius corner
    double tipDiameter = 0;  // chamfer and dove tip
    double flankAngle = 0;   // cone flank above the horizontal, degrees
    double cuttingLength = 0;
    double shankDiameter = 0, shankLength = 0;
    double holderDiameter = 0, holderLength = 0;

    // Radius of the footprint that the lower surface covers.
    double reach() const;
    // Height of the lower surface above the tip at distance rho (rho <= reach()).
    double lowerSurface(double rho) const;
    // Widest radius of the whole tool above the cutting length (shank or holder).
    double bodyRadius() const;
    bool convexProfile() const { return kind != CutterKind::Radius; }
    // A sphere on a narrower neck, or a dovetail narrowing upwards from its flat bottom, reaches
    // under material and leaves what stands above it.
    bool undercuts() const;
    // Radius of what stands above the cutting part of an undercutting cutter: the neck.
    double neckRadius() const;
    // Height of a dovetail's flank above its bottom at distance rho (neckRadius() < rho <= reach()).
    double flankHeight(double rho) const;
};

// The tool-definition line of a command stream, after its record code:
// name, kind, [part number], D, Corner_r, tip, F, angle, Beta, H, Shank_D, Shank_H, holder type,
// H_D, H_Corner_r, H_Tip_R, H_Alpha, [H_Height, Axis_Dir], ... Throws EngineInputError.
MillCutter cutterFromStreamFields(const std::vector<std::string_view>& fields);
// A [TOOLS] line of the set-up file.
MillCutter cutterFromTokens(const ToolTokens& tokens);

} // namespace talvora::engine
