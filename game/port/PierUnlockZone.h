#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/core/Callbacks.h"
#include "framework/particles/ParticleCase.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell::HarborFalcon {

// The one pad per port that the player steps on to open the next dock or to travel to the
// next world. The port moves it where something can be opened and arms it with an icon and a
// callback; the first entry of the player calls back, switches the pad off and fades it out.
class PierUnlockZone final : public engine::Component {
public:
    // The line arrow from the player to the zone belongs to the guidance (INavigationArrows).
    // Tests: no arrows answered.
    static void ResetState();

    static constexpr const char* HIGHLIGHT_PARTICLE_NAME = "Purchase Zone Highlight";
    static int HighlightParticleHash();
    static constexpr float FADE_TIME = 0.4f;
    static constexpr float HIGHLIGHT_SCALE = 2.3f;
    // The arrow points a little to the side of the pad so that it does not hide the icon.
    static constexpr float ARROW_OFFSET_X = -1.0f;

    // Authored.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> iconImage;

    void OnTriggerEnter(engine::Collider* other) override;

    // Shows the zone with the icon and arms it: the player's entry calls `onEntered`.
    void Initialise(const std::string& icon, SimpleCallback onEntered);
    void CreateNavigationArrow();
    void DisableNavigationArrow();

    engine::BoxCollider* Collider() const { return boxCollider.Get(); }
    ParticleCase* HighlightParticle() const { return highlightParticleCase; }
    bool HasNavigationArrow() const { return static_cast<bool>(navigationArrowCase); }
    bool IsArmed() const { return isArmed; }

    template <class V>
    void Fields(V& v) {
        v("canvasGroup", canvasGroup);
        v("iconImage", iconImage);
    }

private:
    void StopFade();

    engine::Ref<engine::BoxCollider> boxCollider;
    SimpleCallback onZoneEntered;
    bool isArmed = false;
    std::function<void()> navigationArrowCase;  // switches the current arrow off
    // Cases live as long as their effect kind; dropped once told to stop.
    ParticleCase* highlightParticleCase = nullptr;
    std::shared_ptr<TweenCase> fadeCase;
};

}  // namespace Brightwell::HarborFalcon
