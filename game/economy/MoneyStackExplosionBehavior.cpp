/*
 * Runs each burst bill through a two-step frame. Explode only queues; Update merges the queue into
 * cases, retires bills whose time is up, copies the data of the others into flat arrays and starts
 * the job. LateUpdate waits for the job and writes the results to the transforms. Result i belongs
 * to cases[i], so cases must not gain, lose or reorder entries between the two steps, which is why
 * new bills wait in newCases.
 */
#include "game/economy/MoneyStackExplosionBehavior.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/core/Bezier.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/pool/Pool.h"
#include "game/economy/MoneyUIManager.h"

namespace Brightwell::HarborFalcon {

namespace {
engine::Transform* BillContainer() {
    if (!CurrenciesController::Instance()) return nullptr;
    Currency* money = CurrenciesController::GetCurrency(Currency::Type::Money);
    return money && money->storagePool ? money->storagePool->ObjectsContainer() : nullptr;
}
}  // namespace

void MoneyStackExplosionBehavior::Explode(engine::Transform* moneyItem, engine::Vector3 explosionCenter) {
    if (!moneyItem) return;
    ++explodedCount;
    const engine::Vector3 position = moneyItem->Position();
    engine::Vector3 d = position - explosionCenter;
    // A bill right at the centre has no direction to normalize; with a zero vector it goes
    // straight up.
    d = d.Magnitude() > 1e-5f ? d.Normalized() : engine::Vector3::Zero();
    const engine::Vector3 dir = engine::Quaternion::Euler(0, engine::EffectsRandom::Range(-45.0f, 45.0f), 0) * d;

    ExplosionCase c;
    c.item = moneyItem;
    c.prevPosition = position;
    c.data.startPosition = position;
    c.data.endPosition = position + dir * engine::EffectsRandom::Range(0.5f, 2.0f) +
                         engine::Vector3::Up() * engine::EffectsRandom::Range(6.0f, 8.0f);
    // The control point lies at least as far out as the end point but much lower, so the bill
    // first swings outward and then climbs.
    c.data.key = position + dir * engine::EffectsRandom::Range(2.0f, 3.0f) +
                 engine::Vector3::Up() * engine::EffectsRandom::Range(2.0f, 3.0f);
    c.data.startRotation = moneyItem->EulerAngles();
    c.data.endRotation = {180.0f * engine::EffectsRandom::Value(), 180.0f * engine::EffectsRandom::Value(),
                          180.0f * engine::EffectsRandom::Value()};
    c.data.duration = engine::EffectsRandom::Range(0.4f, 0.5f);
    newCases.push_back(c);
}

void MoneyStackExplosionBehavior::Compute(const ExplosionCaseData& d, engine::Vector4& position,
                                          engine::Vector3& rotation) {
    const float t = d.duration > 0 ? std::min(1.0f, d.time / d.duration) : 1.0f;
    const engine::Vector3 p = Bezier::EvaluateQuadratic(d.startPosition, d.key, d.endPosition, t);
    // The factor 5 is 1 / (1 - HANDOVER), so both must change together: w is 1 at t = 0.8, 0.5 at
    // 0.9 and 0 at 1. Before the handover w is above 1, and LateUpdate leaves it unused.
    position = {p.x, p.y, p.z, 1.0f - 5.0f * (t - HANDOVER)};
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    rotation = d.startRotation + (d.endRotation - d.startRotation) * clamped;
}

// Makes the bill ready for its next use: hidden, back under the pool's container, and with the
// turned, shrunken pose of the flight undone. A bill that no longer exists is skipped.
void MoneyStackExplosionBehavior::Finish(ExplosionCase& c) {
    engine::Transform* t = c.item.Get();
    if (!t) return;
    t->GetGameObject()->SetActive(false);
    t->SetParent(BillContainer(), false);
    t->SetPosition(engine::Vector3::Zero());
    t->SetRotation(engine::Quaternion::Identity());
    t->SetLocalScale(engine::Vector3::One());
}

void MoneyStackExplosionBehavior::Update() {
    cases.insert(cases.end(), newCases.begin(), newCases.end());
    newCases.clear();
    const float dt = engine::Time::DeltaTime();
    std::erase_if(cases, [&](ExplosionCase& c) {
        if (!c.item) return true;
        // Tested before the time advances, so the job never sees a time beyond the duration. At
        // 0.38 s of 0.4 s, a 0.03 s frame ends the flight here.
        if (c.data.time + dt > c.data.duration) {
            Finish(c);
            return true;
        }
        c.data.time += dt;
        return false;
    });
    if (cases.empty()) return;

    const int n = static_cast<int>(cases.size());
    info.resize(cases.size());
    positions.resize(cases.size());
    rotations.resize(cases.size());
    // The job works on copies and touches no transform or case. Its raw pointers stay valid only
    // while these three arrays are not resized, so they are left alone until Complete.
    for (size_t i = 0; i < cases.size(); ++i) info[i] = cases[i].data;
    const ExplosionCaseData* in = info.data();
    engine::Vector4* outPositions = positions.data();
    engine::Vector3* outRotations = rotations.data();
    handle = engine::Jobs::ParallelForRange(n, INNER_BATCH, [in, outPositions, outRotations](int begin, int end) {
        for (int i = begin; i < end; ++i) Compute(in[i], outPositions[i], outRotations[i]);
    });
    isJobWorking = true;
}

void MoneyStackExplosionBehavior::LateUpdate() {
    if (!isJobWorking) return;
    handle.Complete();
    handle = {};
    isJobWorking = false;
    const size_t n = std::min(cases.size(), positions.size());
    for (size_t i = 0; i < n; ++i) {
        ExplosionCase& c = cases[i];
        engine::Transform* t = c.item.Get();
        if (!t) continue;
        const engine::Vector4& p = positions[i];
        const engine::Vector3 position{p.x, p.y, p.z};
        t->SetLocalPosition(position);
        t->SetLocalEulerAngles(rotations[i]);
        const float progress = c.data.duration > 0 ? c.data.time / c.data.duration : 1.0f;
        // The flag limits each bill to one handover, although progress stays above the threshold
        // for the remaining frames.
        if (progress > HANDOVER && !c.spawnedUI) {
            c.spawnedUI = true;
            ++handedOver;
            MoneyUIManager::AddMoneyBehavior(position, c.prevPosition);
        }
        if (c.spawnedUI) t->SetLocalScale(engine::Vector3::One() * std::max(0.0f, p.w));
        // Stored after the handover, so the call above gets this frame's position and the one
        // before it; on a bill's first frame that is its start position.
        c.prevPosition = position;
    }
    info.clear();
    positions.clear();
    rotations.clear();
}

void MoneyStackExplosionBehavior::OnDisable() {
    // A stack switched off mid-burst gives its bills back at once.
    if (isJobWorking) {
        // The job may still be writing into the arrays, so it has to end before the cases are
        // dropped.
        handle.Complete();
        handle = {};
        isJobWorking = false;
    }
    // Bills queued since the last update are merged first, otherwise they would miss Finish and
    // stay where they are.
    cases.insert(cases.end(), newCases.begin(), newCases.end());
    newCases.clear();
    for (ExplosionCase& c : cases) Finish(c);
    cases.clear();
}

}  // namespace Brightwell::HarborFalcon
