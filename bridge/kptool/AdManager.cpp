/*
 * Maps a reward's name to an advert position, checks that the position is ready and has the kit's
 * Kp::ADManager, a separate class whose name differs only in case, open or close it. OpenAd with a
 * callback does the readiness check itself and reports true only for a success; the one without a
 * callback skips the check and reports nothing. While CallActivity::IsAdDebug holds, the kit is
 * not asked to open anything and a video counts as watched.
 */
#include "bridge/kptool/AdManager.h"

#include <fmt/format.h>

#include <memory>

#include "bridge/ad/ADManager.h"
#include "bridge/kptool/CallActivity.h"
#include "bridge/kptool/TJ.h"
#include "engine/core/ProcessState.h"

namespace KPTOOL {

namespace {

std::unique_ptr<AdManager>& Front() {
    static std::unique_ptr<AdManager> front;
    return front;
}

constexpr const char* kNativeBottom = "load_msg";

}  // namespace

AdManager& AdManager::Instance() {
    std::unique_ptr<AdManager>& front = Front();
    // Built without a lock on first use. ResetForTests destroys the object, so a reference kept
    // across it dangles.
    if (!front) front = std::make_unique<AdManager>();
    return *front;
}

void AdManager::ResetForTests() { Front().reset(); }

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("KPTOOL.AdManager", &AdManager::ResetForTests, engine::ProcessState::Services);
}  // namespace

ADNAME AdManager::AdName(std::string_view name) {
    // A fixed table on purpose: which advert a reward plays is the publisher's contract.
    static const std::pair<std::string_view, ADNAME> kTable[] = {
        {"rewarded_upgrade_speed", ADNAME::level_up_mfzs},
        {"rewarded_upgrade_capacity", ADNAME::level_up_mfzs},
        {"rewarded_upgrade_fishing", ADNAME::level_up_mfzs},
        {"rewarded_money", ADNAME::coin_mfzs},
        {"rewarded_seagull", ADNAME::level_win_mfzs},
        {"rewarded_hoverboard", ADNAME::fast_mfzs},
        {"rewarded_workers_rush", ADNAME::level_fail_mfzs},
        {"rewarded_ship", ADNAME::add_energy_mfzs},
        {"rewarded_experience", ADNAME::double_mfzs},
        {"premium_container_w2_02", ADNAME::upgrade_dj_mfzs},  // no "rewarded_" prefix: as shipped
        {"rewarded_premium_container_01", ADNAME::upgrade_dj_mfzs},
        {"rewarded_premium_container_02", ADNAME::upgrade_dj_mfzs},
        {"rewarded_premium_shef_01", ADNAME::upgrade_dj_mfzs},
        {"rewarded_fishing", ADNAME::mission_mfzs},
        {"rewarded_fishing_hook", ADNAME::pass_mfzs},
        {"rewarded_haishangbaoguo", ADNAME::gift_mfzs},
        // Offers the shipped table forgot: without a position they asked the kit for "NONE"
        // and could never pay.
        {"rewarded_chest", ADNAME::box_mfzs},
        {"rewarded_coffee", ADNAME::add_energy_mfzs},
        {"rewarded_fishing_hooks", ADNAME::pass_mfzs},  // the hooks panel's name; the table had "hook"
        {"rewarded_premium_converter_01", ADNAME::upgrade_dj_mfzs},
        {"rewarded_premium_market_01", ADNAME::upgrade_dj_mfzs},
        {"rewarded_premium_market_02", ADNAME::upgrade_dj_mfzs},
        {"premium_container_w2_01", ADNAME::upgrade_dj_mfzs},
        {"premium_converter_w2_01", ADNAME::upgrade_dj_mfzs},
        {"premium_market_w2_01", ADNAME::upgrade_dj_mfzs},
        {"premium_market_w2_02", ADNAME::upgrade_dj_mfzs},
        {"premium_shef_w2_01", ADNAME::upgrade_dj_mfzs},
    };
    // The whole name must match, case included. Several rewards may share one position: the speed,
    // capacity and fishing upgrades all give level_up_mfzs. An unlisted name gives NONE.
    for (const auto& [reward, position] : kTable)
        if (reward == name) return position;
    return ADNAME::NONE;
}

bool AdManager::IsAdReady(ADNAME adName) {
    const std::string name = PositionName(adName);
    const bool debug = CallActivity::IsAdDebug();
    if (debug) GameLog::Log("debugReady:" + name);
    // A position already noted as ready is answered from adReady without asking the kit, but the
    // ready event is still sent on each check.
    if (adReady.count(name)) {
        TJ::Ad_video_ready(name);
        return true;
    }
    // Debug mode counts as ready by itself; the kit is asked only outside it, and without a kit
    // the answer stays false.
    bool ready = debug;
    if (!ready)
        if (Kp::ADManager* kit = Kp::ADManager::Instance()) ready = kit->IsAdReady(name);
    // Only a positive answer is noted, so a position that is not ready yet is asked about again on
    // the next check.
    if (ready) adReady[name] = true;
    GameLog::Log(std::string(kLogTag) + "准备广告：" + name + "---广告状态：" + (ready ? "True" : "False"));
    if (ready) TJ::Ad_video_ready(name);
    return ready;
}

void AdManager::OpenAd(ADNAME adName, std::function<void(bool)> callBackFun) {
    Kp::ADManager* kit = Kp::ADManager::Instance();
    // The bottom native advert would show over the video.
    if (kit) kit->CloseAd(kNativeBottom);
    const std::string name = PositionName(adName);
    if (CallActivity::IsAdDebug()) {
        GameLog::Log("debugOpen:" + name);
        // Answered before OpenAd returns, whereas the kit's answer arrives through the callback
        // handed to it below; callers have to cope with both.
        if (callBackFun) callBackFun(true);
        return;
    }
    // The kit is checked as well because readiness may come from adReady, which needs no kit.
    // Either way the callback still gets its false, so a caller waiting for the result is not left
    // hanging.
    if (!IsAdReady(adName) || !kit) {
        if (callBackFun) callBackFun(false);
        return;
    }
    GameLog::Log(std::string(kLogTag) + "打开视频广告:" + name);
    kit->OpenAd(
        name,
        [adName, callBackFun = std::move(callBackFun)](Kp::ADResult result, const Kp::ADParam*) {
            GameLog::Log(fmt::format("视频adName:{}--- 视频状态{}", PositionName(adName), Kp::ADResultName(result)));
            // Any result other than Success reports false, so the caller can grant its reward on
            // true alone.
            if (callBackFun) callBackFun(result == Kp::ADResult::Success);
        },
        nullptr);
}

void AdManager::OpenAd(ADNAME adName) {
    const std::string name = PositionName(adName);
    GameLog::Log(std::string(kLogTag) + "打开插屏广告:" + name);
    // The log line comes first, so debug runs still show which position was asked for.
    if (CallActivity::IsAdDebug()) return;
    Kp::ADManager* kit = Kp::ADManager::Instance();
    if (!kit) return;
    // Every placement but the banner shares one callback that does nothing: it still holds
    // the sound paused until the kit answers.
    static const Kp::ADCallback kIgnore = [](Kp::ADResult, const Kp::ADParam*) {};
    // The banner passes an empty callback, which the kit can tell apart from one that does
    // nothing.
    kit->OpenAd(name, adName == ADNAME::banner ? Kp::ADCallback() : kIgnore, nullptr);
}

void AdManager::CloseAd(ADNAME adName) {
    if (Kp::ADManager* kit = Kp::ADManager::Instance()) kit->CloseAd(PositionName(adName));
}

}  // namespace KPTOOL
