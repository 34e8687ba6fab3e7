#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "kits/common/AnswerScript.h"

namespace kits {

// The host flags of the kit's activity. The ones that grant free rewards and money (the
// evaluation mode and the debug menu) start off and can be turned on only by a configuration
// file, never by code, so no build path can switch them on by accident.
class KitHostFlags {
public:
    bool DebugMenu() const { return debugMenu_; }    // "ISDEBGMENU"
    bool Evaluation() const { return evaluation_; }  // "IsPingCe"
    bool LogEnable() const { return logEnable_; }    // "LOGENABLE"
    bool EmailVivo() const { return emailVivo_; }    // "GetEmailVivo"
    bool EmailOppo() const { return emailOppo_; }    // "GetEmailOppo"
    bool DrivingAd() const { return drivingAd_; }    // "GETDRIVINGAD"
    const std::string& DebugVersions() const { return debugVersions_; }

    // By activity method name; nullopt for a name that is not a flag.
    std::optional<bool> ByName(std::string_view method) const;

private:
    friend class AndroidKitConfig;
    bool debugMenu_ = false;
    bool evaluation_ = false;
    bool logEnable_ = false;
    bool emailVivo_ = false;
    bool emailOppo_ = false;
    bool drivingAd_ = false;
    std::string debugVersions_ = "1.0.0";
};

// One advert position's own answers, over the kit-wide ones.
struct KitAdvertPosition {
    std::optional<bool> ready;
    std::optional<AnswerScript> answer;
};

// Configuration of the Chinese-market kit stand-in. Every member has a built-in default; a
// JSON file (data/kits/android_kit.json ships them written out) overrides them member by
// member; the file's members are named as below, with "hostFlags" (the activity methods'
// names), "gameConfig", "adverts" {ready, answer, sendAdStart, bannerHeight,
// videoLimitOpenNum, nativeData, positions {name: {ready, answer}}}, "social" {login,
// userInfo, wxCustomer}, "services" (the small services' and user-data answers) and "pages"
// {agreement, privacy}; answers are AnswerScript objects.
class AndroidKitConfig {
public:
    static constexpr const char* kDefaultFile = "kits/android_kit.json";  // below the assets folder

    // The name of the kit's Java bridge class; empty when the build has none, so every call
    // goes to the activity.
    std::string bridgeClass = "com.corlune.game.AndroidBridge";
    bool activity = true;  // whether there is a current activity at all

    std::string channel = "desktop";
    std::string appName = "Harbor Falcon";
    std::string packageName = "com.brightwell.harborfalcon";
    std::string versionName = "1.0.0";
    std::map<std::string, std::string> configValues = {{"zdcp", "40"}, {"hthd", "5"}};
    std::map<std::string, std::string> customSwitches = {{"vlogo", "1"}, {"redpacket", "0"}};
    std::map<std::string, std::string> vendorValues;  // "Email", "QQ"
    int netState = 1;
    bool auditSwitch = true;

    // The configuration fetch ("initGameConfig").
    AnswerScript gameConfigAnswer = AnswerScript::LaterWith(2, AnswerOutcome::Success);

    // Adverts. Every open is answered; "never" is refused for them.
    bool advertsReady = true;
    AnswerScript advertAnswer = AnswerScript::LaterWith(30, AnswerOutcome::Success);
    bool sendAdStart = true;  // the start-of-play answer before the result
    std::map<std::string, KitAdvertPosition> advertPositions;
    int bannerHeight = 0;
    int videoLimitOpenNum = 0;
    std::string nativeData;

    // The user-data family and the small services (cash, red-packet group, invitations,
    // network cash, versus): no server on desktop, so they answer "unavailable" by default.
    AnswerScript serviceAnswer = AnswerScript::LaterWith(2, AnswerOutcome::Failure);

    // Payment hooks: the kit's own exit dialog and the more-games button.
    bool exitDialog = false;
    bool moreGames = false;

    // Social calls (no social network on desktop: they fail by default).
    AnswerScript loginAnswer = AnswerScript::NowWith(AnswerOutcome::Failure);
    AnswerScript userInfoAnswer = AnswerScript::NowWith(AnswerOutcome::Failure);
    AnswerScript wxCustomerAnswer = AnswerScript::NowWith(AnswerOutcome::Failure);

    // The legal pages: local files (relative ones below `pageFolder`) or http(s) addresses.
    std::string agreementPage = "pages/agreement.html";
    std::string privacyPage = "pages/privacy.html";
    std::filesystem::path pageFolder;  // the configuration file's folder; empty: the working folder

    const KitHostFlags& Flags() const { return flags_; }

    static AndroidKitConfig Defaults() { return {}; }
    // The defaults with the file's members over them; a missing or malformed file is logged
    // and gives the defaults.
    static AndroidKitConfig FromFile(const std::filesystem::path& path);

private:
    void Read(const nlohmann::json& doc, std::string_view where);
    KitHostFlags flags_;
};

}  // namespace kits
