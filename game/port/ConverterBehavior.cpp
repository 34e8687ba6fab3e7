/*
 * Turns queued items into products over time. Update polls each frame and, while the machine is
 * idle, starts two routines once the input holds something and the output has room.
 * ConversionRoutine takes one item at a time, shrinks it and calls MakeResult when enough are
 * collected, while BounceRoutine animates the machine alongside. isConverting links them:
 * ConversionRoutine clears it through StopConverting when work runs out, which ends the bouncing
 * and lets Update start again. Init belongs before any refill, because it sets the output type and
 * builds the grid whose capacity FillOutStorage reads.
 */
#include "game/port/ConverterBehavior.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/save/SaveController.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/characters/WorkerBehavior.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourcePileBehavior.h"

namespace Brightwell::HarborFalcon {

// Run before a new tween takes over the same property, so that two of them don't drive it at once.
// A null or finished tween is simply let go.
void ConverterBehavior::Kill(std::shared_ptr<TweenCase>& tween) {
    if (tween && tween->isActive) tween->Kill();
    tween = nullptr;
}

void ConverterBehavior::Awake() {
    if (ingridientsPerResult < 1) {
        engine::Log::ErrorF("[Converter]: {} makes one item from {} ingredients; it uses 1", GetGameObject()->Name(),
                            ingridientsPerResult);
        ingridientsPerResult = 1;
    }
    bounce.Activate();
    if (IntVariable* counter = converterCounter.Get()) counter->BindIfUnbound();
}

void ConverterBehavior::OnDisable() {
    // The engine has stopped both routines; without this the machine would think it still runs
    // and never start again. The fish in it is lost rather than left shrunk in the scene.
    isConverting = false;
    ReleaseIngredient(withdrawnIngridient.Get());
    withdrawnIngridient = nullptr;
    // Back to the idle look at once: no fade can finish on a switched-off machine.
    Kill(leverCase);
    Kill(uiFadeCase);
    if (engine::Transform* t = lever.Get()) t->SetLocalRotation(engine::Quaternion::Identity());
    if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
}

void ConverterBehavior::OnDestroy() {
    Kill(leverCase);
    Kill(uiFadeCase);
    bounce.Clear();
    fullIndicator.Clear();
    // The fish in the machine is a pooled item: it must not vanish with the machine.
    ReleaseIngredient(withdrawnIngridient.Get());
    withdrawnIngridient = nullptr;
}

// --- Set-up ----------------------------------------------------------------------------------

void ConverterBehavior::Init(EntityStorageExtractorBehavior* zone, ResourceType inputType, ResourceType outputType,
                             const ConverterUpgradeStage* stage) {
    // A null stage is logged but set-up carries on; IngridientConversionDuration then supplies the
    // default time.
    upgrade = stage;
    if (!stage) engine::Log::ErrorF("[Converter]: {} was given no upgrade stage", GetGameObject()->Name());
    playerExtractor = zone;
    if (zone) {
        zone->SetDestinationStorage(inStorage.Get());
        if (const engine::Transform* place = extractorPosition.Get())
            zone->GetTransform()->SetPosition(place->Position());
    }
    // The output's capacity is needed at once (a replaced machine is refilled right away);
    // the grid cannot wait for its usual two frames.
    if (auto* grid = dynamic_cast<ResourcePileBehavior*>(outStorage.Get())) grid->BuildGrid();
    if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
    // Must follow the grid build: cans already on the pile are put back through FillOutStorage,
    // which measures the free room.
    UpdateResources(inputType, outputType);
}

void ConverterBehavior::UpdateResources(ResourceType inputType, ResourceType outputType) {
    inType = inputType;
    if (ResourcePileChaoticQueueBehavior* in = inStorage.Get()) in->SetRequiredResource(inputType);
    // Set before the refill below, because FillOutStorage asks the pools for items of outType.
    outType = outputType;
    StorageBehavior* out = outStorage.Get();
    if (!out) return;
    out->SetRequiredResource(outputType);
    // Counted before Clear empties the pile: with 4 old cans held, 4 of the new type are requested
    // afterwards.
    const std::int32_t held = out->Count();
    if (held <= 0) return;
    out->Clear();
    FillOutStorage(held);
}

void ConverterBehavior::SwapResources(ResourceType newType, ResourceType previousType) {
    if (ResourcePileChaoticQueueBehavior* in = inStorage.Get()) in->SwapResources(newType, previousType);
    if (StorageBehavior* out = outStorage.Get()) out->SwapResources(newType, previousType);
    ResourceBehavior* old = withdrawnIngridient.Get();
    // An empty machine, or one holding another type, needs no exchange; the piles have been
    // swapped by then.
    if (!old || old->Type() != previousType) return;
    ResourceBehavior* fresh = ResourceManager::GetResource(newType);
    // If the pool has no replacement, the old fish stays in the machine and goes on converting.
    if (!fresh) return;
    const engine::Transform* from = old->GetTransform();
    engine::Transform* to = fresh->GetTransform();
    to->SetPosition(from->Position());
    to->SetRotation(from->Rotation());
    // The half-shrunk size is carried over so the exchange doesn't show. It has to be copied
    // before ReleaseIngredient sets the old fish back to full size.
    to->SetLocalScale(from->LocalScale());
    withdrawnIngridient = fresh;
    ReleaseIngredient(old);
}

void ConverterBehavior::FillOutStorage(std::int32_t count) {
    StorageBehavior* out = outStorage.Get();
    if (!out || count <= 0) return;
    // Only what fits leaves the pools, so nothing is left lying around.
    const std::int32_t room = std::max(0, out->Capacity() - out->Count());
    // With capacity 12, 5 cans held and a count of 10, room is 7 and 7 cans are fetched. The clamp
    // to 0 above covers a pile holding more than its capacity.
    const std::vector<ResourceBehavior*> items = ResourceManager::GetResources(outType, std::min(count, room));
    out->StoreInstant(items);
}

void ConverterBehavior::Clear() {
    if (ResourcePileChaoticQueueBehavior* in = inStorage.Get()) in->Clear();
    if (StorageBehavior* out = outStorage.Get()) out->Clear();
    bounce.Clear();
    StopRoutine(bounceRoutine);
    StopRoutine(conversionRoutine);
    // A stopped ConversionRoutine can't reach StopConverting, so the flag is cleared by hand; left
    // true, it would keep Update from starting the machine again.
    isConverting = false;
    ReleaseIngredient(withdrawnIngridient.Get());
    withdrawnIngridient = nullptr;
}

void ConverterBehavior::RemoveWorkerFromExtractor(WorkerBehavior* worker) {
    if (ResourceExtractorBehavior* zone = outExtractor.Get()) zone->OnWorkerDisabled(worker);
}

// --- Feedback --------------------------------------------------------------------------------

void ConverterBehavior::PlaySpawnAnimation() {
    if (!spawnAnimation.Get()) return;
    // An earlier run still waiting would switch the player off in the middle of the new clip.
    StopRoutine(spawnAnimationRoutine);
    spawnAnimationRoutine = StartRoutine(SpawnAnimationRoutine());
}

engine::Routine ConverterBehavior::SpawnAnimationRoutine() {
    // The lambda below captures this local handle by value, so the wait doesn't reach through the
    // machine to test the player.
    engine::Ref<engine::ClipPlayer> clips = spawnAnimation;
    if (engine::ClipPlayer* player = clips.Get()) {
        player->SetEnabled(true);
        if (!player->Play()) {
            player->SetEnabled(false);
            co_return;
        }
    }
    // Named, not a temporary inside the co_await: GCC 12 may destroy such a temporary twice.
    auto ended = [clips] { return !clips || !clips->IsPlaying(); };
    co_await engine::Wait::Until(ended);
    // Looked up again because the player may have been destroyed during the wait.
    if (engine::ClipPlayer* player = clips.Get()) player->SetEnabled(false);
}

void ConverterBehavior::PlaySpawnParticle() {
    if (engine::ParticleSystem* particle = spawnParticle.Get()) particle->Play();
}

void ConverterBehavior::ShowUI() {
    if (engine::Canvas* c = canvas.Get()) c->SetEnabled(true);
    // A fade-out left running would pull the alpha down and then switch the canvas off again.
    Kill(uiFadeCase);
    if (engine::CanvasGroup* group = canvasGroup.Get()) uiFadeCase = TweenExtensions::DOFade(group, 1.0f, UI_FADE_TIME);
}

void ConverterBehavior::HideUI() {
    Kill(uiFadeCase);
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
        return;
    }
    // The callback holds the canvas handle instead of the machine, so it doesn't depend on the
    // machine still existing when the fade ends.
    engine::Ref<engine::Canvas> target = canvas;
    uiFadeCase = TweenExtensions::DOFade(group, 0.0f, UI_FADE_TIME)->OnComplete([target] {
        if (engine::Canvas* c = target.Get()) c->SetEnabled(false);
    });
}

