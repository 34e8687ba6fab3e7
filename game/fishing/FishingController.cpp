/*
 * Carries a request from its activation through the trip to the payout. SetRequirements stores a
 * request and spawns the zone; stepping into the zone starts the trip, and from then on the hooked
 * and caught events of the fish drive it: a hook spends one try and perhaps one requirement, a
 * catch decides between another throw, an offer of more hooks and leaving. ExitFishing takes the
 * scene down and hands the catch to the customer. isActive covers the whole request, isFishing
 * just the trip inside it. Callbacks test a Ref to the spot before using it.
 */
#include "game/fishing/FishingController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bridge/guide/GuideData.h"
#include "bridge/kptool/TJ.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "framework/camera/CameraController.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/settings/SettingsController.h"
#include "framework/tween/Ease.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"
#include "framework/ui/FloatingJoystick.h"
#include "framework/ui/UIController.h"
#include "game/characters/PlayerBehavior.h"
#include "game/economy/MoneyStackBehaviour.h"
#include "game/fishing/FishBehavior.h"
#include "game/fishing/FishingCustomerBehavior.h"
#include "game/fishing/FishingFloatBehavior.h"
#include "game/fishing/FishingHelpers.h"
#include "game/fishing/FishingRandom.h"
#include "game/fishing/FishingZoneBehavior.h"
#include "game/fishing/IFishingTutorial.h"
#include "game/fishing/PlayerFishing.h"
#include "game/fishing/UIFishing.h"
#include "game/hud/RewardedData.h"
#include "game/hud/UIGame.h"
#include "game/hud/UIRewardWindow.h"
#include "game/port/HarborBehavior.h"
#include "game/port/INavigationArrows.h"
#include "game/port/LevelController.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/FishingRodUpgrade.h"
#include "game/progression/UpgradesController.h"
#include "game/progression/UpgradesProgression.h"
#include "services/analytics/AnalyticsController.h"

