#include "kits/oriel/OrielKitConfig.h"

#include <nlohmann/json.hpp>

#include "kits/common/ConfigFields.h"

namespace kits::oriel {

OrielKitConfig OrielKitConfig::FromFile(const std::filesystem::path& path) {
    OrielKitConfig c;
    std::optional<nlohmann::json> doc = ReadConfigFile(path);
    if (!doc) return c;
    ConfigFields f(*doc, path.filename().string());
    if (const auto* v = f.Get("initialization")) ReadAnswerScript(*v, f.Where("initialization"), c.initialization);
    if (const auto* v = f.Get("remoteConfig")) ReadAnswerScript(*v, f.Where("remoteConfig"), c.remoteConfig);
    if (const auto* v = f.Get("rewarded")) {
        ConfigFields r(*v, f.Where("rewarded"));
        // A file with just {"rewarded": {"available": false}} turns availability off and leaves
        // the answer at its default, success after 60 frames.
        r.Bool("available", c.rewardedAvailable);
        if (const auto* a = r.Get("answer")) ReadAnswerScript(*a, r.Where("answer"), c.rewarded);
    }
    if (const auto* v = f.Get("interstitial")) {
        ConfigFields r(*v, f.Where("interstitial"));
        r.Bool("available", c.interstitialAvailable);
        if (const auto* a = r.Get("answer")) ReadAnswerScript(*a, r.Where("answer"), c.interstitial);
    }
    if (const auto* v = f.Get("banner")) ConfigFields(*v, f.Where("banner")).Bool("loads", c.bannerLoads);
    if (const auto* v = f.Get("analytics")) {
        ConfigFields a(*v, f.Where("analytics"));
        a.Bool("enabled", c.analyticsEnabled);
        a.Text("file", c.analyticsFile);
    }
    return c;
}

}  // namespace kits::oriel
