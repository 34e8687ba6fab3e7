#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/android/AndroidBridge.h"
#include "bridge/cash/InfoServiceManager.h"
#include "bridge/extend/PlatformBase.h"

namespace Kp {

// The kit's cash withdrawal: the domain, the cash configuration, balance reports and withdrawals. The game never reaches it; it is here so the bridge covers the
// whole kit. Without a kit every call does nothing and no answer comes.
class CashBase : public Extend::PlatformBase {
public:
    virtual void SetDomainType(std::int32_t) {}
    virtual void GetCashConfig() {}
    virtual void ReportBalance(std::int32_t) {}
    virtual void CashMoney(std::int32_t, const std::string&) {}
};

// On the device: each operation is one kit call; the kit answers with "GetCashInfoCallBack".
class CashAndroid final : public CashBase {
public:
    void SetDomainType(std::int32_t type) override;
    void GetCashConfig() override;
    void ReportBalance(std::int32_t balance) override;
    void CashMoney(std::int32_t amount, const std::string& userData) override;
};

class CashManager final : public InfoServiceManager<CashManager, CashBase, CashAndroid> {
public:
    static constexpr std::string_view kTypeName = "CashManager";
    static constexpr const char* kAnswerName = "GetCashInfoCallBack";

    void SetDomainType(std::int32_t type) { Platform().SetDomainType(type); }
    void GetCashConfig(ServiceInfoCallback callback) {
        Ask("getCashConfig", std::move(callback), [&](CashBase& p) { p.GetCashConfig(); });
    }
    void ReportBalance(std::int32_t balance, ServiceInfoCallback callback) {
        Ask("reportBalance", std::move(callback), [&](CashBase& p) { p.ReportBalance(balance); });
    }
    void CashMoney(std::int32_t amount, const std::string& userData, ServiceInfoCallback callback) {
        Ask("cashMoney", std::move(callback), [&](CashBase& p) { p.CashMoney(amount, userData); });
    }
};

}  // namespace Kp
