/*
 * Reads the machine's clock and answers frame-time questions from the current World, so the static
 * calls need a live world: World::Get aborts without one. Wall time goes through the world's own
 * clock, so an injected clock changes local time too.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <ctime>

#include "engine/core/World.h"

namespace engine {

int64_t SystemWallClock::UtcNowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t SystemWallClock::LocalOffsetSeconds(int64_t utcMs) const {
    std::time_t t = static_cast<std::time_t>(utcMs / 1000);
    // tm_gmtoff holds the offset in force at that instant, daylight saving included, so it differs
    // between summer and winter dates.
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int32_t>(local.tm_gmtoff);
}

float Time::DeltaTime() { return World::Get().DeltaTime(); }
float Time::UnscaledDeltaTime() { return World::Get().UnscaledDeltaTime(); }
double Time::TimeAsDouble() { return World::Get().Time(); }
double Time::UnscaledTime() { return World::Get().UnscaledTime(); }
float Time::TimeScale() { return World::Get().TimeScale(); }
void Time::SetTimeScale(float scale) { World::Get().SetTimeScale(scale); }
float Time::FixedDeltaTime() { return World::Get().FixedDeltaTime(); }
float Time::FixedUnscaledDeltaTime() {
    World& w = World::Get();
    // At scale 0.5 a step of 0.02 spans 0.04 unscaled seconds; a scale of 0 returns the plain step
    // instead of dividing by it.
    return w.TimeScale() > 0 ? w.FixedDeltaTime() / w.TimeScale() : w.FixedDeltaTime();
}
double Time::FixedTime() { return World::Get().FixedTime(); }
int64_t Time::FrameCount() { return World::Get().FrameCount(); }
bool Time::InFixedTimeStep() { return World::Get().InFixedTimeStep(); }
const WallClock& Time::Clock() { return World::Get().Clock(); }
int64_t Time::UtcNowMs() { return Clock().UtcNowMs(); }
int64_t Time::LocalNowMs() {
    int64_t utc = UtcNowMs();
    return utc + static_cast<int64_t>(Clock().LocalOffsetSeconds(utc)) * 1000;
}

}  // namespace engine
