#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/save/SaveDateTime.h"
#include "framework/save/SavedDataContainer.h"

namespace Brightwell {

// The save file's root: every subsystem's records plus the play-time clock. Members are
// stored in this order.
class GlobalSave {
public:
    std::string buildId;
    std::int32_t levelId = 0;
    // The records as of the last write; rebuilt from the registry just before each write.
    std::vector<std::shared_ptr<SavedDataContainer>> saveObjects;
    // The live registry in registration order (the same containers). Stored as references to
    // saveObjects; discarded on load and rebuilt from saveObjects.
    std::vector<std::shared_ptr<SavedDataContainer>> saveObjectsList;
    float gameTime = 0.0f;       // play time up to the last flush, over all runs (s)
    SaveDateTime lastExitTime;   // the moment of the last flush
    float lastFlushTime = 0.0f;  // the running clock at the last flush or at load (s)
    float time = 0.0f;           // the running clock, set every frame (s)

    float Time() const { return time; }
    void SetTime(float t) { time = t; }

    // Play time including the part of this run not yet flushed.
    float GameTime() const { return gameTime + (time - lastFlushTime); }

    // After load or for a fresh save: the registry from saveObjects, both clocks at startTime.
    void Init(float startTime);
    // Before a write: saveObjects from the registry, every record's Flush, the clock.
    void Flush(const SaveDateTime& now);

    // The first container registered under the key, or null.
    SavedDataContainer* FindContainer(std::int32_t hash) const;
    SavedDataContainer& AddContainer(std::int32_t hash, std::shared_ptr<ISaveObject> record);

    void DevSetMaxGameTime() { gameTime = 10000.0f; }
    void DevSetMinTime() { gameTime = -10000.0f; }

private:
    void RebuildIndex() const;
    // Key -> first position in saveObjectsList, so lookups stay cheap with many records.
    mutable std::unordered_map<std::int32_t, std::size_t> index_;
    mutable std::size_t indexedCount_ = 0;  // list length the index covers
};

}  // namespace Brightwell
