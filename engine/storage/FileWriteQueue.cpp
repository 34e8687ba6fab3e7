/*
 * Runs file writes on one background thread, or on the caller's thread when the queue is off. A
 * joinable thread_ is what marks the queue as on: Start creates it, Push checks it under the
 * mutex, and Stop moves it out, so later writes run at once. Loop takes one job at a time and runs
 * it unlocked, while Flush waits until nothing is queued or running.
 */
#include "engine/storage/FileWriteQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/ProcessState.h"

namespace engine {

namespace {

using Job = std::function<bool()>;

class Writer {
public:
    ~Writer() { Stop(); }

    bool Queued() {
        std::lock_guard lock(mutex_);
        return thread_.joinable();
    }

    void Start() {
        std::lock_guard lock(mutex_);
        if (thread_.joinable()) return;
        stopping_ = false;
        thread_ = std::thread([this] { Loop(); });
    }

    // Drains the queue, then ends the thread.
    void Stop() {
        std::thread ending;
        {
            std::unique_lock lock(mutex_);
            if (!thread_.joinable()) return;
            stopping_ = true;
            wake_.notify_all();
            ending = std::move(thread_);
        }
        // Joined with the mutex released, because Loop needs it to finish the remaining jobs.
        ending.join();
    }

    // False when there is no thread: the caller writes at once.
    bool Push(Job& job) {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) return false;
        jobs_.push_back(std::move(job));
        wake_.notify_all();
        return true;
    }

    void Flush() {
        std::unique_lock lock(mutex_);
        // Loop removes a job before running it, so an empty queue alone would miss the write still
        // in progress.
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }

private:
    void Loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) break;  // stopping, and everything asked for is written
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            job();
            lock.lock();
            busy_ = false;
            if (jobs_.empty()) idle_.notify_all();
        }
        idle_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

Writer& TheWriter() {
    static Writer writer;
    return writer;
}

const bool kStateRegistered = ProcessState::Register(
    "FileWriteQueue", [] { FileWriteQueue::SetQueued(false); }, ProcessState::Platform);

}  // namespace

// Push moves from write only when it returns true, so after false it is still whole and can run
// here.
bool FileWriteQueue::Write(std::function<bool()> write) { return TheWriter().Push(write) || write(); }

void FileWriteQueue::Flush() { TheWriter().Flush(); }

void FileWriteQueue::SetQueued(bool queued) {
    if (queued) TheWriter().Start();
    else TheWriter().Stop();
}

bool FileWriteQueue::Queued() { return TheWriter().Queued(); }

}  // namespace engine
