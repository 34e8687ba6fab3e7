/*
 * Folds each reported pool size into an integer running mean.
 */
#include "framework/pool/PoolCache.h"

#include "engine/core/Log.h"

namespace Brightwell {

void PoolCache::UpdateSize(int newSize) {
    engine::Log::InfoF("## updating cache for {}: old size {}, new size {}, updates count {}", poolName, poolSize,
                       newSize, updatesCount);
    // With size 10, count 1 and new size 15: (10 * 1 + 15) / 2 = 12.
    const long long total = static_cast<long long>(poolSize) * updatesCount + newSize;
    poolSize = static_cast<int>(total / (static_cast<long long>(updatesCount) + 1));
    ++updatesCount;
}

}  // namespace Brightwell
