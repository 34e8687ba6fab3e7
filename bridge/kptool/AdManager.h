#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "bridge/ad/ADNAME.h"

namespace KPTOOL {

// The advert front game code calls: names the kit's positions, maps the game's reward names to
// them, answers readiness with a cache kept for the run, opens rewarded adverts with a success
// callback and placement adverts without one. Underneath it is the kit's ADManager.
//
// In the kit's advert-debug mode (CallActivity::IsAdDebug) every position is ready, rewarded
// adverts succeed at once without being shown and placement adverts are skipped: that mode
// grants rewards for free, which is why the kit's host flags behind it start off.
//
// A callback may run before OpenAd returns (debug mode, not ready): callers must not assume
// it comes later. Main thread only.
class AdManager {
public:
    static constexpr const char* kLogTag = "[KpAd] ";

    // The single front, created on first use.
    static AdManager& Instance();

    // The reward-name table: exact and case-sensitive; every other name is NONE.
    static ADNAME AdName(std::string_view name);

    // A position once ready counts as ready for the rest of the run without asking the kit;
    // every true answer sends the "ad_video_ready" statistics event.
    bool IsAdReady(ADNAME adName);
    // A rewarded advert: callBackFun(true) exactly when the kit reports success.
    void OpenAd(ADNAME adName, std::function<void(bool)> callBackFun);
    // A placement advert (banner, interstitials); no result.
    void OpenAd(ADNAME adName);
    void CloseAd(ADNAME adName);

    // The readiness cache, by position name (entries are only ever true).
    const std::map<std::string, bool>& ReadyCache() const { return adReady; }

    static void ResetForTests();

private:
    std::map<std::string, bool> adReady;
};

// The kit's name helper: every name is the banner's position.
struct AdNameHelp {
    static ADNAME GetAdName(std::string_view) { return ADNAME::banner; }
};

}  // namespace KPTOOL
