#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/core/Callbacks.h"
#include "framework/tween/TweenCase.h"

namespace Brightwell::HarborFalcon::Tasks {

// A canvas group's alpha to `to` over `time`, from where it stands.
std::shared_ptr<TweenCase> FadeGroup(engine::CanvasGroup* group, float to, float time);

// A row's reward label or claim button: shown and hidden with a fade.
class TaskRewardInfo {
public:
    static constexpr float FADE_TIME = 0.3f;

    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> button;  // optional
    std::string format = "{0}";

    // The text: the format filled with the amount in the money format.
    void Init(std::int32_t amount);
    void Show(bool instantly, bool reset, SimpleCallback onCompleted = {});
    void Hide(bool instantly, bool reset, SimpleCallback onCompleted = {});
    bool IsShown() const;
    void Kill();

    template <class V>
    void Fields(V& v) {
        v("obj", obj);
        v("canvasGroup", canvasGroup);
        v("text", text);
        v("button", button);
        v("format", format);
    }

private:
    std::shared_ptr<TweenCase> fadeCase;
};

}  // namespace Brightwell::HarborFalcon::Tasks
