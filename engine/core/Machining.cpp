/*
 * Plays a command stream's instructions against a stock model and keeps the machine state, using a
 * lathe model (a Z/X profile cut by a swept insert hull) or a mill model (a height field cut by a
 * cutter) chosen at construction. execute updates modal state such as feed, spindle, pitch and
 * threading, and turns Line records, and arc records completed by their ArcEnd, into moves. Cuts
 * are queued rather than applied at once: lathe feed moves merge into straight runs and batches,
 * and mill moves gather in a batch that may be shared across threads. flush, also called on every
 * tool change, applies the queue and its holder, body and fixture checks, and keeps collisions in
 * move order. save and restore return a lathe job to a point between batches so that a batch can
 * be played again.
 */
#include "Machining.h"

#include "ArcFrame.h"
#include "EngineError.h"
#include "MillSweep.h"

#include <algorithm>
#include <cmath>

namespace talvora::engine {

namespace {
// How deep the tool must reach into the stock or the chuck to touch it: deeper than what cuts leave
// behind (insert noses and arcs are polygons within a micrometre), far below any real crash.
constexpr double kContactDepth = 0.005;

// Shifts a tool-local outline to the tool position in the lathe plane, where a polygon's x is the
// machine Z and its y the machine X.
Polygon2 placed(const Polygon2& outline, double z, double x)
{
    Polygon2 result;
    result.reserve(outline.size());
    for (auto p : outline) result.push_back({p.x + z, p.y + x});
    return result;
}

Bounds2 bounds(const Polygon2& polygon)
{
    // An empty polygon leaves this inverted box, which overlap never matches against a real box.
    Bounds2 b{1e300, 1e300, -1e300, -1e300};
    for (auto p : polygon) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    return b;
}
bool overlap(const Bounds2& a, const Bounds2& b)
{
    // Closed intervals: boxes that only share an edge or a corner still overlap.
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Distance in XY between a segment and an axis-aligned rectangle.
double segmentRectangleDistance(Point2 a, Point2 b, Point2 lo, Point2 hi)
{
    auto inside = [&](Point2 p) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; };
    // An endpoint inside the rectangle means contact, even when the segment crosses no edge.
    if (inside(a) || inside(b)) return 0;
    auto pointSegment = [](Point2 p, Point2 s0, Point2 s1) {
        Point2 d = s1 - s0;
        double l2 = dot(d, d);
        // A zero-length segment measures from its single point.
        double t = l2 > 0 ? std::clamp(dot(p - s0, d) / l2, 0.0, 1.0) : 0;
        return length(p - (s0 + d * t));
    };
    Point2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    double best = 1e300;
    for (int k = 0; k < 4; ++k) {
        Point2 c0 = corners[k], c1 = corners[(k + 1) % 4];
        // Crossing edges touch.
        double d1 = cross(b - a, c0 - a), d2 = cross(b - a, c1 - a), d3 = cross(c1 - c0, a - c0),
               d4 = cross(c1 - c0, b - c0);
        if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return 0;
        // When nothing crosses, the closest pair is always a corner against the segment or an
        // endpoint against an edge. For example, the rectangle (0,0)-(2,2) and the segment
        // (3,-1)-(3,3) give 1, from corner (2,0).
        best = std::min({best, pointSegment(c0, a, b), pointSegment(a, c0, c1), pointSegment(b, c0, c1)});
    }
    return best;
}
} // namespace

Machining::Machining(const CommandStream& stream, const SetupFile& setup, MachiningSettings settings)
    : stream_(stream), setup_(setup), settings_(settings)
{
    // Machine code 0 leaves the choice to the set-up file.
    lathe_ = stream.isLathe() || (stream.machineCode == 0 && setup.machine == MachineKind::Lathe);
    // Rapid feed comes from the stream, then the set-up, then 10000 mm/min, so it is always
    // positive and moveSeconds can always fall back on it.
    rapidFeed_ = stream.rapidFeed > 0 ? stream.rapidFeed : setup.rapidFeed;
    if (rapidFeed_ <= 0) rapidFeed_ = 10000;
    toolChangeDelay_ = stream.toolChangeDelay > 0 ? stream.toolChangeDelay : setup.toolChangeDelay;
    // Only mills with a thread count other than 1 get a crew; lathe jobs never do.
    if (!lathe_ && settings_.millThreads != 1) crew_ = std::make_unique<RowCrew>(settings_.millThreads);
    rewind();
}

void Machining::rewind()
{
    position_ = stream_.startPosition;
    tool_ = -1;
    feed_ = -1;
    spindle_ = pitch_ = 0;
    threading_ = false;
    cutter_.reset();
    insert_.reset();
    holderOnly_.clear();
    collisions_.clear();
    threads_.clear();
    batch_.clear();
    millBatch_.clear();
    capsuleEnds_ = false;
    played_ = 0;
    runOpen_ = false;
    columns_ = 0;
    arcRecord_ = nullptr;
    // The lathe caches the chuck jaws once per rewind, since the chuck never moves.
    if (lathe_) {
        latheStock_.reset(stream_.stock);
        chuck_ = latheStock_.chuck();
    } else
        field_.reset(stream_.stock, settings_.millColumnBudget);
}

Machining::Snapshot Machining::save() const
{
    // Collisions are saved only as a count, since restore just trims the list back to it.
    return {position_,   tool_,         feed_,       spindle_,     pitch_,      threading_,         insert_,
            holderOnly_, insertBounds_, insertHull_, insertProbe_, latheStock_, collisions_.size(), threads_,
            played_,     arcRecord_};
}

void Machining::restore(const Snapshot& s)
{
    position_ = s.position;
    tool_ = s.tool;
    feed_ = s.feed;
    spindle_ = s.spindle;
    pitch_ = s.pitch;
    threading_ = s.threading;
    insert_ = s.insert;
    holderOnly_ = s.holderOnly;
    insertBounds_ = s.insertBounds;
    insertHull_ = s.insertHull;
    insertProbe_ = s.insertProbe;
    latheStock_.restore(s.stock);
    // This assumes collisions only grew after the save; a smaller list would make the erase start
    // past its end.
    collisions_.erase(collisions_.begin() + static_cast<std::ptrdiff_t>(s.collisions), collisions_.end());
    threads_ = s.threads;
    played_ = s.played;
    arcRecord_ = s.arcRecord;
    // Queued moves are dropped rather than replayed, which is why a snapshot is only valid while
    // nothing is pending.
    batch_.clear();
    runOpen_ = false;
}

double Machining::moveSeconds(double length, bool rapid) const
{
    double feed = rapid ? rapidFeed_ : feed_;
    // While threading, the feed follows the spindle: for example 500 rev/min at a 1.5 mm pitch
    // gives 750 mm/min, so a 30 mm pass takes 30 / 750 × 60 = 2.4 s.
    if (threading_ && spindle_ > 0 && pitch_ > 0) feed = spindle_ * pitch_;
    // A feed that was never set, or a zero spindle or pitch, falls back on rapid speed instead of
    // dividing by zero.
    if (feed <= 0) feed = rapidFeed_;
    return length / feed * 60.0;
}

void Machining::collide(CollisionKind kind, std::int32_t line, Vec3 at)
{
    // Tagged with the current instruction count, which flush sorts collisions by.
    collisions_.push_back({kind, line, at, played_});
}

void Machining::selectTool(int index)
{
    // Queued cuts and their checks are settled with the old tool before its shape is replaced.
    flush();
    tool_ = index;
    cutter_.reset();
    insert_.reset();
    holderOnly_.clear();
    const ToolDefinition* definition =
        index >= 0 && static_cast<size_t>(index) < stream_.tools.size() && stream_.tools[index].defined
            ? &stream_.tools[index]
            : nullptr;
    // A tool the stream does not describe is taken from the set-up's tool list.
    if (lathe_) {
        if (definition && definition->insert)
            insert_ = buildInsertShape(*definition->insert);
        else if (index >= 0 && static_cast<size_t>(index) < setup_.tools.size())
            insert_ = buildInsertShape(insertFromTokens(setup_.tools[index]));
        // The holder counts where it stands clear of the insert's extent: near the insert its
        // outline is only a sketch.
        if (insert_) {
            insertBounds_ = bounds(insert_->cutting);
            insertHull_ = convexHull(insert_->cutting);
            Polygon2 probe;
            for (const auto& part : LatheStock::eroded({insertHull_}, kContactDepth))
                probe.insert(probe.end(), part.begin(), part.end());
            // The probe is the hull of all eroded parts together, so contact tests stay on a
            // single convex polygon.
            insertProbe_ = convexHull(probe);
        }
        if (insert_ && !insert_->holder.empty()) {
            Bounds2 b = bounds(insert_->cutting);
            holderOnly_ = LatheStock::eroded(
                LatheStock::difference(insert_->holder, {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}}),
                kContactDepth);
        }
    } else {
        if (definition && definition->cutter)
            cutter_ = *definition->cutter;
        else if (index >= 0 && static_cast<size_t>(index) < setup_.tools.size())
            cutter_ = cutterFromTokens(setup_.tools[index]);
    }
}

