#pragma once

// Fakes of the interfaces the port asks, for the tests that watch what the port asks of them.
// Each answers as its test sets it; register one with test_support::Answering.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "game/port/IDockTutorials.h"
#include "game/port/INavigationArrows.h"
#include "game/port/IOfflineIncome.h"
#include "game/port/IPlayerUpgradesWindow.h"
#include "game/port/IPortFloatingTexts.h"
#include "game/port/IPremiumUpgradeWindow.h"
#include "game/port/ITutorialProgress.h"
#include "game/port/IWorkersRush.h"

namespace port_test {

using Brightwell::HarborFalcon::BaseUpgrade;
using Brightwell::HarborFalcon::ContainerUpgrade;
using Brightwell::HarborFalcon::MarketPlaceBehavior;
using Brightwell::HarborFalcon::PierBehavior;
using Brightwell::HarborFalcon::ResourceData;
using Brightwell::HarborFalcon::RewardedVideoPurchaseZoneBehaviour;
using Brightwell::HarborFalcon::StallUpgrade;
using Brightwell::HarborFalcon::UpgradeType;

// Writes down the tutorials the docks start, by identifier.
class RecordingDockTutorials final : public Brightwell::HarborFalcon::IDockTutorials {
public:
    // Held by reference, so the vector must outlive this object. Identifiers are appended in call
    // order, repeats included, and the pier is not recorded.
    explicit RecordingDockTutorials(std::vector<int>& started) : started_(started) {}
    void StartTutorial(PierBehavior&, std::int32_t id) override { started_.push_back(id); }

private:
    std::vector<int>& started_;
};

// Each spawn goes to the callback of its kind and is dropped when that one is empty. The check
// matters because calling an empty std::function throws.
struct FakeFloatingTexts final : Brightwell::HarborFalcon::IPortFloatingTexts {
    std::function<void()> unload;
    std::function<void(const ContainerUpgrade&, engine::Vector3)> container;
    std::function<void(const StallUpgrade&, engine::Vector3)> stall;
    std::function<void(MarketPlaceBehavior::UpgradeText, engine::Vector3)> market;

    void Unload() override {
        if (unload) unload();
    }
    void SpawnContainerUpgradeText(const ContainerUpgrade& upgrade, engine::Vector3 at) override {
        if (container) container(upgrade, at);
    }
    void SpawnStallUpgradeText(const StallUpgrade& upgrade, engine::Vector3 at) override {
        if (stall) stall(upgrade, at);
    }
    void SpawnMarketUpgradeText(MarketPlaceBehavior::UpgradeText text, engine::Vector3 at) override {
        if (market) market(text, at);
    }
};

struct FakeNavigationArrows final : Brightwell::HarborFalcon::INavigationArrows {
    std::function<std::function<void()>(engine::Transform*, engine::Vector3)> create;
    std::function<void()> CreateLineArrow(engine::Transform* from, engine::Vector3 to) override {
        // Without a callback the caller gets an empty function back, which it has to test before
        // calling.
        return create ? create(from, to) : std::function<void()>();
    }
};

// Init and resource updates leave the flag alone, so the answer is what the test last set, the
// same for each pier.
struct FakeWorkersRush final : Brightwell::HarborFalcon::IWorkersRush {
    bool active = false;
    void Init(PierBehavior&) override {}
    bool IsActive(const PierBehavior&) const override { return active; }
    void OnResourceUpdate(PierBehavior&, const ResourceData*) override {}
};

struct FakeTutorialProgress final : Brightwell::HarborFalcon::ITutorialProgress {
    std::function<bool(std::int32_t)> finished;
    // With no callback the && stops early and each tutorial counts as unfinished.
    bool IsTutorialFinished(std::int32_t id) override { return finished && finished(id); }
};

struct FakeOfflineIncome final : Brightwell::HarborFalcon::IOfflineIncome {
    std::function<void()> show;
    void ShowIfNeeded() override {
        if (show) show();
    }
};

// Shows and tutorials are recorded apart, so the order between the two kinds of call is lost.
struct CountingPlayerUpgradesWindow final : Brightwell::HarborFalcon::IPlayerUpgradesWindow {
    int shown = 0;
    std::vector<UpgradeType> tutorials;
    void Show() override { ++shown; }
    void SetTutorial(UpgradeType type) override { tutorials.push_back(type); }
};

// The zone and the upgrade are dropped: a test learns how often the window was shown, not for
// what.
struct CountingPremiumUpgradeWindow final : Brightwell::HarborFalcon::IPremiumUpgradeWindow {
    int shown = 0;
    void Show(RewardedVideoPurchaseZoneBehaviour&, BaseUpgrade&) override { ++shown; }
};

}  // namespace port_test
