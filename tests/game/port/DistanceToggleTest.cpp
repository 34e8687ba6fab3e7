/*
 * Exercises a static registry of distance-triggered objects against a player moving in a small
 * engine world. A test registers Indicator doubles, then either calls Scan directly to judge one
 * comparison or steps the world so that the periodic scan runs. The scan asks each double for its
 * state and reports a crossing through PlayerEnteredZone or PlayerLeavedZone, which the double
 * counts. The registry and the tween state are static, so the fixture resets both around each
 * test. Initialise must come before stepping, since it supplies the player to measure from.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/tween/Tween.h"
#include "game/port/DistanceToggle.h"
#include "game/progression/IDistanceToggle.h"

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::Vector3;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// An indicator that shows itself when told and counts what it was told.
struct Indicator final : IDistanceToggle {
    Vector3 point;
    float radius = 5;
    bool showing = true;
    bool visible = false;
    int entered = 0, left = 0;
    std::function<void()> onEnter;
    std::vector<int>* scans = nullptr;  // the frames in which a scan looked at it
    // Points at the fixture's counter, so the log holds the frame current at the moment of the
    // query; nothing is logged unless both pointers are set.
    const int* frame = nullptr;

    bool IsShowing() const override {
        if (scans && frame) scans->push_back(*frame);
        return showing;
    }
    bool IsVisible() const override { return visible; }
    float ShowingDistance() const override { return radius; }
    Vector3 DistancePointPosition() const override { return point; }
    void PlayerEnteredZone() override {
        ++entered;
        // Feeds the next scan: an object that is inside and already visible is not told again, so
        // entered stays at 1 while the player remains.
        visible = true;
        // Runs last, so a callback that unregisters this object finds its count and visibility
        // already updated.
        if (onEnter) onEnter();
    }
    void PlayerLeavedZone() override {
        ++left;
        visible = false;
    }
};

class DistanceToggleTest : public ::testing::Test {
protected:
    DistanceToggleTest() {
        Tween::ResetState();
        DistanceToggle::ResetState();
        world.CreateGameObject("Tween")->AddComponent<Tween>();
        player = world.CreateGameObject("Player")->GetTransform();
    }
    ~DistanceToggleTest() override {
        // Indicators are locals of the test body and are gone by now, while some tests end with
        // them still registered. The world member is destroyed only after this body has run.
        DistanceToggle::ResetState();
        DistanceToggleRegistration::addObject = nullptr;
        DistanceToggleRegistration::removeObject = nullptr;
        Tween::ResetState();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the world steps, so a scan during the first step records frame 1.
            ++frame;
            world.Step(kDt);
        }
    }

    engine::World world;
    engine::Transform* player = nullptr;
    int frame = 0;
};

TEST_F(DistanceToggleTest, OneScanComparesTheHorizontalDistanceOnly) {
    // Points are relative to the player, and entered and left are the calls expected from one
    // scan. The last row is far away and visible but not showing, so even the leave call is
    // withheld.
    struct Case {
        Vector3 point;
        bool showing, visible;
        int entered, left;
        bool inRange;
    } cases[] = {
        {{5, 20, 0}, true, false, 1, 0, true},      // 20 higher, exactly on the radius: inside
        {{3, -7, 4}, true, false, 1, 0, true},      // 3-4-5 on the ground
        {{5.01f, 0, 0}, true, false, 0, 0, false},  // just outside
        {{6, 0, 0}, true, true, 0, 1, false},       // shown and outside: leaves
        {{0, 100, 5}, true, true, 0, 0, true},      // shown and inside: nothing to do
        {{0, 0, 0}, false, false, 0, 0, true},      // not showing: never called, whatever the distance
        {{50, 0, 0}, false, true, 0, 0, false},
    };
    player->SetPosition({0, 3, 0});
    DistanceToggle::Initialise(player);
    for (const Case& c : cases) {
        Indicator indicator;
        // Lifts the point by the player's own height: the row with y 20 is placed at 23 against a
        // player at 3.
        indicator.point = c.point + Vector3{0, 3, 0};
        indicator.showing = c.showing;
        indicator.visible = c.visible;
        DistanceToggle::AddObject(&indicator);
        DistanceToggle::Scan();
        EXPECT_EQ(indicator.entered, c.entered) << c.point.x << "," << c.point.y << "," << c.point.z;
        EXPECT_EQ(indicator.left, c.left) << c.point.x << "," << c.point.y << "," << c.point.z;
        EXPECT_EQ(DistanceToggle::IsInRange(&indicator), c.inRange) << "ignores showing and visibility";
        // The indicator dies at the end of this iteration, so the registry must let go of its
        // pointer first.
        DistanceToggle::RemoveObject(&indicator);
    }
    EXPECT_EQ(DistanceToggle::Count(), 0);
}

TEST_F(DistanceToggleTest, ScansEveryFifthFrameSoAShortCrossingGoesUnseen) {
    DistanceToggle::Initialise(player);  // scans at once: nothing is registered yet
    Indicator indicator;
    indicator.point = {20, 0, 0};
    std::vector<int> scans;
    indicator.scans = &scans;
    indicator.frame = &frame;
    DistanceToggleRegistration::Add(&indicator);  // what the indicators call on enable
    ASSERT_EQ(DistanceToggle::Count(), 1);

    Step(6);
    player->SetPosition({18, 0, 0});  // in range after the first scan ...
    // Covers frames 7 to 9, a gap that fits between scans five frames apart, such as 5 and 10.
    Step(3);
    player->SetPosition({0, 0, 0});  // ... and out again before the next
    Step(1);
    EXPECT_EQ(indicator.entered, 0);
    ASSERT_EQ(scans.size(), 2u);
    EXPECT_EQ(scans[1] - scans[0], 5);

    player->SetPosition({17, 0, 0});
    Step(5);
    EXPECT_EQ(indicator.entered, 1);
    EXPECT_EQ(scans.size(), 3u);

    DistanceToggle::Disable();  // registered and in range, but the scan is off
    // Makes the indicator eligible to enter again; left visible, it would stay silent even if
    // scans were still running.
    indicator.visible = false;
    Step(10);
    EXPECT_EQ(indicator.entered, 1);
    EXPECT_FALSE(DistanceToggle::IsActive());
    DistanceToggleRegistration::Remove(&indicator);
    EXPECT_EQ(DistanceToggle::Count(), 0);
}

TEST_F(DistanceToggleTest, ALevelSwitchKeepsOnlyTheNewLevelsIndicators) {
    Indicator oldOne, newOne;
    DistanceToggle::Initialise(player);
    DistanceToggle::AddObject(&oldOne);

    DistanceToggle::Unload();
    EXPECT_FALSE(DistanceToggle::IsActive());
    Step(10);
    EXPECT_EQ(oldOne.entered, 0) << "no scan between levels";

    DistanceToggle::Initialise(player);
    EXPECT_EQ(DistanceToggle::Count(), 0);
    DistanceToggle::AddObject(&newOne);
    DistanceToggle::RemoveObject(&oldOne);  // the old scene goes after the registry was emptied
    EXPECT_EQ(DistanceToggle::Objects(), (std::vector<IDistanceToggle*>{&newOne}));
    EXPECT_EQ(DistanceToggle::Count(), 1);
    Step(5);
    EXPECT_EQ(newOne.entered, 1);
    EXPECT_EQ(oldOne.entered, 0);
}

TEST_F(DistanceToggleTest, AnIndicatorLeavingDuringTheScanDoesNotSkipTheNextOne) {
    DistanceToggle::Initialise(player);
    Indicator first, second, third;
    // Erasing the first entry moves the second into slot 0, so a plain index loop going on to slot
    // 1 would reach the third and miss the second.
    first.onEnter = [&] { DistanceToggle::RemoveObject(&first); };  // shows, then disables itself
    for (Indicator* i : {&first, &second, &third}) DistanceToggle::AddObject(i);
    DistanceToggle::Scan();
    EXPECT_EQ(first.entered, 1);
    EXPECT_EQ(second.entered, 1);
    EXPECT_EQ(third.entered, 1);
    EXPECT_EQ(DistanceToggle::Objects(), (std::vector<IDistanceToggle*>{&second, &third}));
}

}  // namespace
