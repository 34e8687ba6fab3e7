/*
 * Checks that parallel loops visit each index once and that their handles can be waited on, with a
 * worker pool, in inline mode and with no pool at all. A loop is scheduled through Jobs, its
 * handle is completed, and the results are compared only after that, since completing is what
 * makes the workers' writes visible to the test. The inline flag and the pool are process-wide
 * state, so the fixture sets both before each test and clears them afterwards.
 */
#include "engine/jobs/Jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Every test gets a small real pool and leaves the process without one, so no test depends on the
// hardware's thread count or on the order tests run in.
class JobsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Jobs::SetInline(false);
        Jobs::Init(3);
    }
    // Inline mode is switched off here too because several tests turn it on, and an early ASSERT
    // return would otherwise leave it set for whatever runs next.
    void TearDown() override {
        Jobs::SetInline(false);
        Jobs::Shutdown();
    }
};

struct ForCase {
    int count;
    int batch;
};

const ForCase kForCases[] = {
    {0, 1},   {0, 16},  {1, 1},    {1, 64},   {5, 64},  // empty and smaller than one batch
    {7, 0},   {7, -3},                                  // batch below 1 counts as 1
    {64, 64}, {65, 64}, {1000, 1}, {1000, 7}, {10000, 256},
};

// Counts per index catch both a skipped and a repeated index.
std::vector<int> Visits(const std::vector<std::atomic<int>>& hits) {
    // Atomics can't be copied, so the counts are loaded into plain ints that can be compared as a
    // whole vector and printed on failure.
    std::vector<int> out;
    out.reserve(hits.size());
    for (const auto& h : hits) out.push_back(h.load());
    return out;
}

// Each ForCase runs twice, once on the pool and once inline: 12 cases give 24 instances of each
// TEST_P.
class JobsForTest : public JobsTest, public ::testing::WithParamInterface<std::tuple<ForCase, bool>> {};

TEST_P(JobsForTest, VisitsEveryIndexExactlyOnce) {
    const auto [c, inlineMode] = GetParam();
    Jobs::SetInline(inlineMode);
    std::vector<std::atomic<int>> hits(static_cast<std::size_t>(c.count));
    JobHandle h = Jobs::ParallelFor(c.count, c.batch, [&hits](int i) { hits[static_cast<std::size_t>(i)]++; });
    h.Complete();
    EXPECT_TRUE(h.IsCompleted());
    // With a count of 0 both vectors are empty and compare equal, so the case passes only by the
    // job completing without a call.
    EXPECT_EQ(Visits(hits), std::vector<int>(hits.size(), 1));
}

TEST_P(JobsForTest, RangesAreDisjointBatchesCoveringTheCount) {
    const auto [c, inlineMode] = GetParam();
    Jobs::SetInline(inlineMode);
    // Mirrors the rule that a batch below 1 counts as 1, so the range check below can also divide
    // by it.
    const int batch = c.batch < 1 ? 1 : c.batch;
    std::vector<std::atomic<int>> hits(static_cast<std::size_t>(c.count));
    std::atomic<int> badRanges{0};
    JobHandle h = Jobs::ParallelForRange(c.count, c.batch, [&](int begin, int end) {
        // A good range is not empty, is no longer than the batch and starts on a multiple of it.
        // For 65 indices in batches of 64 that is [0, 64) and [64, 65). Bad ranges are counted in
        // an atomic instead of asserted, as this runs on worker threads.
        if (begin >= end || end - begin > batch || begin % batch != 0) badRanges++;
        for (int i = begin; i < end; ++i) hits[static_cast<std::size_t>(i)]++;
    });
    h.Complete();
    EXPECT_EQ(badRanges.load(), 0);
    EXPECT_EQ(Visits(hits), std::vector<int>(hits.size(), 1));
}

INSTANTIATE_TEST_SUITE_P(Table, JobsForTest, ::testing::Combine(::testing::ValuesIn(kForCases), ::testing::Bool()),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so a
                             // minus sign is spelled out: {7, -3} on the pool becomes
                             // count7_batchMinus3_pool.
                             const ForCase c = std::get<0>(info.param);
                             const bool inlineMode = std::get<1>(info.param);
                             return "count" + std::to_string(c.count) + "_batch" +
                                    (c.batch < 0 ? "Minus" + std::to_string(-c.batch) : std::to_string(c.batch)) +
                                    (inlineMode ? "_inline" : "_pool");
                         });

TEST_F(JobsTest, InlineModeRunsOnTheCallerInOrderBeforeReturning) {
    Jobs::SetInline(true);
    const std::thread::id caller = std::this_thread::get_id();
    // A plain vector and bool are enough here because inline mode runs the body on this thread; on
    // the pool the same lambda would be a data race.
    std::vector<int> order;
    bool allOnCaller = true;
    JobHandle h = Jobs::ParallelFor(100, 8, [&](int i) {
        allOnCaller = allOnCaller && std::this_thread::get_id() == caller;
        order.push_back(i);
    });
    // Already done at schedule time, before anyone completes the handle.
    EXPECT_TRUE(h.IsCompleted());
    EXPECT_TRUE(allOnCaller);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);

    std::vector<std::pair<int, int>> ranges;
    Jobs::ParallelForRange(10, 4, [&](int b, int e) {
        allOnCaller = allOnCaller && std::this_thread::get_id() == caller;
        ranges.emplace_back(b, e);
    });
    EXPECT_TRUE(allOnCaller);
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{0, 4}, {4, 8}, {8, 10}}));
}

