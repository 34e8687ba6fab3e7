/*
 * Feeds malformed and borderline answer texts to the core manager, the social manager and the
 * advert record, and checks what reaches the waiting callbacks. A request is made first, so that a
 * callback is waiting, and then the answer is delivered: by world message, by calling the answer
 * method directly, or by the scripted kit. An answer may be dropped, reported as a failure, or
 * delivered with defaults in place of the members that do not fit. The "#" sign separates the
 * parts of many of these texts.
 */
#include <gtest/gtest.h>

#include "bridge/BridgeTestSupport.h"
#include "bridge/ad/ADParam.h"
#include "bridge/core/CoreManager.h"
#include "bridge/social/SocialManager.h"

using bridge_test::BridgeTest;
using bridge_test::kDt;
using Kp::ADParam;
using Kp::ADResult;
using Kp::CoreManager;
using Kp::SocialManager;

namespace {

// Every core answer with texts that are not what its format says: each is logged or simply
// dropped, nothing crashes, and a callback waiting for a well-formed answer keeps waiting.
TEST_F(BridgeTest, MalformedCoreAnswersAreLoggedAndIgnored) {
    CoreManager* core = CoreManager::Instance();
    int called = 0;
    // Takes any list of arguments, so one counter serves callbacks of different signatures.
    auto count = [&](auto&&...) { ++called; };
    // These requests put callbacks in place before the bad answers arrive; without them a count of
    // zero would prove nothing.
    core->UseCDKey("k", count);
    core->getProductData(count);
    core->openQuestionH5("w", count);
    core->reportUserData("i", "{}", count);
    core->AuthCertify("n", "i", count);
    core->GetLocationInfo(count);
    core->RequestPermission({"p"}, count);
    core->SetApkUpdateInfoCallBack(count);
    core->SetPushConfigCallBack(count);
    core->GetIntegralData(count);

    // Each pair is the answer method and the text sent to it. Some texts fail in a subtle way:
    // "1#[1,2]" carries valid JSON that is an array and not an object, and 99999999999 is all
    // digits but above 2147483647, the largest 32-bit integer.
    const std::pair<const char*, const char*> bad[] = {
        {"CDKeyCallBack", "gift#1"},           // too few parts
        {"CDKeyCallBack", "gift#one#detail"},  // not an integer
        {"GetIntegralDataCallBack", "3"},      // no JSON part
        {"GetIntegralDataCallBack", "x#{}"},   // type not an integer
        {"GetIntegralDataCallBack", "1#not json"},
        {"GetIntegralDataCallBack", "1#[1,2]"},
        {"GetIntegralDataCallBack", "99999999999#{}"},
        {"GetQuestionDataCallBack", "close"},
        {"ReportUserDataCallBack", "update#true"},
        {"AuthCertifyCallBack", "a#b#c"},
        {"AuthCertifyCallBack", "1#2"},
        {"LocationCallBack", "success"},
        {"LocationCallBack", "success#{bad"},
        {"RequestPermissionsCallBack", "{\"status\": \"zero\""},
        {"ApkUpdateCallBack", "[\"not an object\"]"},
        {"PushConfigCallBack", "{\"bannerList\": 5"},
        {"GetQuestionDataCallBack", "nosuchaction#1"},
        {"NavigateToMiniProgramCallBack", "#"},
        {"MsgSecCheckCallBack", ""},
        {"IntegralOutOrderIdCallBack", ""},
    };
    // Made after the requests, so that anything they log themselves is not counted.
    engine::LogCapture log;
    for (const auto& [method, text] : bad) world.SendMessage("CoreManager", method, text);
    world.Step(kDt);
    EXPECT_EQ(called, 0);
    // A lower bound and not an exact count: of the 20 texts some may be dropped without a warning,
    // but none may be logged as an error.
    EXPECT_GE(log.CountLevel(engine::LogLevel::Warning), 14);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);

    // Wrong member types keep the defaults; the record is still delivered.
    std::vector<Kp::Permission> got;
    core->RequestPermission({"p"}, [&](bool, const Kp::Permission& p) { got.push_back(p); });
    // Calls the answer method directly, so the result can be checked without a step. The text "0"
    // is not taken as a number and status keeps -1, requestCode is read as 3, and the 7 in the
    // list is left out because it is not an object.
    core->RequestPermissionsCallBack(R"({"status": "0", "requestCode": 3, "list": [{"grantResult": 0}, 7]})");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].status, -1);
    EXPECT_EQ(got[0].requestCode, 3);
    ASSERT_EQ(got[0].list.size(), 1u);
    EXPECT_EQ(got[0].list[0].grantResult, 0);
}

