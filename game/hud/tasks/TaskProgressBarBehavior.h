#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Brightwell::HarborFalcon::Tasks {

class AbstractTask;

// A bar whose fill image's width is the progress, with a text over it.
class TaskProgressBarBehavior final : public engine::Component {
public:
    engine::Ref<engine::RectTransform> progressImage;
    engine::Ref<engine::Text> progressText;

    // The fill's authored width is the full bar.
    void Awake() override;

    void SetProgress(const AbstractTask& task);
    void SetProgress(float fraction, const std::string& text);
    void SetProgress(float fraction, std::int32_t count, std::int32_t max);
    void SetProgressFill(float fraction);
    void SetProgressText(std::int32_t count, std::int32_t max);
    void SetProgressText(const std::string& text);

    float Fill() const;
    float MaxWidth() const { return PROGRESS_IMAGE_MAX_WIDTH; }

    template <class V>
    void Fields(V& v) {
        v("progressImage", progressImage);
        v("progressText", progressText);
    }

private:
    float PROGRESS_IMAGE_MAX_WIDTH = 0;
};

}  // namespace Brightwell::HarborFalcon::Tasks
