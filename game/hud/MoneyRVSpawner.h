#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "framework/core/Event.h"
#include "game/port/IMoneyRVOffers.h"
#include "game/port/IMoneyRVSpawner.h"

namespace Brightwell {
class Pool;
}

namespace Brightwell::HarborFalcon {

class MoneyRVBehavior;

// Puts money cans (and now and then a briefcase worth twice as much) at the open docks' spawn
// points: a point's first can 10 to 20 s after it opens, each can on show for 60 s, the next
// one 10 s after the last is gone. Only while offers may show. Also hands purchase zones their
// money-can offer.
class MoneyRVSpawner final : public engine::Component, public IMoneyRVSpawner, public IMoneyRVOffers {
public:
    static constexpr float ACTIVE_DURATION = 60.0f;
    static constexpr float HIDDEN_DURATION = 10.0f;
    static constexpr float BRIEFCASE_CHANCE = 0.3f;
    static constexpr const char* kMoneyPoolName = "Money RV";
    static constexpr const char* kBriefcasePoolName = "Briefcase RV";

    struct RVCase {
        engine::Ref<engine::GameObject> spawnPosition;
        engine::Ref<engine::GameObject> moneyRV;
        Connection hidden;
        double spawnTime = 0;
        double hideTime = 0;
        bool isOccupied = false;
        bool isBriefcase = false;
    };

    template <class V>
    void Fields(V&) {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // IMoneyRVSpawner
    void InitSpawnPoint(PierBehavior& pier, engine::GameObject& point) override;
    // IMoneyRVOffers
    engine::GameObject* SuggestMoneyRV(PurchaseZoneBehavior& zone, engine::Vector3 position, std::int32_t amount,
                                       std::int32_t remainingPrice) override;
    void DisableMoneyRV(engine::GameObject* can) override;

    // Stable addresses: a can's hidden event finds its case.
    const std::vector<std::unique_ptr<RVCase>>& Cases() const { return rvCases; }
    static MoneyRVSpawner* Instance() { return instance; }
    static void ResetState() { instance = nullptr; }

private:
    MoneyRVBehavior* TakeCan(bool briefcase);
    void Spawn(RVCase& rvCase, double now);
    void Free(RVCase& rvCase, double now);

    static inline MoneyRVSpawner* instance = nullptr;
    std::vector<std::unique_ptr<RVCase>> rvCases;
    // The offers' own draws: when cans come and which are briefcases leaves the rest of the
    // port's random stream (customers, workers) as it was.
    engine::RandomGenerator random{0x5EA5CA4Eu};
};

}  // namespace Brightwell::HarborFalcon
