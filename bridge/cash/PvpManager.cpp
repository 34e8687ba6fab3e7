/*
 * Sends the player-versus-player operations to the Android kit under fixed method names. Mode,
 * score and ticket numbers go out unchanged, and results return through the manager's answer
 * message, not from these calls.
 */
#include "bridge/cash/PvpManager.h"

namespace Kp {

void PvpAndroid::PvpLogin() { AndroidBridge::CallFun("pvpLogin"); }
void PvpAndroid::PvpMatch(std::int32_t mode) { AndroidBridge::CallFun("pvpMatch", mode); }
void PvpAndroid::PvpCancelMatch() { AndroidBridge::CallFun("pvpCancelMatch"); }
void PvpAndroid::PvpReportScore(std::int32_t score) { AndroidBridge::CallFun("pvpReportScore", score); }
void PvpAndroid::PvpGetResult() { AndroidBridge::CallFun("pvpGetResult"); }
void PvpAndroid::PvpGetRank() { AndroidBridge::CallFun("pvpGetRank"); }
void PvpAndroid::PvpGetTicket() { AndroidBridge::CallFun("pvpGetTicket"); }
void PvpAndroid::PvpTicketReport(std::int32_t tickets) { AndroidBridge::CallFun("pvpTicketReport", tickets); }

}  // namespace Kp
