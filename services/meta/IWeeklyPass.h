#pragma once

namespace Brightwell {

// The weekly pass: while it lasts the game screen's collect-all-money button needs no video.
// Answered by the pass's manager once the pass is built.
class IWeeklyPass {
public:
    static constexpr const char* kCollaboratorName = "IWeeklyPass";
    virtual ~IWeeklyPass() = default;
    // The pass is active: obtained, and its expiry still ahead.
    virtual bool WeekPurchase() = 0;
};

}  // namespace Brightwell
