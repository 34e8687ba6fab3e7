#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class World;
class Routine;
class RoutineHandle;

// Which per-frame passes a component type takes part in; found at compile time from the
// overrides, so components without an Update cost nothing per frame.
enum PassBits : uint8_t {
    kPassNone = 0,
    kPassFixedUpdate = 1 << 0,
    kPassUpdate = 1 << 1,
    kPassLateUpdate = 1 << 2,
};

// Base of every component. Lifecycle hooks are called by the World in a fixed order:
// Awake (on creation, or on first activation), OnEnable, Start (once, before the first update
// of the frame after it was enabled), FixedUpdate / Update / LateUpdate each frame,
// OnDisable, OnDestroy (end of the frame in which it was destroyed).
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const { return cachedTransform_; }
    World* GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy: receives updates.
    bool IsActiveAndEnabled() const { return activeAndEnabled_; }
    uint64_t CreationOrder() const { return creationOrder_; }

    // Resumable routines hosted by this component; they stop when it is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Handlers for queued named messages (World::SendMessage); the name is the method name the
    // sender uses. No reflection: a component says which messages it answers.
    using MessageHandler = std::function<void(const std::string&)>;
    void RegisterMessageHandler(std::string method, MessageHandler handler);
    bool HandleMessage(std::string_view method, const std::string& text);

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}

    // Convenience mirrors of the game object's.
    template <class T>
    T* GetComponent() const;

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    GameObject* gameObject_ = nullptr;
    Transform* cachedTransform_ = nullptr;  // the object's, set when attached
    uint64_t creationOrder_ = 0;
    int passIndex_[3] = {-1, -1, -1};
    uint8_t passMask_ = kPassNone;
    bool enabled_ = true;
    bool activeAndEnabled_ = false;
    bool awakeCalled_ = false;
    bool startCalled_ = false;
    bool startQueued_ = false;
    bool isTransform_ = false;
    uint32_t liveRoutines_ = 0;  // hosted routines neither finished nor asked to stop
    std::vector<std::pair<std::string, MessageHandler>> messageHandlers_;
};

template <class T>
constexpr uint8_t PassMaskOf() {
    uint8_t m = kPassNone;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kPassFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kPassUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kPassLateUpdate;
    return m;
}

}  // namespace engine
