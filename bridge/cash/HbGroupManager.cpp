/*
 * Forwards the group and chat queries to the Android kit by method name; only the message query
 * carries an argument, the group id.
 */
#include "bridge/cash/HbGroupManager.h"

namespace Kp {

void HbGroupAndroid::GetChatList() { AndroidBridge::CallFun("getChatList"); }
void HbGroupAndroid::GetWeChatInfo() { AndroidBridge::CallFun("getWeChatInfo"); }
void HbGroupAndroid::GetHbGroupMsg(const std::string& groupId) { AndroidBridge::CallFun("getHbGroupMsg", groupId); }
void HbGroupAndroid::GetUserSysInfo() { AndroidBridge::CallFun("getUserSysInfo"); }

}  // namespace Kp
