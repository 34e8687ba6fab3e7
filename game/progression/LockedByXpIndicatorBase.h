#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/tween/TweenCase.h"
#include "game/progression/IDistanceToggle.h"
#include "game/progression/IXPLockable.h"
#include "game/progression/LockedByXPItem.h"

namespace Brightwell::HarborFalcon {

// The lock shown on a closed world object: a label "等级 {0} 解锁" that pops up when the player
// comes near, plus a kind-specific visual. The locked object arms it with Init while its item
// is locked; the level-up finds it by item through the static registry and calls UnlockObject,
// and the kind decides when the object hears OnObjectUnlocked.
class LockedByXpIndicatorBase : public engine::Component, public IDistanceToggle {
public:
    static constexpr const char* MESSAGE_TEXT = "等级 {0} 解锁";
    static constexpr float LABEL_TIME = 0.3f;

    // Authored.
    float focusTime = 1.5f;  // how long the camera holds on the indicator when it opens
    float showingDistance = 4.0f;
    engine::Ref<engine::Canvas> messageCanvas;
    engine::Ref<engine::Text> messageText;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // IDistanceToggle.
    bool IsShowing() const override { return isShowing; }
    bool IsVisible() const override { return isVisible; }
    float ShowingDistance() const override { return showingDistance; }
    engine::Vector3 DistancePointPosition() const override;
    void PlayerEnteredZone() override;
    void PlayerLeavedZone() override;

    // Arms the lock; the kinds set their own visuals first. A second indicator of an item that
    // is registered already is armed but not registered: the first one is the item's.
    virtual void Init(IXPLockable* lockedXPObject, LockedByXPItem itemType);
    virtual void UnlockObject();
    // The camera flies to the indicator and holds for focusTime; the callback runs on arrival.
    virtual void FocusCamera(std::function<void()> callback);

    float FocusTime() const { return focusTime; }
    LockedByXPItem ItemType() const { return itemType; }

    // The label's show or hide: the running label tween stops, then the label scales to
    // `scale` in LABEL_TIME (SineInOut). Shared with the stand-alone label.
    static void AnimateLabel(std::shared_ptr<TweenCase>& labelCase, engine::Transform* label, engine::Vector3 scale);
    // "等级 {0} 解锁" with the level.
    static std::string MessageFor(int level);

    // The first registered indicator of the item, or null.
    static LockedByXpIndicatorBase* GetIndicator(LockedByXPItem item);
    // The registry is not cleared between levels: each level's objects register their own.
    static void ResetState();

    template <class V>
    void Fields(V& v) {
        v("focusTime", focusTime);
        v("showingDistance", showingDistance);
        v("messageCanvas", messageCanvas);
        v("messageText", messageText);
    }

protected:
    // Tells the locked object, unless it has gone in the meantime.
    void NotifyUnlocked();
    // The level that opens the item, as a decimal number.
    static std::string LevelText(LockedByXPItem item);

    IXPLockable* lockedXPObject = nullptr;
    // The locked object's life when it is a scene object: it may go before a delayed unlock.
    engine::Ref<engine::Object> lockedXPObjectLife;
    bool lockedXPObjectIsSceneObject = false;
    LockedByXPItem itemType = LockedByXPItem::None;
    bool isShowing = false;
    bool isVisible = false;
    engine::Ref<engine::Transform> messageCanvasTransform;
    engine::Vector3 defaultCanvasScale = engine::Vector3::One();
    std::shared_ptr<TweenCase> messageCanvasCase;

private:
    // Keeps the label's authored scale, once: at creation, or at Init when that comes first
    // (an indicator on an object that is still inactive is set up before it wakes).
    void KeepDefaultCanvasScale();
    bool defaultCanvasScaleKept = false;
};

}  // namespace Brightwell::HarborFalcon
