#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class World;
}

namespace kits {

// Runs actions at the end of a chosen frame of the current world, so the stand-ins answer on
// later frames the way the phone SDKs answer asynchronously. The pump hooks itself into the
// world on first use and notices when that world is gone (its hook is destroyed with it): work
// scheduled for a world that ended is dropped, and the next schedule hooks into the new world.
class FramePump {
public:
    FramePump() = default;
    ~FramePump();
    FramePump(const FramePump&) = delete;
    FramePump& operator=(const FramePump&) = delete;

    // Runs `action` at the end of the frame `frames` frames from now, counted so that a message
    // it sends is delivered in exactly that frame: 1 is the next frame (the action runs now,
    // messages sent at any point of frame N arrive in frame N + 1). False, with nothing
    // scheduled, when no world exists.
    bool After(int frames, std::function<void()> action);
    // Runs `action` at the end of frame (count + frames), where count is the current frame
    // (inside a frame) or the last one (between frames): `frames` frames after the call, never
    // inside it. For events that are raised directly rather than sent as messages.
    bool Later(int frames, std::function<void()> action);

    size_t Pending() const { return pending_.size(); }
    void Clear() { pending_.clear(); }

private:
    struct Job {
        std::int64_t runAtEndOf;
        std::uint64_t order;
        std::function<void()> action;
    };
    bool EnsureHooked();
    void RunDue();

    engine::World* world_ = nullptr;
    int hookId_ = 0;
    std::weak_ptr<int> hookAlive_;
    std::vector<Job> pending_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace kits
