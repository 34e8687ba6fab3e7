/*
 * Animates one floating text from pop to disappearance. Each Activate stores the text, shrinks the
 * object to zero and starts tweens that scale it up while it moves by the offset; the end of the
 * move deactivates the object, which frees it for reuse. The two plain styles share Rise for the
 * move, while the upgrade note also fades and can follow a target in LateUpdate. As objects are
 * reused, Activate has to undo whatever the previous run left behind.
 */
#include "game/hud/FloatingTextBehaviours.h"

#include "engine/core/GameObject.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell::HarborFalcon {

void FloatingTextBaseBehaviour::SetShown(engine::TextMesh* mesh, const std::string& text) {
    shownText = text;
    if (mesh) mesh->SetText(text);
}

// The authored scale is read here because Activate sets the scale to zero, after which it could no
// longer be recovered from the transform.
void FloatingTextBehaviour::Awake() { defaultScale = GetTransform()->LocalScale(); }

void FloatingTextBehaviour::Rise() {
    engine::Transform* t = GetTransform();
    engine::Ref<engine::GameObject> self(GetGameObject());
    // The goal is taken from the current position, so the object must be placed before Activate.
    // With the default offset (0, 2, 0) and time 1, a text at height 1 ends at height 3 after one
    // second.
    TweenExtensions::DOMove(t, t->Position() + offset, time)->SetEasing(easing)->OnComplete([self] {
        if (engine::GameObject* o = self.Get()) o->SetActive(false);
    });
}

void FloatingTextBehaviour::Activate(const std::string& text) {
    SetShown(floatingText.Get(), text);
    engine::Transform* t = GetTransform();
    t->SetLocalScale(engine::Vector3::Zero());
    auto scale = TweenExtensions::DOScale(t, defaultScale, scaleTime);
    // An empty curve leaves the tween on its own default easing.
    if (scaleAnimationCurve.Length() > 0) scale->EnableCustomEasing(scaleAnimationCurve);
    Rise();
}

void FloatingTextFollowBehaviour::Activate(const std::string& text) {
    SetShown(floatingText.Get(), text);
    engine::Transform* t = GetTransform();
    t->SetLocalScale(engine::Vector3::Zero());
    auto scale = TweenExtensions::DOScale(t, defaultScale, scaleTime);
    scale->SetEasing(scaleEasing);
    Rise();
}

void FloatingTextUpgradesBehaviour::Activate(const std::string& text) {
    // Following is switched off for every new run, so FixToTarget has to be called after Activate,
    // not before.
    fixToTarget = false;
    targetTransform = nullptr;
    SetShown(floatingText.Get(), text);
    engine::Transform* container = containerTransform.Get();
    if (!container) container = GetTransform();
    if (engine::TextMesh* mesh = floatingText.Get()) {
        engine::Color c = mesh->GetColor();
        // The previous run faded the alpha to 0; without this reset a reused note would stay
        // invisible.
        c.a = 1.0f;
        mesh->SetColor(c);
        TweenExtensions::DOFade(mesh, 0.0f, fadeTime)->SetEasing(fadeEasing);
    }
    if (engine::SpriteRenderer* icon = iconImage.Get()) {
        engine::Color c = icon->GetColor();
        c.a = 1.0f;
        icon->SetColor(c);
        TweenExtensions::DOFade(icon, 0.0f, fadeTime)->SetEasing(fadeEasing);
    }
    container->SetLocalScale(engine::Vector3::Zero());
    auto scale = TweenExtensions::DOScale(container, engine::Vector3::One(), scaleTime);
    if (scaleAnimationCurve.Length() > 0) scale->EnableCustomEasing(scaleAnimationCurve);
    // A separate container still sits at the offset from its last run. When the container is the
    // object itself, its position is the spawn point and must be kept.
    if (container != GetTransform()) container->SetLocalPosition(engine::Vector3::Zero());
    engine::Ref<engine::GameObject> self(GetGameObject());
    auto done = [self] {
        engine::GameObject* o = self.Get();
        if (!o) return;
        o->SetActive(false);
        o->GetTransform()->SetParent(nullptr, true);
    };
    // A separate container rises in local space, which leaves the root free to follow a target in
    // LateUpdate at the same time.
    if (container != GetTransform()) {
        TweenExtensions::DOLocalMove(container, offset, time)->SetEasing(easing)->OnComplete(done);
    } else {
        TweenExtensions::DOMove(container, container->Position() + offset, time)->SetEasing(easing)->OnComplete(done);
    }
}

void FloatingTextUpgradesBehaviour::SetIconAndColor(const std::string& icon, engine::Color color) {
    if (engine::SpriteRenderer* image = iconImage.Get()) {
        image->SetSprite(icon);
        image->SetColor(color);
    }
    if (engine::TextMesh* mesh = floatingText.Get()) mesh->SetColor(color);
}

void FloatingTextUpgradesBehaviour::FixToTarget(const engine::Transform* target, engine::Vector3 at) {
    targetTransform = const_cast<engine::Transform*>(target);
    targetOffset = at;
    // A null target turns following off.
    fixToTarget = target != nullptr;
}

void FloatingTextUpgradesBehaviour::LateUpdate() {
    if (!fixToTarget) return;
    // If the target is gone, the note stays where it was last placed.
    if (engine::Transform* target = targetTransform.Get())
        GetTransform()->SetPosition(target->Position() + targetOffset);
}

}  // namespace Brightwell::HarborFalcon
