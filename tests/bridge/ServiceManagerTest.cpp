/*
 * Checks how the service managers and component singletons come into being, are found again and
 * end. The first Instance() call either takes over a component already in the world or puts a new
 * one on an object of the expected name, and later calls return the same pointer. The tests follow
 * this through the world's object count, the scene an object belongs to and the captured log.
 * ResetForTests() makes the next Instance() search again, which is how the cases with two
 * candidates are reached.
 */
#include <gtest/gtest.h>

#include "bridge/BridgeTestSupport.h"
#include "bridge/core/CoreAndroid.h"
#include "bridge/core/CoreManager.h"
#include "bridge/extend/ImplementationRegistry.h"
#include "bridge/kptool/MonoSingleton.h"
#include "bridge/social/SocialManager.h"
#include "bridge/tool/ToolManager.h"

using bridge_test::BridgeTest;
using Kp::CoreManager;

namespace {

TEST_F(BridgeTest, FirstAccessCreatesTheNamedPersistentManagerOnce) {
    engine::LogCapture log;
    CoreManager* core = CoreManager::Instance();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->GetGameObject()->Name(), "CoreManager");
    EXPECT_EQ(core->Tag(), "Core");
    EXPECT_NE(dynamic_cast<Kp::CoreAndroid*>(core->Interface()), nullptr);
    EXPECT_EQ(core->GetGameObject()->GetScene(), world.PersistentScene());
    // Each search starts from the previous hit, so the three positions prove the order of the
    // steps: the object is named, then the set-up begins, then the platform is chosen.
    const int a = log.IndexOf("Instance Name: CoreManager");
    const int b = log.IndexOf("AssemblyCreate Core", a);
    const int c = log.IndexOf("AssemblyCreate platform=ANDROID", b);
    EXPECT_GE(a, 0);
    EXPECT_GT(b, a);
    EXPECT_GT(c, b);

    // The count is taken after the first access, so an equal count later means the second access
    // created nothing.
    const size_t objects = world.ObjectCount();
    EXPECT_EQ(CoreManager::Instance(), core);
    EXPECT_EQ(world.ObjectCount(), objects);
    EXPECT_EQ(log.Count("Instance Name: CoreManager"), 1);

    // It survives a scene change.
    world.UnloadScene(world.ActiveScene());
    world.SetActiveScene(world.CreateScene("Next"));
    world.Step(bridge_test::kDt);
    EXPECT_EQ(CoreManager::Instance(), core);
}

// An object with the right name but no manager on it is reused, so no second object of that name
// appears.
TEST_F(BridgeTest, AnObjectAlreadyBearingTheNameGetsTheManager) {
    engine::GameObject* existing = world.CreateGameObject("SocialManager");
    Kp::SocialManager* social = Kp::SocialManager::Instance();
    ASSERT_NE(social, nullptr);
    EXPECT_EQ(social->GetGameObject(), existing);
    EXPECT_EQ(social->Tag(), "Social");
}

TEST_F(BridgeTest, AManagerPlacedInASceneIsTakenOverAsItIs) {
    auto* placed = world.CreateGameObject("Somewhere")->AddComponent<Kp::ToolManager>();
    engine::LogCapture log;
    EXPECT_EQ(Kp::ToolManager::Instance(), placed);
    EXPECT_EQ(placed->Interface(), nullptr);  // no set-up for a found one
    EXPECT_FALSE(log.ContainsSubstring("AssemblyCreate"));
    // A second component alone changes nothing while the first is remembered. After the reset the
    // search meets both, keeps the one placed first and logs the duplicate.
    world.CreateGameObject("Second")->AddComponent<Kp::ToolManager>();
    Kp::ToolManager::ResetForTests();
    EXPECT_EQ(Kp::ToolManager::Instance(), placed);
    EXPECT_TRUE(log.Contains("More than 1!"));
}

TEST_F(BridgeTest, AfterItsObjectIsDestroyedTheManagerIsGoneForGood) {
    CoreManager* core = CoreManager::Instance();
    ASSERT_NE(core, nullptr);
    world.Destroy(core->GetGameObject());
    // The destruction is carried through by the world's step, so the quitting flag is read after
    // it.
    world.Step(bridge_test::kDt);
    EXPECT_TRUE(CoreManager::ApplicationIsQuitting());
    const size_t objects = world.ObjectCount();
    EXPECT_EQ(CoreManager::Instance(), nullptr);
    // Instance() returned null without creating a replacement, so callers must be ready for null
    // once the manager's object is gone.
    EXPECT_EQ(world.ObjectCount(), objects);
}

TEST_F(BridgeTest, AnImplementationOfTheWrongTypeIsATypeError) {
    // Registers a factory under the tool's name that builds a CoreAndroid, so the type check on
    // the created object fails.
    Kp::Extend::ImplementationRegistry::Register("Kp.ToolAndroid", [] { return std::make_unique<Kp::CoreAndroid>(); });
    engine::LogCapture log;
    Kp::ToolManager* tool = Kp::ToolManager::Instance();
    ASSERT_NE(tool, nullptr);
    // The manager's own init then creates its implementation directly.
    EXPECT_NE(dynamic_cast<Kp::ToolAndroid*>(tool->Interface()), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("AssemblyCreate: Kp.ToolAndroid is not a"));
    // Puts the matching factory back. The registry is reached through static calls and not through
    // the fixture, so the wrong entry could otherwise reach later tests.
    Kp::Extend::ImplementationRegistry::Register("Kp.ToolAndroid", [] { return std::make_unique<Kp::ToolAndroid>(); });
}

// A minimal singleton that counts its Init() calls. Its kFullTypeName is the part of the object's
// name that follows "(singleton)".
class TickerSingleton final : public KPTOOL::MonoSingleton<TickerSingleton>, public KPTOOL::MonoInterface {
public:
    static constexpr std::string_view kFullTypeName = "KPTOOL.TickerSingleton";
    void Init() override { ++inits; }
    int inits = 0;
};

TEST_F(BridgeTest, ComponentSingletonsLiveOnAnObjectNamedAfterTheirFullType) {
    TickerSingleton* t = TickerSingleton::Instance();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetGameObject()->Name(), "(singleton)KPTOOL.TickerSingleton");
    EXPECT_EQ(t->GetGameObject()->GetScene(), world.PersistentScene());
    EXPECT_EQ(t->inits, 1);
    EXPECT_EQ(TickerSingleton::Instance(), t);
    // The second access returned the same component without running Init() again.
    EXPECT_EQ(t->inits, 1);

    world.CreateGameObject("Other")->AddComponent<TickerSingleton>();
    // Forgets the remembered instance so that the next access has to choose between the two
    // components. The first one wins and the duplicate is logged.
    TickerSingleton::ResetForTests();
    engine::LogCapture log;
    EXPECT_EQ(TickerSingleton::Instance(), t);
    EXPECT_TRUE(log.Contains("不应该存在多个单例！"));
}

}  // namespace
