#pragma once

namespace Brightwell {

// What the weekly pass grants while it lasts. Answered by the pass's manager; the game screen's
// collect-all-money button and the hoverboard ask it.
class IWeeklyPass {
public:
    static constexpr const char* kCollaboratorName = "IWeeklyPass";
    virtual ~IWeeklyPass() = default;
    // The pass is active: obtained, and its expiry still ahead. The collect-all-money button
    // needs no video meanwhile.
    virtual bool WeekPurchase() = 0;
    // The endless hoverboard: the board rides without its timer. True while the pass lasts and
    // the shop page's hoverboard switch is on; false from the moment the pass runs out.
    virtual bool InfiniteHoverboard() = 0;
};

}  // namespace Brightwell
