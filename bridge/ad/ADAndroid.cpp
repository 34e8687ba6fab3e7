/*
 * Turns advert operations into calls on the Android kit through AndroidBridge::CallFun. The first
 * argument is the kit's method name, the rest follow in the order the kit expects, and the
 * template argument names the type of the answer where one is wanted. No state is kept here, so
 * flags and readiness are asked of the kit on each call.
 */
#include "bridge/ad/ADBase.h"

namespace Kp {

void ADAndroid::OpenAd(const std::string& adName) { AndroidBridge::CallFun("openAd", adName); }

void ADAndroid::OpenAd(const std::string& adName, std::int32_t width, std::int32_t height, std::int32_t x,
                       std::int32_t y) {
    // Shares the kit method with OpenYsAd; this form sends five arguments and that one six, so the
    // two differ only in the trailing marker.
    AndroidBridge::CallFun("openYsAd", adName, width, height, x, y);
}

// The trailing 1 tells the kit that this rectangle is a native advert's.
void ADAndroid::OpenYsAd(const std::string& adName, std::int32_t width, std::int32_t height, std::int32_t x,
                         std::int32_t y) {
    AndroidBridge::CallFun("openYsAd", adName, width, height, x, y, std::int32_t{1});
}

void ADAndroid::CloseAd(const std::string& adName) { AndroidBridge::CallFun("closeAd", adName); }

bool ADAndroid::IsAdReady(const std::string& adName) { return AndroidBridge::CallFun<bool>("isAdReady", adName); }

bool ADAndroid::IsAdBeOpenInLevel(const std::string& adName, std::int32_t level) {
    return AndroidBridge::CallFun<bool>("isAdBeOpenInLevel", adName, level);
}

std::string ADAndroid::GetAdPositionParam(const std::string& adName, const std::string& param) {
    return AndroidBridge::CallFun<std::string>("getAdPositionParam", adName, param);
}

bool ADAndroid::IsAdTypeExist(const std::string& adType) {
    return AndroidBridge::CallFun<bool>("isAdTypeExist", adType);
}

std::int32_t ADAndroid::GetVideoLimitOpenNum() { return AndroidBridge::CallFun<std::int32_t>("getVideoLimitOpenNum"); }

std::string ADAndroid::GetNativeData(const std::string& posName) {
    return AndroidBridge::CallFun<std::string>("getNativeData", posName);
}

void ADAndroid::ShowMsgAD(const std::string& posName, const std::string& rectInfo) {
    AndroidBridge::CallFun("showMsgAD", posName, rectInfo);
}

void ADAndroid::CloseMSGAD(const std::string& posName) { AndroidBridge::CallFun("closeMSGAD", posName); }

// The flag crosses as an integer, 1 for hidden and 0 for shown, with the type spelt out as in the
// other integer arguments.
void ADAndroid::SetHideAdFlag(bool isHide) { AndroidBridge::CallFun("setHideAdFlag", std::int32_t{isHide ? 1 : 0}); }

// Only 1 reads as hidden; 0, 2 or -1 all give false. Unlike the readiness questions, this answer
// is fetched as an integer, matching what SetHideAdFlag sends.
bool ADAndroid::GetHideAdFlag() { return AndroidBridge::CallFun<std::int32_t>("getHideAdFlag") == 1; }

void ADAndroid::OpenAutoPos(const std::string& pos) { AndroidBridge::CallFun("openAutoPos", pos); }

void ADAndroid::CloseAutoPos(const std::string& pos) { AndroidBridge::CallFun("closeAutoPos", pos); }

std::int32_t ADAndroid::GetBannerHeight(const std::string& pos) {
    return AndroidBridge::CallFun<std::int32_t>("getBannerHeight", pos);
}

}  // namespace Kp
