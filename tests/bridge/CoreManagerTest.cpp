#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bridge/BridgeTestSupport.h"
#include "bridge/core/CoreManager.h"
#include "bridge/core/HttpConfig.h"
#include "bridge/social/SocialManager.h"
#include "bridge/tool/ToolManager.h"
#include "engine/core/Application.h"

using bridge_test::BridgeTest;
using bridge_test::kDt;
using Kp::CDKeyState;
using Kp::CoreManager;

namespace {

TEST_F(BridgeTest, ExactlyZeroIsAConfigSuccessAndAnAnswerRunsTheCallbackOnce) {
    CoreManager* core = CoreManager::Instance();
    // The text is compared as it stands, neither trimmed nor read as a number: "00" and "-0" would
    // be zero as numbers but count as failure.
    for (
        const auto& [answer, expected] :
        {std::pair{"0", true}, {"1", false}, {"", false}, {"00", false}, {" 0", false}, {"0 ", false}, {"-0", false}}) {
        std::vector<bool> got;
        core->SetOnNewConfigFectched([&](bool ok) { got.push_back(ok); });
        core->GetGameConfigCallBack(answer);
        core->GetGameConfigCallBack(answer);  // the slot is empty now
        EXPECT_EQ(got, std::vector<bool>{expected}) << "'" << answer << "'";
    }
}

TEST_F(BridgeTest, TheConfigFetchIsAnsweredThroughTheKitOnALaterFrame) {
    UseKitJson(R"({"gameConfig": {"timing": "later", "frames": 3, "outcome": "success"}})");
    CoreManager* core = CoreManager::Instance();
    std::vector<std::int64_t> answeredAt;
    // Set directly on the field instead of through the setter; the frame number is noted to show
    // when the answer came.
    core->getGameConfigCallFun = [&](bool ok) {
        EXPECT_TRUE(ok);
        answeredAt.push_back(world.FrameCount());
    };
    core->InitGameConfig(1);
    // The request must return before it is answered, even though the callback is already in place.
    EXPECT_TRUE(answeredAt.empty());
    world.StepFrames(10, kDt);
    // The request was made at frame 0 with a delay of 3. Stepping on to frame 10 also shows that
    // no second answer follows.
    EXPECT_EQ(answeredAt, std::vector<std::int64_t>{3});
    ASSERT_NE(kit->LastCall("initGameConfig"), nullptr);
    EXPECT_EQ(std::get<std::int32_t>(kit->LastCall("initGameConfig")->args.at(0)), 1);
}

TEST_F(BridgeTest, HttpConfigKeepsHthdUnlessTheFetchSucceedsWithAnInteger) {
    struct Case {
        const char* outcome;
        const char* hthd;
        int expected;
    };
    // 5 is the value the component holds when nothing replaces it: "twelve" fails as a number, and
    // "12" is not taken when the fetch fails.
    for (const Case& c : {Case{"success", "12", 12}, Case{"success", "twelve", 5}, Case{"failure", "12", 5}}) {
        UseKitJson(std::string(R"({"configValues": {"hthd": ")") + c.hthd +
                   R"("}, "gameConfig": {"timing": "now", "outcome": ")" + c.outcome + R"("}})");
        engine::LogCapture log;
        auto* http = world.CreateGameObject("HttpConfig")->AddComponent<Kp::HttpConfig>();
        // A few frames let the component start and receive its answer before the value is read.
        world.StepFrames(3, kDt);
        EXPECT_EQ(http->Hthd(), c.expected) << c.outcome << " " << c.hthd;
        EXPECT_TRUE(log.Contains("CoreADManager获取广告配置数据"));
        // The log carries the fetched text itself, so it can say "twelve" while Hthd() stays 5.
        // The first letter tells the outcomes apart: only "success" starts with s.
        EXPECT_TRUE(log.Contains(std::string("CoreADManager,result: ") + (c.outcome[0] == 's' ? "True" : "False") +
                                 ",hthd:" + c.hthd));
        // Removed so that the next case has just its own component listening.
        world.DestroyImmediate(http->GetGameObject());
    }
}

