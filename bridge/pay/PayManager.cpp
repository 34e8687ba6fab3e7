/*
 * Sends orders and fee queries to the platform object and turns the '#'-separated texts that come
 * back into callback calls. An order method stores its callback and then calls the platform;
 * PayCheckCallBack later parses the answer and passes it to that callback, or to the inventory
 * callback when no order callback is stored. QueryOrder works apart from this, with a queue of
 * callbacks per action name that OrderCheckCallBack empties one by one. Awake registers both
 * handlers, so it has to run before an answer can be received.
 */
#include "bridge/pay/PayManager.h"

#include "bridge/android/AnswerText.h"
#include "engine/core/Log.h"

namespace Kp {

void PayManager::Awake() {
    RegisterMessageHandler("PayCheckCallBack", [this](const std::string& t) { PayCheckCallBack(t); });
    RegisterMessageHandler("OrderCheckCallBack", [this](const std::string& t) { OrderCheckCallBack(t); });
}

void PayManager::init() { CreateInterfaceIfMissing<PayAndroid>(); }

void PayManager::OrderPay(bool isUseConfig, const PayParam& payParam, OrderPayCallbackHandler callFun) {
    // Stored before the platform call, because an answer delivered from inside that call would
    // find no callback, or the previous one. The other order methods keep the same order.
    _payCallFun = std::move(callFun);
    Platform().OrderPay(payParam.ToDic(), isUseConfig);
}

void PayManager::OrderPay(bool isUseConfig, const StringDictionary& dic, OrderPayCallbackHandler callFun) {
    _payCallFun = std::move(callFun);
    Platform().OrderPay(dic, isUseConfig);
}

void PayManager::OrderPay(const PayParam& payParam, OrderPayCallbackHandler callFun) {
    _payCallFun = std::move(callFun);
    Platform().OrderPayJson(payParam.ToJson());
}

void PayManager::OrderPayWithType(std::int32_t payId, std::int32_t price, std::int32_t payType,
                                  const std::string& userData, OrderPayCallbackHandler callFun) {
    _payCallFun = std::move(callFun);
    Platform().OrderPayWithType(payId, price, payType, userData);
}

void PayManager::ShowPayFailDialog(OrderPayCallbackHandler callFun) {
    _payCallFun = std::move(callFun);
    Platform().ShowPayFailDialog();
}

void PayManager::CheckOrder(const std::string& orderId, OrderPayCallbackHandler callFun) {
    _payCallFun = std::move(callFun);
    Platform().QueryOrder(orderId);
}

void PayManager::QueryOrder(const std::string& orderId, OrderCallback callFun) {
    // Callbacks wait in request order under the action "query". An empty one is queued too and
    // uses up its answer, so the later ones stay in step.
    orderCallback["query"].push_back(std::move(callFun));
    Platform().QueryOrder(orderId);
}

std::optional<FeeItem> PayManager::GetFeeItemByTypeAndId(std::int32_t payType, std::int32_t payId) {
    const std::string text = Platform().GetFeeItemByTypeAndId(payType, payId);
    engine::Log::Info("Pay GetFeeItemByTypeAndId FeeItem: " + text);
    if (text.empty()) return std::nullopt;
    return FeeItem::FromJson(text);
}

std::optional<FeeItem> PayManager::GetDefaultFeeItem(std::int32_t payId) {
    const std::string text = Platform().GetDefaultFeeItem(payId);
    engine::Log::Info("Pay GetDefaultFeeItem FeeItem: " + text);
    if (text.empty()) return std::nullopt;
    return FeeItem::FromJson(text);
}

std::vector<LostTrade> PayManager::GetLostTradeInfoList() {
    std::vector<LostTrade> trades;
    for (const std::string& entry : Platform().GetLostTradeInfoList()) {
        engine::Log::Info("tradeInfo = " + entry);
        const std::vector<std::string> parts = AnswerText::SplitAll(entry);
        // "T1#7#gold" becomes a trade with pay id 7. An entry with another number of parts, or
        // with no integer in the middle, is skipped and the loop goes on.
        if (parts.size() != 3) continue;
        const std::optional<std::int32_t> payId = AnswerText::ParseInt(parts[1]);
        if (!payId) continue;
        trades.emplace_back(parts[0], *payId, parts[2]);
    }
    return trades;
}

// The comparison is exact and case-sensitive: "paysuccess" gives 0, like an unknown status.
std::int32_t PayManager::StatusCode(std::string_view status) {
    if (status == "Paysuccess") return 1;
    if (status == "Paycancel") return -1;
    if (status == "PayNetError") return 2;
    return 0;
}

void PayManager::PayCheckCallBack(const std::string& param) {
    engine::Log::Info("PayManager PayCheckCallBack param = " + param);
    // With nobody to receive the answer, the order is neither remembered in _tradeId nor cleared
    // from the trade list.
    if (!_payCallFun && !_inventoryCallFun) return;
    const std::vector<std::string> parts = AnswerText::Split(param, 4);
    if (parts.size() < 3) return;
    const std::optional<std::int32_t> payId = AnswerText::ParseInt(parts[0]);
    if (!payId) return;
    // "7#Paysuccess#gold#A1" gives pay id 7, status 1, user data "gold" and order id "A1". With
    // three parts the order id is empty, which skips both the repeat check and the clearing below.
    const std::string orderId = parts.size() > 3 ? parts[3] : std::string();
    if (!orderId.empty()) {
        if (orderId == _tradeId) {
            engine::Log::Warning("PayManager PayCheckCallBack " + orderId + " 同一订单多次回调");
            return;
        }
        // Recorded before the callback runs, so a repeat of this order arriving meanwhile is
        // already stopped. Just the latest order id is held.
        _tradeId = orderId;
    }
    // A copy, so the callback can place a new order and replace _payCallFun while it runs. The
    // stored one stays set for later answers until another order method replaces it.
    OrderPayCallbackHandler callback = _payCallFun;
    if (callback) _inventoryCallFun = nullptr;
    else callback = _inventoryCallFun;
    if (callback) callback(StatusCode(parts[1]), *payId, parts[2], orderId);
    // Comes after the callback, so the trade is released once its answer has been handed over.
    if (!orderId.empty()) ClearTradeInfoList(orderId);
}

void PayManager::OrderCheckCallBack(const std::string& info) {
    engine::Log::Info("PayManager GameParam OrderCheckCallBack info = " + info);
    const std::vector<std::string> parts = AnswerText::Split(info, 3);
    if (parts.size() < 2) return;
    auto it = orderCallback.find(parts[1]);
    if (it == orderCallback.end() || it->second.empty()) return;
    const std::int32_t ret = parts[0] == "1" ? 1 : parts[0] == "-1" ? -1 : 0;
    // Taken off the queue before the call, so an answer arriving while the callback runs goes to
    // the next one waiting and not to this one again.
    OrderCallback callback = std::move(it->second.front());
    it->second.pop_front();
    if (callback) callback(ret, parts.size() > 2 ? parts[2] : std::string());
}

}  // namespace Kp
