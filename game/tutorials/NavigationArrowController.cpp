/*
 * Shows guide markers that follow a parent transform and point at a fixed target. The Register
 * functions take an object from a pool, wrap it in a case and list it; the controller's LateUpdate
 * moves every listed case and drops those marked as reached. Zone callbacks hide and show a marker
 * for a while, whereas DisableArrow ends it and keeps the case in a second list until its tween
 * stops. The lists and pool flags live in one static State, and Initialise has to run before a
 * marker can be registered.
 */
#include "game/tutorials/NavigationArrowController.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "framework/core/Collaborator.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PoolManager.h"
#include "framework/pool/PoolSettings.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

namespace {

// activeArrowsCount mirrors the size of activeArrows. Whatever adds or erases a case must change
// both, since LateUpdate loops on the count and indexes the vector with it.
struct State {
    std::vector<std::shared_ptr<BaseNavigationArrowCase>> activeArrows;
    int activeArrowsCount = 0;
    bool arrowPool = false;
    bool lineArrowPool = false;
    // Switched off and still fading out: kept until the fade has put the object away.
    std::vector<std::shared_ptr<BaseNavigationArrowCase>> retiring;
};

State& S() {
    static State state;
    return state;
}

// Gives null when the pool was not made, cannot be found or hands out nothing, so callers check
// only the result.
engine::GameObject* TakeFromPool(bool made, const char* name) {
    if (!made) return nullptr;
    Pool* pool = PoolManager::GetPoolByName(name);
    return pool ? pool->GetPooledObject(true) : nullptr;
}

// A pool already there under this name is accepted as it is, so a second Initialise still
// succeeds. An empty template fails before that check.
bool MakePool(const engine::TemplateRef& prefab, const char* name) {
    if (!prefab) return false;
    return PoolManager::PoolExists(name) || PoolManager::AddPool(PoolSettings(name, PoolPrefab(prefab), 0, true));
}

void Deactivate(const engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* g = object.Get()) g->SetActive(false);
}

void Retire(std::shared_ptr<BaseNavigationArrowCase> c) {
    if (c) S().retiring.push_back(std::move(c));
}

}  // namespace

// --- Common ---------------------------------------------------------------------------------

BaseNavigationArrowCase::BaseNavigationArrowCase(engine::Transform* parent, engine::GameObject* arrow, Vector3 target)
    : targetPosition(target), parentTransform(parent), arrowObject(arrow) {
    // Taken out of its parent because the derived cases write position and rotation themselves on
    // each late update.
    if (engine::Transform* t = ArrowTransform()) t->SetParent(nullptr, true);
    if (arrow) arrow->SetActive(true);
    DistanceToggleRegistration::Add(this);
}

BaseNavigationArrowCase::~BaseNavigationArrowCase() {
    KillTween();
    // MarkReached has already removed the registration of a case that was switched off. One
    // dropped without DisableArrow is still registered and must be taken out here, or the registry
    // would be left with a dead object.
    if (isTargetReached) return;
    if (IDistanceToggleRegistry* registry = Collaborator<IDistanceToggleRegistry>::Find()) registry->RemoveObject(this);
}

engine::Transform* BaseNavigationArrowCase::ArrowTransform() const {
    engine::GameObject* g = arrowObject.Get();
    return g ? g->GetTransform() : nullptr;
}

// Height is ignored: from (0, 1, 0) to (3, 5, 4) the difference is (3, 0, 4), its length 5 and the
// result (0.6, 0, 0.8). A missing parent counts as standing on the target and gives zero, and the
// length test avoids dividing by almost nothing.
Vector3 BaseNavigationArrowCase::HorizontalDirection() const {
    const engine::Transform* parent = parentTransform.Get();
    const Vector3 from = parent ? parent->Position() : targetPosition;
    Vector3 d{targetPosition.x - from.x, 0.0f, targetPosition.z - from.z};
    const float length = d.Magnitude();
    return length > 0.00001f ? d / length : Vector3::Zero();
}

