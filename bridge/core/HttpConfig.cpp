/*
 * Fetches the game configuration at start and keeps the integer under "hthd". Awake publishes the
 * instance and keeps its object across scene loads; Start then registers a callback and sends the
 * request, whose answer ends in OnConfig.
 */
#include "bridge/core/HttpConfig.h"

#include "bridge/android/AnswerText.h"
#include "bridge/core/CoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Kp {

void HttpConfig::Awake() {
    instance_ = this;
    if (engine::World* w = GetWorld()) w->DontDestroyOnLoad(GetGameObject());
}

void HttpConfig::Start() {
    engine::Log::Info("CoreADManager获取广告配置数据");
    CoreManager* core = CoreManager::Instance();
    if (!core) return;
    // The answer may come after this component is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<HttpConfig> self(this);
    // Registered before the request, so that even an immediate answer finds it. The slot holds one
    // callback, and this replaces an earlier one.
    core->getGameConfigCallFun = [self](bool success) {
        if (HttpConfig* h = self.Get()) h->OnConfig(success);
    };
    core->InitGameConfig(1);
}

void HttpConfig::OnConfig(bool success) {
    CoreManager* core = CoreManager::Instance();
    const std::string value = core ? core->GetConfigValue("hthd") : std::string();
    engine::Log::Info(std::string("CoreADManager,result: ") + (success ? "True" : "False") + ",hthd:" + value);
    // A failed request or a value that is not an integer leaves hthd_ as it was.
    if (!success) return;
    if (const std::optional<std::int32_t> parsed = AnswerText::ParseInt(value)) hthd_ = *parsed;
    else engine::Log::WarningF("CoreADManager: hthd '{}' is not an integer; {} is kept", value, hthd_);
}

}  // namespace Kp
