// Native adverts: the kit draws them over a rectangle of the game's screen, given in pixels
// from the screen's top left corner.
#include <fmt/format.h>

#include "bridge/ad/ADManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace Kp {

// A null rect, a missing canvas and a root without a RectTransform all end in the one null check
// below, so the record goes back still all zero. ToScreenPixels then makes a 0 by 0 rectangle at
// 0,0 of it, and the open methods still call the kit with that.
NativeRect ADManager::ConvertNativeParam(const engine::RectTransform* rect) {
    NativeRect out;
    const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    const engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    const engine::RectTransform* rootRect = root ? root->GetComponent<engine::RectTransform>() : nullptr;
    if (!rootRect) {
        engine::Log::Warning("ConvertNativeParam: the rectangle is under no canvas");
        return out;
    }
    // Both measured on the screen, then turned into canvas units.
    const float scale = root->ScaleFactor() > 0 ? root->ScaleFactor() : 1.0f;
    // ScreenRect positions count upward from the bottom, so x needs just the canvas's left edge
    // taken off, while y has to be turned over.
    const engine::Rect r = rect->ScreenRect();
    const engine::Rect c = rootRect->ScreenRect();
    out.winWidth = c.width / scale;
    out.winHeight = c.height / scale;
    out.width = r.width / scale;
    out.height = r.height / scale;
    out.x = (r.x - c.x) / scale;
    // Top edge of the canvas minus top edge of the rectangle. With a canvas at y 0 and 1920 high,
    // a rectangle at y 1700 and 120 high, and scale 2, this gives (1920 - 1820) / 2 = 50 units
    // down from the top.
    out.y = ((c.y + c.height) - (r.y + r.height)) / scale;
    engine::Log::Info(fmt::format("ConvertNativeParam: width:{} height:{} x:{} y:{} winWidth:{} winHeight:{}",
                                  out.width, out.height, out.x, out.y, out.winWidth, out.winHeight));
    return out;
}

void ADManager::OpenYsAd(const engine::RectTransform* rect, const std::string& adName) {
    OpenYsAd(adName, ConvertNativeParam(rect));
}

ADManager::PixelRect ADManager::ToScreenPixels(const NativeRect& area) {
    const float screenW = static_cast<float>(engine::Screen::Width());
    const float screenH = static_cast<float>(engine::Screen::Height());
    // Each axis has its own ratio of screen pixels to canvas units; an unmeasured canvas gives 0
    // instead of a division by zero. A 1080 wide screen over a 540 wide canvas gives 2, so a width
    // of 100.7 becomes 201.4 and is cut to 201.
    const float sx = area.winWidth > 0 ? screenW / area.winWidth : 0.0f;
    const float sy = area.winHeight > 0 ? screenH / area.winHeight : 0.0f;
    const auto px = [](float v) { return static_cast<std::int32_t>(v); };  // toward zero, as the kit expects
    // Sizes come before positions, matching both PixelRect's members and the argument order of the
    // platform calls.
    return {px(sx * area.width), px(sy * area.height), px(sx * area.x), px(sy * area.y)};
}

// The screen size is read here, at the moment of opening, even when the area was measured earlier
// by a waiting request.
void ADManager::OpenYsAd(const std::string& adName, const NativeRect& area) {
    engine::Log::Info(fmt::format("winSizeW:{} winSizeH:{}", area.winWidth, area.winHeight));
    const PixelRect r = ToScreenPixels(area);
    engine::Log::Info(fmt::format("openYsAd: w: {}  h:{}  x:{}  y:{}, {},{}", r.w, r.h, r.x, r.y,
                                  engine::Screen::Width(), engine::Screen::Height()));
    Platform().OpenYsAd(adName, r.w, r.h, r.x, r.y);
}

void ADManager::OpenNativeAd(const engine::RectTransform* rect, const std::string& adName) {
    const PixelRect r = ToScreenPixels(ConvertNativeParam(rect));
    engine::Log::Info(fmt::format(" w: {}  h:{}  x:{}  y:{}, {},{}", r.w, r.h, r.x, r.y, engine::Screen::Width(),
                                  engine::Screen::Height()));
    Platform().OpenAd(adName, r.w, r.h, r.x, r.y);
}

std::string ADManager::GetRectJson(const engine::RectTransform* rect) {
    const PixelRect r = ToScreenPixels(ConvertNativeParam(rect));
    // Doubled braces are fmt's escape for a literal brace; the text comes out as
    // {"w":201,"h":80,"x":0,"y":50}.
    return fmt::format("{{\"w\":{},\"h\":{},\"x\":{},\"y\":{}}}", r.w, r.h, r.x, r.y);
}

void ADManager::ShowMsgAD(const std::string& adName, const engine::RectTransform* showRect,
                          const std::vector<const engine::RectTransform*>& clickRects, ADCallback msgCallBack,
                          ADCallback callBack) {
    // Both callbacks are registered before the kit is called, so an answer that comes during the
    // call already finds them. Absent ones are skipped here because registering a missing callback
    // is logged as an error.
    if (msgCallBack) AddMsgCallBackFun(adName, std::move(msgCallBack));
    if (callBack) AddCallBackFun(adName, std::move(callBack));
    std::string clicks;
    // The comma goes in front of each piece but the first, so an empty list gives "clickRect":[]
    // with no stray separator.
    for (const engine::RectTransform* r : clickRects) clicks += (clicks.empty() ? "" : ",") + GetRectJson(r);
    const std::string text = fmt::format("{{\"showRect\":{},\"clickRect\":[{}]}}", GetRectJson(showRect), clicks);
    engine::Log::Info("ADManger ShowMsgAD json : " + text);
    Platform().ShowMsgAD(adName, text);
}

void ADManager::OpenYsAdWhenReady(const engine::RectTransform* rect, const std::string& positionName) {
    // Tested before the conversion so that a refused request does not measure the rectangle; the
    // other overload tests again for callers that come to it directly.
    if (IsWaitingToOpen(positionName)) {
        engine::Log::Warning("Don't open same positionName repeated!");
        return;
    }
    // The rectangle is measured once, now. Moving it during the wait does not move the advert, and
    // the routine keeps no pointer to an interface object that may be gone by then.
    OpenYsAdWhenReady(positionName, ConvertNativeParam(rect));
}

void ADManager::OpenYsAdWhenReady(const std::string& positionName, const NativeRect& area) {
    if (IsWaitingToOpen(positionName)) {
        engine::Log::Warning("Don't open same positionName repeated!");
        return;
    }
    // Recorded before the routine starts: its first step may already open and forget it.
    ysEnumDics[positionName] = {};
    engine::RoutineHandle handle = StartRoutine(ExecuteWhenAdReady(positionName, area));
    // Looked up with find because indexing would bring back an entry the routine has already
    // erased, and IsWaitingToOpen would then refuse later waits for that position.
    if (auto it = ysEnumDics.find(positionName); it != ysEnumDics.end()) it->second = handle;
}

// Parameters are taken by value because the coroutine can outlive the caller's strings. Readiness
// is tested before the first wait, so a ready position opens without the one-second delay; the
// loop itself has no limit on attempts.
engine::Routine ADManager::ExecuteWhenAdReady(std::string positionName, NativeRect area) {
    while (!IsAdReady(positionName)) co_await engine::Wait::Seconds(1);
    engine::Log::Info("ExecuteWhenAdReady callback");
    // Forgotten before the open, so the position already counts as free while the kit is being
    // called.
    ysEnumDics.erase(positionName);
    OpenYsAd(positionName, area);
}

}  // namespace Kp
