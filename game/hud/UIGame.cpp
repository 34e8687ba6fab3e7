#include "game/hud/UIGame.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "framework/core/Collaborator.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/currencies/CurrenciesUIController.h"
#include "framework/currencies/CurrencyUI.h"
#include "framework/ui/CurrencyCloud.h"
#include "game/port/LevelController.h"
#include "game/progression/ExperienceController.h"

namespace Brightwell::HarborFalcon {

namespace {
engine::Ref<UIGame> g_instance;
Connection g_levelLoaded;

// The collect-all button's pick-ups pay through the screen's icon flight.
class RewardAnimation final : public IMoneyRewardAnimation {
public:
    void PlayMoneyRewardAnimation(std::function<void()> onComplete, std::int32_t count) override {
        UIGame::PlayMoneyRewardAnimation(std::move(onComplete), count);
    }
};
RewardAnimation g_rewardAnimation;

void PlayRewardAnimation(Currency::Type type, std::int32_t cloud, int icons, std::function<void()> onComplete) {
    CurrenciesUIController* counters = CurrenciesController::UIController();
    CurrencyUI* counter = counters ? counters->GetCurrencyUI(type) : nullptr;
    UIGame* page = UIGame::Instance();
    engine::RectTransform* source = page ? page->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    engine::RectTransform* target =
        counter && counter->icon ? counter->icon->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!target || !CurrencyCloud::GetCloud(cloud)) {
        if (onComplete) onComplete();
        return;
    }
    CurrencyCloud::SpawnCurrency(cloud, source, target, icons, "", std::move(onComplete));
}
}  // namespace

UIGame* UIGame::Instance() { return g_instance.Get(); }

engine::RectTransform* UIGame::FlyingTextParent() {
    UIGame* page = Instance();
    return page ? page->flyingTextParent.Get() : nullptr;
}

engine::RectTransform* UIGame::FlyingTarget() {
    UIGame* page = Instance();
    return page ? page->flyingTarget.Get() : nullptr;
}

void UIGame::PlayMoneyRewardAnimation(std::function<void()> onComplete, int objectsAmount) {
    const int icons = objectsAmount == -1 ? DEFAULT_REWARD_ICONS : std::clamp(objectsAmount, 1, DEFAULT_REWARD_ICONS);
    PlayRewardAnimation(Currency::Type::Money, CURRENCY_CLOUD_MONEY_HASH, icons, std::move(onComplete));
}

void UIGame::PlayGemRewardAnimation(int elementsAmount, std::function<void()> onComplete) {
    PlayRewardAnimation(Currency::Type::Gems, GEMS_CLOUD_MONEY_HASH, elementsAmount, std::move(onComplete));
}

void UIGame::Awake() {
    g_instance = this;
    Collaborator<IMoneyRewardAnimation>::Register(&g_rewardAnimation);
}

void UIGame::OnDestroy() {
    if (g_instance.Get() != this) return;
    g_instance = nullptr;
    Collaborator<IMoneyRewardAnimation>::Unregister(&g_rewardAnimation);
    g_levelLoaded.Disconnect();
}

void UIGame::Init() {
    if (ExperienceUIController* bar = experienceUIController.Get()) bar->Init(ExperienceController::Instance());
    // One listener whichever page was set up last, as there is one game page.
    g_levelLoaded = LevelController::OnGameLevelLoaded.Connect([] {
        if (UIGame* page = Instance()) page->OnLevelLoaded();
    });
}

void UIGame::Show() {}

// The game screen has no closing animation.
void UIGame::Hide() { DisableCanvas(); }

void UIGame::OnLevelLoaded() {
    if (ExperienceUIController* bar = experienceUIController.Get()) bar->UpdateUI(true);
}

}  // namespace Brightwell::HarborFalcon
