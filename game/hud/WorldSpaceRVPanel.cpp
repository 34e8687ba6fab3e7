#include "game/hud/WorldSpaceRVPanel.h"

#include <fmt/format.h>

#include "bridge/kptool/AdManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/currencies/CurrenciesController.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsController.h"

namespace Brightwell::HarborFalcon {

void WorldSpaceRVPanel::Awake() {
    if (engine::Button* b = adButton.Get()) b->onClick.AddListener([this] { OnAdButtonClicked(); });
    if (engine::Button* b = gemButton.Get()) b->onClick.AddListener([this] { OnGemsButtonClicked(); });
    ResetUI();
}

void WorldSpaceRVPanel::LateUpdate() {
    // Faces the way the camera looks, so it reads flat from any angle.
    if (engine::Camera* cam = engine::Camera::Main()) GetTransform()->SetForward(cam->GetTransform()->Forward());
}

void WorldSpaceRVPanel::ResetUI() {
    open = false;
    ++showing;
    if (engine::GameObject* g = buttons.Get()) g->SetActive(false);
}

void WorldSpaceRVPanel::InitRVInfo(const std::string& info) {
    if (engine::Text* t = infoText.Get()) t->SetText(info);
    GetGameObject()->SetActive(true);
}

void WorldSpaceRVPanel::Show(const std::string& name, std::int32_t price) {
    rewardName = name;
    gems = price;
    open = true;
    ++showing;
    GetGameObject()->SetActive(true);
    if (engine::GameObject* g = buttons.Get()) g->SetActive(true);
    if (engine::Text* t = gemsCountText.Get()) t->SetText(fmt::format("x{}", gems));
    if (engine::Button* b = gemButton.Get()) b->GetGameObject()->SetActive(true);
    // The video button only when the kit has the advert of this reward.
    if (engine::Button* b = adButton.Get())
        b->GetGameObject()->SetActive(KPTOOL::AdManager::Instance().IsAdReady(KPTOOL::AdManager::AdName(rewardName)));
}

void WorldSpaceRVPanel::Hide(bool completely) {
    open = false;
    ++showing;
    if (engine::GameObject* g = buttons.Get()) g->SetActive(false);
    if (completely) GetGameObject()->SetActive(false);
}

bool WorldSpaceRVPanel::IsAdButtonShown() const {
    const engine::Button* b = adButton.Get();
    return open && b && b->GetGameObject()->ActiveInHierarchy();
}

void WorldSpaceRVPanel::OnAdButtonClicked() {
    // The facade drops requests while a video is out; the panel checks too, so a reward it
    // grants comes from the one video it asked for.
    if (!open || AdsManager::IsRewardedVideoShowing()) return;
    const std::uint32_t asked = showing;
    AdsManager::RewardedVideoName = rewardName;
    engine::Ref<engine::GameObject> self(GetGameObject());
    AdsManager::ShowRewardBasedVideo(
        [this, self, asked](bool rewarded) {
            // A panel closed (or gone) while the video ran grants nothing.
            if (self.Get() && rewarded && asked == showing) Grant();
        },
        true);
}

void WorldSpaceRVPanel::OnGemsButtonClicked() {
    if (!open) return;
    if (!CurrenciesController::HasAmount(Currency::Type::Gems, gems)) return;
    CurrenciesController::Substract(Currency::Type::Gems, gems, true);
    AnalyticsController::OnMoneySpent(Currency::Type::Gems, static_cast<float>(gems), rewardName, "0");
    Grant();
}

void WorldSpaceRVPanel::Grant() { OnRewardGranted.Raise(); }

}  // namespace Brightwell::HarborFalcon