TEST_F(BridgeTest, RoadCallsReachTheKitWithTheirValues) {
    UseKitJson(R"({"channel": "huawei", "configValues": {"zdcp": "33"}, "customSwitches": {"vlogo": ""}})");
    CoreManager* core = CoreManager::Instance();
    EXPECT_EQ(core->GetChannel(), "huawei");
    EXPECT_EQ(core->GetConfigValue("zdcp"), "33");
    EXPECT_EQ(core->GetConfigValue("unknown"), "");
    EXPECT_EQ(core->GetCustomSwitch("vlogo"), "");
    // Values the configuration does not name come back as empty strings.
    EXPECT_EQ(core->GetUuid(), "");
    EXPECT_EQ(core->GetImei(), "");
    EXPECT_EQ(core->GetAndroidId(), "");
    core->ShowQVDebugDialog();
    core->setGameSystemUrl("https://example.org//", "3");
    ASSERT_NE(kit->LastCall("setGameSystemUrl"), nullptr);
    // The address was given with two slashes at its end and reaches the kit with one.
    EXPECT_EQ(std::get<std::string>(kit->LastCall("setGameSystemUrl")->args.at(0)), "https://example.org/");
}

TEST_F(BridgeTest, EveryCoreToolAndSocialCallMatchesTheKitCatalogue) {
    // Opened before the manager is created, so errors logged while it is set up count too.
    engine::LogCapture log;
    CoreManager* c = CoreManager::Instance();
    const Kp::StringDictionary extra = {{"k", "v"}};
    c->GetAppName(), c->GetPrjid(), c->GetAppid(), c->GetLsn(), c->GetImsi(), c->GetOaid(), c->GetAppkey();
    c->GetPackageName(), c->GetVerName(), c->GetJqid(), c->GetBuyChannel(), c->GetBuyUserId(), c->getOpenGLVersion();
    c->GetTasksActivities(), c->getAssetsFileData("GameConfig.xml"), c->wordFilter("x"), c->getConfigZentroValue("QQ");
    c->GetNetState(), c->GetAuditSwitch(), c->GetIsHarmonyOs(), c->CDKeyIsSupport(), c->isRedeemEnable();
    c->IsExistModule("m"), c->GetAuthSwith(), c->GrantedPermission("p"), c->IdentityCardVerification("id");
    c->openDeepLink("u"), c->openZfbDp("u"), c->GetUpdateInfo(), c->GetLaunchOption();
    c->OpenUserAgreement(), c->OpenUserAgreementNoCompany(), c->OpenFeedback(), c->OpenFeedback("id");
    c->OpenDialogWeb("u", "t"), c->OpenActivityWeb("u", "t"), c->OpenActivityPage(), c->OpenActivityNotice();
    c->OpenRank(), c->OpenMarketPlus("u", "p"), c->OpenClientCenter("t", "id"), c->SetGameName("g");
    c->setIsShowLog(true), c->SetLoginId("id"), c->SetAuthForceClose(false), c->SumbitRankData("u", 1, 2, 3, 4);
    c->NotifyNotification(1, "b", 2, 3, &extra), c->CancleNotification(1), c->ReportAbTestAction("a");
    c->GameHolidays(), c->PullLaunchAppList(), c->GetSceneNameCallBack();
    // Passing no callback must be accepted: the request still has to reach the kit.
    c->UseCDKey("k", nullptr), c->GetCDKeyInfo("k", nullptr), c->GetIntegralData(nullptr);
    c->OpenIntegralActivity(nullptr), c->getProductData(nullptr), c->getProductDataV3(nullptr);
    c->getOrderData("o", nullptr), c->getOrderDataV3("o", nullptr), c->getLostOrderData(nullptr);
    c->getLostOrderDataV3(nullptr), c->updateOrderState("o", nullptr), c->updateOrderStateV3("o", nullptr);
    c->openQuestionH5("w", nullptr), c->getQuestionWinConfig(nullptr), c->getVerForNet(nullptr);
    c->openSurveyH5("w", nullptr), c->getSurveyWinConfig(nullptr), c->getSurveyVerForNet(nullptr);
    c->reportUserData("i", "{}", nullptr), c->getReportUserData(nullptr), c->GetMailConfig(nullptr);
    c->GetBlackConfig(nullptr), c->AuthCertify("n", "i", nullptr), c->RequestPermission({"a", "b"}, nullptr);
    c->GetLocationInfo(nullptr);
    Kp::ToolManager* t = Kp::ToolManager::Instance();
    t->ShockPhone(), t->ShockPhoneTime(300), t->SetKeyEnable(), t->ShowToast("hi"), t->ApplicationExit();
    Kp::SocialManager* s = Kp::SocialManager::Instance();
    s->Login(Kp::LoginType::TYPE_WX, nullptr), s->GetUserInfo(Kp::LoginType::TYPE_QQ, nullptr);
    s->Share(extra), s->OpenWxCustomer("c", "u", nullptr);
    // ApplicationExit above raised this flag. It is process-wide, so it is cleared right after the
    // check and does not leak into later tests.
    EXPECT_TRUE(engine::Application::QuitRequested());
    engine::Application::ResetForTests();
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    // A lower bound, so adding calls to the list above does not break the test.
    EXPECT_GE(kit->Calls().size(), 80u);
    ASSERT_NE(kit->LastCall("shockPhoneTime"), nullptr);
    // The literal 300 is an int, but the kit receives it as a long.
    EXPECT_EQ(engine::JavaSignature(kit->LastCall("shockPhoneTime")->args), "l");
    ASSERT_NE(kit->LastCall("share"), nullptr);
    // The dictionary travels as one map argument, not as separate strings.
    EXPECT_EQ(engine::JavaSignature(kit->LastCall("share")->args), "m");
    ASSERT_NE(kit->LastCall("requestPermissions"), nullptr);
    // The list of permissions is sent as one string joined with '#'.
    EXPECT_EQ(std::get<std::string>(kit->LastCall("requestPermissions")->args.at(0)), "a#b");
    ASSERT_NE(kit->LastCall("openClientCenter"), nullptr);
    // The call above passes two strings; a boolean goes to the kit as a third argument.
    EXPECT_EQ(engine::JavaSignature(kit->LastCall("openClientCenter")->args), "ssz");
}

