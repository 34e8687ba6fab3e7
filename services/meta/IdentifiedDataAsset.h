#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/reflect/DataAsset.h"

namespace OrielGames::Internal::MetaSystems {

// A data asset with a lasting identity: a GUID text kept in its file, unique among the live
// assets. Registered when it is loaded and whenever it is written or read again.
class IdentifiedDataAsset : public engine::DataAsset {
public:
    std::string internalId;
    std::int64_t createdAtTicks = 0;

    ~IdentifiedDataAsset() override;

    const std::string& InternalID() const { return internalId; }

    // Takes its place in the registries, with a new id when it has none or another live asset
    // holds it.
    void Register();
    // It goes: out of both registries, with a warning (assets are not expected to go).
    void Unregister();

    static IdentifiedDataAsset* Find(const std::string& id);
    static const std::map<const IdentifiedDataAsset*, std::string>& ObjectToString();
    static void ResetState();

    template <class V>
    void IdentityFields(V& v) {
        v("internalId", internalId);
        v("createdAtTicks", createdAtTicks);
    }

private:
    void TakeNewId();
};

// A new GUID in its usual text form, and the current time in 100 ns ticks since the year 1.
std::string NewGuidText();
std::int64_t CurrentTicks();

}  // namespace OrielGames::Internal::MetaSystems
