#pragma once

#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/jobs/Jobs.h"
#include "engine/reflect/AssetRef.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "framework/pool/Pool.h"

namespace Brightwell::HarborFalcon {

// The last points of one edge of a screen bill, newest first when read.
class TrailData {
public:
    explicit TrailData(int size = 10) : points(static_cast<size_t>(size > 0 ? size : 1)) {}
    void AddPoint(engine::Vector2 point);
    // `Length()` points, newest first.
    std::vector<engine::Vector2> GetArray() const;
    void Clear() {
        pointer = -1;
        length = 0;
    }
    int Length() const { return length; }

private:
    std::vector<engine::Vector2> points;
    int pointer = -1;
    int length = 0;
};

// Turns overlay points (measured from the overlay's top-left corner) into the world points 2
// units beyond the camera's near plane along their rays, where the ribbon lines are drawn.
struct MoneyTrailJob {
    engine::Matrix4x4 inverseViewProjection;
    float width = 1;
    float height = 1;
    engine::Vector3 Compute(engine::Vector2 point) const;
};

// One screen bill: starts where the burst bill is seen, keeps its on-screen direction for a
// moment, curves to the money counter and vanishes there, drawing a ribbon behind each edge.
class MoneyUIBehavior final : public engine::Component {
public:
    static constexpr float SPEED = 2000.0f;  // overlay units per second
    static constexpr float OVERSHOOT = 50.0f;
    static constexpr float EDGE = 40.0f;
    static constexpr int TRAIL_POINTS = 10;
    static constexpr int INNER_BATCH = 10;

    // Authored.
    engine::Ref<engine::Transform> visuals;
    engine::AnimationCurve easing;
    engine::AnimationCurve scale;
    bool isTrailEnabled = true;
    engine::Ref<engine::LineRenderer> leftTrail;
    engine::Ref<engine::LineRenderer> rightTrail;

    void Awake() override;
    void Fly(engine::RectTransform* parent, engine::RectTransform* target, engine::Vector3 worldPos,
             engine::Vector3 prevPos);
    bool FlyingUpdate();
    void LinesUpdate();
    void ClearLines();
    void ResetParent(engine::RectTransform* parent);

    bool IsFlying() const { return isFlying; }
    float Duration() const { return duration; }
    engine::Vector2 StartPos() const { return startPos; }
    engine::Vector2 Key() const { return key; }
    const TrailData& LeftData() const { return leftData; }

    template <class V>
    void Fields(V& v) {
        v("visuals", visuals);
        v("easing", easing);
        v("scale", scale);
        v("isTrailEnabled", isTrailEnabled);
        v("leftTrail", leftTrail);
        v("rightTrail", rightTrail);
    }

private:
    float Curve(const engine::AnimationCurve& c, float t) const { return c.Length() == 0 ? t : c.Evaluate(t); }
    void ScheduleTrail(const TrailData& data, std::vector<engine::Vector2>& in, std::vector<engine::Vector3>& out,
                       engine::JobHandle& handle);

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> parent;
    bool isFlying = false;
    engine::Vector2 startPos, key, endPos;
    float startAngle = 0, endAngle = 0;
    float duration = 0, time = 0;
    TrailData leftData{TRAIL_POINTS}, rightData{TRAIL_POINTS};
    MoneyTrailJob job;
    std::vector<engine::Vector2> leftIn, rightIn;
    std::vector<engine::Vector3> leftOut, rightOut;
    engine::JobHandle leftHandle, rightHandle;
    bool jobWorking = false;
};

// Pools and drives the screen bills of the game screen: at most 21 start in any second, however
// many burst bills hand over. The money itself is credited by the stack; nothing here changes an
// amount.
class MoneyUIManager final : public engine::Component {
public:
    static constexpr float TEXT_SPAWN_COOLDOWN = 1.0f;
    static constexpr int MAX_EXTRA_PER_WINDOW = 20;
    static constexpr int POOL_SIZE = 15;
    static constexpr const char* POOL_NAME = "Flying Money";

    // Authored: the screen bill, the overlay the bills fly in and the rectangle they fly to.
    engine::TemplateRef moneyTemplate;
    engine::Ref<engine::RectTransform> flyingTextParent;
    engine::Ref<engine::RectTransform> flyingTarget;

    static MoneyUIManager* Instance();
    // A burst bill at `position` (world) hands over; `prevPosition` is where it was a frame ago.
    static void AddMoneyBehavior(engine::Vector3 position, engine::Vector3 prevPosition);
    void AddMoney(engine::Vector3 position, engine::Vector3 prevPosition);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    int FlyingCount() const { return static_cast<int>(moneyBehaviors.size()); }
    int StartedCount() const { return startedCount; }
    int DroppedCount() const { return droppedCount; }

    static void ResetState();

    template <class V>
    void Fields(V& v) {
        v("moneyTemplate", moneyTemplate);
        v("flyingTextParent", flyingTextParent);
        v("flyingTarget", flyingTarget);
    }

private:
    std::unique_ptr<Pool> moneyPool;
    std::vector<engine::Ref<MoneyUIBehavior>> moneyBehaviors;
    double lastTextSpawn = -1.0;
    bool windowOpen = false;
    int spawnedTextAmount = 0;
    int startedCount = 0;
    int droppedCount = 0;
};

}  // namespace Brightwell::HarborFalcon
