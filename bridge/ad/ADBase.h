/*
 * Defines the advert operations as virtual methods with harmless defaults, and the Android class
 * that replaces them with kit calls. ADManager works through this interface, so it runs the same
 * way on a platform without a kit. A new operation needs a default here, an override in ADAndroid
 * and its kit call in the source file.
 */
#pragma once

#include <cstdint>
#include <string>

#include "bridge/android/AndroidBridge.h"
#include "bridge/extend/PlatformBase.h"

namespace Kp {

// The advert service's platform base, with the results it has where the platform has no
// kit: nothing is shown, every position counts as ready and may open in every level.
class ADBase : public Extend::PlatformBase {
public:
    // ADAndroid does not override this one, so it does nothing on the device as well.
    virtual void SetIsShowPcAd(bool) {}
    virtual void OpenAd(const std::string&) {}
    virtual void OpenAd(const std::string&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
    virtual void OpenYsAd(const std::string&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
    virtual void CloseAd(const std::string&) {}
    // Because this is true, ADManager::OpenAd goes on to the platform call here instead of
    // answering NotReady.
    virtual bool IsAdReady(const std::string&) { return true; }
    virtual bool IsAdBeOpenInLevel(const std::string&, std::int32_t) { return true; }
    virtual std::string GetAdPositionParam(const std::string&, const std::string&) { return ""; }
    virtual bool IsAdTypeExist(const std::string&) { return true; }
    virtual std::int32_t GetVideoLimitOpenNum() { return 0; }
    // An empty text means no data. ADManager::GetNativeData passes it on as a present but empty
    // value, distinct from the nullopt it gives for a position that is not ready.
    virtual std::string GetNativeData(const std::string&) { return ""; }
    virtual void ShowMsgAD(const std::string&, const std::string&) {}
    virtual void CloseMSGAD(const std::string&) {}
    virtual void SetHideAdFlag(bool) {}
    // SetHideAdFlag stores nothing in this class, so the answer stays false even after it was
    // called with true.
    virtual bool GetHideAdFlag() { return false; }
    virtual void OpenAutoPos(const std::string&) {}
    virtual void CloseAutoPos(const std::string&) {}
    virtual std::int32_t GetBannerHeight(const std::string&) { return 0; }
};

// On the device: every operation but SetIsShowPcAd is one kit call, arguments in order.
class ADAndroid final : public ADBase {
public:
    // Both OpenAd forms are overridden together, since declaring just one here would hide the
    // other from calls made on an ADAndroid. The override keyword makes a signature that drifts
    // from ADBase a compile error, where otherwise the empty default would quietly run.
    void OpenAd(const std::string& adName) override;
    void OpenAd(const std::string& adName, std::int32_t width, std::int32_t height, std::int32_t x,
                std::int32_t y) override;
    void OpenYsAd(const std::string& adName, std::int32_t width, std::int32_t height, std::int32_t x,
                  std::int32_t y) override;
    void CloseAd(const std::string& adName) override;
    bool IsAdReady(const std::string& adName) override;
    bool IsAdBeOpenInLevel(const std::string& adName, std::int32_t level) override;
    std::string GetAdPositionParam(const std::string& adName, const std::string& param) override;
    bool IsAdTypeExist(const std::string& adType) override;
    std::int32_t GetVideoLimitOpenNum() override;
    std::string GetNativeData(const std::string& posName) override;
    void ShowMsgAD(const std::string& posName, const std::string& rectInfo) override;
    void CloseMSGAD(const std::string& posName) override;
    void SetHideAdFlag(bool isHide) override;
    bool GetHideAdFlag() override;
    void OpenAutoPos(const std::string& pos) override;
    void CloseAutoPos(const std::string& pos) override;
    std::int32_t GetBannerHeight(const std::string& pos) override;
};

}  // namespace Kp
