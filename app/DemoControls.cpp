/*
 * Gives the demo scene a click sound and joystick steering. The sound is event driven, subscribing
 * in Start and unsubscribing in OnDestroy, while the steering polls the joystick in Update.
 * GameApp::Boot registers both before it loads a scene.
 */
#include "app/DemoControls.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "framework/ui/FloatingJoystick.h"

namespace app {

void DemoClickSound::Start() {
    auto* button = GetGameObject()->GetComponent<engine::Button>();
    if (!button) return;
    listener_ = button->onClick.AddListener([this] {
        ++clicks_;
        if (auto* source = GetGameObject()->GetComponent<engine::AudioSource>()) source->Play();
    });
}

// The listener captures this, so it must not outlive the component. A listener_ of -1 means
// nothing was subscribed.
void DemoClickSound::OnDestroy() {
    if (listener_ < 0) return;
    if (auto* button = GetGameObject()->GetComponent<engine::Button>()) button->onClick.RemoveListener(listener_);
    listener_ = -1;
}

void DemoSteering::Update() {
    const Brightwell::FloatingJoystick* joystick = Brightwell::FloatingJoystick::Instance();
    if (!joystick) return;
    const engine::Vector3 input = joystick->FormatInput();
    // Without input the last facing stays, and no zero vector is normalised below.
    if (input.SqrMagnitude() <= 0.0f) return;
    engine::Transform* t = GetTransform();
    engine::Vector3 p = t->Position() + input * (speed_ * engine::Time::DeltaTime());
    p.x = std::clamp(p.x, -bounds_, bounds_);
    p.z = std::clamp(p.z, -bounds_, bounds_);
    t->SetPosition(p);
    const engine::Quaternion facing = engine::Quaternion::LookRotation(input.Normalized(), {0, 1, 0});
    // At 1/60 s this turns 10/60, about a sixth, of the remaining angle; the cap stops long frames
    // overshooting.
    t->SetRotation(engine::Quaternion::Slerp(t->Rotation(), facing,
                                             std::min(1.0f, turnSpeed_ * engine::Time::DeltaTime())));
}

void RegisterDemoComponents() {
    engine::ComponentRegistry::Register<DemoClickSound>("DemoClickSound");
    engine::ComponentRegistry::Register<DemoSteering>("DemoSteering");
}

}  // namespace app
