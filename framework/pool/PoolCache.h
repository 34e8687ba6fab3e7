#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace Brightwell {

// A remembered pool size, averaged over the sizes seen in play, for sizing pools up front.
struct PoolCache {
    std::string poolName;
    bool ignoreCache = false;
    int poolSize = 0;
    int updatesCount = 1;

    PoolCache() = default;
    PoolCache(std::string name, int size) : poolName(std::move(name)), poolSize(size) {}

    // poolSize becomes the running mean (integer division) and the count goes up by one.
    void UpdateSize(int newSize);

    template <class V>
    void Fields(V& v) {
        v("poolName", poolName);
        v("ignoreCache", ignoreCache);
        v("poolSize", poolSize);
        v("updatesCount", updatesCount);
    }
};

// Size caches by pool name.
struct PoolManagerCache {
    std::unordered_map<std::string, std::vector<PoolCache>> poolsCache;
};

}  // namespace Brightwell
