#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/RectTransform.h"

namespace KPTOOL {

// Where the bottom native advert ("load_msg") is anchored.
enum class YUANSTYPE : std::int32_t { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };
// The corner of the mini video.
enum class HTTYPE : std::int32_t { LEFT = 0, RIGHT = 1 };

// The persistent owner of the native adverts' rectangles. Windows show the bottom advert while
// they are open (SetYuans) and hide the mini video while they want it gone (HTState): the mini
// video shows only while no window holds a reason to hide it, and one reason is held from the
// start, so it stays hidden until a window gives that one up.
class YuansHTPanel final : public engine::Component {
public:
    static constexpr const char* kBottomAd = "load_msg";
    static constexpr const char* kMiniVideo = "mini_video";

    static YuansHTPanel* Instance() { return instance.Get(); }

    // Authored: rectangles by YUANSTYPE and by HTTYPE, and the mini video's corner.
    std::vector<engine::Ref<engine::RectTransform>> Yuans;
    std::vector<engine::Ref<engine::RectTransform>> Ht;
    HTTYPE htType = HTTYPE::RIGHT;

    void Awake() override;
    void OnDestroy() override;

    // Shows (opens at once, without waiting for readiness) or closes the bottom advert; a
    // repeated call with the same state does nothing.
    void SetYuans(bool state, YUANSTYPE type);
    bool YuansShown() const { return yuansState; }

    // True: one reason to hide the mini video goes away; false: one more reason.
    void SetHTState(bool show);
    bool HTState() const { return htNumber == 0; }
    int HideReasons() const { return htNumber; }

    static void ResetForTests() { instance = nullptr; }

    template <class V>
    void Fields(V& v) {
        v("Yuans", Yuans);
        v("Ht", Ht);
        v("htType", htType);
    }

private:
    engine::RectTransform* Rect(const std::vector<engine::Ref<engine::RectTransform>>& list, int index) const;

    static inline engine::Ref<YuansHTPanel> instance;
    bool yuansState = false;
    int htNumber = 1;
};

// Shows the bottom native advert while its object exists.
class MonoYuans final : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
};

// Opens the mini video over its own rectangle 1.5 s after its object is enabled, and closes it
// when the object is disabled.
class OpenIsHT final : public engine::Component {
public:
    static constexpr double kDelay = 1.5;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine OpenLater();
};

}  // namespace KPTOOL

ENGINE_ENUM_NAMES(KPTOOL::YUANSTYPE, {KPTOOL::YUANSTYPE::UP, "UP"}, {KPTOOL::YUANSTYPE::DOWN, "DOWN"},
                  {KPTOOL::YUANSTYPE::LEFT, "LEFT"}, {KPTOOL::YUANSTYPE::RIGHT, "RIGHT"})
ENGINE_ENUM_NAMES(KPTOOL::HTTYPE, {KPTOOL::HTTYPE::LEFT, "LEFT"}, {KPTOOL::HTTYPE::RIGHT, "RIGHT"})
