/*
 * Opens and closes the two native adverts on behalf of windows and scene objects. YuansHTPanel
 * holds the rectangles and decides from a flag (bottom advert) and a count (mini video) what to
 * send to the advert manager. MonoYuans drives the flag through the panel; OpenIsHT talks to the
 * advert manager directly and leaves the count alone.
 */
#include "bridge/panels/YuansHTPanel.h"

#include "bridge/ad/ADManager.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"

namespace KPTOOL {

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("KPTOOL.YuansHTPanel", &YuansHTPanel::ResetForTests, engine::ProcessState::Services);
}  // namespace

void YuansHTPanel::Awake() { instance = this; }

void YuansHTPanel::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

engine::RectTransform* YuansHTPanel::Rect(const std::vector<engine::Ref<engine::RectTransform>>& list,
                                          int index) const {
    // A list authored shorter than its enum gives null here instead of a read past its end.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].Get();
}

void YuansHTPanel::SetYuans(bool state, YUANSTYPE type) {
    if (state == yuansState) return;
    // Recorded even when there is no advert manager, so YuansShown tells what was last asked for,
    // not what is on screen.
    yuansState = state;
    // The application is ending when the advert manager is gone: nothing to send then.
    Kp::ADManager* ads = Kp::ADManager::Instance();
    if (!ads) return;
    if (state) ads->OpenYsAd(Rect(Yuans, static_cast<int>(type)), kBottomAd);
    else ads->CloseAd(kBottomAd);
}

void YuansHTPanel::SetHTState(bool show) {
    if (show) {
        // Starting from 1, a hide and then a show go to 2 and back to 1, and the video stays
        // closed; one more show reaches 0 and opens it. The count stops at 0, so surplus shows
        // cannot cancel a later hide.
        if (htNumber > 0) --htNumber;
    } else {
        ++htNumber;
    }
    Kp::ADManager* ads = Kp::ADManager::Instance();
    if (!ads) return;
    if (htNumber == 0) ads->OpenYsAdWhenReady(Rect(Ht, static_cast<int>(htType)), kMiniVideo);
    else ads->CloseAd(kMiniVideo);
}

void MonoYuans::Awake() {
    if (YuansHTPanel* panel = YuansHTPanel::Instance()) panel->SetYuans(true, YUANSTYPE::DOWN);
}

void MonoYuans::OnDestroy() {
    if (YuansHTPanel* panel = YuansHTPanel::Instance()) panel->SetYuans(false, YUANSTYPE::DOWN);
}

void OpenIsHT::OnEnable() { StartRoutine(OpenLater()); }

engine::Routine OpenIsHT::OpenLater() {
    co_await engine::Wait::Seconds(kDelay);
    if (Kp::ADManager* ads = Kp::ADManager::Instance())
        ads->OpenYsAdWhenReady(GetComponent<engine::RectTransform>(), YuansHTPanel::kMiniVideo);
}

void OpenIsHT::OnDisable() {
    // Also when the world is being torn down: no advert manager is made for this.
    if (Kp::ADManager* ads = Kp::ADManager::Existing()) ads->CloseAd(YuansHTPanel::kMiniVideo);
}

}  // namespace KPTOOL
