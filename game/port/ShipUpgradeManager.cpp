/*
 * Runs one part choice at a time, from a paid boat stage to the option index handed back to its
 * zone. StartChoice stores the request in one static state and prepares the ship; then either
 * camera and timer callbacks lead to InstallAutomaticPart, or the page's events lead to
 * OnChosenPart. Both end in Finish, which clears the state, answers the zone and starts the next
 * queued request. Update keeps looking for paid stages whose choice was not made. A ship has to be
 * registered before a choice for its boat starts, or option 0 is taken.
 */
#include "game/port/ShipUpgradeManager.h"

#include <deque>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/reflect/EnumNames.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/core/Collaborator.h"
#include "framework/tween/Tween.h"
#include "game/economy/ResourceData.h"
#include "game/port/IShipPartChoice.h"
#include "game/port/IShipPartChoicePage.h"
#include "game/port/LevelController.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "game/port/PierBehavior.h"
#include "game/port/ShipBehavior.h"
#include "game/port/ShipPartData.h"
#include "game/port/ShipUpgrade.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/UpgradesProgression.h"

namespace Brightwell::HarborFalcon {

using engine::Log;

namespace {

struct PendingChoice {
    ShipUpgrade* upgrade = nullptr;
    ShipUpgradeManager::ChoiceCallback callback;
};

struct ManagerState {
    engine::Ref<ShipUpgradeManager> instance;
    // In registration order, so a resumed choice is picked the same way every run.
    std::vector<std::pair<UpgradeType, engine::Ref<ShipBehavior>>> ships;
    // The page and the scene object it is: the page is null once the object is gone.
    IShipPartChoicePage* upgradeUI = nullptr;
    engine::Ref<engine::Object> upgradeUIObject;

    IShipPartChoicePage* Page() const { return upgradeUIObject.Get() ? upgradeUI : nullptr; }

    // The running choice.
    bool running = false;
    std::uint64_t choiceId = 0;  // stale camera and timer callbacks compare against it
    engine::Ref<ShipBehavior> ship;
    ShipUpgrade* upgrade = nullptr;
    const ShipStage* stage = nullptr;
    ShipUpgradeManager::ChoiceCallback buyingPointOnMadeChoice;
    bool newFish = false;
    // Both handles are 0 while nobody listens to the page.
    std::uint64_t madeHandle = 0;
    std::uint64_t triedHandle = 0;
    TutorialCamera::FocusHandle cameraHold = 0;  // the camera's hold on the ship while choosing
    std::deque<PendingChoice> pending;
};

ManagerState& S() {
    // Built on first use, so no static initialiser can reach the state before it exists.
    static ManagerState state;
    return state;
}

void UnsubscribePage() {
    ManagerState& s = S();
    // With the page's object gone there is nothing to remove from; the handles are cleared either
    // way.
    if (IShipPartChoicePage* page = s.Page()) {
        page->OnMadeChoice.Remove(s.madeHandle);
        page->OnTriedChoice.Remove(s.triedHandle);
    }
    s.madeHandle = s.triedHandle = 0;
}

void ChangeDockFishIfNeeded() {
    ManagerState& s = S();
    ShipBehavior* ship = s.ship.Get();
    PierBehavior* dock = ship ? ship->Pier() : nullptr;
    // Needs the ship and the stage of the running choice, so it has to be called before Finish
    // clears them.
    if (s.newFish && dock && s.stage) dock->OnBasicResourceChanged(s.stage->basicResource);
}

// Ends the running choice, answers the zone, then starts a choice that waited.
void Finish(std::int32_t choice) {
    ManagerState& s = S();
    // The callback is moved out and the state cleared before it is called, because the answer may
    // start another choice. That choice would otherwise be queued behind a finished one, or have
    // its fields wiped afterwards.
    ShipUpgradeManager::ChoiceCallback answer = std::move(s.buyingPointOnMadeChoice);
    s.running = false;
    s.ship = nullptr;
    s.upgrade = nullptr;
    s.stage = nullptr;
    s.buyingPointOnMadeChoice = nullptr;
    s.newFish = false;
    if (answer) answer(choice);
    // Tested again because the answer may itself have started a choice; the queue then waits for
    // that one to finish.
    if (!s.running && !s.pending.empty()) {
        PendingChoice next = std::move(s.pending.front());
        s.pending.pop_front();
        if (next.upgrade) ShipUpgradeManager::StartChoice(*next.upgrade, std::move(next.callback));
    }
}

void InstallAutomaticPart(std::uint64_t id) {
    ManagerState& s = S();
    // The id was taken when the choice began and Initialise raises the current one, so a timer
    // from a level already left stops here. For example, a call carrying 4 finds 5 and does
    // nothing.
    if (!s.running || s.choiceId != id) return;
    ShipBehavior* ship = s.ship.Get();
    if (ship && s.stage && !s.stage->choiceData.empty()) ship->InstallShipPart(s.stage->choiceData.front());
    else Log::Error("[Ship Upgrade]: An automatic boat stage has no option to install");
    ChangeDockFishIfNeeded();
    if (ship) ship->ResetResources();
    // Index 0 is answered even if the ship is gone or the stage is empty, so the paid zone still
    // gets its result.
    Finish(0);
}

void GrantExperience(std::int32_t points) {
    if (points > 0) BaseUpgrade::GrantExperience(points);
}

}  // namespace

// --- Component -------------------------------------------------------------------------------

void ShipUpgradeManager::Awake() {
    // The first live component stays the instance; a later one does not replace it.
    if (!S().instance) S().instance = this;
}

void ShipUpgradeManager::Start() {
    if (S().Page()) return;
    if (IShipPartChoicePages* pages = Collaborator<IShipPartChoicePages>::Get()) SetUpgradeUI(pages->FindPage());
}

// Tried on each update, since a zone may still be uninitialised when this component starts.
void ShipUpgradeManager::Update() { ResumeInterruptedChoice(); }

void ShipUpgradeManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the first.
    if (S().instance.Get() == this) S().instance = nullptr;
}

