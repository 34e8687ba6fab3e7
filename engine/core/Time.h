#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Wall clock, injectable: tests never read the real clock.
class WallClock {
public:
    virtual ~WallClock() = default;
    // Milliseconds since the Unix epoch, UTC.
    virtual int64_t UtcNowMs() const = 0;
    // Offset of local time from UTC in seconds at the given instant.
    virtual int32_t LocalOffsetSeconds(int64_t utcMs) const = 0;
};

class SystemWallClock final : public WallClock {
public:
    int64_t UtcNowMs() const override;
    int32_t LocalOffsetSeconds(int64_t utcMs) const override;
};

class FixedWallClock final : public WallClock {
public:
    explicit FixedWallClock(int64_t utcMs, int32_t offsetSeconds = 0) : now_(utcMs), offset_(offsetSeconds) {}
    int64_t UtcNowMs() const override { return now_; }
    int32_t LocalOffsetSeconds(int64_t) const override { return offset_; }
    void Set(int64_t utcMs) { now_ = utcMs; }
    void AdvanceMs(int64_t ms) { now_ += ms; }
    void SetOffset(int32_t s) { offset_ = s; }

private:
    int64_t now_;
    int32_t offset_;
};

// Frame time of the current world. Delta times are what the frame pump hands the world; inside
// FixedUpdate, DeltaTime is the fixed step.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float SmoothDeltaTime() { return DeltaTime(); }
    static double TimeAsDouble();
    static float TimeSinceStart() { return static_cast<float>(TimeAsDouble()); }
    static double UnscaledTime();
    static double RealtimeSinceStartup() { return UnscaledTime(); }
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static float FixedUnscaledDeltaTime();
    static double FixedTime();
    static int64_t FrameCount();
    static bool InFixedTimeStep();
    static int64_t UtcNowMs();
    static int64_t LocalNowMs();
    static const WallClock& Clock();
};

}  // namespace engine
