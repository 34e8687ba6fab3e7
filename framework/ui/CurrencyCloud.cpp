#include "framework/ui/CurrencyCloud.h"

#include "engine/core/Log.h"
#include "framework/save/StringHash.h"

namespace Brightwell {

void CurrencyCloud::Initialise() {
    currencyCloud_ = this;
    floatingCloudCasesLink_.clear();
    for (size_t i = 0; i < floatingCloudCases.size(); ++i) {
        const FloatingCloudCase& cloud = floatingCloudCases[i];
        const int32_t hash = StringToHash(cloud.name);
        if (floatingCloudCasesLink_.count(hash) != 0) {
            engine::Log::Error("Cloud " + cloud.name + " already registered!");
            continue;
        }
        floatingCloudCasesLink_.emplace(hash, i);
    }
}

int32_t CurrencyCloud::StringToHash(const std::string& cloudName) { return GetLegacyHash(cloudName); }

CurrencyCloud* CurrencyCloud::Instance() { return currencyCloud_; }

const CurrencyCloud::FloatingCloudCase* CurrencyCloud::GetCloud(int32_t hash) {
    if (!currencyCloud_) return nullptr;
    auto it = floatingCloudCasesLink_.find(hash);
    if (it == floatingCloudCasesLink_.end() || it->second >= currencyCloud_->floatingCloudCases.size()) return nullptr;
    return &currencyCloud_->floatingCloudCases[it->second];
}

void CurrencyCloud::Release(const CurrencyCloud* owner) {
    if (currencyCloud_ != owner) return;
    currencyCloud_ = nullptr;
    floatingCloudCasesLink_.clear();
}

}  // namespace Brightwell
