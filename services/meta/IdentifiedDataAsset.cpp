#include "services/meta/IdentifiedDataAsset.h"

#include <chrono>
#include <random>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace OrielGames::Internal::MetaSystems {

namespace {

// Never destroyed: cached assets go at process exit, after any registry a function made, and
// each asset's destructor still looks itself up here.
std::map<const IdentifiedDataAsset*, std::string>& ToId() {
    static auto* map = new std::map<const IdentifiedDataAsset*, std::string>;
    return *map;
}
std::map<std::string, IdentifiedDataAsset*>& ToAsset() {
    static auto* map = new std::map<std::string, IdentifiedDataAsset*>;
    return *map;
}

const bool kStateRegistered = engine::ProcessState::Register("IdentifiedDataAsset", &IdentifiedDataAsset::ResetState);

}  // namespace

std::string NewGuidText() {
    static std::mt19937_64 generator{std::random_device{}()};
    const std::uint64_t a = generator(), b = generator();
    // Version 4, variant 1.
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", a >> 32, (a >> 16) & 0xffff, a & 0xfff,
                       ((b >> 48) & 0x3fff) | 0x8000, b & 0xffffffffffffULL);
}

std::int64_t CurrentTicks() {
    // 621355968000000000 ticks lie between the year 1 and 1970.
    const auto since1970 =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
    return 621355968000000000LL + since1970.count() / 100;
}

IdentifiedDataAsset::~IdentifiedDataAsset() {
    // Quietly: the registries must not keep a freed asset.
    if (auto it = ToId().find(this); it != ToId().end()) {
        if (auto holder = ToAsset().find(it->second); holder != ToAsset().end() && holder->second == this)
            ToAsset().erase(holder);
        ToId().erase(it);
    }
}

void IdentifiedDataAsset::TakeNewId() {
    internalId = NewGuidText();
    createdAtTicks = CurrentTicks();
}

void IdentifiedDataAsset::Register() {
    if (auto it = ToId().find(this); it != ToId().end()) {
        if (it->second != internalId) engine::Log::ErrorF("Inconsistency: {} {} / {}", Name(), it->second, internalId);
        if (!ToAsset().count(it->second)) {
            engine::Log::Warning("Inconsistent database tracking.");
            ToAsset()[it->second] = this;
        }
        return;
    }
    if (internalId.empty()) {
        TakeNewId();
    } else if (auto holder = ToAsset().find(internalId); holder != ToAsset().end() && holder->second != this) {
        // A live asset holds the id (a copy of a file): two assets never share one. Destroyed
        // holders leave the registry as they go, so the holder found here is alive.
        TakeNewId();
    }
    ToId()[this] = internalId;
    ToAsset()[internalId] = this;
}

void IdentifiedDataAsset::Unregister() {
    engine::Log::WarningF("Unexpected object destroyed. {}", Name());
    auto it = ToId().find(this);
    if (it == ToId().end()) {
        engine::Log::Warning("Unexpected registration problem.");
        return;
    }
    if (auto holder = ToAsset().find(it->second); holder != ToAsset().end() && holder->second == this)
        ToAsset().erase(holder);
    ToId().erase(it);
}

IdentifiedDataAsset* IdentifiedDataAsset::Find(const std::string& id) {
    auto it = ToAsset().find(id);
    return it == ToAsset().end() ? nullptr : it->second;
}

const std::map<const IdentifiedDataAsset*, std::string>& IdentifiedDataAsset::ObjectToString() { return ToId(); }

void IdentifiedDataAsset::ResetState() {
    ToId().clear();
    ToAsset().clear();
}

}  // namespace OrielGames::Internal::MetaSystems
