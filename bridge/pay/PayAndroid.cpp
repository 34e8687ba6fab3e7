/*
 * Carries payment operations from the game to the Android host through AndroidBridge. Each method
 * passes its arguments on under a fixed host method name, and nothing is stored, checked or parsed
 * here. Calls that want an answer name its type as CallFun's template argument and return it
 * directly. Names and argument orders are a contract with the host, so a change has to be made on
 * both sides together.
 */
#include "bridge/pay/PayBase.h"

namespace Kp {

using B = AndroidBridge;
using I = std::int32_t;

// The seven OrderPay overloads and OrderPayJson share the host name orderPay, so the number and
// types of the arguments are what tell them apart.
void PayAndroid::OrderPay(I payId) { B::CallFun("orderPay", payId); }
void PayAndroid::OrderPay(I payId, I price) { B::CallFun("orderPay", payId, price); }
void PayAndroid::OrderPay(I payId, const std::string& userData) { B::CallFun("orderPay", payId, userData); }
void PayAndroid::OrderPay(I payId, I price, const std::string& userData) {
    B::CallFun("orderPay", payId, price, userData);
}
void PayAndroid::OrderPay(I payId, I price, I type, const std::string& userData) {
    B::CallFun("orderPay", payId, price, type, userData);
}
void PayAndroid::OrderPay(I payId, I price, const std::string& giftId, const std::string& giftType, I giftNum,
                          const std::string& levelId, const std::string& tokenType, const std::string& userData,
                          const std::string& payPush) {
    // Position alone gives each argument its meaning: the compiler accepts two swapped strings,
    // such as giftId and giftType, without complaint.
    B::CallFun("orderPay", payId, price, giftId, giftType, giftNum, levelId, tokenType, userData, payPush);
}
void PayAndroid::OrderPay(const StringDictionary& dic, bool isUseConfig) {
    // The dictionary is turned into a host map first, and the flag travels as a 32-bit number:
    // true is sent as 1, false as 0.
    B::CallFun("orderPay", DicToMap(&dic), I{isUseConfig ? 1 : 0});
}
// A single string argument sets this call apart from OrderPay(payId), which sends a single number.
void PayAndroid::OrderPayJson(const std::string& json) { B::CallFun("orderPay", json); }
bool PayAndroid::IsSupportExit() { return B::CallFun<bool>("isSupportExit"); }
void PayAndroid::OpenExitGame() { B::CallFun("openExitGame"); }
bool PayAndroid::IsMoreGameBtn() { return B::CallFun<bool>("isMoreGameBtn"); }
void PayAndroid::OpenMoreGame() { B::CallFun("openMoreGame"); }
bool PayAndroid::IsPayReady() { return B::CallFun<bool>("isPayReady"); }
std::string PayAndroid::GetDefaultFeeInfo() { return B::CallFun<std::string>("getDefaultFeeInfo"); }
I PayAndroid::GetDefaultPayType() { return B::CallFun<I>("getDefaultPayType"); }
bool PayAndroid::IsBillingPointExist(I bp) { return B::CallFun<bool>("isBillingPointExist", bp); }
I PayAndroid::GetButtonType(I id) { return B::CallFun<I>("getButtonType", id); }
I PayAndroid::GetMarketType() { return B::CallFun<I>("getMarketType"); }
I PayAndroid::GetGiftCtrlFlagUse(const std::string& giftId) { return B::CallFun<I>("getGiftCtrlFlagUse", giftId); }
void PayAndroid::OrderPayWithType(I payId, I price, I payType, const std::string& userData) {
    // Takes the same argument types as the overload with type, but goes out under its own host
    // name.
    B::CallFun("orderPayWithType", payId, price, payType, userData);
}
void PayAndroid::OpenMarket(const std::string& packageName) { B::CallFun("openMarket", packageName); }
void PayAndroid::OpenAppraise() { B::CallFun("openAppraise"); }
// CallActivityFun is a different bridge entry from CallFun, so keep each operation on the one it
// uses. The host name's spelling matters too: this one starts with a capital letter.
void PayAndroid::ClearPayList(I payId) { B::CallActivityFun("ClearPayList", payId); }
void PayAndroid::ClearTradeIdList(const std::string& tradeId) { B::CallActivityFun("ClearTradeIdList", tradeId); }
// The host knows this operation as checkOrderId, not by the method's own name.
void PayAndroid::QueryOrder(const std::string& orderId) { B::CallFun("checkOrderId", orderId); }
void PayAndroid::ShowPayFailDialog() { B::CallActivityFun("showPayFailDialog"); }
void PayAndroid::SetPayWxFirst() { B::CallActivityFun("setPayWxFirst"); }
void PayAndroid::SetPayZfbFirst() { B::CallActivityFun("setPayZfbFirst"); }
void PayAndroid::ClearTradeInfoList(const std::string& tradeId) { B::CallActivityFun("ClearTradeInfoList", tradeId); }
// Sent as a number, although the matching getter reads a bool.
void PayAndroid::SetConsumeOrderSwitch(bool isConsumer) { B::CallFun("setConsumeOrderSwitch", I{isConsumer ? 1 : 0}); }
bool PayAndroid::GetConsumeOrderSwitch() { return B::CallFun<bool>("getConsumeOrderSwitch"); }
std::string PayAndroid::GetUnshippedOrderList() { return B::CallFun<std::string>("getUnshippedOrderList"); }
std::string PayAndroid::ConsumePayOrder(const std::string& orderId) {
    return B::CallFun<std::string>("consumePayOrder", orderId);
}
std::string PayAndroid::GetFeeInfoByType(I payType) { return B::CallFun<std::string>("getFeeInfoByType", payType); }
std::string PayAndroid::GetFeeItemByTypeAndId(I payType, I payId) {
    // The payment type goes first, then the pay id; both are 32-bit integers, so a swap would
    // still compile.
    return B::CallFun<std::string>("getFeeItemByTypeAndId", payType, payId);
}
std::string PayAndroid::GetDefaultFeeItem(I payId) { return B::CallFun<std::string>("getDefaultFeeItem", payId); }
void PayAndroid::ReplenishmentPayOrder() { B::CallFun("replenishmentPayOrder"); }

}  // namespace Kp
