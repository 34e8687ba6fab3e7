#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "framework/core/Callbacks.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell {
class Pool;
}

namespace Brightwell::HarborFalcon::Fishing {

class FishBehavior;

// The float the player steers over the fishing area with the joystick. Fish under it fill
// their catch bars; it is thrown by the rod and pulled out with a hooked fish.
class FishingFloatBehavior final : public engine::Component {
public:
    static constexpr const char* SPLASH_POOL = "Water Splash Sharp";
    static constexpr float LEAN = 0.3f;

    // Authored.
    engine::Ref<engine::Animator> animator;  // "Catch"
    engine::Ref<engine::Transform> floatTransform;
    engine::Ref<engine::Collider> trigger;
    engine::Ref<engine::Transform> redCircle;
    float maxSpeed = 8.0f;
    float acceleration = 16.0f;

    template <class V>
    void Fields(V& v) {
        v("animator", animator);
        v("floatTransform", floatTransform);
        v("trigger", trigger);
        v("redCircle", redCircle);
        v("maxSpeed", maxSpeed);
        v("acceleration", acceleration);
    }

    SimpleCallback onTouchedWater;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // Lands at the point, still inert until its spawn animation has settled.
    void Init(engine::Vector3 position);
    void OnFishHooked();
    void Clear();
    // Animation events.
    void TouchedWater();
    void OnSpawnEnded();
    void CatchingEnded();
    void CatchingSplash();

    void SetBounds(float minX, float maxX, float minZ, float maxZ);
    bool IsActive() const { return isActive; }
    engine::Transform* VisualsTransform() const { return floatTransform.Get(); }
    float Speed() const { return speed; }
    const std::vector<engine::Ref<FishBehavior>>& ActiveFishes() const { return activeFishes; }

    // One steering step with the stick's input on the ground plane.
    void Steer(engine::Vector3 input, float deltaTime);

private:
    void Splash();

    bool isActive = false;
    float speed = 0.0f;
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    std::vector<engine::Ref<FishBehavior>> activeFishes;
    std::shared_ptr<TweenCase> circleCase;
    std::shared_ptr<TweenCase> scaleCase;
    Pool* splashPool = nullptr;
};

// Relays the float's animation events from its animated child.
class FishingFloatAnimHandler final : public engine::Component {
public:
    engine::Ref<FishingFloatBehavior> fishingFloat;

    template <class V>
    void Fields(V& v) {
        v("fishingFloat", fishingFloat);
    }

    void Awake() override;
};

// The water rectangle that bounds the fish and the float.
class FishingAreaBehavior final : public engine::Component {
public:
    engine::Ref<FishingFloatBehavior> fishingFloat;
    engine::Vector3 size{10, 0, 8};
    // The world height the fish swim at, under the float's reach.
    float fishHeight = -6.0f;

    template <class V>
    void Fields(V& v) {
        v("fishingFloat", fishingFloat);
        v("size", size);
        v("fishHeight", fishHeight);
    }

    void Awake() override;

    // The float at the area's centre.
    void SpawnFloat();
    void Hide();
    engine::Vector3 GetRandomPointInside() const;
    // Distances to the nearer side along x and along z.
    engine::Vector2 GetMinDistanceToBorders(engine::Vector3 point) const;
    engine::Vector3 Centre() const;
    FishingFloatBehavior* FishingFloat() const { return fishingFloat.Get(); }

    float MinX() const { return minX; }
    float MaxX() const { return maxX; }
    float MinZ() const { return minZ; }
    float MaxZ() const { return maxZ; }

private:
    void ComputeBounds();
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
};

// The rod in the player's hands: its animations place the float and tell when it is put away.
class FishingRodBehavior final : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;  // "Throw", "Catch", "End"

    template <class V>
    void Fields(V& v) {
        v("animator", animator);
    }

    SimpleCallback onSpawnFloat;
    SimpleCallback onRodHidden;

    void Awake() override;

    void Spawn() { Throw(); }
    void Throw();
    void Catch();
    void CatchAndHide();
    // Animation events.
    void SpawnFloat();
    void OnRodHidden();

private:
    void Fire(const char* trigger);
};

}  // namespace Brightwell::HarborFalcon::Fishing
