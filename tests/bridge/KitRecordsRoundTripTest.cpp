// The kit's answers and the records sent to it carry texts from outside the game. Every text
// member, filled with quotes, backslashes, control characters, "#" and Chinese, must come back
// unchanged through reading and writing, and what is written must be one valid JSON object.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/BridgeTestSupport.h"
#include "bridge/ad/ADParam.h"
#include "bridge/cash/CashManager.h"
#include "bridge/cash/NetCashManager.h"
#include "bridge/cash/PvpManager.h"
#include "bridge/core/CoreManager.h"
#include "bridge/core/CoreRecords.h"
#include "bridge/social/SocialTypes.h"

using nlohmann::json;

namespace {

const std::string kNasty = std::string("say \"hi\" \\ back\nline\ttab\r\x01\x1f end # 中文 ") + '\0' + "after";

// Every text member of the object (and of the objects inside it) set to the nasty text; a
// button's kind ("type") stays, as it decides which members it has.
json FillTexts(json j) {
    for (auto& [key, value] : j.items()) {
        if (value.is_string() && key != "type") value = kNasty + key;
        else if (value.is_object()) value = FillTexts(value);
    }
    return j;
}

struct RecordKind {
    const char* name;
    std::function<std::string()> defaultText;           // a fresh record's JSON
    std::function<std::string(const json&)> readWrite;  // read from JSON, then written again
};

template <class R>
RecordKind Kind(const char* name) {
    return {name, [] { return R{}.ToString(); }, [name](const json& j) { return R::FromJson(j, name).ToString(); }};
}

TEST(KitRecords, EveryTextMemberRoundTripsWithQuotesAndControlCharactersAsValidJson) {
    const RecordKind kinds[] = {
        Kind<Kp::UpdateInfo>("UpdateInfo"),
        Kind<Kp::Error>("Error"),
        Kind<Kp::SocialUserInfo>("SocialUserInfo"),
        Kind<Kp::ServiceInfo>("ServiceInfo"),
        Kind<Kp::GameSystemShareInfo>("GameSystemShareInfo"),
        Kind<Kp::PrivacyConfig>("PrivacyConfig"),
        {"GameClubText", [] { return Kp::GameClubText{}.ToString(); },
         [](const json& j) { return Kp::GameClubBase::FromJson(j, "GameClubText").ToString(); }},
        {"GameClubImage", [] { return Kp::GameClubImage{}.ToString(); },
         [](const json& j) { return Kp::GameClubBase::FromJson(j, "GameClubImage").ToString(); }},
        {"ADParam", [] { return Kp::ADParam{}.ToString(); },
         [](const json& j) {
             // Without the test for the "#"-separated form, which a text full of "#" would trip.
             const std::optional<Kp::ADParam> p = Kp::ADParam::FromAnswer(j.dump(), false);
             return p ? p->ToString() : std::string();
         }},
    };
    for (const RecordKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const json filled = FillTexts(json::parse(kind.defaultText()));
        const std::string written = kind.readWrite(filled);
        ASSERT_TRUE(json::accept(written)) << written;
        EXPECT_EQ(json::parse(written), filled);
    }
}

class KitAnswersTest : public bridge_test::BridgeTest {};

// Through the kit as the phone answers: a message on a later frame, decoded into the waiting
// request of its method.
TEST_F(KitAnswersTest, ASmallServicesAnswerWithNastyTextsReachesItsRequestUnchanged) {
    const Kp::ServiceInfo sent{"netCashGetBalance", 0, kNasty, R"({"coins":"1\"2"})"};
    kit->ScriptAnswer("netCashGetBalance", kits::AnswerScript::RawText(sent.ToString()));
    std::vector<Kp::ServiceInfo> got;
    Kp::NetCashManager::Instance()->NetCashGetBalance([&](bool success, const Kp::ServiceInfo& info) {
        EXPECT_TRUE(success);
        got.push_back(info);
    });
    for (int i = 0; i < 3; ++i) world.Step(bridge_test::kDt);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], sent);
}

}  // namespace