ShipUpgradeManager* ShipUpgradeManager::Instance() { return S().instance.Get(); }
IShipPartChoicePage* ShipUpgradeManager::UpgradeUI() { return S().Page(); }
void ShipUpgradeManager::SetUpgradeUI(IShipPartChoicePage* page) {
    S().upgradeUI = page;
    // The cast finds the engine object behind the interface. A page that is not an engine object
    // leaves this reference null, and Page() then reports no page at all.
    S().upgradeUIObject = dynamic_cast<engine::Object*>(page);
}
bool ShipUpgradeManager::IsChoiceRunning() { return S().running; }

// --- Registry --------------------------------------------------------------------------------

void ShipUpgradeManager::Initialise() {
    ManagerState& s = S();
    s.ships.clear();
    // A choice of the level being left cannot finish any more.
    UnsubscribePage();
    s.running = false;
    // Camera and timer callbacks still under way no longer match after this.
    ++s.choiceId;
    s.ship = nullptr;
    s.upgrade = nullptr;
    s.stage = nullptr;
    s.buyingPointOnMadeChoice = nullptr;
    // Waiting requests are dropped without calling their callbacks.
    s.pending.clear();
}

void ShipUpgradeManager::RegisterShip(ShipBehavior* ship, UpgradeType type) {
    // One entry per boat type. A replaced ship keeps the old entry's place, so the order in which
    // choices resume does not change; an entry whose ship is gone is refilled without a warning.
    for (auto& [registered, ref] : S().ships) {
        if (registered != type) continue;
        if (ref.Get() && ref.Get() != ship)
            Log::WarningF("[Ship Upgrade]: A second ship registered for {}; the newer one is kept",
                          engine::EnumToString(type));
        ref = ship;
        return;
    }
    S().ships.emplace_back(type, ship);
}

