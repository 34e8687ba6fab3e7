#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Fades and gates a whole interface subtree: the alpha multiplies every graphic below it, and
// the two flags decide whether the subtree takes pointer input.
class CanvasGroup final : public Component {
public:
    // Always within 0..1, also when the data says otherwise.
    float Alpha() const { return Mathf::Clamp01(alpha_); }
    void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    template <class V>
    void Fields(V& v) {
        v("alpha", alpha_);
        v("interactable", interactable_);
        v("blocksRaycasts", blocksRaycasts_);
        v("ignoreParentGroups", ignoreParentGroups_);
    }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
