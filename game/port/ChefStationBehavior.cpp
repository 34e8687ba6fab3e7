/*
 * Keeps a chef station working: a single endless routine takes the top ingredient off the intake
 * pile, flies it to the cutting point and hands it to the subclass's Cut, then looks again.
 * InitStation has to run first, because StartConverting and Update do nothing until it has set the
 * types, subscribed to the piles and raised the initialised flag. The badge and the two full signs
 * follow the piles' count events and not the routine. The item in hand is held in
 * processedResource, so that stopping the work from outside can still give it back to its pool.
 */
#include "game/port/ChefStationBehavior.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/tween/cases/TweenCasesTransformMotion.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "game/characters/WorkerBehavior.h"
#include "game/economy/ResourceData.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourcePileBehavior.h"

namespace Brightwell::HarborFalcon {

using engine::Vector3;

namespace {
// Takes a null or finished tween too: only an active one is killed, and the pointer is emptied in
// each case.
void Kill(std::shared_ptr<TweenCase>& tween) {
    if (tween && tween->isActive) tween->Kill();
    tween = nullptr;
}
}  // namespace

// Works on the caller's own reference and leaves it null, so a second call, such as OnDestroy
// after OnDisable, finds nothing left to return.
void ChefStationBehavior::Release(engine::Ref<ResourceBehavior>& item) {
    // An item that goes with a destroyed station stays where it is.
    if (ResourceBehavior* r = item.Get(); r && !r->GetGameObject()->IsDestroyPending()) r->ReturnToPool();
    item = nullptr;
}

// --- Set-up ----------------------------------------------------------------------------------

void ChefStationBehavior::InitStation(EntityStorageExtractorBehavior* zone, ResourceType ingredient,
                                      ResourceType product) {
    // The correction is written to the field, so later readers see it as well: a rate of 0 or -3
    // becomes 1, a rate of 3 stays.
    if (conversionRate < 1) {
        engine::Log::ErrorF("[Chef]: {} makes one item from {} ingredients; it uses 1", GetGameObject()->Name(),
                            conversionRate);
        conversionRate = 1;
    }
    if (zone) {
        zone->GetGameObject()->SetActive(true);
        zone->SetDestinationStorage(ingredientsStorage.Get());
        if (const engine::Transform* place = ingredientsExtractorPosition.Get())
            zone->GetTransform()->SetPosition(place->Position());
    }
    // Capacities are needed at once (a replaced station is refilled right away).
    for (StorageBehavior* pile : {ingredientsStorage.Get(), outputStorage.Get()})
        if (auto* grid = dynamic_cast<ResourcePileBehavior*>(pile)) grid->BuildGrid();
    // Comes after the grids are built, because the badge set up in here reads the intake's
    // capacity.
    SetResourceTypes(ingredient, product);
    // A second set-up must not leave the old handlers beside the new ones, or one change of count
    // would be handled twice.
    Unsubscribe();
    // The handlers look the station up through this reference at each event and do nothing once it
    // yields null.
    engine::Ref<ChefStationBehavior> self(this);
    if (StorageBehavior* in = ingredientsStorage.Get())
        intakeHandle = in->OnCountChanged.Add([self](int count) {
            if (ChefStationBehavior* s = self.Get()) s->OnIntakeCountChanged(count);
        });
    if (StorageBehavior* out = outputStorage.Get())
        outputHandle = out->OnCountChanged.Add([self](int count) {
            if (ChefStationBehavior* s = self.Get()) s->OnOutputCountChanged(count);
        });
    ingredientsProcessed = 0;
    // ShowProgressUI fades in only from an alpha of exactly 0, so the bar has to start there.
    if (engine::CanvasGroup* group = progressCanvasGroup.Get()) group->SetAlpha(0);
    if (engine::Canvas* c = progressCanvas.Get()) c->SetEnabled(false);
    // Must be set before the call below, which returns at once without it.
    initialised = true;
    StartConverting();
}

// Sets the types the station remembers, the badge and both piles together, so they agree on what
// goes in and comes out. Without data for the ingredient the badge keeps its present icon and
// turns white.
void ChefStationBehavior::SetResourceTypes(ResourceType ingredient, ResourceType product) {
    ingredientResourceType = ingredient;
    productResourceType = product;
    if (ResourceIndicator* badge = ingredientsIndicator.Get()) {
        const ResourceData* data = ResourceManager::GetResourceData(ingredient);
        badge->Init(InMaxCount(), data ? data->MinimalisticIcon() : badge->CurrentIcon(),
                    data ? data->MinimalisticIconColor() : engine::Color::White());
        // The pile may already hold items when its type is set, so the badge gets the present
        // count and does not wait for the next change.
        badge->UpdateAmount(InCount());
    }
    if (StorageBehavior* in = ingredientsStorage.Get()) in->SetRequiredResource(ingredient);
    if (StorageBehavior* out = outputStorage.Get()) out->SetRequiredResource(product);
}

// A handle of 0 means no subscription. Both are zeroed at the end, so a call before the first
// set-up, or a second one in a row, removes nothing.
void ChefStationBehavior::Unsubscribe() {
    if (StorageBehavior* in = ingredientsStorage.Get(); in && intakeHandle) in->OnCountChanged.Remove(intakeHandle);
    if (StorageBehavior* out = outputStorage.Get(); out && outputHandle) out->OnCountChanged.Remove(outputHandle);
    intakeHandle = outputHandle = 0;
}

void ChefStationBehavior::OnDisable() {
    // The engine has stopped the routine: the chef stops and the bar goes at once. An
    // ingredient caught in flight is lost rather than left hanging in the air.
    SetWorking(false);
    Release(processedResource);
    // The fade goes before the alpha is written, otherwise a running one would overwrite the 0 and
    // ShowProgressUI would not start from it.
    Kill(progressFade);
    if (engine::CanvasGroup* group = progressCanvasGroup.Get()) group->SetAlpha(0);
    if (engine::Canvas* c = progressCanvas.Get()) c->SetEnabled(false);
}

void ChefStationBehavior::OnDestroy() {
    Unsubscribe();
    Kill(progressFade);
    ingredientsFullIndicator.Clear();
    outputFullIndicator.Clear();
    // The items being worked on are pooled: they must not vanish with the station.
    Release(processedResource);
}

// --- Operations ------------------------------------------------------------------------------

void ChefStationBehavior::StartConverting() {
    // Returning here only postpones the start: Update asks again on a later frame while no routine
    // is running.
    if (!initialised || !GetGameObject()->ActiveInHierarchy()) return;
    // Two loops would draw from the same intake pile and share processedResource, so the old one
    // stops first.
    StopRoutine(conversionRoutine);
    conversionRoutine = StartRoutine(ConversionRoutine());
}

void ChefStationBehavior::Update() {
    // A station switched off and on again (the venue hides while its dock opens) picks up its
    // work where it left it.
    if (initialised && !conversionRoutine.IsRunning()) StartConverting();
}

void ChefStationBehavior::Clear() {
    // The work in hand goes with the piles; the routine starts afresh on the next frame.
    StopRoutine(conversionRoutine);
    ingredientsProcessed = 0;
    if (StorageBehavior* in = ingredientsStorage.Get()) in->Clear();
    if (StorageBehavior* out = outputStorage.Get()) out->Clear();
    Release(processedResource);
}

void ChefStationBehavior::RemoveWorkerFromExtractor(WorkerBehavior* worker) {
    if (ResourceExtractorBehavior* zone = outputExtractor.Get()) zone->OnWorkerDisabled(worker);
}

namespace {
// Limits the request to the free room. With a capacity of 10, 7 items stored and 5 asked for, the
// room is 3 and 3 are taken. The lower bound of 0 covers a pile that holds more than its capacity.
void FillAtOnce(StorageBehavior* pile, ResourceType type, std::int32_t count) {
    if (!pile || count <= 0) return;
    // Only what fits leaves the pools, so nothing is left lying around.
    const std::int32_t room = std::max(0, pile->Capacity() - pile->Count());
    pile->StoreInstant(ResourceManager::GetResources(type, std::min(count, room)));
}
}  // namespace

void ChefStationBehavior::FillOutStorage(std::int32_t count) {
    FillAtOnce(outputStorage.Get(), productResourceType, count);
}

void ChefStationBehavior::FillInStorage(std::int32_t count) {
    FillAtOnce(ingredientsStorage.Get(), ingredientResourceType, count);
}

// Passes the same pair of types to both piles. The station's own type fields stay as they are;
// changing those takes SetResourceTypes.
void ChefStationBehavior::SwapResources(ResourceType newType, ResourceType previousType) {
    if (StorageBehavior* in = ingredientsStorage.Get()) in->SwapResources(newType, previousType);
    if (StorageBehavior* out = outputStorage.Get()) out->SwapResources(newType, previousType);
}

// --- Queries ---------------------------------------------------------------------------------

float ChefStationBehavior::ConversionDuration() const {
    // The marker is stored and never computed, so the exact comparison holds. An override of 0
    // therefore counts as set and gives 0 seconds.
    return customConversionDuration != NOT_OVERRIDDEN ? customConversionDuration : StageDuration();
}

std::int32_t ChefStationBehavior::InCount() const {
    const StorageBehavior* in = ingredientsStorage.Get();
    return in ? in->Count() : 0;
}

std::int32_t ChefStationBehavior::InMaxCount() const {
    const StorageBehavior* in = ingredientsStorage.Get();
    return in ? in->Capacity() : 0;
}

std::int32_t ChefStationBehavior::OutCount() const {
    const StorageBehavior* out = outputStorage.Get();
    return out ? out->Count() : 0;
}

std::int32_t ChefStationBehavior::OutMaxCount() const {
    const StorageBehavior* out = outputStorage.Get();
    return out ? out->Capacity() : 0;
}

float ChefStationBehavior::Progress() const {
    const engine::Image* bar = progressFillbar.Get();
    return bar ? bar->FillAmount() : 0.0f;
}

// Room for the product is checked before an ingredient is taken, so a full output pile stops the
// chef with the intake untouched. A missing pile counts as no work, which is why the routine can
// use the intake without testing it again.
bool ChefStationBehavior::CanWork() {
    StorageBehavior* in = ingredientsStorage.Get();
    StorageBehavior* out = outputStorage.Get();
    return in && out && !in->IsEmpty() && !out->IsFull();
}

// --- Feedback --------------------------------------------------------------------------------

void ChefStationBehavior::SetWorking(bool working) {
    if (engine::Animator* chef = chiefAnimator.Get()) chef->SetBool(IS_WORKING_BOOL, working);
}

void ChefStationBehavior::SetProgress(float fill) {
    if (engine::Image* bar = progressFillbar.Get()) bar->SetFillAmount(fill);
}

// Called once per ingredient, but acts only at an alpha of exactly 0, so a bar that is already
// visible or fading is left alone. If work resumes halfway through a fade-out, the bar comes back
// with a later ingredient.
void ChefStationBehavior::ShowProgressUI() {
    engine::CanvasGroup* group = progressCanvasGroup.Get();
    if (!group || group->Alpha() != 0.0f) return;
    if (engine::Canvas* c = progressCanvas.Get()) c->SetEnabled(true);
    Kill(progressFade);
    progressFade = TweenExtensions::DOFade(group, 1.0f, PROGRESS_FADE_TIME);
}

// Called on each idle frame and acts only at full alpha. If work stops during the fade-in, the
// calls have no effect until the bar has reached 1, and then the fade-out starts.
void ChefStationBehavior::HideProgressUI() {
    engine::CanvasGroup* group = progressCanvasGroup.Get();
    if (!group || group->Alpha() != 1.0f) return;
    Kill(progressFade);
    // The end of the fade needs only the canvas, so the callback holds that and not the station.
    // The canvas stays enabled until then, or the fade would not be seen.
    engine::Ref<engine::Canvas> target = progressCanvas;
    progressFade = TweenExtensions::DOFade(group, 0.0f, PROGRESS_FADE_TIME)->OnComplete([target] {
        if (engine::Canvas* c = target.Get()) c->SetEnabled(false);
    });
}

// The badge follows each change, the sign only a change between full and not full. With a capacity
// of 10, going from 9 to 10 shows it, from 10 to 9 hides it, and from 3 to 4 does nothing.
void ChefStationBehavior::OnIntakeCountChanged(int count) {
    if (ResourceIndicator* badge = ingredientsIndicator.Get()) badge->UpdateAmount(count);
    const StorageBehavior* in = ingredientsStorage.Get();
    const bool full = in && in->IsFull();
    if (full == ingredientsFullShown) return;
    ingredientsFullShown = full;
    if (full) ingredientsFullIndicator.Show();
    else ingredientsFullIndicator.Hide();
}

void ChefStationBehavior::OnOutputCountChanged(int) {
    const StorageBehavior* out = outputStorage.Get();
    const bool full = out && out->IsFull();
    if (full == outputFullShown) return;
    outputFullShown = full;
    if (full) outputFullIndicator.Show();
    else outputFullIndicator.Hide();
}

// --- Work ------------------------------------------------------------------------------------

engine::Routine ChefStationBehavior::FlyToCuttingPoint(ResourceBehavior* item) {
    // The item can disappear while the routine waits between frames, so each step looks it up
    // again through this reference.
    engine::Ref<ResourceBehavior> flying(item);
    const engine::Transform* cut = convertingPoint.Get();
    // Without a cutting point the item stays where it lies, and ConversionRoutine goes on to Cut
    // all the same.
    if (!item || !cut) co_return;
    engine::Transform* t = item->GetTransform();
    const Vector3 start = t->Position();
    const engine::Quaternion startRotation = t->Rotation();
    const engine::Quaternion turn = GetTransform()->Rotation();
    // The first handle is an offset from the start, the second from the end. Both are turned with
    // the station, so the curve bends the same way whichever way it faces, and both are drawn once
    // per flight to keep the path smooth.
    const Vector3 handle1 = start + turn * key1.RandomBetween();
    const float fly = CurrentFlySpeed();
    // A distance of 5 at a speed of 10 takes 0.5 seconds. A speed of 0 or less gives 0, which
    // skips the loop and puts the item straight at the cutting point.
    const float duration = fly > 0 ? Vector3::Distance(start, cut->Position()) / fly : 0.0f;
    const Vector3 handle2Offset = turn * key2.RandomBetween();
    float time = 0;
    while (duration > 0 && time / duration < 1.0f) {
        ResourceBehavior* r = flying.Get();
        // The end is read anew on each frame, so the curve still arrives if the cutting point
        // moves during the flight.
        const engine::Transform* end = convertingPoint.Get();
        if (!r || !end) co_return;
        const float e = Ease::Interpolate(time / duration, ingredientEasing);
        r->GetTransform()->SetPosition(tween_detail::EvaluateCubic(start, handle1, end->Position() + handle2Offset,
                                                                   end->Position(), e));
        r->GetTransform()->SetRotation(engine::Quaternion::Lerp(startRotation, end->Rotation(), e));
        co_await engine::Wait::NextFrame();
        time += engine::Time::DeltaTime();
    }
    // The loop ends without drawing its last step: with a duration of 0.5, a frame at 0.49 is
    // drawn and the next at 0.51 is not. This closes the gap, and it is the whole move when the
    // duration is 0.
    if (ResourceBehavior* r = flying.Get(); r && convertingPoint)
        r->GetTransform()->SetPositionAndRotation(convertingPoint->Position(), convertingPoint->Rotation());
}

// Only takes the product from the pool and places it; storing it is left to the caller, who must
// also expect null. Without a cutting point it appears at the station's position, unrotated.
ResourceBehavior* ChefStationBehavior::MakeProductAtCuttingPoint(ResourceType type) {
    ResourceBehavior* product = ResourceManager::GetResource(type);
    if (!product) return nullptr;
    const engine::Transform* cut = convertingPoint.Get();
    product->GetTransform()->SetPositionAndRotation(cut ? cut->Position() : GetTransform()->Position(),
                                                    cut ? cut->Rotation() : engine::Quaternion::Identity());
    return product;
}

engine::Routine ChefStationBehavior::ConversionRoutine() {
    // Has no end of its own: it runs until it is stopped or the object is switched off. The piles
    // are checked again before each ingredient.
    while (true) {
        if (!CanWork()) {
            SetWorking(false);
            HideProgressUI();
            // Without this wait the loop would spin within one frame for as long as there is
            // nothing to do.
            co_await engine::Wait::NextFrame();
            continue;
        }
        ShowProgressUI();
        SetWorking(true);
        ResourceBehavior* ingredient = ingredientsStorage.Get()->WithdrawFromTop();
        if (!ingredient) {
            co_await engine::Wait::NextFrame();
            continue;
        }
        // Clear, OnDisable and OnDestroy find the item through this field, as it is on neither
        // pile from here on.
        processedResource = ingredient;
        engine::RoutineHandle flight = StartRoutine(FlyToCuttingPoint(ingredient));
        co_await engine::Wait::For(flight);
        // Starts only when the flight has ended, and the loop then waits for it too, so one
        // ingredient is handled at a time.
        engine::RoutineHandle cut = StartRoutine(Cut(ingredient));
        co_await engine::Wait::For(cut);
    }
}

}  // namespace Brightwell::HarborFalcon
