/*
 * Walks a tagged body into and out of a trigger zone and counts the zone's callbacks, with a new
 * physics world for each table row. A row picks the walker's tag and the callbacks the zone is
 * given. The counts are checked once with the walker inside and again after it has left.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/characters/PlayerTriggerZone.h"

using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::Vector3;

namespace {

// None never calls Initialise, while ResetAfterwards hands over both callbacks and then calls
// Reset, so its expected zeros show that Reset drops them.
enum class Callbacks { Both, EnterOnly, None, ResetAfterwards };

}  // namespace

// Only an object tagged "Player" is reported, once on the way in and once on the way out, and
// only to the callbacks the zone holds.
TEST(PlayerTriggerZoneTest, CallsBackOnThePlayersEntryAndExitOnly) {
    struct Case {
        const char* name;
        const char* tag;
        Callbacks setup;
        int enters;
        int exits;
    };
    const Case cases[] = {
        {"the player", "Player", Callbacks::Both, 1, 1},
        {"a worker", "Worker", Callbacks::Both, 0, 0},
        {"an untagged object", "", Callbacks::Both, 0, 0},
        {"only an entry callback", "Player", Callbacks::EnterOnly, 1, 0},
        {"no callbacks", "Player", Callbacks::None, 0, 0},
        {"reset", "Player", Callbacks::ResetAfterwards, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::RegisterEngineComponents();
        engine::GameObject* zoneObject = world.CreateGameObject("Zone");
        zoneObject->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
        auto* zone = zoneObject->AddComponent<PlayerTriggerZone>();
        int enters = 0;
        int exits = 0;
        // With EnterOnly the exit callback is an empty SimpleCallback, so the walk out also covers
        // a zone with nothing to call.
        if (c.setup != Callbacks::None)
            zone->Initialise([&enters] { ++enters; }, c.setup == Callbacks::EnterOnly
                                                          ? SimpleCallback()
                                                          : SimpleCallback([&exits] { ++exits; }));
        if (c.setup == Callbacks::ResetAfterwards) zone->Reset();

        engine::GameObject* walker = world.CreateGameObject("Walker");
        walker->SetTag(c.tag);
        // Begins well clear of the 2-unit box and is stepped there first, so that the later move
        // to the origin is a real entry.
        walker->GetTransform()->SetPosition({10, 0, 0});
        walker->AddComponent<engine::CapsuleCollider>();
        walker->AddComponent<engine::Rigidbody>();
        world.StepFrames(2, 0.05f);

        walker->GetTransform()->SetPosition(Vector3::Zero());
        world.StepFrames(3, 0.05f);
        EXPECT_EQ(enters, c.enters);
        EXPECT_EQ(exits, 0);
        walker->GetTransform()->SetPosition({10, 0, 0});
        world.StepFrames(3, 0.05f);
        // Unchanged from the check inside: leaving must not count as a second entry.
        EXPECT_EQ(enters, c.enters);
        EXPECT_EQ(exits, c.exits);
    }
}
