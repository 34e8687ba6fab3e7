/*
 * Turns each statistics event into one AndroidBridge::CallFun call, made of a method name and the
 * event's arguments in their declared order. The object holds no state, and no result is read
 * back. The names are plain strings, so the compiler cannot check them against the Java side.
 */
#include "bridge/tj/TjBase.h"

namespace Kp {

void TjAndroid::TJCustomEvent(const std::string& event) { AndroidBridge::CallFun("TJCustomEvent", event); }

void TjAndroid::TJCustomEvent(const std::string& event, const std::string& label) {
    AndroidBridge::CallFun("TJCustomEvent", event, label);
}

// The three overloads share one Java name and differ in their arguments alone. DicToMap turns the
// dictionary into a map argument and also takes the null pointer.
void TjAndroid::TJCustomEvent(const std::string& event, const StringDictionary* attributes) {
    AndroidBridge::CallFun("TJCustomEvent", event, DicToMap(attributes));
}

void TjAndroid::TJEventValue(const std::string& event, const StringDictionary* attributes, std::int32_t duration) {
    AndroidBridge::CallFun("TJEventValue", event, DicToMap(attributes), duration);
}

void TjAndroid::StartLevel(const std::string& level) { AndroidBridge::CallFun("startLevel", level); }

void TjAndroid::FinishLevel(const std::string& level, const std::string& score) {
    AndroidBridge::CallFun("finishLevel", level, score);
}

void TjAndroid::FailLevel(const std::string& level, const std::string& score) {
    AndroidBridge::CallFun("failLevel", level, score);
}

void TjAndroid::TJPay(double money, double coin, std::int32_t source) {
    AndroidBridge::CallFun("TJPay", money, coin, source);
}

void TjAndroid::TJPayAndBuy(double money, const std::string& item, std::int32_t number, double price,
                            std::int32_t source) {
    AndroidBridge::CallFun("TJPayAndBuy", money, item, number, price, source);
}

void TjAndroid::onPageStart(const std::string& page) { AndroidBridge::CallFun("onPageStart", page); }

void TjAndroid::onPageEnd(const std::string& page) { AndroidBridge::CallFun("onPageEnd", page); }

// The Java name carries a TJ prefix that the C++ name lacks, so neither can be derived from the
// other.
void TjAndroid::ChargeResult(const std::string& tradeId) { AndroidBridge::CallFun("TJChargeResult", tradeId); }

void TjAndroid::SetTjParameter(const std::string& json) { AndroidBridge::CallFun("setTjParameter", json); }

// The kit's name here is setTrackArtifact, unlike the C++ name; renaming the method must leave the
// string as it is.
void TjAndroid::SetTjArtifact(const std::string& json) { AndroidBridge::CallFun("setTrackArtifact", json); }

void TjAndroid::TjPayCharge(const std::string& order, std::int32_t payStatus, std::int32_t replenish) {
    AndroidBridge::CallFun("TJPayCharge", order, payStatus, replenish);
}

}  // namespace Kp
