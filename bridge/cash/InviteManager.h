/*
 * Offers the kit's invitation operations as requests that each take a callback. A request goes
 * through Ask, which puts the callback in the waiting queue for the method name and then calls the
 * current platform object: InviteAndroid forwards to the kit, while the InviteBase bodies do
 * nothing. Answers to all the operations arrive under one message name and go to the same set of
 * queues.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/android/AndroidBridge.h"
#include "bridge/cash/InfoServiceManager.h"
#include "bridge/extend/PlatformBase.h"

namespace Kp {

// The kit's invitations: sharing an invitation, binding a code, the inviter's list, awards and the invitation pass. The game never reaches it; it is here so the bridge covers the
// whole kit. Without a kit every call does nothing and no answer comes.
class InviteBase : public Extend::PlatformBase {
public:
    // A new operation needs an empty body here, an override in InviteAndroid and a request in
    // InviteManager.
    virtual void InviteShare(const std::string&) {}
    virtual void InviteBindCode(const std::string&) {}
    virtual void InviteGetCode() {}
    virtual void InviteGetInfo() {}
    virtual void InviteGetList(std::int32_t) {}
    virtual void InviteGetAward(const std::string&) {}
    virtual void InviteReport(const std::string&) {}
    virtual void InviteGetConfig() {}
    virtual void InviteGetRank() {}
    virtual void InvitePassInfo() {}
    virtual void InvitePassReport(std::int32_t) {}
};

// On the device: each operation is one kit call; the kit answers with "GetInviteInfoCallBack".
class InviteAndroid final : public InviteBase {
public:
    // The override keyword ties each signature to the base: a changed parameter type fails to
    // compile instead of leaving the empty base body in use.
    void InviteShare(const std::string& channel) override;
    void InviteBindCode(const std::string& code) override;
    void InviteGetCode() override;
    void InviteGetInfo() override;
    void InviteGetList(std::int32_t page) override;
    void InviteGetAward(const std::string& awardId) override;
    void InviteReport(const std::string& json) override;
    void InviteGetConfig() override;
    void InviteGetRank() override;
    void InvitePassInfo() override;
    void InvitePassReport(std::int32_t level) override;
};

// The template arguments are the manager itself, the interface its requests call and the Android
// implementation that init passes to CreateInterfaceIfMissing.
class InviteManager final : public InfoServiceManager<InviteManager, InviteBase, InviteAndroid> {
public:
    static constexpr std::string_view kTypeName = "InviteManager";
    // Awake registers the answer handler under this name; it must match the message the kit sends,
    // or the requests here get no answer.
    static constexpr const char* kAnswerName = "GetInviteInfoCallBack";

    // The lambda holds channel by reference, which is valid because Ask runs it before returning;
    // the callback is what has to outlive the call.
    void InviteShare(const std::string& channel, ServiceInfoCallback callback) {
        Ask("inviteShare", std::move(callback), [&](InviteBase& p) { p.InviteShare(channel); });
    }
    // The first argument of Ask names the queue. Here and in the other requests it is the same
    // text InviteAndroid sends to the kit, so keep the two in step when renaming.
    void InviteBindCode(const std::string& code, ServiceInfoCallback callback) {
        Ask("inviteBindCode", std::move(callback), [&](InviteBase& p) { p.InviteBindCode(code); });
    }
    void InviteGetCode(ServiceInfoCallback callback) {
        Ask("inviteGetCode", std::move(callback), [&](InviteBase& p) { p.InviteGetCode(); });
    }
    void InviteGetInfo(ServiceInfoCallback callback) {
        Ask("inviteGetInfo", std::move(callback), [&](InviteBase& p) { p.InviteGetInfo(); });
    }
    void InviteGetList(std::int32_t page, ServiceInfoCallback callback) {
        Ask("inviteGetList", std::move(callback), [&](InviteBase& p) { p.InviteGetList(page); });
    }
    void InviteGetAward(const std::string& awardId, ServiceInfoCallback callback) {
        Ask("inviteGetAward", std::move(callback), [&](InviteBase& p) { p.InviteGetAward(awardId); });
    }
    void InviteReport(const std::string& json, ServiceInfoCallback callback) {
        Ask("inviteReport", std::move(callback), [&](InviteBase& p) { p.InviteReport(json); });
    }
    void InviteGetConfig(ServiceInfoCallback callback) {
        Ask("inviteGetConfig", std::move(callback), [&](InviteBase& p) { p.InviteGetConfig(); });
    }
    void InviteGetRank(ServiceInfoCallback callback) {
        Ask("inviteGetRank", std::move(callback), [&](InviteBase& p) { p.InviteGetRank(); });
    }
    void InvitePassInfo(ServiceInfoCallback callback) {
        Ask("invitePassInfo", std::move(callback), [&](InviteBase& p) { p.InvitePassInfo(); });
    }
    void InvitePassReport(std::int32_t level, ServiceInfoCallback callback) {
        Ask("invitePassReport", std::move(callback), [&](InviteBase& p) { p.InvitePassReport(level); });
    }
};

}  // namespace Kp
