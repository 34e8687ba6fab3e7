/*
 * Controls two things around rewarded adverts: the small video icon, which one remote switch turns
 * on or off, and buttons that stay scaled to nothing until they may be shown. The manager asks for
 * the switch in a routine begun by Start; AdCoinText and IsAdVideoImage read the result when they
 * run and treat an absent manager as switched on. IsReadyVideo works apart from that switch,
 * polling AdManager and passing the tap's result to callBack and handler.
 */
#include "bridge/panels/VideoIcons.h"

#include "bridge/core/CoreManager.h"
#include "bridge/kptool/AdManager.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"

namespace KPTOOL {

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("KPTOOL.IsAdVidieoManager", &IsAdVidieoManager::ResetForTests,
                                   engine::ProcessState::Services);
}  // namespace

void IsAdVidieoManager::Awake() {
    instance = this;
    if (engine::World* world = GetWorld()) world->DontDestroyOnLoad(GetGameObject());
}

void IsAdVidieoManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void IsAdVidieoManager::Start() {
    engine::Log::Info("拉取视频图标数据");
    StartRoutine(AskSwitch());
}

engine::Routine IsAdVidieoManager::AskSwitch() {
    while (true) {
        Kp::CoreManager* core = Kp::CoreManager::Instance();
        const std::string value = core ? core->GetCustomSwitch("vlogo") : std::string();
        engine::Log::Info("是否展示视频图标result：" + value);
        // Only a non-blank answer ends the loop. The comparison below is exact: "1" turns the icon
        // on, while "0", or "1" followed by a space, turns it off.
        if (value.find_first_not_of(" \t\r\n") != std::string::npos) {
            isSwitch = value == "1";
            engine::Log::Info(std::string("是否展示视频图标：") + (isSwitch ? "True" : "False"));
            co_return;
        }
        co_await engine::Wait::Seconds(kRetrySeconds);
    }
}

std::string IsAdVidieoManager::AdCoinText() {
    const IsAdVidieoManager* m = Instance();
    return !m || m->isSwitch ? "<sprite=\"KPAD\" index=\" 0\">" : "";
}

void IsAdVideoImage::Update() {
    const IsAdVidieoManager* m = IsAdVidieoManager::Instance();
    if (m && !m->IsSwitch()) GetGameObject()->SetActive(false);
}

void IsReadyVideo::Start() {
    // Saved before the scale is changed, because a hidden button has scale zero and its authored
    // size could no longer be read back.
    localState = GetTransform()->LocalScale();
    isAdReady = AdManager::Instance().IsAdReady(adName);
    GetTransform()->SetLocalScale(isAdReady ? localState : engine::Vector3{0, 0, 0});
    if (!isAdReady) StartRoutine(Poll());
    if (engine::Button* button = GetComponent<engine::Button>()) {
        engine::Ref<IsReadyVideo> self(this);
        button->onClick.AddListener([self] {
            if (IsReadyVideo* v = self.Get()) v->OpenAD();
        });
    }
}

engine::Routine IsReadyVideo::Poll() {
    while (!isAdReady) {
        co_await engine::Wait::Seconds(kPollSeconds);
        isAdReady = AdManager::Instance().IsAdReady(adName);
        // A position the kit never stored a gate for shows the button anyway, as shipped.
        const bool gated = engine::Prefs::GetInt(PositionName(adName), 0) != 0;
        // With an authored scale of 0.8, no stored gate gives 1, a gate with a ready advert gives
        // 0.8 and a gate without one gives 0. The first check comes after kPollSeconds, so a
        // button whose advert was not ready in Start is hidden until then, gated or not.
        GetTransform()->SetLocalScale(!gated      ? engine::Vector3{1, 1, 1}
                                      : isAdReady ? localState
                                                  : engine::Vector3{0, 0, 0});
    }
}

void IsReadyVideo::OpenAD() {
    engine::Ref<IsReadyVideo> self(this);
    AdManager::Instance().OpenAd(adName, [self](bool ok) {
        IsReadyVideo* v = self.Get();
        if (!v) return;
        // callBack comes first and hears of success and failure alike; handler runs on success
        // only.
        if (v->callBack) v->callBack(ok);
        if (ok) v->handler.Invoke();
    });
}

}  // namespace KPTOOL
