/*
 * Answers integer and text reads from two maps and goes to engine::Prefs only on a miss. A write
 * changes the map first and then storage. The methods reach the maps through C(), whose first call
 * also arranges for account deletion to empty them.
 */
#include "bridge/prefs/KpPlayerPrefs.h"

#include <map>

#include "bridge/android/AccountDeletion.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/Prefs.h"

namespace {

struct Cache {
    // std::less<> lets find take a string_view without building a std::string for each lookup.
    std::map<std::string, std::int32_t, std::less<>> prefsInt;
    std::map<std::string, std::string, std::less<>> prefsStr;
};

Cache& C() {
    // The initialiser of a static runs once, so the handler is registered once however often C()
    // is called. The handler calls C() itself and must not run before this initialiser has
    // finished.
    static Cache cache = [] {
        // The deleted account's values must not come back from memory.
        Kp::AccountDeletion::OnDeleteRequested(&KpPlayerPrefs::ResetForTests);
        return Cache{};
    }();
    return cache;
}

}  // namespace

std::int32_t KpPlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    Cache& c = C();
    if (auto it = c.prefsInt.find(key); it != c.prefsInt.end()) return it->second;
    const std::int32_t value = engine::Prefs::GetInt(key, defaultValue);
    // A default is remembered in memory only; storage stays without the key until a write.
    c.prefsInt.emplace(std::string(key), value);
    return value;
}

void KpPlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    // insert_or_assign is needed because emplace would leave an already cached value unchanged.
    C().prefsInt.insert_or_assign(std::string(key), value);
    engine::Prefs::SetInt(key, value);
    engine::Prefs::Save();
}

std::string KpPlayerPrefs::GetStr(std::string_view key, std::string_view defaultValue) {
    Cache& c = C();
    if (auto it = c.prefsStr.find(key); it != c.prefsStr.end()) return it->second;
    std::string value = engine::Prefs::GetString(key, defaultValue);
    c.prefsStr.emplace(std::string(key), value);
    return value;
}

void KpPlayerPrefs::SetStr(std::string_view key, std::string_view value) {
    C().prefsStr.insert_or_assign(std::string(key), std::string(value));
    engine::Prefs::SetString(key, value);
}

bool KpPlayerPrefs::IsCached(std::string_view key) {
    // Also true for a key that is not stored, once a read has cached its default.
    const Cache& c = C();
    return c.prefsInt.find(key) != c.prefsInt.end() || c.prefsStr.find(key) != c.prefsStr.end();
}

void KpPlayerPrefs::ResetForTests() {
    Cache& c = C();
    c.prefsInt.clear();
    c.prefsStr.clear();
}

namespace {
// The constant exists for its initialiser, which registers the reset during static initialisation.
const bool kStateRegistered =
    engine::ProcessState::Register("KpPlayerPrefs", &KpPlayerPrefs::ResetForTests, engine::ProcessState::Services);
}  // namespace