engine::Quaternion BaseNavigationArrowCase::LookRotation() const {
    const Vector3 d = HorizontalDirection();
    // A zero vector has no facing to look along, so it becomes the identity rotation.
    return d == Vector3::Zero() ? engine::Quaternion::Identity() : engine::Quaternion::LookRotation(d);
}

// Called from DisableArrow, not when the player comes near. The flag makes a second DisableArrow
// return at once and tells the controller's LateUpdate to drop the case.
bool BaseNavigationArrowCase::MarkReached() {
    if (isTargetReached) return false;
    isTargetReached = true;
    isShowing = false;
    isVisible = false;
    DistanceToggleRegistration::Remove(this);
    return true;
}

void BaseNavigationArrowCase::KillTween() {
    if (tweenCase && tweenCase->isActive) tweenCase->Kill();
}

// --- Ground arrow ---------------------------------------------------------------------------

NavigationArrowCase::NavigationArrowCase(engine::Transform* parent, engine::GameObject* arrow, Vector3 target)
    : BaseNavigationArrowCase(parent, arrow, target) {
    // The full rotation is set at once here, so the arrow does not start by slowly swinging round
    // from the pose it had in the pool.
    if (engine::Transform* t = ArrowTransform())
        t->SetPositionAndRotation(parent ? parent->Position() : target, LookRotation());
    if (engine::Transform* g = GraphicsTransform()) {
        g->SetLocalScale(Vector3::Zero());
        tweenCase = TweenExtensions::DOScale(g, 1.0f, 0.4f);
        if (tweenCase) tweenCase->SetEasing(Ease::Type::SineIn);
    }
}

// The tweens scale this first child and leave the root alone. Null when the root is gone or has no
// child, in which case callers skip the animation.
engine::Transform* NavigationArrowCase::GraphicsTransform() const {
    engine::Transform* t = ArrowTransform();
    return t && t->ChildCount() > 0 ? t->GetChild(0) : nullptr;
}

void NavigationArrowCase::LateUpdate() {
    engine::Transform* t = ArrowTransform();
    const engine::Transform* parent = ParentTransform();
    if (!t || !parent) return;
    // Runs even while the graphic is shrunk away, so the arrow already stands and points correctly
    // when it comes back. Each call covers 0.075 of the remaining turn: 90 degrees off, the first
    // call turns roughly 7, and later steps get smaller.
    t->SetPosition(parent->Position());
    // Once a frame, so the turn is spread over the frames.
    t->SetRotation(engine::Quaternion::Lerp(t->Rotation(), LookRotation(), TURN_FACTOR));
}

void NavigationArrowCase::PlayerEnteredZone() {
    // The flag records that the player is inside the zone, which is when the arrow itself is
    // hidden.
    isVisible = true;
    KillTween();
    if (engine::Transform* g = GraphicsTransform()) {
        tweenCase = TweenExtensions::DOScale(g, 0.0f, 0.3f);
        if (tweenCase) tweenCase->SetEasing(Ease::Type::BackIn);
    }
}

void NavigationArrowCase::PlayerLeavedZone() {
    isVisible = false;
    KillTween();
    if (engine::Transform* g = GraphicsTransform()) {
        // Growth restarts from nothing even if the shrinking tween was cut off halfway.
        g->SetLocalScale(Vector3::Zero());
        tweenCase = TweenExtensions::DOScale(g, 1.0f, 0.3f);
        if (tweenCase) tweenCase->SetEasing(Ease::Type::BackOut);
    }
}

// With no graphic or no tween there is nothing to wait for, so the object is put away at once;
// otherwise that happens when the shrink completes.
void NavigationArrowCase::DisableArrow() {
    if (!MarkReached()) return;
    KillTween();
    engine::Transform* g = GraphicsTransform();
    if (!g) {
        Deactivate(arrowObject);
        return;
    }
    tweenCase = TweenExtensions::DOScale(g, 0.0f, 0.4f);
    if (!tweenCase) {
        Deactivate(arrowObject);
        return;
    }
    tweenCase->SetEasing(Ease::Type::SineOut);
    tweenCase->OnComplete([object = arrowObject] { Deactivate(object); });
    // The controller drops its own reference on its next late update. If that were the last one,
    // the destructor would kill the tween and the object would stay active, partly shrunk; the
    // retiring list prevents this.
    Retire(weak_from_this().lock());
}