// The angle is absolute, not a turn from the current pose, so 0 brings the lever back to idle even
// from halfway down.
void ConverterBehavior::RotateLever(float angle) {
    Kill(leverCase);
    if (engine::Transform* t = lever.Get())
        leverCase = TweenExtensions::DOLocalRotate(t, engine::Quaternion::Euler(angle, 0.0f, 0.0f), LEVER_TIME);
}

// --- Queries ---------------------------------------------------------------------------------

std::int32_t ConverterBehavior::InStorageCount() const {
    const ResourcePileChaoticQueueBehavior* in = inStorage.Get();
    return in ? in->Count() : 0;
}

std::int32_t ConverterBehavior::OutStorageCount() const {
    const StorageBehavior* out = outStorage.Get();
    return out ? out->Count() : 0;
}

float ConverterBehavior::IngridientConversionDuration() const {
    // The exact float comparison works because the marker is assigned from this same constant. A
    // custom time of 0 is a real value and finishes a fish at once.
    if (customConversionSpeed != NO_CUSTOM_SPEED) return customConversionSpeed;
    return upgrade ? upgrade->IngredientConvertDuration() : ConverterUpgradeStage::DEFAULT_CONVERT_DURATION;
}

// The field is public and can change after Awake has corrected it; the clamp here keeps the
// divisions and the modulo in ConversionRoutine from meeting 0.
std::int32_t ConverterBehavior::PerResult() const { return std::max<std::int32_t>(1, ingridientsPerResult); }

