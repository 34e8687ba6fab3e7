/*
 * Runs a shop panel where watched videos add up to a weekly pass, and the pass then lets the day's
 * gems be claimed. The video count lives in the player prefs and the pass in WeekManager; the
 * panel keeps no copy and reads both again at each redraw. PayClick either claims or opens a
 * video, whose result comes back through OnVideo, while Refresh redraws once a second after a pass
 * is found.
 */
#include "game/hud/IAPShopWeek.h"

#include <fmt/format.h>

#include "bridge/kptool/AdManager.h"
#include "bridge/panels/VideoIcons.h"
#include "bridge/prefs/KpPlayerPrefs.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/hud/UIGame.h"
#include "services/meta/shop/WeekManager.h"

namespace IAPShop {

namespace {

void Show(engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

bool PassActive() {
    WeekManager* pass = WeekManager::Instance();
    return pass && pass->WeekPurchase();
}

}  // namespace

std::int32_t IAPShopWeek::LocalAd() const { return KpPlayerPrefs::GetInt(PrefsName, 0); }
void IAPShopWeek::SetLocalAd(std::int32_t count) const { KpPlayerPrefs::SetInt(PrefsName, count); }

void IAPShopWeek::Start() {
    engine::Button* button = payButton.Get();
    if (!button) return;
    // Only when the pass's video is there as the panel comes up.
    button->GetGameObject()->SetActive(KPTOOL::AdManager::Instance().IsAdReady(KPTOOL::ADNAME::sign_mfzs));
    // The listener holds a Ref instead of `this`, so a click arriving after the panel is gone
    // finds null and does nothing.
    engine::Ref<IAPShopWeek> self(this);
    clickId_ = button->onClick.AddListener([self] {
        if (IAPShopWeek* panel = self.Get()) panel->PayClick();
    });
}

void IAPShopWeek::OnDestroy() {
    // An id of 0 means Start returned before adding a listener.
    if (engine::Button* b = payButton.Get(); b && clickId_) b->onClick.RemoveListener(clickId_);
}

void IAPShopWeek::OnEnable() {
    StartRoutine(Refresh());
    // Refresh writes nothing until there is a pass, so the idle text has to be set here.
    if (!PassActive())
        if (engine::Text* t = timeText.Get()) t->SetText(kIdleText);
    UpdateAdText();
    UpdatePay();
}

void IAPShopWeek::PayClick() {
    if (PassActive()) {
        // The panel follows within a second through the refresh.
        if (WeekManager* pass = WeekManager::Instance()) pass->ClaimTodaysGems();
        return;
    }
    engine::Ref<IAPShopWeek> self(this);
    KPTOOL::AdManager::Instance().OpenAd(KPTOOL::ADNAME::sign_mfzs, [self](bool success) {
        if (IAPShopWeek* panel = self.Get()) panel->OnVideo(success);
    });
}

void IAPShopWeek::OnVideo(bool success) {
    if (!success) return;
    SetLocalAd(LocalAd() + 1);
    // With AdMax at 3, the third successful video brings the count from 2 to 3 and buys the pass.
    // The count then returns to 0 for the next purchase, and UpdatePay follows Buy because it
    // reads the pass.
    if (AdState()) {
        if (WeekManager* pass = WeekManager::Instance()) pass->Buy();
        // The collect-all-money button drops its video icon while the pass lasts.
        if (Brightwell::HarborFalcon::UIGame* game = Brightwell::HarborFalcon::UIGame::Instance())
            game->UpdateCoinText();
        SetLocalAd(0);
        UpdatePay();
    }
    UpdateAdText();
}

void IAPShopWeek::UpdateAdText() {
    // The bridge's video mark is an inline sprite tag; the label cannot draw one, so the mark
    // is an icon of its own, shown while the bridge's switch is on.
    if (engine::Text* t = adText.Get()) t->SetText(fmt::format("购买({}/{})", LocalAd(), AdMax));
    Show(adIcon, !KPTOOL::IsAdVidieoManager::AdCoinText().empty());
}

void IAPShopWeek::UpdatePay() {
    const bool active = PassActive();
    WeekManager* pass = WeekManager::Instance();
    const bool claimed = pass && pass->WeekGemState();
    // Exactly one of the three shows: the price without a pass, the gems while today's are
    // unclaimed, the purchased mark afterwards.
    if (engine::Text* t = adText.Get()) t->GetGameObject()->SetActive(!active);
    Show(gemObj, active && !claimed);
    Show(purchasedObj, active && claimed);
}

std::string IAPShopWeek::TimeLeftText(std::int64_t leftMs) {
    // Seconds are dropped: 604799999 ms is 10079 minutes, which gives 6 days, 167 % 24 = 23 hours
    // and 59 minutes. Zero or less reads as all zeros.
    const std::int64_t minutes = leftMs > 0 ? leftMs / 60000 : 0;
    return fmt::format("剩余: {:02d}天 {:02d}时 {:02d}分", minutes / (60 * 24), minutes / 60 % 24, minutes % 60);
}

engine::Routine IAPShopWeek::Refresh() {
    co_await engine::Wait::Until([] { return PassActive(); });
    // The loop outlasts the pass: when it runs out, the idle text and the price come back on the
    // next round.
    for (;;) {
        co_await engine::Wait::RealSeconds(1);
        WeekManager* pass = WeekManager::Instance();
        const bool active = pass && pass->WeekPurchase();
        if (engine::Text* t = timeText.Get()) t->SetText(active ? TimeLeftText(pass->WeekTimeMs()) : kIdleText);
        UpdatePay();
    }
}

void RegisterWeekPanelComponents() { engine::ComponentRegistry::Register<IAPShopWeek>("IAPShopWeek"); }

}  // namespace IAPShop
