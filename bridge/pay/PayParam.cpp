/*
 * Turns an order into the two forms the platform takes, a list of text pairs and a JSON text, and
 * reads a fee item back from JSON. Both forms write the same fixed fields under the same names, so
 * a field added to one belongs in the other as well. They differ in the extra parameters: ToDic
 * appends them beside the fixed fields, ToJson nests them in an object of their own.
 */
#include "bridge/pay/PayParam.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "bridge/android/AnswerText.h"

namespace Kp {

namespace {

std::string ExtraText(const PayParam::ExtraValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return "";
}

// Keeps the value's own kind, unlike ExtraText: 5 stays a number and true a boolean. A value that
// was never set becomes null.
nlohmann::ordered_json ExtraJson(const PayParam::ExtraValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    return nullptr;
}

}  // namespace

StringDictionary PayParam::ToDic() const {
    StringDictionary dic = {
        {"version", version},
        {"id", std::to_string(payId)},
        {"price", std::to_string(price)},
        {"payDesc", payDesc},
        {"payCode", payCode},
        {"userdata", userData},
        {"giftId", giftId},
        {"giftType", giftType},
        {"giftNum", std::to_string(giftNum)},
        {"levelId", levelId},
        {"tokenType", tokenType},
        {"custom", custom},
        {"payPush", payPush},
        {"userId", userId},
        {"isUseConfig", isUseConfig ? "1" : "0"},
    };
    for (const auto& extra : extraParam) {
        // A named reference: clang 14 does not let a lambda capture a structured binding.
        const std::string& key = extra.first;
        // The dictionary is a list of pairs and would accept a key twice, hence the search. An
        // extra parameter named "price" is dropped here and the order's own price stands.
        const bool named = std::any_of(dic.begin(), dic.end(), [&](const auto& e) { return e.first == key; });
        if (!named) dic.emplace_back(key, ExtraText(extra.second));
    }
    return dic;
}

std::string PayParam::ToJson() const {
    // Built as a JSON value and written by the library, never by joining texts.
    nlohmann::ordered_json j;
    // ordered_json writes members in the order they are assigned; the plain json type would sort
    // them by name.
    j["version"] = version;
    j["id"] = payId;
    j["price"] = price;
    j["payDesc"] = payDesc;
    j["payCode"] = payCode;
    j["userdata"] = userData;
    j["giftId"] = giftId;
    j["giftType"] = giftType;
    j["giftNum"] = giftNum;
    j["levelId"] = levelId;
    j["tokenType"] = tokenType;
    j["custom"] = custom;
    j["payPush"] = payPush;
    j["userId"] = userId;
    j["isUseConfig"] = isUseConfig ? "1" : "0";
    // Without extra parameters the member is left out, not written as an empty object. Nesting
    // keeps an extra named "price" from overwriting the order's price.
    if (!extraParam.empty()) {
        nlohmann::ordered_json extra = nlohmann::ordered_json::object();
        for (const auto& [key, value] : extraParam) extra[key] = ExtraJson(value);
        j["extParams"] = std::move(extra);
    }
    return AnswerText::Dump(j);
}

// Once the text has parsed as an object an item is returned, whatever the single reads find; it
// starts from the defaults in FeeItem.
std::optional<FeeItem> FeeItem::FromJson(const std::string& text) {
    const std::optional<nlohmann::json> j = AnswerText::ParseObject(text, "FeeItem");
    if (!j) return std::nullopt;
    FeeItem item;
    AnswerText::Read(*j, "ID", item.ID, "FeeItem");
    AnswerText::Read(*j, "price", item.price, "FeeItem");
    AnswerText::Read(*j, "code", item.code, "FeeItem");
    AnswerText::Read(*j, "desc", item.desc, "FeeItem");
    AnswerText::Read(*j, "giftPercent", item.giftPercent, "FeeItem");
    return item;
}

}  // namespace Kp
