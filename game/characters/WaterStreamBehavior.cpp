/*
 * Simulates a falling jet as a list of drops and builds a tube around them. Update removes the
 * drops that landed in the step before, moves the rest, emits those now due and schedules a
 * parallel job over the shared arrays; LateUpdate waits for the job, copies the mesh and sets the
 * line. The list runs from the newest drop to the oldest, and the arrays must not be resized or
 * cleared until the handle is completed. JetpackStreamBehavior works separately: it eases a target
 * point after its object and places a particle between the two.
 */
#include "game/characters/WaterStreamBehavior.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Brightwell::HarborFalcon {

void WaterStreamBehavior::Awake() {
    // Holds the seconds between drops, not drops per second: a spawnRate of 20 gives 0.05. Zero
    // means no emission; Step checks for it because the loop in Emit would never end with an
    // increment of 0.
    rate = spawnRate != 0.0f ? 1.0 / spawnRate : 0.0;
    const double now = engine::Time::TimeAsDouble();
    nextTime = now + rate;
    prevTime = now;
    prevPosition = Nozzle();
    // The splash lives in the world, not under the moving nozzle.
    if (engine::Transform* splash = waterParticle.Get()) splash->SetParent(nullptr, true);
    if (engine::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(false);
}

void WaterStreamBehavior::OnDestroy() {
    // The job writes through raw pointers into the arrays, so it has to finish before they are
    // released.
    if (handleFull) handle.Complete();
    handleFull = false;
    ReleaseArrays();
}

void WaterStreamBehavior::SetIsActive(bool active) {
    const double now = engine::Time::TimeAsDouble();
    // Restarting the clock and the nozzle position keeps a stream switched on after a pause from
    // emitting all the drops of that pause at once.
    nextTime = now + rate;
    prevTime = now;
    prevPosition = Nozzle();
    isActive = active;
    if (engine::Transform* splash = waterParticle.Get()) splash->GetGameObject()->SetActive(active);
    // A pending build is dropped: this frame's tube is not drawn from it.
    if (handleFull) {
        handle.Complete();
        handleFull = false;
        ReleaseArrays();
    }
}

void WaterStreamBehavior::Update() { Step(engine::Time::TimeAsDouble(), engine::Time::DeltaTime()); }

void WaterStreamBehavior::LateUpdate() { CompleteStep(); }

void WaterStreamBehavior::Step(double now, float deltaTime) {
    // Drops that landed stay in the list for one build, so the tube still reaches the floor, and
    // go at the start of the next step.
    RemoveLanded();
    MoveParticles(now, deltaTime);
    if (isActive && rate != 0.0) Emit(now);
    ScheduleBuild();
}

void WaterStreamBehavior::RemoveLanded() {
    // Runs backwards so that an erase does not shift the entries still to be checked.
    for (size_t i = particles.size(); i-- > 0;)
        if (particles[i].shouldDisappear) particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(i));
}

void WaterStreamBehavior::MoveParticles(double now, float deltaTime) {
    const engine::Quaternion inverse = GetTransform()->Rotation().Inverse();
    const engine::Vector3 origin = Nozzle();
    for (size_t i = particles.size(); i-- > 0;) {
        ParticleData& p = particles[i];
        const engine::Vector3 old = p.position;
        engine::Vector3 next = old + p.velocity * deltaTime;
        if (next.y < floorLevel) {
            // Back to the crossing point, so the drop stops on the surface.
            const float t = old.y != next.y ? engine::Mathf::Clamp01((floorLevel - next.y) / (old.y - next.y)) : 0.0f;
            // With the floor at 0, a drop going from y = 1 to y = -1 has t = 0.5 and is put half
            // way back, at y = 0.
            next = engine::Vector3::LerpUnclamped(next, old, t);
            if (engine::Transform* splash = waterParticle.Get())
                splash->SetPosition(next + engine::Vector3::Up() * SPLASH_RISE);
            p.shouldDisappear = true;
        }
        p.position = next;
        // Worked out anew each step, even for a drop that has hardly moved, because the nozzle
        // itself may have moved or turned.
        p.localPosition = inverse * (next - origin);
        p.size = SizeAt(static_cast<float>(now - p.startTime));
    }
}

void WaterStreamBehavior::Emit(double now) {
    const engine::Quaternion inverse = GetTransform()->Rotation().Inverse();
    const engine::Vector3 nozzle = Nozzle();
    const engine::Vector3 velocity = engine::Vector3::Down() * speed;
    // Catches up on each drop due since the last step. With rate 0.05, prevTime 1.0, nextTime 1.02
    // and now 1.1, drops are due at 1.02 and 1.07: t is 0.2 and 0.7, their ages 0.08 and 0.03, and
    // nextTime ends at 1.12.
    while (nextTime <= now) {
        // Along the nozzle's path since the last step, and already fallen for its own age.
        const float t = now != prevTime
                            ? engine::Mathf::Clamp01(static_cast<float>((nextTime - prevTime) / (now - prevTime)))
                            : 0.0f;
        ParticleData p;
        p.position = engine::Vector3::Lerp(prevPosition, nozzle, t) + velocity * static_cast<float>(now - nextTime);
        p.localPosition = inverse * (p.position - nozzle);
        p.velocity = velocity;
        p.startTime = static_cast<float>(nextTime);
        p.size = SizeAt(static_cast<float>(now - nextTime));
        // The newest goes in front, which keeps the records in order from the nozzle outwards;
        // BuildItem joins each ring to the one before it.
        particles.insert(particles.begin(), p);
        nextTime += rate;
    }
    prevPosition = nozzle;
    prevTime = now;
}

