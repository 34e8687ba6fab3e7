/*
 * Turns granted experience into levels. GainExperience adds and caps the points, pauses purchases
 * once the next threshold is met and sends the stars to the bar; when the latest flight lands,
 * LevelUpCheck raises the level and shows the panel, after which a camera focus opens the locked
 * object and EndLevelUpPauses releases the pauses. The player, bar, panel and other helpers are
 * looked up as collaborators at the moment of use, and an absent one is skipped. Init must run
 * before points can be gained, because it sets up the save record and installs the grant that
 * BaseUpgrade calls.
 */
#include "game/progression/ExperienceController.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/camera/ISeagullOffer.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/core/Collaborator.h"
#include "framework/core/DeveloperKeys.h"
#include "framework/save/SaveController.h"
#include "framework/save/SaveRecordRegistry.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/IConsoleInterfaceFlag.h"
#include "game/progression/IExperienceBar.h"
#include "game/progression/IExperiencePlayer.h"
#include "game/progression/IExperienceWorld.h"
#include "game/progression/IFloatingTexts.h"
#include "game/progression/IHoverboardPause.h"
#include "game/progression/INewLevelPanel.h"
#include "game/progression/IUpgradePurchaseZone.h"
#include "game/progression/LockedByXpIndicatorBase.h"

