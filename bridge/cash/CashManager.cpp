/*
 * Sends each cash operation to the Android kit as one named bridge call with its arguments in
 * order; results come back separately, through the manager's answer message.
 */
#include "bridge/cash/CashManager.h"

namespace Kp {

void CashAndroid::SetDomainType(std::int32_t type) { AndroidBridge::CallFun("setDomainType", type); }
void CashAndroid::GetCashConfig() { AndroidBridge::CallFun("getCashConfig"); }
void CashAndroid::ReportBalance(std::int32_t balance) { AndroidBridge::CallFun("reportBalance", balance); }
void CashAndroid::CashMoney(std::int32_t amount, const std::string& userData) {
    AndroidBridge::CallFun("cashMoney", amount, userData);
}

}  // namespace Kp
