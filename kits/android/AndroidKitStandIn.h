#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/bridge/IAndroidHost.h"
#include "kits/android/AndroidKitConfig.h"
#include "kits/android/NativeAdPlaceholders.h"
#include "kits/android/PageLauncher.h"
#include "kits/common/FramePump.h"

namespace kits {

// One call the game made into the kit, as the stand-in received it.
struct AndroidKitCall {
    bool onActivity = false;  // else static on className
    std::string className;
    std::string method;
    engine::JavaArgs args;
    engine::JavaType result = engine::JavaType::Void;
    std::int64_t frame = 0;
};

// The desktop stand-in of the Chinese-market publisher's Android kit. It has the kit's Java
// bridge class (under the configured name) and an activity, answers every method of the
// kit's catalogue with the configured values, and sends the kit's asynchronous answers as
// engine messages to the managers' scene objects ("CoreManager", "ADManager",
// "SocialManager"), on a later frame, as the phone does. Every call is recorded.
//
// It never reads a device identifier: those calls answer "". Agreement and privacy open the
// local pages; account deletion wipes the local game (LocalAccountEraser); the application
// exit asks the app to quit; a native advert is a placeholder rectangle where the phone would
// draw it (NativeAdPlaceholders).
class AndroidKitStandIn final : public engine::IAndroidHost {
public:
    explicit AndroidKitStandIn(AndroidKitConfig config = AndroidKitConfig::Defaults());
    ~AndroidKitStandIn() override;

    // Builds one from the file and installs it as the engine's Android host.
    static std::shared_ptr<AndroidKitStandIn> InstallFromFile(const std::filesystem::path& configFile);

    // engine::IAndroidHost
    bool HasClass(std::string_view className) const override;
    bool HasActivity() const override { return config_.activity; }
    engine::CallResult CallStatic(std::string_view className, std::string_view method, const engine::JavaArgs& args,
                                  engine::JavaType result) override;
    engine::CallResult CallActivity(std::string_view method, const engine::JavaArgs& args,
                                    engine::JavaType result) override;

    // --- Scripting (tests) -------------------------------------------------------------
    // How the asynchronous calls answer from now on: "initGameConfig", "openAd", "login",
    // "getUserInfo", "openWxCustomer", the user-data family ("gameSystemLogin", ...) and each
    // call of the small services ("getCashConfig", "pvpLogin", ...). An advert open scripted
    // "never" is still answered.
    void ScriptAnswer(std::string_view method, AnswerScript script);
    void ScriptAdvert(std::string_view position, std::optional<bool> ready, std::optional<AnswerScript> answer = {});
    // A configuration value ("getConfigValue") from now on, over the file's.
    void SetConfigValue(const std::string& key, std::string value) { config_.configValues[key] = std::move(value); }
    void SetPageSpawner(PageLauncher::Spawner spawner) { pages_.SetSpawner(std::move(spawner)); }

    // --- Record --------------------------------------------------------------------------
    const std::vector<AndroidKitCall>& Calls() const { return calls_; }
    int CallCount(std::string_view method) const;
    const AndroidKitCall* LastCall(std::string_view method) const;
    void ClearCalls() { calls_.clear(); }
    // Answers scheduled for a later frame and not sent yet.
    size_t PendingAnswers() const { return pump_.Pending(); }

    const AndroidKitConfig& Config() const { return config_; }
    // The full-screen cover of an advert that is playing: a placeholder under this prefix and
    // the position's name, from the open until its answer.
    static constexpr const char* kPlayingPrefix = "playing ";
    bool IsAdvertPlaying(const std::string& position) const { return nativeAds_.IsOpen(kPlayingPrefix + position); }
    // The rectangles drawn where the phone would show native adverts.
    const NativeAdPlaceholders& NativeAds() const { return nativeAds_; }

private:
    using Handler = std::function<engine::CallResult(const engine::JavaArgs&)>;

    engine::CallResult Dispatch(bool onActivity, std::string_view className, std::string_view method,
                                const engine::JavaArgs& args, engine::JavaType result);
    void BuildHandlers();
    // Sends `text` (or the script's raw text) to objectName.method as the script says.
    void Answer(const std::string& objectName, const std::string& method, std::string text, const AnswerScript& script);
    bool AdvertReady(const std::string& position) const;
    AnswerScript AdvertScript(const std::string& position) const;
    void OpenAdvert(const std::string& position);
    // The small services (cash, red-packet group, invitations, network cash, versus) and the
    // user-data family, answered as the configuration or a test's script says.
    static bool IsServiceAnswered(std::string_view method);
    AnswerScript ServiceScript(const std::string& method) const;
    void AnswerService(const std::string& method);

    AndroidKitConfig config_;
    PageLauncher pages_;
    FramePump pump_;
    std::vector<AndroidKitCall> calls_;
    std::unordered_map<std::string, Handler> handlers_;
    int hideAdFlag_ = 0;
    std::map<std::string, AnswerScript> serviceAnswers_;
    NativeAdPlaceholders nativeAds_;
};

}  // namespace kits