TEST_F(BridgeTest, SocialAnswersFollowTheirFormats) {
    SocialManager* social = SocialManager::Instance();
    std::vector<std::string> got;
    social->GetUserInfo(Kp::LoginType::TYPE_WX, [&](bool ok, const Kp::SocialUserInfo& u) {
        got.push_back((ok ? "true " : "false ") + u.GetNickName());
    });
    // The part after "#" must be exactly "true". With "True" below, the callback still runs, but
    // with false and an empty nickname, although the JSON holds one.
    social->GetUserInfoCallBack(R"({"nickname":"小明","openid":"o1"}#true)");
    social->GetUserInfo(Kp::LoginType::TYPE_WX, [&](bool ok, const Kp::SocialUserInfo& u) {
        got.push_back((ok ? "true " : "false ") + u.GetNickName());
    });
    social->GetUserInfoCallBack(R"({"nickname":"小明"}#True)");
    EXPECT_EQ(got, (std::vector<std::string>{"true 小明", "false "}));

    std::vector<bool> logins;
    // A login answer is never dropped: anything but the exact "true", even an empty text, reports
    // a failure. Each answer gets a new request, which gives four results.
    for (const char* answer : {"true", "True", "false", ""}) {
        social->Login(Kp::LoginType::TYPE_QQ, [&](bool ok) { logins.push_back(ok); });
        social->LoginCallBack(answer);
    }
    EXPECT_EQ(logins, (std::vector<bool>{true, false, false, false}));

    std::vector<std::string> wx;
    social->OpenWxCustomer("c", "u", [&](std::int32_t code, const std::string& rest) {
        wx.push_back(std::to_string(code) + "|" + rest);
    });
    // The code is what stands before the first "#". An empty code, a text without "#" and a code
    // that is not a number are dropped; "1001#not#installed" gives 1001 and keeps the second "#"
    // in the rest.
    for (const char* answer : {"#1000#x", "nohash", "abc#x", "1001#not#installed"}) social->WxConsumerCallBack(answer);
    EXPECT_EQ(wx, std::vector<std::string>{"1001|not#installed"});

    std::vector<std::string> inter;
    social->GetUserInteractiveStorage("k", [&](std::int32_t code, const std::string& rest) {
        inter.push_back(std::to_string(code) + "|" + rest);
    });
    // Three parts are needed here, with an integer in the middle. These have an empty first part,
    // a word for the number and a missing third part. In the good text below only the first two
    // "#" separate, so "v#w" arrives whole.
    for (const char* answer : {"#0#x", "get#zero#x", "get#0"}) social->InteractiveCallBack(answer);
    social->InteractiveCallBack("get#0#v#w");
    EXPECT_EQ(inter, std::vector<std::string>{"0|v#w"});
}

TEST_F(BridgeTest, SocialCallsAnswerThroughTheKit) {
    // The kit answers two frames after the call, so the first step must leave the list empty and
    // the second must fill it.
    UseKitJson(R"({"social": {"login": {"timing": "later", "frames": 2, "outcome": "success"}}})");
    std::vector<bool> logins;
    SocialManager::Instance()->Login(Kp::LoginType::TYPE_WX, [&](bool ok) { logins.push_back(ok); });
    world.Step(kDt);
    EXPECT_TRUE(logins.empty());
    world.Step(kDt);
    EXPECT_EQ(logins, std::vector<bool>{true});
}

TEST(ADParam, FieldSeparatedAndNonJsonAnswersAreIgnored) {
    engine::LogCapture log;
    EXPECT_FALSE(ADParam::FromAnswer("a#b#c#d#e#f"));                  // six pieces
    EXPECT_FALSE(ADParam::FromAnswer(R"({"adName":"x"}#1#2#3#4#5)"));  // JSON, but six pieces
    EXPECT_FALSE(ADParam::FromAnswer("a#b#c#d#e"));                    // five pieces: read as JSON, which it is not
    EXPECT_TRUE(log.ContainsSubstring("is not handled"));
    EXPECT_TRUE(log.ContainsSubstring("not a JSON object"));
    // The message adverts' answers skip the piece test.
    EXPECT_TRUE(ADParam::FromAnswer(R"({"adName":"a#b#c#d#e#f"})", false));

    // Blank text is not rejected like other text that is not JSON: it gives a record with its
    // defaults, whose adResult of 1 reads as Failed.
    const auto blank = ADParam::FromAnswer("  \n");
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->GetResult(), ADResult::Failed);  // a fresh record
    // 0 is success and 1 is failure; 5 and -1, above and below those two, both read as NotReady.
    for (const auto& [result, expected] :
         {std::pair{0, ADResult::Success}, {1, ADResult::Failed}, {5, ADResult::NotReady}, {-1, ADResult::NotReady}}) {
        // The number is spliced into the JSON, so 5 gives {"adName":"home_mfzs","adResult":5}.
        const auto p = ADParam::FromAnswer(R"({"adName":"home_mfzs","adResult":)" + std::to_string(result) + "}");
        ASSERT_TRUE(p);
        EXPECT_EQ(p->GetPositionName(), "home_mfzs");
        EXPECT_EQ(p->GetResult(), expected) << result;
    }
    const auto typed = ADParam::FromAnswer(R"({"adResult":"0","rewardStatus":9,"isPlayAgain":0,"unknown":[1]})");
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->adResult, 1);  // a text where an integer belongs keeps the default
    // The 9 does not come through: the getter answers 0. The member the record does not know is
    // passed over without rejecting the answer.
    EXPECT_EQ(typed->GetRewardStatus(), 0);
    EXPECT_TRUE(typed->GetIsPlayAgain());
}

}  // namespace
