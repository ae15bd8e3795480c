/*
 * Drives a loaded job for the host. loadJob reads the job, set-up, tool colours and command stream
 * and builds a Machining; play then executes instructions until the end, a failure, a host stop or
 * a configured stop mode. Executed steps queue in waiting_ while the machining still has checks
 * pending. settle and release then hand them over in order, sending each status record through the
 * callback and each collision right after the status of its move. On a lathe under the collision
 * stop, batches are saved and replayed up to the move that collided.
 */
#include "Engine.h"

#include "EngineError.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace talvora::engine {

namespace {
using Clock = std::chrono::steady_clock;
constexpr double kPollInterval = 0.02; // seconds of wall time between polls of the host
// While a move is animated, the host is polled (and its views shown the tool) this often: a frame
// every 10 ms leaves the views room for 30 frames a second and more.
constexpr double kFrameInterval = 0.01;

// Machining seconds shown per second of wall time.
double timeFactor(int speed) { return 0.25 * std::pow(2.0, speed / 10.0); }

std::string describeCollision(const Collision& collision)
{
    const char* what = collision.kind == CollisionKind::RapidIntoStock ? "rapid move into the stock"
                       : collision.kind == CollisionKind::ToolBody     ? "tool body or holder touches the stock"
                                                                       : "tool touches a fixture";
    return "program line " + std::to_string(collision.line) + ": " + what;
}
} // namespace

std::intptr_t Engine::call(int type, std::intptr_t value, std::intptr_t extra)
{
    // Without a host callback every call answers 0, so no poll ever stops play.
    return callback_ ? callback_(type, value, extra) : 0;
}

void Engine::fail(const std::string& message)
{
    // The text is kept in a member so the pointer handed to the host stays valid through the
    // callback.
    lastError_ = message;
    errors_.push_back({JobError::Kind::LoadFailed, 0, CollisionKind::RapidIntoStock, message});
    call(callback::Event, event::LoadFailed, reinterpret_cast<std::intptr_t>(lastError_.c_str()));
}

int Engine::loadJob(const std::filesystem::path& jobFile)
{
    // Any previous job is unloaded first. The second progress bar reaches 10 after the set-up, 90
    // after the stream, and 100 whatever the outcome. On failure, 100 is sent before the
    // load-failure event, and the result is -1 for bad input or -2 for lack of memory.
    unloadJob();
    ++loads_;
    try {
        job_ = readJobFile(jobFile);
        setup_ = readSetupFile(job_.setup);
        setToolColours(readToolColours(job_.setup));
        call(callback::SecondProgress, 10);
        stream_ = std::make_unique<CommandStream>(readCommandStream(job_.stream));
        call(callback::SecondProgress, 90);
        machining_ = std::make_unique<Machining>(*stream_, setup_, settings_);
    } catch (const EngineInputError& e) {
        stream_.reset();
        machining_.reset();
        call(callback::SecondProgress, 100);
        fail(e.what());
        return -1;
    } catch (const std::bad_alloc&) {
        stream_.reset();
        machining_.reset();
        call(callback::SecondProgress, 100);
        fail("not enough memory for the job");
        return -2;
    }
    call(callback::SecondProgress, 100);
    rewind();
    return 0;
}

void Engine::unloadJob()
{
    sceneFiller_ = SceneFiller{};
    toolColours_.clear();
    machining_.reset();
    stream_.reset();
    next_ = 0;
    waiting_.clear();
    reportedCollisions_ = 0;
    status_ = {};
    errors_.clear();
}

int Engine::machineCode() const
{
    if (!machining_) return 0;
    // The stream's own machine code is not passed on: any lathe reports 103 and anything else
    // reports 101.
    return machining_->isLathe() ? 103 : 101;
}

void Engine::rewind()
{
    if (!machining_) return;
    machining_->rewind();
    next_ = 0;
    waiting_.clear();
    reportedCollisions_ = 0;
    errors_.clear();
    status_ = {};
    // Progress counts instructions, not program lines, so an arc counts twice.
    status_.total = static_cast<std::int32_t>(stream_->instructions.size());
    shownTool_ = machining_->position();
    report();
}

void Engine::fillScene(render::Scene& scene)
{
    if (machining_) sceneFiller_.fill(*machining_, shownTool_, scene);
}

void Engine::setToolColours(std::vector<ToolColour> colours)
{
    toolColours_ = std::move(colours);
    sceneFiller_.setToolColours(toolColours_);
}

