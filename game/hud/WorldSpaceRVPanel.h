#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/Event.h"

namespace Brightwell::HarborFalcon {

// The small panel above an offer in the port: an info bubble, a video button and a gem button
// that buys the same reward for the offer's gem price. Raises OnRewardGranted once per granted
// reward; a tap while a video is still out asks for nothing.
class WorldSpaceRVPanel final : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::Button> gemButton;
    engine::Ref<engine::Text> gemsCountText;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::GameObject> buttons;  // parent of both buttons

    template <class V>
    void Fields(V& v) {
        v("adButton", adButton);
        v("gemButton", gemButton);
        v("gemsCountText", gemsCountText);
        v("infoText", infoText);
        v("buttons", buttons);
    }

    void Awake() override;
    void LateUpdate() override;

    // The bubble only.
    void ResetUI();
    void InitRVInfo(const std::string& info);
    // Opens the buttons for the reward `rewardName` at `gems` gems.
    void Show(const std::string& rewardName, std::int32_t gems);
    // Back to the bubble, or gone.
    void Hide(bool completely);

    void OnAdButtonClicked();
    void OnGemsButtonClicked();

    bool IsOpen() const { return open; }
    bool IsAdButtonShown() const;

    Event<> OnRewardGranted;

private:
    void Grant();

    std::string rewardName;
    std::int32_t gems = 0;
    bool open = false;
    // Bumped on every Show and Hide: a video answered after its panel closed grants nothing.
    std::uint32_t showing = 0;
};

}  // namespace Brightwell::HarborFalcon
