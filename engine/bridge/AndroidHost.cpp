/*
 * Holds the single process-wide host in a function-local static, so it is ready even when first
 * used during static initialisation. Current falls back to a built-in empty host, so callers get a
 * usable reference without checking IsInstalled.
 */
#include "engine/bridge/AndroidHost.h"

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

class EmptyHost final : public IAndroidHost {
public:
    bool HasClass(std::string_view) const override { return false; }
    bool HasActivity() const override { return false; }
    CallResult CallStatic(std::string_view, std::string_view, const JavaArgs&, JavaType) override {
        return CallResult::Failed(CallStatus::NoTarget);
    }
    CallResult CallActivity(std::string_view, const JavaArgs&, JavaType) override {
        return CallResult::Failed(CallStatus::NoTarget);
    }
};

struct HostSlot {
    std::shared_ptr<IAndroidHost> installed;
    EmptyHost empty;
};

HostSlot& Slot() {
    static HostSlot slot;
    return slot;
}

}  // namespace

// The slot gives up its share of the previous host here, so fetch Current again after an install
// rather than keeping its reference.
void AndroidHost::Install(std::shared_ptr<IAndroidHost> host) { Slot().installed = std::move(host); }

IAndroidHost& AndroidHost::Current() {
    HostSlot& s = Slot();
    if (s.installed) return *s.installed;
    return s.empty;
}

bool AndroidHost::IsInstalled() { return Slot().installed != nullptr; }

namespace {
const bool kStateRegistered = engine::ProcessState::Register(
    "AndroidHost", [] { AndroidHost::Install(nullptr); }, engine::ProcessState::Platform);
}  // namespace

}  // namespace engine