void WaterStreamBehavior::ScheduleBuild() {
    const int n = static_cast<int>(particles.size());
    const int points = std::max(pointsCount, 1);
    if (n == 0) {
        hasParticles = false;
        return;
    }
    // Record 0 is the nozzle itself.
    particlesData.assign(static_cast<size_t>(n) + 1, ParticleData{});
    particlesData[0].size = SizeAt(0.01f);
    std::copy(particles.begin(), particles.end(), particlesData.begin() + 1);
    // One ring per record and four indices per side between two rings: 3 drops with 8 points give
    // 32 vertices and 96 indices.
    vertArray.assign(static_cast<size_t>((n + 1) * points), engine::Vector3{});
    indicesArray.assign(static_cast<size_t>(points * 4 * n), 0);
    const ParticleData* records = particlesData.data();
    engine::Vector3* vertices = vertArray.data();
    int* indices = indicesArray.data();
    handle = engine::Jobs::ParallelFor((n + 1) * points, JOB_BATCH, [records, points, vertices, indices](int k) {
        BuildItem(k, records, points, vertices, indices);
    });
    handleFull = true;
    hasParticles = true;
}

// Builds vertex k by itself, on ring a at place i. Each k writes only its own vertex and its own
// four indices, so the items can run in parallel without locks.
void WaterStreamBehavior::BuildItem(int k, const ParticleData* records, int pointsCount, engine::Vector3* vertices,
                                    int* indices) {
    const int p = pointsCount;
    const int a = k / p;
    const int i = k % p;
    engine::Vector3 dir = engine::Vector3::Down();
    if (a > 0) {
        const engine::Vector3 d = records[a].localPosition - records[a - 1].localPosition;
        dir = d.Magnitude() > 0.00001f ? d.Normalized() : engine::Vector3::Zero();
    }
    const engine::Vector3 around = engine::Quaternion::AngleAxis(360.0f / static_cast<float>(p) * static_cast<float>(i),
                                                                 engine::Vector3::Forward()) *
                                   engine::Vector3::Up();
    const engine::Vector3 v = engine::Quaternion::FromToRotation(engine::Vector3::Forward(), dir) * around;
    vertices[k] = records[a].localPosition + v * records[a].size;
    // The nozzle's ring has no ring before it to join to, which is why the indices start at k - p.
    if (a == 0) return;
    // The last point joins back to the first. With p = 8 and k = 15, a is 1, i is 7 and j is 0;
    // the quad starts at index 28 and holds 7, 0, 8, 15.
    const int j = i + 1 == p ? 0 : i + 1;
    int* quad = indices + 4 * (k - p);
    quad[0] = (a - 1) * p + i;
    quad[1] = (a - 1) * p + j;
    quad[2] = a * p + j;
    quad[3] = k;
}

void WaterStreamBehavior::CompleteStep() {
    engine::LineRenderer* line = lineRenderer.Get();
    if (!hasParticles) {
        if (line && line->engine::Component::Enabled()) line->SetEnabled(false);
        return;
    }
    if (line && !line->engine::Component::Enabled()) line->SetEnabled(true);
    if (handleFull) {
        handle.Complete();
        handleFull = false;
        meshVertices.assign(vertArray.begin(), vertArray.end());
        meshIndices.assign(indicesArray.begin(), indicesArray.end());
        // Reads particlesData, so it has to come before ReleaseArrays.
        DrawRings();
    }
    ReleaseArrays();
}

void WaterStreamBehavior::DrawRings() {
    engine::LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    // The tube's axis: the nozzle, then each drop, in the stream's space; as wide as the rings.
    line->SetUseWorldSpace(false);
    line->SetPositionCount(static_cast<int>(particlesData.size()));
    float widest = 0.0f;
    for (size_t r = 0; r < particlesData.size(); ++r) {
        line->SetPosition(static_cast<int>(r), particlesData[r].localPosition);
        widest = std::max(widest, particlesData[r].size);
    }
    // Sizes are ring radii, hence the doubling for a width. An end whose size is 0 takes the
    // widest ring's width instead.
    const float start = particlesData.front().size * 2.0f;
    const float end = particlesData.back().size * 2.0f;
    line->SetWidth(start > 0.0f ? start : widest * 2.0f, end > 0.0f ? end : widest * 2.0f);
}

void WaterStreamBehavior::ReleaseArrays() {
    particlesData.clear();
    vertArray.clear();
    indicesArray.clear();
}

void JetpackStreamBehavior::OnEnable() {
    // Starts at the goal itself, so the target does not sweep in from where it was when last
    // enabled.
    targetWorldPos = GetTransform()->Position();
    targetWorldPos.y = TARGET_HEIGHT;
}

void JetpackStreamBehavior::Update() {
    const engine::Vector3 own = GetTransform()->Position();
    engine::Vector3 goal = own;
    goal.y = TARGET_HEIGHT;
    // Covers a share of the remaining way each frame; the clamp keeps a long frame from
    // overshooting the goal.
    targetWorldPos =
        engine::Vector3::Lerp(targetWorldPos, goal, engine::Mathf::Clamp01(FOLLOW_RATE * engine::Time::DeltaTime()));
    if (engine::Transform* t = target.Get()) t->SetPosition(targetWorldPos);
    // The share of the way at which the line from the object to the target crosses SPLASH_HEIGHT.
    // Were the object at 5, the target at 0 and the splash at 1, it would be (1 - 5) / (0 - 5) =
    // 0.8. Equal heights would divide by zero, so they give 0.
    const float s =
        targetWorldPos.y != own.y ? engine::Mathf::Clamp01((SPLASH_HEIGHT - own.y) / (targetWorldPos.y - own.y)) : 0.0f;
    if (engine::Transform* p = particle.Get()) p->SetPosition(engine::Vector3::Lerp(own, targetWorldPos, s));
}

}  // namespace Brightwell::HarborFalcon
