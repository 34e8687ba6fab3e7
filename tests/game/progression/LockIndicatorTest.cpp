/*
 * Checks the indicators that mark a locked object: their label, the lookup by item, the opening of
 * the object and the animations around it. The fixture starts the experience service with a small
 * table, from which Init takes the level shown. An indicator registers itself under its item in
 * Init and leaves that register in UnlockObject, which opens the object at once or after a fade,
 * depending on the type. Timed effects run on tweens and clips, so the tests move the world
 * forward in fixed frames and look just before and just after each moment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/camera/TutorialCamera.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "game/progression/DummyLockedIndicator.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/LockedByXPIndicatorCanvas.h"
#include "game/progression/LockedByXpIndicatorSign.h"
#include "game/progression/LockedByXpIndicatorTravel.h"
#include "game/progression/ProgressionRegistration.h"
#include "tests/support/ExperienceTable.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::GameObject;
using engine::Vector3;
using Item = LockedByXPItem;

namespace {

constexpr float kFrame = 0.05f;
// The label's authored size. It is far from 1 on purpose: an indicator that popped its label up to
// a plain scale of 1 would fail the checks.
const Vector3 kLabelScale{0.02f, 0.02f, 0.02f};

// A locked object; its count lives outside so that it can be read after the object has gone.
class Lockable final : public engine::Component, public IXPLockable {
public:
    void OnObjectUnlocked(LockedByXPItem item) override {
        if (opened) opened->push_back(item);
    }
    std::vector<LockedByXPItem>* opened = nullptr;
};

// A bare point for the distance rule. Only its position and its distance of 4 matter; the other
// answers are fixed.
struct NearbyPoint final : IDistanceToggle {
    Vector3 at;
    float distance = 4;
    bool IsShowing() const override { return true; }
    bool IsVisible() const override { return false; }
    float ShowingDistance() const override { return distance; }
    Vector3 DistancePointPosition() const override { return at; }
    void PlayerEnteredZone() override {}
    void PlayerLeavedZone() override {}
};

// A game scene whose experience table opens the market's second table at level 4 and the
// travel point at level 5.
class LockIndicatorTest : public ::testing::Test {
protected:
    // The rows count from index 0 and levels from 1, so indices 3 and 4 are levels 4 and 5. Static
    // state is reset before the service starts, because it would otherwise carry over from the
    // test before.
    LockIndicatorTest() {
        dir = test_support::FreshTestFolder("locks");
        engine::DataFolder::Set(dir);
        engine::RegisterEngineComponents();
        RegisterProgressionTypes();
        Tween::ResetState();
        world.CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(32, 8, 8, false);
        SaveController::Reset();
        SaveController::Initialise(0, true);
        ExperienceController::ResetState();
        LockedByXpIndicatorBase::ResetState();
        TutorialCamera::ResetState();

        auto db = test_support::ExperienceTable({0, 10, 20, 30, 40});
        db->experienceData[3].lockedItem = Item::MarketTable_L1_D2_N2;
        db->experienceData[4].lockedItem = Item::Level2;
        db->worldExperienceData = {{1, 5}};
        test_support::StartExperience(world, db);
    }
    ~LockIndicatorTest() override {
        ExperienceController::ResetState();
        LockedByXpIndicatorBase::ResetState();
        TutorialCamera::ResetState();
        // One test registers a registry that is a local variable and is gone by now. The world's
        // components are destroyed after this body, so the pointer has to be cleared before they
        // could reach for it.
        Collaborator<IDistanceToggleRegistry>::Register(nullptr);
        SaveController::Reset();
        Tween::ResetState();
        engine::DataFolder::Reset();
    }

    Lockable* LockedObject() {
        auto* lockable = world.CreateGameObject("Table")->AddComponent<Lockable>();
        lockable->opened = &opened;
        return lockable;
    }
    // The label every indicator carries: a world-space canvas with its text.
    template <class T>
    T* WithLabel(GameObject* g) {
        // The label gets its scale before the indicator is added, but the canvas and text are
        // handed over after it. The callers therefore keep a batch open around this call, so that
        // the indicator does not wake with these fields still empty.
        GameObject* label = world.CreateGameObject("Label", g->GetTransform());
        label->GetTransform()->SetLocalScale(kLabelScale);
        auto* canvas = label->AddComponent<engine::Canvas>();
        auto* text = label->AddComponent<engine::Text>();
        auto* indicator = g->AddComponent<T>();
        indicator->messageCanvas = canvas;
        indicator->messageText = text;
        return indicator;
    }
    LockedByXPIndicatorCanvas* Badge(Vector3 at = {}) {
        world.BeginBatch();
        GameObject* g = world.CreateGameObject("Badge");
        g->GetTransform()->SetPosition(at);
        auto* badge = WithLabel<LockedByXPIndicatorCanvas>(g);
        badge->levelNumberText = world.CreateGameObject("Level", g->GetTransform())->AddComponent<engine::Text>();
        badge->backgroundImage = world.CreateGameObject("Background", g->GetTransform())->AddComponent<engine::Image>();
        GameObject* content = world.CreateGameObject("Content", g->GetTransform());
        badge->contentImage = content->AddComponent<engine::Image>();
        badge->contentCanvasGroup = content->AddComponent<engine::CanvasGroup>();
        world.EndBatch();
        return badge;
    }
    LockedByXpIndicatorSign* Sign() {
        world.BeginBatch();
        GameObject* g = world.CreateGameObject("Sign");
        auto* sign = WithLabel<LockedByXpIndicatorSign>(g);
        sign->levelTextMesh = world.CreateGameObject("Level", g->GetTransform())->AddComponent<engine::TextMesh>();
        sign->startImage = world.CreateGameObject("Star", g->GetTransform());
        // Makes a child with a one-second clip as its default, so the sign can start it without
        // knowing its name.
        auto clip = [&](const char* name) {
            auto* player = world.CreateGameObject(name, g->GetTransform())->AddComponent<engine::ClipPlayer>();
            player->AddClip(name, 1.0f);
            player->SetDefaultClip(name);
            return player;
        };
        sign->lockAnimation = clip("Lock");
        sign->signAnimation = clip("Swing");
        sign->splashParticle = world.CreateGameObject("Splash", g->GetTransform());
        world.EndBatch();
        return sign;
    }
    void Step(float seconds) {
        // Runs whole frames of 0.05 s until the time is covered: Step(0.15f) is three frames and
        // Step(0.35f) seven. The small margin keeps a rounding error in the sum from adding one
        // frame more.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Step(kFrame);
    }
    static float LabelScale(const LockedByXpIndicatorBase& i) {
        return i.messageCanvas->GetTransform()->LocalScale().x;
    }

    engine::World world;
    fs::path dir;
    std::vector<Item> opened;
};

}  // namespace

TEST_F(LockIndicatorTest, TheLabelNamesTheOpeningLevelAndScalesInAndOutIn0_3Seconds) {
    LockedByXPIndicatorCanvas* badge = Badge();
    badge->Init(LockedObject(), Item::MarketTable_L1_D2_N2);
    EXPECT_EQ(badge->messageText->GetText(), "等级 4 解锁");
    EXPECT_EQ(badge->levelNumberText->GetText(), "4");
    // The two answers differ: IsShowing holds as long as the object is locked, while IsVisible
    // follows the player entering and leaving the zone.
    EXPECT_TRUE(badge->IsShowing());
    EXPECT_FALSE(badge->IsVisible());
    EXPECT_EQ(LabelScale(*badge), 0.0f);

    badge->PlayerEnteredZone();
    EXPECT_TRUE(badge->IsVisible());
    // Half of the 0.3 s, so the scale must lie strictly between 0 and the authored one. The next
    // 0.2 s bring the total to 0.35 s, one frame past the end.
    Step(0.15f);
    EXPECT_GT(LabelScale(*badge), 0.0f);
    EXPECT_LT(LabelScale(*badge), kLabelScale.x);
    Step(0.2f);
    EXPECT_FLOAT_EQ(LabelScale(*badge), kLabelScale.x);

    badge->PlayerLeavedZone();
    EXPECT_FALSE(badge->IsVisible());
    Step(0.35f);
    EXPECT_FLOAT_EQ(LabelScale(*badge), 0.0f);
}

// A dock's sign is set up while its dock is still inactive, before the sign wakes: the label
// keeps its authored scale all the same and pops up to it.
TEST_F(LockIndicatorTest, ASignSetUpBeforeItWakesPopsItsLabelToItsAuthoredScale) {
    world.BeginBatch();
    GameObject* dock = world.CreateGameObject("Dock");
    // Children of an inactive object do not wake, so the sign is still asleep when the batch ends
    // and Init runs on it first.
    dock->SetActive(false);
    GameObject* g = world.CreateGameObject("Sign", dock->GetTransform());
    auto* sign = WithLabel<LockedByXpIndicatorSign>(g);
    sign->levelTextMesh = world.CreateGameObject("Level", g->GetTransform())->AddComponent<engine::TextMesh>();
    world.EndBatch();

    // The order matters here. If the label were shrunk before its authored scale had been noted,
    // the later pop-up would aim at 0 and nothing would appear.
    sign->Init(LockedObject(), Item::MarketTable_L1_D2_N2);
    dock->SetActive(true);
    EXPECT_EQ(LabelScale(*sign), 0.0f);
    sign->PlayerEnteredZone();
    Step(0.35f);
    EXPECT_FLOAT_EQ(LabelScale(*sign), kLabelScale.x) << "the label never shows";
}

// The HUD's scan shows a label within its distance of the player, height ignored.
TEST_F(LockIndicatorTest, TheDistanceRuleIgnoresHeight) {
    struct Case {
        Vector3 point;
        bool within;
    };
    // Against the distance of 4: exactly 4 away still counts as near, 3.9 with a height of 10 is
    // near, and {3, 0, 3} is about 4.24 away and so too far. The last point is straight below the
    // player, at a flat distance of 0.
    for (const Case& c :
         {Case{{4, 0, 0}, true}, Case{{0, 10, 3.9f}, true}, Case{{3, 0, 3}, false}, Case{{0, -3, 0}, true}}) {
        NearbyPoint p;
        p.at = c.point;
        EXPECT_EQ(DistanceToggleRegistration::IsWithin(p, {0, 0, 0}), c.within) << c.point.x << " " << c.point.z;
    }
    struct Registry final : IDistanceToggleRegistry {
        std::vector<IDistanceToggle*> registered;
        void AddObject(IDistanceToggle* t) override { registered.push_back(t); }
        void RemoveObject(IDistanceToggle* t) override { std::erase(registered, t); }
    } registry;
    const std::vector<IDistanceToggle*>& registered = registry.registered;
    // Registered before the badge is made, because an indicator signs itself up when it becomes
    // active and would find no registry otherwise.
    Collaborator<IDistanceToggleRegistry>::Register(&registry);
    LockedByXPIndicatorCanvas* badge = Badge();
    EXPECT_EQ(registered, (std::vector<IDistanceToggle*>{badge}));
    // Switching the object off must take it out of the list, or the scan would go on showing a
    // label that is not there.
    badge->GetGameObject()->SetActive(false);
    EXPECT_TRUE(registered.empty());
}

TEST_F(LockIndicatorTest, AnUnlockedBadgeFadesOutAndOpensItsObject0_9SecondsLater) {
    LockedByXPIndicatorCanvas* badge = Badge();
    badge->Init(LockedObject(), Item::MarketTable_L1_D2_N2);
    ASSERT_EQ(LockedByXpIndicatorBase::GetIndicator(Item::MarketTable_L1_D2_N2), badge);
    // The badge leaves the register and stops showing right away, while the object opens only
    // after the fade. In between, a second lookup finds nothing, so the same lock cannot be opened
    // twice.
    badge->UnlockObject();
    EXPECT_EQ(LockedByXpIndicatorBase::GetIndicator(Item::MarketTable_L1_D2_N2), nullptr);
    EXPECT_FALSE(badge->IsShowing());
    // 0.85 s is a frame short of the 0.9 s and the next step ends at 0.95 s, so the opening is
    // pinned between the two.
    Step(0.85f);
    EXPECT_TRUE(opened.empty());
    Step(0.1f);
    EXPECT_EQ(opened, (std::vector<Item>{Item::MarketTable_L1_D2_N2}));
    EXPECT_FLOAT_EQ(badge->contentCanvasGroup->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(badge->backgroundImage->GetTransform()->LocalScale().x, 1.4f);
    // A further second shows that the delayed opening does not repeat.
    Step(1.0f);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(LockIndicatorTest, ABadgeWhoseObjectWentInTheMeantimeOpensNothing) {
    LockedByXPIndicatorCanvas* badge = Badge();
    Lockable* table = LockedObject();
    badge->Init(table, Item::MarketTable_L1_D2_N2);
    badge->UnlockObject();
    // Destroyed while the 0.9 s delay is running. The badge has to notice that its object has gone
    // instead of calling it when the time is up.
    world.Destroy(table->GetGameObject());
    Step(1.0f);
    EXPECT_TRUE(opened.empty());
}

TEST_F(LockIndicatorTest, ADockSignOpensItsDockAtOnceAndIsGone3_1SecondsIntoItsAnimation) {
    LockedByXpIndicatorSign* sign = Sign();
    sign->Init(LockedObject(), Item::MarketTable_L1_D2_N2);
    EXPECT_TRUE(sign->startImage->ActiveSelf());
    EXPECT_FALSE(sign->splashParticle->ActiveSelf());
    EXPECT_EQ(sign->levelTextMesh->GetText(), "4");
    // Unlike the badge, the sign opens its object inside this call and plays nothing by itself.
    // The animation is a separate call, which the caller makes with a callback of its own.
    sign->UnlockObject();
    EXPECT_EQ(opened, (std::vector<Item>{Item::MarketTable_L1_D2_N2}));

    int called = 0;
    sign->PlayUnlockAnimation([&] { ++called; });
    EXPECT_TRUE(sign->lockAnimation->IsPlaying());
    EXPECT_FALSE(sign->startImage->ActiveSelf());
    // Just past the 1.3 s after which the board starts to swing. The splash is out and the
    // callback has run by 2.15 s, and the sign stays active for about a second longer so that the
    // splash can be seen.
    Step(1.35f);
    EXPECT_TRUE(sign->signAnimation->IsPlaying());
    Step(0.8f);  // 2.15 s
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(sign->splashParticle->ActiveSelf());
    Step(0.75f);  // 2.9 s
    EXPECT_TRUE(sign->GetGameObject()->ActiveSelf());
    Step(0.25f);  // 3.15 s: a frame past 1.3 + 0.8 + 1
    EXPECT_FALSE(sign->GetGameObject()->ActiveSelf());
}

// Two badges share one item. The second still gets its label, but lookups keep returning the
// first, so its registration must not overwrite the earlier one.
TEST_F(LockIndicatorTest, OnlyTheFirstIndicatorOfAnItemIsRegistered) {
    LockedByXPIndicatorCanvas* first = Badge({1, 0, 0});
    LockedByXPIndicatorCanvas* second = Badge({2, 0, 0});
    first->Init(LockedObject(), Item::MarketTable_L1_D2_N2);
    second->Init(LockedObject(), Item::MarketTable_L1_D2_N2);
    EXPECT_EQ(second->messageText->GetText(), "等级 4 解锁");  // armed all the same
    EXPECT_EQ(LockedByXpIndicatorBase::GetIndicator(Item::MarketTable_L1_D2_N2), first);
    LockedByXpIndicatorBase::GetIndicator(Item::MarketTable_L1_D2_N2)->UnlockObject();
    // The second badge does not move up into the free place: the item has no indicator now, and
    // the second stays locked and showing.
    EXPECT_EQ(LockedByXpIndicatorBase::GetIndicator(Item::MarketTable_L1_D2_N2), nullptr);
    EXPECT_TRUE(second->IsShowing());
}

TEST_F(LockIndicatorTest, TheTravelPointWakesItsCaptainAndOpensThePortAtOnce) {
    world.BeginBatch();
    GameObject* g = world.CreateGameObject("Travel");
    auto* travel = WithLabel<LockedByXpIndicatorTravel>(g);
    travel->visuals = world.CreateGameObject("Visuals", g->GetTransform());
    travel->levelTextMesh = world.CreateGameObject("Level", g->GetTransform())->AddComponent<engine::TextMesh>();
    travel->starImage = world.CreateGameObject("Star", g->GetTransform());
    auto* lock = world.CreateGameObject("Lock", g->GetTransform())->AddComponent<engine::ClipPlayer>();
    lock->AddClip("Open", 1.0f);
    lock->SetDefaultClip("Open");
    travel->lockAnimation = lock;
    auto* captain = world.CreateGameObject("Captain", g->GetTransform())->AddComponent<engine::Animator>();
    // The animator is made without any authored parameters, so the flag is added by hand; the test
    // reads it back after the unlock animation has started.
    captain->Parameters().push_back({"IsActive", engine::AnimatorParameterType::Bool});
    travel->captainAnimator = captain;
    travel->sleepParticle = world.CreateGameObject("Sleep", g->GetTransform());
    GameObject* point = world.CreateGameObject("Point", g->GetTransform());
    // The point lies away from the travel object itself, which stays at the origin, so the check
    // on the interaction point cannot pass by returning the object's own position.
    point->GetTransform()->SetPosition({5, 0, 7});
    travel->interactionPointPosition = point;
    world.EndBatch();

    travel->Init(LockedObject(), Item::Level2);
    EXPECT_EQ(travel->levelTextMesh->GetText(), "5");
    EXPECT_TRUE(travel->sleepParticle->ActiveSelf());
    EXPECT_EQ(travel->InteractionPointPosition(), (Vector3{5, 0, 7}));
    // The port opens inside this call, before any animation has been asked for, as with the dock
    // sign.
    travel->UnlockObject();
    EXPECT_EQ(opened, (std::vector<Item>{Item::Level2}));

    int called = 0;
    travel->PlayUnlockAnimation([&] { ++called; });
    EXPECT_TRUE(captain->GetBool("IsActive"));
    EXPECT_FALSE(travel->sleepParticle->ActiveSelf());
    EXPECT_FALSE(travel->starImage->ActiveSelf());
    // The callback is still waiting at 1.25 s and has run by 1.35 s, so it belongs to the end of
    // the lock's part, not to the start of the animation.
    Step(1.25f);
    EXPECT_EQ(called, 0);
    Step(0.1f);
    EXPECT_EQ(called, 1);

    // The visuals drop to zero within the call, so no frame shows them at full size before they
    // grow. The lock is checked too, because it must also end at its normal scale.
    travel->PlayAppearAnimation();
    EXPECT_EQ(travel->visuals->GetTransform()->LocalScale(), Vector3::Zero());
    Step(1.0f);
    EXPECT_FLOAT_EQ(travel->visuals->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(lock->GetTransform()->LocalScale().x, 1.0f);
}

// This label has no locked object and no Init: its text comes from its own requiredLevel and not
// from the experience table, which stops at level 5.
TEST_F(LockIndicatorTest, TheStandAloneLabelShowsItsAuthoredLevel) {
    world.BeginBatch();
    GameObject* g = world.CreateGameObject("Dummy");
    auto* dummy = WithLabel<DummyLockedIndicator>(g);
    // Set before the batch ends, since the checks below follow with no step in between and already
    // expect the text and the zero scale.
    dummy->requiredLevel = 7;
    GameObject* point = world.CreateGameObject("Point");
    point->GetTransform()->SetPosition({2, 0, 2});
    // The distance is measured from this point, {2, 0, 2}, and not from the label's own object at
    // the origin.
    dummy->messagePointTransform = point->GetTransform();
    world.EndBatch();
    EXPECT_EQ(dummy->messageText->GetText(), "等级 7 解锁");
    EXPECT_TRUE(dummy->IsShowing());
    EXPECT_FALSE(dummy->IsVisible());
    EXPECT_EQ(dummy->DistancePointPosition(), (Vector3{2, 0, 2}));
    EXPECT_EQ(dummy->messageCanvas->GetTransform()->LocalScale(), Vector3::Zero());
    dummy->PlayerEnteredZone();
    Step(0.35f);
    EXPECT_FLOAT_EQ(dummy->messageCanvas->GetTransform()->LocalScale().x, kLabelScale.x);
}
