/*
 * Lets callers reach the kit's account, coin, task and withdrawal operations, each with a callback
 * for its answer. A call travels from NetCashManager through Ask to the platform object, where
 * NetCashBase does nothing and NetCashAndroid makes the bridge call. The answer takes the opposite
 * way: one message name serves all the operations, and the inherited handler passes its text to
 * the waiting queues. These classes store no balance, login or task state of their own, so callers
 * must keep what they need from the answers.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/android/AndroidBridge.h"
#include "bridge/cash/InfoServiceManager.h"
#include "bridge/extend/PlatformBase.h"

namespace Kp {

// The kit's network cash: the account, coins, sign-in, tasks and withdrawals. The game never reaches it; it is here so the bridge covers the
// whole kit. Without a kit every call does nothing and no answer comes.
class NetCashBase : public Extend::PlatformBase {
public:
    // Parameters are unnamed because the empty bodies use none of them; a platform that overrides
    // nothing accepts each request and does nothing with it.
    virtual void NetCashLogin() {}
    virtual void NetCashLogout() {}
    virtual void NetCashGetUserInfo() {}
    virtual void NetCashGetConfig() {}
    virtual void NetCashGetBalance() {}
    virtual void NetCashGetCoins() {}
    virtual void NetCashAddCoins(std::int32_t) {}
    virtual void NetCashReportLevel(std::int32_t) {}
    virtual void NetCashReportOnline(std::int32_t) {}
    virtual void NetCashSignIn() {}
    virtual void NetCashGetSignInfo() {}
    virtual void NetCashGetTaskList() {}
    virtual void NetCashFinishTask(const std::string&) {}
    virtual void NetCashGetTaskAward(const std::string&) {}
    virtual void NetCashGetWithDrawList() {}
    virtual void NetCashGetWithDrawRecord() {}
    virtual void NetCashBindWx() {}
    virtual void NetCashWithDraw(const std::string&) {}
    virtual void NetCashWithDrawCoins(std::int32_t) {}
};

// On the device: each operation is one kit call; the kit answers with "GetNetCashInfoCallBack".
class NetCashAndroid final : public NetCashBase {
public:
    void NetCashLogin() override;
    void NetCashLogout() override;
    void NetCashGetUserInfo() override;
    void NetCashGetConfig() override;
    void NetCashGetBalance() override;
    void NetCashGetCoins() override;
    void NetCashAddCoins(std::int32_t coins) override;
    void NetCashReportLevel(std::int32_t level) override;
    // The kit receives a bare number with no unit, so a caller that counts minutes must convert
    // first: 2 minutes are passed as 120.
    void NetCashReportOnline(std::int32_t seconds) override;
    void NetCashSignIn() override;
    void NetCashGetSignInfo() override;
    void NetCashGetTaskList() override;
    void NetCashFinishTask(const std::string& taskId) override;
    void NetCashGetTaskAward(const std::string& taskId) override;
    void NetCashGetWithDrawList() override;
    void NetCashGetWithDrawRecord() override;
    void NetCashBindWx() override;
    void NetCashWithDraw(const std::string& itemId) override;
    void NetCashWithDrawCoins(std::int32_t coins) override;
};

// The frame reads kTypeName and kAnswerName through its first template argument, so both must stay
// public static members of this class.
class NetCashManager final : public InfoServiceManager<NetCashManager, NetCashBase, NetCashAndroid> {
public:
    static constexpr std::string_view kTypeName = "NetCashManager";
    // The handler for this name is registered in Awake; an answer sent before that has no handler
    // from this manager.
    static constexpr const char* kAnswerName = "GetNetCashInfoCallBack";

    // Ask queues the callback before it makes the call, so an answer that arrives while the bridge
    // call is still running finds its callback waiting.
    void NetCashLogin(ServiceInfoCallback callback) {
        Ask("netCashLogin", std::move(callback), [&](NetCashBase& p) { p.NetCashLogin(); });
    }
    void NetCashLogout(ServiceInfoCallback callback) {
        Ask("netCashLogout", std::move(callback), [&](NetCashBase& p) { p.NetCashLogout(); });
    }
    // No request in this class checks that a login came first; any order between them is left to
    // the caller and the kit.
    void NetCashGetUserInfo(ServiceInfoCallback callback) {
        Ask("netCashGetUserInfo", std::move(callback), [&](NetCashBase& p) { p.NetCashGetUserInfo(); });
    }
    void NetCashGetConfig(ServiceInfoCallback callback) {
        Ask("netCashGetConfig", std::move(callback), [&](NetCashBase& p) { p.NetCashGetConfig(); });
    }
    void NetCashGetBalance(ServiceInfoCallback callback) {
        Ask("netCashGetBalance", std::move(callback), [&](NetCashBase& p) { p.NetCashGetBalance(); });
    }
    void NetCashGetCoins(ServiceInfoCallback callback) {
        Ask("netCashGetCoins", std::move(callback), [&](NetCashBase& p) { p.NetCashGetCoins(); });
    }
    // With coins = 50, the callback goes into the queue for "netCashAddCoins", then the lambda
    // calls NetCashAddCoins(50) on the platform, which on the device sends that same name and 50
    // to the kit.
    void NetCashAddCoins(std::int32_t coins, ServiceInfoCallback callback) {
        Ask("netCashAddCoins", std::move(callback), [&](NetCashBase& p) { p.NetCashAddCoins(coins); });
    }
    void NetCashReportLevel(std::int32_t level, ServiceInfoCallback callback) {
        Ask("netCashReportLevel", std::move(callback), [&](NetCashBase& p) { p.NetCashReportLevel(level); });
    }
    void NetCashReportOnline(std::int32_t seconds, ServiceInfoCallback callback) {
        Ask("netCashReportOnline", std::move(callback), [&](NetCashBase& p) { p.NetCashReportOnline(seconds); });
    }
    void NetCashSignIn(ServiceInfoCallback callback) {
        Ask("netCashSignIn", std::move(callback), [&](NetCashBase& p) { p.NetCashSignIn(); });
    }
    void NetCashGetSignInfo(ServiceInfoCallback callback) {
        Ask("netCashGetSignInfo", std::move(callback), [&](NetCashBase& p) { p.NetCashGetSignInfo(); });
    }
    void NetCashGetTaskList(ServiceInfoCallback callback) {
        Ask("netCashGetTaskList", std::move(callback), [&](NetCashBase& p) { p.NetCashGetTaskList(); });
    }
    // The lambda refers to the caller's taskId without copying it. That holds because Ask invokes
    // it before returning; keeping the lambda for later would leave a dangling reference.
    void NetCashFinishTask(const std::string& taskId, ServiceInfoCallback callback) {
        Ask("netCashFinishTask", std::move(callback), [&](NetCashBase& p) { p.NetCashFinishTask(taskId); });
    }
    // The id is not stored with the callback. Asking for task "a" and then "b" puts two callbacks
    // in this method's queue, and the first answer goes to the one for "a" because it is the
    // oldest.
    void NetCashGetTaskAward(const std::string& taskId, ServiceInfoCallback callback) {
        Ask("netCashGetTaskAward", std::move(callback), [&](NetCashBase& p) { p.NetCashGetTaskAward(taskId); });
    }
    // The list and the record use different queue names, so requests for both can be outstanding
    // without taking each other's place in line.
    void NetCashGetWithDrawList(ServiceInfoCallback callback) {
        Ask("netCashGetWithDrawList", std::move(callback), [&](NetCashBase& p) { p.NetCashGetWithDrawList(); });
    }
    void NetCashGetWithDrawRecord(ServiceInfoCallback callback) {
        Ask("netCashGetWithDrawRecord", std::move(callback), [&](NetCashBase& p) { p.NetCashGetWithDrawRecord(); });
    }
    void NetCashBindWx(ServiceInfoCallback callback) {
        Ask("netCashBindWx", std::move(callback), [&](NetCashBase& p) { p.NetCashBindWx(); });
    }
    void NetCashWithDraw(const std::string& itemId, ServiceInfoCallback callback) {
        Ask("netCashWithDraw", std::move(callback), [&](NetCashBase& p) { p.NetCashWithDraw(itemId); });
    }
    // The callback is taken by value and moved into Ask, so it must not be used again after that
    // call.
    void NetCashWithDrawCoins(std::int32_t coins, ServiceInfoCallback callback) {
        Ask("netCashWithDrawCoins", std::move(callback), [&](NetCashBase& p) { p.NetCashWithDrawCoins(coins); });
    }
};

}  // namespace Kp
