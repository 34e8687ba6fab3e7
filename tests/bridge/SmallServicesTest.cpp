/*
 * Follows requests made through the small service managers to the kit and their answers back to
 * the callers' callbacks. By default the desktop kit answers on a later frame with a failure, so a
 * test issues requests, steps frames and then reads what its callbacks recorded. Other tests
 * change the kit's settings, or silence it and feed the answers in by hand to examine the queues
 * behind the callbacks. The last two replace or bypass the platform implementation, for the XML
 * lookup and for the other hosts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/BridgeTestSupport.h"
#include "bridge/cash/CashManager.h"
#include "bridge/cash/HbGroupManager.h"
#include "bridge/cash/InviteManager.h"
#include "bridge/cash/NetCashManager.h"
#include "bridge/cash/PvpManager.h"
#include "bridge/core/CoreManager.h"
#include "bridge/hosts/OtherHosts.h"

using bridge_test::BridgeTest;
using bridge_test::kDt;

namespace {

class SmallServicesTest : public BridgeTest {
protected:
    // Answers arrive while the world steps, so a test has to call this between a request and the
    // check of its callback.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
};

TEST_F(SmallServicesTest, EachServiceIsItsOwnNamedManagerAndTheKitAnswersItOnDesktopAsUnavailable) {
    struct Got {
        std::string manager;
        bool success;
        Kp::ServiceInfo info;
    };
    std::vector<Got> got;
    // Builds one callback per manager. It holds got by reference and the name as a pointer, which
    // is fine here because got outlives the frames below and the names are literals.
    auto record = [&](const char* manager) {
        return [&got, manager](bool ok, const Kp::ServiceInfo& info) { got.push_back({manager, ok, info}); };
    };
    Kp::CashManager::Instance()->GetCashConfig(record("CashManager"));
    // The quotes in the group name must not break the request: its answer is expected like the
    // other four.
    Kp::HbGroupManager::Instance()->GetHbGroupMsg("group \"1\"", record("HbGroupManager"));
    Kp::InviteManager::Instance()->InvitePassReport(3, record("InviteManager"));
    Kp::NetCashManager::Instance()->NetCashWithDrawCoins(100, record("NetCashManager"));
    Kp::PvpManager::Instance()->PvpLogin(record("PvpManager"));
    EXPECT_TRUE(got.empty());  // the answers come on a later frame, as messages
    Frames(3);
    // The loop below indexes methods by the size of got, so any other count has to stop the test
    // before it reads past the array.
    ASSERT_EQ(got.size(), 5u);
    const char* methods[] = {"getCashConfig", "getHbGroupMsg", "invitePassReport", "netCashWithDrawCoins", "pvpLogin"};
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(got[i].manager);
        EXPECT_FALSE(got[i].success);
        EXPECT_EQ(got[i].info.method, methods[i]);
        EXPECT_EQ(got[i].info.msg, "unavailable on desktop");
        // Finding an object under each name shows that the services do not share one manager.
        EXPECT_NE(world.Find(got[i].manager), nullptr);
    }
    EXPECT_EQ(Kp::CashManager::Instance()->Tag(), "Cash");
    EXPECT_EQ(Kp::NetCashManager::Instance()->Tag(), "NetCash");
}

TEST_F(SmallServicesTest, AKitFileCanMakeTheServicesAnswerAsAServerWould) {
    // The kit's settings go in before the requests, so both are answered under them.
    UseKitJson(R"({"services": {"timing": "now", "outcome": "success"}})");
    std::vector<std::string> got;
    Kp::CashManager::Instance()->CashMoney(5, "u", [&](bool ok, const Kp::ServiceInfo& info) {
        got.push_back((ok ? "ok " : "no ") + info.method + " " + info.data);
    });
    // This family passes its callback a plain result text instead of a ServiceInfo record, yet the
    // same settings decide its outcome.
    Kp::CoreManager::Instance()->gameSystemBind("b", [&](bool ok, const std::string& result) {
        got.push_back((ok ? "ok bind " : "no bind ") + result);
    });
    Frames(2);
    EXPECT_EQ(got, (std::vector<std::string>{"ok cashMoney {}", "ok bind {}"}));
}

TEST_F(SmallServicesTest, AnswersGoToTheOldestRequestOfTheirMethodAndStrayOnesAreDropped) {
    // The kit keeps these to itself: the test answers them.
    kit->ScriptAnswer("pvpMatch", kits::AnswerScript::Never());
    kit->ScriptAnswer("pvpGetRank", kits::AnswerScript::Never());
    Kp::PvpManager* pvp = Kp::PvpManager::Instance();
    std::vector<std::string> order;
    // Two requests wait for pvpMatch and one for pvpGetRank. The rank answer comes first below
    // although it was asked last, which shows that each method has its own queue.
    pvp->PvpMatch(1, [&](bool, const Kp::ServiceInfo& info) { order.push_back("first " + info.data); });
    pvp->PvpMatch(2, [&](bool, const Kp::ServiceInfo& info) { order.push_back("second " + info.data); });
    pvp->PvpGetRank([&](bool ok, const Kp::ServiceInfo& info) {
        order.push_back((ok ? "rank " : "no rank ") + info.data);
    });
    Frames(3);
    EXPECT_TRUE(order.empty());

    engine::LogCapture log;
    struct Case {
        const char* answer;
        const char* warning;  // empty when it reaches a request
    };
    // The cases run in order and share the queues: "a" and "b" use up the two pvpMatch requests,
    // so "c" finds none. A missing method and one that is not a text are both treated as the empty
    // name, while text that is not JSON is refused before any queue is searched.
    for (const Case& c : {
             Case{R"({"method":"pvpGetRank","code":0,"data":"r"})", ""},
             Case{R"({"method":"pvpMatch","code":0,"data":"a"})", ""},
             Case{R"({"method":"pvpMatch","code":0,"data":"b"})", ""},
             Case{R"({"method":"pvpMatch","code":0,"data":"c"})", "no request waits for 'pvpMatch'"},
             Case{R"({"method":"pvpLogin","code":0})", "no request waits for 'pvpLogin'"},
             Case{R"({"code":0})", "no request waits for ''"},
             Case{"pvpMatch#0#a", "the answer is no record"},
             Case{"", "the answer is no record"},
             Case{R"({"method":7})", "no request waits for ''"},
         }) {
        SCOPED_TRACE(c.answer);
        // Without this a warning from an earlier case could satisfy the check of this one.
        log.Clear();
        pvp->OnInfoAnswer(c.answer);
        const bool reached = *c.warning == '\0';
        // Every dropped answer is logged as ignored, and an answer that reached its request must
        // not be.
        EXPECT_EQ(log.ContainsSubstring("ignored"), !reached);
        if (!reached) {
            EXPECT_TRUE(log.ContainsSubstring(c.warning));
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"rank r", "first a", "second b"}));
}

TEST_F(SmallServicesTest, TheUserDataFamilyWaitsPerActionAndDesktopAnswersFalse) {
    Kp::CoreManager* core = Kp::CoreManager::Instance();
    std::vector<std::string> got;
    auto record = [&](const char* what) {
        return [&got, what](bool ok, const std::string& result) {
            got.push_back(std::string(what) + (ok ? " ok " : " no ") + result);
        };
    };
    core->gameSystemLogin("id", {{"level", "3"}}, record("login"));
    core->gameSystemReport({{"score", "9"}}, record("report"));
    core->gameSystemBind("phone", record("bind"));
    core->gameSystemGetRankList(record("ranks"));  // no Android call: never answered on the device
    Frames(3);
    EXPECT_EQ(got, (std::vector<std::string>{"login no ", "report no ", "bind no "}));
    // The unanswered callback is still queued under its action, so the missing "ranks" entry above
    // means it is waiting, not lost.
    EXPECT_EQ(core->reportUserDataCallback["rankList"].size(), 1u);
    // The map form with no data text.
    ASSERT_NE(kit->LastCall("gameSystemReport"), nullptr);
    // The signature reads as a text followed by a map. The map overload fills the text with an
    // empty one.
    EXPECT_EQ(engine::JavaSignature(kit->LastCall("gameSystemReport")->args), "sm");
    EXPECT_EQ(std::get<std::string>(kit->LastCall("gameSystemReport")->args.at(0)), "");

    // A server that answers: the action's oldest request gets the result.
    core->gameSystemLogin("a", record("first"));
    // The query waits under the same "login" action as the login before it, so the second login
    // answer below is the one that reaches it.
    core->gameSystemQuery({{"q", "1"}}, record("second"));
    got.clear();
    // No frame has been stepped since the two requests, so the kit's own answers have not taken
    // them from the queue. The answer is action, success and result, and the JSON in the third
    // piece is passed on unchanged.
    core->ReportUserDataCallBack("login#true#{\"n\":1}");
    core->ReportUserDataCallBack("login#false#later");
    EXPECT_EQ(got, (std::vector<std::string>{"first ok {\"n\":1}", "second no later"}));
}

TEST_F(SmallServicesTest, TheChannelsEntryOfTheKitsXmlAssetGivesTheValue) {
    // Stands in for the platform with a settable file text and channel. It answers for
    // "GameConfig.xml" alone, so a found value also proves which asset was asked for.
    class Assets final : public Kp::CoreBase {
    public:
        std::string text;
        std::string channel = "huawei";
        std::string getAssetsFileData(const std::string& name) override { return name == "GameConfig.xml" ? text : ""; }
        std::string GetChannel() override { return channel; }
    };
    Kp::CoreManager* core = Kp::CoreManager::Instance();
    auto owned = std::make_unique<Assets>();
    // The plain pointer is taken before ownership moves to the manager. It lets the loop change
    // the text and stays valid as long as the manager keeps this implementation.
    Assets* assets = owned.get();
    core->SetInterfaceForTests(std::move(owned));
    struct Case {
        const char* xml;
        const char* key;
        const char* expected;
    };
    // With the channel "huawei" the first case skips the vivo entry and yields 2. A channel
    // without an entry, an unknown key, a root of another name, broken XML and an empty file all
    // give an empty text instead of an error.
    for (const Case& c : {
             Case{"<root><vivo><ad>1</ad></vivo><huawei><ad>2</ad></huawei></root>", "ad", "2"},
             // The first channel element that holds the key.
             Case{"<root><huawei><x/></huawei><huawei><ad>3</ad></huawei></root>", "ad", "3"},
             Case{"<root><vivo><ad>1</ad></vivo></root>", "ad", ""},
             Case{"<root><huawei><ad>2</ad></huawei></root>", "missing", ""},
             Case{"<other><huawei><ad>2</ad></huawei></other>", "ad", ""},
             Case{"<root><huawei><ad>2</ad>", "ad", ""},  // not well formed
             Case{"", "ad", ""},
         }) {
        SCOPED_TRACE(c.xml);
        assets->text = c.xml;
        EXPECT_EQ(core->getGameConfigXmlByKey(c.key), c.expected);
    }
}

TEST_F(SmallServicesTest, OtherHostsDoNothingAndIdentifiersAreEmptyOnDesktop) {
    Kp::CoreWeb web;
    EXPECT_EQ(web.GetImei(), "");
    // Without a host the plain defaults are -1 for the network state and true for the audit
    // switch, not zero and false.
    EXPECT_EQ(web.GetNetState(), -1);
    EXPECT_TRUE(web.GetAuditSwitch());
    Kp::PvpWeb pvp;
    pvp.PvpLogin();
    // Checked before the Android path below is used, so the empty list speaks for the web classes
    // alone.
    EXPECT_TRUE(kit->Calls().empty());
    // The Android path on desktop: the stand-in never reads a device identifier.
    Kp::CoreManager* core = Kp::CoreManager::Instance();
    for (const std::string& id : {core->GetImei(), core->GetImsi(), core->GetOaid(), core->GetAndroidId(),
                                  core->GetUuid(), core->GetUserCode(), core->GetOpenCode()})
        EXPECT_EQ(id, "");
}

}  // namespace
