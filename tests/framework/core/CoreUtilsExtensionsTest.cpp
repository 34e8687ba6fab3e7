/*
 * Exercises the small shared helpers: curves, colours, containers, text, transforms, tweens,
 * routines, callbacks and effects. Pure helpers are called with edge values and compared with
 * results worked out by hand. Those that need running objects get a world of their own, which is
 * stepped frame by frame where time matters. Random helpers run from a fixed seed, and the tween
 * state, which outlives a world, is reset before and after its test.
 */
#include <gtest/gtest.h>

#include <array>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "framework/core/Bezier.h"
#include "framework/core/Callbacks.h"
#include "framework/core/CoreExtensions.h"
#include "framework/core/UIHelper.h"
#include "framework/tween/Tween.h"

using namespace Brightwell;
using engine::Color;
using engine::Vector3;

namespace {

// Compares each axis separately, so a failure names the one that is off, and leaves room for float
// rounding.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.z, b.z, 1e-5);
}

TEST(CoreUtilsBezierTest, CubicIsClampedToItsEndsAndLengthAveragesChordAndPolygon) {
    const Vector3 a{0, 0, 0}, b{1, 2, 0}, c{3, 2, 1}, d{4, 0, 2};
    ExpectNear(Bezier::EvaluateCubic(a, b, c, d, 0), a);
    // Parameters outside 0 to 1 are pulled to the nearest end, so -1 gives the start and 1.5 gives
    // the end instead of running on past the curve.
    ExpectNear(Bezier::EvaluateCubic(a, b, c, d, -1), a);
    ExpectNear(Bezier::EvaluateCubic(a, b, c, d, 1.5f), d);
    // At one half the weights are 0.25, 0.5 and 0.25, so x is 0.5 * 1 + 0.25 * 3 = 1.25.
    ExpectNear(Bezier::EvaluateQuadratic(a, b, c, 0.5f), {1.25f, 1.5f, 0.25f});

    const std::array<Vector3, 4> straight = {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{2, 0, 0}, Vector3{3, 0, 0}};
    EXPECT_FLOAT_EQ(Bezier::AproximateLength(straight), 3.0f);
    // The chord from first to last point is 4 and the polygon through all four is 3 + 4 + 3 = 10,
    // so the estimate is 7. On the straight line above both are 3.
    EXPECT_FLOAT_EQ(Bezier::AproximateLength({0, 0, 0}, {0, 3, 0}, {4, 3, 0}, {4, 0, 0}), (4.0f + 10.0f) * 0.5f);
    engine::LogCapture log;
    // A cubic needs four points. Three give a length of zero and one logged error, not a read past
    // the span.
    EXPECT_EQ(Bezier::AproximateLength(std::span<const Vector3>(straight.data(), 3)), 0.0f);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

TEST(CoreUtilsExtensionsTest, ToHexClampsAndTruncatesEachChannel) {
    struct Case {
        Color color;
        const char* hex;
    };
    // Each channel is clamped, scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so 7F,
    // 0.999 gives 254.7 and so FE. Alpha does not appear in the text.
    const Case cases[] = {
        {{1, 0.5f, 0}, "#FF7F00"},
        {{2, -1, 1}, "#FF00FF"},
        {{0, 0, 0, 0}, "#000000"},
        {{0.999f, 0.1f, 0.0039f}, "#FE1900"},
    };
    for (const Case& c : cases) EXPECT_EQ(CoreExtensions::ToHex(c.color), c.hex);
    // A value of 51 counts on the 0 to 255 scale, 51 / 255 = 0.2, while 0.25 below is taken as it
    // is.
    EXPECT_FLOAT_EQ(CoreExtensions::SetAlpha(Color(1, 1, 1, 1), 51).a, 0.2f);
    EXPECT_FLOAT_EQ(CoreExtensions::SetAlpha(Color(1, 1, 1, 1), 0.25f).a, 0.25f);
}

TEST(CoreUtilsExtensionsTest, ContainerHelpersHandleEdgesWithoutIndexingOutOfRange) {
    const std::vector<int> v{4, 8, 15, 16};
    const std::vector<int> empty;
    const std::vector<int>* none = nullptr;
    EXPECT_TRUE(CoreExtensions::IsNullOrEmpty(none));
    EXPECT_TRUE(CoreExtensions::IsNullOrEmpty(empty));
    EXPECT_FALSE(CoreExtensions::IsNullOrEmpty(&v));
    for (auto [index, inRange] : {std::pair{-1, false}, {0, true}, {3, true}, {4, false}})
        EXPECT_EQ(CoreExtensions::IsInRange(v, index), inRange) << index;
    EXPECT_EQ(CoreExtensions::IndexOf(v, 15), 2);
    EXPECT_EQ(CoreExtensions::IndexOf(v, 23), -1);
    EXPECT_EQ(CoreExtensions::Last(v), 16);
    // An empty container yields the element type's default, here 0, so a caller cannot tell it
    // from a stored zero.
    EXPECT_EQ(CoreExtensions::Last(empty), 0);
    EXPECT_EQ(CoreExtensions::GetRandomItem(empty), 0);
    EXPECT_EQ(CoreExtensions::Count(v, [](int x) { return x % 2 == 0; }), 3);
    EXPECT_EQ(CoreExtensions::Sum(v, [](int x) { return x; }), 43);
    int tested = 0;
    const std::list<int> linked{1, 2, 3, 4};
    EXPECT_TRUE(CoreExtensions::Has(linked, [&](int x) { return ++tested, x == 2; }));
    // The predicate counts its own calls: the search stops at the first match, the second element.
    EXPECT_EQ(tested, 2);
    const std::map<std::string, int> prices{{"a", 1}, {"b", 2}};
    EXPECT_EQ(CoreExtensions::Clone(prices), prices);
    // The panel size is the same whatever the count, negative and zero included.
    for (int count : {-1, 0, 5, 6, 100}) EXPECT_EQ(UIHelper::GetPanelSize(count), engine::Vector2(214, 152));
}

TEST(CoreUtilsExtensionsTest, ShuffleReachesEveryOrderAndGetRandomItemEveryElement) {
    // The fixed seed makes the draws repeatable, so the test cannot fail by chance from run to
    // run.
    engine::Random::InitState(99);
    std::set<std::vector<int>> orders;
    std::set<int> picked;
    const std::vector<int> items{1, 2, 3};
    // Three items have 3! = 6 orders, so 300 rounds give about 50 chances for each one if the
    // shuffle is even.
    for (int i = 0; i < 300; ++i) {
        std::vector<int> v = items;
        CoreExtensions::Shuffle(v);
        orders.insert(v);
        picked.insert(CoreExtensions::GetRandomItem(items));
    }
    EXPECT_EQ(orders.size(), 6u);  // the identity included: the last element may stay in place
    EXPECT_EQ(picked, (std::set<int>{1, 2, 3}));
    std::vector<int> one{7};
    CoreExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(CoreUtilsExtensionsTest, TextHelpersFollowTheirPatterns) {
    EXPECT_EQ(CoreExtensions::AddSpaces("MoneyStackBehavior"), "Money Stack Behavior");
    EXPECT_EQ(CoreExtensions::AddSpaces("Fish Crate"), "Fish Crate");
    EXPECT_EQ(CoreExtensions::FindStringInsideBrackets("Level [Harbor] 2"), "Harbor");
    EXPECT_EQ(CoreExtensions::FindStringInsideBrackets("no brackets"), "");
}

TEST(CoreUtilsExtensionsTest, TransformResetsAndFlips) {
    engine::World world;
    auto* parent = world.CreateGameObject("Parent")->GetTransform();
    // The parent is moved and turned so that local and world values differ; with a parent at the
    // origin the two resets would look alike.
    parent->SetPosition({5, 0, 0});
    parent->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    auto* child = world.CreateGameObject("Child", parent)->GetTransform();
    child->SetLocalPosition({1, 1, 1});
    child->SetLocalScale({2, -3, 4});

    CoreExtensions::ResetGlobal(child);
    ExpectNear(child->Position(), {0, 0, 0});
    EXPECT_LT(engine::Quaternion::Angle(child->Rotation(), engine::Quaternion::Identity()), 1e-3f);
    // The global reset also sets the local scale to one, clearing the uneven and negative scale
    // given above.
    EXPECT_EQ(child->LocalScale(), Vector3(1, 1, 1));
    CoreExtensions::ResetLocal(child);
    EXPECT_EQ(child->LocalPosition(), Vector3(0, 0, 0));
    // With a zero local position the child sits exactly where its parent is.
    ExpectNear(child->Position(), {5, 0, 0});

    child->SetLocalScale({2, -3, 4});
    // The flag sets the sign and does not toggle it: true makes x negative, 2 to -2, and false
    // makes y positive, -3 to 3. The magnitudes stay.
    CoreExtensions::FlipX(child, true);
    CoreExtensions::FlipY(child, false);
    EXPECT_EQ(child->LocalScale(), Vector3(-2, 3, 4));
    EXPECT_EQ(CoreExtensions::ResetLocal(nullptr), nullptr);
}

TEST(CoreUtilsExtensionsTest, KillActiveKillsOnlyARunningCase) {
    Tween::ResetState();
    engine::World world;
    // The tween system is initialised through a component in the world before the delayed call is
    // made, and the world's frames then drive it.
    world.CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(10, 10, 10, false);
    int calls = 0;
    auto delayed = Tween::DelayedCall(0.5f, [&] { ++calls; });
    ASSERT_NE(delayed, nullptr);
    EXPECT_FALSE(CoreExtensions::KillActive(nullptr));
    EXPECT_TRUE(CoreExtensions::KillActive(delayed));
    // The same handle a second time gives false, because the call is no longer running.
    EXPECT_FALSE(CoreExtensions::KillActive(delayed));
    // Sixty frames of 1/60 second make one second, well past the half-second delay, so a call that
    // survived would have fired.
    world.StepFrames(60, 1.0f / 60);
    EXPECT_EQ(calls, 0);
    Tween::ResetState();
}

// Adds nothing to the base component; it exists to own the routine in the next test.
class Host : public engine::Component {};

TEST(CoreUtilsExtensionsTest, WaitForCallsBackOnceTheConditionHolds) {
    engine::World world;
    auto* host = world.CreateGameObject("Host")->AddComponent<Host>();
    bool ready = false;
    int calls = 0;
    // Both lambdas capture by reference, so setting the flag later is seen by the waiting routine.
    host->StartRoutine(CoreExtensions::WaitFor([&] { return ready; }, [&] { ++calls; }));
    world.StepFrames(3, 1.0f / 60);
    EXPECT_EQ(calls, 0);
    ready = true;
    world.StepFrames(3, 1.0f / 60);
    // Three frames pass after the condition holds, yet the count is one: the routine ends after
    // calling back.
    EXPECT_EQ(calls, 1);
}

TEST(CoreUtilsDelegateTest, SubscribersRunInOrderAndMayUnsubscribeWhileCalled) {
    std::vector<std::string> calls;
    SimpleCallback onDone;
    EXPECT_TRUE(onDone == nullptr);
    onDone();  // nothing subscribed: nothing happens
    // Declared before the subscriber that uses it, which captures it by reference and reads the
    // handle only when called, after the assignment below has been made.
    SimpleCallback::Handle second = 0;
    onDone.Add([&] { calls.push_back("first"); });
    second = onDone.Add([&] {
        calls.push_back("second");
        onDone.Remove(second);  // once only
        onDone += [&] { calls.push_back("late"); };
    });
    onDone += [&] { calls.push_back("third"); };
    // The list changes while it is being walked. Removing the running subscriber must not skip
    // "third", and "late", added during the call, waits until the next one.
    onDone();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    calls.clear();
    onDone();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "late"}));
    // The handle was used up inside the callback, so removing it again reports false.
    EXPECT_FALSE(onDone.Remove(second));

    IntCallback amount = [] { return 3; };
    amount += [] { return 7; };
    EXPECT_EQ(amount(), 7);  // the last subscriber's result
    // With no subscriber there is no result to pass on, so the return type's default comes back.
    EXPECT_EQ(BoolCallback()(), false);
    Vector2ToVector3Callback lift = [](engine::Vector2 p) { return Vector3(p.x, 0, p.y); };
    EXPECT_EQ(lift({1, 2}), Vector3(1, 0, 2));
    SimpleIntCallback copy;
    int total = 0;
    SimpleIntCallback original = [&](int n) { total += n; };
    copy = original;
    // A copy keeps its own subscribers: clearing the original leaves the copy adding 5, and the
    // cleared original adds nothing. Shared lists would lose the 5.
    original.Clear();
    copy(5);
    original(5);
    EXPECT_EQ(total, 5);
}

