// The meta store's wallet and its subscription in the running game, on the authored catalogue:
// a ticket pack flies into its wallet and is kept; a bought subscription period is recorded for
// good, and its buttons say so.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Assets.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIController.h"
#include "services/meta/store/DummyStore.h"
#include "services/meta/store/MetaServices.h"
#include "services/meta/store/StoreProducts.h"
#include "services/meta/subscriptions/Subscriptions.h"
#include "services/meta/wallet/WalletManager.h"
#include "tests/support/HeadlessGame.h"

namespace {

using namespace OrielGames::Internal::MetaSystems;

// Frames per second of play. The partial seconds below multiply before dividing, so kSecond * 4 /
// 10 is 240 / 10 = 24 frames; dividing first would make it 0 in integer arithmetic.
constexpr int kSecond = 60;
constexpr const char* kTickets = "MetaSystems/currencies/Tickets.json";
constexpr const char* kPass = "MetaSystems/subscriptions/HarborPass.json";

class MetaWalletAndSubscriptionTest : public test_support::HeadlessGameTest {
protected:
    // Loads by path on each call, so a test that restarts the game asks again afterwards instead
    // of reading through the pointer it took before the restart.
    static std::shared_ptr<CurrencyData> Tickets() { return engine::Assets::Load<CurrencyData>(kTickets); }
    static std::shared_ptr<SubscriptionData> Pass() { return engine::Assets::Load<SubscriptionData>(kPass); }
    // A sender in the middle of the screen.
    UISendToWallet* Sender() {
        engine::GameObject* o =
            World().CreateGameObject("Sender", Brightwell::UIController::MainCanvas()->GetGameObject()->GetTransform());
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({100, 100});
        return o->AddComponent<UISendToWallet>();
    }
    // One period's button, its label authored with the price's place.
    SubscriptionButton* PeriodButton(SubscriptionButtonType type) {
        // Created without a canvas parent, unlike the sender: the test calls Buy() directly and
        // never taps these buttons on screen.
        engine::GameObject* o = World().CreateGameObject("Period");
        auto* b = o->AddComponent<SubscriptionButton>();
        // The type and both component references are set before the test calls Initialize(), which
        // fills the {0} of the label: "{0} 每期" reads "¥3.00 每期" for the weekly period.
        b->type = type;
        b->button = o->AddComponent<engine::Button>();
        b->text = o->AddComponent<engine::Text>();
        b->text->SetText("{0} 每期");
        return b;
    }
};

TEST_F(MetaWalletAndSubscriptionTest, AGrantFliesIntoItsWalletIsCreditedOnceAndKept) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto tickets = Tickets();
    ASSERT_NE(WalletManager::GetWallet(tickets.get()), nullptr);
    EXPECT_FALSE(WalletManager::IsWalletVisible(tickets.get())) << "the tickets' wallet starts hidden";
    WalletManager::ShowWallet(tickets.get(), true);
    ASSERT_TRUE(WalletManager::IsWalletVisible(tickets.get()));
    CurrencyWallet* wallet = WalletManager::GetWallet(tickets.get());

    // Later amounts are checked relative to this balance, so the test does not depend on what the
    // tickets start with.
    const int start = tickets->Value();
    bool over = false;
    // The callback writes to a local by reference, so the test has to run enough frames for it to
    // fire before leaving this scope.
    Sender()->Send(tickets.get(), 250, [&] { over = true; });
    Frames(2);
    EXPECT_EQ(wallet->FlyingIcons(), 100) << "at most a hundred icons";
    // With the two frames above this reaches frame 26, still before the credit; the next 12 frames
    // reach 38. The credit must therefore land between about 0.43 and 0.63 seconds after sending.
    Frames(kSecond * 4 / 10);
    EXPECT_EQ(tickets->Value(), start) << "nothing is credited while the icons burst";
    Frames(kSecond * 2 / 10);
    EXPECT_EQ(tickets->Value(), start + 250) << "one credit when the floating ends";
    // The full amount is already in the balance and the label while icons are still travelling.
    // The callback marks the end of the flight, not the credit.
    EXPECT_GT(wallet->FlyingIcons(), 0);
    EXPECT_EQ(wallet->currencyAmount->GetText(), std::to_string(start + 250));
    EXPECT_FALSE(over);
    Frames(kSecond * 3);
    EXPECT_EQ(wallet->FlyingIcons(), 0);
    EXPECT_TRUE(over);

