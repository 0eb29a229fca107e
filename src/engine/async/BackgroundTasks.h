#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

class Time;

// Work for worker threads, with results handed to the main thread in the frame loop's delivery
// phase (right after time advances).
//
// When is a result delivered? Never in the frame of the request; then
//  - deterministic runs (headless, tests): exactly in the next frame. The main thread waits there
//    for the worker if it has not finished, so a run never depends on thread timing;
//  - real-time runs (a window): in the first frame after the worker finished.
// Results are delivered in request order among those due in a frame.
class BackgroundTasks {
public:
    BackgroundTasks(const Time& time, bool deterministic, int workerCount = 1);
    ~BackgroundTasks();   // joins the workers; undelivered results are dropped
    BackgroundTasks(const BackgroundTasks&) = delete;
    BackgroundTasks& operator=(const BackgroundTasks&) = delete;

    bool IsDeterministic() const { return _deterministic; }

    // Runs `work` on a worker; `deliver` gets its result on the main thread. An exception out
    // of `work` is logged at delivery time and `deliver` is not called.
    template <class Result>
    void Run(std::function<Result()> work, std::function<void(Result)> deliver) {
        auto slot = std::make_shared<std::optional<Result>>();
        Enqueue([work = std::move(work), slot] { slot->emplace(work()); },
                [deliver = std::move(deliver), slot] { deliver(std::move(**slot)); });
    }
    // `deliver` on the main thread at the next delivery, with nothing to wait for.
    void Post(std::function<void()> deliver);

    // Frame loop: hands over every result that is due this frame.
    void DeliverDue();
    // Requests not yet delivered.
    std::size_t Pending() const { return _pending.size(); }

private:
    struct Job {
        std::function<void()> work;
        std::promise<void> done;
    };
    struct PendingResult {
        std::int64_t dueFrame;
        std::shared_future<void> finished;   // invalid for Post
        std::function<void()> deliver;
    };
    void Enqueue(std::function<void()> work, std::function<void()> deliver);
    void WorkerLoop();

    const Time& _time;
    bool _deterministic;
    std::vector<PendingResult> _pending;   // main thread only

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::shared_ptr<Job>> _queue;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

} // namespace engine
