/*
 * Runs one can's showing, from spawn through payout to shrinking away, as a few flags checked each
 * frame. Init puts a pooled can into a fresh state, a granted reward starts the payout, and Update
 * then drives it until the whole amount is paid and the can asks itself to hide. An animated hide
 * and an immediate one both end in OnHideAnimEnded, which tells listeners and switches the object
 * off after a short shrink. One static pointer, shared by all cans, names the can initialised
 * last.
 */
#include "game/hud/MoneyRVBehavior.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/core/Collaborator.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesHelper.h"
#include "framework/particles/ParticlesController.h"
#include "framework/save/StringHash.h"
#include "framework/tween/Ease.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/progression/IFloatingTexts.h"
#include "services/analytics/AnalyticsController.h"

namespace Brightwell::HarborFalcon {

namespace {
constexpr std::int32_t kTextMoneyRVHash = GetLegacyHash("Money RV");  // the floating-text style
const bool kStateRegistered =
    engine::ProcessState::Register("MoneyRVBehavior", &MoneyRVBehavior::ResetState, engine::ProcessState::Services);
}  // namespace

// --- The model's relay ----------------------------------------------------------------------

void MoneyRVAnimationCallbackHandler::Awake() {
    RegisterMessageHandler(kHideAnimEnded, [this](const std::string&) { OnHideAnimEnded(); });
}

void MoneyRVAnimationCallbackHandler::OnHideAnimEnded() {
    if (MoneyRVBehavior* can = moneyRVBehavior.Get()) can->OnHideAnimEnded();
}

// --- The can ----------------------------------------------------------------------------------

void MoneyRVBehavior::Awake() {
    // The can links itself to the relay on its animated model.
    if (engine::Animator* a = animator.Get())
        if (auto* relay = a->GetComponent<MoneyRVAnimationCallbackHandler>()) relay->Initialise(this);
}

void MoneyRVBehavior::Init(engine::Vector3 position, std::int32_t value) {
    amount = value;
    GetTransform()->SetPosition(position);
    // The last showing may have ended by shrinking this pooled object to zero; without the reset
    // it would come back invisible.
    GetTransform()->SetLocalScale(engine::Vector3{1, 1, 1});
    spawnTime = engine::Time::TimeAsDouble();
    isHiding = false;
    isIssuance = false;
    if (engine::Animator* a = animator.Get()) a->Play(SPAWN_HASH);
    activeMoneyRVBehaviour = this;
    // Cleared here, so InitTutorial has to come after Init or its mark and its amount are lost.
    isTutor = false;
    isBusy = false;
    ForgetPlayer();
    ResetWSRVPanel();
    InitRVInfo(CurrenciesHelper::Format(amount));
}

void MoneyRVBehavior::InitTutorial(std::int32_t value) {
    amount = value;
    isTutor = true;
}

void MoneyRVBehavior::Update() {
    if (isIssuance) {
        UpdateIssuance(engine::Time::TimeAsDouble());
        return;
    }
    ObjectRV::Update();
}

void MoneyRVBehavior::OnSomeOtherRVOpened() {
    HideWSRVPanel(false);
    StopStandingStill();
}

void MoneyRVBehavior::OnRewardGranted() {
    // A second grant during the payout would set paid back to 0 and pay the amount again.
    if (isIssuance) return;
    HideWSRVPanel(false);
    // The panel is collapsed but the can is still busy until it has paid.
    isBusy = true;
    StopStandingStill();
    isIssuance = true;
    issuanceStart = engine::Time::TimeAsDouble();
    // Zero lies before the current time, so the first slice goes out on the first frame after the
    // start delay.
    nextTextTime = 0;
    textIndex = 0;
    paid = 0;
    sprayed = false;
    InvokeOnRewardGranted();
}

void MoneyRVBehavior::UpdateIssuance(double now) {
    if (now < issuanceStart + kIssuanceStartDelay) return;
    // This method runs each frame of the payout; the flag keeps the panel, trigger and spray to
    // once.
    if (!sprayed) {
        sprayed = true;
        if (WorldSpaceRVPanel* panel = wsRVPanel.Get()) panel->Hide(true);
        SetAnimTrigger(ISSUANCE_HASH);
        if (ParticleCase* spray = ParticlesController::PlayParticle(PARTICLE_MONEY_SPLASH))
            spray->SetPosition(GetTransform()->Position() + engine::Vector3{0, kSprayRise, 0})
                ->SetDuration(kSprayDuration);
    }
    // Integer division drops the remainder: 1003 gives slices of 200. The first comes no sooner
    // than 0.6 s and each next one more than 0.4 s later, so at most four fit before the deadline
    // at 2.1 s. They pay 800 and the closing payment adds the other 203. Below 5 the slice is 0
    // and the closing payment carries it all.
    const std::int32_t slice = amount / ISSUANCE_TEXT_COUNT;
    const double deadline = issuanceStart + ISSUANCE_DURATION + 0.1;
    if (now < deadline) {
        if (nextTextTime < now) {
            const engine::Vector3 at =
                GetTransform()->Position() +
                engine::Vector3{-3, 1.8f * static_cast<float>(textIndex) + 7, engine::Random::Range(-1.2f, 1.2f)};
            if (IFloatingTexts* texts = Collaborator<IFloatingTexts>::Get())
                texts->SpawnFloatingText(kTextMoneyRVHash, fmt::format("+{}", slice), at);
            // Counted from this frame, not from a fixed schedule, so slow frames push later slices
            // back and can leave fewer of them.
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
    // Both flags must be down before Hide, which refuses a busy or paying can.
    isBusy = false;
    isIssuance = false;
    Hide();
}

void MoneyRVBehavior::SetAnimTrigger(const char* trigger) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
}

bool MoneyRVBehavior::Hide() {
    if (isBusy || isIssuance || isHiding) return false;
    HideWSRVPanel(true);
    // From here CanOpen is false and a second Hide is refused; only the next Init clears the flag.
    isHiding = true;
    // The hide animation's last frame calls OnHideAnimEnded; a can without one ends at once.
    if (engine::Animator* a = animator.Get(); a && a->HasParameter(HIDE_HASH)) SetAnimTrigger(HIDE_HASH);
    else OnHideAnimEnded();
    return true;
}

// Unlike Hide, this also takes a can that is merely busy, and it skips the hide animation.
void MoneyRVBehavior::DisableBehaviour(MoneyRVBehavior* can) {
    if (!can || can->isHiding || can->isIssuance) return;
    can->HideWSRVPanel(true);
    can->OnHideAnimEnded();
}

void MoneyRVBehavior::OnHideAnimEnded() {
    // Another can may have been initialised since, and its claim has to stay.
    if (activeMoneyRVBehaviour == this) activeMoneyRVBehaviour = nullptr;
    isBusy = false;
    ForgetPlayer();
    // Shrinks away, then back to its pool.
    engine::Ref<engine::GameObject> self(GetGameObject());
    // The callback holds a Ref instead of this, as the can may be destroyed before the shrink
    // ends.
    TweenExtensions::DOScale(GetTransform(), 0.0f, kShrinkDuration)->SetEasing(Ease::Type::SineIn)->OnComplete([self] {
        if (engine::GameObject* g = self.Get()) g->SetActive(false);
    });
    // Fires while the can is still shrinking, so a listener can't count on the object being
    // inactive yet.
    InvokeOnHidden();
}

void MoneyRVBehavior::OnDisable() {
    ObjectRV::OnDisable();
    // Put back in its pool by someone else (the level going): nothing of this showing stays.
    if (activeMoneyRVBehaviour == this) activeMoneyRVBehaviour = nullptr;
    // A watched reward is the player's even if the can goes before it has paid it all.
    if (isIssuance && amount > paid) CurrenciesController::Add(Currency::Type::Money, amount - paid, true);
    // Leaves nothing owing, so a second disable can't pay the rest again.
    paid = amount;
    isIssuance = false;
}

void MoneyRVBehavior::OnDestroy() {
    // The static pointer is a raw one and would dangle after the can is gone.
    if (activeMoneyRVBehaviour == this) activeMoneyRVBehaviour = nullptr;
}

}  // namespace Brightwell::HarborFalcon
