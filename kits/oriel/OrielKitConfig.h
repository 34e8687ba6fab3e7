#pragma once

#include <filesystem>
#include <string>

#include "kits/common/AnswerScript.h"

namespace kits::oriel {

// Configuration of the advertising, analytics and remote-configuration stand-in. Built-in
// defaults, overridden member by member from a JSON file (data/kits/oriel_kit.json ships
// them written out): "initialization" and "remoteConfig" (AnswerScript objects), "rewarded"
// and "interstitial" {available, answer}, "banner" {loads}, "analytics" {enabled, file}.
struct OrielKitConfig {
    static constexpr const char* kDefaultFile = "kits/oriel_kit.json";  // below the assets folder

    // When the kit (adverts and analytics) reports ready: "now" at Start, "later" after N
    // frames, or "never".
    AnswerScript initialization = AnswerScript::LaterWith(30, AnswerOutcome::Success);
    // The same for the remote configuration, counted from Start too.
    AnswerScript remoteConfig = AnswerScript::LaterWith(60, AnswerOutcome::Success);

    // Rewarded videos: success plays and rewards, failure plays and closes without the
    // reward, notReady fails to show. "frames" is how long the video plays.
    bool rewardedAvailable = true;
    AnswerScript rewarded = AnswerScript::LaterWith(60, AnswerOutcome::Success);
    bool interstitialAvailable = true;
    AnswerScript interstitial = AnswerScript::LaterWith(30, AnswerOutcome::Success);
    bool bannerLoads = true;

    bool analyticsEnabled = true;
    std::string analyticsFile = "analytics.jsonl";  // in the data folder

    // The defaults with the file's members over them; a missing or malformed file is logged
    // and gives the defaults.
    static OrielKitConfig FromFile(const std::filesystem::path& path);
};

}  // namespace kits::oriel
