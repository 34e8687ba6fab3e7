/*
 * Flies pooled bills across a UI overlay along a curve with a ribbon behind each edge, while a
 * manager limits how many start. A world position handed over becomes an overlay start point and a
 * control point, and the bill then moves once per Update until its time runs out. Each moving step
 * also schedules two jobs that turn recent edge points into world points; LateUpdate waits for
 * them and passes the results to the line renderers. That order matters because the jobs hold raw
 * pointers into the bill's own buffers.
 */
#include "game/economy/MoneyUIManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PoolSettings.h"
#include "framework/tween/Tween.h"

namespace Brightwell::HarborFalcon {

namespace {
engine::Ref<MoneyUIManager> g_instance;

// Bezier curve from a to c, pulled towards b without touching it: at t = 0.5 the weights are 0.25,
// 0.5 and 0.25.
engine::Vector2 Quadratic(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, float t) {
    const float u = 1.0f - t;
    return a * (u * u) + b * (2.0f * u * t) + c * (t * t);
}
}  // namespace

// --- TrailData -------------------------------------------------------------------------------

void TrailData::AddPoint(engine::Vector2 point) {
    const int size = static_cast<int>(points.size());
    // Ring buffer: the pointer starts at -1, so the first point lands in slot 0, and with 10 slots
    // the eleventh overwrites the oldest.
    pointer = (pointer + 1) % size;
    points[static_cast<size_t>(pointer)] = point;
    length = std::min(length + 1, size);
}

std::vector<engine::Vector2> TrailData::GetArray() const {
    std::vector<engine::Vector2> out;
    out.reserve(static_cast<size_t>(length));
    const int size = static_cast<int>(points.size());
    // Adding size before the second modulo keeps the index from going negative: pointer 2, i = 3
    // and size 10 give slot 9.
    for (int i = 0; i < length; ++i) out.push_back(points[static_cast<size_t>(((pointer - i) % size + size) % size)]);
    return out;
}

// --- MoneyTrailJob ---------------------------------------------------------------------------

engine::Vector3 MoneyTrailJob::Compute(engine::Vector2 point) const {
    const float nx = point.x / width * 2.0f - 1.0f;
    // Overlay y is 0 at the top edge and -height at the bottom, which maps to 1 and -1 here.
    const float ny = (point.y + height) / height * 2.0f - 1.0f;
    const engine::Vector4 n = inverseViewProjection * engine::Vector4{nx, ny, -1.0f, 1.0f};
    const engine::Vector4 f = inverseViewProjection * engine::Vector4{nx, ny, 1.0f, 1.0f};
    const engine::Vector3 nearPoint =
        n.w != 0 ? engine::Vector3{n.x / n.w, n.y / n.w, n.z / n.w} : engine::Vector3{n.x, n.y, n.z};
    const engine::Vector3 farPoint =
        f.w != 0 ? engine::Vector3{f.x / f.w, f.y / f.w, f.z / f.w} : engine::Vector3{f.x, f.y, f.z};
    engine::Vector3 d = farPoint - nearPoint;
    // A degenerate ray gets a zero direction, so the result stays on the near point instead of
    // dividing by a length near zero.
    d = d.Magnitude() > 1e-5f ? d.Normalized() : engine::Vector3::Zero();
    return nearPoint + d * 2.0f;
}

// --- MoneyUIBehavior -------------------------------------------------------------------------

void MoneyUIBehavior::Awake() { rectTransform = GetGameObject()->GetComponent<engine::RectTransform>(); }

void MoneyUIBehavior::ResetParent(engine::RectTransform* overlay) {
    if (overlay) GetTransform()->SetParent(overlay->GetTransform(), false);
}

void MoneyUIBehavior::Fly(engine::RectTransform* overlay, engine::RectTransform* target, engine::Vector3 worldPos,
                          engine::Vector3 prevPos) {
    parent = overlay;
    engine::RectTransform* rect = rectTransform.Get();
    if (!overlay || !rect) return;
    if (GetTransform()->Parent() != overlay->GetTransform()) GetTransform()->SetParent(overlay->GetTransform(), false);
    const engine::Vector2 size = overlay->Size();
    const float w = size.x, h = size.y;
    const engine::Camera* camera = engine::Camera::Main();
    // Without a camera the bill starts mid-overlay, and both points coincide, so the curve has no
    // sideways pull.
    const engine::Vector3 v = camera ? camera->WorldToViewportPoint(worldPos) : engine::Vector3{0.5f, 0.5f, 0};
    const engine::Vector3 p = camera ? camera->WorldToViewportPoint(prevPos) : v;
    // Viewport y grows upwards from the bottom; subtracting h measures it from the top edge, as
    // Compute expects.
    startPos = {v.x * w, v.y * h - h};
    const engine::Vector2 q{p.x * w, p.y * h - h};
    // One frame's screen movement is extended 50 times: a bill that moved 4 units right gets its
    // control point 200 units to the right of the start.
    key = startPos + (startPos - q) * OVERSHOOT;
    rect->SetAnchoredPosition(startPos);
    if (engine::Transform* vis = visuals.Get()) vis->SetLocalScale(engine::Vector3::One() * 0.1f);
    startAngle = static_cast<float>(engine::EffectsRandom::Range(0, 360));
    endAngle = static_cast<float>(engine::EffectsRandom::Range(0, 360));
    GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, startAngle));
    endPos = target ? target->AnchoredPosition() : engine::Vector2{};
    time = 0;
    isFlying = true;
    // Uses the straight distance, not the curve's length: 1000 units take 0.5 seconds.
    duration = (startPos - endPos).Magnitude() / SPEED;
    // A reused bill still holds its last flight's points, so they must go before the new start
    // point is added.
    ClearLines();
    leftData.AddPoint(startPos);
    rightData.AddPoint(startPos);
    // Compute divides by these, so an overlay without size falls back to 1.
    job.width = w > 0 ? w : 1;
    job.height = h > 0 ? h : 1;
}