// Asked before each fish, not just before each can, so a full output also holds back fish that
// would not yet complete one.
bool ConverterBehavior::CanConvert() {
    ResourcePileChaoticQueueBehavior* in = inStorage.Get();
    StorageBehavior* out = outStorage.Get();
    return in && out && !in->IsEmpty() && !out->IsFull();
}

// --- Conversion ------------------------------------------------------------------------------

void ConverterBehavior::Update() {
    if (ResourcePileChaoticQueueBehavior* in = inStorage.Get()) {
        const bool full = in->IsFull();
        // The sign is told about changes only, not on every frame the column stays full.
        if (full != fullShown) {
            fullShown = full;
            if (full) fullIndicator.Show();
            else fullIndicator.Hide();
        }
    }
    if (!isConverting && CanConvert()) StartConverting();
}

void ConverterBehavior::StartConverting() {
    // Set before the routines start, because BounceRoutine loops only while this is true.
    isConverting = true;
    RotateLever(LEVER_DOWN_ANGLE);
    StopRoutine(conversionRoutine);
    // After a stop, the old bounce routine may still be asleep in its wait. If the machine
    // restarts before it wakes, it would find isConverting true again and run beside the new one.
    StopRoutine(bounceRoutine);
    conversionRoutine = StartRoutine(ConversionRoutine());
    bounceRoutine = StartRoutine(BounceRoutine());
}

// Called from inside ConversionRoutine, which returns right after, so there is no routine to stop
// here. BounceRoutine sees the cleared flag when its current wait ends.
void ConverterBehavior::StopConverting() {
    isConverting = false;
    RotateLever(0.0f);
    HideUI();
}

