/*
 * Holds tests back until the kit's remote configuration is ready, then tells them. Initialise
 * either empties the list at once or subscribes to the kit's event, whose handler empties it
 * later. A test put on the list waits there until one of these happens, so Initialise has to be
 * called for it to be told. List and subscription share one state object.
 */
#include "services/remote/NTesting.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "kits/oriel/OrielKit.h"

namespace Brightwell::HarborFalcon {

using kits::oriel::OrielKit;

namespace {

struct NTestingState {
    std::vector<std::shared_ptr<INTestingObject>> testingObjects;
    // The kit whose event we listen to: leaving it is only safe while it is still installed.
    kits::oriel::IRemoteConfig* subscribedKit = nullptr;
    int subscription = 0;
};
NTestingState g;

void Unsubscribe() {
    if (g.subscription && g.subscribedKit == &OrielKit::RemoteConfig())
        g.subscribedKit->RemoteConfigInitialized().Remove(g.subscription);
    // Cleared even when Remove was skipped, since an id from a replaced kit means nothing to the
    // new one. 0 stands for no subscription.
    g.subscription = 0;
    g.subscribedKit = nullptr;
}

void HandOut() {
    // Moved out first: a test told now may register another one, which is then told at once.
    std::vector<std::shared_ptr<INTestingObject>> waiting = std::move(g.testingObjects);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    g.testingObjects.clear();
    for (const std::shared_ptr<INTestingObject>& t : waiting)
        if (t) t->OnNTestingVariablesLoaded();
}

void OnRemoteConfigInitialized() {
    Unsubscribe();
    HandOut();
}

}  // namespace

bool NTesting::IsRemoteConfigReady() { return OrielKit::RemoteConfig().IsRemoteConfigInitialized(); }

void NTesting::Initialise() {
    engine::Log::Info("[NTesting]: Initialised");
    if (IsRemoteConfigReady()) {
        HandOut();
        return;
    }
    // A second subscription would overwrite the first one's id, which could then no longer be
    // removed.
    if (g.subscription) return;
    kits::oriel::IRemoteConfig& kit = OrielKit::RemoteConfig();
    g.subscribedKit = &kit;
    g.subscription = kit.RemoteConfigInitialized().Add(&OnRemoteConfigInitialized);
}

void NTesting::InvokeOrSubscribe(std::shared_ptr<INTestingObject> testingObject) {
    if (!testingObject) {
        engine::Log::Error("[NTesting]: Testing object is missing!");
        return;
    }
    engine::Log::InfoF("[NTesting]: {} registered", testingObject->Name());
    if (IsRemoteConfigReady()) testingObject->OnNTestingVariablesLoaded();
    else g.testingObjects.push_back(std::move(testingObject));
}

std::size_t NTesting::WaitingCount() { return g.testingObjects.size(); }

void NTesting::ResetState() {
    // Has to come before the reset, which wipes the id and kit pointer it needs.
    Unsubscribe();
    g = NTestingState{};
}

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("NTesting", &NTesting::ResetState, engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell::HarborFalcon
