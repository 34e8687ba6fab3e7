#include "kits/common/FramePump.h"

#include <algorithm>

#include "engine/core/World.h"

namespace kits {

FramePump::~FramePump() {
    // The hook is alive only while its world keeps it, so the world is still there.
    if (!hookAlive_.expired() && world_) world_->RemoveHook(hookId_);
}

bool FramePump::EnsureHooked() {
    engine::World* current = engine::World::Current();
    if (!current) return false;
    if (!hookAlive_.expired() && world_ == current) return true;
    if (!hookAlive_.expired() && world_) world_->RemoveHook(hookId_);
    // A world that ended took its frames with it: what was due there is dropped.
    if (hookAlive_.expired()) pending_.clear();
    auto token = std::make_shared<int>(0);
    hookAlive_ = token;
    world_ = current;
    hookId_ = current->AddHook(engine::FramePhase::EndOfFrame, [this, token] { RunDue(); });
    return true;
}

bool FramePump::After(int frames, std::function<void()> action) {
    if (!EnsureHooked()) return false;
    if (frames < 1) frames = 1;
    if (frames == 1) {
        action();
        return true;
    }
    // Between frames FrameCount() is the frame that just ended, inside a frame it is this one;
    // either way a message sent at the end of frame (count + frames - 1) arrives in frame
    // count + frames.
    const std::int64_t runAt = world_->FrameCount() + frames - 1;
    pending_.push_back({runAt, nextOrder_++, std::move(action)});
    return true;
}

bool FramePump::Later(int frames, std::function<void()> action) {
    if (!EnsureHooked()) return false;
    if (frames < 1) frames = 1;
    pending_.push_back({world_->FrameCount() + frames, nextOrder_++, std::move(action)});
    return true;
}

void FramePump::RunDue() {
    if (pending_.empty() || !world_) return;
    const std::int64_t now = world_->FrameCount();
    std::vector<Job> due;
    std::vector<Job> later;
    for (Job& j : pending_) (j.runAtEndOf <= now ? due : later).push_back(std::move(j));
    pending_.swap(later);
    std::sort(due.begin(), due.end(), [](const Job& a, const Job& b) {
        return a.runAtEndOf != b.runAtEndOf ? a.runAtEndOf < b.runAtEndOf : a.order < b.order;
    });
    for (Job& j : due) j.action();
}

}  // namespace kits
