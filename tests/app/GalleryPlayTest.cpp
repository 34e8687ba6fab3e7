// The gallery in the running game, reached as a player reaches it: the main screen's shop
// button, then the shop's gallery button. Its tickets come from a video pack on the gallery's
// own page, watched through the desktop kit stand-in; the roulette then unlocks one of the
// page's items, and a real restart finds it still won.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/AssetRef.h"
#include "framework/ui/UIController.h"
#include "game/hud/UIGallery.h"
#include "game/hud/UIGame.h"
#include "game/hud/UIIAPShop.h"
#include "services/meta/DataBank.h"
#include "services/meta/store/UIStorePurchaseButton.h"
#include "tests/support/HeadlessGame.h"

namespace {

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using IAPShop::UIIAPShop;
using OrielGames::Internal::MetaSystems::AssetUnlockMode;
using OrielGames::Internal::MetaSystems::DataBank;
using OrielGames::Internal::MetaSystems::IGalleryUnlockableAssetUnlockCondition;
using OrielGames::Internal::MetaSystems::IPurchaseCustomAction;
using OrielGames::Internal::MetaSystems::UIStorePurchaseButton;

constexpr int kSecond = 60;

// An extra condition the test opens and closes.
class SwitchCondition final : public IGalleryUnlockableAssetUnlockCondition {
public:
    bool open = false;
    bool UseText() const override { return true; }
    std::string LockedText() const override { return "Reach the pier"; }
    bool UseIcon() const override { return false; }
    std::string LockedIcon() const override { return {}; }
    bool CanBeUnlocked() const override { return open; }
};

// A purchase the game's own way, instead of the store's.
class CountingPurchase final : public IPurchaseCustomAction {
public:
    std::vector<GalleryUnlockableAsset*> bought;
    void Execute(GalleryUnlockableAsset* asset) override { bought.push_back(asset); }
};

class GalleryPlayTest : public test_support::HeadlessGameTest {
protected:
    static bool Shown(const engine::GameObject* o) { return o && o->ActiveInHierarchy(); }
    static int Tickets() { return DataBank<int>::GetValue("Tickets"); }

