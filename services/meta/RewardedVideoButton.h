#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"
#include "framework/core/Event.h"
#include "services/meta/IRewardedVideoService.h"

namespace OrielGames::Internal::MetaSystems {

// How a rewarded-video button shows that no video can be had now.
enum class ButtonDisableMode : std::int32_t { None = 0, SetInteractable = 1, SetGameObjectActive = 2 };

// A button that asks its service for a video of its placement and, when that placement's
// reward comes, calls its rewarded listeners. It is enabled while a video is available and
// none is showing.
class RewardedVideoButton final : public engine::Component {
public:
    std::string placement;
    ButtonDisableMode buttonDisableMode = ButtonDisableMode::SetInteractable;
    engine::AssetRef<IRewardedVideoService> service;
    engine::Ref<engine::Button> button;  // default: the one on this object
    engine::UIEvent<> onRewarded;

    template <class V>
    void Fields(V& v) {
        v("placement", placement);
        v("buttonDisableMode", buttonDisableMode);
        v("service", service);
        v("button", button);
    }

    void Awake() override;
    void OnDestroy() override;

    void OnClick();
    // Applies the service's state as the disable mode says.
    void Refresh();

private:
    void SetEnabled(bool enabled);

    int clickId = 0;
    Brightwell::Connection showingChanged, availabilityChanged, rewarded;
    bool lastShownSet = false;
    bool lastShown = false;
};

}  // namespace OrielGames::Internal::MetaSystems

ENGINE_ENUM_NAMES(OrielGames::Internal::MetaSystems::ButtonDisableMode,
                  {OrielGames::Internal::MetaSystems::ButtonDisableMode::None, "None"},
                  {OrielGames::Internal::MetaSystems::ButtonDisableMode::SetInteractable, "SetInteractable"},
                  {OrielGames::Internal::MetaSystems::ButtonDisableMode::SetGameObjectActive, "SetGameObjectActive"})
