#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/android/AndroidBridge.h"
#include "bridge/cash/InfoServiceManager.h"
#include "bridge/extend/PlatformBase.h"

namespace Kp {

// The kit's red-packet group: the chat list, the linked chat account, group messages and the user's system information. The game never reaches it; it is here so the bridge covers the
// whole kit. Without a kit every call does nothing and no answer comes.
class HbGroupBase : public Extend::PlatformBase {
public:
    virtual void GetChatList() {}
    virtual void GetWeChatInfo() {}
    virtual void GetHbGroupMsg(const std::string&) {}
    virtual void GetUserSysInfo() {}
};

// On the device: each operation is one kit call; the kit answers with "GetHbGroupInfoCallBack".
class HbGroupAndroid final : public HbGroupBase {
public:
    void GetChatList() override;
    void GetWeChatInfo() override;
    void GetHbGroupMsg(const std::string& groupId) override;
    void GetUserSysInfo() override;
};

class HbGroupManager final : public InfoServiceManager<HbGroupManager, HbGroupBase, HbGroupAndroid> {
public:
    static constexpr std::string_view kTypeName = "HbGroupManager";
    static constexpr const char* kAnswerName = "GetHbGroupInfoCallBack";

    void GetChatList(ServiceInfoCallback callback) {
        Ask("getChatList", std::move(callback), [&](HbGroupBase& p) { p.GetChatList(); });
    }
    void GetWeChatInfo(ServiceInfoCallback callback) {
        Ask("getWeChatInfo", std::move(callback), [&](HbGroupBase& p) { p.GetWeChatInfo(); });
    }
    void GetHbGroupMsg(const std::string& groupId, ServiceInfoCallback callback) {
        Ask("getHbGroupMsg", std::move(callback), [&](HbGroupBase& p) { p.GetHbGroupMsg(groupId); });
    }
    void GetUserSysInfo(ServiceInfoCallback callback) {
        Ask("getUserSysInfo", std::move(callback), [&](HbGroupBase& p) { p.GetUserSysInfo(); });
    }
};

}  // namespace Kp
