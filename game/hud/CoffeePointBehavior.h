#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/DuoFloat.h"
#include "framework/core/Event.h"
#include "framework/tween/TweenCase.h"

class WorldFollowButtonBehaviour;

namespace Brightwell::HarborFalcon {

class PierBehavior;

struct CoffePointSettings {
    float effectDuration = 30.0f;
    DuoFloat initialCoffePointSpawnDelay{20.0f, 40.0f};
    DuoFloat availableDuration{-1.0f, -1.0f};  // a first value of -1: shown until used
    DuoFloat hiddenDuration{30.0f, 60.0f};
    DuoFloat delayAfterUsage{60.0f, 90.0f};

    float EffectDuration() const { return effectDuration; }
    DuoFloat InitialCoffePointSpawnDelay() const { return initialCoffePointSpawnDelay; }
    DuoFloat AvailableDuration() const { return availableDuration; }
    DuoFloat HiddenDuration() const { return hiddenDuration; }
    DuoFloat DelayAfterUsage() const { return delayAfterUsage; }

    template <class V>
    void Fields(V& v) {
        v("effectDuration", effectDuration);
        v("initialCoffePointSpawnDelay", initialCoffePointSpawnDelay);
        v("availableDuration", availableDuration);
        v("hiddenDuration", hiddenDuration);
        v("delayAfterUsage", delayAfterUsage);
    }
};

// A coffee for a rewarded video, offered now and then beside a dock that has workers: standing
// still in it opens the reward window, and a granted reward speeds the dock's crew up for the
// effect's time, counted down in real time over the point. The dock's crew listens to its
// events; a marker on the screen (the world-follow button) shows where it waits.
class CoffeePointBehavior final : public engine::Component {
public:
    static constexpr const char* SUGGESTED_REWARD_NAME = "rewarded_coffee";
    static constexpr const char* kStartedLog = "Speed up process started";
    static constexpr const char* kStoppedLog = "Stop the effect";
    static constexpr int kCountdownFrames = 7;
    static constexpr double kOffersPollSeconds = 3.0;

    // Authored.
    CoffePointSettings settings;
    engine::Ref<engine::Collider> colliderRef;
    engine::Ref<engine::GameObject> zoneParticle;
    engine::Ref<engine::GameObject> canvasObject;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Text> timerText;
    // The dock it belongs to; the point sets itself up with it when the level starts.
    engine::Ref<PierBehavior> pierRef;
    engine::Ref<WorldFollowButtonBehaviour> followButton;

    Event<> OnEffectStarted;
    Event<> OnEffectCompleted;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDestroy() override;

    void Init(PierBehavior* pier);
    void StartIdleBehaviour();
    void AppearAnimation();
    void HideAnimation();
    void StartCoffeEffect();
    void StopTheEffect();

    const CoffePointSettings& Settings() const { return settings; }
    bool IsInited() const { return isInited; }
    bool IsActive() const { return isActive; }
    bool IsEffectActive() const { return isEffectActive; }

    template <class V>
    void Fields(V& v) {
        v("settings", settings);
        v("colliderRef", colliderRef);
        v("zoneParticle", zoneParticle);
        v("canvasObject", canvasObject);
        v("fillImage", fillImage);
        v("timerText", timerText);
        v("pierRef", pierRef);
        v("followButton", followButton);
    }

private:
    engine::Routine ShowAndHide();
    engine::Routine Countdown();
    bool DockHasWorkers() const;
    void SetZone(bool on);
    void OpenRewardWindow();
    void KillScale();

    bool isInited = false;
    bool isActive = false;
    bool isEffectActive = false;
    bool firstTimeAppear = true;
    bool watchingStillness = false;
    engine::Vector3 lastPlayerPosition{};
    engine::RoutineHandle showAndHide;
    engine::RoutineHandle countdown;
    std::shared_ptr<TweenCase> scaleCase;
    Connection crewStarted;
    Connection crewCompleted;
};

void RegisterCoffeePointComponents();

}  // namespace Brightwell::HarborFalcon
