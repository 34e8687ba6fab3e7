#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/EnumNames.h"

namespace KPTOOL {

// The written guide texts; step n of the guide shows LEVEL_Guide(n + 1).
enum class GuideType : std::int32_t {
    LEVEL_Guide1 = 0,
    LEVEL_Guide2 = 1,
    LEVEL_Guide3 = 2,
    LEVEL_Guide4 = 3,
    LEVEL_Guide5 = 4,
    LEVEL_Guide6 = 5,
    LEVEL_Guide7 = 6,
    LEVEL_Guide8 = 7,
    LEVEL_Guide9 = 8,
};

// Where the guide banner shows its text.
enum class UIAnchors : std::int32_t { Top = 0, TopRight = 1 };

// The member's name ("LEVEL_Guide3"): also the stored key of the text's completed mark.
std::string GuideTypeName(GuideType type);

// One guide text: its type, its title (escape sequences such as a backslash and n are turned
// into what they stand for when shown) and the world point its guide line leads to.
struct TitleConfig {
    GuideType guideName = GuideType::LEVEL_Guide1;
    std::string guideTitle;
    engine::Vector3 endPos;

    GuideType GetTypeName() const { return guideName; }
    const std::string& GetGuideTitle() const { return guideTitle; }
    engine::Vector3 GetEndPos() const { return endPos; }
    // The title as shown: "\n" a new line, "\t" a tab, "\\" a backslash, "\"" a quotation mark.
    std::string ShownTitle() const;

    // Completed: the stored integer named after the type is 1.
    bool GetLocalUnlock() const;
    void SetLocalUnlock() const;

    template <class V>
    void Fields(V& v) {
        v("guideName", guideName);
        v("guideTitle", guideTitle);
        v("endPos", endPos);
    }
};

// The authored guide texts ("settings/GuideConfig.json").
class GuideConfig final : public engine::DataAsset {
public:
    static constexpr const char* kPath = "settings/GuideConfig.json";
    std::vector<TitleConfig> titleConfig;

    template <class V>
    void Fields(V& v) {
        v("titleConfig", titleConfig);
    }
};

// The guide's stored state: the step reached ("GUIDEDATA") and the texts by type, loaded once
// per run. Kept through the bridge's preference cache.
class GuideData {
public:
    static constexpr const char* kStepKey = "GUIDEDATA";

    // The texts by type, filled from the asset when empty; a second record of a type stops
    // the filling there (logged), keeping those before it.
    static const std::map<GuideType, TitleConfig>& GetGuideData();
    static const TitleConfig* Find(GuideType type);

    static std::int32_t GetUnlock();
    static void SetUnlock(std::int32_t step);

    // --- The step protocol every caller follows (step n shows LEVEL_Guide(n + 1)) ---------
    // The text step n shows now: the step reached is n, its text is authored and not done.
    static const TitleConfig* ShowableStep(std::int32_t step);
    // Completes step n when it is the one reached and its text is not done: the step moves on
    // and the text is marked. False when nothing changed.
    static bool CompleteStep(std::int32_t step);

    static void ResetForTests();
};

}  // namespace KPTOOL

#define KP_GUIDE_(m) \
    { KPTOOL::GuideType::m, #m }
ENGINE_ENUM_NAMES(KPTOOL::GuideType, KP_GUIDE_(LEVEL_Guide1), KP_GUIDE_(LEVEL_Guide2), KP_GUIDE_(LEVEL_Guide3),
                  KP_GUIDE_(LEVEL_Guide4), KP_GUIDE_(LEVEL_Guide5), KP_GUIDE_(LEVEL_Guide6), KP_GUIDE_(LEVEL_Guide7),
                  KP_GUIDE_(LEVEL_Guide8), KP_GUIDE_(LEVEL_Guide9))
#undef KP_GUIDE_
ENGINE_ENUM_NAMES(KPTOOL::UIAnchors, {KPTOOL::UIAnchors::Top, "Top"}, {KPTOOL::UIAnchors::TopRight, "TopRight"})
