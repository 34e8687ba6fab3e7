/*
 * Keeps the one purchase manager in a file-local pointer: Init takes ownership and stores it,
 * Instance lends it out, and ResetState, registered for process resets, destroys it.
 */
#include "framework/iap/IAPManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace Brightwell {

IAPManager::SimpleCallback IAPManager::OnPurchaseModuleInitted;
IAPManager::ProductCallback IAPManager::OnPurchaseComplete;
IAPManager::ProductCallback IAPManager::OnPurchaseFailded;

namespace {
std::unique_ptr<IAPManager> g_instance;
}  // namespace

void IAPManager::Init(std::unique_ptr<IAPManager> manager, IAPSettings* settings) {
    // A null manager leaves the current instance as it was.
    if (!manager) return;
    manager->settings_ = settings;
    // Read before the move below, which leaves manager empty.
    const bool already = manager->isInititalized_;
    g_instance = std::move(manager);
    engine::Log::Info(already ? "[IAP Manager]: Module is already initialized!" : "[IAP Manager]: Define is disabled!");
}

IAPManager* IAPManager::Instance() { return g_instance.get(); }

void IAPManager::ResetState() { g_instance.reset(); }

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("IAPManager", &IAPManager::ResetState, engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell
