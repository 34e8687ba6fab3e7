/*
 * Turns each invitation operation into one AndroidBridge call under the kit method's name. Nothing
 * is returned here: InviteManager queues the caller's callback first, and the kit's answer message
 * completes it.
 */
#include "bridge/cash/InviteManager.h"

namespace Kp {

void InviteAndroid::InviteShare(const std::string& channel) { AndroidBridge::CallFun("inviteShare", channel); }
void InviteAndroid::InviteBindCode(const std::string& code) { AndroidBridge::CallFun("inviteBindCode", code); }
void InviteAndroid::InviteGetCode() { AndroidBridge::CallFun("inviteGetCode"); }
void InviteAndroid::InviteGetInfo() { AndroidBridge::CallFun("inviteGetInfo"); }
void InviteAndroid::InviteGetList(std::int32_t page) { AndroidBridge::CallFun("inviteGetList", page); }
void InviteAndroid::InviteGetAward(const std::string& awardId) { AndroidBridge::CallFun("inviteGetAward", awardId); }
// The text is handed over as given, neither parsed nor checked here, so the caller must supply the
// form the kit expects.
void InviteAndroid::InviteReport(const std::string& json) { AndroidBridge::CallFun("inviteReport", json); }
void InviteAndroid::InviteGetConfig() { AndroidBridge::CallFun("inviteGetConfig"); }
void InviteAndroid::InviteGetRank() { AndroidBridge::CallFun("inviteGetRank"); }
void InviteAndroid::InvitePassInfo() { AndroidBridge::CallFun("invitePassInfo"); }
void InviteAndroid::InvitePassReport(std::int32_t level) { AndroidBridge::CallFun("invitePassReport", level); }

}  // namespace Kp
