/*
 * Worker threads that run one task per share. run publishes the task under the mutex and bumps the
 * round to wake the workers. It then runs share 0 itself and waits until busy_ drops to zero.
 */
#include "RowCrew.h"

#include <algorithm>

namespace talvora::engine {

RowCrew::RowCrew(int shares)
{
    // hardware_concurrency may report 0, so the clamp keeps at least one share. The caller is
    // share 0, so only shares - 1 threads start.
    if (shares <= 0) shares = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    for (int share = 1; share < shares; ++share) workers_.emplace_back([this, share] { work(share); });
}

RowCrew::~RowCrew()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    start_.notify_all();
    for (auto& worker : workers_) worker.join();
}

void RowCrew::run(const std::function<void(int)>& task)
{
    if (workers_.empty()) {
        task(0);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        task_ = &task;
        busy_ = static_cast<int>(workers_.size());
        ++round_;
    }
    start_.notify_all();
    task(0);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return busy_ == 0; });
    task_ = nullptr;
}

void RowCrew::work(int share)
{
    std::uint64_t seen = 0;
    while (true) {
        const std::function<void(int)>* task;
        {
            std::unique_lock lock(mutex_);
            // Each worker remembers the last round it ran, so a spurious wake never runs a round
            // twice.
            start_.wait(lock, [&] { return quit_ || round_ != seen; });
            if (quit_) return;
            seen = round_;
            task = task_;
        }
        (*task)(share);
        {
            std::lock_guard lock(mutex_);
            --busy_;
        }
        done_.notify_one();
    }
}

} // namespace talvora::engine
