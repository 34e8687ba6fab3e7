/*
 * Holds the save containers and finds them by hash through an index of list positions. Init copies
 * the saved list into the working list and starts the clock; lookups and additions use the working
 * list, and Flush copies it back. The index is a cache, rebuilt when it is seen to disagree with
 * the list.
 */
#include "framework/save/GlobalSave.h"

namespace Brightwell {

void GlobalSave::Init(float startTime) {
    saveObjectsList = saveObjects;
    RebuildIndex();
    lastFlushTime = startTime;
    time = startTime;
}

void GlobalSave::Flush(const SaveDateTime& now) {
    saveObjects = saveObjectsList;
    for (const std::shared_ptr<SavedDataContainer>& c : saveObjectsList)
        if (c && c->saveObject) c->saveObject->Flush();
    // With a last flush at 100 and time at 130 this adds 30; moving lastFlushTime afterwards keeps
    // those seconds from being counted twice.
    gameTime += time - lastFlushTime;
    lastFlushTime = time;
    lastExitTime = now;
}

SavedDataContainer* GlobalSave::FindContainer(std::int32_t hash) const {
    // The list is a public member: an index that no longer matches it is rebuilt first.
    if (indexedCount_ != saveObjectsList.size()) RebuildIndex();
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto it = index_.find(hash);
        if (it == index_.end()) return nullptr;
        SavedDataContainer* c = it->second < saveObjectsList.size() ? saveObjectsList[it->second].get() : nullptr;
        // Catches an entry replaced or moved while the list kept its size; the index is then
        // rebuilt and tried once more.
        if (c && c->hash == hash) return c;
        RebuildIndex();
    }
    return nullptr;
}

SavedDataContainer& GlobalSave::AddContainer(std::int32_t hash, std::shared_ptr<ISaveObject> record) {
    saveObjectsList.push_back(std::make_shared<SavedDataContainer>(hash, std::move(record)));
    // Extends the index only if it matched the list before the push. Otherwise the count stays
    // behind, and the next lookup rebuilds.
    if (indexedCount_ + 1 == saveObjectsList.size()) {
        index_.emplace(hash, saveObjectsList.size() - 1);
        indexedCount_ = saveObjectsList.size();
    }
    return *saveObjectsList.back();
}

void GlobalSave::RebuildIndex() const {
    // emplace keeps the first position for a duplicate hash, so the earliest container wins.
    index_.clear();
    for (std::size_t i = 0; i < saveObjectsList.size(); ++i)
        if (saveObjectsList[i]) index_.emplace(saveObjectsList[i]->hash, i);
    indexedCount_ = saveObjectsList.size();
}

}  // namespace Brightwell
