/*
 * Runs closures on worker threads and hands their results back on the thread that calls
 * DeliverDue. Each request is split in two: a Job in _queue, guarded by _mutex, and a
 * PendingResult in _pending, which the workers never touch. A shared future joins the halves and
 * carries either completion or the exception.
 */
#include "engine/async/BackgroundTasks.h"

#include "engine/time/Time.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>

namespace engine {

BackgroundTasks::BackgroundTasks(const Time& time, bool deterministic, int workerCount)
    : _time(time), _deterministic(deterministic) {
    // At least one worker starts even for a count of 0; without it a deterministic DeliverDue
    // would wait forever on queued work.
    for (int i = 0; i < std::max(workerCount, 1); ++i) _workers.emplace_back([this] { WorkerLoop(); });
}

BackgroundTasks::~BackgroundTasks() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        // Jobs not yet started are dropped, but one already running is finished before join
        // returns.
        _queue.clear();
    }
    _wake.notify_all();
    for (auto& worker : _workers) worker.join();
}

void BackgroundTasks::WorkerLoop() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) return;
            job = std::move(_queue.front());
            _queue.pop_front();
        }
        // The lock is released by now, so long work blocks neither Enqueue nor the other workers.
        try {
            job->work();
            job->done.set_value();
        } catch (...) {
            job->done.set_exception(std::current_exception());
        }
    }
}

void BackgroundTasks::Enqueue(std::function<void()> work, std::function<void()> deliver) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    std::shared_future<void> finished = job->done.get_future().share();
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(job));
    }
    _wake.notify_one();
    // A request made in frame 7 is due in frame 8 at the earliest.
    _pending.push_back({_time.FrameCount() + 1, std::move(finished), std::move(deliver)});
}

void BackgroundTasks::Post(std::function<void()> deliver) {
    _pending.push_back({_time.FrameCount() + 1, {}, std::move(deliver)});
}

void BackgroundTasks::DeliverDue() {
    const std::int64_t frame = _time.FrameCount();
    std::vector<PendingResult> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        bool ready = it->dueFrame <= frame;
        // Deterministic runs skip this poll: the result counts as due and get() below blocks until
        // the worker is done.
        if (ready && it->finished.valid() && !_deterministic)
            ready = it->finished.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (ready) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    // Deliveries may request more work; those go to _pending for a later frame.
    for (auto& result : due) {
        try {
            // Rethrows what the work threw, which skips deliver for this result only.
            if (result.finished.valid()) result.finished.get();   // waits in deterministic runs
            result.deliver();
        } catch (const std::exception& e) {
            spdlog::error("[BackgroundTasks] a task failed: {}", e.what());
        } catch (...) {
            spdlog::error("[BackgroundTasks] a task failed");
        }
    }
}

} // namespace engine