// Null both for a type that was not registered and for a ship destroyed since.
ShipBehavior* ShipUpgradeManager::GetShip(UpgradeType type) {
    for (const auto& [registered, ref] : S().ships)
        if (registered == type) return ref.Get();
    return nullptr;
}

// --- The choice ------------------------------------------------------------------------------

void ShipUpgradeManager::StartChoice(ShipUpgrade& upgrade, ChoiceCallback callback) {
    ManagerState& s = S();
    if (s.running) {
        // The stage and the ship are looked up only when the request's turn comes, so a level
        // raised in the meantime is taken into account.
        s.pending.push_back({&upgrade, std::move(callback)});
        return;
    }
    const ShipStage* stage = upgrade.StageBeingBought();
    ShipBehavior* ship = GetShip(upgrade.UpgradeType());
    if (!stage || !ship) {
        // The payment is not lost: the stage is bought with its first option.
        Log::ErrorF("[Ship Upgrade]: {} has {}; option 0 is taken", engine::EnumToString(upgrade.UpgradeType()),
                    stage ? "no ship" : "no stage to buy");
        if (callback) callback(0);
        return;
    }

    s.running = true;
    const std::uint64_t id = ++s.choiceId;
    s.ship = ship;
    s.upgrade = &upgrade;
    s.stage = stage;
    s.buyingPointOnMadeChoice = std::move(callback);
    // Compared before the new part goes in. A stage whose fish is None leaves the dock's present
    // fish alone.
    s.newFish = stage->basicResource != ResourceType::None && ship->Resource() != stage->basicResource;

    // Comes before any focus, as the ship supplies the point the camera goes to.
    const engine::Vector3 point = ship->StartUpgrade();
    IShipPartChoicePage* page = s.Page();
    // A page with no card to tap would hold the player until the next start, and again then.
    const bool canChoose = page && page->CanOffer(*stage);
    if (!stage->isAutomatic && !canChoose)
        Log::Error(page ? "[Ship Upgrade]: The part choice page has no card for this stage; the first option goes in"
                        : "[Ship Upgrade]: There is no part choice page; the first option goes in");

    // The part goes in 0.5 seconds after the camera arrives. The delayed call carries just the id
    // and reads the ship and stage from the state at that moment. The experience callback holds
    // the stage's address, so the upgrade's list of stages must not change until it has run.
    if (stage->isAutomatic || !canChoose) {
        TutorialCamera::Focus(
            point, AUTOMATIC_FOCUS_TIME, nullptr,
            [id] { Tween::DelayedCall(AUTOMATIC_INSTALL_DELAY, [id] { InstallAutomaticPart(id); }); }, nullptr,
            [stage] { GrantExperience(stage->XPAmount()); });
        return;
    }

    // Both listeners are added before the page opens, so its first event already has someone to
    // hear it.
    s.madeHandle = page->OnMadeChoice.Add([](const ShipPartData& data) { OnChosenPart(data); });
    s.triedHandle = page->OnTriedChoice.Add([](const ShipPartData& data) { OnTriedPart(data); });
    page->Open(upgrade, s.newFish);
    // Under the new rule the option's own experience is granted when it is taken.
    s.cameraHold = TutorialCamera::Focus(point, -1, nullptr, nullptr, nullptr, [stage] {
        // The old system pays the stage's points here and the new one pays the option's in
        // OnChosenPart, so one choice is not paid twice.
        if (UpgradesProgression::OldSystem()) GrantExperience(stage->XPAmount());
    });
}

void ShipUpgradeManager::OnTriedPart(const ShipPartData& data) {
    if (!S().running) return;
    // Trying an option changes the ship alone: index, experience and fish are settled in
    // OnChosenPart, so the player can try as many as they like.
    if (ShipBehavior* ship = S().ship.Get()) ship->TryShipPart(data);
}

