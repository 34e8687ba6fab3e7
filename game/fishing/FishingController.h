#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "framework/core/Callbacks.h"
#include "framework/core/Event.h"
#include "framework/tween/TweenCase.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/fishing/FishType.h"
#include "game/fishing/FishesDatabase.h"
#include "game/fishing/FishingRV.h"
#include "game/fishing/FishingRequest.h"
#include "game/fishing/FishingRequestSpawner.h"
#include "game/fishing/FishingRodPlaceBehavior.h"
#include "game/progression/IXPLockable.h"
#include "game/progression/IntVariable.h"
#include "game/progression/LockedByXPItem.h"
#include "game/progression/LockedByXpIndicatorBase.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {
class FishingRodUpgrade;
}

namespace Brightwell::HarborFalcon::Fishing {

class FishBehavior;
class FishSpawner;
class FishingAreaBehavior;
class FishingCustomerBehavior;
class FishingZoneBehavior;
class IFishingTutorial;
class UIFishing;

// The fishing spot of the loaded port. A customer on the pier asks for a few fish; the player
// stands still in the zone beside it, the rod comes out, a float lands in the water where fish
// swim and the player steers it with the stick; a fish that stays under the float long enough
// is hooked, each hook costing one of a few. When the request is filled, the hooks run out
// (and no video buys two more) or the screen is closed, the trip ends and the customer pays
// per fish into its stack. The spot opens with an experience level.
class FishingController final : public engine::Component, public IXPLockable {
public:
    static constexpr int REQUEST_FISH = 3;
    static constexpr int TUTORIAL_HOOKS = 4;
    static constexpr int TUTORIAL_BOOTS = 3;
    static constexpr int SWIMMING_FISH = 4;
    static constexpr int EXTRA_HOOKS = 2;
    static constexpr float STEER_BORDER = 2.0f;
    static constexpr float STEER_STRENGTH = 3.0f;
    static constexpr float MIN_REWARD = 500.0f;
    static constexpr float FOCUS_HOLD = 1.5f;
    static constexpr float WATER_ALPHA = 0.6f;

    // Authored.
    UpgradeType fishingRodeUpgradeType = UpgradeType::PlayerFishing;
    LockedByXPItem lockedType = LockedByXPItem::FishPlace_L1_D1_N1;
    FishingRequestSpawner fishingRequestSpawner;
    FishingRV fishingRV;
    engine::AssetRef<FishesDatabase> fishesDatabase;
    engine::Ref<FishingZoneBehavior> fishingZone;
    engine::Ref<FishingAreaBehavior> fishingArea;
    engine::Ref<FishingCustomerBehavior> fishingCustomer;
    engine::Ref<LockedByXpIndicatorBase> lockedByXPIndicator;
    bool isTutorialActive = true;
    engine::Ref<engine::GameObject> fishingTutorial;  // carries the tutorial (IFishingTutorial)
    engine::Ref<engine::Transform> fishingCameraTarget;
    engine::AssetRef<IntVariable> caughtFishCounterVariable;
    engine::Ref<FishingRodPlaceBehavior> fishingRodPlace;  // the rod stand, shown once open

    template <class V>
    void Fields(V& v) {
        v("fishingRodeUpgradeType", fishingRodeUpgradeType);
        v("lockedType", lockedType);
        v("fishingRequestSpawner", fishingRequestSpawner);
        v("fishingRV", fishingRV);
        v("fishesDatabase", fishesDatabase);
        v("fishingZone", fishingZone);
        v("fishingArea", fishingArea);
        v("fishingCustomer", fishingCustomer);
        v("lockedByXPIndicator", lockedByXPIndicator);
        v("isTutorialActive", isTutorialActive);
        v("fishingTutorial", fishingTutorial);
        v("fishingCameraTarget", fishingCameraTarget);
        v("caughtFishCounterVariable", caughtFishCounterVariable);
        v("fishingRodPlace", fishingRodPlace);
    }

    SimpleCallback OnFishingStarted;
    SimpleCallback OnFishingFinished;
    // 1 after the extra-hooks video paid out in this trip, else 0.
    std::int32_t ExtraFishing = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Every level load (the port calls it).
    void Initialise();
    void OnObjectUnlocked(LockedByXPItem item) override;

