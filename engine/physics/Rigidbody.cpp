/*
 * Forwards moves and pose reads to the object's Transform, and advances the shared body epoch when
 * a body wakes or goes away.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"

namespace engine {

// Touch only counts up, so following OnDestroy with another bump does no harm.
Rigidbody::~Rigidbody() { Touch(); }

void Rigidbody::Awake() { Touch(); }
void Rigidbody::OnDestroy() { Touch(); }

void Rigidbody::MovePosition(Vector3 position) {
    if (Transform* t = GetTransform()) t->SetPosition(position);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (Transform* t = GetTransform()) t->SetRotation(rotation);
}

Vector3 Rigidbody::Position() const {
    const Transform* t = GetTransform();
    return t ? t->Position() : Vector3{};
}

Quaternion Rigidbody::Rotation() const {
    const Transform* t = GetTransform();
    return t ? t->Rotation() : Quaternion::Identity();
}

}  // namespace engine