namespace Brightwell::HarborFalcon {

namespace {
engine::Ref<ExperienceController> g_instance;

void UpdateBar(bool instantly) {
    if (IExperienceBar* bar = Collaborator<IExperienceBar>::Get()) bar->UpdateUI(instantly);
}

void SetHoverboardAndSeagullPaused(bool paused) {
    if (IHoverboardPause* hoverboard = Collaborator<IHoverboardPause>::Get()) hoverboard->SetHoverboardPaused(paused);
    if (ISeagullOffer* seagull = Collaborator<ISeagullOffer>::Get()) seagull->SetSeagullPaused(paused);
}

void UnpausePurchase() {
    if (IExperiencePlayer* player = Collaborator<IExperiencePlayer>::Get())
        player->UnpausePurchase(ExperienceController::UNPAUSE_DELAY);
}

// Answers the item queries while there is no table: None is open, anything else is logged.
const ExperienceDatabase& NoTable() {
    static const ExperienceDatabase empty;
    return empty;
}

// Gives the static queries a table in every case, so they need no null checks of their own when
// the controller or its asset is absent.
const ExperienceDatabase& TableOf(const ExperienceController* c) {
    return c && c->Database() ? *c->Database() : NoTable();
}
}  // namespace

ExperienceController* ExperienceController::Instance() { return g_instance.Get(); }

void ExperienceController::Awake() { g_instance = this; }

void ExperienceController::OnDestroy() {
    // A later Awake may have replaced this instance; its destruction must then leave the current
    // one and its grant in place.
    if (g_instance.Get() != this) return;
    g_instance = nullptr;
    if (isInitialised) BaseUpgrade::SetExperienceGrant(nullptr);
}

// The order matters: the record and the table come first, since the bar is drawn from them, and
// the table's Init fills the row levels and the item index that the queries read.
void ExperienceController::Init() {
    // An unregistered record would make every later write of the save fail; the run then
    // plays with its experience unsaved rather than losing everything else.
    if (!SaveRecordRegistry::IsRegistered<ExperienceSave>()) {
        engine::Log::Error(
            "[Experience]: ExperienceSave is not registered (RegisterProgressionTypes); experience is not saved");
    } else {
        try {
            save = SaveController::GetSaveObject<ExperienceSave>(SAVE_NAME);
        } catch (const SaveObjectTypeError& e) {
            // A record stored under this name with another type leaves save null, so the unsaved
            // fallback below takes over.
            engine::Log::Error(e.what());
        }
    }
    // Without the save system the run still plays; its experience is just not kept.
    if (!save) save = std::make_shared<ExperienceSave>();
    if (ExperienceDatabase* db = database.Get()) db->Init();
    else engine::Log::Warning("[Experience]: Experience database is missing!");
    // From here on the points passed to BaseUpgrade::GrantExperience reach GainXPPoints.
    BaseUpgrade::SetExperienceGrant(&ExperienceController::GainXPPoints);
    UpdateBar(true);
    isInitialised = true;
    engine::Log::Info("[Experience]: Initialised");
}

std::int32_t ExperienceController::World() {
    const IExperienceWorld* world = Collaborator<IExperienceWorld>::Get();
    return world ? world->LevelNumber() : 1;
}

std::int32_t ExperienceController::CurrentLevel() {
    ExperienceController* c = Instance();
    return c && c->save ? c->save->currentLevel : 1;
}

// Stores the level as given: no clamping, no bar refresh and no event. The save is marked as
// required because writing the field alone does not request one.
void ExperienceController::SetCurrentLevel(std::int32_t level) {
    ExperienceController* c = Instance();
    if (!c || !c->save) return;
    c->save->currentLevel = level;
    SaveController::MarkAsSaveIsRequired();
}

std::int32_t ExperienceController::ExperiencePoints() {
    ExperienceController* c = Instance();
    return c && c->save ? c->save->currentExperiencePoints : 0;
}

void ExperienceController::SetExperiencePoints(std::int32_t points) {
    ExperienceController* c = Instance();
    if (!c || !c->save) return;
    c->save->currentExperiencePoints = points;
    SaveController::MarkAsSaveIsRequired();
}

// Without a table or without data for the world this is true, because a missing cap counts as
// reached.
bool ExperienceController::IsMax() { return TableOf(Instance()).IsExperienceLimitReached(CurrentLevel(), World()); }

const ExperienceLevelData* ExperienceController::CurrentLevelData() const {
    const ExperienceDatabase* db = database.Get();
    return db ? db->GetDataForLevel(CurrentLevel()) : nullptr;
}

const ExperienceLevelData* ExperienceController::NextLevelData() const {
    const ExperienceDatabase* db = database.Get();
    return db ? db->GetDataForLevel(CurrentLevel() + 1) : nullptr;
}

bool ExperienceController::IsItemUnlocked(LockedByXPItem item) {
    return TableOf(Instance()).IsItemUnlocked(item, CurrentLevel());
}

std::int32_t ExperienceController::GetRequredLevel(LockedByXPItem item) {
    return TableOf(Instance()).GetRequiredLevel(item);
}

std::int32_t ExperienceController::CountActivePurchaseZones() {
    engine::World* world = engine::World::Current();
    if (!world) return 0;
    std::int32_t count = 0;
    // The lambda does the counting as a side effect; what FindAll returns is not used.
    world->FindAll([&count](engine::GameObject* g) {
        for (IUpgradePurchaseZone* zone : g->GetComponents<IUpgradePurchaseZone>())
            if (zone->ZoneComponent()->IsActiveAndEnabled()) ++count;
        return false;
    });
    return count;
}

void ExperienceController::GainXPPoints(std::int32_t amount) {
    ExperienceController* c = Instance();
    if (!c || !c->save) {
        engine::Log::ErrorF("[Experience]: No experience controller: {} points are lost", amount);
        return;
    }
    c->GainExperience(amount);
}

// Points are a running total that a level-up does not reduce, so thresholds are compared with
// everything earned so far. A negative amount takes points away, down to zero.
void ExperienceController::GainExperience(std::int32_t amount) {
    const ExperienceDatabase* db = database.Get();
    if (!save || !db || db->ExperienceData().empty()) {
        engine::Log::ErrorF("[Experience]: No level table: {} points are lost", amount);
        return;
    }
    const std::int32_t held = save->currentExperiencePoints;
    // Summed in 64 bits, since a large total plus a large gain could overflow 32 bits before the
    // clamp sees it.
    const std::int64_t sum = static_cast<std::int64_t>(held) + amount;
    // With a cap of 300, holding 280 and gaining 50 gives 330, stored as 300. The max with 0 keeps
    // the upper bound from falling below the lower one, which std::clamp does not allow.
    std::int64_t points = std::clamp<std::int64_t>(sum, 0, std::max(0, db->GetMaxXpPointForWorld(World())));
    // The cap only stops growth: a world without cap data (whose cap reads as level 1) or a
    // world below the points already held must not take points away.
    if (amount >= 0 && points < held) points = held;
    // The value fits 32 bits: it is either within the int32 cap or equal to the points already
    // held.
    save->currentExperiencePoints = static_cast<std::int32_t>(points);
    SaveController::MarkAsSaveIsRequired();

    const ExperienceLevelData* next = NextLevelData();
    const std::int32_t required = next ? next->experienceRequired : 0;
    engine::Log::InfoF("ExperiencePoints:{}-------------------------:{}", points, required);

    // Pausing starts before the stars fly, so that purchases are held back until the level-up is
    // over. With a threshold of 100, going from 90 to 110 pauses, while going from 85 to 95 does
    // not.
    if (points >= required) {
        if (IExperiencePlayer* player = Collaborator<IExperiencePlayer>::Get()) player->PausePurchase();
        SetHoverboardAndSeagullPaused(true);
    }

    // At the world's cap no stars fly and no level-up follows, so the pause of the hoverboard and
    // the seagull is lifted here instead of in EndLevelUpPauses.
    if (IsMax()) {
        const std::int32_t zones = CountActivePurchaseZones();
        engine::Log::InfoF("IsMax:{}", zones);
        SetHoverboardAndSeagullPaused(false);
        if (zones > 0) UnpausePurchase();
    } else {
        const IExperiencePlayer* player = Collaborator<IExperiencePlayer>::Get();
        const engine::Vector3 from = player ? player->Position() : engine::Vector3::Zero();
        if (IFloatingTexts* texts = Collaborator<IFloatingTexts>::Get())
            texts->SpawnFloatingText(FLOATING_TEXT_HASH, fmt::format("+{}", amount), from + engine::Vector3{3, 6, 0});
        // Gains in quick succession supersede each other: if flight 1 lands after flight 2 has
        // started, 1 no longer equals latestFlight and the check is left to flight 2.
        const std::uint64_t flight = ++latestFlight;
        // The flight may outlast the controller, so the callback holds a Ref and tests it instead
        // of capturing this.
        engine::Ref<ExperienceController> self(this);
        auto landed = [self, flight] {
            ExperienceController* c = self.Get();
            if (c && c->latestFlight == flight) c->LevelUpCheck();
        };
        if (IExperienceBar* bar = Collaborator<IExperienceBar>::Get())
            bar->PlayXpGainedAnimation(amount, from, std::move(landed));
        else landed();
    }
    // Raised at the cap too, even if the total did not change. Without a bar the landing has
    // already run, so any level-up events come before this one.
    OnExperienceGained();
}

void ExperienceController::LevelUpCheck() {
    const ExperienceDatabase* db = database.Get();
    // At the table's end the lookup returns the last row again. With 10 rows and level 10 its
    // threshold may well be met, which is why the table size is tested separately below.
    const ExperienceLevelData* next = NextLevelData();
    if (!db || !save || !next || save->currentExperiencePoints < next->experienceRequired) return;
    // Past the table's last row there is no level to reach, whatever the caps say.
    if (save->currentLevel >= static_cast<std::int32_t>(db->ExperienceData().size())) return;

    // One call raises the level by one at most, even if the points reach further thresholds.
    save->currentLevel += 1;
    SaveController::MarkAsSaveIsRequired();
    UpdateBar(false);

    const IConsoleInterfaceFlag* console = Collaborator<IConsoleInterfaceFlag>::Get();
    // With no console registered the interface counts as visible, so the panel is shown.
    const bool uiActive = console ? console->IsUIActive() : true;
    INewLevelPanel* panel = uiActive ? Collaborator<INewLevelPanel>::Get() : nullptr;
    if (panel) {
        engine::Ref<ExperienceController> self(this);
        // The row cannot be null here: NextLevelData returned one above, so the table has rows and
        // the lookup clamps to them. If the controller is gone when the panel closes, the pauses
        // are still ended.
        panel->Show(*CurrentLevelData(), [self] {
            if (ExperienceController* c = self.Get()) c->AfterNewLevelPanel();
            else EndLevelUpPauses();
        });
    } else {
        // With no panel there is no camera move either; the object opens at once.
        UnlockIndicatorOf(CurrentLevelData());
        EndLevelUpPauses();
    }
    // Both events are raised without waiting for the panel to be closed, so subscribers may run
    // before the locked object opens.
    OnNewLevelReached(save->currentLevel);
    OnLevelIncreased();
}

void ExperienceController::AfterNewLevelPanel() {
    UpdateBar(false);
    const ExperienceLevelData* row = CurrentLevelData();
    LockedByXpIndicatorBase* indicator = row && row->lockedItem != LockedByXPItem::None
                                             ? LockedByXpIndicatorBase::GetIndicator(row->lockedItem)
                                             : nullptr;
    // A level that opens nothing, or whose indicator is not found, has no arrival to wait for, so
    // the pauses end here.
    if (!indicator) {
        EndLevelUpPauses();
        return;
    }
    // A real camera move: it waits behind a running focus, and the object opens on arrival.
    engine::Ref<LockedByXpIndicatorBase> target(indicator);
    TutorialCamera::Focus(
        indicator->GetTransform()->Position(), indicator->FocusTime(), nullptr,
        [target] {
            // The indicator may be destroyed during the camera move; the pauses have to end either
            // way, or purchases would stay blocked.
            if (LockedByXpIndicatorBase* i = target.Get()) i->UnlockObject();
            EndLevelUpPauses();
        },
        nullptr, nullptr, true);
}

// Static, so the panel and camera callbacks can release the pauses after the controller is gone.
void ExperienceController::EndLevelUpPauses() {
    SetHoverboardAndSeagullPaused(false);
    UnpausePurchase();
}

void ExperienceController::UnlockIndicatorOf(const ExperienceLevelData* row) {
    if (!row || row->lockedItem == LockedByXPItem::None) return;
    if (LockedByXpIndicatorBase* indicator = LockedByXpIndicatorBase::GetIndicator(row->lockedItem))
        indicator->UnlockObject();
}

void ExperienceController::SetLevelDev(std::int32_t level) {
    ExperienceController* c = Instance();
    const ExperienceDatabase* db = c ? c->database.Get() : nullptr;
    if (!c || !c->save || !db) {
        engine::Log::Error("[Experience]: No experience controller to set the level of");
        return;
    }
    const ExperienceLevelData* row = db->GetDataForLevel(level);
    c->save->currentLevel = level;
    c->save->currentExperiencePoints = row ? row->experienceRequired : 0;
    SaveController::MarkAsSaveIsRequired();
    UpdateBar(true);
    OnLevelIncreased();
    // Opens the item of this row alone; items of the levels skipped on the way are not opened
    // here.
    UnlockIndicatorOf(row);
}

void ExperienceController::Update() {
    if (!DeveloperKeys::Down(engine::KeyCode::Q)) return;
    const ExperienceDatabase& db = TableOf(this);
    engine::Log::InfoF("XP:  {}   is max:  {}   max lvl: {}   max XP: {}", ExperiencePoints(),
                       IsMax() ? "True" : "False", db.GetMaxExpLevelForWorld(World()),
                       db.GetMaxXpPointForWorld(World()));
}

// These statics outlive the component, so a collaborator or callback added to this class needs its
// own line here to keep state from leaking into the next run.
void ExperienceController::ResetState() {
    g_instance = nullptr;
    Collaborator<IExperiencePlayer>::Register(nullptr);
    Collaborator<IExperienceWorld>::Register(nullptr);
    Collaborator<IHoverboardPause>::Register(nullptr);
    Collaborator<ISeagullOffer>::Register(nullptr);
    Collaborator<IFloatingTexts>::Register(nullptr);
    Collaborator<IExperienceBar>::Register(nullptr);
    Collaborator<IConsoleInterfaceFlag>::Register(nullptr);
    Collaborator<INewLevelPanel>::Register(nullptr);
    OnExperienceGained.Clear();
    OnLevelIncreased.Clear();
    OnNewLevelReached.Clear();
    BaseUpgrade::SetExperienceGrant(nullptr);
}

namespace {
// The constant exists for its initialiser, which registers ResetState during static
// initialisation.
const bool kStateRegistered = engine::ProcessState::Register("ExperienceController", &ExperienceController::ResetState,
                                                             engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell::HarborFalcon