void ConverterBehavior::ReleaseIngredient(ResourceBehavior* item) {
    if (!item) return;
    // Without this, the next user of the pooled item would receive it shrunk.
    item->GetTransform()->SetLocalScale(engine::Vector3::One());
    item->ReturnToPool();
}

void ConverterBehavior::MakeResult() {
    ResourceBehavior* result = ResourceManager::GetResource(outType);
    if (result) {
        engine::Transform* t = result->GetTransform();
        if (const engine::Transform* place = middlePoint.Get()) {
            t->SetPosition(place->Position());
            t->SetRotation(place->Rotation());
        } else {
            t->SetPosition(GetTransform()->Position());
        }
        StorageBehavior* out = outStorage.Get();
        // The pile can be missing or refuse the can; the can then goes back to its pool instead of
        // staying at the middle point.
        if (!out || !out->Store(result)) result->ReturnToPool();
    }
    if (engine::ParticleSystem* dust = dustSpit.Get()) dust->Play();
    if (IntVariable* counter = converterCounter.Get()) counter->Increment();
}

engine::Routine ConverterBehavior::ConversionRoutine() {
    // Measured from the moment each fish was due rather than the frame that noticed it, so a
    // long frame finishes several fish at once.
    double start = engine::Time::TimeAsDouble();
    ShowUI();
    while (true) {
        // Ending here rather than waiting discards `start`, so time spent paused isn't counted as
        // conversion time when a new run begins.
        if (!CanConvert()) {
            StopConverting();
            co_return;
        }
        ResourceBehavior* item = inStorage.Get()->WithdrawFromTop();
        withdrawnIngridient = item;
        const std::int32_t n = PerResult();
        // The bar runs down once per can, each fish covering an equal share. With n = 4 and 1
        // collected, it falls from 0.75 to 0.5, and halfway through that fish it shows 0.625.
        const float upper = static_cast<float>(n - ingridientsCollected) / static_cast<float>(n);
        const float lower = static_cast<float>(n - ingridientsCollected - 1) / static_cast<float>(n);

        float d = 0;
        while (true) {
            // Read again every frame, so a rush that begins or ends midway applies to the fish
            // already in the machine.
            d = IngridientConversionDuration();
            const double elapsed = engine::Time::TimeAsDouble() - start;
            if (elapsed >= d) break;
            const float p = d > 0 ? std::clamp(static_cast<float>(elapsed / d), 0.0f, 1.0f) : 1.0f;
            if (engine::Image* bar = fillbar.Get()) bar->SetFillAmount(upper + p * (lower - upper));
            // A swap may have put another item in the machine meanwhile.
            if (ResourceBehavior* current = withdrawnIngridient.Get())
                current->GetTransform()->SetLocalScale(engine::Vector3::One() * (1.0f - p));
            co_await engine::Wait::NextFrame();
        }

        ReleaseIngredient(withdrawnIngridient.Get());
        withdrawnIngridient = nullptr;
        // Advances by the duration, not to the current time, so the surplus carries over. At 0.5 s
        // per fish, a fish noticed at 0.7 s leaves 0.2 s to the next, and a 1.6 s frame finishes
        // three.
        start += d;
        // This count is a member, so fish already used toward a can still count after a pause or
        // after the object is disabled.
        ++ingridientsCollected;
        if (ingridientsCollected % n == 0) {
            ingridientsCollected = 0;
            MakeResult();
        }
        bounce.Bounce();
    }
}

engine::Routine ConverterBehavior::BounceRoutine() {
    // Local, so each run starts slow again. With the default values the waits go 0.2, 0.19, 0.1805
    // and so on, reaching the 0.06 floor after 24 steps.
    float interval = maxDelay;
    while (isConverting) {
        bounce.Bounce();
        co_await engine::Wait::Seconds(interval);
        interval = std::max(interval * delayMultiplier, minDelay);
    }
}

}  // namespace Brightwell::HarborFalcon
