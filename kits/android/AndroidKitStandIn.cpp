/*
 * Plays the Android side of the engine's Java calls on desktop. Calls to the bridge class and to
 * the activity meet in Dispatch, which records them, checks them against the catalogue and runs a
 * handler from a table filled at construction. Handlers return plain values at once; results that
 * come later go through Answer, which queues a message to a named object of the world. The
 * handlers read config_ when they run, so ScriptAnswer and ScriptAdvert affect calls made after
 * them, while answers already queued stay as they were.
 */
#include "kits/android/AndroidKitStandIn.h"

#include <nlohmann/json.hpp>

#include "engine/bridge/AndroidHost.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "kits/android/KitCatalogue.h"
#include "kits/android/LocalAccountEraser.h"

namespace kits {

using engine::CallResult;
using engine::JavaArgs;
using engine::JavaType;

namespace {

// World objects that receive the answers. They are found by this text when the message is sent, so
// the spelling must match the receiving object's name.
constexpr const char* kCoreManager = "CoreManager";
constexpr const char* kAdManager = "ADManager";
constexpr const char* kSocialManager = "SocialManager";

// The kit's small services with no server behind them on desktop: every call is answered,
// by default with "unavailable", to the manager's object and answer handler.
struct ServiceAnswerTarget {
    const char* prefix;  // the service's kit methods
    const char* objectName;
    const char* handler;
};
// The first column is the key that ServiceOf compares with; it must equal the names used in
// kServiceMethods and in the pattern tests, or the service is not found.
constexpr ServiceAnswerTarget kServiceAnswers[] = {
    {"cash", "CashManager", "GetCashInfoCallBack"},       {"hbgroup", "HbGroupManager", "GetHbGroupInfoCallBack"},
    {"invite", "InviteManager", "GetInviteInfoCallBack"}, {"netcash", "NetCashManager", "GetNetCashInfoCallBack"},
    {"pvp", "PvpManager", "GetPvpInfoCallBack"},
};
// The kit methods of each small service (besides the pattern of their names).
constexpr std::pair<const char*, const char*> kServiceMethods[] = {
    {"getCashConfig", "cash"},     {"reportBalance", "cash"},    {"cashMoney", "cash"},
    {"getChatList", "hbgroup"},    {"getWeChatInfo", "hbgroup"}, {"getHbGroupMsg", "hbgroup"},
    {"getUserSysInfo", "hbgroup"},
};

// The user-data family answers under these actions.
constexpr std::pair<const char*, const char*> kUserDataActions[] = {
    {"reportUserData", "update"},   {"getReportUserData", "getinfo"}, {"getMailConfig", "mail"},
    {"getBlackConfig", "black"},    {"gameSystemLogin", "login"},     {"gameSystemQuery", "login"},
    {"gameSystemReport", "report"}, {"gameSystemBind", "bind"},
};

// Finds who receives a small service's answer: the exact table first, then the start of the method
// name. "getChatList" gives "hbgroup" and so HbGroupManager. Null means the method belongs to none
// of these services; the user-data methods are such a case and are answered elsewhere.
const ServiceAnswerTarget* ServiceOf(std::string_view method) {
    std::string_view prefix;
    for (const auto& [name, service] : kServiceMethods)
        if (method == name) prefix = service;
    if (prefix.empty()) {
        // rfind with position 0 tests only the start of the name. The test is case-sensitive:
        // methods begin with "netCash", while the service key is "netcash".
        if (method.rfind("invite", 0) == 0) prefix = "invite";
        else if (method.rfind("netCash", 0) == 0) prefix = "netcash";
        else if (method.rfind("pvp", 0) == 0) prefix = "pvp";
    }
    for (const ServiceAnswerTarget& t : kServiceAnswers)
        if (prefix == t.prefix) return &t;
    return nullptr;
}

// The catalogue has checked the types, so these only read.
std::string Text(const JavaArgs& args, size_t i) {
    // A missing argument or one of another type reads as an empty string instead of throwing.
    if (i < args.size())
        if (const auto* s = std::get_if<std::string>(&args[i])) return *s;
    return {};
}

std::int32_t Int(const JavaArgs& args, size_t i) {
    if (i < args.size())
        if (const auto* v = std::get_if<std::int32_t>(&args[i])) return *v;
    return 0;
}

// Uses find so that asking for an unknown key neither adds it to the configuration nor fails. With
// the default values "zdcp" gives "40" and an unlisted key gives "".
std::string Lookup(const std::map<std::string, std::string>& table, const std::string& key) {
    auto it = table.find(key);
    return it == table.end() ? std::string() : it->second;
}

// The neutral result for a method that the catalogue accepts but that has no handler, so such a
// call still succeeds with the type the caller asked for.
CallResult DefaultFor(JavaType type) {
    switch (type) {
        case JavaType::Void: return CallResult::Void();
        case JavaType::Bool: return CallResult::Bool(false);
        case JavaType::Int: return CallResult::Int(0);
        case JavaType::Text: return CallResult::Text("");
    }
    return CallResult::Void();
}

// Calls made while there is no world are recorded with frame 0.
std::int64_t FrameNow() {
    engine::World* w = engine::World::Current();
    return w ? w->FrameCount() : 0;
}

}  // namespace

// The handlers capture this object and fetch configuration values only when called, so building
// them needs nothing from config_ beyond its being a member.
AndroidKitStandIn::AndroidKitStandIn(AndroidKitConfig config) : config_(std::move(config)) { BuildHandlers(); }

AndroidKitStandIn::~AndroidKitStandIn() = default;

// Returns the same object that it installs, so the caller can script answers and look at the
// recorded calls of the kit in use.
std::shared_ptr<AndroidKitStandIn> AndroidKitStandIn::InstallFromFile(const std::filesystem::path& configFile) {
    auto kit = std::make_shared<AndroidKitStandIn>(AndroidKitConfig::FromFile(configFile));
    engine::AndroidHost::Install(kit);
    return kit;
}

bool AndroidKitStandIn::HasClass(std::string_view className) const {
    // The emptiness test matters: without it an empty class name would match an empty bridgeClass,
    // which stands for a build that has no bridge.
    return !config_.bridgeClass.empty() && className == config_.bridgeClass;
}

CallResult AndroidKitStandIn::CallStatic(std::string_view className, std::string_view method, const JavaArgs& args,
                                         JavaType result) {
    return Dispatch(false, className, method, args, result);
}

CallResult AndroidKitStandIn::CallActivity(std::string_view method, const JavaArgs& args, JavaType result) {
    return Dispatch(true, {}, method, args, result);
}

CallResult AndroidKitStandIn::Dispatch(bool onActivity, std::string_view className, std::string_view method,
                                       const JavaArgs& args, JavaType result) {
    // Recorded before any check, so refused calls also appear in CallCount and LastCall.
    calls_.push_back({onActivity, std::string(className), std::string(method), args, result, FrameNow()});
    // A missing target is reported before the method is looked at, so with the activity switched
    // off even an unknown method gives NoTarget.
    if (onActivity ? !config_.activity : !HasClass(className)) {
        engine::Log::ErrorF("Kit: no {} for {}", onActivity ? "activity" : "class " + std::string(className), method);
        return CallResult::Failed(engine::CallStatus::NoTarget);
    }
    const KitMethod* m = KitCatalogue::Find(method);
    const std::string signature = engine::JavaSignature(args);
    const char resultLetter = engine::JavaResultLetter(result);
    // The place is checked in one direction only: an activity method is refused on the bridge
    // class, while the activity takes every catalogued method. That lets a build without a bridge
    // class send everything to the activity. Argument types and result type must fit as well.
    if (!m || (m->where == KitMethod::Where::Activity && !onActivity) || !m->Accepts(signature, resultLetter)) {
        engine::Log::ErrorF("Kit: no method {}({}) returning {} on the {}", method, signature, resultLetter,
                            onActivity ? "activity" : "bridge class");
        return CallResult::Failed(engine::CallStatus::NoSuchMethod);
    }
    // Searched by the catalogue's name. The handler sees only the arguments, because the result
    // type was already checked by Accepts.
    if (auto it = handlers_.find(m->name); it != handlers_.end()) return it->second(args);
    return DefaultFor(result);
}

// Queues one message to an object of the world. The caller passes the text that suits the script's
// outcome; timing and delay come from the script.
void AndroidKitStandIn::Answer(const std::string& objectName, const std::string& method, std::string text,
                               const AnswerScript& script) {
    if (script.timing == AnswerTiming::Never) return;
    // A scripted text replaces the whole computed message, JSON answers included, so it must
    // already have the form the receiver expects.
    if (script.text) text = *script.text;
    // Everything is captured by value because this runs after the caller has returned. The world
    // is looked up at that moment, so the answer goes to whichever world is current then, and is
    // dropped if there is none.
    auto send = [objectName, method, text = std::move(text)] {
        if (engine::World* w = engine::World::Current()) w->SendMessage(objectName, method, text);
    };
    if (!pump_.After(script.DelayFrames(), std::move(send)))
        engine::Log::WarningF("Kit: no world to answer {}.{}; dropped", objectName, method);
}

// A position's own setting wins in both directions: it can be ready while advertsReady is false,
// and the reverse. Unlisted positions use the kit-wide value.
bool AndroidKitStandIn::AdvertReady(const std::string& position) const {
    auto it = config_.advertPositions.find(position);
    if (it != config_.advertPositions.end() && it->second.ready) return *it->second.ready;
    return config_.advertsReady;
}

// Returns a copy, so the timing change below leaves the configuration as it was. That change
// covers scripts set through ScriptAdvert, which stores "never" unaltered.
AnswerScript AndroidKitStandIn::AdvertScript(const std::string& position) const {
    auto it = config_.advertPositions.find(position);
    AnswerScript s =
        it != config_.advertPositions.end() && it->second.answer ? *it->second.answer : config_.advertAnswer;
    if (s.timing == AnswerTiming::Never) s.timing = AnswerTiming::Later;  // an open is always answered
    return s;
}

void AndroidKitStandIn::OpenAdvert(const std::string& position) {
    AnswerScript script = AdvertScript(position);
    // An advert that is not ready overrides the scripted outcome but keeps the scripted delay, so
    // the refusal arrives as late as a result would.
    AnswerOutcome outcome = AdvertReady(position) ? script.outcome : AnswerOutcome::NotReady;
    // Success gives 0, failure 1 and not ready -1. The reward is separate: rewardStatus is 1 for
    // success and 0 for both others.
    const int adResult = outcome == AnswerOutcome::Success ? 0 : outcome == AnswerOutcome::Failure ? 1 : -1;
    // A scripted text stands for the whole exchange, so no start message is sent with it.
    if (config_.sendAdStart && !script.text) {
        // The start-of-play answer comes first, at the latest together with the result.
        AnswerScript start = AnswerScript::NowWith(AnswerOutcome::Success);
        // Tells whether play began, not whether it succeeded: a position "p" that fails later
        // still gets "true#p", and only one that is not ready gets "false#p".
        Answer(kAdManager, "AdStart", (outcome == AnswerOutcome::NotReady ? "false#" : "true#") + position, start);
    }
    nlohmann::json answer = {
        {"palatformName", "desktop"},
        {"msg", outcome == AnswerOutcome::Success ? "" : AnswerOutcomeName(outcome)},
        {"adName", position},
        {"adType", "video"},
        {"adSourceType", "standin"},
        {"adResult", adResult},
        {"code", 0},
        {"ecpm", 0},
        {"isPlayAgain", 1},
        {"rewardStatus", outcome == AnswerOutcome::Success ? 1 : 0},
        {"tradeId", ""},
        {"sid", ""},
        {"openType", ""},
        {"status", 0},
    };
    // Written on one line. With the replace handler, invalid UTF-8 in the position name becomes a
    // replacement character; the default handler would throw.
    Answer(kAdManager, "VideoCallBack", answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), script);
    // An advert that plays covers the screen until it is answered, as on the phone; the
    // banner is a strip the kit keeps to itself.
    if (outcome != AnswerOutcome::NotReady && position != "banner") {
        // The prefix keeps this overlay's name apart from those that openYsAd uses for the same
        // position.
        const std::string overlay = kPlayingPrefix + position;
        nativeAds_.Open(overlay, engine::Screen::Width(), engine::Screen::Height(), 0, 0);
        // Uses the same delay as the result above, so the cover is taken away in step with the
        // answer.
        pump_.After(script.DelayFrames(), [this, overlay] { nativeAds_.Close(overlay); });
    }
}