TEST(CoreUtilsExtensionsTest, PoofPlaysTheEffectWithItsChildrenAndScreenPointsReachTheWorld) {
    engine::World world;
    engine::GameObject* root = world.CreateGameObject("poof");
    auto* parent = root->AddComponent<engine::ParticleSystem>();
    auto* child = world.CreateGameObject("sparks", root->GetTransform())->AddComponent<engine::ParticleSystem>();
    // Both systems are stopped first, so if they play afterwards it is Poof that started them, the
    // child through its parent.
    parent->Stop();
    child->Stop();
    CoreExtensions::Poof(parent);
    EXPECT_TRUE(parent->IsPlaying());
    EXPECT_TRUE(child->IsPlaying());
    CoreExtensions::Poof(nullptr);

    EXPECT_EQ(CoreExtensions::ToWorldPosition({3, 4, 5}), (Vector3{3, 4, 5})) << "no camera: unchanged";
    engine::GameObject* camObject = world.CreateGameObject("Main Camera");
    camObject->SetTag("MainCamera");
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->SetPixelSize(540, 960);
    const Vector3 target{1, 2, 10};
    // Projects a known point and converts it back. The point lies off the view's centre, and
    // regaining its z of 10 needs the depth kept in the screen point.
    const Vector3 screen = camera->WorldToScreenPoint(target);
    const Vector3 back = CoreExtensions::ToWorldPosition(screen);
    EXPECT_NEAR((back - target).Magnitude(), 0.0f, 1e-3f);
}

}  // namespace
