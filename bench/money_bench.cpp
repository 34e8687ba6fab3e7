// Money feedback at its busiest: a stack of 200 bills bursting (with their hand-over to the screen
// bills), while 500 floating texts and currency-cloud icons are in flight, one 1/60 s frame of
// the world at a time. Effects that end are started again between frames, outside the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/AssetRef.h"
#include "engine/ui/RectTransform.h"
#include "framework/tween/Tween.h"
#include "framework/ui/CurrencyCloud.h"
#include "game/economy/MoneyStackExplosionBehavior.h"
#include "game/economy/MoneyUIManager.h"
#include "game/hud/FloatingTextController.h"
#include "game/session/GameRegistry.h"

namespace {

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::GameObject;
using engine::Vector3;

constexpr int kBills = 200;
constexpr int kTexts = 250;
constexpr int kIcons = 250;
constexpr float kFrame = 1.0f / 60.0f;

// Owns one world and the effects running in it. The constructor sets everything up and starts the
// first round, and Refill then has to run between steps to keep the load up. Part of the state
// lives behind static calls (Tween, MoneyUIManager, CurrencyCloud), so the destructor has to clear
// it as well.
struct Scene {
    engine::World world;
    MoneyStackExplosionBehavior* burst = nullptr;
    FloatingTextController* texts = nullptr;
    CurrencyCloud cloud;
    engine::RectTransform* source = nullptr;
    engine::RectTransform* target = nullptr;
    std::vector<GameObject*> bills;
    // Times on the engine clock from which the next batch of texts or icons may be spawned.
    // Starting at 0 makes both due in the first Refill.
    double textsEnd = 0;
    double iconsEnd = 0;

    Scene() {
        // A fixed seed, so that draws from the engine's generator repeat from run to run.
        engine::Random::InitState(5);
        engine::AssetDatabase::SetRoot(HF_BENCH_DATA);
        RegisterGame();
        Tween::ResetState();
        world.CreateGameObject("Tween")->AddComponent<Tween>()->Init(4096, 8, 64, false);

        GameObject* overlay = world.CreateGameObject("Flying Money");
        // Kept inactive until the template, parent and target below are set, so nothing that runs
        // on activation finds them empty.
        overlay->SetActive(false);
        auto* rect = overlay->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({1080, 1920});
        auto* aim =
            world.CreateGameObject("Flying Target", overlay->GetTransform())->AddComponent<engine::RectTransform>();
        aim->SetAnchoredPosition({84, -112});
        auto* screenBills = overlay->AddComponent<MoneyUIManager>();
        screenBills->moneyTemplate = engine::TemplateRef::Load("templates/ui/FlyingMoney.json");
        screenBills->flyingTextParent = rect;
        screenBills->flyingTarget = aim;
        overlay->SetActive(true);

        source = world.CreateGameObject("Source", overlay->GetTransform())->AddComponent<engine::RectTransform>();
        target = aim;
        CurrencyCloud::FloatingCloudCase money;
        money.name = "Money";
        money.icon = engine::TemplateRef::Load("templates/hud/CloudIcon_Money.json");
        money.cloudRadius = 160;
        // The case has to be in the list before Initialise, and its name has to match the string
        // Refill hashes for SpawnCurrency.
        cloud.floatingCloudCases.push_back(money);
        cloud.Initialise();

        GameObject* controller = world.CreateGameObject("FloatingTextController");
        controller->SetActive(false);
        texts = controller->AddComponent<FloatingTextController>();
        FloatingTextController::FloatingTextCase style;
        style.floatingTextStyleName = "Money";
        style.floatingTextBehaviour = engine::TemplateRef::Load("templates/hud/FloatingText_Money.json");
        texts->floatingTextCases.push_back(style);
        controller->SetActive(true);
        texts->Inititalise();

        burst = world.CreateGameObject("Stack")->AddComponent<MoneyStackExplosionBehavior>();
        for (int i = 0; i < kBills; ++i) {
            GameObject* bill = world.CreateGameObject("Bill");
            bills.push_back(bill);
        }
        Refill();
    }
    // This body runs before any member is destroyed, so the cloud and the world both still exist
    // while the static state is cleared.
    ~Scene() {
        CurrencyCloud::Release(&cloud);
        MoneyUIManager::ResetState();
        Tween::ResetState();
    }

    // Restarts each effect on its own condition: the burst once no bill is in flight, the texts
    // and icons once their time is up. A second call at the same clock time spawns no more texts
    // or icons.
    void Refill() {
        const double now = engine::Time::TimeAsDouble();
        if (burst->InFlight() == 0) {
            for (int i = 0; i < kBills; ++i) {
                GameObject* bill = bills[static_cast<size_t>(i)];
                bill->SetActive(true);
                // Lays the bills out in rows of 12, 0.1 apart: bill 199 has column 7 and row 16,
                // so it starts at (0.7, 1.6, 0).
                bill->GetTransform()->SetPosition({0.1f * static_cast<float>(i % 12), 0.1f * static_cast<float>(i / 12),
                                                   0});
                burst->Explode(bill->GetTransform(), {0.5f, -1, 0});
            }
        }
        if (now >= textsEnd) {
            for (int i = 0; i < kTexts; ++i)
                FloatingTextController::SpawnFloatingText(MoneyStackBehaviourHash(), "+125", {0, 2, 0});
            // A fixed wait, not a query of the texts themselves: 1.1 s is about 66 frames of
            // kFrame, and the 1.5 s for icons about 90.
            textsEnd = now + 1.1;
        }
        if (now >= iconsEnd) {
            CurrencyCloud::SpawnCurrency(CurrencyCloud::StringToHash("Money"), source, target, kIcons, "", [] {});
            iconsEnd = now + 1.5;
        }
    }
    static std::int32_t MoneyStackBehaviourHash() { return FloatingTextController::GetHash("Money"); }
};

void BM_MoneyBurstTextsAndClouds(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        // Runs before the clock is read, so the cost of the spawn calls stays out of the measured
        // time.
        scene.Refill();
        const auto start = std::chrono::steady_clock::now();
        scene.world.Step(kFrame);
        const auto end = std::chrono::steady_clock::now();
        // With UseManualTime the benchmark counts only what is passed here, so every iteration has
        // to report its time.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    // Both counters give the configured load, not a count taken from the running scene.
    state.counters["bills"] = kBills;
    state.counters["flights"] = kTexts + kIcons;
}
BENCHMARK(BM_MoneyBurstTextsAndClouds)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