// Sets the answer for later calls of one method. Names are checked against the methods that answer
// by message; one that returns its value directly is only logged.
void AndroidKitStandIn::ScriptAnswer(std::string_view method, AnswerScript script) {
    if (method == "initGameConfig") config_.gameConfigAnswer = script;
    else if (method == "openAd") {
        // Only the timing is changed here; the script's own frame count, outcome and text are
        // kept.
        if (script.timing == AnswerTiming::Never) {
            engine::Log::Warning("Kit: an advert open is always answered; \"never\" ignored");
            script.timing = AnswerTiming::Later;
        }
        // This is the kit-wide answer: a position with its own answer, from the file or from
        // ScriptAdvert, keeps using that one.
        config_.advertAnswer = script;
    } else if (method == "login") config_.loginAnswer = script;
    else if (method == "getUserInfo") config_.userInfoAnswer = script;
    else if (method == "openWxCustomer") config_.wxCustomerAnswer = script;
    else if (IsServiceAnswered(method)) serviceAnswers_[std::string(method)] = script;
    else engine::Log::WarningF("Kit: {} has no scripted answer", method);
}

void AndroidKitStandIn::ScriptAdvert(std::string_view position, std::optional<bool> ready,
                                     std::optional<AnswerScript> answer) {
    // Creates the position when it is new. An argument left empty keeps the earlier setting, so
    // two calls can set readiness and answer separately.
    KitAdvertPosition& p = config_.advertPositions[std::string(position)];
    if (ready) p.ready = ready;
    if (answer) p.answer = answer;
}

