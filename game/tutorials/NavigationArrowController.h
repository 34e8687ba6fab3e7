#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "framework/tween/TweenCase.h"
#include "game/progression/IDistanceToggle.h"

namespace Brightwell::HarborFalcon {

// A marker that stays with a moving parent (the player) and points across the ground at a fixed
// place. It fades out once the player is within ShowingDistance of the place and comes back
// when he walks away (the distance toggles tell it); its user switches it off for good.
class BaseNavigationArrowCase : public IDistanceToggle, public std::enable_shared_from_this<BaseNavigationArrowCase> {
public:
    static constexpr float SHOWING_DISTANCE = 12.0f;

    BaseNavigationArrowCase(engine::Transform* parent, engine::GameObject* arrowObject, engine::Vector3 target);
    ~BaseNavigationArrowCase() override;
    BaseNavigationArrowCase(const BaseNavigationArrowCase&) = delete;
    BaseNavigationArrowCase& operator=(const BaseNavigationArrowCase&) = delete;

    // IDistanceToggle.
    bool IsShowing() const override { return isShowing; }
    bool IsVisible() const override { return isVisible; }
    float ShowingDistance() const override { return showingDistance; }
    engine::Vector3 DistancePointPosition() const override { return targetPosition; }

    virtual void LateUpdate() = 0;
    // Fades the arrow out for good; a second call does nothing.
    virtual void DisableArrow() = 0;

    bool IsTargetReached() const { return isTargetReached; }
    bool IsTweening() const { return tweenCase && tweenCase->isActive; }
    engine::Vector3 TargetPosition() const { return targetPosition; }
    engine::GameObject* ArrowObject() const { return arrowObject.Get(); }
    engine::Transform* ArrowTransform() const;
    engine::Transform* ParentTransform() const { return parentTransform.Get(); }

    // Target minus the parent, flattened and of unit length (zero when they stand together).
    engine::Vector3 HorizontalDirection() const;
    engine::Quaternion LookRotation() const;

protected:
    // Takes the flags and the toggle registration down; false when it was done already.
    bool MarkReached();
    void KillTween();

    engine::Vector3 targetPosition;
    engine::Ref<engine::Transform> parentTransform;
    engine::Ref<engine::GameObject> arrowObject;
    bool isTargetReached = false;
    bool isShowing = true;
    bool isVisible = false;
    float showingDistance = SHOWING_DISTANCE;
    std::shared_ptr<TweenCase> tweenCase;
};

// The arrow shape at the player's feet that turns smoothly towards the place.
class NavigationArrowCase final : public BaseNavigationArrowCase {
public:
    static constexpr float TURN_FACTOR = 0.075f;

    NavigationArrowCase(engine::Transform* parent, engine::GameObject* arrowObject, engine::Vector3 target);

    void LateUpdate() override;
    void DisableArrow() override;
    void PlayerEnteredZone() override;
    void PlayerLeavedZone() override;

    engine::Transform* GraphicsTransform() const;
};

// A faint line from the player towards the place, stopping two units short of it.
class LineNavigationArrowCase final : public BaseNavigationArrowCase {
public:
    static constexpr const char* MATERIAL_ALPHA = "_Alpha";
    static constexpr float DEFAULT_ALPHA = 0.5f;
    static constexpr float DEFAULT_LINE_Y = 1.0f;
    static constexpr float FADE_TIME = 0.4f;
    static constexpr float SHORT_OF_TARGET = 2.0f;

    LineNavigationArrowCase(engine::Transform* parent, engine::GameObject* arrowObject, engine::Vector3 target);

    void LateUpdate() override;
    void DisableArrow() override;
    void PlayerEnteredZone() override;
    void PlayerLeavedZone() override;

    // The line's strength now (0 hidden, DEFAULT_ALPHA shown).
    float Alpha() const;
    // The two points in the arrow's own space.
    const std::vector<engine::Vector3>& LinePositions() const { return linePositions; }

private:
    void ComputeLine();
    // The last fade keeps the case alive until the object is put away.
    void FadeTo(float alpha, bool deactivateAfter);
    void ApplyAlpha(float alpha);

    engine::Ref<engine::LineRenderer> arrowLineRenderer;
    engine::MaterialPropertyBlock arrowPropertyBlock;
    std::vector<engine::Vector3> linePositions;
    engine::Color baseStart, baseEnd;
};

// Makes the navigation arrows and moves them after every frame; it forgets each one on the late
// update after it was switched off. The tutorial controller holds it with the two templates.
class NavigationArrowController {
public:
    static constexpr const char* ARROW_POOL = "Navigation Arrow";
    static constexpr const char* LINE_ARROW_POOL = "Line Navigation Arrow";

    // Authored.
    engine::TemplateRef arrowPrefab;      // the ground arrow; its first child is the graphic
    engine::TemplateRef lineArrowPrefab;  // the line arrow, with a line renderer

    template <class V>
    void Fields(V& v) {
        v("arrowPrefab", arrowPrefab);
        v("lineArrowPrefab", lineArrowPrefab);
    }

    // Makes both pools (none in advance, growing) and starts an empty list.
    void Initialise();

    // Null without its pool (no template authored, or before Initialise).
    static std::shared_ptr<LineNavigationArrowCase> RegisterLineArrow(engine::Transform* parent,
                                                                      engine::Vector3 target);
    static std::shared_ptr<NavigationArrowCase> RegisterArrow(engine::Transform* parent, engine::Vector3 target);

    static void LateUpdate();

    static int ActiveArrowsCount();
    static const std::vector<std::shared_ptr<BaseNavigationArrowCase>>& ActiveArrows();

    static void ResetState();
};

}  // namespace Brightwell::HarborFalcon
