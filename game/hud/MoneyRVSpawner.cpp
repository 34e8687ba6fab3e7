/*
 * Keeps one case per dock spawn point and moves it between waiting and occupied on a timer. Update
 * takes a can from a pool when the wait is over and asks it to hide when its time is up; the can's
 * hidden event then frees the case and starts the next wait. Cans offered to purchase zones come
 * from the same money pool but get no case, so the timer here never hides them.
 */
#include "game/hud/MoneyRVSpawner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/core/Collaborator.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PoolManager.h"
#include "game/hud/IOfferTutorials.h"
#include "game/hud/MoneyRVBehavior.h"
#include "game/port/LevelController.h"

namespace Brightwell::HarborFalcon {

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("MoneyRVSpawner", &MoneyRVSpawner::ResetState, engine::ProcessState::Services);

MoneyRVBehavior* CanOf(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* g = object.Get();
    return g ? g->GetComponent<MoneyRVBehavior>() : nullptr;
}
}  // namespace

void MoneyRVSpawner::Awake() {
    instance = this;
    Collaborator<IMoneyRVSpawner>::Register(this);
    Collaborator<IMoneyRVOffers>::Register(this);
}

void MoneyRVSpawner::OnDestroy() {
    for (auto& c : rvCases) {
        // The handler holds this spawner and a reference to the case, so it has to be cut before
        // the cases are destroyed.
        c->hidden.Disconnect();
        if (engine::GameObject* can = c->moneyRV.Get()) can->SetActive(false);
    }
    rvCases.clear();
    Collaborator<IMoneyRVSpawner>::Unregister(this);
    Collaborator<IMoneyRVOffers>::Unregister(this);
    // A later spawner may have taken the place already; its pointer is left alone.
    if (instance == this) instance = nullptr;
}

void MoneyRVSpawner::InitSpawnPoint(PierBehavior&, engine::GameObject& point) {
    // A dock opens again on every level load: one case per point.
    for (const auto& c : rvCases)
        if (c->spawnPosition.Get() == &point) return;
    RVCase& c = *rvCases.emplace_back(std::make_unique<RVCase>());
    c.spawnPosition = engine::Ref<engine::GameObject>(&point);
    // Update adds HIDDEN_DURATION to hideTime, so setting it up to 10 s ahead gives the first wait
    // its spread: a draw of 0.25 means 2.5 s here and a can after 12.5 s.
    c.hideTime = engine::Time::TimeAsDouble() + random.Value() * HIDDEN_DURATION;
}

void MoneyRVSpawner::Update() {
    const double now = engine::Time::TimeAsDouble();
    // A point gone with its level takes its can along.
    std::erase_if(rvCases, [](const std::unique_ptr<RVCase>& c) {
        if (c->spawnPosition.Get()) return false;
        c->hidden.Disconnect();
        if (engine::GameObject* can = c->moneyRV.Get()) can->SetActive(false);
        return true;
    });
    // Comes after the clean-up, which must run even when offers are off. Cans already out are not
    // timed out meanwhile; an overdue one is asked to hide once offers are back.
    if (!LevelController::CanShowRVs() || !LevelController::RVObjectsEnabled()) return;
    for (auto& owned : rvCases) {
        RVCase& c = *owned;
        if (c.isOccupied) {
            MoneyRVBehavior* can = CanOf(c.moneyRV);
            // Hide refuses a busy or paying can; it is asked again next frame. Its hidden
            // event frees the case.
            if (!can) Free(c, now);
            else if (now > c.spawnTime + ACTIVE_DURATION) can->Hide();
        } else if (now > c.hideTime + HIDDEN_DURATION) {
            Spawn(c, now);
        }
    }
}

// Null when the pool is missing, gives no object or holds one without the component; in the last
// case the object is switched off again so it doesn't stay on show.
MoneyRVBehavior* MoneyRVSpawner::TakeCan(bool briefcase) {
    Pool* pool = PoolManager::GetPoolByName(briefcase ? kBriefcasePoolName : kMoneyPoolName);
    if (!pool) return nullptr;
    engine::GameObject* g = pool->GetPooledObject(true);
    MoneyRVBehavior* can = g ? g->GetComponent<MoneyRVBehavior>() : nullptr;
    if (g && !can) {
        engine::Log::ErrorF("[Money RV]: the pool '{}' holds no money can", pool->Name());
        g->SetActive(false);
    }
    return can;
}

void MoneyRVSpawner::Spawn(RVCase& c, double now) {
    c.isBriefcase = random.Value() < BRIEFCASE_CHANCE;
    // With a base amount of 500, a briefcase is worth 1000.
    const std::int32_t amount = LevelController::GetRVMoneyAmount() * (c.isBriefcase ? 2 : 1);
    MoneyRVBehavior* can = TakeCan(c.isBriefcase);
    if (!can) {
        // Without this the wait would still count as over, and the pool would be asked again on
        // each frame.
        c.hideTime = now;  // tried again after the hidden time
        return;
    }
    c.isOccupied = true;
    c.spawnTime = now;
    c.moneyRV = engine::Ref<engine::GameObject>(can->GetGameObject());
    can->Init(c.spawnPosition.Get()->GetTransform()->Position(), amount);
    // Both captures stay valid because the case sits behind a unique_ptr and its connection is cut
    // before it is erased.
    c.hidden = can->OnHidden.Connect([this, &c] { Free(c, engine::Time::TimeAsDouble()); });
}

// Reached from the can's hidden event, or from Update when the can's object is gone; either way
// the next wait counts from now.
void MoneyRVSpawner::Free(RVCase& c, double now) {
    c.hidden.Disconnect();
    c.hideTime = now;
    c.isOccupied = false;
    c.moneyRV = nullptr;
}

engine::GameObject* MoneyRVSpawner::SuggestMoneyRV(PurchaseZoneBehavior&, engine::Vector3 position, std::int32_t amount,
                                                   std::int32_t remainingPrice) {
    // The active can may be one from a dock; its hidden event then frees that case as usual. One
    // that is hiding or paying is left to finish.
    MoneyRVBehavior::DisableActiveBehaviour();
    MoneyRVBehavior* can = TakeCan(false);
    if (!can) return nullptr;
    // Must come before the tutorial starts, since Init clears the tutorial mark and sets the
    // ordinary amount.
    can->Init(position, amount);
    // The first suggested can is the tutorial's, worth exactly what the zone still misses.
    if (IMoneycanTutorial* tutorial = Collaborator<IMoneycanTutorial>::Get(); tutorial && !tutorial->IsFinished())
        tutorial->Start(*can, remainingPrice);
    return can->GetGameObject();
}

void MoneyRVSpawner::DisableMoneyRV(engine::GameObject* can) {
    if (can) MoneyRVBehavior::DisableBehaviour(can->GetComponent<MoneyRVBehavior>());
}

}  // namespace Brightwell::HarborFalcon
