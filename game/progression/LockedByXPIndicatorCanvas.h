#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/LockedByXpIndicatorBase.h"

namespace Brightwell::HarborFalcon {

// The badge on a locked container, converter, table, stall or fishing spot. On unlock it fades
// out and only then opens the object, 0.9 s after the call.
class LockedByXPIndicatorCanvas final : public LockedByXpIndicatorBase {
public:
    static constexpr float UNLOCK_DELAY = 0.3f;
    static constexpr float UNLOCK_FADE_TIME = 0.6f;
    static constexpr float SHOW_TIME = 0.4f;

    engine::Ref<engine::Text> levelNumberText;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> contentImage;
    engine::Ref<engine::CanvasGroup> contentCanvasGroup;

    void Init(IXPLockable* lockedXPObject, LockedByXPItem itemType) override;
    void UnlockObject() override;

    // The badge's appear animation (the market place when its dock opens, the third-dock
    // tutorial).
    void Show();
    void SetContentImage(std::string sprite);

    template <class V>
    void Fields(V& v) {
        LockedByXpIndicatorBase::Fields(v);
        v("levelNumberText", levelNumberText);
        v("backgroundImage", backgroundImage);
        v("contentImage", contentImage);
        v("contentCanvasGroup", contentCanvasGroup);
    }
};

}  // namespace Brightwell::HarborFalcon
