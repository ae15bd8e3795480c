/*
 * Builds milling cutters from a command-stream tool line or from a set-up file's tool tokens, and
 * gives the geometry that sweeps need: the lower surface's height above the tip at each radius,
 * the footprint's reach, the body radius, and whether the cutter reaches under material. Both
 * parsers throw EngineInputError on bad kinds, numbers or diameters, and finish with the same
 * defaults for flank angle and cutting length.
 */
#include "MillCutter.h"

#include "EngineError.h"
#include "Geometry.h"
#include "TextFields.h"

#include "common/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace talvora::engine {

double MillCutter::reach() const
{
    // A dovetail's footprint is its wider end, whether that is the diameter or the tip.
    if (kind == CutterKind::Dove) return std::max(diameter, tipDiameter) / 2;
    return diameter / 2;
}

double MillCutter::lowerSurface(double rho) const
{
    const double r = diameter / 2;
    switch (kind) {
    case CutterKind::Flat:
    case CutterKind::Dove: return 0;
    case CutterKind::Ball:
    // Ball profile: with r = 5 and rho = 3 the height is 5 − 4 = 1. The max with 0 keeps rho past
    // r from taking a negative square root.
    case CutterKind::Sphere: return r - std::sqrt(std::max(0.0, r * r - rho * rho));
    case CutterKind::Bull: {
        double c = std::clamp(cornerRadius, 0.0, r);
        // Flat out to r − c, then a quarter circle of radius c: with r = 5, c = 1 and rho = 4.5, d
        // = 0.5 and the height is 1 − 0.866 = 0.134.
        double d = rho - (r - c);
        return d <= 0 ? 0 : c - std::sqrt(std::max(0.0, c * c - d * d));
    }
    case CutterKind::Radius: {
        double c = std::clamp(cornerRadius, 0.0, r);
        // A concave corner rises within the last c of the radius: with r = 5, c = 1 and rho = 4.5,
        // d = 0.5 gives 0.866, and the rim itself stands at c.
        double d = r - rho;
        return d >= c ? 0 : std::sqrt(std::max(0.0, c * c - d * d));
    }
    case CutterKind::Drill: return rho * std::tan(radians(flankAngle));
    // The flat tip stays at height 0, and the cone starts at the tip's edge.
    case CutterKind::Chamfer: return std::max(0.0, rho - tipDiameter / 2) * std::tan(radians(flankAngle));
    case CutterKind::TaperedBall: {
        // Ball up to the tangent point, then a cone whose flank stands the flank angle above the
        // horizontal, as for the other cones.
        double f = radians(std::clamp(flankAngle, 1.0, 89.0));
        double tangentRho = r * std::sin(f);
        // At rho = r·sin f the ball's slope is tan f, so the cone joins it without a kink.
        if (rho <= tangentRho) return r - std::sqrt(std::max(0.0, r * r - rho * rho));
        double tangentHeight = r * (1 - std::cos(f));
        return tangentHeight + (rho - tangentRho) * std::tan(f);
    }
    }
    // Reached only for a kind outside the listed values.
    return 0;
}

bool MillCutter::undercuts() const
{
    // A sphere undercuts only on a shank that is present and narrower than the ball.
    if (kind == CutterKind::Sphere) return shankDiameter > 0 && shankDiameter < diameter;
    if (kind == CutterKind::Dove)
        return neckRadius() > 0 && neckRadius() < reach() && flankAngle > 0 && flankAngle < 90;
    return false;
}

double MillCutter::neckRadius() const
{
    if (kind == CutterKind::Dove) return std::min(diameter, tipDiameter) / 2;
    return shankDiameter / 2;
}

// Rises linearly from zero at the rim towards the neck.
double MillCutter::flankHeight(double rho) const { return (reach() - rho) * std::tan(radians(flankAngle)); }

// Zero when neither shank nor holder has a positive diameter.
double MillCutter::bodyRadius() const { return std::max({shankDiameter, holderDiameter, 0.0}) / 2; }

