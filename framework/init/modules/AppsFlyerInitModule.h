#pragma once

#include <memory>
#include <string>

#include "framework/init/InitModule.h"

namespace Brightwell {

// The attribution service of the phone build; nothing of it runs in this edition.
class AppsFlyerManager {
public:
    void Init() {}
};

class AppsFlyerInitModule final : public InitModule {
public:
    AppsFlyerInitModule() { moduleName = "Appsflyer Manager"; }

    std::string developerKey;
    std::string appleID;

    bool CreateComponent(Initialiser&) override {
        manager_ = std::make_unique<AppsFlyerManager>();
        manager_->Init();
        return true;
    }
    AppsFlyerManager* Manager() const { return manager_.get(); }

    template <class V>
    void Fields(V& v) {
        InitModule::Fields(v);
        v("developerKey", developerKey);
        v("appleID", appleID);
    }

private:
    std::unique_ptr<AppsFlyerManager> manager_;
};

}  // namespace Brightwell
