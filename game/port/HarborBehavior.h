#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/Event.h"
#include "game/port/LevelData.h"
#include "game/port/LevelSave.h"
#include "game/port/PierUnlockZone.h"
#include "game/progression/IXPLockable.h"
#include "game/progression/LockedByXPItem.h"
#include "game/progression/LockedByXpIndicatorTravel.h"
#include "game/progression/UpgradeType.h"

namespace Brightwell::HarborFalcon {

class PierBehavior;
class UpgradePurchaseZoneBehavior;

// The port of one level: its docks in order (the container dock, the market dock, the
// food-place dock), which it numbers and opens one after another as experience levels unlock
// them, the journey to the next world, and the port-wide queries. It also owns the naming rule
// by which every place finds its upgrades and level locks.
class HarborBehavior final : public engine::Component, public IXPLockable {
public:
    // The port asks the fishing spot (IFishing) and the tutorials' progress (ITutorialProgress)
    // through the interfaces their owners register.
    // Tests: no listeners, neither interface answered.
    static void ResetState();

    // A dock opened: the level's id and the dock's index (analytics listens).
    static inline Event<std::int32_t, std::int32_t> OnPierOpened;

    // Where the unlock zone of the next world stands relative to the travel sign's position.
    static constexpr engine::Vector3 TRAVEL_POINT_OFFSET{1, 0, -3};

    // Authored.
    std::vector<engine::Ref<PierBehavior>> piers;
    engine::Ref<engine::GameObject> fishingController;  // the fishing spot's object
    engine::Ref<PierUnlockZone> pierUnlockZone;
    std::string pierUnlockZoneSprite;
    std::string worldUnlockZoneSprite;
    engine::Ref<engine::GameObject> fishingUnderwaterObject;
    std::int32_t tutorialRequiredToShowTravelPoint = 0;  // a tutorial identifier
    std::int32_t levelRequiredToShowTravelPoint = 0;
    LockedByXPItem worldUnlockXpItem = LockedByXPItem::None;
    engine::Ref<LockedByXpIndicatorTravel> nextWorldTravelPoint;

    // "{kind}_L{level}_D{dock}_N{number}" as a member name. A name that is no member throws,
    // with "There is no such Upgrade: '<name>'" or "There is no such locked by xp item: '<name>'".
    static UpgradeType GetUpgradeByName(std::string_view kind, int level, int dock, int number);
    static LockedByXPItem GetLockedByXPValueByName(std::string_view kind, int level, int dock, int number);

    // Numbers and sets up the docks (open or closed by their locks), the fishing spot, the next
    // dock's sign and the travel point. A place name that is no member is logged and stops it.
    void Init(int levelNumber, const LevelData& data, LevelSave& save);

    // The index of the last dock offered for opening.
    std::int32_t PierId() const;
    // The position of the dock at PierId (the origin without one).
    engine::Vector3 PlayerSpawnPosition() const;
    engine::Vector3 NextWorldTravelPointPosition() const;
    // Null outside the list.
    PierBehavior* GetPier(int index) const;
    // The dock at PierId + 1, or null past the end.
    PierBehavior* GetNextPierToUnlock() const;
    std::int32_t PiersCount() const { return static_cast<std::int32_t>(piers.size()); }

    void ActivatePiersTutorials();
    void EnableNavMeshComponents();
    void ApplyWorkersSpeedBoost(float factor);
    // Every dock clears and goes inactive, then the list is emptied.
    void Clear();
    void SetUnderwaterActive(bool active);

    // Of the docks' nearest hoverboard points, the one nearest to the player (strictly nearer
    // replaces; the origin when no dock has a point).
    engine::Vector3 GetClosestHoverboardPoint() const;
    // Of the docks' nearest purchase zones, the one nearest to the player, or null.
    UpgradePurchaseZoneBehavior* GetClosestUpgradePoint() const;

    // A dock lock or the world lock opened (the signs call this).
    void OnObjectUnlocked(LockedByXPItem item) override;
    // The player entered the unlock zone of the dock at this index; nothing outside the list.
    void OnPierUnlocked(int index);
    // The next dock's sign: armed and shown while its lock is closed, hidden once open.
    void UpdateLockedZone();
    void ShowLockedZonePoint() { UpdateLockedZone(); }
    void ActivateNextWorldPoint(bool animate);
    // The travel point's gangway and next-level ring, out (or folded away) with the travel point.
    void ShowTravelDressing(bool shown, bool immediately);
    void TrawelToNextWorld();
    // Developer aid: counts the dock as offered (indices up to 2).
    void UnlockDockDev(int index);

    int LevelNumber() const { return levelNumber; }
    const LevelData& GetLevelData() const { return levelData; }
    LevelSave* GetLevelSave() const { return levelSave; }

    template <class V>
    void Fields(V& v) {
        v("piers", piers);
        v("fishingController", fishingController);
        v("pierUnlockZone", pierUnlockZone);
        v("pierUnlockZoneSprite", pierUnlockZoneSprite);
        v("worldUnlockZoneSprite", worldUnlockZoneSprite);
        v("fishingUnderwaterObject", fishingUnderwaterObject);
        v("tutorialRequiredToShowTravelPoint", tutorialRequiredToShowTravelPoint);
        v("levelRequiredToShowTravelPoint", levelRequiredToShowTravelPoint);
        v("worldUnlockXpItem", worldUnlockXpItem);
        v("nextWorldTravelPoint", nextWorldTravelPoint);
    }

private:
    void InitPiers();
    // The unlock zone at the point, with its arrow, calling back on entry.
    void OfferUnlockZone(engine::Vector3 position, const std::string& icon, SimpleCallback onEntered);
    void OfferNextWorld();
    static void LoadSecondWorld();

    int levelNumber = 1;
    // A copy: the docks keep pointers into its dock entries for as long as the port lives.
    LevelData levelData;
    // The save record of the loaded level; the save controller keeps it for the whole run.
    LevelSave* levelSave = nullptr;
};

}  // namespace Brightwell::HarborFalcon