TEST_F(BridgeTest, CDKeyCodesAreMappedAndPassedOn) {
    CoreManager* core = CoreManager::Instance();
    struct Got {
        CDKeyState state;
        std::string a, b;
    };
    // The middle part is the code: 1, -1, 0, 2, 3 and 4 are translated, while 9 and 5 have no
    // translation and pass through as they are. The last entry has a fourth part and must still be
    // answered.
    for (const auto& [text, state] : {std::pair{"gift#1#detail", 200},
                                      {"g#-1#d", 406},
                                      {"g#0#d", 408},
                                      {"g#2#d", 407},
                                      {"g#3#d", 401},
                                      {"g#4#d", 404},
                                      {"g#9#d", 9},
                                      {"g#5#d#e", 5}}) {
        std::vector<Got> got;
        core->UseCDKey("code", [&](CDKeyState s, const std::string& a, const std::string& b) {
            got.push_back({s, a, b});
        });
        core->CDKeyCallBack(text);
        ASSERT_EQ(got.size(), 1u) << text;
        // Compared as a number because codes such as 9 are passed on by a plain value.
        EXPECT_EQ(static_cast<int>(got[0].state), state) << text;
        // The first part is everything before the first '#', so "gift#1#detail" gives "gift".
        EXPECT_EQ(got[0].a, std::string(text).substr(0, std::string(text).find('#')));
    }
    std::vector<Got> got;
    core->UseCDKey("code", [&](CDKeyState s, const std::string& a, const std::string& b) { got.push_back({s, a, b}); });
    core->CDKeyCallBack("gift#1#detail");
    ASSERT_EQ(got.size(), 1u);
    // Ties the number 200 from the table to its named state.
    EXPECT_EQ(got[0].state, CDKeyState::Success);
    EXPECT_EQ(got[0].b, "detail");
}

