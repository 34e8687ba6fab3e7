#include "game/hud/MoneyRVBehavior.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "framework/core/Collaborator.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesHelper.h"
#include "framework/save/StringHash.h"
#include "game/characters/PlayerBehavior.h"
#include "game/progression/IFloatingTexts.h"
#include "services/analytics/AnalyticsController.h"

namespace Brightwell::HarborFalcon {

namespace {
constexpr std::int32_t kTextMoneyRVHash = GetLegacyHash("Money RV");  // the floating-text style
const bool kStateRegistered =
    engine::ProcessState::Register("MoneyRVBehavior", &MoneyRVBehavior::ResetState, engine::ProcessState::Services);
}  // namespace

void MoneyRVBehavior::Init(engine::Vector3 position, std::int32_t value) {
    amount = value;
    GetTransform()->SetPosition(position);
    GetTransform()->SetLocalScale(engine::Vector3{1, 1, 1});
    spawnTime = engine::Time::TimeAsDouble();
    isHiding = false;
    isIssuance = false;
    isBusy = false;
    watchingStillness = false;
    activeMoneyRVBehaviour = this;
    if (WorldSpaceRVPanel* panel = wsRVPanel.Get()) {
        panel->ResetUI();
        panel->InitRVInfo(CurrenciesHelper::Format(amount));
    }
}

void MoneyRVBehavior::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->GetComponent<PlayerBehavior>()) return;
    playerInside = true;
    if (isBusy || isIssuance || isHiding) return;
    watchingStillness = true;
    lastPlayerPosition = PlayerBehavior::Position();
}

void MoneyRVBehavior::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->GetComponent<PlayerBehavior>()) return;
    playerInside = false;
    // Once open, the panel stays until the player is 10 units away.
    watchingStillness = false;
}

void MoneyRVBehavior::Update() {
    const double now = engine::Time::TimeAsDouble();
    if (isIssuance) {
        UpdateIssuance(now);
        return;
    }
    if (watchingStillness && !isBusy) {
        const engine::Vector3 at = PlayerBehavior::Position();
        if (PlayerBehavior::IsSamePosition(at, lastPlayerPosition)) {
            watchingStillness = false;
            OpenPanel();
        }
        lastPlayerPosition = at;
        return;
    }
    if (isBusy && (PlayerBehavior::Position() - GetTransform()->Position()).Magnitude() >= kLeaveDistance)
        HidePanel(false);
}

void MoneyRVBehavior::OpenPanel() {
    WorldSpaceRVPanel* panel = wsRVPanel.Get();
    if (!panel) return;
    isBusy = true;
    panel->Show(rewardName, gems);
    rewardConnection = panel->OnRewardGranted.Connect([this] { OnRewardGranted(); });
}

void MoneyRVBehavior::HidePanel(bool completely) {
    rewardConnection.Disconnect();
    if (WorldSpaceRVPanel* panel = wsRVPanel.Get()) panel->Hide(completely);
    isBusy = false;
}

void MoneyRVBehavior::OnRewardGranted() {
    if (isIssuance) return;
    rewardConnection.Disconnect();
    if (WorldSpaceRVPanel* panel = wsRVPanel.Get()) panel->Hide(false);
    watchingStillness = false;
    isIssuance = true;
    issuanceStart = engine::Time::TimeAsDouble();
    nextTextTime = 0;
    textIndex = 0;
    paid = 0;
    OnRewardGrantedEvent.Raise();
}

void MoneyRVBehavior::UpdateIssuance(double now) {
    if (now < issuanceStart + kIssuanceStartDelay) return;
    const std::int32_t slice = amount / ISSUANCE_TEXT_COUNT;
    const double deadline = issuanceStart + ISSUANCE_DURATION + 0.1;
    if (now < deadline) {
        if (nextTextTime < now) {
            const engine::Vector3 at =
                GetTransform()->Position() +
                engine::Vector3{-3, 1.8f * static_cast<float>(textIndex) + 7, engine::Random::Range(-1.2f, 1.2f)};
            if (IFloatingTexts* texts = Collaborator<IFloatingTexts>::Get())
                texts->SpawnFloatingText(kTextMoneyRVHash, fmt::format("+{}", slice), at);
            nextTextTime = now + kSliceInterval;
            CurrenciesController::Add(Currency::Type::Money, slice, true);
            paid += slice;
            ++textIndex;
        }
        return;
    }
    // Whatever the frame rate left unpaid, so the can always pays exactly its amount.
    if (amount - paid > 0) CurrenciesController::Add(Currency::Type::Money, amount - paid, true);
    paid = amount;
    AnalyticsController::OnMoneyPicked(Currency::Type::Money, static_cast<float>(amount), "Money Can", "0");
    isBusy = false;
    isIssuance = false;
    Hide();
}

bool MoneyRVBehavior::Hide() {
    if (isBusy || isIssuance || isHiding) return false;
    HidePanel(true);
    isHiding = true;
    // No hide animation on this can: its end comes at once.
    OnHideAnimEnded();
    return true;
}

void MoneyRVBehavior::DisableBehaviour(MoneyRVBehavior* can) {
    if (!can || can->isHiding || can->isIssuance) return;
    can->HidePanel(true);
    can->OnHideAnimEnded();
}

void MoneyRVBehavior::OnHideAnimEnded() {
    if (activeMoneyRVBehaviour == this) activeMoneyRVBehaviour = nullptr;
    isBusy = false;
    watchingStillness = false;
    playerInside = false;
    // Back to its pool.
    GetGameObject()->SetActive(false);
    OnHidden.Raise();
}

void MoneyRVBehavior::OnDisable() {
    // Put back in its pool by someone else (the level going): nothing of this showing stays.
    if (activeMoneyRVBehaviour == this) activeMoneyRVBehaviour = nullptr;
    rewardConnection.Disconnect();
    // A watched reward is the player's even if the can goes before it has paid it all.
    if (isIssuance && amount > paid) CurrenciesController::Add(Currency::Type::Money, amount - paid, true);
    paid = amount;
    isBusy = false;
    isIssuance = false;
    watchingStillness = false;
    playerInside = false;
}

void MoneyRVBehavior::OnDestroy() {
    if (activeMoneyRVBehaviour == this) activeMoneyRVBehaviour = nullptr;
}

}  // namespace Brightwell::HarborFalcon