// Decides both which names ScriptAnswer takes as service methods and which catalogue methods
// BuildHandlers connects to AnswerService, so the two stay in agreement.
bool AndroidKitStandIn::IsServiceAnswered(std::string_view method) {
    if (ServiceOf(method)) return true;
    for (const auto& [name, action] : kUserDataActions)
        if (method == name) return true;
    return false;
}

// An answer scripted for this very method wins; the others share the configured service answer.
AnswerScript AndroidKitStandIn::ServiceScript(const std::string& method) const {
    auto it = serviceAnswers_.find(method);
    return it != serviceAnswers_.end() ? it->second : config_.serviceAnswer;
}

void AndroidKitStandIn::AnswerService(const std::string& method) {
    const AnswerScript script = ServiceScript(method);
    // Any outcome other than success counts as unavailable, "not ready" included.
    const bool ok = script.outcome == AnswerOutcome::Success;
    if (const ServiceAnswerTarget* target = ServiceOf(method)) {
        // The method name goes back in the answer because all methods of a service share one
        // handler on the receiving side. The data member is a string that holds JSON text, not a
        // nested object.
        const nlohmann::json answer = {{"method", method},
                                       {"code", ok ? 0 : 1},
                                       {"msg", ok ? "" : "unavailable on desktop"},
                                       {"data", ok ? "{}" : ""}};
        Answer(target->objectName, target->handler,
               answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), script);
        return;
    }
    // These answers are action, success and data joined by '#': "getMailConfig" gives
    // "mail#true#{}" or "mail#false#". Two methods share the action "login", so the receiver
    // cannot tell them apart by it.
    for (const auto& [name, action] : kUserDataActions)
        if (method == name) {
            Answer(kCoreManager, "ReportUserDataCallBack", std::string(action) + (ok ? "#true#{}" : "#false#"), script);
            return;
        }
}