std::string Machining::toolName() const
{
    const size_t index = static_cast<size_t>(tool_);
    if (tool_ < 0) return {};
    if (index < stream_.tools.size() && stream_.tools[index].defined) {
        const ToolDefinition& definition = stream_.tools[index];
        if (definition.cutter) return definition.cutter->name;
        if (definition.insert) return definition.insert->name;
    }
    if (index < setup_.tools.size()) {
        auto name = setup_.tools[index].find("Tool");
        if (name != setup_.tools[index].end()) return name->second;
    }
    return {};
}

StepResult Machining::execute(const Instruction& in)
{
    StepResult step;
    // The count rises before the instruction is handled, so the moves and collisions it produces
    // carry its own count.
    ++played_;
    switch (in.op) {
    case op::ToolChange:
        selectTool(in.tool);
        step.toolChanged = true;
        step.seconds = toolChangeDelay_;
        break;
    // A negative feed value switches to rapid mode; rapid is modal and is not marked on each Line.
    case rec::Feed: feed_ = in.v[0] < 0 ? -1 : in.v[0] * kUnit; break;
    case rec::SpindleSpeed: spindle_ = in.v[0] * kUnit; break;
    case rec::Pitch: pitch_ = in.v[0] * kUnit; break;
    case rec::ThreadOn: threading_ = true; break;
    case rec::ThreadOff: threading_ = false; break;
    case rec::M00: step.programStop = true; break;
    case rec::M01: step.optionalStop = true; break;
    case rec::Line: {
        Vec3 to = toMillimetres(in.v);
        bool rapid = feed_ < 0;
        // The time uses the position before the move, since move overwrites it.
        step.seconds = moveSeconds(length(to - position_), rapid);
        move(to, in.line, rapid);
        break;
    }
    case rec::ArcXYcw:
    case rec::ArcXYccw:
    case rec::ArcXZa:
    case rec::ArcXZb:
    case rec::ArcYZcw:
    // Only a pointer is kept until the ArcEnd, so the caller's instruction must stay alive until
    // then.
    case rec::ArcYZccw: arcRecord_ = &in; break;
    case op::ArcEnd:
        if (arcRecord_) {
            // An ArcEnd without a waiting arc record is ignored; the length is measured before arc
            // moves the position.
            step.seconds = moveSeconds(arcLength(*arcRecord_, in, position_), false);
            arc(*arcRecord_, in);
            arcRecord_ = nullptr;
        }
        break;
    default: break;
    }
    return step;
}

