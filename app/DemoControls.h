#pragma once

#include "engine/core/Component.h"

namespace app {

// The demo scene's own small behaviours: what a window shows before the game has a level.

// Plays the AudioSource on its object whenever the Button on its object is clicked.
class DemoClickSound final : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

    int Clicks() const { return clicks_; }

    template <class V>
    void Fields(V&) {}

private:
    int listener_ = -1;
    int clicks_ = 0;
};

// Walks its object over the ground plane by the floating joystick, facing where it goes.
class DemoSteering final : public engine::Component {
public:
    void Update() override;

    template <class V>
    void Fields(V& v) {
        v("speed", speed_);
        v("turnSpeed", turnSpeed_);
        v("bounds", bounds_);
    }

private:
    float speed_ = 4.0f;
    float turnSpeed_ = 10.0f;  // how fast the facing catches up, per second
    float bounds_ = 6.0f;      // keeps the character on the quay (|x| and |z|)
};

void RegisterDemoComponents();

}  // namespace app
