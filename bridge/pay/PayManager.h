#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/extend/MonoSingleton.h"
#include "bridge/extend/SingletonInterface.h"
#include "bridge/pay/PayBase.h"
#include "bridge/pay/PayParam.h"

namespace Kp {

using OrderPayCallbackHandler = std::function<void(std::int32_t payStatus, std::int32_t payId,
                                                   const std::string& userData, const std::string& orderId)>;
using OrderCallback = std::function<void(std::int32_t ret, const std::string& result)>;

// The kit's payment service. The game uses two hooks of it: the kit's own exit dialog (the
// back key) and its more-games page (the settings page). Orders, their answers and the fee
// queries are here so the service is complete; nothing in this edition buys through them.
class PayManager final : public Extend::MonoSingleton<PayManager, PayBase>,
                         public Extend::SingletonInterface<PayManager> {
public:
    static constexpr std::string_view kTypeName = "PayManager";

    void Awake() override;
    void init() override;

    // --- The hooks the game uses -------------------------------------------------------------
    bool IsSupportExit() { return Platform().IsSupportExit(); }
    void OpenExitGame() { Platform().OpenExitGame(); }
    bool IsMoreGameBtn() { return Platform().IsMoreGameBtn(); }
    void OpenMoreGame() { Platform().OpenMoreGame(); }

    // --- Orders ------------------------------------------------------------------------------
    // Each stores its callback for the answer (replacing the previous one), then orders.
    void OrderPay(bool isUseConfig, const PayParam& payParam, OrderPayCallbackHandler callFun);
    void OrderPay(bool isUseConfig, const StringDictionary& dic, OrderPayCallbackHandler callFun);
    // The order as JSON text.
    void OrderPay(const PayParam& payParam, OrderPayCallbackHandler callFun);
    void OrderPayWithType(std::int32_t payId, std::int32_t price, std::int32_t payType, const std::string& userData,
                          OrderPayCallbackHandler callFun);
    void SetInventoryCallBack(OrderPayCallbackHandler callFun) { _inventoryCallFun = std::move(callFun); }
    void ShowPayFailDialog(OrderPayCallbackHandler callFun);
    void CheckOrder(const std::string& orderId, OrderPayCallbackHandler callFun);
    void QueryOrder(const std::string& orderId, OrderCallback callFun);

    std::optional<FeeItem> GetFeeItemByTypeAndId(std::int32_t payType, std::int32_t payId);
    std::optional<FeeItem> GetDefaultFeeItem(std::int32_t payId);
    // Entries "tradeId#payId#userData"; malformed ones are skipped.
    std::vector<LostTrade> GetLostTradeInfoList();

    // --- Thin forwards -----------------------------------------------------------------------
    bool IsPayReady() { return Platform().IsPayReady(); }
    std::string GetDefaultFeeInfo() { return Platform().GetDefaultFeeInfo(); }
    std::int32_t GetDefaultPayType() { return Platform().GetDefaultPayType(); }
    bool IsBillingPointExist(std::int32_t bp) { return Platform().IsBillingPointExist(bp); }
    std::int32_t GetButtonType(std::int32_t id) { return Platform().GetButtonType(id); }
    std::int32_t GetMarketType() { return Platform().GetMarketType(); }
    std::int32_t GetGiftCtrlFlagUse(const std::string& giftId) { return Platform().GetGiftCtrlFlagUse(giftId); }
    void OpenMarket(const std::string& packageName) { Platform().OpenMarket(packageName); }
    void OpenAppraise() { Platform().OpenAppraise(); }
    void SetPayWxFirst() { Platform().SetPayWxFirst(); }
    void SetPayZfbFirst() { Platform().SetPayZfbFirst(); }
    void ClearTradeInfoList(const std::string& tradeId) { Platform().ClearTradeInfoList(tradeId); }
    void SetConsumeOrderSwitch(bool isConsumer) { Platform().SetConsumeOrderSwitch(isConsumer); }
    bool GetConsumeOrderSwitch() { return Platform().GetConsumeOrderSwitch(); }
    std::string GetUnshippedOrderList() { return Platform().GetUnshippedOrderList(); }
    std::string ConsumePayOrder(const std::string& orderId) { return Platform().ConsumePayOrder(orderId); }
    std::string GetFeeInfoByType(std::int32_t payType) { return Platform().GetFeeInfoByType(payType); }
    void ReplenishmentPayOrder() { Platform().ReplenishmentPayOrder(); }

    // --- The kit's answers (message handlers) ------------------------------------------------
    // "payId#status#userData[#orderId]".
    void PayCheckCallBack(const std::string& param);
    // "ret#action#result".
    void OrderCheckCallBack(const std::string& info);

    // "Paysuccess" 1, "Paycancel" -1, "PayNetError" 2, anything else 0.
    static std::int32_t StatusCode(std::string_view status);

    OrderPayCallbackHandler _payCallFun;
    OrderPayCallbackHandler _inventoryCallFun;
    std::string _tradeId;
    std::map<std::string, std::deque<OrderCallback>> orderCallback;
};

}  // namespace Kp