void Engine::setStopMode(StopMode mode, bool on) { stopModes_[static_cast<int>(mode)] = on; }

void Engine::report()
{
    PlaybackStatus copy = status_;
    // The host gets a copy whose address is valid only during the call.
    call(callback::Status, reinterpret_cast<std::intptr_t>(&copy));
}

bool Engine::pollHost(PlayResult& why)
{
    call(callback::Pump);
    // Abort is asked before stop, so it wins when both are pending.
    if (call(callback::AbortPoll) == 1) {
        why = PlayResult::Aborted;
        return true;
    }
    if (call(callback::StopPoll, 0) == 1) {
        why = PlayResult::StopRequested;
        return true;
    }
    return false;
}

bool Engine::wait(double wallSeconds, Vec3 from, Vec3 to, PlayResult& why)
{
    const auto start = Clock::now();
    while (true) {
        const auto frame = Clock::now();
        double done = std::chrono::duration<double>(frame - start).count();
        // A move without duration shows one frame at its end. For a 0.035 s move, frames fall near
        // 0, 0.01, 0.02, 0.03 and 0.035 s, the last pause shortened so t reaches 1.
        double t = wallSeconds > 0 ? std::min(1.0, done / wallSeconds) : 1.0;
        shownTool_ = from + (to - from) * t;
        call(callback::Event, event::SceneChanged, 0);
        if (pollHost(why)) return true;
        if (done >= wallSeconds) return false;
        // The next frame is due a frame interval after this one began: the time the host took to
        // show this one is not waited on top.
        const double shown = std::chrono::duration<double>(Clock::now() - frame).count();
        const double pause = std::min(kFrameInterval, wallSeconds - done) - shown;
        if (pause > 0) std::this_thread::sleep_for(std::chrono::duration<double>(pause));
    }
}

bool Engine::mayStop(const StepResult& step) const
{
    // Predicts whether play might stop on this step so that it gets flushed. The collision stop
    // counts for every step unless batches are replayed, because collisions are known only after a
    // flush. The step mode always counts, because its line count is judged only in release.
    return (step.toolChanged && stopMode(StopMode::ToolChange)) || (stopMode(StopMode::Collision) && !replayBatches_) ||
           (step.programStop && stopMode(StopMode::M00)) || (step.optionalStop && stopMode(StopMode::M01)) ||
           stopMode(StopMode::Step);
}

bool Engine::settle()
{
    // While checks are pending nothing is released: the moves stay in waiting_ and no stop is
    // reported.
    if (machining_->pending()) return false;
    const auto& collisions = machining_->collisions();
    const std::uint64_t last = static_cast<std::uint64_t>(status_.progress) + waiting_.size();
    // last is the number of played instructions through the newest waiting move. A collision on
    // that very move needs no replay, since nothing ran past it.
    if (replayBatches_ && reportedCollisions_ < collisions.size() &&
        collisions[reportedCollisions_].instruction < last) {
        // The batch went on past a collision: play it again up to that move and stop there.
        const std::uint64_t collided = collisions[reportedCollisions_].instruction;
        // For example, take a batch started after progress 100 with 20 moves waiting and a
        // collision at instruction 108. The batch is restored and re-executed until played()
        // reaches 108, so release reports 8 moves and stops on the collision.
        machining_->restore(batchStart_);
        next_ = batchFirst_;
        waiting_.clear();
        while (machining_->played() < collided) {
            const Instruction& in = stream_->instructions[next_++];
            waiting_.push_back({in.line, machining_->execute(in)});
        }
        machining_->flush();
    }
    return release();
}

