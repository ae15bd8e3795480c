#pragma once
#include "Collision.h"
#include "CommandStream.h"
#include "HeightField.h"
#include "LatheStock.h"
#include "MillSweep.h"
#include "RowCrew.h"
#include "SetupFile.h"

#include <memory>
#include <optional>
#include <vector>

namespace talvora::engine {

struct MachiningSettings {
    double millColumnBudget = 1.0e6; // columns of the mill height field
    double chordTolerance = 0.001;   // mm, arcs that are cut as chords
    size_t latheBatch = 12;          // cuts subtracted together; overlapping cuts make large batches dear
    size_t latheBatchMoves = 512;    // moves whose checks wait for one batch at most
    size_t millBatchMoves = 256;     // mill moves cut together, their rows shared out between threads
    int millThreads = 0;             // threads that cut a mill batch: 0 one per hardware thread (at most 4)
};

// A thread cut on the lathe, kept as a feature instead of turning the length down to the core.
struct ThreadFeature {
    double zStart = 0, zEnd = 0;
    double coreRadius = 0;  // deepest pass
    double outerRadius = 0; // first pass
    double pitch = 0;
};

struct Bounds2 {
    double x0, y0, x1, y1;
};

// What one played instruction did.
struct StepResult {
    double seconds = 0;
    bool toolChanged = false;
    bool programStop = false;  // M00
    bool optionalStop = false; // M01
};

// Applies the instructions of a stream to the stock in order and keeps the machine state.
class Machining {
public:
    Machining(const CommandStream& stream, const SetupFile& setup, MachiningSettings settings = {});

    void rewind();
    StepResult execute(const Instruction& instruction);
    // Brings queued cuts and the checks that go with them up to date.
    void flush();
    // Whether cuts or their checks wait for a flush: collisions of the moves since the last flush
    // may still be found.
    bool pending() const { return runOpen_ || !batch_.empty() || !millBatch_.empty(); }
    // Instructions executed since the last rewind.
    std::uint64_t played() const { return played_; }

    // The state of a lathe job between batches, to go back to when a batch must be played again up
    // to one of its moves.
    struct Snapshot {
        Vec3 position;
        int tool;
        double feed, spindle, pitch;
        bool threading;
        std::optional<InsertShape> insert;
        std::vector<Polygon2> holderOnly;
        Bounds2 insertBounds;
        Polygon2 insertHull, insertProbe;
        LatheStock stock;
        size_t collisions;
        std::vector<ThreadFeature> threads;
        std::uint64_t played;
        const Instruction* arcRecord;
    };
    // Only while nothing is pending.
    Snapshot save() const;
    void restore(const Snapshot& snapshot);

    bool isLathe() const { return lathe_; }
    Vec3 position() const { return position_; }
    int tool() const { return tool_; }
    // The Tool= name of the tool in use (stream or set-up), empty without one.
    std::string toolName() const;
    double feed() const { return feed_; }
    const std::vector<Collision>& collisions() const { return collisions_; }
    const std::vector<ThreadFeature>& threads() const { return threads_; }
    LatheStock& latheStock() { return latheStock_; }
    HeightField& heightField() { return field_; }
    const HeightField& heightField() const { return field_; }
    const MillCutter* cutter() const { return cutter_ ? &*cutter_ : nullptr; }
    const InsertShape* insert() const { return insert_ ? &*insert_ : nullptr; }
    long long columnsEvaluated() const { return columns_; }

private:
    double moveSeconds(double length, bool rapid) const;
    void selectTool(int index);
    void move(Vec3 to, std::int32_t line, bool rapid);
    void arc(const Instruction& arcRecord, const Instruction& end);
    double arcLength(const Instruction& arcRecord, const Instruction& end, Vec3 from) const;
    void cutLathe(Vec3 from, Vec3 to, std::int32_t line, bool rapid);
    void cutMill(Vec3 from, Vec3 to, std::int32_t line, bool rapid);
    void flushMill();
    Polygon2 sweptHull(Vec3 from, Vec3 to) const;
    Polygon2 sweptProbe(Vec3 from, Vec3 to) const;
    bool continuesRun(Vec3 from, Vec3 to) const;
    void closeRun();
    bool touchesFixture(Vec3 from, Vec3 to) const;
    void collide(CollisionKind kind, std::int32_t line, Vec3 at);
    void checkBatchHolders();

    const CommandStream& stream_;
    const SetupFile& setup_;
    MachiningSettings settings_;
    bool lathe_ = false;
    double rapidFeed_ = 0, toolChangeDelay_ = 0;

    Vec3 position_;
    int tool_ = -1;
    double feed_ = 0; // mm/min; rapid when negative
    double spindle_ = 0, pitch_ = 0;
    bool threading_ = false;
    std::optional<MillCutter> cutter_;
    std::optional<InsertShape> insert_;
    std::vector<Polygon2> holderOnly_; // holder outline outside the insert, tool-local
    std::vector<Polygon2> chuck_;
    Bounds2 insertBounds_{0, 0, 0, 0};
    Polygon2 insertHull_; // tool-local, counter-clockwise
    // The hull and the holder shrunk by the contact depth: only what still overlaps the stock or the
    // chuck is a contact, not the residue that cuts leave along the surfaces they graze.
    Polygon2 insertProbe_;
    // Feed moves that go on in a straight line are cut as one.
    bool runOpen_ = false;
    Vec3 runStart_, runEnd_;

    LatheStock latheStock_;
    HeightField field_;
    std::vector<Collision> collisions_;
    std::vector<ThreadFeature> threads_;
    // Lathe moves whose cuts wait for the next flush, in order. A move's cut is the insert swept
    // from `sweptFrom` (the start of its straight run) to `at`.
    struct BatchMove {
        std::uint64_t instruction;
        std::int32_t line;
        Vec3 sweptFrom, at;
        std::vector<Polygon2> holder; // placed; empty without a holder
    };
    std::vector<BatchMove> batch_;
    std::uint64_t played_ = 0; // instructions executed since the last rewind
    // Mill line moves waiting to be cut together, in order.
    struct MillMove {
        std::uint64_t instruction;
        std::int32_t line;
        Vec3 from, to;
        bool rapid, startSwept;
    };
    std::vector<MillMove> millBatch_;
    std::vector<SweepResult> millResults_; // per share and move of a batch
    bool capsuleEnds_ = false;             // the last mill move ends as a ball's capsule at capsuleEnd_
    Vec3 capsuleEnd_;
    std::unique_ptr<RowCrew> crew_;
    long long columns_ = 0;
    const Instruction* arcRecord_ = nullptr;
};

} // namespace talvora::engine
