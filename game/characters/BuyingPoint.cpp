/*
 * Counts payments in a save record until they cover the cost, then marks the point bought and
 * notifies. Spend and SetAmountSpent create an unsaved record if none was loaded, so paying works
 * before Init.
 */
#include "game/characters/BuyingPoint.h"

#include "bridge/kptool/AdManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/save/SaveController.h"

namespace Brightwell::HarborFalcon {

void BuyingPoint::Init(std::int32_t saveHash) { LoadSave(saveHash); }

void BuyingPoint::LoadSave(std::int32_t saveHash) {
    save = SaveController::GetSaveObject<BuyingPointSave>(saveHash);
    if (!save) {
        // Progress made now is lost at exit, but the point still sells.
        engine::Log::WarningF("[Buying Point]: No save for {}; progress is kept for this run only", saveHash);
        save = std::make_shared<BuyingPointSave>();
    }
}

void BuyingPoint::Spend(std::int32_t amount) {
    if (!save) save = std::make_shared<BuyingPointSave>();
    if (save->isBought) return;
    save->value += amount;
    SaveController::MarkAsSaveIsRequired();
    OnAmountSpentChanged();
    if (save->value < cost) return;
    // Set before the advert and the callbacks, so a Spend made from inside them returns at once
    // and cannot complete the point twice.
    save->isBought = true;
    KPTOOL::AdManager::Instance().OpenAd(KPTOOL::ADNAME::game_win);
    OnPointBought();
    OnBought();
}

void BuyingPoint::ActivateBuyingPoint() {
    // Strictly longer: entered at 10.0, the point is still unarmed at 10.5 and arms at 10.6.
    if (engine::Time::UnscaledTime() - static_cast<double>(PlayerEnteredTime) > ARM_DELAY) isPurchaseActive = true;
}

void BuyingPoint::SetAmountSpent(std::int32_t value) {
    if (!save) save = std::make_shared<BuyingPointSave>();
    // Replaces the amount without completing the purchase or touching isBought.
    save->value = value;
    SaveController::MarkAsSaveIsRequired();
}

void BuyingPoint::ClearSave() {
    if (!save) return;
    save->Reset();
    SaveController::MarkAsSaveIsRequired();
}

}  // namespace Brightwell::HarborFalcon
