/*
 * Keeps a push-notification manager that stores an app id and whose Init does nothing; the module
 * builds it from androidAppID and owns it.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "framework/init/InitModule.h"

namespace Brightwell {

// The push-notification service of the phone build; it only knows its app id here.
class OneSignalManager {
public:
    explicit OneSignalManager(std::string androidAppID) : androidAppID_(std::move(androidAppID)) {}
    void Init() {}
    const std::string& GetAppID() const { return androidAppID_; }

private:
    std::string androidAppID_;
};

class OneSignalInitModule final : public InitModule {
public:
    OneSignalInitModule() { moduleName = "OneSignal Manager"; }

    std::string iOSAppID;
    std::string androidAppID;

    bool CreateComponent(Initialiser&) override {
        // A repeated call replaces the manager and destroys the earlier one, which ends the life
        // of pointers taken before it.
        manager_ = std::make_unique<OneSignalManager>(androidAppID);
        manager_->Init();
        return true;
    }
    // Null until CreateComponent has run; the module keeps ownership.
    OneSignalManager* Manager() const { return manager_.get(); }

    template <class V>
    void Fields(V& v) {
        InitModule::Fields(v);
        v("iOSAppID", iOSAppID);
        v("androidAppID", androidAppID);
    }

private:
    std::unique_ptr<OneSignalManager> manager_;
};

}  // namespace Brightwell
