#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/ad/ADBase.h"
#include "bridge/ad/ADParam.h"
#include "bridge/extend/MonoSingleton.h"
#include "bridge/extend/SingletonInterface.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"

namespace Kp {

// The kit's answer to an advert; param is null when there is none (the advert was not ready).
using ADCallback = std::function<void(ADResult result, const ADParam* param)>;
// The kit started (or could not start) playing the advert of that position.
using AdStartCallback = std::function<void(bool playEnable, const std::string& adName)>;
using CoolSplashDelegate = std::function<void(std::int32_t status, const std::string& info)>;
using AdClickCallback = std::function<void(const std::string& positionName)>;

// A rectangle of the interface as the kit's native adverts take it: distances from the root
// canvas's top left corner and sizes, in canvas units, with the canvas's own size.
struct NativeRect {
    float x = 0, y = 0, width = 0, height = 0, winWidth = 0, winHeight = 0;
};

// The kit's advert service. It keeps one answer callback per position (later registrations
// for the same position are chained, so one answer runs them all), pauses the sound while an
// advert with a callback is open, and turns the kit's answer messages into callbacks. An
// answer that cannot be read is dropped and the callback keeps waiting; a registration whose
// answer never comes stays for the rest of the run.
class ADManager final : public Extend::MonoSingleton<ADManager, ADBase>, public Extend::SingletonInterface<ADManager> {
public:
    static constexpr std::string_view kTypeName = "ADManager";
    static constexpr const char* kBanner = "banner";

    void Awake() override;
    void init() override;

    // --- On the game's road ----------------------------------------------------------------
    // Opens the position's advert. Unless the kit reports it ready (the banner is sent
    // either way), callBackFun gets NotReady at once and nothing is sent.
    void OpenAd(const std::string& adName, ADCallback callBackFun, AdStartCallback adStartFun);
    bool IsAdReady(const std::string& adName);
    // Forgets a pending native-advert wait of the position, then closes it in the kit.
    void CloseAd(const std::string& adName);

    // --- Native adverts over a rectangle of the interface ----------------------------------
    // The rectangle in canvas units measured from the root canvas's top left; all zero
    // (logged) for a rectangle under no canvas.
    static NativeRect ConvertNativeParam(const engine::RectTransform* rect);
    struct PixelRect {
        std::int32_t w = 0, h = 0, x = 0, y = 0;
    };
    static PixelRect ToScreenPixels(const NativeRect& area);
    // Opens the native advert over the rectangle now, in screen pixels (origin top left).
    void OpenYsAd(const engine::RectTransform* rect, const std::string& adName);
    void OpenYsAd(const std::string& adName, const NativeRect& area);
    // Opens it once the kit reports the position ready, asking again every second of game
    // time; a second wait for a position already waiting is refused with a warning.
    void OpenYsAdWhenReady(const engine::RectTransform* rect, const std::string& positionName);
    void OpenYsAdWhenReady(const std::string& positionName, const NativeRect& area);
    bool IsWaitingToOpen(const std::string& positionName) const { return ysEnumDics.count(positionName) > 0; }
    // The rectangle's native advert through the kit's rectangle open (a thin open, no wait).
    void OpenNativeAd(const engine::RectTransform* rect, const std::string& adName);
    // A message advert over showRect, tappable at clickRects: msgCallBack hears the kit's
    // message answers, callBack its advert answer.
    void ShowMsgAD(const std::string& adName, const engine::RectTransform* showRect,
                   const std::vector<const engine::RectTransform*>& clickRects, ADCallback msgCallBack,
                   ADCallback callBack);
    // {"w":W,"h":H,"x":X,"y":Y} in screen pixels, as the native adverts are placed.
    static std::string GetRectJson(const engine::RectTransform* rect);

    // --- The kit's answers (message handlers) ----------------------------------------------
    void VideoCallBack(const std::string& param);
    void AdStart(const std::string& param);
    void AdClicked(const std::string& positionName);
    void MsgCallBack(const std::string& param);
    void CoolSplashCallBack(const std::string& param);

    // --- Registration ----------------------------------------------------------------------
    // Chains the callback onto the position's waiting one; a missing callback is an error
    // (logged, nothing registered).
    void AddCallBackFun(const std::string& positionName, ADCallback callBackFun);
    void AddPlayCallBackFun(const std::string& positionName, AdStartCallback callBackFun);
    void AddMsgCallBackFun(const std::string& positionName, ADCallback callBackFun);
    void RegisterAdClickedCallFun(AdClickCallback action) { adClickFun = std::move(action); }
    void UnRegisterAdClickedCallFun() { adClickFun = nullptr; }
    void SetCoolSplashCallBack(CoolSplashDelegate func) { coolSplashCallBack = std::move(func); }
    bool HasCallBack(const std::string& positionName) const { return callFunDt.count(positionName) > 0; }

    // --- Thin forwards ---------------------------------------------------------------------
    void OpenAd(const std::string& adName, std::int32_t pxWidth, std::int32_t pxHeight, std::int32_t pxX,
                std::int32_t pxY) {
        Platform().OpenAd(adName, pxWidth, pxHeight, pxX, pxY);
    }
    void OpenYsAd(const std::string& adName, std::int32_t pxWidth, std::int32_t pxHeight, std::int32_t pxX,
                  std::int32_t pxY) {
        Platform().OpenYsAd(adName, pxWidth, pxHeight, pxX, pxY);
    }
    bool IsAdBeOpenInLevel(const std::string& adName, std::int32_t level) {
        return Platform().IsAdBeOpenInLevel(adName, level);
    }
    std::string GetAdPositionParam(const std::string& positionName, const std::string& param) {
        return Platform().GetAdPositionParam(positionName, param);
    }
    bool IsAdTypeExist(const std::string& positionName) { return Platform().IsAdTypeExist(positionName); }
    std::int32_t GetVideoLimitOpenNum() { return Platform().GetVideoLimitOpenNum(); }
    // The kit's native data while the position is ready; nullopt otherwise.
    std::optional<std::string> GetNativeData(const std::string& adName);
    void SetWakeAdFlag(bool isHide) { Platform().SetHideAdFlag(isHide); }
    bool GetWakeAdFlag() { return Platform().GetHideAdFlag(); }
    void OpenAutoPos(const std::string& adName) { Platform().OpenAutoPos(adName); }
    void CloseAutoPos(const std::string& pos) { Platform().CloseAutoPos(pos); }
    std::int32_t GetBannerHeight() { return Platform().GetBannerHeight(kBanner); }
    void SetIsShowPcAd(bool isShow) { Platform().SetIsShowPcAd(isShow); }
    void CloseMSGAD(const std::string& adName);

    // --- State -----------------------------------------------------------------------------
    std::map<std::string, ADCallback> callFunDt;
    AdClickCallback adClickFun;
    std::map<std::string, AdStartCallback> callOnShowFunDt;
    std::map<std::string, ADCallback> msgCallFunDt;
    CoolSplashDelegate coolSplashCallBack;
    // Native adverts waiting to open until their position is ready, by position.
    std::map<std::string, engine::RoutineHandle> ysEnumDics;

private:
    engine::Routine ExecuteWhenAdReady(std::string positionName, NativeRect area);
    // Runs and forgets the position's callback in `table`, after putting the sound back.
    void Answer(std::map<std::string, ADCallback>& table, const ADParam& param);
};

}  // namespace Kp
