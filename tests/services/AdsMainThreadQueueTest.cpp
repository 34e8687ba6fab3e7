// The facade's main-thread queue: the kits answer from their own threads while the main thread
// drains it every frame.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/ProcessState.h"
#include "services/ads/AdsManager.h"

namespace {

using Brightwell::AdsManager;

TEST(AdsMainThreadQueue, CallbacksFromOtherThreadsAllRunOnceOnTheMainThread) {
    engine::ProcessState::ResetAll();
    constexpr int kThreads = 4, kEach = 2000;
    const std::thread::id mainThread = std::this_thread::get_id();
    int ran = 0;  // only the main thread touches it
    bool offMain = false;
    std::atomic<int> started{0};
    std::vector<std::thread> kits;
    for (int t = 0; t < kThreads; ++t)
        kits.emplace_back([&] {
            ++started;
            for (int i = 0; i < kEach; ++i)
                AdsManager::CallEventInMainThread([&] {
                    ++ran;
                    offMain |= std::this_thread::get_id() != mainThread;
                });
        });
    // Frames drained while the kits are still queueing.
    while (started < kThreads) AdsManager::Update();
    // These passes still overlap with the producers, which may be anywhere in their 2000 pushes
    // each, so no total can be checked before the joins.
    for (int frame = 0; frame < 100; ++frame) AdsManager::Update();
    for (std::thread& k : kits) k.join();
    // With every producer joined nothing more can be queued, so this one pass must empty what is
    // left and bring the total to 4 * 2000 = 8000.
    AdsManager::Update();
    EXPECT_EQ(ran, kThreads * kEach);
    EXPECT_FALSE(offMain);
    AdsManager::Update();
    EXPECT_EQ(ran, kThreads * kEach) << "a callback ran twice";
    engine::ProcessState::ResetAll();
}

TEST(AdsMainThreadQueue, ACallbackQueuedWhileTheQueueRunsRunsInTheSamePassAndANullOneIsIgnored) {
    engine::ProcessState::ResetAll();
    std::vector<int> order;
    // The empty callback goes in first, so it stands ahead of the real ones and would be the first
    // to disturb the pass.
    AdsManager::CallEventInMainThread({});
    AdsManager::CallEventInMainThread([&] {
        order.push_back(1);
        // Queued from inside a running callback, this one lands behind the 2 already waiting, and
        // the single Update below must still reach it.
        AdsManager::CallEventInMainThread([&] { order.push_back(3); });
    });
    AdsManager::CallEventInMainThread([&] { order.push_back(2); });
    AdsManager::Update();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    engine::ProcessState::ResetAll();
}

}  // namespace
