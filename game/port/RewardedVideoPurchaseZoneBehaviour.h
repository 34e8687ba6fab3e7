#pragma once

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/tween/TweenCase.h"
#include "game/progression/IDistanceToggle.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

class BaseUpgrade;
class PlayerBehavior;

// The premium purchase zone: stands in place of an upgrade zone whose next stage is premium.
// Standing still in it opens the premium-upgrade window once per entry; when the window has
// sold the stage (for money or a video) the zone shrinks away. Taken from the level's pool.
class RewardedVideoPurchaseZoneBehaviour : public engine::Component, public IDistanceToggle {
public:
    static constexpr float SHOWING_DISTANCE = 12.0f;
    static constexpr float HIDE_TIME = 0.2f;
    // Sprite pixels per world unit of the preview picture.
    static constexpr float PREVIEW_PIXELS_PER_UNIT = 100.0f;

    // Authored.
    engine::Ref<engine::Animator> previewAnimator;  // "Show", "Hide" triggers, "Default" state
    engine::Ref<engine::SpriteRenderer> previewSpriteRenderer;

    template <class V>
    void Fields(V& v) {
        v("previewAnimator", previewAnimator);
        v("previewSpriteRenderer", previewSpriteRenderer);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // Places the zone for the upgrade's premium stage (called by the upgrade zone it replaces).
    void Initialise(UpgradeType upgradeType);
    // The premium-upgrade window sold the stage.
    void OnUpgradePurchased();
    void OnPlayerEnteredZone();
    void OnPlayerLeavedZone();
    void EnablePreview();
    void DisablePreview();
    void DisablePreviewImmediatly();
    bool IsPlayerInZone() const;

    // IDistanceToggle.
    bool IsShowing() const override { return isShowing; }
    bool IsVisible() const override { return isVisible; }
    float ShowingDistance() const override { return SHOWING_DISTANCE; }
    engine::Vector3 DistancePointPosition() const override;
    void PlayerEnteredZone() override { EnablePreview(); }
    void PlayerLeavedZone() override { DisablePreview(); }

    BaseUpgrade* Upgrade() const { return upgrade; }
    UpgradeType Type() const { return type; }
    engine::BoxCollider* Collider() const { return boxCollider.Get(); }
    bool IsPlayerInside() const { return isPlayerInZone; }
    bool IsPlayerStanding() const { return isPlayerStandInZone; }

private:
    void OnPlayerStandInZone();
    // Whether the upgrade's stage after its current level exists and is premium.
    bool HasPremiumStage() const;
    engine::GameObject* PreviewObject() const;

    engine::Ref<PlayerBehavior> playerBehavior;
    bool isPlayerInZone = false;
    bool isPlayerStandInZone = false;
    UpgradeType type = UpgradeType::None;
    BaseUpgrade* upgrade = nullptr;  // upgrade assets live for the whole run
    engine::Ref<engine::BoxCollider> boxCollider;
    bool isShowing = false;
    bool isVisible = false;
    std::shared_ptr<TweenCase> hideCase;
};

}  // namespace Brightwell::HarborFalcon
