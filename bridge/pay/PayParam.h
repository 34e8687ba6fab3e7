#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "bridge/android/AndroidBridge.h"

namespace Kp {

// An order as the kit's payment takes it. Extra parameters are texts or numbers; other
// values travel as nothing.
struct PayParam {
    using ExtraValue = std::variant<std::monostate, std::string, std::int64_t, double, bool>;

    std::string version = "1";
    std::int32_t payId = 0;
    std::int32_t price = 0;
    std::string payDesc;
    std::string payCode;
    std::string userData;
    std::string giftId;
    std::string giftType;
    std::int32_t giftNum = 1;
    std::string levelId;
    std::string tokenType;
    std::string custom;
    std::string payPush = "1";
    std::string userId;
    std::map<std::string, ExtraValue> extraParam;
    bool isUseConfig = false;

    // The kit's configured price for the pay id.
    explicit PayParam(std::int32_t id) : payId(id), isUseConfig(true) {}
    PayParam(std::int32_t id, std::int32_t orderPrice, std::string desc, std::string code)
        : payId(id), price(orderPrice), payDesc(std::move(desc)), payCode(std::move(code)) {}

    // The fields as texts, in the kit's order ("version", "id", "price", ... "isUseConfig"),
    // then the extra parameters not already named (their text, or "" for other values).
    StringDictionary ToDic() const;
    // The same as one JSON object, with "id", "price" and "giftNum" as numbers and the extra
    // parameters under "extParams". Every text is escaped: user data or a description with a
    // quotation mark or a backslash stays one value and cannot add members of its own.
    std::string ToJson() const;
};

// A fee the kit knows, read from its JSON text by member name.
struct FeeItem {
    std::int32_t ID = 0;
    std::int32_t price = 0;
    std::string code;
    std::string desc;
    std::string giftPercent;

    // Nullopt for a text that is not a JSON object.
    static std::optional<FeeItem> FromJson(const std::string& text);
};

// An order the kit delivered without the game having seen its answer.
class LostTrade {
public:
    LostTrade(std::string tradeId, std::int32_t payId, std::string userData)
        : tradeId_(std::move(tradeId)), payId_(payId), userData_(std::move(userData)) {}
    const std::string& GetTradeId() const { return tradeId_; }
    std::int32_t GetPayId() const { return payId_; }
    const std::string& GetUserData() const { return userData_; }

private:
    std::string tradeId_;
    std::int32_t payId_;
    std::string userData_;
};

}  // namespace Kp
