/*
 * Turns lathe insert parameters into three forms and back: a fixed 264-byte record, a
 * numbered-line text description, and outline polygons. The parameters come from a set-up tool
 * line, a record, or description lines. encodeInsertRecord and decodeInsertRecord mirror each
 * other offset for offset. describeInsert and applyInsertLine mirror each other code for code.
 * buildInsertShape draws the kind's outline in a drawing frame with the sharp tip at the origin.
 * It rounds the nose, turns the outline to the insert's quadrant and takes its convex hull, then
 * adds the holder bar if one is described.
 */
#include "LatheInsert.h"

#include "EngineError.h"
#include "TextFields.h"

#include "common/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>

namespace talvora::engine {

namespace {

// Writes the value little-endian, byte by byte, so the record's layout does not depend on the
// host's byte order.
void putInt(InsertRecord& r, size_t at, std::int32_t v)
{
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) r[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}
// The double is narrowed to a 32-bit float and its bit pattern is stored, so a value comes back
// from the record with only float precision.
void putFloat(InsertRecord& r, size_t at, double v)
{
    float f = static_cast<float>(v);
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    putInt(r, at, static_cast<std::int32_t>(u));
}
// Copies at most room-1 bytes and writes no terminator: the record starts zero-filled, so the last
// byte of the field stays zero and shorter text is zero-padded.
void putText(InsertRecord& r, size_t at, size_t room, const std::string& text)
{
    size_t n = std::min(text.size(), room - 1);
    std::memcpy(r.data() + at, text.data(), n);
}
std::int32_t getInt(const std::uint8_t* r, size_t at)
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(r[at + i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}
double getFloat(const std::uint8_t* r, size_t at)
{
    std::uint32_t u = static_cast<std::uint32_t>(getInt(r, at));
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
// Reads up to the first zero byte but never past room-1 bytes, so a field with no zero in it still
// gives a bounded string.
std::string getText(const std::uint8_t* r, size_t at, size_t room)
{
    const char* p = reinterpret_cast<const char*>(r + at);
    return std::string(p, strnlen(p, room - 1));
}

// Accepts 1001 to 1012 except 1008, which is also the one value in that range that the type names
// in insertFromTokens never produce.
bool isInsertKind(int kind) { return kind >= 1001 && kind <= 1012 && kind != 1008; }

std::string format(double v)
{
    char buffer[32];
    // Prints the shortest text that reads back as the same float, which matches the precision the
    // record keeps; a failed conversion prints "0".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v));
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

double number(std::string_view text)
{
    auto v = parseNumber(text);
    if (!v) throw EngineInputError("insert value is not a number: " + std::string(text));
    return *v;
}

Point2 direction(double degrees) { return {std::cos(radians(degrees)), std::sin(radians(degrees))}; }

// Rounds the chosen corners of a counter-clockwise convex polygon with radius r.
Polygon2 roundCorners(const Polygon2& polygon, double r, const std::vector<bool>& which)
{
    if (r <= 0 || polygon.size() < 3) return polygon;
    Polygon2 result;
    size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        Point2 v = polygon[i], prev = polygon[(i + n - 1) % n], next = polygon[(i + 1) % n];
        if (!which[i]) {
            result.push_back(v);
            continue;
        }
        Point2 e1 = prev - v, e2 = next - v;
        double l1 = length(e1), l2 = length(e2);
        if (l1 < 1e-9 || l2 < 1e-9) continue;
        e1 = e1 * (1 / l1);
        e2 = e2 * (1 / l2);
        double interior = std::acos(std::clamp(dot(e1, e2), -1.0, 1.0));
        if (interior < 1e-6 || interior > kPi - 1e-6) {
            result.push_back(v);
            continue;
        }
        // The radius is capped so the tangent points stay on the adjacent edges (tangent = radius
        // / tan(half angle) ≤ shorter edge). Example: a 90° corner with r = 0.8 and 10 mm edges
        // gives tangent 0.8, and the centre lies 0.8 / sin 45° ≈ 1.131 along the bisector.
        double radius = std::min(r, std::min(l1, l2) * std::tan(interior / 2));
        double tangent = radius / std::tan(interior / 2);
        Point2 bisector = e1 + e2;
        bisector = bisector * (1 / length(bisector));
        Point2 centre = v + bisector * (radius / std::sin(interior / 2));
        // Half a micrometre off the true corner at most: finer than any surface the cuts must show.
        auto arc = arcPoints(v + e1 * tangent, v + e2 * tangent, centre, false, 5e-4);
        result.insert(result.end(), arc.begin(), arc.end());
    }
    return result;
}

// Rounds the corners and moves the outline so that the reference point is the imaginary tip: the
// nose circle then touches the two axis-parallel lines through it, as compensated paths expect.
Polygon2 roundAtImaginaryTip(const Polygon2& sharp, double r, const std::vector<bool>& which)
{
    // The tip is the sharp vertex nearest the origin. Its nose-circle centre lies r / sin(half
    // angle) along the bisector. The whole outline is shifted so that centre sits at (±r, ±r).
    // Example: a triangle tip of 60° at orient 0 has its centre at (√3·r, r), so the outline moves
    // by about 0.732·r along −x. A square tip already has its centre at (r, r) and does not move.
    Polygon2 rounded = roundCorners(sharp, r, which);
    if (r <= 0) return rounded;
    size_t tip = 0;
    for (size_t i = 1; i < sharp.size(); ++i)
        if (length(sharp[i]) < length(sharp[tip])) tip = i;
    // If the tip corner is not rounded there is no nose circle, and the outline stays where it is.
    if (!which[tip]) return rounded;
    size_t n = sharp.size();
    Point2 e1 = sharp[(tip + n - 1) % n] - sharp[tip], e2 = sharp[(tip + 1) % n] - sharp[tip];
    e1 = e1 * (1 / length(e1));
    e2 = e2 * (1 / length(e2));
    double interior = std::acos(std::clamp(dot(e1, e2), -1.0, 1.0));
    Point2 bisector = e1 + e2;
    if (length(bisector) < 1e-12 || interior < 1e-6) return rounded;
    Point2 centre = sharp[tip] + bisector * (r / std::sin(interior / 2) / length(bisector));
    auto sign = [](double v) { return std::abs(v) < 1e-9 ? 0.0 : (v > 0 ? 1.0 : -1.0); };
    Point2 shift = centre - Point2{sign(centre.x) * r, sign(centre.y) * r};
    for (auto& p : rounded) p = p - shift;
    return rounded;
}

// Starts at the origin and, before each step, turns the heading by the given degrees. The walks
// here end back at the origin, so the repeated closing point is removed.
Polygon2 walk(double start, const std::vector<std::pair<double, double>>& turnsAndLengths)
{
    Polygon2 points{{0, 0}};
    double heading = start;
    for (auto [turn, len] : turnsAndLengths) {
        heading += turn;
        points.push_back(points.back() + direction(heading) * len);
    }
    points.pop_back(); // the walk closes on the tip
    return points;
}

// 360 vertices, one per degree, since direction takes degrees.
Polygon2 circle(Point2 centre, double radius)
{
    Polygon2 points;
    for (int k = 0; k < 360; ++k) points.push_back(centre + direction(k) * radius);
    return points;
}

// Reverses a clockwise polygon so every outline built below has positive signed area before
// corners are chosen by index.
Polygon2 ccw(Polygon2 polygon)
{
    if (signedArea(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

// Outline in the drawing frame: sharp tip at the origin, angles counter-clockwise from +x.
Polygon2 drawingOutline(const InsertParameters& p)
{
    // A negative corner radius counts as zero, which leaves every corner sharp.
    const double r = std::max(0.0, p.cornerRadius);
    auto polygonInsert = [&](int sides) {
        // A regular n-gon whose inscribed circle has diameter IC has sides IC·tan(π/n). Example: a
        // square has sides IC, and a triangle has sides IC·√3.
        double side = p.inscribedCircle * std::tan(kPi / sides);
        std::vector<std::pair<double, double>> steps;
        for (int k = 0; k < sides; ++k) steps.push_back({k == 0 ? 0.0 : 360.0 / sides, side});
        Polygon2 outline = ccw(walk(p.orient, steps));
        return roundAtImaginaryTip(outline, r, std::vector<bool>(outline.size(), true));
    };
    switch (p.kind) {
    case 1003: return polygonInsert(3);
    case 1004: return polygonInsert(4);
    case 1005: return polygonInsert(5);
    case 1006: return polygonInsert(6);
    case 1007: { // ball groove
        // A slot IC wide, with a half-circle end touching the origin and its straight sides
        // reaching Height from it. At orient 0 the slot runs up +y.
        double phi = 90 + p.orient;
        double half = p.inscribedCircle / 2;
        Point2 centre{0, half};
        Point2 along = direction(phi), across = direction(phi + 90);
        Polygon2 points = {centre + across * half + along * (p.height - half),
                           centre - across * half + along * (p.height - half)};
        for (int k = 90; k <= 270; k += 2) points.push_back(centre + direction(phi + k) * half);
        return convexHull(points);
    }
    case 1009: { // grooving blade
        // Example at orient 0 and alpha 0: phi = 90 and cut = IC, giving the rectangle (0,0),
        // (IC,0), (IC,Height), (0,Height).
        double phi = 90 + p.orient;
        double beta = phi - p.alpha;
        double s = std::sin(radians(beta));
        double cut = std::abs(s) < 1e-9 ? p.inscribedCircle : p.inscribedCircle / s;
        Point2 p1 = direction(p.alpha) * cut;
        Point2 p2 = p1 + direction(phi) * (p.height - cut * std::cos(radians(beta)));
        Point2 p3 = p2 + direction(phi + 90) * p.inscribedCircle;
        Polygon2 outline{{0, 0}, p1, p2, p3};
        // If ccw reverses the four points, the origin moves from index 0 to 3 and p1 from 1 to 2.
        // The flags follow them.
        bool reversed = signedArea(outline) < 0;
        outline = ccw(outline);
        std::vector<bool> which(4, false);
        which[reversed ? 3 : 0] = true; // the tip
        which[reversed ? 2 : 1] = true; // the far end of the cutting edge
        return roundAtImaginaryTip(outline, r, which);
    }
    case 1010: // button
        // A circle of diameter IC touching both axes at the origin.
        return circle({p.inscribedCircle / 2, p.inscribedCircle / 2}, p.inscribedCircle / 2);
    case 1011: { // thread
        // The two flanks sit symmetric about 90° + orient, Alpha apart. Dividing by cos(Alpha/2)
        // puts both flank ends at Height along that middle line. The cosine is floored at 1e-6 so
        // a flat angle cannot divide by zero.
        double theta = 90 - p.alpha / 2 + p.orient;
        double flank = p.height / std::max(std::cos(radians(p.alpha / 2)), 1e-6);
        Polygon2 outline = ccw({{0, 0}, direction(theta) * flank, direction(theta + p.alpha) * flank});
        std::vector<bool> which{true, false, false};
        return roundAtImaginaryTip(outline, r, which);
    }
    case 1012: { // lathe drill
        double half = p.inscribedCircle / 2;
        // Equal to half / tan(Alpha/2): the length of the point cone for point angle Alpha.
        // Example: IC 10 and Alpha 118 give w ≈ 3.00.
        double w = half * std::tan(radians(90 - p.alpha / 2));
        Polygon2 outline = ccw({{0, 0}, {half, w}, {half, p.height}, {-half, p.height}, {-half, w}});
        std::vector<bool> which(outline.size(), false);
        which[0] = true;
        return roundAtImaginaryTip(outline, r, which);
    }
    default: { // diamond and user inserts
        // A rhombus with IC as its edge length and angle a at the tip. The turns give headings 0,
        // a, 180 and 180 + a. An Alpha of zero or below falls back to 35°.
        double a = p.alpha > 0 ? p.alpha : 35;
        Polygon2 outline = ccw(walk(
            p.orient,
            {{0, p.inscribedCircle}, {a, p.inscribedCircle}, {180 - a, p.inscribedCircle}, {a, p.inscribedCircle}}));
        return roundAtImaginaryTip(outline, r, std::vector<bool>(outline.size(), true));
    }
    }
}

// Quadrants 2 to 4 mirror or negate the axes; 5 to 8 also swap them. 2, 3, 5 and 8 are reflections
// and reverse a polygon's turn. Any other value leaves the point as it is.
Point2 toQuadrant(Point2 q, int quadrant)
{
    switch (quadrant) {
    case 2: return {-q.x, q.y};
    case 3: return {q.x, -q.y};
    case 4: return {-q.x, -q.y};
    case 5: return {q.y, q.x};
    case 6: return {-q.y, q.x};
    case 7: return {q.y, -q.x};
    case 8: return {-q.y, -q.x};
    default: return q;
    }
}

} // namespace

InsertRecord encodeInsertRecord(const InsertParameters& insert)
{
    // Zero-filled first, so bytes between the written fields stay zero and the text fields end in
    // zero bytes.
    InsertRecord r{};
    putInt(r, 0, insert.kind);
    putText(r, 4, 16, insert.name);
    putText(r, 36, 40, insert.partNumber);
    putInt(r, 76, insert.colour);
    putInt(r, 180, insert.quadrant);
    putInt(r, 188, insert.turret);
    putFloat(r, 192, insert.orient);
    putFloat(r, 196, insert.inscribedCircle);
    putFloat(r, 200, insert.cornerRadius);
    putFloat(r, 204, insert.alpha);
    putFloat(r, 208, insert.height);
    // The holder flag is stored as an int, 1 or 0, and decoding treats any non-zero as true.
    putInt(r, 212, insert.holder ? 1 : 0);
    putFloat(r, 216, insert.holderWidth);
    putFloat(r, 220, insert.holderClearanceX);
    putFloat(r, 224, insert.holderClearanceZ);
    putFloat(r, 228, insert.holderAngle);
    putFloat(r, 232, insert.holderHeight);
    putFloat(r, 236, insert.holderMinDiameter);
    putFloat(r, 256, insert.referenceX);
    putFloat(r, 260, insert.referenceY);
    return r;
}

InsertParameters decodeInsertRecord(const std::uint8_t* r)
{
    InsertParameters p;
    p.kind = getInt(r, 0);
    // The kind is checked before anything else is read, so a record of another kind fails before
    // its other fields are used.
    if (!isInsertKind(p.kind)) throw EngineInputError("not a lathe insert kind: " + std::to_string(p.kind));
    p.name = getText(r, 4, 16);
    p.partNumber = getText(r, 36, 40);
    p.colour = getInt(r, 76);
    p.quadrant = getInt(r, 180);
    p.turret = getInt(r, 188);
    p.orient = getFloat(r, 192);
    p.inscribedCircle = getFloat(r, 196);
    p.cornerRadius = getFloat(r, 200);
    p.alpha = getFloat(r, 204);
    p.height = getFloat(r, 208);
    p.holder = getInt(r, 212) != 0;
    p.holderWidth = getFloat(r, 216);
    p.holderClearanceX = getFloat(r, 220);
    p.holderClearanceZ = getFloat(r, 224);
    p.holderAngle = getFloat(r, 228);
    p.holderHeight = getFloat(r, 232);
    p.holderMinDiameter = getFloat(r, 236);
    p.referenceX = getFloat(r, 256);
    p.referenceY = getFloat(r, 260);
    // Any NaN or infinity in these seven values rejects the whole record.
    for (double v : {p.orient, p.inscribedCircle, p.cornerRadius, p.alpha, p.height, p.holderWidth, p.holderHeight})
        if (!std::isfinite(v)) throw EngineInputError("insert value is not a number");
    return p;
}

InsertParameters insertFromTokens(const ToolTokens& tokens)
{
    static const std::map<std::string, int> kinds = {{"DIAMOND", 1001},     {"NTG", 1002},        {"TRIANGLE", 1003},
                                                     {"SQUARE", 1004},      {"PENTAGONAL", 1005}, {"HEXAGONAL", 1006},
                                                     {"BALL_GROOVE", 1007}, {"GROOVING", 1009},   {"BUTTON", 1010},
                                                     {"THREAD", 1011},      {"LTH-DRILL", 1012}};
    // A missing key reads as an empty string, and get turns an empty value into 0. Only a
    // non-empty value that is not a number throws.
    auto text = [&](const char* key) {
        auto it = tokens.find(key);
        return it == tokens.end() ? std::string() : it->second;
    };
    auto get = [&](const char* key) {
        std::string value = text(key);
        return value.empty() ? 0.0 : number(value);
    };
    // The lookup is exact and case-sensitive; an unknown or missing Type throws.
    auto kind = kinds.find(text("Type"));
    if (kind == kinds.end()) throw EngineInputError("not a lathe insert: " + text("Type"));
    InsertParameters p;
    p.kind = kind->second;
    p.name = text("Tool");
    p.partNumber = text("Part_number");
    // Colour and quadrant are truncated toward zero, so "2.7" gives 2.
    p.colour = static_cast<int>(get("color"));
    p.quadrant = static_cast<int>(get("Quadrant"));
    std::string turret = text("Turret");
    // The turret is the byte value of the token's first character, e.g. "A" gives 65.
    p.turret = turret.empty() ? 0 : static_cast<unsigned char>(turret[0]);
    p.orient = get("Orient.");
    p.inscribedCircle = get("IC");
    p.cornerRadius = get("r");
    p.alpha = get("Alpha");
    p.height = get("Height");
    std::string holder = text("H_Type");
    // A holder counts as present unless H_Type is empty, "NONE" or "<NONE>".
    p.holder = !holder.empty() && holder != "NONE" && holder != "<NONE>";
    p.holderWidth = get("H_Width");
    p.holderClearanceX = get("H_Clr_X");
    p.holderClearanceZ = get("H_Clr_Z");
    p.holderAngle = get("H_Ang");
    p.holderHeight = get("H_Hght");
    p.holderMinDiameter = get("H_minD");
    return p;
}

std::string describeInsert(const InsertParameters& p)
{
    // Example: default parameters give "[INSERT]\n1 1001 1 0\n[CUTTING]\n2 0 0 0 0 0\n3 0
    // 0\n[EOF]\n". The [CUTTING] line lists IC, r, Alpha, Orient. and Height in the order
    // applyInsertLine reads them.
    std::string text = "[INSERT]\n1 " + std::to_string(p.kind) + " " + std::to_string(p.quadrant) + " " +
                       std::to_string(p.turret) + "\n[CUTTING]\n2 " + format(p.inscribedCircle) + " " +
                       format(p.cornerRadius) + " " + format(p.alpha) + " " + format(p.orient) + " " +
                       format(p.height) + "\n3 " + format(p.referenceX) + " " + format(p.referenceY) + "\n";
    if (p.holder) {
        text += "[HOLDER]\n5 " + format(p.holderWidth) + " " + format(p.holderClearanceX) + " " +
                format(p.holderClearanceZ) + " " + format(p.holderAngle) + " " + format(p.holderHeight) + " " +
                format(p.holderMinDiameter) + "\n";
    }
    text += "[EOF]\n";
    return text;
}

void applyInsertLine(InsertParameters& p, int code, const std::vector<std::string_view>& f)
{
    // Only too few fields throw; extra fields are ignored.
    auto need = [&](size_t count) {
        if (f.size() < count) throw EngineInputError("insert description line " + std::to_string(code) + " too short");
    };
    switch (code) {
    case 1: {
        need(2);
        auto kind = parseInteger(f[0]), quadrant = parseInteger(f[1]);
        if (!kind || !quadrant || !isInsertKind(static_cast<int>(*kind)))
            throw EngineInputError("insert description has a bad kind or quadrant");
        p.kind = static_cast<int>(*kind);
        p.quadrant = static_cast<int>(*quadrant);
        // The turret field is optional, and a non-integer turret becomes 0 rather than throwing.
        if (f.size() > 2) p.turret = static_cast<int>(parseInteger(f[2]).value_or(0));
        break;
    }
    case 2:
        need(5);
        p.inscribedCircle = number(f[0]);
        p.cornerRadius = number(f[1]);
        p.alpha = number(f[2]);
        p.orient = number(f[3]);
        p.height = number(f[4]);
        break;
    case 3:
        need(2);
        p.referenceX = number(f[0]);
        p.referenceY = number(f[1]);
        break;
    case 5:
        need(6);
        // Any code-5 line turns the holder on, because describeInsert writes one only when a
        // holder exists.
        p.holder = true;
        p.holderWidth = number(f[0]);
        p.holderClearanceX = number(f[1]);
        p.holderClearanceZ = number(f[2]);
        p.holderAngle = number(f[3]);
        p.holderHeight = number(f[4]);
        p.holderMinDiameter = number(f[5]);
        break;
    default: break; // lines of later versions are skipped
    }
}

InsertShape buildInsertShape(const InsertParameters& p)
{
    InsertShape shape;
    Polygon2 outline = drawingOutline(p);
    // The quadrant turn happens before the hull, so a reflecting quadrant's reversed vertex order
    // is rebuilt by convexHull.
    for (auto& q : outline) q = toQuadrant(q, p.quadrant);
    shape.cutting = convexHull(outline);
    // For example, IC and r both zero collapse every outline point onto the origin.
    if (shape.cutting.size() < 3) throw EngineInputError("insert " + p.name + " has no area");
    // The bar is only built when both its width and its height are positive.
    if (p.holder && p.holderWidth > 0 && p.holderHeight > 0) {
        double w = p.holderWidth;
        // Drawn with one side on the y axis from 0 to the holder height. The far side is cut at
        // holderAngle, starting at tan(angle)·width.
        Polygon2 bar{{0, 0}, {0, p.holderHeight}, {w, p.holderHeight}, {w, std::tan(radians(p.holderAngle)) * w}};
        for (auto& q : bar) {
            q = toQuadrant(q, p.quadrant);
            // The clearance is added after the quadrant turn. Only quadrant 2 flips the Z
            // clearance and only quadrant 7 flips the X clearance.
            q.x += p.quadrant == 2 ? -p.holderClearanceZ : p.holderClearanceZ;
            q.y += p.quadrant == 7 ? -p.holderClearanceX : p.holderClearanceX;
        }
        shape.holder = convexHull(bar);
    }
    return shape;
}

} // namespace talvora::engine
