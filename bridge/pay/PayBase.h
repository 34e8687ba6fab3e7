/*
 * Declares the payment operations as virtual methods with do-nothing defaults, and the Android
 * class that replaces them with host calls. PayBase keeps no state of its own: orders and other
 * commands have empty bodies and queries return fixed values, so callers need no special case
 * where there is no kit. A platform overrides just what it supports. PayAndroid overrides all but
 * GetLostTradeInfoList, whose empty list therefore holds on the device too.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/android/AndroidBridge.h"
#include "bridge/extend/PlatformBase.h"

namespace Kp {

// The payment service's platform base. Without a kit the exit dialog counts as supported (the
// kit's own dialog is used), there is no more-games page and every fee query is empty.
class PayBase : public Extend::PlatformBase {
public:
    // A platform class that overrides only some OrderPay overloads hides the rest from calls made
    // through its own type, because C++ name lookup stops at the derived class. Calls through
    // PayBase still see them all.
    virtual void OrderPay(std::int32_t) {}
    virtual void OrderPay(std::int32_t, std::int32_t) {}
    // The type of the second argument chooses its meaning: a number is the price, as in the
    // overload above, and a string is user data.
    virtual void OrderPay(std::int32_t, const std::string&) {}
    virtual void OrderPay(std::int32_t, std::int32_t, const std::string&) {}
    // Pay id, price, type and user data, in that order.
    virtual void OrderPay(std::int32_t, std::int32_t, std::int32_t, const std::string&) {}
    // Pay id, price, gift id, gift type, gift count, level id, token type, user data, push flag.
    virtual void OrderPay(std::int32_t, std::int32_t, const std::string&, const std::string&, std::int32_t,
                          const std::string&, const std::string&, const std::string&, const std::string&) {}
    // A map of order fields, with the kit's configured prices or the given ones.
    virtual void OrderPay(const StringDictionary&, bool) {}
    // The order as one JSON text.
    virtual void OrderPayJson(const std::string&) {}
    // Tells whether OpenExitGame is to be used in place of the game's own exit panel.
    virtual bool IsSupportExit() { return true; }
    virtual void OpenExitGame() {}
    virtual bool IsMoreGameBtn() { return false; }
    virtual void OpenMoreGame() {}
    // Ready from the start, so code that waits for payment before going on is not held up without
    // a kit.
    virtual bool IsPayReady() { return true; }
    virtual std::string GetDefaultFeeInfo() { return ""; }
    virtual std::int32_t GetDefaultPayType() { return 0; }
    // Any id counts as an existing billing point.
    virtual bool IsBillingPointExist(std::int32_t) { return true; }
    virtual std::int32_t GetButtonType(std::int32_t) { return 0; }
    virtual std::int32_t GetMarketType() { return 0; }
    virtual std::int32_t GetGiftCtrlFlagUse(const std::string&) { return 0; }
    // Pay id, price, payment type and user data, in that order.
    virtual void OrderPayWithType(std::int32_t, std::int32_t, std::int32_t, const std::string&) {}
    virtual void OpenMarket(const std::string&) {}
    virtual void OpenAppraise() {}
    virtual void ClearPayList(std::int32_t) {}
    virtual void ClearTradeIdList(const std::string&) {}
    virtual void QueryOrder(const std::string&) {}
    virtual void ShowPayFailDialog() {}
    virtual void SetPayWxFirst() {}
    virtual void SetPayZfbFirst() {}
    // Entries "tradeId#payId#userData"; the host interface carries no arrays, so none here.
    virtual std::vector<std::string> GetLostTradeInfoList() { return {}; }
    virtual void ClearTradeInfoList(const std::string&) {}
    virtual void SetConsumeOrderSwitch(bool) {}
    // A fixed answer: the setter above stores nothing, so this stays true even after it was given
    // false.
    virtual bool GetConsumeOrderSwitch() { return true; }
    virtual std::string GetUnshippedOrderList() { return ""; }
    virtual std::string ConsumePayOrder(const std::string&) { return ""; }
    virtual std::string GetFeeInfoByType(std::int32_t) { return ""; }
    // Payment type first, then pay id.
    virtual std::string GetFeeItemByTypeAndId(std::int32_t, std::int32_t) { return ""; }
    virtual std::string GetDefaultFeeItem(std::int32_t) { return ""; }
    virtual void ReplenishmentPayOrder() {}
};

// On the device: each operation is one kit call, arguments in order (a flag as 1 or 0).
class PayAndroid final : public PayBase {
public:
    // All seven overloads are overridden, so none is hidden when a PayAndroid is used directly. An
    // overload added to PayBase needs its counterpart here for the same reason.
    void OrderPay(std::int32_t payId) override;
    void OrderPay(std::int32_t payId, std::int32_t price) override;
    void OrderPay(std::int32_t payId, const std::string& userData) override;
    void OrderPay(std::int32_t payId, std::int32_t price, const std::string& userData) override;
    void OrderPay(std::int32_t payId, std::int32_t price, std::int32_t type, const std::string& userData) override;
    void OrderPay(std::int32_t payId, std::int32_t price, const std::string& giftId, const std::string& giftType,
                  std::int32_t giftNum, const std::string& levelId, const std::string& tokenType,
                  const std::string& userData, const std::string& payPush) override;
    void OrderPay(const StringDictionary& dic, bool isUseConfig) override;
    void OrderPayJson(const std::string& json) override;
    // Asks the host on each call and caches nothing, so the answer may differ between two calls.
    bool IsSupportExit() override;
    void OpenExitGame() override;
    bool IsMoreGameBtn() override;
    void OpenMoreGame() override;
    bool IsPayReady() override;
    std::string GetDefaultFeeInfo() override;
    // The host's number is passed on without a check against known types, so callers must be ready
    // for values they do not recognise.
    std::int32_t GetDefaultPayType() override;
    bool IsBillingPointExist(std::int32_t bp) override;
    std::int32_t GetButtonType(std::int32_t id) override;
    std::int32_t GetMarketType() override;
    std::int32_t GetGiftCtrlFlagUse(const std::string& giftId) override;
    void OrderPayWithType(std::int32_t payId, std::int32_t price, std::int32_t payType,
                          const std::string& userData) override;
    void OpenMarket(const std::string& packageName) override;
    void OpenAppraise() override;
    // This method, the two trade clearing methods, the fail dialog and the two pay-first setters
    // go through CallActivityFun; the others use CallFun.
    void ClearPayList(std::int32_t payId) override;
    void ClearTradeIdList(const std::string& tradeId) override;
    void QueryOrder(const std::string& orderId) override;
    void ShowPayFailDialog() override;
    void SetPayWxFirst() override;
    void SetPayZfbFirst() override;
    void ClearTradeInfoList(const std::string& tradeId) override;
    void SetConsumeOrderSwitch(bool isConsumer) override;
    bool GetConsumeOrderSwitch() override;
    // The text comes back as the host wrote it; splitting it into orders is left to the caller.
    // The same goes for the fee queries below.
    std::string GetUnshippedOrderList() override;
    std::string ConsumePayOrder(const std::string& orderId) override;
    std::string GetFeeInfoByType(std::int32_t payType) override;
    std::string GetFeeItemByTypeAndId(std::int32_t payType, std::int32_t payId) override;
    std::string GetDefaultFeeItem(std::int32_t payId) override;
    // Gives no result and takes no callback, so a caller cannot read the outcome from this call.
    void ReplenishmentPayOrder() override;
};

}  // namespace Kp
