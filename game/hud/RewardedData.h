#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/DataAsset.h"
#include "engine/reflect/EnumNames.h"

// The kinds of rewarded offer. The reward window finds its content block by kind.
enum class RVType : std::int32_t {
    Seagull = 0,
    MoneyCan = 1,
    Hoverboard = 2,
    Coffee = 3,
    FishingHooks = 4,
    Fishing = 5,
    HaiShangBaoGuo = 6,  // the sea parcel
};

namespace Brightwell::HarborFalcon {

// One rewarded offer as authored: its kind, the texts the reward window shows for it, the gem
// price that buys it without a video, and its reward name, which names the advert requested,
// the suggested-advert report and the gem spending.
class RewardedData final : public engine::DataAsset {
public:
    RVType type = RVType::Seagull;
    std::string title;
    std::string icon;  // interface sprite of the world panel's info bubble
    std::int32_t gems = 0;
    std::string button;
    std::string lose;
    // Composite format ("{0}", "{1}" ...) filled with the opener's parameters.
    std::string description;
    std::string analyticsEventName;

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("title", title);
        v("icon", icon);
        v("gems", gems);
        v("button", button);
        v("lose", lose);
        v("description", description);
        v("analyticsEventName", analyticsEventName);
    }
};

}  // namespace Brightwell::HarborFalcon

ENGINE_ENUM_NAMES(RVType, {RVType::Seagull, "Seagull"}, {RVType::MoneyCan, "MoneyCan"},
                  {RVType::Hoverboard, "Hoverboard"}, {RVType::Coffee, "Coffee"},
                  {RVType::FishingHooks, "FishingHooks"}, {RVType::Fishing, "Fishing"},
                  {RVType::HaiShangBaoGuo, "HaiShangBaoGuo"})