void ShipUpgradeManager::OnChosenPart(const ShipPartData& data) {
    ManagerState& s = S();
    if (!s.running) return;
    // Done first, so a second tap cannot choose again while this one is handled.
    UnsubscribePage();
    ShipBehavior* ship = s.ship.Get();
    if (ship) ship->InstallShipPart(data);
    ChangeDockFishIfNeeded();
    if (ship) {
        ship->ResetResources();
        // Asked after the reset, so the answer reflects what the reset left on board.
        if (ship->IsEmpty()) ship->DepartPier();
    }
    if (!UpgradesProgression::OldSystem()) GrantExperience(data.expAmount);
    // Only this choice's own hold: a second release must not end another focus's hold.
    TutorialCamera::Unfreeze(std::exchange(s.cameraHold, TutorialCamera::FocusHandle{0}));
    if (IShipPartChoicePage* page = s.Page()) page->Close();
    // Matched by address, so the page has to pass back the stage's own record. The second of three
    // options gives 1, a copy of it gives -1 and ends up as 0. Must come before Finish, which
    // clears the stage.
    std::int32_t index = s.stage ? s.stage->IndexOf(&data) : -1;
    if (index < 0) {
        Log::Error("[Ship Upgrade]: The chosen option is not one of the stage's; option 0 is recorded");
        index = 0;
    }
    Finish(index);
}

bool ShipUpgradeManager::ResumeInterruptedChoice() {
    ManagerState& s = S();
    // A waiting request already has its turn coming, so nothing is resumed on top of it.
    if (s.running || !s.pending.empty()) return false;
    if (LevelController::Instance() && !LevelController::IsLevelLoaded()) return false;
    for (const auto& [type, ref] : s.ships) {
        ShipBehavior* ship = ref.Get();
        PierBehavior* dock = ship ? ship->Pier() : nullptr;
        MultiUpgradePurchaseZoneBehavior* zone = dock ? dock->ShipUpgradePoint() : nullptr;
        // Bought but not choosing means paid with no choice under way. Ships without a dock or a
        // zone are passed over.
        if (!zone || !zone->IsInitialised() || !zone->IsBought() || zone->IsChoosing()) continue;
        const BaseUpgrade* boat = zone->Upgrade();
        // Without a next stage there are no options to open.
        if (!boat || !boat->NextStage()) continue;
        Log::InfoF("[Ship Upgrade]: {} was paid before the game closed; its part choice opens again",
                   engine::EnumToString(type));
        // The spending was reported when it was paid; the zone's completion must not report it twice.
        zone->ResumeChoice();
        // Stops at the first one found, since one choice runs at a time; a later update can pick
        // up the next.
        return true;
    }
    return false;
}

// --- Seams -----------------------------------------------------------------------------------

namespace {
class PartChoice final : public IShipPartChoice {
public:
    void StartShipPartChoice(IMultiChoiceUpgrade& upgrade, std::function<void(std::int32_t)> onMadeChoice) override {
        // The zone knows its upgrade only through the general interface; the cast tells whether it
        // is a boat with part options.
        if (auto* boat = dynamic_cast<ShipUpgrade*>(&upgrade)) {
            ShipUpgradeManager::StartChoice(*boat, std::move(onMadeChoice));
            return;
        }
        Log::Warning("[Ship Upgrade]: A boat zone sells an upgrade without part options; option 0 is taken");
        // Answered at once, so the zone is not left waiting for a choice that will not open.
        if (onMadeChoice) onMadeChoice(0);
    }
};
}  // namespace

void ShipUpgradeManager::RegisterPartChoice() {
    // Static because its address is registered and has to stay valid after this call; calling
    // again registers the same object.
    static PartChoice choice;
    Collaborator<IShipPartChoice>::Register(&choice);
}

void ShipUpgradeManager::ResetState() {
    // Has to come before the state is replaced, as it needs the old page and handles to take the
    // listeners off.
    Initialise();
    S() = ManagerState{};
}

namespace {
// Initialising this constant is what registers the reset, before the game's main code runs.
const bool kStateRegistered = engine::ProcessState::Register("ShipUpgradeManager", &ShipUpgradeManager::ResetState,
                                                             engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell::HarborFalcon
