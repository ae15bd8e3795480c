#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace talvora::engine {

// Threads that share out one piece of work: `run` calls task(share) for every share, the calling
// thread taking share 0, and returns when all are done. The task must not throw.
class RowCrew {
public:
    // `shares` 0 chooses one per hardware thread, at most four.
    explicit RowCrew(int shares);
    ~RowCrew();
    RowCrew(const RowCrew&) = delete;
    RowCrew& operator=(const RowCrew&) = delete;

    int shares() const { return static_cast<int>(workers_.size()) + 1; }
    void run(const std::function<void(int share)>& task);

private:
    void work(int share);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable start_, done_;
    const std::function<void(int)>* task_ = nullptr;
    std::uint64_t round_ = 0;
    int busy_ = 0;
    bool quit_ = false;
};

} // namespace talvora::engine
