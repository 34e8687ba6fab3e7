#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "framework/core/Callbacks.h"
#include "framework/particles/ParticleCase.h"
#include "game/port/PurchaseZoneBehavior.h"
#include "game/progression/IDistanceToggle.h"
#include "game/progression/IUpgradePurchaseZone.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

class BaseUpgrade;
class BaseUpgradeStage;

// A purchase zone bound to one upgrade: it sells the upgrade's next stage, buys it when paid,
// then respawns with the stage after it, waits for the progression to offer it again, or
// hands over to a premium zone when the next stage is premium. Near the player it shows a
// preview of the stage with its experience reward.
class UpgradePurchaseZoneBehavior : public PurchaseZoneBehavior, public IUpgradePurchaseZone, public IDistanceToggle {
public:
    static constexpr const char* SAVE_PREFIX = "Upgrade Purchase Point:";
    static constexpr const char* HIGHLIGHT_PARTICLE_NAME = "Purchase Zone Highlight";
    static constexpr float HIGHLIGHT_SCALE = 2.3f;
    // Sprite pixels per world unit of the preview picture.
    static constexpr float PREVIEW_PIXELS_PER_UNIT = 100.0f;
    static int HighlightParticleHash();

    // Authored.
    bool showPreview = true;
    engine::Ref<engine::SpriteRenderer> previewSpriteRenderer;  // the next stage's picture
    // The panel that pops up near the player ("Icon Show" / "Icon Hide"); the picture's own
    // object when not set.
    engine::Ref<engine::GameObject> previewObject;
    float previewShowingDistance = 12.0f;
    engine::Ref<engine::GameObject> starsCanvas;  // the experience reward badge
    engine::Ref<engine::Text> starsAmountText;

    // Raised when the zone is offered and when it is withdrawn.
    SimpleCallback OnActivated;
    SimpleCallback OnDisabled;

    template <class V>
    void Fields(V& v) {
        PurchaseZoneBehavior::Fields(v);
        v("showPreview", showPreview);
        v("previewSpriteRenderer", previewSpriteRenderer);
        v("previewObject", previewObject);
        v("previewShowingDistance", previewShowingDistance);
        v("starsCanvas", starsCanvas);
        v("starsAmountText", starsAmountText);
    }

    void OnEnable() override;
    void OnDisable() override;

    // Once per zone, with the upgrade it sells.
    virtual void Initialise(UpgradeType upgradeType);

    // BuyingPoint / PurchaseZoneBehavior.
    void OnCreated() override;
    void OnPointBought() override;
    void Show(bool instantly) override;
    void Hide(bool instantly) override;
    void OnHideAnimEnded() override;

    // IUpgradePurchaseZone.
    engine::Component* ZoneComponent() override { return this; }
    UpgradeType Type() const override { return type; }
    BaseUpgrade* Upgrade() const override { return upgrade; }
    std::int32_t NextLevel() const override { return nextLevel; }
    bool IsHighlightActive() const override { return isHighlightActive; }
    void ActivateFromProgress() override;
    void PlayHightlightParticle() override;
    void RedrawPrice() override;
    void CreateNavigationArrow() override;

    // IDistanceToggle.
    bool IsShowing() const override { return isShowing; }
    bool IsVisible() const override { return isVisible; }
    float ShowingDistance() const override { return previewShowingDistance; }
    engine::Vector3 DistancePointPosition() const override;
    void PlayerEnteredZone() override;
    void PlayerLeavedZone() override;

    // Withdraws the zone: no player, not offered, hidden, no highlight.
    void DisableZone();
    void DisableNavigationArrow();
    void Reposition(engine::Vector3 position);
    // Padlocked: no trigger, no price or icon, the padlock shown; and back.
    void LockZone();
    void UnlockZone();
    // Developer: set up again with the progress cleared.
    void ResetUpgrade(UpgradeType upgradeType);

    UpgradeType GetUpgradeType() const { return type; }
    const BaseUpgradeStage* NextUpgradeStage() const { return nextUpgradeStage; }
    bool IsFinished() const;
    bool IsInitialised() const { return isInitialised; }
    bool IsControlledByProgression() const { return controlledByProgression; }
    bool DoesPreviewExist() const { return doesPreviewExist; }
    bool HasNavigationArrow() const { return static_cast<bool>(navigationArrowCase); }
    ParticleCase* HighlightParticle() const { return highlightParticleCase; }

protected:
    // Offers `stage` (the upgrade's next one): price, preview and badge, or the premium zone.
    void RespawnZone(const BaseUpgradeStage* stage);
    void ActivateZone();
    void SpawnPremiumPurchaseZone();
    // Takes the price of the stage on offer. A price at or below what was paid leaves the
    // payment in place: the zone then completes once the player stands in it.
    void TakeStagePrice();
    void ShowPreviewPanel();
    void HidePreviewPanel();
    void PlayHighlightRing();
    void StopHighlightRing();
    engine::GameObject* PreviewPanel() const;
    static bool IsPremium(const BaseUpgradeStage* stage);

    UpgradeType type = UpgradeType::None;
    BaseUpgrade* upgrade = nullptr;  // upgrade assets live for the whole run
    const BaseUpgradeStage* nextUpgradeStage = nullptr;
    std::int32_t nextLevel = 0;
    bool isShowing = false;
    bool isVisible = false;
    bool controlledByProgression = false;
    bool doesPreviewExist = false;
    bool isInitialised = false;
    bool shouldRespawn = false;
    bool isHighlightActive = false;
    // Cases live as long as their effect kind; dropped once told to stop.
    ParticleCase* highlightParticleCase = nullptr;
    std::function<void()> navigationArrowCase;  // switches the current arrow off
};

}  // namespace Brightwell::HarborFalcon