int AndroidKitStandIn::CallCount(std::string_view method) const {
    int n = 0;
    // Adds 1 for each match, since a true comparison converts to 1. Bridge and activity calls are
    // counted together.
    for (const AndroidKitCall& c : calls_) n += c.method == method;
    return n;
}

const AndroidKitCall* AndroidKitStandIn::LastCall(std::string_view method) const {
    // Walks from the newest record back, so the first match is the latest call; null means the
    // method has not been called.
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->method == method) return &*it;
    return nullptr;
}

// Fills the table that Dispatch searches. Keys must be catalogue names, because Dispatch looks
// there first and refuses a name it does not find, whatever handler is stored here.
void AndroidKitStandIn::BuildHandlers() {
    // Fixes its string when the table is built, so it suits constants only. Values that scripts or
    // the configuration can set are read through this instead.
    auto text = [](std::string s) { return [s = std::move(s)](const JavaArgs&) { return CallResult::Text(s); }; };
    auto& h = handlers_;

    // Core values and switches.
    h["getChannel"] = [this](const JavaArgs&) { return CallResult::Text(config_.channel); };
    h["getConfigValue"] = [this](const JavaArgs& a) {
        return CallResult::Text(Lookup(config_.configValues, Text(a, 0)));
    };
    h["getCustomSwitch"] = [this](const JavaArgs& a) {
        return CallResult::Text(Lookup(config_.customSwitches, Text(a, 0)));
    };
    h["getConfigZentroValue"] = [this](const JavaArgs& a) {
        return CallResult::Text(Lookup(config_.vendorValues, Text(a, 0)));
    };
    h["getAppName"] = [this](const JavaArgs&) { return CallResult::Text(config_.appName); };
    h["getPkgName"] = [this](const JavaArgs&) { return CallResult::Text(config_.packageName); };
    h["getVerName"] = [this](const JavaArgs&) { return CallResult::Text(config_.versionName); };
    // No device identifier is ever read on desktop: every identifier answers "".
    for (const char* id : {"getPrjid", "getAppid", "getLsn", "getUuid", "getImsi", "getImei", "getOaid", "getAndroidId",
                           "getAppkey", "getJqid", "getBuyChannel", "getBuyUserId"})
        h[id] = text("");
    h["getNetState"] = [this](const JavaArgs&) { return CallResult::Int(config_.netState); };
    h["getAuditSwitch"] = [this](const JavaArgs&) { return CallResult::Bool(config_.auditSwitch); };
    // Gives the text back unchanged; no words are filtered on desktop.
    h["wordFilter"] = [](const JavaArgs& a) { return CallResult::Text(Text(a, 0)); };

    h["initGameConfig"] = [this](const JavaArgs&) {
        // The outcome is turned into the text the receiver gets: "0" for success, "1" for failure,
        // "-1" for not ready. By default "0" follows two frames after the call, which itself
        // returns at once.
        const AnswerOutcome o = config_.gameConfigAnswer.outcome;
        Answer(kCoreManager, "GetGameConfigCallBack",
               o == AnswerOutcome::Success   ? "0"
               : o == AnswerOutcome::Failure ? "1"
                                             : "-1",
               config_.gameConfigAnswer);
        return CallResult::Void();
    };

    // Pages.
    auto agreement = [this](const JavaArgs&) {
        pages_.Open(config_.agreementPage, config_.pageFolder);
        return CallResult::Void();
    };
    h["openUserAgreementByWeb"] = agreement;
    h["openUserAgreement"] = agreement;
    h["openUserAgreementNoCompany"] = agreement;
    h["openPrivacyPolicy"] = [this](const JavaArgs&) {
        pages_.Open(config_.privacyPage, config_.pageFolder);
        return CallResult::Void();
    };
    auto url = [this](const JavaArgs& a) {
        // Takes the address from the caller but resolves it against the same folder as the legal
        // pages.
        pages_.Open(Text(a, 0), config_.pageFolder);
        return CallResult::Void();
    };
    h["openUrl"] = url;
    h["openInnerUrl"] = url;

    // Erases during the call itself and sends no message afterwards.
    h["closeAccount"] = [](const JavaArgs&) {
        LocalAccountEraser::Erase();
        return CallResult::Void();
    };
    h["showQVDebugDialog"] = [](const JavaArgs&) {
        engine::Log::Info("Kit: the debug dialog has nothing to show on desktop");
        return CallResult::Void();
    };

    // Tool.
    h["applicationExit"] = [](const JavaArgs&) {
        engine::Application::RequestQuit("applicationExit");
        return CallResult::Void();
    };
    h["showToast"] = [](const JavaArgs& a) {
        engine::Log::InfoF("Kit toast: {}", Text(a, 0));
        return CallResult::Void();
    };

    // Adverts.
    h["isAdReady"] = [this](const JavaArgs& a) { return CallResult::Bool(AdvertReady(Text(a, 0))); };
    h["openAd"] = [this](const JavaArgs& a) {
        OpenAdvert(Text(a, 0));
        return CallResult::Void();
    };
    h["openYsAd"] = [this](const JavaArgs& a) {
        // Name first, then four numbers in the order OpenAdvert uses: width, height and the two it
        // passes as 0. A missing number reads as 0.
        nativeAds_.Open(Text(a, 0), Int(a, 1), Int(a, 2), Int(a, 3), Int(a, 4));
        return CallResult::Void();
    };
    h["closeAd"] = [this](const JavaArgs& a) {
        nativeAds_.Close(Text(a, 0));
        return CallResult::Void();
    };
    // True whatever the position or configuration; whether an advert can play is told by isAdReady
    // alone.
    h["isAdBeOpenInLevel"] = [](const JavaArgs&) { return CallResult::Bool(true); };
    h["isAdTypeExist"] = [](const JavaArgs&) { return CallResult::Bool(true); };
    h["getVideoLimitOpenNum"] = [this](const JavaArgs&) { return CallResult::Int(config_.videoLimitOpenNum); };
    h["getNativeData"] = [this](const JavaArgs&) { return CallResult::Text(config_.nativeData); };
    h["getBannerHeight"] = [this](const JavaArgs&) { return CallResult::Int(config_.bannerHeight); };
    h["setHideAdFlag"] = [this](const JavaArgs& a) {
        // Remembered so that getHideAdFlag can return it; the advert handlers here do not consult
        // it.
        hideAdFlag_ = Int(a, 0);
        return CallResult::Void();
    };
    h["getHideAdFlag"] = [this](const JavaArgs&) { return CallResult::Int(hideAdFlag_); };

    // Payment hooks.
    h["isSupportExit"] = [this](const JavaArgs&) { return CallResult::Bool(config_.exitDialog); };
    // Does nothing while exitDialog is off, in agreement with isSupportExit, which reports the
    // same switch.
    h["openExitGame"] = [this](const JavaArgs&) {
        // The kit's exit dialog: on desktop it stands for a confirmed exit.
        if (config_.exitDialog) engine::Application::RequestQuit("exit dialog");
        return CallResult::Void();
    };
    h["isMoreGameBtn"] = [this](const JavaArgs&) { return CallResult::Bool(config_.moreGames); };
    h["openMoreGame"] = [](const JavaArgs&) {
        engine::Log::Info("Kit: more games has nothing to show on desktop");
        return CallResult::Void();
    };

    // Social.
    h["login"] = [this](const JavaArgs&) {
        // Two results only: "not ready" is sent as "false", just like a failure.
        Answer(kSocialManager, "LoginCallBack",
               config_.loginAnswer.outcome == AnswerOutcome::Success ? "true" : "false", config_.loginAnswer);
        return CallResult::Void();
    };
    h["getUserInfo"] = [this](const JavaArgs&) {
        const bool ok = config_.userInfoAnswer.outcome == AnswerOutcome::Success;
        // The message is a JSON part and a success part joined by '#'. On failure the JSON part is
        // empty, which leaves "#false".
        Answer(kSocialManager, "GetUserInfoCallBack",
               ok ? R"({"openid":"","accesstoken":"","nickname":"Player","headimgUrl":""}#true)" : "#false",
               config_.userInfoAnswer);
        return CallResult::Void();
    };
    h["openWxCustomer"] = [this](const JavaArgs&) {
        // All three outcomes are told apart here, each with its own code and words; "not ready"
        // becomes the "too old" answer.
        const AnswerOutcome o = config_.wxCustomerAnswer.outcome;
        Answer(kSocialManager, "WxConsumerCallBack",
               o == AnswerOutcome::Success   ? "1000#ok"
               : o == AnswerOutcome::Failure ? "1001#not installed"
                                             : "1002#too old",
               config_.wxCustomerAnswer);
        return CallResult::Void();
    };

    // The small services and the user-data family: answered, by default as unavailable.
    for (const KitMethod& m : KitCatalogue::Methods())
        if (IsServiceAnswered(m.name))
            h[m.name] = [this, name = m.name](const JavaArgs&) {
                // The name is kept in the handler because one function serves all these methods
                // and needs it to choose receiver, script and message form.
                AnswerService(name);
                return CallResult::Void();
            };

    // Host flags of the activity.
    for (const char* flag : {"ISDEBGMENU", "IsPingCe", "LOGENABLE", "GetEmailVivo", "GetEmailOppo", "GETDRIVINGAD"})
        h[flag] = [this, flag](const JavaArgs&) {
            // The captured pointer refers to a string literal, so it stays valid after the loop. A
            // name listed here but unknown to ByName would answer false.
            return CallResult::Bool(config_.Flags().ByName(flag).value_or(false));
        };
    // Kept out of the loop because it returns text, while the flags above return a Bool.
    h["DebugVersions"] = [this](const JavaArgs&) { return CallResult::Text(config_.Flags().DebugVersions()); };
}

}  // namespace kits
