#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/iap/IAPSettings.h"

namespace Brightwell {

// The purchase stub: in-app purchases are compiled out of this edition, so the manager only
// says so at start-up; purchases and restores do nothing and the callbacks never fire.
class IAPManager {
public:
    using SimpleCallback = std::function<void()>;
    using ProductCallback = std::function<void(int32_t productKeyType)>;

    static SimpleCallback OnPurchaseModuleInitted;
    static ProductCallback OnPurchaseComplete;
    static ProductCallback OnPurchaseFailded;

    // Becomes the instance (the manager is handed over and lives for the process).
    static void Init(std::unique_ptr<IAPManager> manager, IAPSettings* settings);
    static IAPManager* Instance();

    void RestorePurchases() {}
    void BuyProduct(int32_t) {}

    IAPSettings* Settings() const { return settings_; }

    static void ResetState();

private:
    IAPSettings* settings_ = nullptr;
    bool isInititalized_ = false;  // nothing sets it: the purchase module is absent
};

}  // namespace Brightwell