void Machining::move(Vec3 to, std::int32_t line, bool rapid)
{
    Vec3 from = position_;
    position_ = to;
    // Moves that are too short to matter update the position but cut and check nothing.
    if (length(to - from) < 1e-9) return;
    if (lathe_)
        cutLathe(from, to, line, rapid);
    else
        cutMill(from, to, line, rapid);
}

double Machining::arcLength(const Instruction& arcRecord, const Instruction& end, Vec3 from) const
{
    ArcFrame f = arcFrame(arcRecord.op, lathe_);
    Point2 c = f.uv(toMillimetres(arcRecord.v)), a = f.uv(from), b = f.uv(toMillimetres(end.v));
    double a0 = std::atan2(a.y - c.y, a.x - c.x), a1 = std::atan2(b.y - c.y, b.x - c.x);
    double sweep = f.clockwise ? a0 - a1 : a1 - a0;
    while (sweep <= 1e-12) sweep += 2 * kPi;
    // A helix unrolls into a right triangle: arc length at the start radius against the change
    // along the axis. A radius of 10 over a quarter turn with no axial change gives about 15.71
    // mm.
    return std::hypot(length(a - c) * sweep, f.across(toMillimetres(end.v)) - f.across(from));
}

void Machining::arc(const Instruction& arcRecord, const Instruction& end)
{
    Vec3 centre = toMillimetres(arcRecord.v);
    Vec3 to = toMillimetres(end.v);
    Vec3 from = position_;
    ArcFrame f = arcFrame(arcRecord.op, lathe_);
    // Flat arcs in XY are swept whole; an undercutting sphere follows them as chords.
    if (!lathe_ && f.plane == Plane::XY && std::abs(to.z - from.z) < 1e-9 && !(cutter_ && cutter_->undercuts())) {
        position_ = to;
        if (!cutter_) return;
        // Queued line moves are cut first so the arc lands after them; the arc's end is not a line
        // capsule, so the next move cannot take its start as already swept.
        flushMill();
        capsuleEnds_ = false;
        auto result = sweepFlatArc(field_, *cutter_, from, to, {centre.x, centre.y}, f.clockwise);
        columns_ += result.columns;
        if (result.bodyContact) collide(CollisionKind::ToolBody, arcRecord.line, to);
        if (touchesFixture(from, to)) collide(CollisionKind::Fixture, arcRecord.line, to);
        return;
    }
    // Other arcs are cut as chords within the chord tolerance.
    auto points = arcPoints(f.uv(from), f.uv(to), f.uv(centre), f.clockwise, settings_.chordTolerance);
    double w0 = f.across(from), w1 = f.across(to);
    for (size_t k = 1; k < points.size(); ++k) {
        double t = static_cast<double>(k) / (points.size() - 1);
        // The axial coordinate is spread linearly over the points, and the last point is exactly
        // the target, so rounding cannot drift the end.
        Vec3 p = k + 1 == points.size() ? to : f.back(points[k], w0 + (w1 - w0) * t);
        move(p, arcRecord.line, false);
    }
    // Needed when arcPoints gives fewer than two points: then no chord is cut, but the position
    // still ends at the arc's end.
    position_ = to;
}

void Machining::cutLathe(Vec3 from, Vec3 to, std::int32_t line, bool rapid)
{
    // Without an insert, lathe moves neither cut nor check anything.
    if (!insert_) return;
    if (threading_) {
        // The thread is kept as a feature; the profile keeps its outside diameter.
        double core = std::min(from.x, to.x);
        auto same = [&](const ThreadFeature& t) {
            return std::abs(t.zStart - from.z) < 1e-6 && std::abs(t.zEnd - to.z) < 1e-6;
        };
        // Passes over the same Z span merge into one thread: passes at X 10, 9.8 and 9.6 give a
        // core of 9.6 and an outer radius of 10. Threading moves neither cut the stock nor run any
        // checks.
        if (!threads_.empty() && same(threads_.back())) {
            threads_.back().coreRadius = std::min(threads_.back().coreRadius, core);
            threads_.back().outerRadius = std::max(threads_.back().outerRadius, core);
        } else {
            threads_.push_back({from.z, to.z, core, core, pitch_});
        }
        return;
    }
    if (rapid) {
        // The rapid is tested against stock that includes every earlier cut, so the queue is
        // settled first; the rapid still removes whatever it sweeps.
        flush();
        if (insertProbe_.size() >= 3 && latheStock_.overlapsMaterial(sweptProbe(from, to)))
            collide(CollisionKind::RapidIntoStock, line, to);
        latheStock_.queueCut(sweptHull(from, to));
    } else if (runOpen_ && length(from - runEnd_) < 1e-9 && continuesRun(from, to)) {
        runEnd_ = to; // the hull of a straight run is the hull of its two ends
    } else {
        closeRun();
        runOpen_ = true;
        runStart_ = from;
        runEnd_ = to;
    }
    // The chuck is fixed: a bounding-box test first keeps this cheap.
    Bounds2 box = insertBounds_;
    // The insert's box, spread over the move's Z and X range: jaws whose box misses it skip the
    // exact polygon test.
    Bounds2 moveBox{std::min(from.z, to.z) + box.x0, std::min(from.x, to.x) + box.y0, std::max(from.z, to.z) + box.x1,
                    std::max(from.x, to.x) + box.y1};
    for (const auto& jaw : chuck_) {
        if (overlap(bounds(jaw), moveBox) && insertProbe_.size() >= 3 &&
            latheStock_.overlapsChuck(sweptProbe(from, to))) {
            collide(CollisionKind::Fixture, line, to);
            // The probe is tested against the whole chuck, so one contact per move is enough.
            break;
        }
    }
    // Feed moves record their run's start, so the holder check later removes the whole run swept
    // so far.
    BatchMove queued{played_, line, rapid ? from : runStart_, to, {}};
    for (const auto& part : holderOnly_) queued.holder.push_back(placed(part, to.z, to.x));
    batch_.push_back(std::move(queued));
    // Either limit triggers a flush: many overlapping cuts are costly to subtract, and many moves
    // delay their checks.
    if (latheStock_.queuedCuts() >= settings_.latheBatch || batch_.size() >= settings_.latheBatchMoves) flush();
}