TEST_F(BridgeTest, QuestionAnswersDecideSuccessByAction) {
    CoreManager* core = CoreManager::Instance();
    struct Case {
        const char* answer;
        bool expected;
    };
    // Success is spelled differently for each action: "close" needs 1 and "downComplete" needs ok.
    // The value of one does not count for the other.
    for (const Case& c : {Case{"close#0", false}, Case{"close#1", true}, Case{"downComplete#1", false},
                          Case{"downComplete#ok", true}, Case{"downComplete#好", false}}) {
        std::vector<bool> got;
        auto cb = [&](bool ok, const std::string&) { got.push_back(ok); };
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It picks the request that belongs to the answer's action, since the two leave
        // their callbacks by different calls.
        if (std::string(c.answer).rfind("close", 0) == 0) core->openQuestionH5("w", cb);
        else core->getVerForNet(cb);
        core->GetQuestionDataCallBack(c.answer);
        EXPECT_EQ(got, std::vector<bool>{c.expected}) << c.answer;
    }
    // Two requests, two answers, first in first out; a third answer finds the queue empty.
    std::vector<std::string> order;
    core->openSurveyH5("a", [&](bool, const std::string& info) { order.push_back("first " + info); });
    core->openSurveyH5("b", [&](bool, const std::string& info) { order.push_back("second " + info); });
    engine::LogCapture log;
    // The callbacks receive the part after '#', so "close#x" arrives as "x". The third answer must
    // only log, not run an old callback again.
    for (const char* a : {"close#x", "close#y", "close#z"}) core->GetSurveyDataCallBack(a);
    EXPECT_EQ(order, (std::vector<std::string>{"first x", "second y"}));
    EXPECT_TRUE(log.ContainsSubstring("no request waits"));
}

TEST_F(BridgeTest, ReportIntegralAllSendsEveryOrderAsDelivered) {
    CoreManager* core = CoreManager::Instance();
    core->ReportIntegralAll(nullptr);
    EXPECT_EQ(kit->CallCount("reportIntegral"), 0);  // no points list yet

    std::vector<size_t> points;
    core->GetIntegralData([&](const std::vector<Kp::OrdertListItem>& list) { points.push_back(list.size()); });
    // The leading 1 marks the points list and the 2 further down marks the result of a report;
    // both come through this one method. The second order has a quote in its id, which must
    // survive both decoding and sending.
    core->GetIntegralDataCallBack(
        R"(1#{"ordertList":[{"orderId":"A1","productId":"p","quantity":2},{"orderId":"B\"2","quantity":1}]})");
    EXPECT_EQ(points, std::vector<size_t>{2});

    std::vector<std::string> reported;
    core->ReportIntegralAll([&](std::int32_t ret, const std::string& msg, const std::vector<Kp::OrdertListItem>& list) {
        reported.push_back(std::to_string(ret) + " " + msg + " " + std::to_string(list.size()));
    });
    ASSERT_NE(kit->LastCall("reportIntegral"), nullptr);
    const std::string sent = std::get<std::string>(kit->LastCall("reportIntegral")->args.at(0));
    // Both sides are parsed before comparing, so spacing and the order of keys do not matter.
    // Status 2 is sent for both orders, and the quantities are left out.
    EXPECT_EQ(nlohmann::json::parse(sent),
              nlohmann::json::parse(R"([{"orderId":"A1","status":"2"},{"orderId":"B\"2","status":"2"}])"));
    core->GetIntegralDataCallBack(R"(2#{"ret":"0","msg":"ok"})");
    // The result arrives as the text "0" and is handed on as a number. That answer holds no
    // orders, so the list of 2 is the one kept from the points answer.
    EXPECT_EQ(reported, std::vector<std::string>{"0 ok 2"});
}

TEST_F(BridgeTest, LaunchOptionsAreReadPieceByPiece) {
    struct Fake final : Kp::CoreBase {
        std::string text;
        std::string GetLaunchOption() override { return text; }
    };
    // Through the real kit the text is empty; feed the decoder through a platform of our own.
    struct Case {
        std::string text;
        Kp::StringDictionary expected;
    };
    // In the second case the value is cut at its own colon, so "x:y" becomes "x". In the third the
    // first "a" wins over the repeated one, and "b" is dropped because it has no value.
    const Case cases[] = {
        {"{\"a\"", {}},  // four characters: nothing
        {R"({"scene":"1001","query":"x:y"})", {{"scene", "1001"}, {"query", "x"}}},
        {R"({"a":"1","a":"2","b"})", {{"a", "1"}}},
    };
    for (const Case& c : cases) {
        auto fake = std::make_unique<Fake>();
        // Must be set before the move below, which hands the object to the manager and leaves this
        // pointer empty.
        fake->text = c.text;
        CoreManager::Instance()->SetInterfaceForTests(std::move(fake));
        EXPECT_EQ(CoreManager::Instance()->GetLaunchOption(), c.expected) << c.text;
    }
}

}  // namespace
