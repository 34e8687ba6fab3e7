/*
 * Turns a frame's pointer events into hover, press, drag and click calls on interface handlers, or
 * into world notifications when the press met no interface. Enabled systems stand in a shared
 * list, and the most recently enabled one handles the events. Process lays the canvases out once,
 * then hit-tests each event and runs it through Down, Move or Up, which share one
 * PointerEventData. A press belongs to the interface or to the world from its Down to its Up,
 * whatever it passes over in between.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// Shared by all systems. nextId keeps growing even across a clear, so a stale id cannot remove a
// newer listener.
struct WorldListeners {
    std::vector<std::pair<int, EventSystem::WorldPointerListener>> list;
    int nextId = 1;
};

WorldListeners& W() {
    static WorldListeners w;
    return w;
}

std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// The objects from g up to the root.
void Chain(GameObject* g, std::vector<GameObject*>& out) {
    out.clear();
    for (; g; g = g->GetTransform()->Parent() ? g->GetTransform()->Parent()->GetGameObject() : nullptr)
        out.push_back(g);
}

}  // namespace

// When the newest system is disabled, the one enabled before it takes over.
EventSystem* EventSystem::Current() { return Systems().empty() ? nullptr : Systems().back(); }

int EventSystem::AddWorldPointerListener(WorldPointerListener listener) {
    int id = W().nextId++;
    W().list.emplace_back(id, std::move(listener));
    return id;
}

void EventSystem::RemoveWorldPointerListener(int id) {
    auto& l = W().list;
    l.erase(std::remove_if(l.begin(), l.end(), [&](const auto& e) { return e.first == id; }), l.end());
}

void EventSystem::ClearWorldPointerListeners() { W().list.clear(); }

namespace {
const bool kStateRegistered = engine::ProcessState::Register("EventSystem", &EventSystem::ClearWorldPointerListeners,
                                                             engine::ProcessState::Platform);
}  // namespace

void EventSystem::OnEnable() {
    Systems().push_back(this);
    World* world = GetWorld();
    if (!world) return;
    Input::Install(*world);
    frameListener_ = Input::AddFrameListener([this] {
        // Each enabled system in a world subscribes, so without this check two of them would both
        // handle the same events.
        if (Current() == this) Process(Input::PointerEvents());
    });
}

void EventSystem::OnDisable() {
    // Done first, so that whoever holds the press still gets its release.
    CancelPress();
    Input::RemoveFrameListener(frameListener_);
    frameListener_ = 0;
    auto& e = Systems();
    e.erase(std::remove(e.begin(), e.end(), this), e.end());
}

void EventSystem::Process(const std::vector<PointerEvent>& events) {
    World* world = GetWorld();
    if (events.empty() || !world) return;
    UISystem::UpdateLayout(*world, &layoutCanvases_);
    // Every event starts with its hit test, so the first one follows the layout pass directly.
    freshCanvases_ = &layoutCanvases_;
    for (const PointerEvent& e : events) {
        switch (e.action) {
            case PointerAction::Down: Down(e.position); break;
            case PointerAction::Move: Move(e.position); break;
            case PointerAction::Up: Up(e.position); break;
        }
    }
    freshCanvases_ = nullptr;
}

// Returns the front hit, or an invalid result when the pointer is over the world, and refreshes
// overInterface_ on the way.
RaycastResult EventSystem::Hit(Vector2 p) {
    hits_.clear();
    // Good for one hit test only: handlers called for the first event may change the canvases, so
    // later events raycast without the list.
    const std::vector<Canvas*>* fresh = std::exchange(freshCanvases_, nullptr);
    if (World* world = GetWorld()) {
        if (fresh) UISystem::Raycast(*world, p, hits_, *fresh);
        else UISystem::Raycast(*world, p, hits_);
    }
    overInterface_ = !hits_.empty();
    return hits_.empty() ? RaycastResult{} : hits_.front();
}

// Because the round runs on a copy, a listener added during it is first called at the next
// notification.
void EventSystem::NotifyWorld(WorldPointerPhase phase) {
    auto copy = W().list;  // a listener may remove itself
    for (auto& [id, fn] : copy)
        if (fn) fn(phase, data_);
}

// Compares the two parent chains so that only objects whose hover state changes are told. Moving
// from a button's label to its icon exits the label and enters the icon, while the button itself
// hears nothing. Exits run from the child up, enters from the root down.
void EventSystem::Hover(GameObject* hit) {
    GameObject* old = data_.pointerEnter.Get();
    if (old == hit) return;
    std::vector<GameObject*> before, after;
    Chain(old, before);
    Chain(hit, after);
    auto in = [](const std::vector<GameObject*>& v, GameObject* g) {
        return std::find(v.begin(), v.end(), g) != v.end();
    };
    for (GameObject* g : before)
        if (!in(after, g))
            ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    // Changed between the two passes: exit handlers still see the object being left, enter
    // handlers the new one.
    data_.pointerEnter = hit;
    for (auto it = after.rbegin(); it != after.rend(); ++it)
        if (!in(before, *it))
            ExecuteEvents::Execute<IPointerEnterHandler>(*it,
                                                         [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void EventSystem::Down(Vector2 p) {
    data_.delta = p - data_.position;
    data_.position = p;
    data_.pressPosition = p;
    data_.used = false;
    data_.dragging = false;
    data_.useDragThreshold = true;
    data_.eligibleForClick = false;
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
    data_.pointerDrag = nullptr;
    pressed_ = true;

    RaycastResult hit = Hit(p);
    data_.pointerCurrentRaycast = hit;
    data_.pointerPressRaycast = hit;
    GameObject* target = hit.gameObject.Get();
    Hover(target);
    if (!target) {
        pressOnWorld_ = true;
        NotifyWorld(WorldPointerPhase::Down);
        return;
    }
    pressOnWorld_ = false;
    // Set before the down handlers run, so one of them can clear it to prevent the click.
    data_.eligibleForClick = true;
    data_.rawPointerPress = target;
    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(target, [&](IPointerDownHandler& h) {
        h.OnPointerDown(data_);
    });
    // With no down handler on the way up, the click handler's object takes the press, which Up
    // needs to recognise the click.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
    data_.pointerPress = press;
    data_.clickCount = 1;
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(target);
    data_.pointerDrag = drag;
    // Called before any movement, so the drag target can still switch off the threshold that Move
    // checks.
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) {
            h.OnInitializePotentialDrag(data_);
        });
}

void EventSystem::Move(Vector2 p) {
    data_.delta = p - data_.position;
    data_.position = p;
    RaycastResult hit = Hit(p);
    data_.pointerCurrentRaycast = hit;
    Hover(hit.gameObject.Get());
    if (!pressed_) return;
    // A press that began on the world keeps reporting drags there, even over the interface and
    // without a threshold.
    if (pressOnWorld_) {
        NotifyWorld(WorldPointerPhase::Drag);
        return;
    }
    GameObject* drag = data_.pointerDrag.Get();
    if (!drag) return;
    if (!data_.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold_);
        // Measured from the press, not the last event, and compared as squares. With a threshold
        // of 10, an offset of (6, 8) gives 100 and starts the drag; (6, 7) gives 85 and does not.
        if (data_.useDragThreshold && (p - data_.pressPosition).SqrMagnitude() < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        data_.dragging = true;
        // The drag takes the pointer over: the pressed control is released, with no click.
        if (GameObject* press = data_.pointerPress.Get(); press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.pointerPress = nullptr;
            data_.rawPointerPress = nullptr;
        }
        // Also covers an object that is both pressed and dragged: it keeps the press and gets its
        // up call at the release, but no click.
        data_.eligibleForClick = false;
    }
    // Read again, since the handlers above may have changed it.
    if (GameObject* d = data_.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Up(Vector2 p) {
    data_.delta = p - data_.position;
    data_.position = p;
    RaycastResult hit = Hit(p);
    data_.pointerCurrentRaycast = hit;
    // A release without a held press, as after CancelPress, reaches no handler.
    if (!pressed_) return;
    // Cleared before the handlers run: if one disables this system, CancelPress finds no press and
    // does not release it twice.
    pressed_ = false;
    if (pressOnWorld_) {
        pressOnWorld_ = false;
        NotifyWorld(WorldPointerPhase::Up);
        Hover(hit.gameObject.Get());
        return;
    }
    GameObject* press = data_.pointerPress.Get();
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.gameObject.Get());
    // The click handler is looked up from the object under the release, so pressing a button's
    // label and releasing on its icon still clicks the button. press is tested first because two
    // nulls would match.
    if (press && press == clickHandler && data_.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    if (data_.dragging)
        if (GameObject* drag = data_.pointerDrag.Get())
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    // Cleared only now, so that the up, click and end-drag handlers could still read the press.
    data_.dragging = false;
    data_.eligibleForClick = false;
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
    data_.pointerDrag = nullptr;
    Hover(hit.gameObject.Get());
}

// Ends a held press without a hit test or a click: the holder gets its up call, and a running drag
// its end.
void EventSystem::CancelPress() {
    if (!pressed_) return;
    pressed_ = false;
    if (pressOnWorld_) {
        pressOnWorld_ = false;
        NotifyWorld(WorldPointerPhase::Up);
        return;
    }
    if (GameObject* press = data_.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    if (data_.dragging)
        if (GameObject* drag = data_.pointerDrag.Get())
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    data_ = PointerEventData{};
}

}  // namespace engine
