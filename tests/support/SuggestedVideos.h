#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/oriel/OrielKitStandIn.h"

namespace test_support {

// The suggested-video reports the publisher's analytics kit received, by reward name.
inline std::vector<std::string> SuggestedVideos() {
    std::vector<std::string> names;
    auto* kit = dynamic_cast<kits::oriel::OrielKitStandIn*>(&kits::oriel::OrielKit::Analytics());
    EXPECT_NE(kit, nullptr);
    if (kit)
        for (const auto& call : kit->Calls())
            if (call.method == "RewardedSuggested" && !call.args.empty()) names.push_back(call.args[0]);
    return names;
}

}  // namespace test_support