// --- Line arrow -----------------------------------------------------------------------------

LineNavigationArrowCase::LineNavigationArrowCase(engine::Transform* parent, engine::GameObject* arrow, Vector3 target)
    : BaseNavigationArrowCase(parent, arrow, target), linePositions(2) {
    arrowLineRenderer = arrow ? arrow->GetComponent<engine::LineRenderer>() : nullptr;
    if (engine::LineRenderer* line = arrowLineRenderer.Get()) {
        baseStart = line->StartColor();
        baseEnd = line->EndColor();
        // Local space is required because ComputeLine lays the points along the arrow's own z axis
        // and the transform's rotation aims them.
        line->SetUseWorldSpace(false);
        line->GetPropertyBlock(arrowPropertyBlock);
    }
    if (engine::Transform* t = ArrowTransform()) t->SetRotation(LookRotation());
    // Brings the line's colours into step with the strength read from the property block before
    // the fade starts from it.
    ApplyAlpha(Alpha());
    ComputeLine();
    FadeTo(DEFAULT_ALPHA, false);
}

float LineNavigationArrowCase::Alpha() const {
    return arrowPropertyBlock.GetFloat(engine::Shader::PropertyToID(MATERIAL_ALPHA));
}

// The line runs forward from the parent: with the target 10 units away, the end point lies at z =
// 8.
void LineNavigationArrowCase::ComputeLine() {
    const engine::Transform* parent = ParentTransform();
    const float distance = parent ? (targetPosition - parent->Position()).Magnitude() : 0.0f;
    linePositions[0] = {0, DEFAULT_LINE_Y, 0};
    linePositions[1] = {0, DEFAULT_LINE_Y, distance - SHORT_OF_TARGET};
    if (engine::LineRenderer* line = arrowLineRenderer.Get()) line->SetPositions(linePositions);
}

// The property block also serves as the record of the current strength, which Alpha reads back.
// Colours are scaled from the stored base values, not the current ones, so calls do not compound:
// a base alpha of 0.8 at strength 0.5 gives 0.4 every time.
void LineNavigationArrowCase::ApplyAlpha(float alpha) {
    arrowPropertyBlock.SetFloat(engine::Shader::PropertyToID(MATERIAL_ALPHA), alpha);
    engine::LineRenderer* line = arrowLineRenderer.Get();
    if (!line) return;
    line->SetPropertyBlock(arrowPropertyBlock);
    // The line's own colours carry the strength too, so the drawn line fades with it.
    engine::Color start = baseStart, end = baseEnd;
    start.a *= alpha;
    end.a *= alpha;
    line->SetColors(start, end);
}

// Starts from the present strength, so a fade that interrupts another carries on without a jump.
void LineNavigationArrowCase::FadeTo(float alpha, bool deactivateAfter) {
    KillTween();
    engine::Ref<engine::GameObject> object = arrowObject;
    const auto finish = [object, deactivateAfter] {
        if (deactivateAfter) Deactivate(object);
    };
    // The case outlives neither its object nor the tween: the step checks the object first.
    LineNavigationArrowCase* self = this;
    // The raw self pointer depends on the destructor killing the tween before the case's memory
    // goes.
    tweenCase = Tween::DoFloat(Alpha(), alpha, FADE_TIME, [self, object](float value) {
        if (object.Get()) self->ApplyAlpha(value);
    });
    // Without a tween the end state is applied immediately, including putting the object away if
    // asked.
    if (!tweenCase) {
        ApplyAlpha(alpha);
        finish();
        return;
    }
    tweenCase->OnComplete(finish);
}

