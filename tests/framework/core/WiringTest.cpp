/*
 * Checks the two ways framework code reaches other objects: raising an Event to its connected
 * listeners, and looking up a registered Collaborator through its interface. The event tests
 * record what lambdas hear while connections, owners and the event itself come and go. The
 * collaborator registry is static, so its test empties the asked list before and after itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/Collaborator.h"
#include "framework/core/Event.h"

using namespace Brightwell;

namespace {

TEST(EventTest, ListenersHearInOrderUntilTheirConnectionOrOwnerGoes) {
    Event<int> event;
    std::vector<std::string> heard;
    engine::World world;
    engine::GameObject* owner = world.CreateGameObject("Listener");

    Connection first = event.Connect([&](int v) { heard.push_back("first " + std::to_string(v)); });
    // The returned Connection is dropped on purpose: this listener lives as long as its owner
    // object, not as long as a handle.
    event.Connect(*owner, [&](int v) { heard.push_back("owned " + std::to_string(v)); });
    {
        Connection scoped = event.Connect([&](int v) { heard.push_back("scoped " + std::to_string(v)); });
        event.Raise(1);
    }
    // Two are left, "first" and "owned"; the scoped one went when its handle left the block.
    EXPECT_EQ(event.ListenerCount(), 2u);
    world.DestroyImmediate(owner);
    EXPECT_EQ(event.ListenerCount(), 1u);
    event.Raise(2);
    first.Disconnect();
    EXPECT_FALSE(first.Connected());
    event.Raise(3);

    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "owned 1", "scoped 1", "first 2"}));
}

TEST(EventTest, ARaiseKeepsItsListWhileListenersComeAndGo) {
    Event<> event;
    int later = 0, self = 0;
    Connection selfConnection;
    Connection added;
    // Both handles are declared before this lambda because it captures them by reference and uses
    // them while it runs.
    selfConnection = event.Connect([&] {
        ++self;
        selfConnection.Disconnect();  // leaves during the raise
        added = event.Connect([&] { ++later; });
    });
    event.Raise();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(later, 0);  // joined during the raise: hears the next one
    event.Raise();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(later, 1);
}

TEST(EventTest, AConnectionOutlivingItsEventIsHarmless) {
    Connection connection;
    {
        Event<> event;
        connection = event.Connect([] {});
        EXPECT_TRUE(connection.Connected());
    }
    EXPECT_FALSE(connection.Connected());
    // Disconnecting after the event is destroyed must do nothing rather than touch the dead event.
    connection.Disconnect();
}

struct IAnswer {
    static constexpr const char* kCollaboratorName = "IAnswer";
    virtual ~IAnswer() = default;
    virtual int Value() const = 0;
};

struct FortyTwo final : IAnswer {
    int Value() const override { return 42; }
};

TEST(CollaboratorTest, AnUnansweredQuestionWarnsOnceAndIsListed) {
    Collaborators::ClearAsked();
    engine::LogCapture capture;
    EXPECT_EQ(Collaborator<IAnswer>::Get(), nullptr);
    EXPECT_EQ(Collaborator<IAnswer>::Get(), nullptr);
    EXPECT_EQ(Collaborator<IAnswer>::Find(), nullptr);
    // Three lookups have missed by now, yet the warning is logged once.
    EXPECT_EQ(capture.Count("Nobody answers 'IAnswer': the call does nothing."), 1);
    EXPECT_EQ(Collaborators::MissingAsked(), std::vector<std::string>{"IAnswer"});

    FortyTwo answer;
    Collaborator<IAnswer>::Register(&answer);
    ASSERT_NE(Collaborator<IAnswer>::Get(), nullptr);
    EXPECT_EQ(Collaborator<IAnswer>::Get()->Value(), 42);
    FortyTwo other;
    // Unregistering compares the object, so a late teardown of one implementation cannot remove
    // its successor.
    Collaborator<IAnswer>::Unregister(&other);  // not the registered one: stays
    EXPECT_EQ(Collaborator<IAnswer>::Find(), &answer);
    Collaborator<IAnswer>::Unregister(&answer);
    EXPECT_EQ(Collaborator<IAnswer>::Find(), nullptr);
    Collaborators::ClearAsked();
}

}  // namespace
