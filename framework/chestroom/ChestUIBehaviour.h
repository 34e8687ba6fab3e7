#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Brightwell {

// One chest of the chest room: closed, or open on a coin amount or the main prize picture.
class ChestUIBehaviour final : public engine::Component {
public:
    engine::Ref<engine::Button> buttonRef;
    engine::Ref<engine::GameObject> chestImageObject;
    engine::Ref<engine::GameObject> itemRewardPanel;
    engine::Ref<engine::Image> itemRewardImage;
    engine::Ref<engine::GameObject> coinsRewardPanel;
    engine::Ref<engine::Text> coinRewardText;

    // Clicks go to the room's key turn.
    void Awake() override;
    void OnDestroy() override;

    // Closed and clickable again.
    void Reset();
    // Open on the prize picture (none: the panel without a picture).
    void OpenItemReward(const std::string& picture);
    void OpenCoinReward(std::int32_t amount);

    bool IsOpen() const;

    template <class V>
    void Fields(V& v) {
        v("buttonRef", buttonRef);
        v("chestImageObject", chestImageObject);
        v("itemRewardPanel", itemRewardPanel);
        v("itemRewardImage", itemRewardImage);
        v("coinsRewardPanel", coinsRewardPanel);
        v("coinRewardText", coinRewardText);
    }

private:
    void Open(engine::GameObject* shown, engine::GameObject* hidden);
    int clickId = 0;
};

}  // namespace Brightwell
