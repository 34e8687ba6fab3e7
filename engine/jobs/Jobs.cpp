#include "engine/jobs/Jobs.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace detail {

JobState::JobState(int count, int batch)
    : count_(count < 0 ? 0 : count),
      batch_(batch < 1 ? 1 : batch),
      batches_(static_cast<int>((static_cast<std::int64_t>(count_) + batch_ - 1) / batch_)),
      remaining_(batches_) {}

bool JobState::RunOneBatch() {
    const std::int64_t index = next_.fetch_add(1, std::memory_order_relaxed);
    if (index >= batches_) return false;
    const std::int64_t begin = index * batch_;
    const std::int64_t end = std::min<std::int64_t>(count_, begin + batch_);
    RunRange(static_cast<int>(begin), static_cast<int>(end));
    // Release publishes this batch's writes to whoever sees the count reach zero.
    if (remaining_.fetch_sub(1, std::memory_order_acq_rel) == 1) remaining_.notify_all();
    return true;
}

void JobState::WaitDone() {
    for (int left = remaining_.load(std::memory_order_acquire); left != 0;
         left = remaining_.load(std::memory_order_acquire)) {
        remaining_.wait(left, std::memory_order_acquire);
    }
}

}  // namespace detail

namespace {

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
    asm volatile("yield");
#endif
}

// Guards the job queue for a handful of instructions at a time. A sleeping mutex made the scheduling
// thread block for tens of microseconds whenever a waking worker held it; spinning costs less.
class SpinLock {
public:
    void lock() {
        for (int spins = 0; locked_.exchange(true, std::memory_order_acquire); ++spins) {
            while (locked_.load(std::memory_order_relaxed)) {
                if (spins < 64) CpuRelax();
                else std::this_thread::yield();
            }
        }
    }
    void unlock() { locked_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> locked_{false};
};

class Pool {
public:
    ~Pool() { Stop(); }

    void Start(int workers) {
        Stop();
        stopping_.store(false);
        threads_.reserve(static_cast<std::size_t>(workers));
        for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { WorkerLoop(); });
        workers_.store(workers, std::memory_order_relaxed);
        running_.store(true, std::memory_order_release);
    }

    void Stop() {
        // New work goes to the caller from here on; the workers drain what is queued before exiting.
        running_.store(false, std::memory_order_release);
        stopping_.store(true);
        Signal(true);
        for (std::thread& t : threads_) t.join();
        threads_.clear();
        workers_.store(0, std::memory_order_relaxed);
    }

    void Push(std::shared_ptr<detail::JobState> job) {
        {
            std::lock_guard lock(queueLock_);
            queue_.push_back(std::move(job));
        }
        // Wake one worker and let workers wake each other: waking the whole pool from here would put
        // every wake-up's cost (a system call each) on the scheduling thread.
        Signal(false);
    }

    bool Running() const { return running_.load(std::memory_order_acquire); }
    int Workers() const { return workers_.load(std::memory_order_relaxed); }

private:
    // Workers sleep on this counter; every change of it is a reason to look at the queue again.
    void Signal(bool everyone) {
        signal_.fetch_add(1, std::memory_order_seq_cst);
        if (everyone) signal_.notify_all();
        else signal_.notify_one();
    }

    // The front job that still has batches to claim; finished ones leave the queue on the way.
    std::shared_ptr<detail::JobState> NextJob() {
        std::lock_guard lock(queueLock_);
        // Jobs whose batches are all claimed are finished by whoever claimed them.
        while (!queue_.empty() && !queue_.front()->HasUnclaimedBatches()) queue_.pop_front();
        return queue_.empty() ? nullptr : queue_.front();
    }

    void WorkerLoop() {
        for (;;) {
            // Read the counter before looking, so a push after the look changes it and wait returns.
            const std::uint32_t seen = signal_.load(std::memory_order_seq_cst);
            std::shared_ptr<detail::JobState> job = NextJob();
            if (!job) {
                if (stopping_.load()) return;
                signal_.wait(seen, std::memory_order_seq_cst);
                continue;
            }
            // Fan the wake-up out (two per woken worker) so a large job reaches the whole pool in
            // a few steps rather than one worker at a time.
            if (job->HasUnclaimedBatches()) {
                Signal(false);
                signal_.notify_one();
            }
            job->RunAvailable();
        }
    }

    SpinLock queueLock_;
    std::deque<std::shared_ptr<detail::JobState>> queue_;
    std::vector<std::thread> threads_;
    std::atomic<std::uint32_t> signal_{0};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> running_{false};
    std::atomic<int> workers_{0};
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

std::atomic<bool> gInline{false};

}  // namespace

void JobHandle::Complete() {
    if (!state_) return;
    state_->RunAvailable();
    state_->WaitDone();
    state_.reset();
}

bool JobHandle::IsCompleted() const { return !state_ || state_->Done(); }

void Jobs::Init(int workers) { ThePool().Start(workers > 0 ? workers : DefaultWorkerCount()); }

void Jobs::Shutdown() { ThePool().Stop(); }

bool Jobs::IsInitialized() { return ThePool().Running(); }

int Jobs::WorkerCount() { return ThePool().Workers(); }

int Jobs::DefaultWorkerCount() {
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    return std::max(1, hardware - 1);
}

void Jobs::SetInline(bool enabled) { gInline.store(enabled, std::memory_order_relaxed); }

bool Jobs::IsInline() { return gInline.load(std::memory_order_relaxed); }

bool Jobs::RunsOnCaller() { return IsInline() || !IsInitialized(); }

JobHandle Jobs::Schedule(std::shared_ptr<detail::JobState> job) {
    ThePool().Push(job);
    return JobHandle(std::move(job));
}

}  // namespace engine