    // A pack bought with a sender flies in; one applied without (a restore) lands at once.
    UISendToWallet* sender = Sender();
    auto pack = engine::Assets::Load<IAPShop::RewardTicketsStoreProduct>("MetaSystems/products/TicketsPack.json");
    ASSERT_NE(pack, nullptr);
    pack->Apply(sender);
    Frames(2);
    // One icon per ticket here, which can hold only while the authored amount is no more than the
    // cap of one hundred.
    EXPECT_EQ(wallet->FlyingIcons(), pack->amount);
    Frames(kSecond * 3);
    // No frames run between this call and the check, so the credit has to happen inside Apply().
    // The total is the first 250 plus the pack twice, once flown and once direct.
    pack->Apply(nullptr);
    EXPECT_EQ(tickets->Value(), start + 250 + 2 * pack->amount);

    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Tickets()->Value(), start + 250 + 2 * pack->amount);
}

TEST_F(MetaWalletAndSubscriptionTest, ABoughtPeriodIsRecordedForGoodAndEveryPeriodButtonSaysSo) {
    ASSERT_NO_FATAL_FAILURE(Start());
    IStoreImplementation* store = MetaServices::Store();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->IsInitialised()) << "the services start the store";
    const auto pass = Pass();
    ASSERT_TRUE(pass->IsInitialized());
    EXPECT_FALSE(pass->IsPurchased());

    SubscriptionButton* weekly = PeriodButton(SubscriptionButtonType::Weekly);
    SubscriptionButton* monthly = PeriodButton(SubscriptionButtonType::Monthly);
    SubscriptionButton* yearly = PeriodButton(SubscriptionButtonType::Yearly);
    for (SubscriptionButton* b : {weekly, monthly, yearly}) b->Initialize(pass.get());
    EXPECT_EQ(weekly->text->GetText(), "¥3.00 每期");
    EXPECT_EQ(yearly->text->GetText(), "¥88.00 每期");
    EXPECT_TRUE(monthly->button->Interactable());
    int purchased = 0;
    auto heard = pass->Purchased.Connect([&] { ++purchased; });

    monthly->Buy();
    EXPECT_EQ(purchased, 1);
    EXPECT_TRUE(pass->IsPurchased());
    // None of the buttons is initialized again after the purchase, so the weekly and yearly ones
    // must react to a period bought through the monthly one.
    for (SubscriptionButton* b : {weekly, monthly, yearly}) EXPECT_FALSE(b->button->Interactable()) << b->ProductId();
    EXPECT_FALSE(store->CanBuySubscription(pass->WeeklySubscriptionId())) << "any period makes it active";
    // Buying again records nothing new and raises no purchase.
    monthly->Buy();
    // The direct call gets past the disabled button, so it is the purchase path itself that has to
    // refuse the repeat.
    EXPECT_EQ(purchased, 1);

    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(Pass()->IsPurchased());
    // Only the monthly period was bought, yet the yearly id reads as active after the restart: the
    // rule that one period covers the others holds for the saved record too.
    EXPECT_TRUE(MetaServices::Store()->IsSubscriptionActive(Pass()->YearlySubscriptionId()));
}

// The local store's catalogue rules, on the authored entries.
TEST_F(MetaWalletAndSubscriptionTest, TheLocalStoreRecordsOnlyOneTimeProducts) {
    ASSERT_NO_FATAL_FAILURE(Start());
    IStoreImplementation* store = MetaServices::Store();
    ASSERT_NE(store, nullptr);
    const struct {
        const char* id;
        bool recorded;  // reads as purchased once bought
    } cases[] = {
        {"com.orielgames.purchases.characterspack", true},
        {"com.orielgames.purchases.harborcrown.gempack1", false},
        {"com.orielgames.purchases.not.in.the.catalogue", false},
    };
    for (const auto& c : cases) {
        int succeeded = 0;
        // Counts only events carrying this case's id, so a success reported for another product
        // would not satisfy the check.
        auto heard =
            store->OnPurchaseSuccessForProduct.Connect([&](const std::string& id) { succeeded += id == c.id; });
        // A product counts as known when the catalogue gives it a non-empty name; the expectations
        // below follow from that.
        const bool known = !store->GetProductName(c.id).empty();
        EXPECT_EQ(store->CanBuyProduct(c.id), known) << c.id;
        store->PurchaseProduct(c.id);
        EXPECT_EQ(succeeded, known ? 1 : 0) << c.id;
        EXPECT_EQ(store->IsProductPurchased(c.id), c.recorded) << c.id;
        // The characters pack gives true && !true, so it cannot be bought twice; the gem pack
        // gives true && !false and stays on sale; the unknown id stays unavailable.
        EXPECT_EQ(store->CanBuyProduct(c.id), known && !c.recorded) << c.id;
    }
}

}  // namespace