Polygon2 Machining::sweptHull(Vec3 from, Vec3 to) const
{
    return sweptConvex(insertHull_, {from.z, from.x}, {to.z, to.x});
}
Polygon2 Machining::sweptProbe(Vec3 from, Vec3 to) const
{
    return sweptConvex(insertProbe_, {from.z, from.x}, {to.z, to.x});
}

bool Machining::continuesRun(Vec3 from, Vec3 to) const
{
    Point2 run{runEnd_.z - runStart_.z, runEnd_.x - runStart_.x}, step{to.z - from.z, to.x - from.x};
    double lr = length(run), ls = length(step);
    // Zero-length runs or steps never continue.
    if (lr < 1e-12 || ls < 1e-12) return false;
    // Same direction and a sine of the angle below 1e-9: after a run along (1,0), a step of (2,0)
    // continues it, while (-1,0) starts a new run.
    return dot(run, step) > 0 && std::abs(cross(run, step)) / (lr * ls) < 1e-9;
}

void Machining::closeRun()
{
    if (!runOpen_) return;
    runOpen_ = false;
    latheStock_.queueCut(sweptHull(runStart_, runEnd_));
}

void Machining::flush()
{
    if (!lathe_) {
        flushMill();
        return;
    }
    // The open run's hull is queued so the stock flush below includes it.
    closeRun();
    if (!batch_.empty()) {
        const std::uint64_t first = batch_.front().instruction;
        // Holders are checked before the batch's cuts reach the stock, so material that a later
        // move of the batch removes can still be found touched by an earlier holder.
        checkBatchHolders();
        batch_.clear();
        // Holder contacts come after the fixture contacts of later moves: keep the list in move order.
        auto from = std::find_if(collisions_.begin(), collisions_.end(),
                                 [&](const Collision& c) { return c.instruction >= first; });
        std::stable_sort(from, collisions_.end(),
                         [](const Collision& a, const Collision& b) { return a.instruction < b.instruction; });
    }
    latheStock_.flush();
}

void Machining::checkBatchHolders()
{
    std::vector<Polygon2> all;
    for (const auto& move : batch_) all.insert(all.end(), move.holder.begin(), move.holder.end());
    // Moves without holder outlines leave nothing to check.
    if (all.empty()) return;
    // Material that the holders reach before the batch is cut; usually none, and then no move touches.
    const std::vector<Polygon2> reached = latheStock_.materialIn(all);
    if (LatheStock::area(reached) <= LatheStock::kMinOverlap) return;
    // Each holder against the material its own move leaves: the batch's cuts up to that move taken away.
    std::vector<Polygon2> cutSoFar;
    for (const auto& move : batch_) {
        // Each move's own sweep is added before its check, so material it cuts itself never counts
        // as holder contact.
        cutSoFar.push_back(sweptHull(move.sweptFrom, move.at));
        if (move.holder.empty()) continue;
        const auto touched = LatheStock::intersection(move.holder, reached);
        if (LatheStock::area(touched) <= LatheStock::kMinOverlap) continue;
        // Contact is only what remains of the touched material after every cut up to this move,
        // and only when its area passes kMinOverlap.
        if (LatheStock::area(LatheStock::difference(touched, cutSoFar)) > LatheStock::kMinOverlap)
            collisions_.push_back({CollisionKind::ToolBody, move.line, move.at, move.instruction});
    }
}

