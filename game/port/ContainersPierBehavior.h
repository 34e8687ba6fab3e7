#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/core/Callbacks.h"
#include "framework/core/Event.h"
#include "framework/tween/TweenCase.h"
#include "game/economy/EntityStorageExtractorBehavior.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/port/PierBehavior.h"
#include "game/progression/IXPLockable.h"
#include "game/progression/LockedByXPIndicatorCanvas.h"
#include "game/progression/LockedByXPItem.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

class ContainerBehavior;
class ContainerUpgrade;

// The first dock of each world, where fish go into containers. Two containers stand on it,
// each with its own drop-off zone, money stack, upgrade and crane; the second one is closed by
// a level lock until then. While the third dock is still closed a sleeping chef stands here
// as its preview.
class ContainersPierBehavior final : public PierBehavior, public IXPLockable {
public:
    static constexpr std::int32_t TUTORIAL_ID = 1;  // the first dock's tutorial
    static constexpr const char* UPGRADE_KIND = "PierContainer";
    static constexpr const char* LOCK_KIND = "Container";
    static constexpr const char* CHEF_TRIGGER = "Sleep";
    // The containers come in once the dock has grown and settled.
    static constexpr float CONTAINERS_ARRIVAL_DELAY = 3.6f;
    static constexpr engine::Vector3 FIRST_UPGRADE_TEXT_OFFSET{0, 10, 0};
    static constexpr engine::Vector3 SECOND_UPGRADE_TEXT_OFFSET{0, 10, -2};
    // The chef previews the third dock of the first world.
    static constexpr LockedByXPItem CHEF_DOCK_LOCK = LockedByXPItem::Dock_L1_D3_N1;

    // A replaced container's floating text comes from IPortFloatingTexts.
    // Tests: no listeners, no texts answered.
    static void ResetContainerState();

    // A container of any container dock was replaced by its bought stage (analytics listens).
    // Named apart from the dock's own OnContainerUpgraded handler, which raises it.
    static inline Event<const ContainerUpgrade&> OnAnyContainerUpgraded;

    // Authored, in declaration order.
    engine::Ref<UpgradePurchaseZoneBehavior> firstContainerUpgradePoint;
    engine::Ref<UpgradePurchaseZoneBehavior> seconContainerUpgradePoint;
    engine::Ref<EntityStorageExtractorBehavior> firstContainerExtractorBehavior;
    engine::Ref<EntityStorageExtractorBehavior> secondContainerExtractorBehavior;
    engine::Ref<engine::Transform> firstContainerSpawnPosition;
    engine::Ref<engine::Transform> secondContainerSpawnPosition;
    engine::Ref<engine::Transform> firstContainerParkPositon;
    engine::Ref<engine::Transform> seconContainerParkPositon;
    engine::Ref<LockedByXPIndicatorCanvas> secondContainerLockedByXPIndicator;
    engine::Ref<MoneyStackBehaviour> secondMoneyStack;
    bool isPreviewChefActive = true;
    engine::Ref<engine::GameObject> chefPreviewObject;
    engine::Ref<engine::Animator> chefAnimator;
    engine::Ref<engine::Text> chefLockText;

    void OnDestroy() override;

    // GameplayLayerBehavior.
    void InitMoneyData() override;
    EntityStorageExtractorBehavior* GetBestTargetExtractor(WorkerBehavior* worker) override;
    bool HasAvailableExtractor(WorkerBehavior* worker) override;
    UpgradePurchaseZoneBehavior* GetClosestUpgradePoint() override;
    std::int32_t GetTheMostExpenciveUpgradePrice() override;

    // PierBehavior.
    void Init(const PierData& data, bool opened) override;
    void ActivateTutorial() override;
    void OnResourceUpdate(const ResourceData* newResource) override;
    void SimpleInit(bool available) override;
    void InitClosed(bool tutorial) override;
    void SimpleOpen() override;
    void OnPlayerEnteredUnlockZone() override {}
    void Clear() override;

    // IXPLockable: the second container's lock opened.
    void OnObjectUnlocked(LockedByXPItem lockedByXPItem) override;

