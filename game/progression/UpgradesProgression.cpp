/*
 * Keeps the purchase sequence in one file-wide state, which every static method of the class reads
 * or changes. Initialise copies the steps in and indexes them by type, zones then register
 * themselves, and PreparePurchaseZones ties each step to its zone. ActivateZones is the hub: it
 * runs the walk for the chosen rule, then recomputes the highest price, and both purchases and
 * level-ups lead back to it. Progress is not stored here but derived again from the upgrades'
 * levels on each run. Debug mode bypasses linking and activation and reports every stage as
 * active.
 */
#include "game/progression/UpgradesProgression.h"

#include <algorithm>
#include <map>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/core/Collaborator.h"
#include "game/progression/BaseUpgrade.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/ITutorialZoneControl.h"
#include "game/progression/IUpgradePurchaseZone.h"
#include "game/progression/UpgradesController.h"
#include "game/progression/UpgradesProgressionDatabase.h"

namespace Brightwell::HarborFalcon {

namespace {

// Gathered in one struct so that ResetState can restore every default with a single assignment.
// ClearList resets only the per-level part and leaves the steps, exemptions and debug flag for
// Initialise to overwrite.
struct ProgressionState {
    std::vector<UpgradeProgressionStage> progressionStages;
    std::vector<UpgradeType> ignoreUpgrades;
    bool debugMode = false;
    std::map<UpgradeType, std::vector<size_t>> progressionStagesLink;  // step indices per type
    std::vector<UpgradePurchaseZoneRef> purchaseZones;
    // Moves in step with purchaseZones: AddObject, RemoveObject and ClearList change both
    // together.
    std::int32_t purchaseZonesCount = 0;
    std::int32_t currentUpgradeIndex = 0;
    std::int32_t highestAvailableUpgradePrice = 0;
    UpgradePurchaseZoneRef highlightedPurchaseZone;
    // Zero means not subscribed.
    SimpleCallback::Handle levelSubscription = 0;
};
ProgressionState g;

// Takes a 64-bit signed index so that callers can pass the current index plus one without
// overflow, and so that a negative index fails instead of wrapping to a huge unsigned value.
bool InRange(std::int64_t index) { return index >= 0 && index < static_cast<std::int64_t>(g.progressionStages.size()); }

// The level the step's upgrade has: through its zone, else through the registry.
std::int32_t LevelOf(const UpgradeProgressionStage& step) {
    if (IUpgradePurchaseZone* zone = step.PurchaseZone())
        if (const BaseUpgrade* upgrade = zone->Upgrade()) return upgrade->UpgradeLevel();
    const BaseUpgrade* upgrade = UpgradesController::GetUpgradeByType(step.upgradeType);
    return upgrade ? upgrade->UpgradeLevel() : 0;
}

// Zeroing the handle makes a second call harmless, which matters because ClearList, Initialise and
// ResetState all call this, often one after the other.
void Unsubscribe() {
    if (g.levelSubscription) ExperienceController::OnLevelIncreased.Remove(g.levelSubscription);
    g.levelSubscription = 0;
}

// Every requirement must hold; one naming an unregistered upgrade (logged) does not.
bool MeetsRequirements(const UpgradeProgressionStage& step) {
    // A failure does not end the loop, so the remaining requirements are still looked up. A step
    // without requirements passes.
    bool met = true;
    for (const Requirement& r : step.requirements) {
        const BaseUpgrade* upgrade = UpgradesController::GetUpgradeByType(r.upgradeType);
        if (!upgrade || upgrade->UpgradeLevel() < r.upgradeLevel) met = false;
    }
    return met;
}

// A stage counts as active when a matching step lies between index 0 and the current index plus
// that step's nextStepsAmount, and its experience item is unlocked. With ten steps, current index
// 2 and nextStepsAmount 2, indices 0 to 4 qualify.
bool IsActiveOld(UpgradeType type, std::int32_t level) {
    if (g.progressionStages.empty()) return false;
    const std::int64_t current = g.currentUpgradeIndex;
    const std::int64_t steps = InRange(current) ? g.progressionStages[static_cast<size_t>(current)].nextStepsAmount : 0;
    // Clamped to the last step, so a large nextStepsAmount near the end of the list cannot run
    // past it.
    const std::int64_t last =
        std::min<std::int64_t>(current + steps, static_cast<std::int64_t>(g.progressionStages.size()) - 1);
    // Starts at 0 rather than at the current index, so steps already passed remain active.
    for (std::int64_t i = 0; i <= last; ++i) {
        const UpgradeProgressionStage& s = g.progressionStages[static_cast<size_t>(i)];
        if (s.upgradeType == type && s.upgradeLevel == level && ExperienceController::IsItemUnlocked(s.requiredXPItem))
            return true;
    }
    return false;
}

// Looks only at the steps indexed under the type. Initialise gives each listed type an entry, so a
// failed lookup means that the index is not built yet or that the type is not in the enumeration.
bool IsActiveNew(UpgradeType type, std::int32_t level) {
    auto it = g.progressionStagesLink.find(type);
    if (it == g.progressionStagesLink.end()) return false;
    for (size_t index : it->second) {
        const UpgradeProgressionStage& s = g.progressionStages[index];
        if (s.upgradeLevel == level && MeetsRequirements(s) && ExperienceController::IsItemUnlocked(s.requiredXPItem))
            return true;
    }
    return false;
}

// A step authored as the tutorial's is left to it, while it runs when the tutorials say so
// (asked quietly: without them the step is the tutorial's for good).
bool HeldByTutorial(const UpgradeProgressionStage& step) {
    if (!step.isControlledByTutorial) return false;
    const ITutorialZoneControl* tutorials = Collaborator<ITutorialZoneControl>::Find();
    return !tutorials || tutorials->TutorialOffersItsZones();
}

void SwitchOn(IUpgradePurchaseZone* zone, bool highlight) {
    zone->ActivateFromProgress();
    if (highlight) zone->PlayHightlightParticle();
}

// Switches one step's zone on when the zone sells exactly that step's stage.
void ActivateZone(const UpgradeProgressionStage& step, bool highlight) {
    IUpgradePurchaseZone* zone = step.PurchaseZone();
    if (!zone) return;  // a step without a zone was logged when the zones were linked
    // The level must match exactly, which filters out both finished steps and steps too far ahead.
    // If the zone sells level 2 next, a step for level 2 opens it, while steps for levels 1 and 3
    // do nothing.
    if (zone->Type() != step.upgradeType || zone->NextLevel() != step.upgradeLevel || HeldByTutorial(step)) return;
    if (step.focusCamera) {
        // The callback captures a ref instead of the raw pointer and resolves it when it runs, so
        // a zone that has gone by then is skipped.
        UpgradePurchaseZoneRef target(zone);
        TutorialCamera::Focus(
            zone->ZoneComponent()->GetTransform()->Position(), UpgradesProgression::FOCUS_TIME, nullptr,
            [target, highlight] {
                if (IUpgradePurchaseZone* z = target.Get()) SwitchOn(z, highlight);
            },
            nullptr, nullptr, true);
    } else {
        SwitchOn(zone, highlight);
    }
    // Recorded even when the highlight was not requested or the switch-on still waits for the
    // camera; ActivateOld asks this zone whether a highlight is playing.
    g.highlightedPurchaseZone = zone;
}

// Works in two passes: the first finds the last completed step, the second offers what follows it.
// Take A and B done, C skippable, D and E open, and nextStepsAmount 1 on B. The walk passes A and
// B, offers C and stops at D, leaving index 1. The second pass tries C without counting it, offers
// D, and ends before E.
void ActivateOld() {
    g.currentUpgradeIndex = 0;
    for (size_t i = 0; i < g.progressionStages.size(); ++i) {
        const UpgradeProgressionStage& s = g.progressionStages[i];
        if (s.upgradeType == UpgradeType::None) continue;
        // A skippable step is offered in passing but neither stops the walk nor becomes the
        // current step, so leaving it unbought blocks nothing.
        if (s.isSkippable) {
            ActivateZone(s, false);
            continue;
        }
        // The first unfinished step ends the walk, even if later ones are complete. A level above
        // the step's also counts as done: an upgrade at level 3 passes its steps for 1, 2 and 3.
        if (LevelOf(s) < s.upgradeLevel) break;
        g.currentUpgradeIndex = static_cast<std::int32_t>(i);
    }

    // Read after the walk, because a skippable step activated there may have replaced the
    // highlighted zone. A highlight that is still playing suppresses a new one.
    const IUpgradePurchaseZone* highlighted = g.highlightedPurchaseZone.Get();
    bool highlight = !highlighted || !highlighted->IsHighlightActive();
    const size_t current = static_cast<size_t>(g.currentUpgradeIndex);
    // Catches an empty list, where index 0 is already out of range.
    if (current >= g.progressionStages.size()) return;
    std::int32_t remaining = g.progressionStages[current].nextStepsAmount;
    for (size_t i = current + 1; remaining > 0 && i < g.progressionStages.size(); ++i) {
        const UpgradeProgressionStage& s = g.progressionStages[i];
        if (s.upgradeType == UpgradeType::None) continue;  // a placeholder offers nothing
        ActivateZone(s, highlight);
        // Only the first step tried after the current one may carry the highlight.
        highlight = false;
        if (!s.isSkippable) --remaining;
    }
}

// Has no current index: each step is judged alone, and one whose upgrade is not registered is left
// out. Several steps of a type can pass at once. With the upgrade at level 1, steps for 2 and 3
// both pass the level test, and ActivateZone then opens only the one its zone sells next.
void ActivateNew() {
    for (const UpgradeProgressionStage& s : g.progressionStages) {
        if (s.upgradeType == UpgradeType::None) continue;
        const BaseUpgrade* upgrade = UpgradesController::GetUpgradeByType(s.upgradeType);
        if (upgrade && upgrade->UpgradeLevel() < s.upgradeLevel &&
            UpgradesProgression::IsPurchaseZoneActive(s.upgradeType, s.upgradeLevel))
            ActivateZone(s, false);
    }
}

// Takes the maximum cost over active, non-skippable steps without checking whether they are
// already bought, so passed steps still count. Costs of 200 and 900 give 900; if nothing costs
// more than 0, the default of 500 is used.
void RecalculateHighestPrice() {
    std::int32_t highest = 0;
    for (const UpgradeProgressionStage& s : g.progressionStages) {
        if (s.upgradeType == UpgradeType::None || s.isSkippable) continue;
        if (!UpgradesProgression::IsPurchaseZoneActive(s.upgradeType, s.upgradeLevel)) continue;
        if (const BaseUpgrade* upgrade = UpgradesController::GetUpgradeByType(s.upgradeType))
            highest = std::max(highest, upgrade->GetUpgradeCost(s.upgradeLevel));
    }
    g.highestAvailableUpgradePrice = highest == 0 ? UpgradesProgression::DEFAULT_HIGHEST_PRICE : highest;
}

}  // namespace

// The old steps stay in place until Initialise replaces them. The price stays 0, not the default,
// until ActivateZones has run outside debug mode.
void UpgradesProgression::ClearList() {
    g.purchaseZones.clear();
    g.purchaseZonesCount = 0;
    g.highlightedPurchaseZone = nullptr;
    g.currentUpgradeIndex = 0;
    g.highestAvailableUpgradePrice = 0;
    Unsubscribe();
}

void UpgradesProgression::Initialise(const UpgradesProgressionDatabase& database) {
    // A copy, so linking zones to steps later does not write into the database asset.
    g.progressionStages = database.progressionStages;
    g.ignoreUpgrades = database.ignoreUpgrades;
    g.debugMode = database.debugMode;
    oldSystem = database.oldSystem;
    g.progressionStagesLink.clear();
    // The bare subscript creates an empty list for each type, including types that no step uses.
    for (const auto& e : engine::EnumTraits<UpgradeType>::entries) g.progressionStagesLink[e.value];
    for (size_t i = 0; i < g.progressionStages.size(); ++i)
        g.progressionStagesLink[g.progressionStages[i].upgradeType].push_back(i);
    // Dropping the previous subscription first keeps a repeated Initialise from reacting twice to
    // one level-up.
    Unsubscribe();
    g.levelSubscription = ExperienceController::OnLevelIncreased.Add(&UpgradesProgression::OnLevelIncreased);
}

void UpgradesProgression::AddObject(IUpgradePurchaseZone* zone) {
    if (!zone) return;
    g.purchaseZones.emplace_back(zone);
    ++g.purchaseZonesCount;
}

// Matches by resolving each ref, so a zone has to leave while its ref still resolves. An unknown
// zone changes neither the list nor the count.
void UpgradesProgression::RemoveObject(IUpgradePurchaseZone* zone) {
    auto it =
        std::find_if(g.purchaseZones.begin(), g.purchaseZones.end(), [zone](const auto& r) { return r.Get() == zone; });
    if (it == g.purchaseZones.end()) return;
    g.purchaseZones.erase(it);
    --g.purchaseZonesCount;
}

IUpgradePurchaseZone* UpgradesProgression::GetPurchaseZone(UpgradeType type) {
    for (const auto& r : g.purchaseZones)
        if (IUpgradePurchaseZone* zone = r.Get(); zone && zone->Type() == type) return zone;
    return nullptr;
}

void UpgradesProgression::PreparePurchaseZones() {
    if (g.debugMode) return;
    for (UpgradeProgressionStage& s : g.progressionStages) {
        if (s.upgradeType == UpgradeType::None) continue;
        // Steps of the same type share one zone, the first registered. That is why activation also
        // compares the zone's next level with the step's.
        IUpgradePurchaseZone* zone = GetPurchaseZone(s.upgradeType);
        // Null is stored as well, which makes ActivateZone and PreviewNextZone pass over the step.
        s.SetPurchaseZone(zone);
        if (!zone)
            engine::Log::ErrorF("[Progression]: Purchase zone with type {} is missing!",
                                engine::EnumToString(s.upgradeType));
    }
}

void UpgradesProgression::ActivateZones() {
    if (g.debugMode) return;
    if (oldSystem) ActivateOld();
    else ActivateNew();
    // Has to come last: under the old rule, which steps are active depends on the index that
    // ActivateOld has just set.
    RecalculateHighestPrice();
}

// Moves the camera only and switches nothing on. It needs the index left by ActivateZones and
// looks at the single step after it, giving up rather than searching further if that step is a
// placeholder, skippable, unlinked or held by the tutorial.
void UpgradesProgression::PreviewNextZone() {
    if (!oldSystem || g.debugMode) return;
    const std::int64_t next = static_cast<std::int64_t>(g.currentUpgradeIndex) + 1;
    if (!InRange(next)) return;
    const UpgradeProgressionStage& s = g.progressionStages[static_cast<size_t>(next)];
    if (s.upgradeType == UpgradeType::None || s.isSkippable) return;
    IUpgradePurchaseZone* zone = s.PurchaseZone();
    if (!zone || zone->NextLevel() != s.upgradeLevel || HeldByTutorial(s)) return;
    TutorialCamera::Focus(zone->ZoneComponent()->GetTransform()->Position(), FOCUS_TIME, nullptr, nullptr, nullptr,
                          nullptr, true);
}

bool UpgradesProgression::IsUpgradeIgnored(UpgradeType type) {
    if (g.debugMode) return true;
    return std::find(g.ignoreUpgrades.begin(), g.ignoreUpgrades.end(), type) != g.ignoreUpgrades.end();
}

bool UpgradesProgression::IsPurchaseZoneActive(UpgradeType type, std::int32_t level) {
    // Exemption is tested first, so an exempt type, or any type in debug mode, is active even when
    // the tutorial holds its step.
    if (IsUpgradeIgnored(type)) return true;
    // A stage the running tutorial offers itself is not the progression's to open meanwhile.
    for (const UpgradeProgressionStage& s : g.progressionStages)
        if (s.upgradeType == type && s.upgradeLevel == level && HeldByTutorial(s)) return false;
    return oldSystem ? IsActiveOld(type, level) : IsActiveNew(type, level);
}

// The arguments are not needed, since the whole sequence is evaluated again from the current
// levels.
void UpgradesProgression::OnUpgraded(UpgradeType, BaseUpgrade*) { ActivateZones(); }
void UpgradesProgression::OnLevelIncreased() { ActivateZones(); }

void UpgradesProgression::RedrawPrices() {
    // A copy: a zone may register or leave while it redraws.
    const std::vector<UpgradePurchaseZoneRef> zones = g.purchaseZones;
    for (const auto& r : zones)
        if (IUpgradePurchaseZone* zone = r.Get()) zone->RedrawPrice();
}

std::int32_t UpgradesProgression::HighestAvailableUpgradePrice() { return g.highestAvailableUpgradePrice; }

// The pointer leads into the state's own list, so it must not be kept across Initialise or
// ResetState.
const UpgradeProgressionStage* UpgradesProgression::GetCurrentStage() {
    return InRange(g.currentUpgradeIndex) ? &g.progressionStages[static_cast<size_t>(g.currentUpgradeIndex)] : nullptr;
}

void UpgradesProgression::EnableNextZoneNavigation() {
    if (!oldSystem || g.debugMode) return;
    const std::int64_t next = static_cast<std::int64_t>(g.currentUpgradeIndex) + 1;
    if (!InRange(next)) return;
    const UpgradeProgressionStage& s = g.progressionStages[static_cast<size_t>(next)];
    // Searches the registered zones instead of the step's link, so it can also find a second zone
    // of the same type that sells the right level. The search ends at the first match, whether or
    // not the step wants an arrow.
    for (const auto& r : g.purchaseZones) {
        IUpgradePurchaseZone* zone = r.Get();
        if (!zone || zone->Type() != s.upgradeType || zone->NextLevel() != s.upgradeLevel) continue;
        if (s.navigationArrow) zone->CreateNavigationArrow();
        return;
    }
}

void UpgradesProgression::Log() {
    const UpgradeProgressionStage* current = GetCurrentStage();
    std::string text = fmt::format(
        "<b>Purchase Zones List: </b>{}\n<b>Purchase Zones Count: </b>{}\n<b>Current Stage: </b>{}\n"
        "<b>Steps: </b>{}\n",
        g.purchaseZones.size(), g.purchaseZonesCount, g.currentUpgradeIndex, current ? current->nextStepsAmount : 0);
    // Zones that no longer resolve are skipped but keep their index, so gaps in the printed
    // numbers reveal them.
    for (size_t i = 0; i < g.purchaseZones.size(); ++i) {
        IUpgradePurchaseZone* zone = g.purchaseZones[i].Get();
        if (!zone) continue;
        text += fmt::format("\n{}: {} - {} - {}", i, engine::EnumToString(zone->Type()),
                            zone->ZoneComponent()->GetGameObject()->Name(),
                            IsPurchaseZoneActive(zone->Type(), zone->NextLevel()) ? "True" : "False");
    }
    engine::Log::Info(text);
}

std::int32_t UpgradesProgression::CurrentUpgradeIndex() { return g.currentUpgradeIndex; }
std::int32_t UpgradesProgression::PurchaseZonesCount() { return g.purchaseZonesCount; }
IUpgradePurchaseZone* UpgradesProgression::HighlightedPurchaseZone() { return g.highlightedPurchaseZone.Get(); }
const std::vector<UpgradeProgressionStage>& UpgradesProgression::ProgressionStages() { return g.progressionStages; }
bool UpgradesProgression::DebugMode() { return g.debugMode; }

void UpgradesProgression::ResetState() {
    // Must precede the assignment below, which overwrites the handle needed to unsubscribe.
    Unsubscribe();
    g = ProgressionState{};
    // Lives in the class rather than in the state struct, so it is reset separately.
    oldSystem = false;
}

namespace {
// The constant exists for its initialiser, which registers the reset during static initialisation.
const bool kStateRegistered = engine::ProcessState::Register("UpgradesProgression", &UpgradesProgression::ResetState,
                                                             engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell::HarborFalcon
