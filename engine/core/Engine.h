#pragma once
#include "CommandStream.h"
#include "JobFile.h"
#include "Machining.h"
#include "SceneFiller.h"
#include "SetupFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace talvora::engine {

// Status of the play-back as the host receives it (callback 3).
struct PlaybackStatus {
    std::int32_t record = 0;   // program line of the record being played; 0 after a load or rewind
    double elapsedSeconds = 0; // machining time so far
    std::int32_t progress = 0; // records played
    std::int32_t total = 0;    // records in the job
    std::int32_t errors = 0;   // collisions so far
};

enum class StopMode { None = 0, ToolChange = 1, Collision = 2, M00 = 3, M01 = 4, Step = 5 };

enum class PlayResult { Ended = 0, StopRequested = 1, Aborted = 2, StopMode = 3, Failed = 4 };

// Callback kinds towards the host.
namespace callback {
constexpr int Pump = 1, StopPoll = 2, Status = 3, SecondProgress = 5, AbortPoll = 6, Event = 8;
}
// Engine events (callback 8): value is the event, extra a zero-terminated text.
namespace event {
constexpr int LoadFailed = 2001, Collision = 2002, SceneChanged = 2003, PlayFailed = 2004;
}
// What went wrong with the job so far, in order: a failed load, each collision reported, a failed
// play-back. A rewind starts the list again.
struct JobError {
    enum class Kind { LoadFailed, Collision, PlayFailed };
    Kind kind = Kind::LoadFailed;
    std::int32_t line = 0;                                   // program line (collisions, play-back)
    CollisionKind collision = CollisionKind::RapidIntoStock; // collisions
    std::string text;                                        // what failed (load, play-back)
};

// A collision event follows the status record of the move that collided; its text names the program
// line and the kind. One event per collision.

// The job loader and play-back clock behind the engine's commands. Everything runs on the
// caller's thread; callbacks come back on it.
class Engine {
public:
    using Callback = std::function<std::intptr_t(int type, std::intptr_t value, std::intptr_t extra)>;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setSettings(const MachiningSettings& settings) { settings_ = settings; }

    // 0 on success; a negative result and a LoadFailed event otherwise.
    int loadJob(const std::filesystem::path& jobFile);
    void unloadJob();
    bool loaded() const { return machining_ != nullptr; }
    // Counts the jobs loaded (or tried): what was filled from the last one is stale when it moved.
    std::uint64_t loads() const { return loads_; }
    // 103 for a lathe job, 101 for a mill job, 0 without a job.
    int machineCode() const;

    // Plays until the job ends, a poll or a stop mode stops it, or a tool cannot be used (Failed,
    // with an event).
    PlayResult play();
    void rewind();
    void setStopMode(StopMode mode, bool on);
    bool stopMode(StopMode mode) const { return stopModes_[static_cast<int>(mode)]; }
    void setSteps(int steps) { steps_ = steps < 1 ? 1 : steps; }
    // 0 slowest ... 100 as fast as the machine allows.
    void setSpeed(int speed) { speed_ = speed < 0 ? 0 : speed > 100 ? 100 : speed; }
    int speed() const { return speed_; }

    const PlaybackStatus& status() const { return status_; }
    const std::string& lastError() const { return lastError_; }
    const std::vector<JobError>& errors() const { return errors_; }
    Machining* machining() { return machining_.get(); }
    const CommandStream* stream() const { return stream_.get(); }
    const JobFile& job() const { return job_; }
    // Where the tool is shown: between the ends of the move being played at low speeds.
    Vec3 shownToolPosition() const { return shownTool_; }
    // Brings a render scene up to date with the job (nothing without a job).
    void fillScene(render::Scene& scene);
    // The colours of the set-up's tools, read at load; setting them recolours the scene's tool.
    const std::vector<ToolColour>& toolColours() const { return toolColours_; }
    void setToolColours(std::vector<ToolColour> colours);

private:
    std::intptr_t call(int type, std::intptr_t value = 0, std::intptr_t extra = 0);
    void report();
    void fail(const std::string& message);
    bool pollHost(PlayResult& why);
    bool wait(double wallSeconds, Vec3 from, Vec3 to, PlayResult& why);
    // Played instructions wait to be reported while the checks of their moves are pending, so that
    // each collision is reported with the move that made it.
    struct Played {
        std::int32_t line;
        StepResult step;
    };
    bool mayStop(const StepResult& step) const;
    // Once the checks are done: plays a lathe batch again up to its first collision when the
    // collision stop is on, then reports the waiting instructions in order; true when one of them
    // stops the play-back.
    bool settle();
    bool release();

    Callback callback_;
    MachiningSettings settings_;
    JobFile job_;
    SetupFile setup_;
    std::unique_ptr<CommandStream> stream_;
    std::unique_ptr<Machining> machining_;
    size_t next_ = 0;
    std::vector<Played> waiting_;
    // Lathe batches under the collision stop: where the batch began.
    bool replayBatches_ = false;
    Machining::Snapshot batchStart_;
    size_t batchFirst_ = 0;
    size_t reportedCollisions_ = 0;
    std::int32_t lastLine_ = 0;
    int linesThisRun_ = 0;
    PlaybackStatus status_;
    bool stopModes_[6] = {false, false, false, false, false, false};
    int steps_ = 1;
    int speed_ = 70;
    std::string lastError_;
    std::vector<JobError> errors_;
    std::string collisionText_;
    Vec3 shownTool_;
    SceneFiller sceneFiller_;
    std::vector<ToolColour> toolColours_;
    std::uint64_t loads_ = 0;
};

} // namespace talvora::engine
