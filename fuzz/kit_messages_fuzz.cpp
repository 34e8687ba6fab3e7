// The Chinese-market kit's answers come from outside the game: every handler must take any
// bytes. The first byte picks the handler (core, social, advert, payment and the small
// services' answers, and the kit's XML asset text), the rest is the answer text; callbacks wait
// in every slot so the decoders run all the way through. The records read from an answer must
// write back as valid JSON that reads back to the same record, whatever their texts hold.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/ad/ADManager.h"
#include "bridge/ad/ADParam.h"
#include "bridge/cash/CashManager.h"
#include "bridge/cash/HbGroupManager.h"
#include "bridge/cash/InviteManager.h"
#include "bridge/cash/NetCashManager.h"
#include "bridge/cash/PvpManager.h"
#include "bridge/core/CoreManager.h"
#include "bridge/core/CoreRecords.h"
#include "bridge/pay/PayManager.h"
#include "bridge/social/SocialManager.h"
#include "bridge/social/SocialTypes.h"
#include "bridge/util/XML.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// The world is a member, so it is fully built before the constructor body asks for the managers.
// The pointers are stored once and reused by every input, which means whatever a manager keeps
// from one answer is still there for the next.
struct Harness {
    engine::World world;
    Kp::CoreManager* core = nullptr;
    Kp::SocialManager* social = nullptr;
    Kp::ADManager* ad = nullptr;
    Kp::PayManager* pay = nullptr;
    Kp::CashManager* cash = nullptr;
    Kp::HbGroupManager* group = nullptr;
    Kp::InviteManager* invite = nullptr;
    Kp::NetCashManager* netCash = nullptr;
    Kp::PvpManager* pvp = nullptr;
    Harness() {
        engine::Log::SetConsoleEnabled(false);
        core = Kp::CoreManager::Instance();
        social = Kp::SocialManager::Instance();
        ad = Kp::ADManager::Instance();
        pay = Kp::PayManager::Instance();
        cash = Kp::CashManager::Instance();
        group = Kp::HbGroupManager::Instance();
        invite = Kp::InviteManager::Instance();
        netCash = Kp::NetCashManager::Instance();
        pvp = Kp::PvpManager::Instance();
    }
    // Runs before each input, because the managers outlive a single run and a handler may have
    // used up or changed its slots. Single slots are simply overwritten; the lists filled with
    // push_back are emptied first.
    void Arm() {
        // A generic lambda that takes any number of arguments of any type, so this one object
        // converts to every callback type below, whatever its signature. It ignores what it is
        // given: a run tests the decoding, not the decoded values.
        auto any = [](auto&&...) {};
        Kp::CoreManager& c = *core;
        // Without these clears the push_back calls below would add one more callback per action
        // with every input, and a long fuzzing run would grow slower and larger.
        c.dicFunc.clear();
        c.dicQuestionFunc.clear();
        c.dicSurveyFunc.clear();
        c.reportUserDataCallback.clear();
        c.getGameConfigCallFun = any;
        c.getIntegralReportCallFun = any;
        c.getMobliePointsCallFun = any;
        c.getIntegralCallFun = any;
        c.integralOutOrderIdCallFun = any;
        c.cdKeyCallFun = any;
        c.apkUpdateCallback = any;
        c.pushConfigCallBack = any;
        c.navigateCallFun = any;
        c.navigateCompleteFun = any;
        c.dataCallFun = any;
        c.authCertifyCallBack = any;
        c.gameClubCallBack = any;
        c.feedbackCallBack = any;
        c.msgSecCheckCallBack = any;
        c.requestPermissionCallBack = any;
        c._locCallBack = any;
        for (const char* key : {"3", "4", "5", "6", "7"}) c.SetIntegralV2Callback(key, any);
        // The same three actions are armed in both the question and the survey table, so either
        // handler finds a callback for them.
        for (const char* action : {"close", "queryPopList", "downComplete"}) {
            c.dicQuestionFunc[action].push_back(any);
            c.dicSurveyFunc[action].push_back(any);
        }
        for (const char* action : {"update", "getinfo", "login", "report", "mail"})
            c.reportUserDataCallback[action].push_back(any);
        social->_loginCallFun = any;
        social->_getUserInfoCallFun = any;
        social->_wxConsumerCallFun = any;
        social->_interactiveCallFun = any;
        // A waiting advert under a few names, so an answer that decodes reaches a callback.
        Kp::ADManager& a = *ad;
        // Emptied for the same reason as the core tables: each input starts with just the five
        // positions added below, with nothing left from an earlier answer.
        a.callFunDt.clear();
        a.msgCallFunDt.clear();
        a.callOnShowFunDt.clear();
        // Each position gets all three kinds of callback, so the choice of advert handler does not
        // decide whether a name is known. The empty name is there for an answer whose position is
        // an empty text.
        for (const char* position : {"", "a", "banner", "coin_mfzs", "NONE"}) {
            a.AddCallBackFun(position, any);
            a.AddMsgCallBackFun(position, any);
            a.AddPlayCallBackFun(position, any);
        }
        a.SetCoolSplashCallBack(any);
        a.RegisterAdClickedCallFun(any);
        pay->_payCallFun = any;
        pay->_inventoryCallFun = any;
        pay->orderCallback.clear();
        for (const char* action : {"generate", "consume", "query", "shipped"})
            pay->orderCallback[action].push_back(any);
        // A request waiting under a few methods of each small service, the right ones and not.
        for (const char* method : {"", "getCashConfig", "getChatList", "inviteGetInfo", "netCashLogin", "pvpLogin"}) {
            // All five services get the same six names, so each has both its own method and the
            // methods of the others waiting.
            cash->waiting.Add(method, any);
            group->waiting.Add(method, any);
            invite->waiting.Add(method, any);
            netCash->waiting.Add(method, any);
            pvp->waiting.Add(method, any);
        }
    }
};

}  // namespace