    void ActivateRequest(int fishAmount);
    void ActivateRewardedRequest(std::int32_t moneyAmount);
    // Makes the request active; ignored while one is (a second never replaces the first),
    // and an empty request is refused.
    void SetRequirements(const FishingRequest& request);
    std::int32_t GetRewardAmount() const;
    std::int32_t GetRVRewardAmount() const;
    void DisableRewardedObject();
    void SpawnFishingRV();
    void ActivateFishingRV(float delay);
    void OnTutorialFinished();
    void OnRequestCompleted();
    void PlayerEnteredZone();
    void PlayerLeavedZone();
    void FocusCustomer();
    void ExitFishing();

    // The reward of a normal request from the shared amount M and r in [0.1, 0.2]: 50 times
    // r x M / 50 rounded half to even, or 500 when that is not positive.
    static std::int32_t RewardFor(std::int32_t sharedAmount, float r);
    // The fishing offer's basis from the highest available price P and u in [1.3, 1.7].
    static std::int32_t RVRewardFor(std::int32_t highestPrice, float u);

    static FishingController* Instance() { return instance.Get(); }
    FishingCustomerBehavior* FishingCustomer() const { return fishingCustomer.Get(); }
    FishingZoneBehavior* FishingZone() const { return fishingZone.Get(); }
    FishingAreaBehavior* FishingArea() const { return fishingArea.Get(); }
    IFishingTutorial* FishingTutorial() const;
    const FishesDatabase* Database() const { return fishesDatabase.Get(); }
    UIFishing* FishingPage() const;
    bool IsUnlocked() const { return isUnlocked; }
    bool IsActive() const { return isActive; }
    bool IsFishing() const { return isFishing; }
    int HooksAmount() const { return hooksAmount; }
    const FishCounts& Requirements() const { return requirements; }
    const FishCounts& RequirementsLeft() const { return requirementsLeft; }
    const std::vector<FishType>& CaughtFishes() const { return caughtFishes; }
    std::vector<FishBehavior*> SwimmingFish() const;
    int RequirementsInWaterCount() const { return requirementsInWaterCount; }
    FishingRequestSpawner& RequestSpawner() { return fishingRequestSpawner; }
    FishingRV& RV() { return fishingRV; }
    // The guide line to the spot drawn when it opened, handed over (the caller switches it
    // off); empty when none.
    std::function<void()> TakeLineArrow();
    // The rod upgrade's stage: the hooks of a trip and the time a fish needs under the float.
    int RodHooks() const;
    float RodCatchingDuration() const;

    // Tests: no instance.
    static void ResetState();

private:
    struct Swimming {
        engine::Ref<FishBehavior> fish;
        Connection hooked;
        Connection caught;
    };

    void PlayerEnteredFishingZone();
    void ShowGuideLine();
    void StartFishing();
    void PopulateArea();
    void SpawnRequestedFish(bool withArrow = false);
    void SpawnOtherFish();
    void SpawnOtherFish(FishType type);
    FishBehavior* SpawnFish(FishType type);
    void OnFishHooked(FishBehavior& fish);
    void OnFishCaught(FishBehavior& fish);
    void ThrowRod();
    void OnMoneyPicked();
    void SetWater(bool fishing);
    void CameraTo(bool fishing);
    bool TutorialRuns() const;
    Swimming* Find(const FishBehavior& fish);
    const FishingRodUpgrade* RodUpgrade() const;
    // A delayed call that the spot cancels when it goes.
    void Later(float delay, std::function<void()> call);

    static engine::Ref<FishingController> instance;

    std::unique_ptr<FishSpawner> fishSpawner;
    bool isUnlocked = false;
    bool isActive = false;
    bool isFishing = false;
    bool initialised = false;
    FishCounts requirements;
    FishCounts requirementsLeft;
    std::vector<FishType> requirementsWaiting;
    std::vector<FishType> caughtFishes;
    std::vector<Swimming> swimmingFish;
    int requirementsInWaterCount = 0;
    int hooksAmount = 0;
    engine::Color initialWaterColor;
    bool waterTaken = false;
    std::uint64_t closeHandle = 0;
    std::uint64_t moneyPickedHandle = 0;
    engine::Ref<MoneyStackBehaviour> subscribedStack;
    std::shared_ptr<TweenCase> cameraCase;
    std::shared_ptr<TweenCase> waterCase;
    std::vector<std::shared_ptr<TweenCase>> delayed;
    std::function<void()> lineNavigationarrowCase;
};

}  // namespace Brightwell::HarborFalcon::Fishing
