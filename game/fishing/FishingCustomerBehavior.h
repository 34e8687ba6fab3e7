#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/tween/TweenCase.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/fishing/FishType.h"
#include "game/fishing/FishingRequest.h"
#include "game/progression/IDistanceToggle.h"

namespace Brightwell::HarborFalcon::Fishing {

class FishingController;
class FishesDatabase;

// The panel above the fishing customer: the requested fish with their counts and the reward,
// popping up while the player is near, and a tick or a cross at the end.
class FishingRequestUIIndicator final : public IDistanceToggle {
public:
    static constexpr float EXTRA_HEIGHT = 15.0f;
    static constexpr float EXTRA_OFFSET = -17.0f;
    static constexpr float SCALE_TIME = 0.3f;
    static inline const engine::Vector2 RESULT_SIZE{40.0f, 40.0f};

    engine::Ref<engine::Canvas> canvas;
    engine::TemplateRef requestFishUIObject;  // a row: first child the icon, second the count
    engine::Ref<engine::RectTransform> requestPanelRectTransform;
    engine::Ref<engine::RectTransform> rewardPanelRectTransform;
    engine::Ref<engine::Image> completeImage;
    std::string completePositiveSprite;
    engine::Color completePositiveColor{0, 1, 0, 1};
    std::string completeNegaviteSprite;
    engine::Color completeNegaviteColor{1, 0, 0, 1};
    engine::Ref<engine::Text> rewardAmountText;
    float showingDistance = 50.0f;

    template <class V>
    void Fields(V& v) {
        v("canvas", canvas);
        v("requestFishUIObject", requestFishUIObject);
        v("requestPanelRectTransform", requestPanelRectTransform);
        v("rewardPanelRectTransform", rewardPanelRectTransform);
        v("completeImage", completeImage);
        v("completePositiveSprite", completePositiveSprite);
        v("completePositiveColor", completePositiveColor);
        v("completeNegaviteSprite", completeNegaviteSprite);
        v("completeNegaviteColor", completeNegaviteColor);
        v("rewardAmountText", rewardAmountText);
        v("showingDistance", showingDistance);
    }

    void Initialise(FishingController* controller);
    void SetRequest(const FishingRequest& request, const FishesDatabase* database);
    void Activate();
    void CompleteRequest(bool success);
    void Disable();
    void EnableForceActivation();
    void DisableForceActivation() { isForceActivated = false; }
    bool IsForceActivated() const { return isForceActivated; }

    bool IsShowing() const override { return isShowing; }
    bool IsVisible() const override { return isVisible; }
    float ShowingDistance() const override { return showingDistance; }
    engine::Vector3 DistancePointPosition() const override { return canvasPosition; }
    void PlayerEnteredZone() override;
    void PlayerLeavedZone() override;

    // The rows on show, in the request's order.
    const std::vector<engine::Ref<engine::GameObject>>& Rows() const { return rows; }

private:
    void ShowAnimation();
    void HideAnimation();

    FishingController* fishingController = nullptr;
    bool isShowing = false;
    bool isVisible = false;
    bool isForceActivated = false;
    engine::Vector3 defaultScale = engine::Vector3::One();
    engine::Vector2 defaultCanvasSize{0, 0};
    engine::Vector3 canvasPosition;
    std::vector<engine::Ref<engine::GameObject>> rows;
    std::vector<engine::Ref<engine::GameObject>> spareRows;
    std::shared_ptr<TweenCase> scaleCase;
    std::shared_ptr<TweenCase> sizeCase;
};

// The caught fish stacked above the customer's hands.
struct FishesStorage {
    static constexpr float FISH_OFFSET = 0.8f;

    engine::Ref<engine::Transform> storageTransform;
    float animationTime = 0.3f;

    template <class V>
    void Fields(V& v) {
        v("storageTransform", storageTransform);
        v("animationTime", animationTime);
    }

    void AddFish(FishType type, const FishesDatabase* database);
    void Reset();
    int Count() const { return static_cast<int>(activeObjects.size()); }
    engine::Transform* StorageTransform() const { return storageTransform.Get(); }

    std::vector<engine::Ref<engine::GameObject>> activeObjects;
};

// The customer on the pier who asks for fish, takes the catch when the trip ends and pays per
// fish into its own money stack.
class FishingCustomerBehavior final : public engine::Component {
public:
    static constexpr const char* STACK_NAME = "fishing";
    static constexpr float FOCUS_HOLD = 3.5f;
    static constexpr int PAYMENT_STEPS = 10;

    engine::Ref<engine::Animator> characterAnimator;  // "Spawn", "Despawn", "Holding"
    engine::Ref<engine::GameObject> moneyCaseAnimation;
    engine::Ref<engine::GameObject> obstacleObject;
    engine::Ref<MoneyStackBehaviour> moneyStackBehaviour;
    engine::Ref<engine::Transform> cameraPreviewPoint;
    FishingRequestUIIndicator requestUIIndicator;
    FishesStorage fishesStorage;

    template <class V>
    void Fields(V& v) {
        v("characterAnimator", characterAnimator);
        v("moneyCaseAnimation", moneyCaseAnimation);
        v("obstacleObject", obstacleObject);
        v("moneyStackBehaviour", moneyStackBehaviour);
        v("cameraPreviewPoint", cameraPreviewPoint);
        v("requestUIIndicator", requestUIIndicator);
        v("fishesStorage", fishesStorage);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    void Initialise(FishingController* controller);
    // Shows the customer with the request; nothing while one is being waited for.
    void Activate(const FishingRequest& request);
    // The trip is over: the customer takes what was caught (in catch order) and pays.
    void CompleteRequest(const std::vector<FishType>& caught);
    void ActivateCharacter();
    void DisableCharacter(bool disableStorage);

    bool IsActive() const { return isActive; }
    bool IsPaying() const { return isPaying; }
    FishingRequestUIIndicator& RequestUIIndicator() { return requestUIIndicator; }
    engine::Transform* CameraPreviewPoint() const { return cameraPreviewPoint.Get(); }
    MoneyStackBehaviour* MoneyStack() const { return moneyStackBehaviour.Get(); }
    const FishingRequest& ActiveRequest() const { return activeRequest; }
    bool IsCharacterShown() const;

    // What a request that caught `caught` of its fish pays: all of it when complete, the
    // reward per fish for each one otherwise.
    static std::int32_t PaymentFor(const FishingRequest& request, int caught);
    // One payment step of ten: the tenth part, in integer division; the remainder comes after.
    static std::int32_t PaymentStep(std::int32_t total) { return total / PAYMENT_STEPS; }

private:
    engine::Routine CompleteSequence(std::vector<FishType> caught);
    engine::Routine FailSequence();
    engine::Routine Pay(std::int32_t total);

    FishingController* fishingController = nullptr;
    FishingRequest activeRequest;
    bool isActive = false;
    bool isPaying = false;
    bool registered = false;
    std::shared_ptr<TweenCase> storageCase;
};

}  // namespace Brightwell::HarborFalcon::Fishing