void LineNavigationArrowCase::LateUpdate() {
    engine::Transform* t = ArrowTransform();
    const engine::Transform* parent = ParentTransform();
    if (!t || !parent) return;
    t->SetPositionAndRotation(parent->Position(), LookRotation());
    ComputeLine();
}

void LineNavigationArrowCase::PlayerEnteredZone() {
    isVisible = true;
    // The object stays active, so PlayerLeavedZone can fade the same line back in.
    FadeTo(0.0f, false);
}

void LineNavigationArrowCase::PlayerLeavedZone() {
    isVisible = false;
    FadeTo(DEFAULT_ALPHA, false);
}

void LineNavigationArrowCase::DisableArrow() {
    if (!MarkReached()) return;
    FadeTo(0.0f, true);
    // Must follow FadeTo, because the controller's sweep releases a retiring case as soon as it
    // has no active tween.
    Retire(weak_from_this().lock());
}

// --- Controller -----------------------------------------------------------------------------

void NavigationArrowController::Initialise() {
    S().arrowPool = MakePool(arrowPrefab, ARROW_POOL);
    S().lineArrowPool = MakePool(lineArrowPrefab, LINE_ARROW_POOL);
    // Listed cases lose the controller's reference; those nobody else holds are destroyed, which
    // ends their tweens and registrations.
    S().activeArrows.clear();
    S().activeArrowsCount = 0;
    if (!S().lineArrowPool) engine::Log::Warning("[Navigation Arrows]: No line arrow template; no guide line shows");
}

std::shared_ptr<LineNavigationArrowCase> NavigationArrowController::RegisterLineArrow(engine::Transform* parent,
                                                                                      Vector3 target) {
    engine::GameObject* object = TakeFromPool(S().lineArrowPool, LINE_ARROW_POOL);
    if (!object) return nullptr;
    // Shared ownership is needed from the start, because DisableArrow obtains its own shared
    // pointer through weak_from_this. The caller holds the case together with the list.
    auto c = std::make_shared<LineNavigationArrowCase>(parent, object, target);
    S().activeArrows.push_back(c);
    ++S().activeArrowsCount;
    return c;
}

std::shared_ptr<NavigationArrowCase> NavigationArrowController::RegisterArrow(engine::Transform* parent,
                                                                              Vector3 target) {
    engine::GameObject* object = TakeFromPool(S().arrowPool, ARROW_POOL);
    if (!object) return nullptr;
    auto c = std::make_shared<NavigationArrowCase>(parent, object, target);
    S().activeArrows.push_back(c);
    ++S().activeArrowsCount;
    return c;
}

void NavigationArrowController::LateUpdate() {
    State& s = S();
    // A case switched off since the last update can be in both lists for a moment; this sweep
    // touches only the retiring one.
    std::erase_if(s.retiring, [](const std::shared_ptr<BaseNavigationArrowCase>& c) { return !c->IsTweening(); });
    for (int i = 0; i < s.activeArrowsCount; ++i) {
        // Copying the pointer keeps the case alive through this pass even if its list entry goes
        // away.
        const std::shared_ptr<BaseNavigationArrowCase> c = s.activeArrows[static_cast<size_t>(i)];
        c->LateUpdate();
        if (c->IsTargetReached()) {
            s.activeArrows.erase(s.activeArrows.begin() + i);
            --s.activeArrowsCount;
            // Erasing shifts later cases down: with three listed, removing index 1 moves the last
            // from 2 to 1, and stepping back makes the loop visit 1 again.
            --i;
        }
    }
}

int NavigationArrowController::ActiveArrowsCount() { return S().activeArrowsCount; }

const std::vector<std::shared_ptr<BaseNavigationArrowCase>>& NavigationArrowController::ActiveArrows() {
    return S().activeArrows;
}

// Also clears the pool flags, so the Register functions return null until Initialise runs again.
void NavigationArrowController::ResetState() { S() = State{}; }

namespace {
// The constant exists for its initialiser, which registers the reset during static initialisation.
const bool kStateRegistered =
    engine::ProcessState::Register("NavigationArrowController", &NavigationArrowController::ResetState,
                                   engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell::HarborFalcon
