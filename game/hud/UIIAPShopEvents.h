#pragma once

#include "framework/core/Event.h"

namespace IAPShop {

// What the shop page tells the pages around it. The game screen follows these before the shop
// page itself is built; the page raises them once it is.
struct UIIAPShopEvents {
    // A daily reward is waiting (true) or was taken (false): the marker on the shop button.
    static inline Brightwell::Event<bool> OnDailyRewardStateChanged;
};

}  // namespace IAPShop
