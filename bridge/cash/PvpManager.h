#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/android/AndroidBridge.h"
#include "bridge/cash/InfoServiceManager.h"
#include "bridge/extend/PlatformBase.h"

namespace Kp {

// The kit's player versus player: login, matching, scores, results, the ranking and tickets. The game never reaches it; it is here so the bridge covers the
// whole kit. Without a kit every call does nothing and no answer comes.
class PvpBase : public Extend::PlatformBase {
public:
    virtual void PvpLogin() {}
    virtual void PvpMatch(std::int32_t) {}
    virtual void PvpCancelMatch() {}
    virtual void PvpReportScore(std::int32_t) {}
    virtual void PvpGetResult() {}
    virtual void PvpGetRank() {}
    virtual void PvpGetTicket() {}
    virtual void PvpTicketReport(std::int32_t) {}
};

// On the device: each operation is one kit call; the kit answers with "GetPvpInfoCallBack".
class PvpAndroid final : public PvpBase {
public:
    void PvpLogin() override;
    void PvpMatch(std::int32_t mode) override;
    void PvpCancelMatch() override;
    void PvpReportScore(std::int32_t score) override;
    void PvpGetResult() override;
    void PvpGetRank() override;
    void PvpGetTicket() override;
    void PvpTicketReport(std::int32_t tickets) override;
};

class PvpManager final : public InfoServiceManager<PvpManager, PvpBase, PvpAndroid> {
public:
    static constexpr std::string_view kTypeName = "PvpManager";
    static constexpr const char* kAnswerName = "GetPvpInfoCallBack";

    void PvpLogin(ServiceInfoCallback callback) {
        Ask("pvpLogin", std::move(callback), [&](PvpBase& p) { p.PvpLogin(); });
    }
    void PvpMatch(std::int32_t mode, ServiceInfoCallback callback) {
        Ask("pvpMatch", std::move(callback), [&](PvpBase& p) { p.PvpMatch(mode); });
    }
    void PvpCancelMatch(ServiceInfoCallback callback) {
        Ask("pvpCancelMatch", std::move(callback), [&](PvpBase& p) { p.PvpCancelMatch(); });
    }
    void PvpReportScore(std::int32_t score, ServiceInfoCallback callback) {
        Ask("pvpReportScore", std::move(callback), [&](PvpBase& p) { p.PvpReportScore(score); });
    }
    void PvpGetResult(ServiceInfoCallback callback) {
        Ask("pvpGetResult", std::move(callback), [&](PvpBase& p) { p.PvpGetResult(); });
    }
    void PvpGetRank(ServiceInfoCallback callback) {
        Ask("pvpGetRank", std::move(callback), [&](PvpBase& p) { p.PvpGetRank(); });
    }
    void PvpGetTicket(ServiceInfoCallback callback) {
        Ask("pvpGetTicket", std::move(callback), [&](PvpBase& p) { p.PvpGetTicket(); });
    }
    void PvpTicketReport(std::int32_t tickets, ServiceInfoCallback callback) {
        Ask("pvpTicketReport", std::move(callback), [&](PvpBase& p) { p.PvpTicketReport(tickets); });
    }
};

}  // namespace Kp
