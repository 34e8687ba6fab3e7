/*
 * Plain value types for the JSON exchanged with the kit: parsed answers come in through FromJson
 * and requests go out through ToString. A default-constructed record is a usable "nothing known"
 * value, which some answer handlers pass to callbacks when the kit sends blank text. The initial
 * values are therefore part of the behaviour, as they also stand in for absent keys. Most members
 * stay text as received, and where a text carries a decision, a getter or the handler interprets
 * it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Kp {

// The kit's JSON records, read and written with their member names as keys. Reading is
// defensive: unknown keys are ignored, a missing member keeps its default, a member of the
// wrong type keeps its default with a warning.

struct UpdateInfo {
    // Names the numbers that UpdateFlag() returns; the method itself returns a plain integer, so
    // comparing needs a cast.
    enum class UpdateFlags : std::int32_t { None = 0, Force = 1, Optional = 2 };
    std::string server, progressType, flag, downurl, domain, resultCode, notifyIcon, version, tips;

    // These getters return the stored text whatever the flag says, by reference, so the result is
    // valid only as long as the record.
    const std::string& GetServer() const { return server; }
    const std::string& GetProgressType() const { return progressType; }
    const std::string& GetDomain() const { return domain; }
    const std::string& GetResultCode() const { return resultCode; }
    const std::string& GetNotifyIcon() const { return notifyIcon; }
    const std::string& GetTips() const { return tips; }
    // 2 for flag "2", 1 for "1", else 0.
    std::int32_t UpdateFlag() const;
    // Despite the yes-or-no name the result is 0, 1 or 2; test it against 0, not against 1, or
    // optional updates are missed.
    std::int32_t CanUpdate() const { return UpdateFlag(); }
    // The address and version only when there is an update.
    std::string GetDownurl() const { return UpdateFlag() != 0 ? downurl : std::string(); }
    // Returned by value because the case without an update produces a temporary. With flag "0" and
    // version "1.2" the result is empty, while the version member still holds "1.2".
    std::string GetVersion() const { return UpdateFlag() != 0 ? version : std::string(); }
    std::string ToString() const;
    static UpdateInfo FromJson(const nlohmann::json& j, std::string_view what);
};

struct GameConfig {
    std::string zentro_ad_flag, config, cash, late_config, level_config;
    static GameConfig FromJson(const nlohmann::json& j, std::string_view what);
};

struct PushListItem {
    std::string gameIntroduce, pushAppID, extraData, openPath, icon, gameStar, plist, gameName, param, pushImage, extra,
        id, open, placement;
    static PushListItem FromJson(const nlohmann::json& j, std::string_view what);
};

struct PushConfig {
    GameConfig gameConfig;
    std::vector<PushListItem> splashList, moregameList, plaquetimesList, fungameList, moregroupList, hotgameList;
    std::string projectStatus, plaqueRate;
    std::vector<PushListItem> bannerList, plaqueList, iconList, topList, grouppageList, bottomList, videoList;
    std::string projectVer;
    static PushConfig FromJson(const nlohmann::json& j, std::string_view what);
};

struct PermissionItem {
    std::string permission;
    // Starts at -1 because 0 would read as a grant on Android.
    std::int32_t grantResult = -1;
    static PermissionItem FromJson(const nlohmann::json& j, std::string_view what);
};

struct Permission {
    std::int32_t requestCode = 0;
    // Starts at -1 because the permission handler takes 0 as success; a default of 0 would turn an
    // answer without a status into a grant.
    std::int32_t status = -1;
    std::vector<PermissionItem> list;
    static Permission FromJson(const nlohmann::json& j, std::string_view what);
};

struct Location {
    std::string city, country_code, country_name, latitude, longitude, province;
    static Location FromJson(const nlohmann::json& j, std::string_view what);
};

struct LocationInfo {
    std::string ip;
    Location location;
    static LocationInfo FromJson(const nlohmann::json& j, std::string_view what);
};

struct Error {
    std::string errMsg, errCode, err_code;
    const std::string& GetErrMsg() const { return errMsg; }
    // err_code wins when it is not empty, otherwise errCode is returned, which may itself be
    // empty. With errCode "1" and err_code "2" the result is "2".
    const std::string& GetErrCode() const { return err_code.empty() ? errCode : err_code; }
    std::string ToString() const;
    static Error FromJson(const nlohmann::json& j, std::string_view what);
};

struct OrdertListItem {
    std::string kbOrderId, orderId, productId;
    std::int32_t quantity = 0;
    static OrdertListItem FromJson(const nlohmann::json& j, std::string_view what);
};

struct Order {
    // The core manager keeps the last order it received and hands this list to the later report
    // callback too.
    std::vector<OrdertListItem> ordertList;
    static Order FromJson(const nlohmann::json& j, std::string_view what);
};

struct ReportInfo {
    // ret stays text so that the handler can log a value that is not an integer.
    std::string msg, ret;
    static ReportInfo FromJson(const nlohmann::json& j, std::string_view what);
};

// The privacy page's look on mini-game hosts.
struct PrivacyConfig {
    std::string company;
    // The look used when neither the caller nor the JSON sets these members; company has no such
    // default and stays empty.
    std::string title = "隐私政策";
    std::string headerBgColor = "#1E90FF";
    bool isShowHeader = true;
    std::string ToString() const;
    static PrivacyConfig FromJson(const nlohmann::json& j, std::string_view what);
};

// A share request, sent as its JSON.
struct GameSystemShareInfo {
    std::string sharePos, shareLoginId, imageUrl, title, imageUrlId, shareGiftInfo;
    std::string ToString() const;
    static GameSystemShareInfo FromJson(const nlohmann::json& j, std::string_view what);
};

struct GameClubStyle {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    // Colours have no default and are sent as empty strings when unset.
    std::string backgroundColor, borderColor;
    std::int32_t borderWidth = 0, borderRadius = 0;
    std::string color;
    // Given together with the size and line height below, so that a button with only a position
    // and a text still has complete text settings.
    std::string textAlign = "center";
    std::int32_t fontSize = 16;
    std::int32_t lineHeight = 40;
    nlohmann::ordered_json ToJson() const;
    static GameClubStyle FromJson(const nlohmann::json& j, std::string_view what);
};

// The game-club or feedback button of mini-game hosts, sent as JSON: a text button or an
// image button over the common style.
struct GameClubBase {
    GameClubStyle style;
    std::string type;   // "text" or "image"
    std::string text;   // text buttons
    std::string image;  // image buttons
    std::string icon;
    // Not virtual: the output depends on type alone, so a button gives the same JSON through a
    // base reference or a copy of the base part.
    std::string ToString() const;
    static GameClubBase FromJson(const nlohmann::json& j, std::string_view what);
};
// Adds no members, only the initial type, so it can be copied into a GameClubBase without losing
// anything.
struct GameClubText : GameClubBase {
    GameClubText() { type = "text"; }
};
struct GameClubImage : GameClubBase {
    // Sets the type together with a ready image and icon, which may be overwritten afterwards.
    // Changing type later would make ToString drop both and write text instead.
    GameClubImage() {
        type = "image";
        image = "images/green.png";
        icon = "green";
    }
};

}  // namespace Kp