void Machining::cutMill(Vec3 from, Vec3 to, std::int32_t line, bool rapid)
{
    // Without a cutter a mill move only changes the position.
    if (!cutter_) return;
    // Exact comparison works because consecutive moves pass the same stored point through
    // position_ and capsuleEnd_.
    const bool startSwept =
        capsuleEnds_ && from.x == capsuleEnd_.x && from.y == capsuleEnd_.y && from.z == capsuleEnd_.z;
    capsuleEnds_ = endsInCapsuleSphere(*cutter_, from, to);
    capsuleEnd_ = to;
    millBatch_.push_back({played_, line, from, to, rapid, startSwept});
    // A full batch is cut at once; any shorter remainder waits for the next flush.
    if (millBatch_.size() >= settings_.millBatchMoves) flushMill();
}

void Machining::flushMill()
{
    if (millBatch_.empty()) return;
    const size_t n = millBatch_.size();
    // Each share cuts every move of the batch on its own rows, in order: the same heights and the
    // same findings per move as one thread cutting all rows.
    const int shares = crew_ && n >= 8 ? crew_->shares() : 1;
    // Results are laid out share by share: the result of move k in share s is at s × n + k.
    millResults_.assign(n * shares, SweepResult{});
    auto cut = [&](int share) {
        for (size_t k = 0; k < n; ++k) {
            const MillMove& m = millBatch_[k];
            millResults_[share * n + k] = sweepLine(field_, *cutter_, m.from, m.to, m.startSwept, {share, shares});
        }
    };
    if (shares > 1)
        crew_->run(cut);
    else
        cut(0);
    for (size_t k = 0; k < n; ++k) {
        const MillMove& m = millBatch_[k];
        bool removed = false, bodyContact = false;
        for (int share = 0; share < shares; ++share) {
            const SweepResult& r = millResults_[share * n + k];
            // A move removed material or touched the body if any share's rows say so; the columns
            // evaluated add up over shares.
            removed = removed || r.removed;
            bodyContact = bodyContact || r.bodyContact;
            columns_ += r.columns;
        }
        // A rapid that removes material is logged only as RapidIntoStock, even if the body also
        // touched; the fixture check below can add a second collision.
        if (m.rapid && removed)
            collisions_.push_back({CollisionKind::RapidIntoStock, m.line, m.to, m.instruction});
        else if (bodyContact)
            collisions_.push_back({CollisionKind::ToolBody, m.line, m.to, m.instruction});
        // Collisions carry the move's own instruction count, since played_ has moved on since the
        // move was queued.
        if (touchesFixture(m.from, m.to)) collisions_.push_back({CollisionKind::Fixture, m.line, m.to, m.instruction});
    }
    millBatch_.clear();
}

bool Machining::touchesFixture(Vec3 from, Vec3 to) const
{
    if (!cutter_ || field_.fixtures().empty()) return false;
    // The tool is treated as a cylinder of its widest radius, cutting part or body, over its whole
    // length.
    double radius = std::max(cutter_->reach(), cutter_->bodyRadius());
    double zLow = std::min(from.z, to.z);
    // The tool spans from its lowest tip up to the holder's top above the highest tip.
    double zHigh = std::max(from.z, to.z) + cutter_->cuttingLength + cutter_->shankLength + cutter_->holderLength;
    for (const auto& jaw : field_.fixtures()) {
        if (zHigh < jaw.min.z || zLow > jaw.max.z) continue;
        double d =
            segmentRectangleDistance({from.x, from.y}, {to.x, to.y}, {jaw.min.x, jaw.min.y}, {jaw.max.x, jaw.max.y});
        // A distance exactly at the radius, give or take 1e-6, does not count as contact.
        if (d < radius - 1e-6) return true;
    }
    return false;
}

} // namespace talvora::engine
