#pragma once

#include <functional>
#include <string>

#include "bridge/ad/ADNAME.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIEvent.h"

namespace KPTOOL {

// The remote switch of the small video icon next to rewarded prices: the kit's custom switch
// "vlogo", asked every 2 s until it answers something that is not blank; until then the icon
// shows. Persistent, in the native-advert anchor template.
class IsAdVidieoManager final : public engine::Component {
public:
    static constexpr double kRetrySeconds = 2;
    static IsAdVidieoManager* Instance() { return instance.Get(); }

    // Authored: the store implementation the meta store reads.
    engine::Ref<engine::GameObject> dummyStore;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsSwitch() const { return isSwitch; }
    engine::GameObject* DummyStore() const { return dummyStore.Get(); }
    // The rich-text tag that draws the video icon in front of a label, or "" with the switch off.
    static std::string AdCoinText();

    static void ResetForTests() { instance = nullptr; }

    template <class V>
    void Fields(V& v) {
        v("dummyStore", dummyStore);
    }

private:
    engine::Routine AskSwitch();
    static inline engine::Ref<IsAdVidieoManager> instance;
    bool isSwitch = true;
};

// A video-icon image: shown exactly while the switch is on.
class IsAdVideoImage final : public engine::Component {
public:
    void Update() override;
};

// A rewarded-advert button that shows itself once its advert is ready (asked every 2 s).
// Tapping it opens the advert; callBack gets the result and, on success, handler runs.
class IsReadyVideo final : public engine::Component {
public:
    static constexpr double kPollSeconds = 2;

    ADNAME adName = ADNAME::NONE;
    std::function<void(bool)> callBack;
    engine::UIEvent<> handler;

    void Start() override;
    void OpenAD();
    bool IsAdReady() const { return isAdReady; }

    template <class V>
    void Fields(V& v) {
        v("adName", adName);
    }

private:
    engine::Routine Poll();
    engine::Vector3 localState{1, 1, 1};
    bool isAdReady = false;
};

}  // namespace KPTOOL
