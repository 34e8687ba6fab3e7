/*
 * Fetches the kit configuration when the component starts, then sets the automatic offer's
 * interval and starts the offer from the fetch's callback. That callback works through static
 * functions and singletons, so it needs the component only for recording the result.
 */
#include "bridge/kptool/GetWebManager.h"

#include "bridge/android/AnswerText.h"
#include "bridge/core/CoreManager.h"
#include "bridge/kptool/AutoPlaqueManager.h"
#include "bridge/kptool/CallActivity.h"
#include "engine/core/ProcessState.h"

namespace KPTOOL {

void GetWebManager::Awake() {
    // A function-local static: the reset is registered once, however many instances wake.
    static const bool registered =
        engine::ProcessState::Register("KPTOOL.GetWebManager", &GetWebManager::ResetForTests);
    (void)registered;
    instance = this;
}

void GetWebManager::Start() {
    Kp::CoreManager* core = Kp::CoreManager::Instance();
    if (!core) return;
    engine::Ref<GetWebManager> self = this;
    // The answer may come after this scene has gone: the offer starts all the same.
    core->getGameConfigCallFun = [self](bool success) { OnConfigFetched(self.Get(), success); };
    // Called after the callback is set, so an answer given during this call is not missed.
    core->InitGameConfig(1);
}

void GetWebManager::OnDestroy() {
    // A later instance may have taken over in Awake; its reference must stay.
    if (instance.Get() == this) instance = nullptr;
}

void GetWebManager::OnConfigFetched(GetWebManager* self, bool success) {
    GameLog::Log(std::string("Fectched...result") + (success ? "True" : "False"));
    if (success) {
        if (self) self->IsResult = true;
        SetAdPlaqueTime();
    }
    if (AutoPlaqueManager* offer = AutoPlaqueManager::Instance()) offer->ShowPlaque();
}

void GetWebManager::SetAdPlaqueTime() {
    Kp::CoreManager* core = Kp::CoreManager::Instance();
    const std::string value = core ? core->GetConfigValue("zdcp") : std::string();
    GameLog::Log("Fectched...zdcp" + value);
    if (const std::optional<std::int32_t> seconds = Kp::AnswerText::ParseInt(value))
        if (AutoPlaqueManager* offer = AutoPlaqueManager::Instance()) offer->IsPlaqueTime = *seconds;
}

}  // namespace KPTOOL
