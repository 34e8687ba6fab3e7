/*
 * Maps the network cash operations onto AndroidBridge calls, one each, with the kit method's name
 * spelled out as text. The bodies keep no state and return nothing. When a request comes from
 * NetCashManager its callback is already queued by the time one of them runs, and the result
 * arrives as the kit's answer message.
 */
#include "bridge/cash/NetCashManager.h"

namespace Kp {

void NetCashAndroid::NetCashLogin() { AndroidBridge::CallFun("netCashLogin"); }
void NetCashAndroid::NetCashLogout() { AndroidBridge::CallFun("netCashLogout"); }
void NetCashAndroid::NetCashGetUserInfo() { AndroidBridge::CallFun("netCashGetUserInfo"); }
void NetCashAndroid::NetCashGetConfig() { AndroidBridge::CallFun("netCashGetConfig"); }
void NetCashAndroid::NetCashGetBalance() { AndroidBridge::CallFun("netCashGetBalance"); }
void NetCashAndroid::NetCashGetCoins() { AndroidBridge::CallFun("netCashGetCoins"); }
// The number is passed on as given, with no check for zero or negative coins.
void NetCashAndroid::NetCashAddCoins(std::int32_t coins) { AndroidBridge::CallFun("netCashAddCoins", coins); }
void NetCashAndroid::NetCashReportLevel(std::int32_t level) { AndroidBridge::CallFun("netCashReportLevel", level); }
void NetCashAndroid::NetCashReportOnline(std::int32_t seconds) {
    AndroidBridge::CallFun("netCashReportOnline", seconds);
}
void NetCashAndroid::NetCashSignIn() { AndroidBridge::CallFun("netCashSignIn"); }
void NetCashAndroid::NetCashGetSignInfo() { AndroidBridge::CallFun("netCashGetSignInfo"); }
void NetCashAndroid::NetCashGetTaskList() { AndroidBridge::CallFun("netCashGetTaskList"); }
// Finishing a task and collecting its award are separate kit calls that both take a task id; this
// one does not ask for the award.
void NetCashAndroid::NetCashFinishTask(const std::string& taskId) {
    AndroidBridge::CallFun("netCashFinishTask", taskId);
}
void NetCashAndroid::NetCashGetTaskAward(const std::string& taskId) {
    AndroidBridge::CallFun("netCashGetTaskAward", taskId);
}
void NetCashAndroid::NetCashGetWithDrawList() { AndroidBridge::CallFun("netCashGetWithDrawList"); }
void NetCashAndroid::NetCashGetWithDrawRecord() { AndroidBridge::CallFun("netCashGetWithDrawRecord"); }
void NetCashAndroid::NetCashBindWx() { AndroidBridge::CallFun("netCashBindWx"); }
// This sends an item id as text, the next method a coin count as a 32-bit number; they are
// different kit methods, so the names must not be swapped.
void NetCashAndroid::NetCashWithDraw(const std::string& itemId) { AndroidBridge::CallFun("netCashWithDraw", itemId); }
void NetCashAndroid::NetCashWithDrawCoins(std::int32_t coins) { AndroidBridge::CallFun("netCashWithDrawCoins", coins); }

}  // namespace Kp