namespace Brightwell::HarborFalcon::Fishing {

engine::Ref<FishingController> FishingController::instance;

namespace {
// The initialiser is there for its side effect: it registers ResetState during static
// initialisation.
const bool kStateRegistered =
    engine::ProcessState::Register("FishingController", &FishingController::ResetState, engine::ProcessState::Services);

// 50 times value / 50, rounded half to even.
std::int32_t RoundToFifty(double value) {
    const double steps = value / 50.0;
    // Ties go to the even step: 125 is 2.5 steps and gives 100, while 175 is 3.5 steps and gives
    // 200.
    double rounded = std::nearbyint(steps);  // the default rounding mode: half to even
    return static_cast<std::int32_t>(rounded) * 50;
}
}  // namespace

// Keeps the handle of each delayed call so that OnDestroy can kill those still pending.
void FishingController::Later(float delay, std::function<void()> call) {
    // Finished delays are dropped as new ones come, so a long session keeps only the pending.
    std::erase_if(delayed, [](const std::shared_ptr<TweenCase>& t) { return !t || t->isCompleted; });
    delayed.push_back(Tween::DelayedCall(delay, std::move(call)));
}

void FishingController::ResetState() { instance = engine::Ref<FishingController>(); }

std::int32_t FishingController::RewardFor(std::int32_t sharedAmount, float r) {
    const std::int32_t amount = RoundToFifty(static_cast<double>(r) * sharedAmount);
    // 500 replaces only a result of zero or less. With r = 0.1, a shared amount of 200 gives 20,
    // which rounds to 0 and becomes 500; an amount of 2000 gives 200 and stays.
    return amount <= 0 ? static_cast<std::int32_t>(MIN_REWARD) : amount;
}

std::int32_t FishingController::RVRewardFor(std::int32_t highestPrice, float u) {
    // Unlike RewardFor this has no fallback, so a price of 0 gives 0.
    return RoundToFifty(static_cast<double>(u) * highestPrice);
}

// Draws a new random factor on each call, so two calls may differ; take the amount once and pass
// it on.
std::int32_t FishingController::GetRewardAmount() const {
    return RewardFor(LevelController::GetRVMoneyAmount(), FishingRandom::Range(0.1f, 0.2f));
}

std::int32_t FishingController::GetRVRewardAmount() const {
    return RVRewardFor(UpgradesProgression::HighestAvailableUpgradePrice(), FishingRandom::Range(1.3f, 1.7f));
}

void FishingController::Awake() {
    instance = engine::Ref<FishingController>(this);
    if (FishingZoneBehavior* zone = fishingZone.Get()) {
        engine::Ref<FishingController> self(this);
        // Assigned, not added: the zone holds one handler, and the spot that woke last receives
        // the call.
        zone->onPlayerEnteredFishingZone = [self] {
            if (FishingController* c = self.Get()) c->PlayerEnteredFishingZone();
        };
    }
}

void FishingController::OnDestroy() {
    if (UIFishing* page = FishingPage()) page->onFishingUIClosed.Remove(closeHandle);
    if (MoneyStackBehaviour* stack = subscribedStack.Get()) stack->OnMoneyPickedUp.Remove(moneyPickedHandle);
    // Pending calls such as the page opening or the payout end with the spot.
    for (auto& t : delayed) KillTween(t);
    fishingRequestSpawner.Stop();
    // Another spot may have taken the instance in its own Awake by now; clearing it regardless
    // would drop that one.
    if (instance.Get() == this) instance = engine::Ref<FishingController>();
}

UIFishing* FishingController::FishingPage() const { return UIController::GetPage<UIFishing>(); }

IFishingTutorial* FishingController::FishingTutorial() const {
    engine::GameObject* object = fishingTutorial.Get();
    return object ? object->GetComponent<IFishingTutorial>() : nullptr;
}

// Asked afresh each time, so the answer can change within a trip once the tutorial reports itself
// finished.
bool FishingController::TutorialRuns() const {
    const IFishingTutorial* tutorial = FishingTutorial();
    return isTutorialActive && tutorial && !tutorial->IsTutorialFinished();
}

const FishingRodUpgrade* FishingController::RodUpgrade() const {
    return UpgradesController::GetUpgrade<FishingRodUpgrade>(fishingRodeUpgradeType);
}

// Without a rod upgrade or a current stage a trip still gets one hook.
int FishingController::RodHooks() const {
    const FishingRodUpgrade* rod = RodUpgrade();
    const FishingRodStage* stage = rod ? rod->Stage() : nullptr;
    return stage ? stage->HooksAmount() : 1;
}

float FishingController::RodCatchingDuration() const {
    const FishingRodUpgrade* rod = RodUpgrade();
    const FishingRodStage* stage = rod ? rod->Stage() : nullptr;
    return stage ? stage->FishCatchingDuration() : 1.5f;
}

// Runs on every level load, so each step has to bear repeating: the spawner is made once and old
// subscriptions are removed before new ones are added.
void FishingController::Initialise() {
    // The pools are made with the port, once the game's pool registry is up.
    if (!fishSpawner)
        if (const FishesDatabase* database = fishesDatabase.Get())
            fishSpawner = std::make_unique<FishSpawner>(*database);
    engine::Ref<FishingController> self(this);
    if (UIFishing* page = FishingPage()) {
        // Without this removal a second load would leave two handlers on the page, one of them no
        // longer reachable through closeHandle.
        page->onFishingUIClosed.Remove(closeHandle);
        closeHandle = page->onFishingUIClosed.Add([self] {
            if (FishingController* c = self.Get()) c->ExitFishing();
        });
    }
    if (IFishingTutorial* tutorial = FishingTutorial()) tutorial->InitialiseFor(*this);
    fishingRV.Initialise(this);
    if (FishingCustomerBehavior* customer = fishingCustomer.Get()) {
        customer->Initialise(this);
        if (MoneyStackBehaviour* stack = customer->MoneyStack()) {
            // The handle belongs to the stack it came from, which may not be the one the customer
            // has now, so it is removed from the remembered stack.
            if (MoneyStackBehaviour* old = subscribedStack.Get()) old->OnMoneyPickedUp.Remove(moneyPickedHandle);
            moneyPickedHandle = stack->OnMoneyPickedUp.Add([self] {
                if (FishingController* c = self.Get()) c->OnMoneyPicked();
            });
            subscribedStack = engine::Ref<MoneyStackBehaviour>(stack);
        }
    }
    fishingRequestSpawner.Initialise(this);
    if (caughtFishCounterVariable) caughtFishCounterVariable.Get()->BindIfUnbound();
    // Also records the water's starting colour the first time a material is there, before any trip
    // can fade it.
    SetWater(false);
    initialised = true;

    const bool open = ExperienceController::IsItemUnlocked(lockedType);
    if (FishingRodPlaceBehavior* place = fishingRodPlace.Get()) place->Init(!open, true);
    if (open) {
        isUnlocked = true;
        if (LockedByXpIndicatorBase* sign = lockedByXPIndicator.Get()) sign->GetGameObject()->SetActive(false);
        // While the tutorial runs, neither the request spawner nor the video offer is started
        // here; OnTutorialFinished activates the spawner later.
        if (TutorialRuns()) {
            FishingTutorial()->StartTutorial();
            return;
        }
        fishingRequestSpawner.Activate();
        SpawnFishingRV();
        return;
    }
    isUnlocked = false;
    if (LockedByXpIndicatorBase* sign = lockedByXPIndicator.Get()) {
        sign->GetGameObject()->SetActive(true);
        // Passes the spot as the lockable object; OnObjectUnlocked then does the opening that the
        // branch above does for a spot already open.
        sign->Init(this, lockedType);
    }
}

// Opening during play asks for the first request at once, whereas Initialise leaves that to the
// request spawner.
void FishingController::OnObjectUnlocked(LockedByXPItem) {
    isUnlocked = true;
    if (FishingRodPlaceBehavior* place = fishingRodPlace.Get()) place->Show(false);
    if (LockedByXpIndicatorBase* sign = lockedByXPIndicator.Get()) sign->GetGameObject()->SetActive(false);
    ShowGuideLine();
    if (TutorialRuns()) FishingTutorial()->StartTutorial();
    else ActivateRequest(REQUEST_FISH);
}

void FishingController::ShowGuideLine() {
    constexpr std::int32_t step = static_cast<std::int32_t>(KPTOOL::GuideType::LEVEL_Guide6);
    const KPTOOL::TitleConfig* text = KPTOOL::GuideData::ShowableStep(step);
    if (!text) return;
    if (INavigationArrows* arrows = Collaborator<INavigationArrows>::Get()) {
        // The stored function switches the previous line off; it has to run before it is
        // overwritten, or that line could no longer be removed.
        if (lineNavigationarrowCase) lineNavigationarrowCase();
        PlayerBehavior* player = PlayerBehavior::Instance();
        lineNavigationarrowCase = arrows->CreateLineArrow(player ? player->GetTransform() : nullptr, text->GetEndPos());
    }
    // The line is the whole step: the guide moves on at once.
    KPTOOL::GuideData::CompleteStep(step);
}

// The exchange leaves the member empty, so the caller alone holds the switch and ShowGuideLine
// will not call it a second time.
std::function<void()> FishingController::TakeLineArrow() { return std::exchange(lineNavigationarrowCase, {}); }

// --- Requests -----------------------------------------------------------------------------------

void FishingController::ActivateRequest(int fishAmount) {
    const FishesDatabase* database = fishesDatabase.Get();
    if (!database) return;
    SetRequirements(FishingRequest(fishAmount, GetRewardAmount(), *database));
}

void FishingController::ActivateRewardedRequest(std::int32_t moneyAmount) {
    const FishesDatabase* database = fishesDatabase.Get();
    if (!database) return;
    SetRequirements(FishingRequest(REQUEST_FISH, moneyAmount, *database));
}

void FishingController::SetRequirements(const FishingRequest& request) {
    // isActive stays set from here until OnRequestCompleted, even after the trip has ended, so no
    // request can slip in before the customer has settled this one.
    if (isActive) return;
    if (request.IsEmpty()) {
        engine::Log::Warning("[Fishing]: the fish database has no kind a request may ask for");
        return;
    }
    isActive = true;
    // Three views of one request: requirements stays whole for the page, requirementsLeft is what
    // is still to be hooked, and requirementsWaiting lists what has yet to enter the water.
    requirements = request.Fish();
    requirementsLeft = requirements;
    caughtFishes.clear();
    requirementsWaiting.clear();
    // Flattens the counts to one element per fish, so that a random index picks one: two Fish1 and
    // one Fish3 become Fish1, Fish1, Fish3.
    for (const auto& [kind, count] : requirements)
        for (int i = 0; i < count; ++i) requirementsWaiting.push_back(kind);
    swimmingFish.clear();
    if (FishingZoneBehavior* zone = fishingZone.Get()) zone->Spawn();
    requirementsInWaterCount = 0;
    FishingCustomerBehavior* customer = fishingCustomer.Get();
    if (customer) customer->Activate(request);
    if (UIGame* screen = UIGame::Instance()) {
        screen->ResetFishingPreviewState();
        // The button is for a player who is away from the customer; one already within reach of
        // the indicator doesn't get it.
        if (customer &&
            !DistanceToggleRegistration::IsWithin(customer->RequestUIIndicator(), PlayerBehavior::Position()))
            screen->ShowFishingButton();
    }
}

void FishingController::DisableRewardedObject() { fishingRV.Disable(); }

void FishingController::SpawnFishingRV() {
    const FishingCustomerBehavior* customer = fishingCustomer.Get();
    const MoneyStackBehaviour* stack = customer ? customer->MoneyStack() : nullptr;
    // The offer stays away while the customer's stack still holds money; picking the money up
    // schedules another attempt through OnMoneyPicked.
    if (!stack || stack->Amount() <= 0) fishingRV.Activate();
}

void FishingController::ActivateFishingRV(float delay) {
    engine::Ref<FishingController> self(this);
    // The stack is checked when the delay ends, not now, so money that arrives in the meantime
    // still holds the offer back.
    Later(delay, [self] {
        if (FishingController* c = self.Get()) c->SpawnFishingRV();
    });
}

void FishingController::OnTutorialFinished() { fishingRequestSpawner.Activate(); }

void FishingController::OnRequestCompleted() {
    // Cleared before the spawner is told, because SetRequirements would ignore a request made
    // while this is still set.
    isActive = false;
    fishingRequestSpawner.OnRequestCompleted();
    // StartFishing set this pause, and it lasts past ExitFishing until the request is settled.
    UIGame::SetSeagulPaused(false);
}

void FishingController::OnMoneyPicked() {
    fishingRequestSpawner.OnMoneyPicked();
    ActivateFishingRV(4.0f);
}

void FishingController::PlayerEnteredZone() {
    if (!isActive) return;
    if (UIGame* screen = UIGame::Instance()) screen->HideFishingButton();
}

void FishingController::PlayerLeavedZone() {
    // During a trip the button stays hidden even if the player counts as having left.
    if (!isActive || isFishing) return;
    if (UIGame* screen = UIGame::Instance()) screen->ShowFishingButton();
}

void FishingController::FocusCustomer() {
    FishingCustomerBehavior* customer = fishingCustomer.Get();
    if (!isActive || !customer) return;
    // Forced on for the camera's visit and released in the callback handed to Focus, which checks
    // that the customer still exists.
    customer->RequestUIIndicator().EnableForceActivation();
    engine::Transform* point = customer->CameraPreviewPoint();
    const engine::Vector3 at = point ? point->Position() : customer->GetTransform()->Position();
    engine::Ref<FishingCustomerBehavior> who(customer);
    TutorialCamera::Focus(at, FOCUS_HOLD, nullptr, nullptr, nullptr, [who] {
        if (FishingCustomerBehavior* c = who.Get()) c->RequestUIIndicator().DisableForceActivation();
    });
}

// --- The trip -----------------------------------------------------------------------------------

void FishingController::PlayerEnteredFishingZone() {
    if (!isActive || isFishing) return;
    // Set before anything is started, so a second entry is turned away and the delayed page
    // opening finds the trip running.
    isFishing = true;
    // Has to be known before the page opens, which shows this number; the tutorial has its own
    // count whatever the rod.
    hooksAmount = TutorialRuns() ? TUTORIAL_HOOKS : RodHooks();
    if (PlayerBehavior* player = PlayerBehavior::Instance()) player->SetInputActive(false);
    StartFishing();
    PopulateArea();
    if (FishingZoneBehavior* zone = fishingZone.Get()) zone->Hide();
    AnalyticsController::OnFishingStarted();
    if (UIGame* screen = UIGame::Instance()) screen->HideFishingButton();
}

void FishingController::StartFishing() {
    OnFishingStarted();
    const FishingRodUpgrade* rod = RodUpgrade();
    const FishingRodStage* stage = rod ? rod->Stage() : nullptr;
    if (stage)
        if (FishingRodBehavior* held = PlayerFishing::StartFishing(stage->Prefab())) {
            engine::Ref<FishingController> self(this);
            // Set before Throw, so that the handler is in place when the rod asks for the float.
            held->onSpawnFloat = [self] {
                if (FishingController* c = self.Get())
                    if (FishingAreaBehavior* area = c->fishingArea.Get()) area->SpawnFloat();
            };
            held->Throw();
        }
    UIGame* screen = UIGame::Instance();
    if (screen) screen->HideTopPanel();
    UIGame::SetSeagulPaused(true);
    const float pageDelay = screen ? screen->HiddenPageDelay : 0.0f;
    engine::Ref<FishingController> self(this);
    // True on an ordinary trip and false while the tutorial runs; taken now, so the page gets the
    // answer from the start of the trip.
    const bool tutor = !TutorialRuns();
    Later(pageDelay, [self, tutor] {
        FishingController* c = self.Get();
        // The trip may have ended during the delay, and the page must not open after it.
        if (!c || !c->isFishing) return;
        UIController::ShowPage<UIFishing>();
        if (UIFishing* page = c->FishingPage()) {
            page->Open(c->requirements, c->hooksAmount, tutor);
            page->CanBeClosed = true;
        }
    });
    CameraTo(true);
    if (HarborBehavior* harbor = LevelController::Harbor()) harbor->SetUnderwaterActive(true);
    SetWater(true);
    SettingsController::StartFishing();
}

void FishingController::CameraTo(bool fishing) {
    engine::Transform* target = fishingCameraTarget.Get();
    // Two moves on the same target would fight over its position.
    KillTween(cameraCase);
    if (fishing) {
        CameraController::EnableCamera(CameraType::Fishing);
        if (!target) return;
        CameraController::SetMainTarget(target);
        // The target's own place is where the move ends, so it is read before the target jumps to
        // the player; the camera then glides from the player to the water.
        const engine::Vector3 authored = target->Position();
        target->SetPosition(PlayerBehavior::Position());
        cameraCase = TweenExtensions::DOMove(target, authored, 1.0f)->SetEasing(Ease::Type::SineInOut);
        return;
    }
    CameraController::EnableCamera(CameraType::Main);
    if (!target) {
        if (engine::Transform* player = PlayerBehavior::Transform()) CameraController::SetMainTarget(player);
        return;
    }
    const engine::Vector3 authored = target->Position();
    engine::Ref<engine::Transform> t(target);
    cameraCase = TweenExtensions::DOMove(target, PlayerBehavior::Position(), 1.0f)->SetEasing(Ease::Type::SineInOut);
    cameraCase->OnComplete([t, authored] {
        // The target goes back to its place once the glide is over, because the next trip reads
        // its end point from there; the camera follows the player from now on.
        if (engine::Transform* tt = t.Get()) tt->SetPosition(authored);
        if (engine::Transform* player = PlayerBehavior::Transform()) CameraController::SetMainTarget(player);
    });
}

void FishingController::SetWater(bool fishing) {
    const LevelData* level = LevelController::LoadedLevelData();
    engine::Material* water = level ? level->WaterMaterial() : nullptr;
    if (!water) return;
    // Taken once only: a later reading could be of water already faded by a trip. Alpha is set to
    // 1 so that the way back ends fully opaque.
    if (!waterTaken) {
        initialWaterColor = water->MainColor();
        initialWaterColor.a = 1.0f;
        waterTaken = true;
    }
    KillTween(waterCase);
    // Starts from the colour shown now, so a fade cut short goes on without a jump.
    const engine::Color from = water->MainColor();
    engine::Color to = initialWaterColor;
    if (fishing) to.a = WATER_ALPHA;
    // Outside a trip the colour is set at once. ExitFishing clears isFishing before it calls this,
    // so only the way into a trip is eased.
    if (!isFishing && !fishing) {
        water->SetMainColor(to);
        return;
    }
    waterCase = Tween::DoColor(from, to, 0.3f, [water](engine::Color c) { water->SetMainColor(c); });
}

// An ordinary trip puts in every waiting fish first and then tops up to SWIMMING_FISH: a request
// for three leaves room for one more. The tutorial puts in one wanted fish, marked with an arrow,
// and three boots, which also makes four.
void FishingController::PopulateArea() {
    if (FishingAreaBehavior* area = fishingArea.Get())
        if (FishingFloatBehavior* f = area->FishingFloat()) f->Clear();
    if (TutorialRuns()) {
        SpawnRequestedFish(true);
        for (int i = 0; i < TUTORIAL_BOOTS; ++i) SpawnOtherFish(FishType::Boot);
        return;
    }
    while (!requirementsWaiting.empty()) SpawnRequestedFish();
    while (static_cast<int>(swimmingFish.size()) < SWIMMING_FISH) SpawnOtherFish();
}

void FishingController::SpawnRequestedFish(bool withArrow) {
    if (requirementsWaiting.empty()) return;
    // The result is used as an index, so this relies on the integer Range leaving out its upper
    // bound.
    const int i = FishingRandom::Range(0, static_cast<int>(requirementsWaiting.size()));
    const FishType kind = requirementsWaiting[static_cast<size_t>(i)];
    // Removed before the spawn is tried, so the loop in PopulateArea gets shorter even when
    // SpawnFish returns null.
    requirementsWaiting.erase(requirementsWaiting.begin() + i);
    FishBehavior* fish = SpawnFish(kind);
    if (!fish) return;
    ++requirementsInWaterCount;
    if (withArrow) {
        fish->SpawnTutorArrow();
        if (IFishingTutorial* tutorial = FishingTutorial()) tutorial->CloseTutorial();
    }
}

void FishingController::SpawnOtherFish() {
    // The kinds a request may not be waiting for; the boot always qualifies, so this ends.
    FishType kind = FishType::None;
    // With Fish1 and Fish3 waiting, a draw of None, Fish1 or Fish3 is repeated and Fish2, Fish4,
    // Fish5 or Boot is accepted. Once nothing is waiting, requested kinds come up too, and
    // OnFishHooked counts them, as it goes by kind.
    do {
        kind = FISH_TYPES[static_cast<size_t>(FishingRandom::Range(0, static_cast<int>(FISH_TYPES.size())))];
    } while (kind == FishType::None ||
             std::find(requirementsWaiting.begin(), requirementsWaiting.end(), kind) != requirementsWaiting.end());
    SpawnOtherFish(kind);
}

void FishingController::SpawnOtherFish(FishType type) { SpawnFish(type); }

FishBehavior* FishingController::SpawnFish(FishType type) {
    FishingAreaBehavior* area = fishingArea.Get();
    if (!area || !fishSpawner) return nullptr;
    engine::Vector3 point = area->GetRandomPointInside();
    float a = FishingRandom::Value() * 360.0f;
    // Keeps the heading at least 10 degrees away from the world axes: 95 has a remainder of 5 and
    // becomes 105, 175 has 85 and becomes 165, and 40 is left alone.
    const float m = std::fmod(a, 90.0f);
    if (m < 10.0f) a += 10.0f;
    else if (m > 80.0f) a -= 10.0f;
    // Only the x and z of the random point are used; the swimming height comes from the area.
    point.y = area->fishHeight;
    FishBehavior* fish = fishSpawner->SpawnFish(type, point, engine::Quaternion::Euler(0, a, 0));
    if (!fish) {
        engine::Log::Warning("[Fishing]: no fish pool for " + FishSpawner::PoolName(type));
        return nullptr;
    }
    fish->Spawn();
    fish->Velocity = fish->GetTransform()->Forward();
    // Despite its name the field receives the rod's catching duration, 1.5 when there is no stage.
    fish->CatchingSpeed = RodCatchingDuration();
    engine::Ref<FishingController> self(this);
    // Fish come from pools and may be used again, so the connections are kept beside the fish and
    // cut when they have done their work or the trip ends.
    Swimming entry;
    entry.fish = engine::Ref<FishBehavior>(fish);
    entry.hooked = fish->onHooked.Connect([self](FishBehavior& f) {
        if (FishingController* c = self.Get()) c->OnFishHooked(f);
    });
    swimmingFish.push_back(std::move(entry));
    return fish;
}

// Points into the vector, so the result must not be kept across a SpawnFish, whose push_back may
// move the elements.
FishingController::Swimming* FishingController::Find(const FishBehavior& fish) {
    for (Swimming& s : swimmingFish)
        if (s.fish.Get() == &fish) return &s;
    return nullptr;
}

// Entries stay until the trip ends, so a fish already caught is still returned as long as its
// reference resolves.
std::vector<FishBehavior*> FishingController::SwimmingFish() const {
    std::vector<FishBehavior*> out;
    for (const Swimming& s : swimmingFish)
        if (FishBehavior* f = s.fish.Get()) out.push_back(f);
    return out;
}

// Only turns the fish, it moves none: a fish near the border has its velocity bent towards the
// centre of the area.
void FishingController::Update() {
    if (!isFishing) return;
    FishingAreaBehavior* area = fishingArea.Get();
    if (!area) return;
    const float dt = engine::Time::DeltaTime();
    const engine::Vector3 centre = area->Centre();
    for (Swimming& s : swimmingFish) {
        FishBehavior* fish = s.fish.Get();
        if (!fish || !fish->IsMoving) continue;
        engine::Vector3 v = fish->Velocity;
        const engine::Vector3 p = fish->GetTransform()->Position();
        const engine::Vector2 d = area->GetMinDistanceToBorders(p);
        if (d.x < STEER_BORDER || d.y < STEER_BORDER) {
            engine::Vector3 in{centre.x - p.x, 0.0f, centre.z - p.z};
            in = in.Normalized();
            // The sum is normalised below, so the pull changes direction and not speed. At dt =
            // 0.02 it adds 0.06: a heading of (1, 0, 0) pulled along -z turns by about 3.4 degrees
            // in that frame.
            v = v + in * (dt * STEER_STRENGTH);
        }
        // When heading and pull nearly cancel there is no direction left to normalise, so the
        // velocity becomes zero.
        fish->Velocity = v.Magnitude() > 0.00001f ? v.Normalized() : engine::Vector3::Zero();
    }
}

void FishingController::OnFishHooked(FishBehavior& fish) {
    Swimming* s = Find(fish);
    // Cut at once, so one fish can't spend two hooks.
    if (s) s->hooked.Disconnect();
    UIFishing* page = FishingPage();
    // The screen can't be closed while a fish is on the hook; OnFishCaught allows it again if the
    // trip goes on.
    if (page) page->CanBeClosed = false;
    PlayerFishing::CatchFish();
    FishingAreaBehavior* area = fishingArea.Get();
    FishingFloatBehavior* floatBehavior = area ? area->FishingFloat() : nullptr;
    if (floatBehavior) floatBehavior->OnFishHooked();
    engine::Transform* hook = floatBehavior ? floatBehavior->VisualsTransform() : nullptr;
    engine::Ref<FishingController> self(this);
    // What counts is whether the kind is still wanted. With only a Fish1 left, a Fish2 or a boot
    // goes to CatchFail and still costs a hook below.
    if (TakeOne(requirementsLeft, fish.Type())) {
        fish.CatchSuccess(hook);
        --requirementsInWaterCount;
        // Recorded at the hook, not on arrival, so this list is what the customer will be given.
        caughtFishes.push_back(fish.Type());
        Later(0.4f, [self] {
            if (FishingController* c = self.Get())
                if (UIFishing* p = c->FishingPage()) p->UpdateRequrements(c->requirementsLeft);
        });
    } else {
        fish.CatchFail(hook);
    }
    --hooksAmount;
    // Copied, so the page shows the count after this fish even if hooksAmount has been refilled
    // before the delay ends.
    const int hooks = hooksAmount;
    Later(0.3f, [self, hooks] {
        if (FishingController* c = self.Get())
            if (UIFishing* p = c->FishingPage()) p->UpdateHooks(hooks, true);
    });
    // The arrival is listened for only once the fish is hooked, and for failed catches too, since
    // either way the trip must go on from OnFishCaught.
    if (s)
        s->caught = fish.onCaught.Connect([self](FishBehavior& f) {
            if (FishingController* c = self.Get()) c->OnFishCaught(f);
        });
}

void FishingController::ThrowRod() { PlayerFishing::ThrowFishingRod(); }

void FishingController::OnFishCaught(FishBehavior& fish) {
    if (Swimming* s = Find(fish)) s->caught.Disconnect();
    // Counts whatever was pulled out, wanted or not.
    if (IntVariable* counter = caughtFishCounterVariable.Get()) counter->Increment();
    UIFishing* page = FishingPage();
    engine::Ref<FishingController> self(this);
    // Checked before the hooks, so a request filled with the last hook ends the trip without
    // offering more.
    if (requirementsLeft.empty()) {
        if (page) page->HideCloseButton();
        Later(0.6f, [self] {
            if (FishingController* c = self.Get()) c->ExitFishing();
        });
        return;
    }
    if (hooksAmount <= 0) {
        UIRewardWindow* window = UIController::GetPage<UIRewardWindow>();
        // With no window to offer hooks the trip would be stuck at zero, so it ends.
        if (!window) {
            ExitFishing();
            return;
        }
        window->InitialiseAndActivate(
            RVType::FishingHooks, false, 0,
            [self] {
                if (FishingController* c = self.Get()) c->ExitFishing();
            },
            [self] {
                FishingController* c = self.Get();
                // The answer may come after the trip has ended, and hooks must not be given then.
                if (!c || !c->isFishing) return;
                c->hooksAmount = EXTRA_HOOKS;
                // Remembered for the session report in ExitFishing, which sets it back to 0.
                c->ExtraFishing = 1;
                if (UIFishing* p = c->FishingPage()) {
                    p->UpdateHooks(EXTRA_HOOKS, false);
                    p->CanBeClosed = true;
                }
                c->ThrowRod();
            },
            {});
        return;
    }
    ThrowRod();
    if (!TutorialRuns()) {
        // PopulateArea empties the waiting list on an ordinary trip, so another random fish
        // follows. The list can still hold kinds if the tutorial finished during this trip; then a
        // wanted one is sent in once no more than one is swimming.
        if (requirementsInWaterCount > 1 || requirementsWaiting.empty()) SpawnOtherFish();
        else SpawnRequestedFish();
    }
    if (page) page->CanBeClosed = true;
}

void FishingController::ExitFishing() {
    // The close event, the delay after a filled request and the reward window all lead here, so
    // later calls must do nothing.
    if (!isFishing) return;
    // Cleared before the page is hidden: if hiding it raises the close event, the nested call
    // stops at the check above.
    isFishing = false;
    OnFishingFinished();
    UIController::HidePage<UIFishing>();
    engine::Ref<FishingController> self(this);
    Later(0.3f, [] {
        if (UIGame* screen = UIGame::Instance()) screen->ShowTopPanel();
    });
    PlayerFishing::StopFishing();
    for (Swimming& s : swimmingFish) {
        // Disconnected before the fish is switched off, so nothing it raises from then on reaches
        // a finished trip.
        s.hooked.Disconnect();
        s.caught.Disconnect();
        if (FishBehavior* f = s.fish.Get()) f->GetGameObject()->SetActive(false);
    }
    swimmingFish.clear();
    CameraTo(false);
    SetWater(false);
    if (HarborBehavior* harbor = LevelController::Harbor()) harbor->SetUnderwaterActive(false);
    SettingsController::StopFishing();
    if (FishingAreaBehavior* area = fishingArea.Get()) {
        if (FishingFloatBehavior* f = area->FishingFloat()) f->Clear();
        area->Hide();
    }
    AnalyticsController::OnFishingCompleted(static_cast<std::int32_t>(caughtFishes.size()));
    // Reported before the reset on the next line, so the value belongs to this trip alone.
    TJ::FishingSessionEnded(ExtraFishing);
    ExtraFishing = 0;
    // A copy for the delayed call, since SetRequirements clears the member. An empty list is
    // handed over as well, so a trip without a catch also reaches the customer.
    const std::vector<FishType> caught = caughtFishes;
    Later(1.0f, [self, caught] {
        if (FishingController* c = self.Get())
            if (FishingCustomerBehavior* customer = c->fishingCustomer.Get()) customer->CompleteRequest(caught);
    });
}

}  // namespace Brightwell::HarborFalcon::Fishing
