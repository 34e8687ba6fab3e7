#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

// Data-parallel jobs on a fixed thread pool. Jobs only touch plain arrays: a job body reads its inputs
// and writes its own slots, and the scheduling component completes the handle later in the same frame
// (typically in its LateUpdate) before it reads the results.
//
// A job body must not throw. Bodies run under noexcept, so an escaping exception terminates the
// program instead of leaving a handle that never completes.
//
// Init, Shutdown and SetInline belong to the main thread; ParallelFor and the handles may be used from
// any thread.
namespace engine {

namespace detail {

// One ParallelFor in flight: the index space is cut into batches that workers and the completing
// thread claim through an atomic counter, so there is no per-index or per-batch allocation.
class JobState {
public:
    JobState(int count, int batch);
    virtual ~JobState() = default;
    JobState(const JobState&) = delete;
    JobState& operator=(const JobState&) = delete;

    // Claims and runs one batch; false when every batch has been claimed already.
    bool RunOneBatch();
    // Runs batches until none are left to claim (others may still be running theirs).
    void RunAvailable() {
        while (RunOneBatch()) {
        }
    }
    bool HasUnclaimedBatches() const { return next_.load(std::memory_order_relaxed) < batches_; }
    bool Done() const { return remaining_.load(std::memory_order_acquire) == 0; }
    // Blocks until every claimed batch has finished.
    void WaitDone();
    int BatchCount() const { return batches_; }

protected:
    virtual void RunRange(int begin, int end) noexcept = 0;

private:
    int count_;
    int batch_;
    int batches_;
    // 64-bit so that over-claiming past the end by every thread can never wrap around.
    std::atomic<std::int64_t> next_{0};
    std::atomic<int> remaining_;
};

template <class F>
class RangeJob final : public JobState {
public:
    template <class G>
    RangeJob(int count, int batch, G&& fn) : JobState(count, batch), fn_(std::forward<G>(fn)) {}

private:
    void RunRange(int begin, int end) noexcept override { fn_(begin, end); }
    F fn_;
};

template <class F>
class IndexJob final : public JobState {
public:
    template <class G>
    IndexJob(int count, int batch, G&& fn) : JobState(count, batch), fn_(std::forward<G>(fn)) {}

private:
    void RunRange(int begin, int end) noexcept override {
        for (int i = begin; i < end; ++i) fn_(i);
    }
    F fn_;
};

}  // namespace detail

// Handle to a scheduled ParallelFor. A default handle (and the handle of a job that ran inline) is
// already complete. Copies may be completed on different threads; one handle object may not.
class JobHandle {
public:
    JobHandle() = default;

    // Blocks until every index has run. The calling thread works on the job's remaining batches
    // meanwhile, so completing never waits on a busy pool alone. Idempotent.
    void Complete();
    bool IsCompleted() const;

private:
    friend class Jobs;
    explicit JobHandle(std::shared_ptr<detail::JobState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::JobState> state_;
};

class Jobs {
public:
    // Starts the pool. workers <= 0 means one per hardware thread minus the main thread (at least 1).
    // Calling it again restarts the pool with the new count after finishing the queued jobs.
    static void Init(int workers = 0);
    // Finishes every queued job, then stops and joins the workers.
    static void Shutdown();
    static bool IsInitialized();
    static int WorkerCount();
    static int DefaultWorkerCount();

    // Inline mode runs every ParallelFor to the end on the caller, in index order, at schedule time,
    // and returns a completed handle. Without a running pool ParallelFor behaves the same way.
    static void SetInline(bool enabled);
    static bool IsInline();

    // Calls fn(index) once for every index in [0, count). batch indices are handed out at a time;
    // batch <= 0 counts as 1. fn is stored once per call (no std::function, no per-index allocation).
    template <class F>
    static JobHandle ParallelFor(int count, int batch, F&& fn) {
        if (count <= 0) return {};
        if (RunsOnCaller()) {
            for (int i = 0; i < count; ++i) fn(i);
            return {};
        }
        return Schedule(std::make_shared<detail::IndexJob<std::decay_t<F>>>(count, batch, std::forward<F>(fn)));
    }

    // Fast path for tight kernels: calls fn(begin, end) once per batch, so the loop over the batch is
    // the caller's and inlines. Ranges are disjoint, cover [0, count) and hold at most batch indices.
    template <class F>
    static JobHandle ParallelForRange(int count, int batch, F&& fn) {
        if (count <= 0) return {};
        if (RunsOnCaller()) {
            const int step = batch < 1 ? 1 : batch;
            for (int begin = 0; begin < count;) {
                const int end = count - begin < step ? count : begin + step;
                fn(begin, end);
                begin = end;
            }
            return {};
        }
        return Schedule(std::make_shared<detail::RangeJob<std::decay_t<F>>>(count, batch, std::forward<F>(fn)));
    }

    // fn(index) for every index in [0, count), spread over threads, returning when all are done:
    // the pool's when it runs, else up to maxThreads threads started for this call alone (for a
    // few long items, such as files to parse or navigation tiles, in a game that runs its small
    // per-frame jobs inline). Inline mode runs them in order on the caller.
    template <class F>
    static void ForEachOnThreads(int count, int maxThreads, const F& fn) {
        if (count <= 0) return;
        if (IsInline()) {
            for (int i = 0; i < count; ++i) fn(i);
            return;
        }
        if (IsInitialized()) {
            ParallelFor(count, 1, fn).Complete();
            return;
        }
        std::atomic<int> next{0};
        auto work = [&] {
            for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) fn(i);
        };
        const int hardware = static_cast<int>(std::thread::hardware_concurrency());
        const int helpers = std::min({count, std::max(hardware - 1, 0), maxThreads});
        std::vector<std::thread> threads;
        threads.reserve(static_cast<size_t>(std::max(helpers, 0)));
        for (int t = 0; t < helpers; ++t) {
            try {
                threads.emplace_back(work);
            } catch (const std::exception&) {
                break;  // no more threads to be had: the rest is done by those there are
            }
        }
        // The caller only waits, unless there is nobody else to do it.
        if (threads.empty()) work();
        for (std::thread& t : threads) t.join();
    }

private:
    static bool RunsOnCaller();
    static JobHandle Schedule(std::shared_ptr<detail::JobState> job);
};

}  // namespace engine
