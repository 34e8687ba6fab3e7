/*
 * Splits what the locked weights leave of 100 among the unlocked entries: with 39 locked and three
 * unlocked, 61 is shared out as 21, 20 and 20.
 */
#include "framework/pool/MultiPoolPrefab.h"

namespace Brightwell {

void MultiPoolPrefab::RecalculateWeights(std::vector<MultiPoolPrefab>& list) {
    int lockedSum = 0;
    int unlocked = 0;
    for (const MultiPoolPrefab& p : list) {
        if (p.isWeightLocked) lockedSum += p.weight;
        else ++unlocked;
    }
    // With nothing to adjust, the division below would be by zero.
    if (unlocked == 0) return;
    const int remainder = 100 - lockedSum;
    const int share = remainder / unlocked;
    int extra = remainder % unlocked;  // negative when the locked weights pass 100: nobody gets more
    for (MultiPoolPrefab& p : list) {
        if (p.isWeightLocked) continue;
        p.weight = share + (extra > 0 ? 1 : 0);
        if (extra > 0) --extra;
    }
}

}  // namespace Brightwell