bool MoneyUIBehavior::FlyingUpdate() {
    if (!isFlying) return false;
    time += engine::Time::DeltaTime();
    if (time > duration) {
        if (engine::Transform* vis = visuals.Get()) vis->SetLocalScale(engine::Vector3::One());
        // Deactivating the object is what frees it for the pool to hand out again.
        GetGameObject()->SetActive(false);
        isFlying = false;
        ClearLines();
        return false;
    }
    const float p = Curve(easing, duration > 0 ? time / duration : 1.0f);
    const engine::Vector2 at = Quadratic(startPos, key, endPos, std::clamp(p, 0.0f, 1.0f));
    if (engine::RectTransform* rect = rectTransform.Get()) rect->SetAnchoredPosition(at);
    const engine::Quaternion r =
        engine::Quaternion::Euler(0, 0, startAngle + (endAngle - startAngle) * std::clamp(p, 0.0f, 1.0f));
    GetTransform()->SetLocalRotation(r);
    // Position and angle use the clamped value, but an easing curve that overshoots 1 does reach
    // the scale curve.
    const float s = Curve(scale, p);
    if (engine::Transform* vis = visuals.Get()) vis->SetLocalScale(engine::Vector3::One() * s);
    // The ribbon ends follow the bill's rotation and size: at scale 0.5 each edge lies 20 units
    // from the centre.
    const engine::Vector3 left = r * engine::Vector3{-EDGE * s, 0, 0};
    const engine::Vector3 right = r * engine::Vector3{EDGE * s, 0, 0};
    leftData.AddPoint({at.x + left.x, at.y + left.y});
    rightData.AddPoint({at.x + right.x, at.y + right.y});

    // The matrix must be set before scheduling, since both jobs read it through a pointer to this
    // one job struct.
    if (const engine::Camera* camera = engine::Camera::Main())
        job.inverseViewProjection = (camera->ProjectionMatrix() * camera->WorldToCameraMatrix()).Inverse();
    ScheduleTrail(leftData, leftIn, leftOut, leftHandle);
    ScheduleTrail(rightData, rightIn, rightOut, rightHandle);
    jobWorking = true;
    return true;
}

void MoneyUIBehavior::ScheduleTrail(const TrailData& data, std::vector<engine::Vector2>& in,
                                    std::vector<engine::Vector3>& out, engine::JobHandle& handle) {
    in = data.GetArray();
    out.assign(in.size(), engine::Vector3::Zero());
    const engine::Vector2* src = in.data();
    // Both buffers are sized before their addresses are taken; resizing either one before the
    // handle completes would leave the workers with dangling pointers.
    engine::Vector3* dst = out.data();
    const MoneyTrailJob* j = &job;
    handle = engine::Jobs::ParallelForRange(static_cast<int>(in.size()), INNER_BATCH, [src, dst, j](int b, int e) {
        for (int i = b; i < e; ++i) dst[i] = j->Compute(src[i]);
    });
}

