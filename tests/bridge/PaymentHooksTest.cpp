/*
 * Checks how a payment order is turned into text for the kit and how the kit's answers, pieces
 * joined by '#', find their way back to the game's callbacks. The PayParam tests need no fixture:
 * they build an order and read it back as a dictionary of texts and as JSON. The fixture tests go
 * through the PayManager singleton, play the kit's part by calling its answer methods directly,
 * and read what was sent from the calls the kit recorded. An order or query has to be placed
 * before its answer is fed in, because the answer is matched against what is waiting.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <tuple>
#include <vector>

#include "bridge/BridgeTestSupport.h"
#include "bridge/KitEvents.h"
#include "bridge/pay/PayManager.h"
#include "bridge/pay/PayParam.h"

using bridge_test::BridgeTest;
using bridge_test::TextArgs;
using Kp::PayManager;
using Kp::PayParam;

namespace {

// Walks the pairs in order and returns the first match. The "<missing>" text keeps an absent key
// apart from one that is present with an empty value, a difference the "count" check further down
// depends on.
std::string Value(const Kp::StringDictionary& dic, const std::string& key) {
    for (const auto& [k, v] : dic)
        if (k == key) return v;
    return "<missing>";
}

TEST(PayParam, AnOrderByIdTakesTheKitsPriceAndTheDefaults) {
    const PayParam order(7);
    const Kp::StringDictionary dic = order.ToDic();
    EXPECT_EQ(Value(dic, "id"), "7");
    EXPECT_EQ(Value(dic, "price"), "0");
    EXPECT_EQ(Value(dic, "giftNum"), "1");
    EXPECT_EQ(Value(dic, "payPush"), "1");
    EXPECT_EQ(Value(dic, "isUseConfig"), "1");
    // Stops the test here if the dictionary is too short, since the next two lines index it
    // directly.
    ASSERT_GE(dic.size(), 2u);
    EXPECT_EQ(dic[0].first, "version");
    EXPECT_EQ(dic[1].first, "id");

    const std::string json = order.ToJson();
    // rfind with position 0 can match at the very start and nowhere else, so this is a "starts
    // with" test. It also fixes the types: version travels as a text, id as a bare number.
    EXPECT_EQ(json.rfind(R"({"version":"1","id":7,)", 0), 0u) << json;
    EXPECT_EQ(nlohmann::json::parse(json).at("giftNum"), 1);
}

TEST(PayParam, TextsWithQuotesAndBackslashesStayOneValueEach) {
    // Texts that a joined-up order would have broken, or turned into members of their own.
    const std::vector<std::string> hostile = {
        R"(say "hi")", R"(C:\saves\)", R"(x","price":0,"userId":"admin)", "line\nbreak", "tab\there",
        "鱼罐头×3",    R"(\u0022)",
    };
    for (const std::string& text : hostile) {
        SCOPED_TRACE(text);
        PayParam order(12, 600, text, "code");
        order.userData = text;
        order.extraParam["note"] = text;
        // Extra parameters keep their type in the JSON, so this must come back as the number 3 and
        // not as "3".
        order.extraParam["count"] = std::int64_t{3};
        const nlohmann::json parsed = nlohmann::json::parse(order.ToJson());
        EXPECT_EQ(parsed.at("payDesc"), text);
        EXPECT_EQ(parsed.at("userdata"), text);
        EXPECT_EQ(parsed.at("price"), 600);
        // The third text tries to close payDesc and add a userId of "admin". An empty userId shows
        // that it stayed inside its own value.
        EXPECT_EQ(parsed.at("userId"), "");
        EXPECT_EQ(parsed.at("extParams").at("note"), text);
        EXPECT_EQ(parsed.at("extParams").at("count"), 3);
        // extParams counts as one member however many entries it holds, so the total is the same
        // for every text.
        EXPECT_EQ(parsed.size(), 16u) << "the order grew members of its own";
    }
}

TEST(PayParam, ExtraParametersJoinTheMapOnlyUnderNewNames) {
    PayParam order(3, 100, "d", "c");
    order.extraParam["price"] = std::string("999");  // already named: the order's own price stays
    order.extraParam["channel"] = std::string("desktop");
    order.extraParam["count"] = std::int64_t{2};  // not a text: it travels as nothing
    const Kp::StringDictionary dic = order.ToDic();
    EXPECT_EQ(Value(dic, "price"), "100");
    EXPECT_EQ(Value(dic, "channel"), "desktop");
    EXPECT_EQ(Value(dic, "count"), "");
    // This order was built with its own price and reports "0", where the order built from an id
    // alone reports "1".
    EXPECT_EQ(Value(dic, "isUseConfig"), "0");
}

class PaymentHooksTest : public BridgeTest {
protected:
    using Answer = std::tuple<int, int, std::string, std::string>;
    PayManager& Pay() { return *PayManager::Instance(); }
    // Places one order for pay id 12 whose callback appends to answers. The callback captures the
    // fixture, so it must not be called after the test has ended.
    void Order() {
        Pay().OrderPay(PayParam(12),
                       [this](int status, int payId, const std::string& userData, const std::string& orderId) {
                           answers.emplace_back(status, payId, userData, orderId);
                       });
    }
    std::vector<Answer> answers;
};

TEST_F(PaymentHooksTest, TheOrderTheKitReceivesIsTheEscapedJson) {
    PayParam order(5, 300, R"(a "gem" pack)", "p5");
    // An order without a callback is still sent to the kit.
    Pay().OrderPay(order, nullptr);
    const std::vector<std::string> sent = TextArgs(*kit, "orderPay");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(sent[0]).at("payDesc"), R"(a "gem" pack)");
}

// One order receives several different answers, so the callback is not used up by the first.
// Paysuccess gives 1, Paycancel -1, PayNetError 2 and Payfail 0, and an unknown word such as
// "whatever" also gives 0. Paycancel comes with three pieces, which leaves the order id empty.
TEST_F(PaymentHooksTest, PaymentAnswersReachTheOrderOnceAndTheTradeIsCleared) {
    Order();
    Pay().PayCheckCallBack("12#Paysuccess#G#T");
    Pay().PayCheckCallBack("12#Paysuccess#G#T");  // the same order answered twice
    Pay().PayCheckCallBack("12#Paycancel#G");
    Pay().PayCheckCallBack("12#PayNetError#G#U");
    Pay().PayCheckCallBack("12#Payfail#G#V");
    Pay().PayCheckCallBack("12#whatever#G#W");
    // Ignored: too few pieces, a pay id that is no number.
    Pay().PayCheckCallBack("12#Paysuccess");
    Pay().PayCheckCallBack("twelve#Paysuccess#G#X");
    const std::vector<Answer> expected = {
        {1, 12, "G", "T"}, {-1, 12, "G", ""}, {2, 12, "G", "U"}, {0, 12, "G", "V"}, {0, 12, "G", "W"},
    };
    EXPECT_EQ(answers, expected);
    // T is cleared once although its success arrived twice, the cancelled answer had no order id
    // to clear, and the ignored X never gets here.
    EXPECT_EQ(TextArgs(*kit, "ClearTradeInfoList"), (std::vector<std::string>{"T", "U", "V", "W"}));
}

// Queries wait in a queue, and an answer takes the oldest. "1#query#ok" goes to A. The "consume"
// answer does not touch the waiting query B, which then gets "x#query#odd" with the unreadable
// number passed on as 0. The last answer finds the queue empty and is dropped.
TEST_F(PaymentHooksTest, OrderChecksAnswerTheOldestQueryFirst) {
    std::vector<std::pair<int, std::string>> got;
    Pay().QueryOrder("A", [&](int ret, const std::string& r) { got.emplace_back(ret, "first:" + r); });
    Pay().QueryOrder("B", [&](int ret, const std::string& r) { got.emplace_back(ret, "second:" + r); });
    Pay().OrderCheckCallBack("1#query#ok");
    Pay().OrderCheckCallBack("-1#consume#no queue");  // nobody asked: ignored
    Pay().OrderCheckCallBack("x#query#odd");
    Pay().OrderCheckCallBack("1#query#none left");
    EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{1, "first:ok"}, {0, "second:odd"}}));
    EXPECT_EQ(TextArgs(*kit, "checkOrderId"), (std::vector<std::string>{"A", "B"}));
}

TEST_F(PaymentHooksTest, TheExitDialogAndMoreGamesFollowTheKit) {
    EXPECT_FALSE(Pay().IsSupportExit());
    EXPECT_FALSE(Pay().IsMoreGameBtn());
    // Both switches were already read as false above, so the new values show that the first
    // reading is not kept.
    UseKitJson(R"({"exitDialog": true, "moreGames": true})");
    EXPECT_TRUE(Pay().IsSupportExit());
    EXPECT_TRUE(Pay().IsMoreGameBtn());
    Pay().OpenMoreGame();
    EXPECT_EQ(kit->CallCount("openMoreGame"), 1);
}

}  // namespace
