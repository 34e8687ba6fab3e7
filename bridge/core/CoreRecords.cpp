/*
 * Converts the records between C++ fields and JSON. Each FromJson starts from a
 * default-constructed record and lets Read or ReadList overwrite the fields found in an already
 * parsed object, so the defaults in the struct decide what an absent key means. Nested objects are
 * read by their own FromJson, under the same label as the outer record. The ToString methods build
 * an ordered JSON object and dump it to text for sending or logging; records that are only
 * received have none.
 */
#include "bridge/core/CoreRecords.h"

#include "bridge/android/AnswerText.h"

namespace Kp {

using AnswerText::Read;
using AnswerText::ReadList;
using nlohmann::json;
using nlohmann::ordered_json;

// The comparison is on exact text, so an absent flag, "" or "02" all mean no update. The results
// match the numbers of UpdateFlags: 1 is Force, 2 is Optional. The getters for the address and
// version depend on this result.
std::int32_t UpdateInfo::UpdateFlag() const {
    if (flag == "2") return 2;
    if (flag == "1") return 1;
    return 0;
}

std::string UpdateInfo::ToString() const {
    // ordered_json keeps the keys in the order written here, where plain json would sort them by
    // name. Each inner pair begins with a string, which makes the library build an object and not
    // an array. The raw downurl and version are written even when the flag says there is no
    // update, unlike what their getters return.
    return AnswerText::Dump(ordered_json{{"server", server},
                                         {"progressType", progressType},
                                         {"flag", flag},
                                         {"downurl", downurl},
                                         {"domain", domain},
                                         {"resultCode", resultCode},
                                         {"notifyIcon", notifyIcon},
                                         {"version", version},
                                         {"tips", tips}});
}

UpdateInfo UpdateInfo::FromJson(const json& j, std::string_view what) {
    UpdateInfo u;
    // Only the first entry spells out std::pair; it fixes the element type for the whole list,
    // here a key and a std::string pointer. The other entries must therefore point to fields of
    // that same type, and a field of another type needs its own Read or loop. A new field has to
    // be added both here and in ToString.
    for (auto [key, field] : {std::pair{"server", &u.server},
                              {"progressType", &u.progressType},
                              {"flag", &u.flag},
                              {"downurl", &u.downurl},
                              {"domain", &u.domain},
                              {"resultCode", &u.resultCode},
                              {"notifyIcon", &u.notifyIcon},
                              {"version", &u.version},
                              {"tips", &u.tips}})
        Read(j, key, *field, what);
    return u;
}

GameConfig GameConfig::FromJson(const json& j, std::string_view what) {
    GameConfig g;
    for (auto [key, field] : {std::pair{"zentro_ad_flag", &g.zentro_ad_flag},
                              {"config", &g.config},
                              {"cash", &g.cash},
                              {"late_config", &g.late_config},
                              {"level_config", &g.level_config}})
        Read(j, key, *field, what);
    return g;
}

PushListItem PushListItem::FromJson(const json& j, std::string_view what) {
    PushListItem p;
    // All of these members are text, including those such as gameStar, open and id, so a single
    // loop serves them and converting to a number is left to the user of the record.
    for (auto [key, field] : {std::pair{"gameIntroduce", &p.gameIntroduce},
                              {"pushAppID", &p.pushAppID},
                              {"extraData", &p.extraData},
                              {"openPath", &p.openPath},
                              {"icon", &p.icon},
                              {"gameStar", &p.gameStar},
                              {"plist", &p.plist},
                              {"gameName", &p.gameName},
                              {"param", &p.param},
                              {"pushImage", &p.pushImage},
                              {"extra", &p.extra},
                              {"id", &p.id},
                              {"open", &p.open},
                              {"placement", &p.placement}})
        Read(j, key, *field, what);
    return p;
}

PushConfig PushConfig::FromJson(const json& j, std::string_view what) {
    PushConfig p;
    // Anything but an object under gameConfig, null included, is skipped without a warning and
    // leaves the default GameConfig. The type is checked first because GameConfig::FromJson
    // expects an object to look its keys up in.
    if (auto it = j.find("gameConfig"); it != j.end() && it->is_object())
        p.gameConfig = GameConfig::FromJson(*it, what);
    // The lists have one element type, so one loop fills them through pointers. Each key is read
    // independently: an absent list stays empty and does not stop the others.
    for (auto [key, list] : {std::pair{"splashList", &p.splashList},
                             {"moregameList", &p.moregameList},
                             {"plaquetimesList", &p.plaquetimesList},
                             {"fungameList", &p.fungameList},
                             {"moregroupList", &p.moregroupList},
                             {"hotgameList", &p.hotgameList},
                             {"bannerList", &p.bannerList},
                             {"plaqueList", &p.plaqueList},
                             {"iconList", &p.iconList},
                             {"topList", &p.topList},
                             {"grouppageList", &p.grouppageList},
                             {"bottomList", &p.bottomList},
                             {"videoList", &p.videoList}})
        ReadList(j, key, *list, what);
    Read(j, "projectStatus", p.projectStatus, what);
    Read(j, "plaqueRate", p.plaqueRate, what);
    Read(j, "projectVer", p.projectVer, what);
    return p;
}

// An entry without a grantResult keeps -1, the value Android uses for a denied permission, so
// missing data does not look like a grant.
PermissionItem PermissionItem::FromJson(const json& j, std::string_view what) {
    PermissionItem p;
    Read(j, "permission", p.permission, what);
    Read(j, "grantResult", p.grantResult, what);
    return p;
}

// status sums up the whole request and is what the permission handler tests; the results in list
// are carried along and are not compared with it.
Permission Permission::FromJson(const json& j, std::string_view what) {
    Permission p;
    Read(j, "requestCode", p.requestCode, what);
    Read(j, "status", p.status, what);
    ReadList(j, "list", p.list, what);
    return p;
}

Location Location::FromJson(const json& j, std::string_view what) {
    Location l;
    // latitude and longitude are kept as text like the names, so no precision is lost here and the
    // user of the record does the parsing.
    for (auto [key, field] : {std::pair{"city", &l.city},
                              {"country_code", &l.country_code},
                              {"country_name", &l.country_name},
                              {"latitude", &l.latitude},
                              {"longitude", &l.longitude},
                              {"province", &l.province}})
        Read(j, key, *field, what);
    return l;
}

LocationInfo LocationInfo::FromJson(const json& j, std::string_view what) {
    LocationInfo l;
    Read(j, "ip", l.ip, what);
    // A location that is absent or not an object leaves the default Location with empty texts; the
    // ip read above is kept either way.
    if (auto it = j.find("location"); it != j.end() && it->is_object()) l.location = Location::FromJson(*it, what);
    return l;
}

// Writes both spellings of the code as they were stored, not the single one GetErrCode would
// choose.
std::string Error::ToString() const {
    return AnswerText::Dump(ordered_json{{"errMsg", errMsg}, {"errCode", errCode}, {"err_code", err_code}});
}

// The code may come under either errCode or err_code. Both are read into separate fields and
// GetErrCode settles which one counts, so the order of the reads does not matter.
Error Error::FromJson(const json& j, std::string_view what) {
    Error e;
    Read(j, "errMsg", e.errMsg, what);
    Read(j, "errCode", e.errCode, what);
    Read(j, "err_code", e.err_code, what);
    return e;
}

OrdertListItem OrdertListItem::FromJson(const json& j, std::string_view what) {
    OrdertListItem o;
    Read(j, "kbOrderId", o.kbOrderId, what);
    Read(j, "orderId", o.orderId, what);
    Read(j, "productId", o.productId, what);
    // quantity is the one numeric member and stays 0 when absent; the ids are text.
    Read(j, "quantity", o.quantity, what);
    return o;
}

// An object without ordertList gives an order with no items, which is still a valid order: the
// Points handler stores it and calls back with an empty list.
Order Order::FromJson(const json& j, std::string_view what) {
    Order o;
    ReadList(j, "ordertList", o.ordertList, what);
    return o;
}

// ret is read as text and not checked here. The Report handler converts it and drops the answer
// when that fails, as it does for the empty text left by an absent ret.
ReportInfo ReportInfo::FromJson(const json& j, std::string_view what) {
    ReportInfo r;
    Read(j, "msg", r.msg, what);
    Read(j, "ret", r.ret, what);
    return r;
}

std::string PrivacyConfig::ToString() const {
    return AnswerText::Dump(ordered_json{
        {"company", company}, {"title", title}, {"headerBgColor", headerBgColor}, {"isShowHeader", isShowHeader}});
}

PrivacyConfig PrivacyConfig::FromJson(const json& j, std::string_view what) {
    // Starts from the struct's own title, colour and visible header, so JSON that holds only
    // company changes just that and keeps the standard look.
    PrivacyConfig p;
    Read(j, "company", p.company, what);
    Read(j, "title", p.title, what);
    Read(j, "headerBgColor", p.headerBgColor, what);
    Read(j, "isShowHeader", p.isShowHeader, what);
    return p;
}

std::string GameSystemShareInfo::ToString() const {
    return AnswerText::Dump(ordered_json{{"sharePos", sharePos},
                                         {"shareLoginId", shareLoginId},
                                         {"imageUrl", imageUrl},
                                         {"title", title},
                                         {"imageUrlId", imageUrlId},
                                         {"shareGiftInfo", shareGiftInfo}});
}

GameSystemShareInfo GameSystemShareInfo::FromJson(const json& j, std::string_view what) {
    GameSystemShareInfo s;
    // Members that stay empty are still written by ToString, so a request read from partial JSON
    // goes out with the full set of keys.
    for (auto [key, field] : {std::pair{"sharePos", &s.sharePos},
                              {"shareLoginId", &s.shareLoginId},
                              {"imageUrl", &s.imageUrl},
                              {"title", &s.title},
                              {"imageUrlId", &s.imageUrlId},
                              {"shareGiftInfo", &s.shareGiftInfo}})
        Read(j, key, *field, what);
    return s;
}

// Returns a JSON object and not its text because GameClubBase places it under "style"; a dumped
// string there would be nested as one quoted, escaped string. All members are written, defaults
// included.
ordered_json GameClubStyle::ToJson() const {
    return ordered_json{{"left", left},
                        {"top", top},
                        {"width", width},
                        {"height", height},
                        {"backgroundColor", backgroundColor},
                        {"borderColor", borderColor},
                        {"borderWidth", borderWidth},
                        {"borderRadius", borderRadius},
                        {"color", color},
                        {"textAlign", textAlign},
                        {"fontSize", fontSize},
                        {"lineHeight", lineHeight}};
}

GameClubStyle GameClubStyle::FromJson(const json& j, std::string_view what) {
    GameClubStyle s;
    // The numbers and the texts need separate loops, since one list can hold pointers to one type
    // only. Absent members keep the struct's defaults, such as fontSize 16 and textAlign "center".
    for (auto [key, field] : {std::pair{"left", &s.left},
                              {"top", &s.top},
                              {"width", &s.width},
                              {"height", &s.height},
                              {"borderWidth", &s.borderWidth},
                              {"borderRadius", &s.borderRadius},
                              {"fontSize", &s.fontSize},
                              {"lineHeight", &s.lineHeight}})
        Read(j, key, *field, what);
    for (auto [key, field] : {std::pair{"backgroundColor", &s.backgroundColor},
                              {"borderColor", &s.borderColor},
                              {"color", &s.color},
                              {"textAlign", &s.textAlign}})
        Read(j, key, *field, what);
    return s;
}

// The keys depend on type: "image" writes image and icon, and every other value, an empty type
// included, writes text. Fields of the other kind are left out even when set, so an image button's
// text does not survive writing and reading back.
std::string GameClubBase::ToString() const {
    ordered_json j{{"style", style.ToJson()}, {"type", type}};
    if (type == "image") {
        j["image"] = image;
        j["icon"] = icon;
    } else {
        j["text"] = text;
    }
    return AnswerText::Dump(j);
}

GameClubBase GameClubBase::FromJson(const json& j, std::string_view what) {
    GameClubBase b;
    if (auto it = j.find("style"); it != j.end() && it->is_object()) b.style = GameClubStyle::FromJson(*it, what);
    // All four are read whatever the type says; the choice is made when writing. The record is a
    // plain GameClubBase, so {"type":"image"} gives an empty image and icon and not the presets
    // that GameClubImage sets.
    for (auto [key, field] : {std::pair{"type", &b.type}, {"text", &b.text}, {"image", &b.image}, {"icon", &b.icon}})
        Read(j, key, *field, what);
    return b;
}

}  // namespace Kp