TEST_F(JobsTest, WithoutAPoolParallelForRunsOnTheCaller) {
    Jobs::Shutdown();
    EXPECT_FALSE(Jobs::IsInitialized());
    const std::thread::id caller = std::this_thread::get_id();
    // Needs no atomic: the increment happens only on the calling thread. A body run elsewhere
    // would leave the total below 10.
    int visited = 0;
    JobHandle h = Jobs::ParallelFor(10, 3, [&](int) {
        if (std::this_thread::get_id() == caller) ++visited;
    });
    EXPECT_TRUE(h.IsCompleted());
    EXPECT_EQ(visited, 10);
}

TEST_F(JobsTest, CompleteIsIdempotentAndSafeOnADefaultHandle) {
    JobHandle none;
    EXPECT_TRUE(none.IsCompleted());
    none.Complete();
    none.Complete();
    EXPECT_TRUE(none.IsCompleted());

    std::atomic<int> sum{0};
    JobHandle h = Jobs::ParallelFor(1000, 10, [&](int i) { sum += i; });
    // A copy refers to the same job, so completing the original must finish the copy as well.
    JobHandle copy = h;
    h.Complete();
    h.Complete();
    EXPECT_TRUE(h.IsCompleted());
    EXPECT_TRUE(copy.IsCompleted());
    copy.Complete();
    EXPECT_EQ(sum.load(), 999 * 1000 / 2);
}

TEST_F(JobsTest, ManyHandlesInFlightCompleteInAnyOrder) {
    constexpr int kJobs = 64;
    constexpr int kCount = 500;
    std::vector<std::vector<int>> out(kJobs, std::vector<int>(kCount, 0));
    std::vector<JobHandle> handles;
    for (int j = 0; j < kJobs; ++j) {
        int* slots = out[static_cast<std::size_t>(j)].data();
        // Batches run from 1 to 9 to mix job shapes. Each index writes its own element and out is
        // not resized while jobs run, so no lock is needed. Since j is below 64, i * 64 + j is
        // unique and shows which job wrote a slot.
        handles.push_back(Jobs::ParallelFor(kCount, 1 + j % 9, [slots, j](int i) { slots[i] = i * kJobs + j; }));
    }
    // Reverse order: the newest job is at the back of the queue, so the caller does most of it itself.
    for (int j = kJobs - 1; j >= 0; --j) handles[static_cast<std::size_t>(j)].Complete();
    for (int j = 0; j < kJobs; ++j) {
        for (int i = 0; i < kCount; ++i)
            ASSERT_EQ(out[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)], i * kJobs + j);
    }
}

TEST_F(JobsTest, CompletingThreadFinishesTheJobWhenEveryWorkerIsBusy) {
    // Replaces the fixture's pool of three, so that one blocked job is enough to occupy every
    // worker.
    Jobs::Init(1);
    ASSERT_EQ(Jobs::WorkerCount(), 1);

    // Park the only worker inside a job until this test lets it go.
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};
    JobHandle blocker = Jobs::ParallelFor(1, 1, [&](int) {
        started = true;
        started.notify_all();
        release.wait(false);
    });
    // Waits until the worker is inside the blocker. Without this the worker could take batches of
    // the next job first and the count on the caller would vary.
    started.wait(false);

    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> onCaller{0};
    JobHandle h = Jobs::ParallelFor(50, 4, [&](int) {
        if (std::this_thread::get_id() == caller) onCaller++;
    });
    h.Complete();
    EXPECT_EQ(onCaller.load(), 50);
    EXPECT_FALSE(blocker.IsCompleted());

    // The value is stored before the notify, since a woken waiter checks it again. Completing the
    // blocker before this point would hang, because its body waits for the flag.
    release = true;
    release.notify_all();
    blocker.Complete();
    EXPECT_TRUE(blocker.IsCompleted());
}

TEST_F(JobsTest, WorkerCountFollowsInitAndDefaultsToAtLeastOne) {
    EXPECT_EQ(Jobs::WorkerCount(), 3);
    EXPECT_GE(Jobs::DefaultWorkerCount(), 1);
    // Zero asks for the default number of workers; no pool at all reads as 0 workers.
    Jobs::Init(0);
    EXPECT_EQ(Jobs::WorkerCount(), Jobs::DefaultWorkerCount());
    Jobs::Shutdown();
    EXPECT_EQ(Jobs::WorkerCount(), 0);
}

TEST_F(JobsTest, ShutdownFinishesQueuedJobs) {
    std::vector<std::shared_ptr<std::atomic<int>>> sums;
    std::vector<JobHandle> handles;
    for (int j = 0; j < 8; ++j) {
        auto sum = std::make_shared<std::atomic<int>>(0);
        sums.push_back(sum);
        handles.push_back(Jobs::ParallelFor(200, 3, [sum](int) { (*sum)++; }));
    }
    // No handle is completed by the test, so the sums can reach 200 only if shutting down drains
    // the queue. The handles stay usable after the pool is gone.
    Jobs::Shutdown();
    for (std::size_t j = 0; j < handles.size(); ++j) {
        EXPECT_TRUE(handles[j].IsCompleted());
        EXPECT_EQ(sums[j]->load(), 200);
    }
}

}  // namespace
}  // namespace engine
