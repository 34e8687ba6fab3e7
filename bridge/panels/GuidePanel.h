#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "bridge/guide/GuideData.h"
#include "bridge/panels/UIBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace KPTOOL {

// What the guide panel shows: a text by type, at the top or the top right.
struct GuidePanelType {
    GuideType guideType = GuideType::LEVEL_Guide1;
    UIAnchors anchors = UIAnchors::Top;
};

// The guide banner: tells the player what to do next. Tapping it does nothing and the back
// key leaves it; the step's caller hides it when the step is done.
class GuidePanel final : public UIBase {
public:
    std::vector<engine::Ref<engine::Text>> titleText;
    engine::Ref<engine::RectTransform> Guide;
    engine::Ref<engine::GameObject> GuideContentTop;
    engine::Ref<engine::GameObject> GuideContentTopRight;

    // data: a GuidePanelType. A type without an authored text shows the holder with no text
    // (logged); callers ask GuideData first.
    void Show(const std::any& data = {}) override;
    bool ClosesOnBack() const override { return false; }

    const GuidePanelType& Shown() const { return shown; }

    template <class V>
    void Fields(V& v) {
        UIBase::Fields(v);
        v("titleText", titleText);
        v("Guide", Guide);
        v("GuideContentTop", GuideContentTop);
        v("GuideContentTopRight", GuideContentTopRight);
    }

private:
    GuidePanelType shown;
};

// The guide's step protocol as the tutorials, the money stacks and fishing follow it: step n
// shows LEVEL_Guide(n + 1) when the step reached is n and the text is not done yet, and
// completing it moves the step on, marks the text and takes the banner down.
class GuideSteps {
public:
    // The step's text when it shows now, with its banner shown unless withBanner is false (the
    // fishing steps draw only the guide line, towards the text's endPos); null otherwise.
    static const TitleConfig* Show(std::int32_t step, UIAnchors anchors = UIAnchors::Top, bool withBanner = true);
    // True when this call completed the step (the banner is hidden then).
    static bool Complete(std::int32_t step);
};

}  // namespace KPTOOL