void MoneyUIBehavior::LinesUpdate() {
    if (!jobWorking) return;
    // Nothing may read or clear the buffers until both handles are complete.
    leftHandle.Complete();
    rightHandle.Complete();
    leftHandle = rightHandle = {};
    jobWorking = false;
    if (isTrailEnabled) {
        if (engine::LineRenderer* l = leftTrail.Get()) l->SetPositions(leftOut);
        if (engine::LineRenderer* r = rightTrail.Get()) r->SetPositions(rightOut);
    }
    leftIn.clear();
    rightIn.clear();
    leftOut.clear();
    rightOut.clear();
}

void MoneyUIBehavior::ClearLines() {
    if (isTrailEnabled) {
        if (engine::LineRenderer* l = leftTrail.Get()) l->SetPositions({});
        if (engine::LineRenderer* r = rightTrail.Get()) r->SetPositions({});
    }
    leftData.Clear();
    rightData.Clear();
}

// --- MoneyUIManager --------------------------------------------------------------------------

MoneyUIManager* MoneyUIManager::Instance() { return g_instance.Get(); }

void MoneyUIManager::AddMoneyBehavior(engine::Vector3 position, engine::Vector3 prevPosition) {
    if (MoneyUIManager* manager = Instance()) manager->AddMoney(position, prevPosition);
}

void MoneyUIManager::Awake() {
    g_instance = this;
    if (!moneyTemplate) return;
    moneyPool = std::make_unique<Pool>(PoolSettings(POOL_NAME, PoolPrefab(moneyTemplate), POOL_SIZE, true, nullptr));
    moneyPool->Initialize();
    // The pool makes its bills at the root; they fly in the overlay.
    engine::Ref<MoneyUIManager> self(this);
    auto reparent = [self] {
        MoneyUIManager* m = self.Get();
        if (!m || !m->moneyPool) return;
        for (const auto& bill : m->moneyPool->PooledObjects())
            if (engine::GameObject* o = bill.Get())
                if (MoneyUIBehavior* b = o->GetComponent<MoneyUIBehavior>()) b->ResetParent(m->flyingTextParent.Get());
    };
    // With a Tween instance the reparenting waits a frame, and the weak reference covers the
    // manager being gone by then.
    if (Tween::Instance()) Tween::NextFrame(reparent);
    else reparent();
}

void MoneyUIManager::OnDestroy() {
    // A newer manager may already have taken the slot, so only the current holder clears it.
    if (g_instance.Get() == this) g_instance = nullptr;
}

void MoneyUIManager::AddMoney(engine::Vector3 position, engine::Vector3 prevPosition) {
    const double clock = engine::Time::TimeAsDouble();
    // The first bill opens a window and leaves the count at 0; the next 20 pass and the 22nd is
    // dropped. The count goes up before the pool is asked, so a request that finds no bill still
    // uses up a place.
    if (!windowOpen || clock > lastTextSpawn) {
        windowOpen = true;
        lastTextSpawn = clock + TEXT_SPAWN_COOLDOWN;
        spawnedTextAmount = 0;
    } else if (++spawnedTextAmount > MAX_EXTRA_PER_WINDOW) {
        ++droppedCount;
        return;
    }
    engine::GameObject* object = moneyPool ? moneyPool->GetPooledObject() : nullptr;
    MoneyUIBehavior* bill = object ? object->GetComponent<MoneyUIBehavior>() : nullptr;
    if (!bill) return;
    bill->Fly(flyingTextParent.Get(), flyingTarget.Get(), position, prevPosition);
    moneyBehaviors.emplace_back(bill);
    ++startedCount;
}

void MoneyUIManager::Update() {
    // The predicate does the work: it advances each bill and removes those that have landed or
    // been destroyed.
    std::erase_if(moneyBehaviors, [](const engine::Ref<MoneyUIBehavior>& r) {
        MoneyUIBehavior* b = r.Get();
        return !b || !b->FlyingUpdate();
    });
}

void MoneyUIManager::LateUpdate() {
    for (const auto& r : moneyBehaviors)
        if (MoneyUIBehavior* b = r.Get()) b->LinesUpdate();
}

void MoneyUIManager::ResetState() { g_instance = nullptr; }

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("MoneyUIManager", &MoneyUIManager::ResetState, engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell::HarborFalcon