    UIGallery& OpenGallery() {
        Tap(UIGame::Instance()->iapButtonRectTransform->GetComponent<engine::Button>());
        Frames(kSecond / 2);
        auto* shop = UIController::GetPage<UIIAPShop>();
        EXPECT_TRUE(shop && shop->IsPageDisplayed());
        Tap(shop->galleryButton.Get());
        Frames(2);
        UIGallery* gallery = UIGallery::Instance();
        EXPECT_NE(gallery, nullptr);
        EXPECT_TRUE(gallery->IsOpened());
        EXPECT_TRUE(Shown(gallery->screen.Get()));
        return *gallery;
    }
    static UIStorePurchaseButton& TicketsPack(UIGallery& gallery) {
        auto* pack = gallery.GetGameObject()->GetComponentInChildren<UIStorePurchaseButton>(true);
        EXPECT_NE(pack, nullptr);
        return *pack;
    }
    void WatchTicketsVideo(UIGallery& gallery) {
        Tap(TicketsPack(gallery).GetComponent<engine::Button>());
        Frames(kSecond * 6);
    }
    static std::vector<GalleryUnlockableAsset*> OnPage(UIGallery& gallery, AssetUnlockMode mode, bool unlocked) {
        std::vector<GalleryUnlockableAsset*> out;
        for (const auto& page : gallery.Pages())
            if (page && page->GetGameObject()->ActiveSelf())
                for (const auto& b : page->Buttons())
                    if (b->Item()->unlockMode == mode && b->Item()->IsUnlocked() == unlocked) out.push_back(b->Item());
        return out;
    }
};

// Two videos give five tickets; the roulette lights the page's locked items one after another,
// never the same twice in a row before its last step, and unlocks the one it stops on, which
// becomes the selection and costs the tickets; a restart finds the item, the selection and the
// raised cost where they were.
TEST_F(GalleryPlayTest, TheRouletteUnlocksAnItemPaidWithVideosAndItStaysUnlockedAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(Start());
    UIGallery* gallery = &OpenGallery();
    ASSERT_EQ(gallery->CategoryTabs().size(), 2u);
    EXPECT_TRUE(Shown(gallery->CategoryTabs()[0]->GetGameObject())) << "two categories: both tabs show";
    EXPECT_TRUE(gallery->CategoryTabs()[0]->IsOn());
    GalleryUnlockableType* crew = gallery->CurrentCategory();
    ASSERT_NE(crew, nullptr);
    EXPECT_EQ(crew->label, "船员");
    EXPECT_EQ(gallery->Pages().size(), 3u) << "one page per rarity of the crew";
    EXPECT_EQ(gallery->CurrentPage(), 0);
    EXPECT_EQ(gallery->CurrentRarity()->label, "普通");

    UIGalleryRandomUnlockButton* random = gallery->unlockRandomButton.Get();
    engine::Button* spin = random->button.Get();
    ASSERT_TRUE(Shown(random->GetGameObject()));
    EXPECT_EQ(random->costText->GetText(), "5");
    EXPECT_FALSE(spin->Interactable()) << "no tickets yet";
    const std::vector<GalleryUnlockableAsset*> locked = OnPage(*gallery, AssetUnlockMode::Random, false);
    ASSERT_EQ(locked.size(), 4u);

    WatchTicketsVideo(*gallery);
    EXPECT_EQ(Tickets(), 0) << "the pack takes two videos";
    WatchTicketsVideo(*gallery);
    ASSERT_EQ(Tickets(), 5);
    Frames(1);
    ASSERT_TRUE(spin->Interactable());

    Tap(spin);
    EXPECT_TRUE(gallery->IsRoulettePlaying());
    ASSERT_TRUE(Until([&] { return !gallery->IsRoulettePlaying(); }, kSecond * 15)) << "the roulette never stopped";
    Frames(1);
    const auto& steps = gallery->LastRoulette();
    ASSERT_EQ(steps.size(), 20u);
    for (std::size_t i = 1; i + 1 < steps.size(); ++i) EXPECT_NE(steps[i], steps[i - 1]) << "step " << i;
    const GalleryUnlockableAsset* won = steps.back();
    EXPECT_NE(std::find(locked.begin(), locked.end(), won), locked.end());
    EXPECT_TRUE(const_cast<GalleryUnlockableAsset*>(won)->IsUnlocked());
    EXPECT_EQ(OnPage(*gallery, AssetUnlockMode::Random, false).size(), 3u) << "exactly one item was unlocked";
    EXPECT_EQ(gallery->GetSelection(crew), won) << "the won item is worn";
    EXPECT_EQ(gallery->ButtonOf(won)->ShownPanel(), UIGalleryButton::SelectedPanel);
    EXPECT_FALSE(gallery->ButtonOf(won)->Highlighted());
    EXPECT_EQ(Tickets(), 0) << "the tickets paid for it";
    EXPECT_EQ(random->costText->GetText(), "10") << "the next one costs a step more";
    EXPECT_FALSE(spin->Interactable());
    const std::string wonName = won->Name();

    ASSERT_NO_FATAL_FAILURE(Start());
    gallery = &OpenGallery();
    crew = gallery->CurrentCategory();
    GalleryUnlockableAsset* again = nullptr;
    for (GalleryUnlockableAsset* item : crew->Items())
        if (item->Name() == wonName) again = item;
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsUnlocked()) << "the won item was lost in the restart";
    EXPECT_EQ(gallery->GetSelection(crew), again);
    EXPECT_EQ(OnPage(*gallery, AssetUnlockMode::Random, false).size(), 3u);
    EXPECT_EQ(gallery->unlockRandomButton->costText->GetText(), "10");
}

// A video item counts each watched video on its button and unlocks itself on the last one; the
// other rarities are one tab away, and the close button puts the shop back.
TEST_F(GalleryPlayTest, AVideoItemUnlocksOnItsLastVideoAndTheRarityTabsTurnThePages) {
    ASSERT_NO_FATAL_FAILURE(Start());
    UIGallery& gallery = OpenGallery();
    const std::vector<GalleryUnlockableAsset*> videos = OnPage(gallery, AssetUnlockMode::RewardVideo, false);
    ASSERT_EQ(videos.size(), 1u);
    GalleryUnlockableAsset* chef = videos.front();
    UIGalleryButton* button = gallery.ButtonOf(chef);
    EXPECT_EQ(button->ShownPanel(), UIGalleryButton::VideoLocked);
    EXPECT_EQ(button->rvCountText->GetText(), "0/2");
    Tap(button->button.Get());
    Frames(kSecond * 3);
    EXPECT_EQ(button->rvCountText->GetText(), "1/2");
    EXPECT_FALSE(chef->IsUnlocked());
    Tap(button->button.Get());
    Frames(kSecond * 3);
    EXPECT_TRUE(chef->IsUnlocked());
    EXPECT_EQ(gallery.GetSelection(gallery.CurrentCategory()), chef);
    EXPECT_EQ(button->ShownPanel(), UIGalleryButton::SelectedPanel);

    // The rare page, by its tab.
    UIGalleryTab* rare = nullptr;
    for (const auto& tab : gallery.RarityTabs())
        if (tab->Rarity && tab->Rarity->label == "稀有") rare = tab.Get();
    ASSERT_NE(rare, nullptr);
    engine::UISystem::UpdateLayout(World());
    const engine::Rect r = rare->GetComponent<engine::RectTransform>()->ScreenRect();
    engine::Input::InjectPointerDown({r.x + r.width / 2, r.y + r.height / 2});
    Frames(1);
    engine::Input::InjectPointerUp({r.x + r.width / 2, r.y + r.height / 2});
    Frames(1);
    EXPECT_EQ(gallery.CurrentPage(), 1);
    EXPECT_EQ(gallery.CurrentRarity()->label, "稀有");
    EXPECT_TRUE(rare->IsOn());
    EXPECT_EQ(gallery.unlockRandomButton->costText->GetText(), "10");

    Tap(gallery.closeButton.Get());
    EXPECT_FALSE(gallery.IsOpened());
    EXPECT_FALSE(Shown(gallery.screen.Get()));
    EXPECT_TRUE(UIController::GetPage<UIIAPShop>()->IsPageDisplayed());
}

