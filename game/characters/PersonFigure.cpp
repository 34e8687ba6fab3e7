/*
 * Builds a person from coloured pieces hung on seven joints, then bends those joints every frame.
 * Awake finds the animator, has Build fill the bones, records their rest positions and makes the
 * first pose. LateUpdate turns the animator's state into an activity, advances the stride and the
 * clock, and hands the resulting pose to Apply. Without a look there are no bones and nothing is
 * posed. Colours are looked up only while building.
 */
#include "game/characters/PersonFigure.h"

#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Material.h"
#include "game/characters/FigurePieces.h"

namespace Brightwell::HarborFalcon {

using engine::PrimitiveType;
using engine::Vector3;

// A linear search, so the first of two entries with the same name wins.
engine::Color PersonPalette::Find(const std::string& name) const {
    for (const Entry& e : colors)
        if (e.name == name) return e.color;
    // One set for all palettes, so a name missing from two of them is logged once.
    static std::set<std::string> warned;
    if (warned.insert(name).second) engine::Log::ErrorF("[People]: The palette has no colour '{}'", name);
    return engine::Color::White();
}

namespace {

// In the order of PersonBone, since Build picks the name by the bone's number.
const char* const kBoneNames[kPersonBoneCount] = {"Hips", "Body", "Head", "Arm L", "Arm R", "Leg L", "Leg R"};

// The colour is a pointer to a name held by the look, which must outlive the piece; Build uses its
// pieces up before it returns.
struct Piece {
    PersonBone bone;
    const char* name;
    PrimitiveType mesh;
    Vector3 position, size;
    const std::string* color;
};

}  // namespace

engine::GameObject* PersonFigure::Build(const PersonLook& look, engine::Transform* parent,
                                        std::array<engine::Ref<engine::Transform>, kPersonBoneCount>& bones) {
    engine::World* world = parent->GetGameObject()->GetWorld();
    const std::shared_ptr<PersonPalette> palette = engine::Assets::Load<PersonPalette>(PersonLook::PALETTE_PATH);
    const std::shared_ptr<engine::Material> material = engine::Assets::Load<engine::Material>(MATERIAL_PATH);
    auto colour = [&](const std::string& name) { return FigureColor(palette.get(), name); };

    const float h = look.height, g = look.girth;
    engine::GameObject* root = world->CreateGameObject(FIGURE_NAME, parent);
    // The joints, from the feet up: hips at 0.9 m, the neck and shoulders on the body.
    const Vector3 joints[kPersonBoneCount] = {
        {0, 0.9f * h, 0},          {0, 0, 0},          {0, 0.62f * h, 0}, {-0.34f * g, 0.56f * h, 0},
        {0.34f * g, 0.56f * h, 0}, {-0.14f * g, 0, 0}, {0.14f * g, 0, 0}};
    // A parent must have a lower number than its child, because the loop below reads the parent's
    // joint from the bones already filled. The first entry is not read: the hips hang from the
    // root. Heights add up along the chain: at height 1 the neck is at 0.9 + 0.62 = 1.52 m.
    const PersonBone parents[kPersonBoneCount] = {PersonBone::Hips, PersonBone::Hips, PersonBone::Body,
                                                  PersonBone::Body, PersonBone::Body, PersonBone::Hips,
                                                  PersonBone::Hips};
    for (int i = 0; i < kPersonBoneCount; ++i) {
        engine::Transform* up = i == 0 ? root->GetTransform() : bones[static_cast<size_t>(parents[i])].Get();
        engine::GameObject* joint = world->CreateGameObject(kBoneNames[i], up);
        joint->GetTransform()->SetLocalPosition(joints[i]);
        bones[static_cast<size_t>(i)] = joint->GetTransform();
    }
    auto bone = [&](PersonBone b) { return bones[static_cast<size_t>(b)].Get(); };

    // The six every person has (head, body, arms, legs) with hands, shoes and a face.
    const std::string& sleeves = look.sleeves.empty() ? look.shirt : look.sleeves;
    // Positions are box centres measured from the joint, so a limb hangs below the point it turns
    // about: a leg centred at -0.42 and 0.84 long runs from the hip down to -0.84. At height 1 the
    // shoe's sole is at -0.84 - 0.06 = -0.9, which cancels the hips' 0.9 and puts the feet at the
    // root. The head keeps its size whatever the build.
    const Piece pieces[] = {
        {PersonBone::Body,
         "Torso",
         PrimitiveType::Box,
         {0, 0.31f * h, 0},
         {0.52f * g, 0.62f * h, 0.32f * g},
         &look.shirt},
        {PersonBone::Head, "Head", PrimitiveType::Box, {0, 0.2f, 0}, {0.36f, 0.38f, 0.36f}, &look.skin},
        {PersonBone::ArmL, "Sleeve", PrimitiveType::Box, {0, -0.17f * h, 0}, {0.15f, 0.36f * h, 0.17f}, &sleeves},
        {PersonBone::ArmR, "Sleeve", PrimitiveType::Box, {0, -0.17f * h, 0}, {0.15f, 0.36f * h, 0.17f}, &sleeves},
        {PersonBone::ArmL, "Hand", PrimitiveType::Box, {0, -0.46f * h, 0}, {0.13f, 0.24f * h, 0.14f}, &look.skin},
        {PersonBone::ArmR, "Hand", PrimitiveType::Box, {0, -0.46f * h, 0}, {0.13f, 0.24f * h, 0.14f}, &look.skin},
        {PersonBone::LegL,
         "Leg",
         PrimitiveType::Box,
         {0, -0.42f * h, 0},
         {0.21f * g, 0.84f * h, 0.24f},
         &look.trousers},
        {PersonBone::LegR,
         "Leg",
         PrimitiveType::Box,
         {0, -0.42f * h, 0},
         {0.21f * g, 0.84f * h, 0.24f},
         &look.trousers},
        {PersonBone::LegL, "Shoe", PrimitiveType::Box, {0, -0.84f * h, 0.05f}, {0.23f * g, 0.12f, 0.34f}, &look.shoes},
        {PersonBone::LegR, "Shoe", PrimitiveType::Box, {0, -0.84f * h, 0.05f}, {0.23f * g, 0.12f, 0.34f}, &look.shoes},
    };
    for (const Piece& p : pieces)
        AddFigurePiece(bone(p.bone), p.name, p.mesh, p.position, p.size, {}, colour(*p.color), material);
    static const std::string kEyes = "eyes";
    // The head is 0.36 deep, so its face lies at z 0.18; an eye centred there sticks out by half
    // its 0.02.
    for (float side : {-1.0f, 1.0f})
        AddFigurePiece(bone(PersonBone::Head), side < 0 ? "Eye L" : "Eye R", PrimitiveType::Box,
                       {0.085f * side, 0.23f, 0.18f}, {0.06f, 0.08f, 0.02f}, {}, colour(kEyes), material);
    if (!look.hair.empty())
        AddFigurePiece(bone(PersonBone::Head), "Hair", PrimitiveType::Box, {0, 0.36f, -0.02f}, {0.39f, 0.1f, 0.4f}, {},
                       colour(look.hair), material);
    // The build moves a part but does not resize it: y 0.5 at height 1.2 becomes 0.6, while z and
    // the size stay as authored.
    for (const PersonPart& part : look.parts) {
        const Vector3 at{part.position.x * g, part.position.y * h, part.position.z};
        AddFigurePiece(bone(part.bone), part.name.empty() ? std::string("Part") : part.name, part.mesh, at, part.size,
                       part.rotation, colour(part.color), material);
    }
    return root;
}

void PersonFigure::Awake() {
    // An authored animator wins. When neither search finds one, LateUpdate poses from a default
    // activity.
    if (!animator.Get()) animator = GetGameObject()->GetComponent<engine::Animator>();
    if (!animator.Get()) animator = GetGameObject()->GetComponentInParent<engine::Animator>();
    const PersonLook* l = look.Get();
    if (!l) {
        engine::Log::ErrorF("[People]: '{}' has no look", GetGameObject()->Name());
        return;
    }
    // A copy of a built person brings its figure along: build only where there is none.
    engine::Transform* self = GetTransform();
    // A figure that came along with a copy is taken down and built anew, so that bones_ holds the
    // joints of this build. It is hidden before it is detached, so it does not show at the top
    // level.
    if (engine::Transform* old = self->Find(FIGURE_NAME)) {
        old->GetGameObject()->SetActive(false);
        old->SetParent(nullptr, false);
        old->GetGameObject()->GetWorld()->Destroy(old->GetGameObject());
    }
    engine::GameObject* root = Build(*l, self, bones_);
    // Ground and yaw go on the root, because Apply overwrites the position of the hips on every
    // pose.
    root->GetTransform()->SetLocalPosition({0, ground, 0});
    root->GetTransform()->SetLocalEulerAngles({0, yaw, 0});
    // Before the first pose, which already shifts the hips.
    for (int i = 0; i < kPersonBoneCount; ++i)
        rest_[static_cast<size_t>(i)] = bones_[static_cast<size_t>(i)]->LocalPosition();
    LateUpdate();
}

void PersonFigure::LateUpdate() {
    if (!bones_[0].Get()) return;
    // The authored flags can only add to what the animator reports. A seated person's movement is
    // cleared before the stride is advanced from it.
    activity_ = animator.Get() ? reader_.Read(*animator.Get()) : PersonActivity{};
    activity_.sitting = activity_.sitting || seated;
    activity_.pushing = activity_.pushing || pushing;
    if (seated) activity_.movement = 0;
    const float dt = engine::Time::DeltaTime();
    time_ += dt;
    stride_ = AdvanceStride(stride_, activity_.movement, dt);
    pose_ = PosePerson(activity_, stride_, time_);
    Apply(pose_);
}

void PersonFigure::Apply(const PersonPose& pose) {
    // A joint that already holds the very rotation these angles make is left as it is: most
    // joints of a person at rest keep their angles from frame to frame. Compared bit for bit,
    // so a -0 is never taken for a 0.
    auto turn = [&](PersonBone b, Vector3 euler) {
        engine::Transform* t = Bone(b);
        if (!t) return;
        Turned& last = turned_[static_cast<size_t>(b)];
        const engine::Quaternion now = t->LocalRotation();
        // Comparing the joint's present rotation as well means that a joint turned by something
        // else is set again, even when the pose's angles have not changed.
        if (last.valid && engine::SameBits(last.euler, euler) && engine::SameBits(last.rotation, now)) return;
        t->SetLocalRotation(last.turn.Rotation(euler));
        last.euler = euler;
        // Read back from the joint, so that the next comparison is with the bits it really holds.
        last.rotation = t->LocalRotation();
        last.valid = true;
    };
    // Added to the rest position and not to the current one, so lifts do not pile up: a rest of
    // 0.9 with a lift of -0.1 gives 0.8 on every frame.
    if (engine::Transform* hips = Bone(PersonBone::Hips))
        hips->SetLocalPosition(rest_[0] + Vector3{0, pose.hipsLift, 0});
    turn(PersonBone::Body, pose.body);
    turn(PersonBone::Head, pose.head);
    turn(PersonBone::ArmL, pose.armL);
    turn(PersonBone::ArmR, pose.armR);
    turn(PersonBone::LegL, pose.legL);
    turn(PersonBone::LegR, pose.legR);
}

}  // namespace Brightwell::HarborFalcon
