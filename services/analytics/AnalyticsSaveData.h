#pragma once

#include <cstdint>

#include "framework/save/ISaveObject.h"

namespace Brightwell::HarborFalcon {

// What analytics keeps per player (one record, "analytics"): when the last level-progression
// event went out, and which one-off milestones were sent. The controller changes it in place,
// so there is nothing to copy in before a write.
class AnalyticsSaveData : public ISaveObject {
public:
    static constexpr const char* SAVE_NAME = "analytics";

    std::int64_t lastProgressionEventPlaytime = 0;  // the kit's gameplay seconds; 0 until first set
    bool isIAPEventSent = false;
    bool isWatched10RVSent = false;
    bool isWatched20RVSent = false;
    bool isWatched30RVSent = false;
    bool isEarlyProggress01Sent = false;
    bool isEarlyProggress02Sent = false;
    bool isEarlyProggress03Sent = false;
    bool isMidProggress01Sent = false;
    bool isMidProggress02Sent = false;
    bool isMidProggress03Sent = false;
    bool isLateProggress01Sent = false;
    bool isLateProggress02Sent = false;
    bool isLateProggress03Sent = false;
    std::int32_t RVWatchedAmount = 0;

    void Flush() override {}

    template <class V>
    void Fields(V& v) {
        v("lastProgressionEventPlaytime", lastProgressionEventPlaytime);
        v("isIAPEventSent", isIAPEventSent);
        v("isWatched10RVSent", isWatched10RVSent);
        v("isWatched20RVSent", isWatched20RVSent);
        v("isWatched30RVSent", isWatched30RVSent);
        v("isEarlyProggress01Sent", isEarlyProggress01Sent);
        v("isEarlyProggress02Sent", isEarlyProggress02Sent);
        v("isEarlyProggress03Sent", isEarlyProggress03Sent);
        v("isMidProggress01Sent", isMidProggress01Sent);
        v("isMidProggress02Sent", isMidProggress02Sent);
        v("isMidProggress03Sent", isMidProggress03Sent);
        v("isLateProggress01Sent", isLateProggress01Sent);
        v("isLateProggress02Sent", isLateProggress02Sent);
        v("isLateProggress03Sent", isLateProggress03Sent);
        v("RVWatchedAmount", RVWatchedAmount);
    }
};

}  // namespace Brightwell::HarborFalcon