// An item behind an extra condition: a price item shows the blocked panel instead of its price,
// the subscription item keeps its panel but cannot be tapped; once the condition holds, a tap on
// the subscription item runs its own purchase and never the store's.
TEST_F(GalleryPlayTest, AnExtraConditionBlocksItemsAndACustomPurchaseReplacesTheStore) {
    ASSERT_NO_FATAL_FAILURE(Start());
    UIGallery& gallery = OpenGallery();
    std::vector<GalleryUnlockableAsset*> priced;
    GalleryUnlockableAsset* admiral = nullptr;
    for (GalleryUnlockableAsset* item : gallery.CurrentCategory()->Items()) {
        if (item->CanUnlockBySubscription()) admiral = item;
        if (item->CanUnlockByPrice() && !item->IsUnlocked()) priced.push_back(item);
    }
    ASSERT_FALSE(priced.empty());
    ASSERT_NE(admiral, nullptr);

    auto condition = std::make_shared<SwitchCondition>();
    auto purchase = std::make_shared<CountingPurchase>();
    // The items are the game's loaded data: they go back as authored for the tests after this.
    struct Restore {
        std::vector<GalleryUnlockableAsset*> items;
        ~Restore() {
            for (GalleryUnlockableAsset* item : items) {
                item->isUsingCustomUnlockCondition = item->useCustomPurchaseAction = false;
                item->_unlockCondition = {};
                item->_purchaseCustomAction = {};
            }
        }
    } restore{{priced.front(), admiral}};
    for (GalleryUnlockableAsset* item : {priced.front(), admiral}) {
        item->isUsingCustomUnlockCondition = true;
        item->_unlockCondition = engine::AssetRef<IGalleryUnlockableAssetUnlockCondition>("test", condition);
    }
    admiral->useCustomPurchaseAction = true;
    admiral->_purchaseCustomAction = engine::AssetRef<IPurchaseCustomAction>("test", purchase);
    Frames(1);
    EXPECT_EQ(gallery.ButtonOf(priced.front())->ShownPanel(), UIGalleryButton::Blocked);

    // The epic page, by its tab.
    UIGalleryTab* epic = nullptr;
    for (const auto& tab : gallery.RarityTabs())
        if (tab->Rarity && tab->Rarity == admiral->Rarity()) epic = tab.Get();
    ASSERT_NE(epic, nullptr);
    TapRect(epic->GetComponent<engine::RectTransform>());
    UIGalleryButton* vip = gallery.ButtonOf(admiral);
    ASSERT_TRUE(vip && Shown(vip->GetGameObject()));
    EXPECT_EQ(vip->ShownPanel(), UIGalleryButton::VipLocked);
    EXPECT_FALSE(vip->button->Interactable());
    Tap(vip->button.Get());
    EXPECT_TRUE(purchase->bought.empty()) << "a blocked item was bought";

    condition->open = true;
    Frames(1);
    EXPECT_TRUE(vip->button->Interactable());
    Tap(vip->button.Get());
    ASSERT_EQ(purchase->bought.size(), 1u);
    EXPECT_EQ(purchase->bought.front(), admiral);
    EXPECT_FALSE(admiral->IsUnlocked()) << "the store was asked as well";
    EXPECT_FALSE(admiral->subscriptionData.Get()->IsPurchased());
    EXPECT_EQ(gallery.ButtonOf(priced.front())->ShownPanel(), UIGalleryButton::PriceLocked)
        << "the condition holds: the price shows again";
}

}  // namespace