namespace {
CutterKind kindFromCode(long long code)
{
    // Codes 1 to 9 map directly onto the enum's values, Flat through TaperedBall.
    if (code < 1 || code > 9) throw EngineInputError("milling tool kind out of range: " + std::to_string(code));
    return static_cast<CutterKind>(code);
}

double number(std::string_view text, const char* what)
{
    auto value = parseNumber(text);
    if (!value) throw EngineInputError(std::string("tool value ") + what + " is not a number: " + std::string(text));
    return *value;
}

void applyDefaults(MillCutter& cutter)
{
    // A flank angle left at 0 is taken as unset.
    if (cutter.flankAngle == 0) cutter.flankAngle = cutter.kind == CutterKind::Flat ? 67.5 : 74.5;
    if (cutter.cuttingLength <= 0) cutter.cuttingLength = cutter.diameter * 2;
    // A sphere's cutting length must hold at least the whole ball.
    if (cutter.kind == CutterKind::Sphere && cutter.cuttingLength < cutter.diameter)
        cutter.cuttingLength = cutter.diameter;
}
} // namespace

MillCutter cutterFromStreamFields(const std::vector<std::string_view>& fields)
{
    if (fields.size() < 16) throw EngineInputError("milling tool definition too short");
    MillCutter cutter;
    cutter.name = std::string(fields[0]);
    auto code = parseInteger(fields[1]);
    if (!code) throw EngineInputError("milling tool kind is not a number");
    cutter.kind = kindFromCode(*code);
    size_t i = 2;
    // A non-numeric third field is taken as a part number, and it shifts every later field by one.
    if (!parseNumber(fields[2])) ++i; // part number
    // The second length check allows for that shift.
    if (fields.size() < i + 14) throw EngineInputError("milling tool definition too short");
    cutter.diameter = number(fields[i], "D");
    cutter.cornerRadius = number(fields[i + 1], "Corner_r");
    cutter.tipDiameter = number(fields[i + 2], "Tip_R");
    // Fields i+3, i+5 and i+9 are not read.
    cutter.flankAngle = number(fields[i + 4], "angle");
    cutter.cuttingLength = number(fields[i + 6], "H");
    cutter.shankDiameter = number(fields[i + 7], "Shank_D");
    cutter.shankLength = number(fields[i + 8], "Shank_H");
    cutter.holderDiameter = number(fields[i + 10], "H_D");
    // H_Height follows H_Alpha when present; the stream inserts a "0" before the last field.
    if (fields.size() >= i + 17)
        cutter.holderLength = parseNumber(fields[i + 14]).value_or(0);
    else if (fields.size() == i + 16)
        cutter.holderLength = parseNumber(fields[i + 15]).value_or(0);
    // The diameter is checked only after every other field has parsed.
    if (cutter.diameter <= 0) throw EngineInputError("milling tool without a diameter");
    applyDefaults(cutter);
    return cutter;
}

MillCutter cutterFromTokens(const ToolTokens& tokens)
{
    static const std::map<std::string, CutterKind> kinds = {
        {"FLAT", CutterKind::Flat},       {"BALL", CutterKind::Ball},     {"BULL", CutterKind::Bull},
        {"DRILL", CutterKind::Drill},     {"RADIUS", CutterKind::Radius}, {"SPHERE", CutterKind::Sphere},
        {"CHAMFER", CutterKind::Chamfer}, {"DOVE", CutterKind::Dove},     {"TAPPER_BALL", CutterKind::TaperedBall}};
    auto get = [&](const char* key) {
        auto it = tokens.find(key);
        // Missing or empty keys read as 0, while a value that is present but not numeric throws.
        return it == tokens.end() || it->second.empty() ? 0.0 : number(it->second, key);
    };
    auto type = tokens.find("Type");
    if (type == tokens.end() || !kinds.count(type->second)) throw EngineInputError("not a milling tool");
    MillCutter cutter;
    cutter.kind = kinds.at(type->second);
    if (auto name = tokens.find("Tool"); name != tokens.end()) cutter.name = name->second;
    cutter.diameter = get("D");
    cutter.cornerRadius = get("Corner_r");
    cutter.tipDiameter = get("Tip_R");
    double alpha = get("Alpha");
    // Alpha is the included angle, so the flank above the horizontal is half its supplement: 90
    // gives 45°. An Alpha of 0 is left for applyDefaults.
    cutter.flankAngle = alpha == 0 ? 0 : (180 - alpha) / 2;
    cutter.cuttingLength = get("H");
    cutter.shankDiameter = get("Shank_D");
    cutter.shankLength = get("Shank_H");
    cutter.holderDiameter = get("H_D");
    cutter.holderLength = get("H_Height");
    if (cutter.diameter <= 0) throw EngineInputError("milling tool without a diameter");
    applyDefaults(cutter);
    return cutter;
}

} // namespace talvora::engine