// Written, read and written again: the same valid JSON both times.
template <class R>
void RoundTrip(const nlohmann::json& doc) {
    // The first pass turns the foreign document into a record and its text. Only this text is
    // compared later, never the incoming document, so fields that the record does not keep are no
    // failure.
    const std::string written = R::FromJson(doc, "fuzz").ToString();
    // Checked before the parse below, which throws on invalid text; a record that writes broken
    // JSON therefore stops here, at its own trap.
    if (!nlohmann::json::accept(written)) __builtin_trap();
    const std::string again = R::FromJson(nlohmann::json::parse(written), "fuzz").ToString();
    // Comparing the texts needs no equality operator on R, and it covers exactly the fields that
    // ToString writes.
    if (again != written) __builtin_trap();
}

void RoundTripRecords(const std::string& text) {
    // The false turns exceptions off: bad text gives a discarded value, which is not an object and
    // so leaves at the next line. An input of [1] parses but leaves there too, while {} goes
    // through every record type.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return;
    RoundTrip<Kp::ServiceInfo>(doc);
    RoundTrip<Kp::UpdateInfo>(doc);
    RoundTrip<Kp::Error>(doc);
    RoundTrip<Kp::SocialUserInfo>(doc);
    RoundTrip<Kp::GameSystemShareInfo>(doc);
    RoundTrip<Kp::PrivacyConfig>(doc);
    RoundTrip<Kp::GameClubBase>(doc);
    // This record is built from the raw text instead of the parsed document, and may come back
    // empty, which is accepted. Only the validity of its JSON is checked, with no second read.
    if (const auto p = Kp::ADParam::FromAnswer(text, false))
        if (!nlohmann::json::accept(p->ToString())) __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first call and kept for the life of the process, so the managers are looked up
    // once and not per input.
    static Harness h;
    // An empty input has no selector byte, and size - 1 below would wrap round to a huge length.
    if (size == 0) return 0;
    // Built with an explicit length, so zero bytes inside the input stay in the text. An input of
    // one byte gives an empty answer.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Must come before the switch, or the handler would run with the slots as the previous input
    // left them.
    h.Arm();
    Kp::CoreManager& c = *h.core;
    Kp::SocialManager& s = *h.social;
    Kp::ADManager& a = *h.ad;
    // The remainder folds all 256 byte values onto 40 choices: byte 77 gives 37, the record round
    // trip, and byte 255 gives 15. The values 31 and 39 have no case of their own and take the
    // default branch.
    switch (data[0] % 40) {
        case 0: c.GetGameConfigCallBack(text); break;
        case 1: c.GetIntegralDataCallBack(text); break;
        case 2: c.IntegralOutOrderIdCallBack(text); break;
        case 3: c.GetQuestionDataCallBack(text); break;
        case 4: c.CDKeyCallBack(text); break;
        case 5: c.GetSurveyDataCallBack(text); break;
        case 6: c.ApkUpdateCallBack(text); break;
        case 7: c.ReportUserDataCallBack(text); break;
        case 8: c.PushConfigCallBack(text); break;
        case 9: c.NavigateToMiniProgramCallBack(text); break;
        case 10: c.DataCallBack(text); break;
        case 11: c.AuthCertifyCallBack(text); break;
        case 12: c.GameClubCallBack(text); break;
        case 13: c.FeedbackCallBack(text); break;
        case 14: c.MsgSecCheckCallBack(text); break;
        case 15: c.RequestPermissionsCallBack(text); break;
        case 16: c.LocationCallBack(text); break;
        case 17: s.LoginCallBack(text); break;
        case 18: s.GetUserInfoCallBack(text); break;
        case 19: s.WxConsumerCallBack(text); break;
        case 20: s.InteractiveCallBack(text); break;
        // This case and the next differ only in the second argument, so the fuzzer can reach the
        // decoder in both modes.
        case 21: (void)Kp::ADParam::FromAnswer(text); break;
        case 22: (void)Kp::ADParam::FromAnswer(text, false); break;
        case 23: a.VideoCallBack(text); break;
        case 24: a.MsgCallBack(text); break;
        case 25: a.AdStart(text); break;
        case 26: a.CoolSplashCallBack(text); break;
        case 27: h.pay->PayCheckCallBack(text); break;
        case 28: h.pay->OrderCheckCallBack(text); break;
        case 29: (void)Kp::FeeItem::FromJson(text); break;
        // The path mixes both kinds of slash, and the date conversion runs on whatever the lookup
        // returns, also when the document has no such elements.
        case 30: (void)Kp::Extend::XML::Parse(text, "fuzz.xml").Get("a/b\\c").asDateTime(); break;
        case 32: h.cash->OnInfoAnswer(text); break;
        case 33: h.group->OnInfoAnswer(text); break;
        case 34: h.invite->OnInfoAnswer(text); break;
        case 35: h.netCash->OnInfoAnswer(text); break;
        case 36: h.pvp->OnInfoAnswer(text); break;
        case 37: RoundTripRecords(text); break;
        // The same handler as case 7, so this one is picked twice as often as a handler with a
        // single case.
        case 38: c.ReportUserDataCallBack(text); break;
        default:
            // The points list is kept between answers: feed one, then report it.
            c.GetIntegralDataCallBack("1#" + text);
            // The call above puts "1#" in front of the input, so the text abc arrives as 1#abc and
            // the fuzzer need not find that prefix itself. No callback is passed for the report.
            c.ReportIntegralAll(nullptr);
            break;
    }
    // Zero tells libFuzzer that the input ran normally; failures show as a trap or a crash, never
    // through this value.
    return 0;
}
