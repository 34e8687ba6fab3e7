#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/reflect/AssetRef.h"
#include "framework/core/Callbacks.h"
#include "framework/core/Event.h"
#include "framework/save/SimpleIntSave.h"
#include "framework/save/StringHash.h"
#include "game/economy/MoneyStackCredit.h"
#include "game/economy/MoneyStackData.h"
#include "game/economy/MoneyStackLayer.h"

namespace Brightwell::HarborFalcon {

class MoneyStackFlightBehavior;
class MoneyStackExplosionBehavior;

// The pile of bills on the floor where a dock, venue or the fishing spot pays what it earns.
// The amount lying in it is a saved integer, shown as layers of pooled bills. Stepping onto it
// (or the screen's collect-all button) bursts every bill, credits the amount times the income
// boost to the money counter and reports the collected money to analytics, pick-ups less than
// 1.5 s apart in one event.
class MoneyStackBehaviour final : public engine::Component {
public:
    static constexpr const char* SAVE_KEY_FORMAT = "{0}_L{1}_D{2}_N{3}:moneyStack";
    static constexpr std::int32_t TEXT_MONEY_HASH = GetLegacyHash("Money");  // the floating-text style
    static constexpr float CREDIT_DELAY = 0.5f;
    static constexpr float REPORT_DELAY = 1.5f;
    static constexpr float SOUND_GAP = 0.4f;
    static constexpr int BILLS_PER_FRAME = 10;

    // A pick-up's floating text goes through IFloatingTexts and the collect-all flight through
    // IMoneyRewardAnimation, which the HUD answers; the sound is the sound settings'
    // "moneyPickup" clip.

    // Every trigger entry of any stack: the first dock's guide step listens.
    static inline Event<MoneyStackBehaviour&> OnPlayerEntered;

    // Authored.
    engine::AssetRef<MoneyStackData> data;
    std::string analyticsSourceID;  // the item type reported with collected money

    SimpleCallback OnMoneyPickedUp;
    // The report of collected money, shared by every stack: the stack's item type
    // (analyticsSourceID) and the amount since the last report (analytics subscribes).
    static inline Event<const std::string& /*itemType*/, std::int32_t /*amount*/> OnPickedMoneyReported;

    // Shared by every stack: the selected skin's income boost, or 1.
    static float BoostIncomeMultiplier() { return boostIncomeMultiplier; }
    static void SetBoostIncomeMultiplier(float value) { boostIncomeMultiplier = value; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // Keeps the layout and starts with no layers.
    void Init(const engine::AssetRef<MoneyStackData>& layout);
    // Binds the saved amount under the key and lays it out (also credits money a closed game
    // left picked up but uncredited).
    void Init(std::int32_t saveHash);
    void InitWithMoney(std::int32_t saveHash, std::int32_t money);

    // The record key of a stack: "{name}_L{level}_D{dock}_N{number}:moneyStack", hashed. Docks
    // and venues use their object's name, their dock number and 1 (a container dock's second
    // stack 2); the level is the loaded world, so each world keeps its own stacks.
    static std::int32_t GetMoneyStackHash(const std::string& name, int level, int dock, int number);
    // The fishing customer's stack: "fishing", dock 1, number 1.
    static constexpr const char* FISHING_STACK_NAME = "fishing";
    static std::int32_t GetFishingMoneyStackHash(int level) {
        return GetMoneyStackHash(FISHING_STACK_NAME, level, 1, 1);
    }

    // The saved amount; setting it changes no bill.
    std::int32_t Amount() const { return save ? save->value : 0; }
    void SetAmount(std::int32_t value);

    // Adds money: new bills slide into their slots, or fly in from the world point.
    void AddMoney(std::int32_t money);
    void AddMoney(std::int32_t money, engine::Vector3 worldPosition);
    // Starts the pick-up unless one of this stack runs; `state` true is the collect-all
    // button's, whose credit goes through the screen's icon flight.
    void PickMoney(bool state);
    // Adds to the pending analytics report and makes it due 1.5 s from now.
    void OnMoneyPicked(std::int32_t amount);

    const MoneyStackData* Data() const { return data.Get(); }
    const std::vector<std::unique_ptr<MoneyStackLayer>>& Layers() const { return layers; }
    // Bills currently shown, all layers.
    std::int32_t BillCount() const;
    bool IsPickingUpMoney() const { return isPickingUpMoney; }
    bool IsPlayerInZone() const { return isPlayerInZone; }
    std::int32_t TempPickedAmount() const { return tempPickedAmount; }
    MoneyStackFlightBehavior* Flight() const { return flight.Get(); }
    MoneyStackExplosionBehavior* Explosion() const { return explosion.Get(); }

    // A bill from the money currency's floor pool, or null (logged once per stack).
    engine::GameObject* TakeBill();

    static void ResetState();

    template <class V>
    void Fields(V& v) {
        v("data", data);
        v("analyticsSourceID", analyticsSourceID);
    }

private:
    engine::Routine PickUp(bool state);
    void Add(std::int32_t money, const engine::Vector3* from);
    void RestoreLayers();
    void ClearLayers();
    void AppendLayer();
    void SendReport();
    void Credit(std::int32_t credit, bool state);
    static double Clock();

    static inline float boostIncomeMultiplier = 1.0f;

    std::shared_ptr<SimpleIntSave> save;
    std::vector<std::unique_ptr<MoneyStackLayer>> layers;
    engine::Ref<MoneyStackFlightBehavior> flight;
    engine::Ref<MoneyStackExplosionBehavior> explosion;
    std::vector<std::shared_ptr<MoneyStackCredit::Ticket>> credits;  // picked up, not yet in the counter
    bool isPlayerInZone = false;
    bool isPickingUpMoney = false;
    bool relayoutOnEnable = false;  // a pick-up was cut short with the stack switched off
    bool missingBillLogged = false;
    std::int32_t tempPickedAmount = 0;
    double lastPickedTime = std::numeric_limits<double>::lowest();
    double lastSoundTime = std::numeric_limits<double>::lowest();
};

}  // namespace Brightwell::HarborFalcon
