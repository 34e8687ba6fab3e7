#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Marks an object (and the colliders below it) as a moving body for the trigger pass. Bodies
// are kinematic: game code moves the transform and nothing is simulated. Static zones carry
// none, so two zones never raise trigger events with each other.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    bool isKinematic = true;  // read from scene data; every body is kinematic here
    bool useGravity = false;

    // Kinematic moves: the transform goes there at once.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    Vector3 Position() const;
    Quaternion Rotation() const;

    void Awake() override;
    void OnDestroy() override;

    template <class V>
    void Fields(V& v) {
        v("isKinematic", isKinematic);
        v("useGravity", useGravity);
    }

    // Changes whenever a body appears or goes away, so colliders know to look up theirs again.
    // Enabling and disabling leave it alone: a body counts while it exists (bodies have no
    // on/off switch), and pooled characters are toggled all the time.
    static uint64_t Epoch() { return epoch_; }

private:
    static void Touch() { ++epoch_; }
    static inline uint64_t epoch_ = 1;
};

}  // namespace engine