    UpgradePurchaseZoneBehavior* FirstContainerUpgradePoint() const { return firstContainerUpgradePoint.Get(); }
    EntityStorageExtractorBehavior* FirstContainerExtractor() const { return firstContainerExtractorBehavior.Get(); }
    engine::Transform* FirstContainerSpawnPosition() const { return firstContainerSpawnPosition.Get(); }
    engine::Transform* FirstContainerParkPosition() const { return firstContainerParkPositon.Get(); }
    UpgradePurchaseZoneBehavior* SecondContainerUpgradePoint() const { return seconContainerUpgradePoint.Get(); }
    EntityStorageExtractorBehavior* SecondContainerExtractor() const { return secondContainerExtractorBehavior.Get(); }
    engine::Transform* SecondContainerSpawnPosition() const { return secondContainerSpawnPosition.Get(); }
    engine::Transform* SecondContainerPartPosition() const { return seconContainerParkPositon.Get(); }
    MoneyStackBehaviour* SecondMoneyStack() const { return secondMoneyStack.Get(); }
    ContainerBehavior* FirstContainer() const { return firstContainer.Get(); }
    ContainerBehavior* SecondContainer() const { return secondContainer.Get(); }

    UpgradeType FirstContainerUpgradeType() const { return firstContainerUpgradeType; }
    UpgradeType SecondContainerUpgradeType() const { return secondContainerUpgradeType; }
    ContainerUpgrade* FirstContainerUpgrade() const { return firstContainerUpgrade; }
    ContainerUpgrade* SecondContainerUpgrade() const { return secondContainerUpgrade; }
    LockedByXPItem SecondContainerLockedByXPItem() const { return secondContainerLockedByXPItem; }
    bool IsSecondContainerAvailable() const { return isSecondContainerAvailable; }
    bool IsChefShown() const;

    template <class V>
    void Fields(V& v) {
        PierBehavior::Fields(v);
        v("firstContainerUpgradePoint", firstContainerUpgradePoint);
        v("seconContainerUpgradePoint", seconContainerUpgradePoint);
        v("firstContainerExtractorBehavior", firstContainerExtractorBehavior);
        v("secondContainerExtractorBehavior", secondContainerExtractorBehavior);
        v("firstContainerSpawnPosition", firstContainerSpawnPosition);
        v("secondContainerSpawnPosition", secondContainerSpawnPosition);
        v("firstContainerParkPositon", firstContainerParkPositon);
        v("seconContainerParkPositon", seconContainerParkPositon);
        v("secondContainerLockedByXPIndicator", secondContainerLockedByXPIndicator);
        v("secondMoneyStack", secondMoneyStack);
        v("isPreviewChefActive", isPreviewChefActive);
        v("chefPreviewObject", chefPreviewObject);
        v("chefAnimator", chefAnimator);
        v("chefLockText", chefLockText);
    }

private:
    // One of the two container places.
    struct Slot {
        engine::Ref<ContainerBehavior>& container;
        ContainerUpgrade* upgrade;
        EntityStorageExtractorBehavior* zone;
        MoneyStackBehaviour* stack;
        engine::Transform* park;
        engine::Vector3 textOffset;
    };
    Slot FirstSlot();
    Slot SecondSlot();

    ContainerBehavior* SpawnContainer(const Slot& slot);
    void SpawnFirstContainer();
    // Spawns the second container when its lock is open; otherwise shows the lock sign.
    void SpawnSecondContainer();
    void DestroyContainer(engine::Ref<ContainerBehavior>& container);
    void OnContainersArrival();
    void OnContainerUpgraded(bool first);
    void UpdateChefPreview();
    void StopListeningToLevels();
    void UnsubscribeContainerUpgrades();
    static void SetZoneActive(EntityStorageExtractorBehavior* zone, bool active);

    UpgradeType firstContainerUpgradeType = UpgradeType::None;
    UpgradeType secondContainerUpgradeType = UpgradeType::None;
    LockedByXPItem secondContainerLockedByXPItem = LockedByXPItem::None;
    // Upgrade assets live for the whole run; the weak handles guard the subscriptions.
    ContainerUpgrade* firstContainerUpgrade = nullptr;
    ContainerUpgrade* secondContainerUpgrade = nullptr;
    std::weak_ptr<BaseUpgrade> firstUpgradeLife;
    std::weak_ptr<BaseUpgrade> secondUpgradeLife;
    SimpleCallback::Handle firstUpgradedHandle = 0;
    SimpleCallback::Handle secondUpgradedHandle = 0;
    SimpleCallback::Handle levelHandle = 0;
    engine::Ref<ContainerBehavior> firstContainer;
    engine::Ref<ContainerBehavior> secondContainer;
    bool isSecondContainerAvailable = false;
    std::shared_ptr<TweenCase> arrivalCase;
};

}  // namespace Brightwell::HarborFalcon
