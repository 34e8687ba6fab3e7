#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/EventData.h"

namespace engine {

// Routes the pointer. Each frame, in the Input phase right after the input state advances, it
// takes the frame's pointer events in order and sends each press to the topmost raycast target
// under the pointer (canvas sorting order, then hierarchy order; see UISystem::Raycast):
// down and up to the nearest down handler above the hit (else the click handler), a click when
// the release lands on the same click handler, and drags (after the pointer moved
// pixelDragThreshold pixels, unless the drag handler said otherwise) to the nearest drag
// handler. A press that hits no raycast target goes to the world instead: the world-pointer
// listeners get its down, its drags and its up (the floating joystick steers from there).
// Hover enter/exit follow the mouse over the interface.
class EventSystem final : public Component {
public:
    enum class WorldPointerPhase : int32_t { Down = 0, Drag = 1, Up = 2 };
    using WorldPointerListener = std::function<void(WorldPointerPhase, const PointerEventData&)>;

    // The last enabled event system (null when none is enabled).
    static EventSystem* Current();

    static int AddWorldPointerListener(WorldPointerListener listener);
    static void RemoveWorldPointerListener(int id);
    static void ClearWorldPointerListeners();

    int PixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }
    // Whether the last pointer position is over a raycast target.
    bool IsPointerOverGameObject() const { return overInterface_; }
    // Whether the current press went to the world (no interface element took it).
    bool PressIsOnWorld() const { return pressed_ && pressOnWorld_; }
    const PointerEventData& Pointer() const { return data_; }

    // Handles pointer events; the input hook passes each frame's, tests may call it too.
    void Process(const std::vector<PointerEvent>& events);

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Fields(V& v) {
        v("pixelDragThreshold", pixelDragThreshold_);
    }

private:
    void Down(Vector2 p);
    void Move(Vector2 p);
    void Up(Vector2 p);
    RaycastResult Hit(Vector2 p);
    void Hover(GameObject* hit);
    void CancelPress();
    void NotifyWorld(WorldPointerPhase phase);

    int pixelDragThreshold_ = 10;
    PointerEventData data_;
    bool pressed_ = false;
    bool pressOnWorld_ = false;
    bool overInterface_ = false;
    int frameListener_ = 0;
    std::vector<RaycastResult> hits_;
    // The canvases the frame's layout pass sorted, good for the hit test that comes straight
    // after it (null once that one is done: a handler may have changed any canvas since).
    std::vector<Canvas*> layoutCanvases_;
    const std::vector<Canvas*>* freshCanvases_ = nullptr;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::EventSystem::WorldPointerPhase, {engine::EventSystem::WorldPointerPhase::Down, "Down"},
                  {engine::EventSystem::WorldPointerPhase::Drag, "Drag"},
                  {engine::EventSystem::WorldPointerPhase::Up, "Up"})
