// The Chinese-market kit's answers come from outside the game: every handler must take any
// bytes. The first byte picks the handler (core, social, advert and payment answers, and the
// kit's XML asset text), the rest is the answer text; callbacks wait in every slot so the
// decoders run all the way through.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bridge/ad/ADManager.h"
#include "bridge/ad/ADParam.h"
#include "bridge/core/CoreManager.h"
#include "bridge/pay/PayManager.h"
#include "bridge/social/SocialManager.h"
#include "bridge/util/XML.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

struct Harness {
    engine::World world;
    Kp::CoreManager* core = nullptr;
    Kp::SocialManager* social = nullptr;
    Kp::ADManager* ad = nullptr;
    Kp::PayManager* pay = nullptr;
    Harness() {
        engine::Log::SetConsoleEnabled(false);
        core = Kp::CoreManager::Instance();
        social = Kp::SocialManager::Instance();
        ad = Kp::ADManager::Instance();
        pay = Kp::PayManager::Instance();
    }
    void Arm() {
        auto any = [](auto&&...) {};
        Kp::CoreManager& c = *core;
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
        a.callFunDt.clear();
        a.msgCallFunDt.clear();
        a.callOnShowFunDt.clear();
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
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness h;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    h.Arm();
    Kp::CoreManager& c = *h.core;
    Kp::SocialManager& s = *h.social;
    Kp::ADManager& a = *h.ad;
    switch (data[0] % 32) {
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
        case 21: (void)Kp::ADParam::FromAnswer(text); break;
        case 22: (void)Kp::ADParam::FromAnswer(text, false); break;
        case 23: a.VideoCallBack(text); break;
        case 24: a.MsgCallBack(text); break;
        case 25: a.AdStart(text); break;
        case 26: a.CoolSplashCallBack(text); break;
        case 27: h.pay->PayCheckCallBack(text); break;
        case 28: h.pay->OrderCheckCallBack(text); break;
        case 29: (void)Kp::FeeItem::FromJson(text); break;
        case 30: (void)Kp::Extend::XML::Parse(text, "fuzz.xml").Get("a/b\\c").asDateTime(); break;
        default:
            // The points list is kept between answers: feed one, then report it.
            c.GetIntegralDataCallBack("1#" + text);
            c.ReportIntegralAll(nullptr);
            break;
    }
    return 0;
}
