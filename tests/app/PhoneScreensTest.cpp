// The main screen on the shapes of phone a player may hold: from 16:9 to 20:9, the taller ones
// with a notch or camera hole over the top of the glass. Every counter and button a player reads
// or taps must lie inside the part of the screen the notch leaves.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/hud/UIGame.h"
#include "tests/support/HeadlessGame.h"

namespace {

using Brightwell::HarborFalcon::UIGame;

struct PhoneScreen {
    const char* name;
    int width, height;
    int notch;  // pixels at the top the screen cannot show
};

// Widths of the common phones' 1080-pixel class, scaled to the game's own 540.
const PhoneScreen kScreens[] = {
    {"16:9", 540, 960, 0},
    {"18:9", 540, 1080, 40},
    {"19.5:9", 540, 1170, 48},
    {"20:9", 540, 1200, 52},
};

class PhoneScreens : public test_support::HeadlessGameTest, public ::testing::WithParamInterface<PhoneScreen> {
protected:
    void Configure(app::AppOptions&) override {
        const PhoneScreen& s = GetParam();
        engine::Screen::SetSize(s.width, s.height);
        engine::Screen::SetSafeArea({0, 0, static_cast<float>(s.width), static_cast<float>(s.height - s.notch)});
    }
};

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;  // rounding of the layout
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

std::string Describe(const engine::Rect& r) {
    return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", r.x, r.y, r.width, r.height);
}

TEST_P(PhoneScreens, TheMainScreensCountersAndButtonsStayInsideTheSafeArea) {
    Start();
    Frames(60);
    UIGame* page = UIGame::Instance();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->GetGameObject()->ActiveInHierarchy());
    const engine::Rect safe = engine::Screen::SafeArea();

    std::vector<std::string> outside;
    int checked = 0;
    auto check = [&](const engine::Component& c, const char* kind) {
        const auto* rect = c.GetComponent<engine::RectTransform>();
        if (!rect) return;
        const engine::Rect r = rect->ScreenRect();
        if (r.width <= 0 || r.height <= 0) return;
        // Plates that slide away while unused (the ride's countdown) wait wholly off the glass.
        const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::Width()),
                                  static_cast<float>(engine::Screen::Height())};
        if (r.x + r.width <= screen.x || r.x >= screen.width || r.y + r.height <= screen.y || r.y >= screen.height)
            return;
        ++checked;
        if (!Inside(r, safe))
            outside.push_back(fmt::format("{} '{}' at {}", kind, c.GetGameObject()->Name(), Describe(r)));
    };
    for (const engine::Button* button : page->GetGameObject()->GetComponentsInChildren<engine::Button>())
        check(*button, "button");
    for (const engine::Text* text : page->GetGameObject()->GetComponentsInChildren<engine::Text>())
        if (!text->GetText().empty()) check(*text, "text");

    EXPECT_GT(checked, 5);
    EXPECT_TRUE(outside.empty()) << "outside the safe area " << Describe(safe) << ":\n"
                                 << fmt::format("{}", fmt::join(outside, "\n"));
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneScreens, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<PhoneScreen>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ':' || c == '.') c = '_';
                             return "Aspect" + name;
                         });

}  // namespace
