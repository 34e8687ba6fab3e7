#pragma once

#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "game/characters/FigurePieces.h"
#include "game/characters/PersonLook.h"
#include "game/characters/PersonPose.h"

namespace Brightwell::HarborFalcon {

// A person's visible body, built from its look when the object is created: a joint object per
// bone under a "Figure" child, each holding its flat-shaded pieces. Every frame after the
// animators ran it poses the joints from what the animator says the person does, so the clips'
// states and events stay the animator's and the figure only follows them. Looks only: it
// moves nothing but its own joints.
class PersonFigure final : public engine::Component {
public:
    static constexpr const char* FIGURE_NAME = "Figure";
    static constexpr const char* MATERIAL_PATH = "materials/Person.json";

    // Authored.
    engine::AssetRef<PersonLook> look;
    engine::Ref<engine::Animator> animator;  // default: the object's own, else the nearest above
    float ground = 0;                        // the feet's height in the object's space
    bool seated = false;                     // a driver: sits whatever the animator says
    bool pushing = false;                    // behind a trolley: the hands stay on the handle
    float yaw = 0;                           // degrees the figure turns from the object's forward

    template <class V>
    void Fields(V& v) {
        v("look", look);
        v("animator", animator);
        v("ground", ground);
        v("seated", seated);
        v("pushing", pushing);
        v("yaw", yaw);
    }

    void Awake() override;
    void LateUpdate() override;

    // Null before the figure is built (no look).
    engine::Transform* Bone(PersonBone bone) const { return bones_[static_cast<size_t>(bone)].Get(); }
    const PersonPose& Pose() const { return pose_; }
    // The activity the last pose was made from.
    const PersonActivity& Activity() const { return activity_; }

    // Builds the figure of a look under `parent` (its feet at the parent's origin) and returns
    // its root; the bones are filled in order of PersonBone. Shared by the game's people and
    // the reference sheet.
    static engine::GameObject* Build(const PersonLook& look, engine::Transform* parent,
                                     std::array<engine::Ref<engine::Transform>, kPersonBoneCount>& bones);

private:
    void Apply(const PersonPose& pose);

    std::array<engine::Ref<engine::Transform>, kPersonBoneCount> bones_;
    std::array<engine::Vector3, kPersonBoneCount> rest_{};
    // The angles each joint was last turned to and the rotation that gave it.
    struct Turned {
        engine::Vector3 euler;
        engine::Quaternion rotation;
        bool valid = false;
        FigureTurn turn;
    };
    std::array<Turned, kPersonBoneCount> turned_{};
    PersonPose pose_;
    PersonActivity activity_;
    PersonActivityReader reader_;
    float stride_ = 0;
    float time_ = 0;
};

}  // namespace Brightwell::HarborFalcon