bool Engine::release()
{
    bool stop = false;
    for (const Played& played : waiting_) {
        ++status_.progress;
        status_.elapsedSeconds += played.step.seconds;
        // Steps count program lines: consecutive instructions of one line, such as an arc and its
        // end, count once.
        if (played.line != lastLine_) {
            lastLine_ = played.line;
            ++linesThisRun_;
        }
        status_.record = played.line;
        // The host may look at the scene during a callback, so the list is looked up afresh.
        const size_t first = reportedCollisions_;
        // Each collision is attached to the first move whose progress number reaches its
        // instruction number.
        while (reportedCollisions_ < machining_->collisions().size() &&
               machining_->collisions()[reportedCollisions_].instruction <=
                   static_cast<std::uint64_t>(status_.progress))
            ++reportedCollisions_;
        const size_t last = reportedCollisions_;
        // errors counts every collision reported since the last rewind.
        status_.errors = static_cast<std::int32_t>(last);
        report();
        // Each collision of the move, after the status record that names its line.
        for (size_t k = first; k < last; ++k) {
            const Collision& collision = machining_->collisions()[k];
            errors_.push_back({JobError::Kind::Collision, collision.line, collision.kind, {}});
            collisionText_ = describeCollision(machining_->collisions()[k]);
            call(callback::Event, event::Collision, reinterpret_cast<std::intptr_t>(collisionText_.c_str()));
        }
        const StepResult& step = played.step;
        // The stop decision gathers over all waiting moves, but every one of them is still
        // reported before play stops.
        stop = stop || (step.toolChanged && stopMode(StopMode::ToolChange)) ||
               (last > first && stopMode(StopMode::Collision)) || (step.programStop && stopMode(StopMode::M00)) ||
               (step.optionalStop && stopMode(StopMode::M01)) || (stopMode(StopMode::Step) && linesThisRun_ >= steps_);
    }
    waiting_.clear();
    shownTool_ = machining_->position();
    return stop;
}

PlayResult Engine::play()
{
    if (!machining_) return PlayResult::Ended;
    const auto& instructions = stream_->instructions;
    auto lastPoll = Clock::now();
    linesThisRun_ = 0;
    // Starting from the current record means the line that play resumes on is not counted as a new
    // step.
    lastLine_ = status_.record;
    // Lathe batches keep going under the collision stop and are played again when one collides.
    replayBatches_ = stopMode(StopMode::Collision) && machining_->isLathe();
    PlayResult why = PlayResult::Ended;
    while (next_ < instructions.size()) {
        // A new batch begins only when nothing is pending; its state and first instruction are
        // saved for a possible replay.
        if (replayBatches_ && !machining_->pending()) {
            // Instructions still waiting belong to the batch before (the host may have flushed it).
            if (!waiting_.empty() && settle()) {
                call(callback::Event, event::SceneChanged, 0);
                return PlayResult::StopMode;
            }
            batchStart_ = machining_->save();
            batchFirst_ = next_;
        }
        const Instruction& in = instructions[next_++];
        Vec3 from = machining_->position();
        StepResult step;
        try {
            step = machining_->execute(in);
        } catch (const EngineInputError& e) {
            // Moves executed before the failure are flushed and reported first, so the status
            // names the last good move.
            machining_->flush();
            release();
            lastError_ = "program line " + std::to_string(in.line) + ": " + e.what();
            errors_.push_back({JobError::Kind::PlayFailed, in.line, CollisionKind::RapidIntoStock, e.what()});
            call(callback::Event, event::PlayFailed, reinterpret_cast<std::intptr_t>(lastError_.c_str()));
            return PlayResult::Failed;
        }
        waiting_.push_back({in.line, step});
        // Where play-back may stop or wait here, this move's checks must be done now.
        const bool waits = speed_ < 100 && step.seconds > 0;
        // Flushing before a wait or a possible stop makes the move's collisions known before it is
        // shown or play halts on it.
        if (waits || mayStop(step)) machining_->flush();
        const bool polls = std::chrono::duration<double>(Clock::now() - lastPoll).count() >= kPollInterval;
        // When no animation runs, the host is polled every 20 ms, and the machining is flushed
        // first so the scene it shows is checked.
        if (polls && !waits) machining_->flush();
        const bool stopHere = settle();

        if (waits) {
            // The wall time is the move's machining seconds divided by the speed factor. A stop
            // mode takes effect only after the animation finishes.
            if (wait(step.seconds / timeFactor(speed_), from, machining_->position(), why)) return why;
            lastPoll = Clock::now();
        } else if (polls) {
            call(callback::Event, event::SceneChanged, 0);
            if (pollHost(why)) return why;
            lastPoll = Clock::now();
        }
        if (stopHere) {
            call(callback::Event, event::SceneChanged, 0);
            return PlayResult::StopMode;
        }
    }
    // Whatever is still pending is flushed at the end, so the last moves and their collisions are
    // reported, and a stop mode on them still returns StopMode.
    machining_->flush();
    if (settle()) {
        call(callback::Event, event::SceneChanged, 0);
        return PlayResult::StopMode;
    }
    report();
    call(callback::Event, event::SceneChanged, 0);
    return PlayResult::Ended;
}

} // namespace talvora::engine
