#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/audio/AudioCaseCustom.h"
#include "framework/currencies/CurrenciesController.h"
#include "framework/ui/FloatingJoystick.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/PlayerPaymentEffects.h"
#include "game/port/LevelController.h"
#include "game/port/UpgradePurchaseZoneBehavior.h"
#include "game/progression/UpgradeType.h"
#include "tests/support/HeadlessGame.h"

// The first level played the way a person plays it: a thumb on the screen steers the player into
// the purchase zone on offer, the player stands still and pays for the stage; a payment left
// half-done is still there after a restart.
namespace {

namespace fs = std::filesystem;
using Brightwell::CurrenciesController;
using Brightwell::Currency;
using Brightwell::FloatingJoystick;
using Brightwell::HarborFalcon::LevelController;
using Brightwell::HarborFalcon::PlayerBehavior;
using Brightwell::HarborFalcon::UpgradePurchaseZoneBehavior;
using Brightwell::HarborFalcon::UpgradeType;
using engine::Vector2;
using engine::Vector3;

class PurchaseWalkTest : public test_support::HeadlessGameTest {
protected:
    // Steps frames one by one, noting every frame's change of money while `payments_` listens.
    void Frames(int n) override {
        for (int i = 0; i < n; ++i) {
            const int before = CurrenciesController::Get(Currency::Type::Money);
            game_->RunHeadless(1);
            const int after = CurrenciesController::Get(Currency::Type::Money);
            if (listening_ && after != before) payments_.push_back(before - after);
        }
    }

    // The zones on offer: switched on by the progression, not yet bought.
    std::vector<UpgradePurchaseZoneBehavior*> OnOffer() {
        std::vector<UpgradePurchaseZoneBehavior*> zones;
        game_->World().FindAll([&](engine::GameObject* o) {
            for (auto* z : o->GetComponents<UpgradePurchaseZoneBehavior>())
                if (z->IsBuyingPointActivated() && !z->IsFinished()) zones.push_back(z);
            return false;
        });
        return zones;
    }

    // Walks into each free stage on offer in turn (the first dock's opening steps) and returns
    // the first zone that asks for money.
    UpgradePurchaseZoneBehavior* FirstPricedZone() {
        for (int step = 0; step < 10; ++step) {
            std::vector<UpgradePurchaseZoneBehavior*> zones = OnOffer();
            if (zones.empty()) return nullptr;
            UpgradePurchaseZoneBehavior* zone = zones.front();
            if (zone->AmountLeft() > 0) return zone;
            const int level = zone->NextLevel();
            const UpgradeType type = zone->Type();
            WalkInto(*zone);
            // A free stage completes in the first frame the player stands armed in it (0.5 s).
            Frames(40);
            EXPECT_TRUE(zone->NextLevel() > level || zone->IsFinished())
                << "the free stage " << static_cast<int>(type) << " was not bought";
            Frames(60);  // the next zone comes up
        }
        return nullptr;
    }

    void WalkInto(const UpgradePurchaseZoneBehavior& zone) { WalkTo(zone.GetTransform()->Position()); }

