/*
 * Keeps a list of indicators and, from a routine on the tween runner, compares each showing one's
 * horizontal distance with its own limit. An indicator is told only when its visibility has to
 * change. Indicators arrive through the registration interface that InstallRegistration puts in
 * place. The list holds plain pointers it does not own, so an object has to be removed before it
 * is destroyed.
 */
#include "game/port/DistanceToggle.h"

#include <algorithm>

#include "engine/core/ProcessState.h"
#include "framework/core/Collaborator.h"
#include "framework/tween/Tween.h"
#include "game/characters/PlayerBehavior.h"

namespace Brightwell::HarborFalcon {

void DistanceToggle::Initialise(engine::Transform* player) {
    InstallRegistration();
    Tween::StopCustomCoroutine(scanRoutine);
    playerTransform = player;
    // Objects registered before this call are forgotten, so indicators have to be added after it.
    // All state is set before the routine starts, because its first pass reads it.
    distanceToggles.clear();
    distanceTogglesCount = 0;
    scanIndex = -1;
    isActive = true;
    scanRoutine = Tween::InvokeCoroutine(ScanRoutine());
}

void DistanceToggle::Unload() {
    if (scanRoutine.IsRunning()) Tween::StopCustomCoroutine(scanRoutine);
    scanRoutine = {};
    isActive = false;
}

void DistanceToggle::AddObject(IDistanceToggle* distanceToggle) {
    if (!distanceToggle) return;
    // Duplicates are kept: an object added twice is visited twice per pass and needs two removals.
    distanceToggles.push_back(distanceToggle);
    ++distanceTogglesCount;
}

void DistanceToggle::RemoveObject(IDistanceToggle* distanceToggle) {
    auto it = std::find(distanceToggles.begin(), distanceToggles.end(), distanceToggle);
    if (it == distanceToggles.end()) return;
    const int index = static_cast<int>(it - distanceToggles.begin());
    distanceToggles.erase(it);
    --distanceTogglesCount;
    // An indicator may leave during a scan (it hides and disables itself): the scan goes on
    // with the object that moved into the visited slot.
    if (scanIndex >= 0 && index <= scanIndex) --scanIndex;
}

bool DistanceToggle::IsInRange(const IDistanceToggle* distanceToggle) {
    return distanceToggle && DistanceToggleRegistration::IsWithin(*distanceToggle, PlayerPosition());
}

engine::Vector3 DistanceToggle::PlayerPosition() {
    if (const engine::Transform* t = playerTransform.Get()) return t->Position();
    return PlayerBehavior::Position();
}

void DistanceToggle::Scan() {
    // Disable only turns passes into no-ops; the routine keeps running, so Enable takes effect at
    // the next pass.
    if (!isActive) return;
    const engine::Vector3 player = PlayerPosition();
    // The size is read again at every step because the zone calls below may add or remove objects.
    for (scanIndex = 0; scanIndex < static_cast<int>(distanceToggles.size()); ++scanIndex) {
        IDistanceToggle* toggle = distanceToggles[static_cast<size_t>(scanIndex)];
        if (!toggle->IsShowing()) continue;
        isVisible = toggle->IsVisible();
        difference = DistanceToggleRegistration::HorizontalDifference(*toggle, player);
        distance = difference.Magnitude();
        // A distance equal to the limit counts as inside: with a limit of 5, an indicator appears
        // at 5.0 and leaves only beyond it.
        if (!isVisible && distance <= toggle->ShowingDistance()) toggle->PlayerEnteredZone();
        else if (isVisible && distance > toggle->ShowingDistance()) toggle->PlayerLeavedZone();
    }
    scanIndex = -1;
}

engine::Routine DistanceToggle::ScanRoutine() {
    for (;;) {
        Scan();
        co_await engine::Wait::Frames(kScanPeriodFrames);
    }
}

namespace {
class Registry final : public IDistanceToggleRegistry {
public:
    void AddObject(IDistanceToggle* toggle) override { DistanceToggle::AddObject(toggle); }
    void RemoveObject(IDistanceToggle* toggle) override { DistanceToggle::RemoveObject(toggle); }
};
}  // namespace

void DistanceToggle::InstallRegistration() {
    static Registry registry;
    Collaborator<IDistanceToggleRegistry>::Register(&registry);
}

void DistanceToggle::ResetState() {
    Unload();
    distanceToggles.clear();
    distanceTogglesCount = 0;
    scanIndex = -1;
    playerTransform = nullptr;
    difference = {};
    distance = 0;
    isVisible = false;
}

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("DistanceToggle", &DistanceToggle::ResetState, engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell::HarborFalcon
