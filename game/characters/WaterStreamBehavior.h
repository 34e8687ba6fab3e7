#pragma once

#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/jobs/Jobs.h"
#include "engine/render/LineRenderer.h"

namespace Brightwell::HarborFalcon {

// One jet of water under the jetpack while the player flies over water. Invisible drops leave
// the nozzle at a fixed rate and fall straight down; each stops where it crosses the water
// surface (the splash goes there). Every frame a tube of rings that follows the drops is
// rebuilt: its vertices and quads are computed in a parallel job scheduled in Update and
// completed in LateUpdate of the same frame. The tube's rings are drawn through the stream's
// line renderer (our renderer has no per-frame meshes): one point per ring, as wide as it.
class WaterStreamBehavior final : public engine::Component {
public:
    struct ParticleData {
        engine::Vector3 position;       // world
        engine::Vector3 localPosition;  // in the stream's own space
        engine::Vector3 velocity;       // world, down times the speed
        float startTime = 0.0f;
        float size = 0.0f;  // ring radius
        bool shouldDisappear = false;
    };

    // Authored.
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::Transform> waterParticle;  // the splash, moved to where the drops land
    int pointsCount = 8;                           // vertices per ring
    engine::AnimationCurve sizeCurve;              // ring radius over a drop's age, 0..1 s
    float spawnRate = 30.0f;                       // drops per second
    float speed = 10.0f;                           // fall speed
    float floorLevel = -0.35f;                     // world height of the water surface

    template <class V>
    void Fields(V& v) {
        v("lineRenderer", lineRenderer);
        v("waterParticle", waterParticle);
        v("pointsCount", pointsCount);
        v("sizeCurve", sizeCurve);
        v("spawnRate", spawnRate);
        v("speed", speed);
        v("floorLevel", floorLevel);
    }

    // The splash is dropped from this far above the crossing point.
    static constexpr float SPLASH_RISE = 0.3f;
    static constexpr int JOB_BATCH = 4;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Switching on restarts the emission clock at the nozzle; switching off only stops new
    // drops, so the falling ones detach and land.
    bool IsActive() const { return isActive; }
    void SetIsActive(bool active);

    // Frame steps, for tests: one Update's work at time `now` after `deltaTime`, then the
    // LateUpdate's.
    void Step(double now, float deltaTime);
    void CompleteStep();

    const std::vector<ParticleData>& Particles() const { return particles; }
    // The tube as last built: (n + 1) rings of pointsCount vertices, four indices per quad.
    const std::vector<engine::Vector3>& MeshVertices() const { return meshVertices; }
    const std::vector<int>& MeshIndices() const { return meshIndices; }
    bool HasParticles() const { return hasParticles; }

    // One job item k of the tube: the vertex of ring k / P, point k % P, and for rings past the
    // nozzle the quad that joins it to the ring before.
    static void BuildItem(int k, const ParticleData* records, int pointsCount, engine::Vector3* vertices, int* indices);

private:
    engine::Vector3 Nozzle() const { return GetTransform()->Position(); }
    float SizeAt(float age) const { return sizeCurve.Evaluate(engine::Mathf::Clamp01(age)); }
    void RemoveLanded();
    void MoveParticles(double now, float deltaTime);
    void Emit(double now);
    void ScheduleBuild();
    void ReleaseArrays();
    void DrawRings();

    double rate = 0.0;
    double nextTime = 0.0;
    double prevTime = 0.0;
    engine::Vector3 prevPosition;
    std::vector<ParticleData> particles;  // newest first
    std::vector<ParticleData> particlesData;
    std::vector<engine::Vector3> vertArray;
    std::vector<int> indicesArray;
    engine::JobHandle handle;
    bool hasParticles = false;
    bool handleFull = false;
    bool isActive = false;

    std::vector<engine::Vector3> meshVertices;
    std::vector<int> meshIndices;
};

// Keeps a target and a splash under the jetpack: the target eases towards a point 8 units
// down, the splash sits where the line to it crosses the height -6.
class JetpackStreamBehavior final : public engine::Component {
public:
    static constexpr float TARGET_HEIGHT = -8.0f;
    static constexpr float SPLASH_HEIGHT = -6.0f;
    static constexpr float FOLLOW_RATE = 4.0f;

    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> particle;

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("particle", particle);
    }

    void OnEnable() override;
    void Update() override;

private:
    engine::Vector3 targetWorldPos;
};

}  // namespace Brightwell::HarborFalcon
