#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/EnumNames.h"

namespace Brightwell::HarborFalcon {

enum class XPBonusItemType : std::int32_t {
    Defaut = 0,  // a plain item shown with its icon and description (spelled so in data)
    Skin = 1,    // a random locked player skin, unlocked on the spot
};

// One bonus item the new-level panel shows for a level.
struct UnlockedXPItemData {
    std::string icon;  // sprite name
    std::string description;
    XPBonusItemType type = XPBonusItemType::Defaut;
    bool highlight = false;  // a rotating shine behind it

    bool IsSkin() const { return type == XPBonusItemType::Skin; }

    template <class V>
    void Fields(V& v) {
        v("icon", icon);
        v("description", description);
        v("type", type);
        v("highlight", highlight);
    }
};

}  // namespace Brightwell::HarborFalcon

ENGINE_ENUM_NAMES(Brightwell::HarborFalcon::XPBonusItemType,
                  {Brightwell::HarborFalcon::XPBonusItemType::Defaut, "Defaut"},
                  {Brightwell::HarborFalcon::XPBonusItemType::Skin, "Skin"})