    bool listening_ = false;
    std::vector<int> payments_;
};

TEST_F(PurchaseWalkTest, StandingInTheZoneOnOfferPaysForItsStageSliceBySlice) {
    Start();
    ASSERT_FALSE(OnOffer().empty()) << "the first dock offers its first stage";
    UpgradePurchaseZoneBehavior* zone = FirstPricedZone();
    ASSERT_NE(zone, nullptr) << "no stage that costs money came up";
    const UpgradeType type = zone->Type();
    const int level = zone->NextLevel();
    const int cost = zone->AmountLeft();
    // Earnings come from the docks; here the purse is filled so the stage can be paid in full.
    CurrenciesController::Set(Currency::Type::Money, cost + 7);

    listening_ = true;
    WalkInto(*zone);
    const int slice = std::max(1, static_cast<int>(std::ceil(cost / 50.0)));
    for (int i = 0; i < 60 * 10 && zone->NextLevel() == level; ++i) Frames(1);
    listening_ = false;
    const std::vector<int>& paid = payments_;
    EXPECT_GT(zone->NextLevel(), level) << "the stage was bought";
    EXPECT_EQ(CurrenciesController::Get(Currency::Type::Money), 7);
    ASSERT_FALSE(paid.empty());
    for (size_t i = 0; i + 1 < paid.size(); ++i) EXPECT_EQ(paid[i], slice) << "payment " << i;
    EXPECT_EQ(paid.back(), cost - slice * static_cast<int>(paid.size() - 1));

    // Bought, the progression moves on: another zone is offered in its place.
    Frames(120);
    const std::vector<UpgradePurchaseZoneBehavior*> next = OnOffer();
    EXPECT_TRUE(std::any_of(next.begin(), next.end(), [&](auto* z) { return z != zone || z->NextLevel() > level; }))
        << "nothing offered after stage " << level << " of " << static_cast<int>(type);
}

// Paying for a stage by standing in its zone: every payment flies one coin into the zone, and the
// spending sound, at most one every 0.09 s on the player's own sources, climbs in pitch from 1.
TEST_F(PurchaseWalkTest, EachPaymentFliesOneCoinAndTheSpendingSoundRisesInPitch) {
    Start();
    UpgradePurchaseZoneBehavior* zone = FirstPricedZone();
    ASSERT_NE(zone, nullptr);
    const int level = zone->NextLevel();
    CurrenciesController::Set(Currency::Type::Money, zone->AmountLeft());
    auto* effects =
        PlayerBehavior::Instance()->GetGameObject()->GetComponent<Brightwell::HarborFalcon::PlayerPaymentEffects>();
    ASSERT_NE(effects, nullptr) << "the player's payments have no effects";
    ASSERT_NE(effects->Audio(), nullptr);
    const int coins = effects->Particles()->SpawnedCount();

    // A sound is heard on a source that starts playing, or plays on at a new pitch.
    const auto& sources = effects->Audio()->Sources().Sources();
    std::vector<std::pair<bool, float>> was(sources.size(), {false, 0.0f});
    std::vector<float> heard;
    listening_ = true;
    WalkInto(*zone);
    for (int i = 0; i < 60 * 10 && zone->NextLevel() == level; ++i) {
        Frames(1);
        for (size_t s = 0; s < sources.size(); ++s) {
            const engine::AudioSource* source = sources[s] ? sources[s]->Source() : nullptr;
            if (!source) continue;
            const std::pair<bool, float> now{source->IsPlaying(), source->Pitch()};
            if (now.first && (!was[s].first || now.second != was[s].second)) heard.push_back(now.second);
            was[s] = now;
        }
    }
    listening_ = false;
    ASSERT_GT(zone->NextLevel(), level) << "the stage was bought";
    ASSERT_GE(payments_.size(), 10u);
    EXPECT_EQ(effects->Particles()->SpawnedCount() - coins, static_cast<int>(payments_.size()))
        << "one coin per payment";
    // Payments every frame, sounds every sixth frame (0.1 s): the pitch climbs by a tenth each.
    ASSERT_GE(heard.size(), payments_.size() / 7);
    EXPECT_LE(heard.size(), payments_.size() / 5 + 1);
    EXPECT_FLOAT_EQ(heard.front(), 1.0f);
    for (size_t i = 1; i < heard.size(); ++i) EXPECT_NEAR(heard[i] - heard[i - 1], 0.1f, 1e-4f) << "sound " << i;
}

TEST_F(PurchaseWalkTest, HalfAPaymentSurvivesARestart) {
    Start();
    UpgradePurchaseZoneBehavior* zone = FirstPricedZone();
    ASSERT_NE(zone, nullptr);
    const UpgradeType type = zone->Type();
    const int level = zone->NextLevel();
    const int cost = zone->AmountLeft();
    CurrenciesController::Set(Currency::Type::Money, cost / 2);
    WalkInto(*zone);
    Frames(60 * 3);  // pays until the purse is empty
    EXPECT_EQ(CurrenciesController::Get(Currency::Type::Money), 0);
    EXPECT_EQ(zone->AmountSpent(), cost / 2);
    EXPECT_EQ(zone->NextLevel(), level);
    Start();  // a restart
    UpgradePurchaseZoneBehavior* again = nullptr;
    for (UpgradePurchaseZoneBehavior* z : OnOffer())
        if (z->Type() == type) again = z;
    ASSERT_NE(again, nullptr) << "the half-paid stage is on offer again";
    EXPECT_EQ(again->NextLevel(), level);
    EXPECT_EQ(again->AmountSpent(), cost / 2);
    EXPECT_EQ(again->AmountLeft(), cost - cost / 2);
}

}  // namespace
