/*
 * Follows one PierUnlockZone from being armed to being gone. Initialise shows the pad, fades its
 * sign in and starts the highlight; the player's collider then fires the callback once, drops
 * arrow and highlight at once and starts a fade that ends with the object inactive. Time moves
 * through Step, so the fades can be checked halfway and at their end.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/support/PortTestFixture.h"

namespace port_test {
namespace {

// The pad alone, with the highlight effect registered and an arrow service that counts.
class PierUnlockZoneTest : public PortTest {
protected:
    void SetUp() override {
        Player();
        zone = UnlockZone();
        zone->GetTransform()->SetPosition({5, 0, 5});
        GameObject* effect = world.CreateGameObject("Highlight Template");
        effect->AddComponent<engine::ParticleSystem>()->SetLoop(true);
        effect->SetActive(false);
        // The zone finds its highlight by this name, so the effect must be registered before a
        // test calls Initialise. The template itself stays inactive.
        ParticlesController::RegisterParticle(PierUnlockZone::HIGHLIGHT_PARTICLE_NAME, effect);
        // Creating an arrow hands back a function that removes it. Counting its calls shows
        // whether the zone let go of its arrow.
        arrowsFake.create = [this](engine::Transform*, Vector3) { return [this] { ++arrowsDisabled; }; };
        answeringArrows.Answer(arrowsFake);
    }
    float Alpha() const { return zone->canvasGroup->Alpha(); }

    PierUnlockZone* zone = nullptr;
    int arrowsDisabled = 0;
    // Declared before answeringArrows, so it is destroyed after it and outlives the object that
    // was given it.
    FakeNavigationArrows arrowsFake;
    test_support::Answering<INavigationArrows> answeringArrows;
    int entered = 0;
};

TEST_F(PierUnlockZoneTest, InitialiseShowsTheIconFadesTheSignInAndHighlightsThePad) {
    zone->Initialise("dock_icon", [this] { ++entered; });
    EXPECT_TRUE(zone->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(zone->Collider()->Enabled());
    EXPECT_EQ(zone->iconImage->Sprite(), "dock_icon");
    EXPECT_EQ(Alpha(), 0.0f);
    // At 0.2 s the fade is under way, and at 0.45 s in total it must be finished.
    Step(0.2f);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    ParticleCase* highlight = zone->HighlightParticle();
    ASSERT_NE(highlight, nullptr);
    engine::Transform* t = highlight->Instance()->GetTransform();
    EXPECT_EQ(t->Position(), (Vector3{5, 0, 5}));
    EXPECT_FLOAT_EQ(t->LocalScale().x, 2.3f);
    const Vector3 euler = t->LocalRotation().EulerAngles();
    // The angle is worked out from a rotation and carries rounding, hence the tolerance.
    EXPECT_NEAR(euler.x, 90.0f, 1e-3f);
    EXPECT_EQ(entered, 0);
}

TEST_F(PierUnlockZoneTest, OnlyThePlayerTriggersItOnceThenThePadFadesOutAndGoes) {
    zone->CreateNavigationArrow();
    zone->Initialise("dock_icon", [this] { ++entered; });
    // Fetched before the trigger, because the zone answers null once it has dropped the highlight.
    ParticleCase* highlight = zone->HighlightParticle();
    ASSERT_NE(highlight, nullptr);
    Step(0.45f);

    GameObject* customer = world.CreateGameObject("Customer");
    // Another object's collider and a null one are both ignored, and the pad stays ready for the
    // player.
    zone->OnTriggerEnter(customer->AddComponent<engine::BoxCollider>());
    zone->OnTriggerEnter(nullptr);
    EXPECT_EQ(entered, 0);
    EXPECT_TRUE(zone->Collider()->Enabled());

    zone->OnTriggerEnter(collider);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(arrowsDisabled, 1);
    EXPECT_FALSE(zone->HasNavigationArrow());
    EXPECT_FALSE(zone->Collider()->Enabled());
    EXPECT_TRUE(highlight->IsForceDisabled());
    EXPECT_EQ(zone->HighlightParticle(), nullptr);
    // The handler is called directly, so the disabled collider cannot hold this second entry back;
    // the zone itself has to ignore it.
    zone->OnTriggerEnter(collider);
    EXPECT_EQ(entered, 1);

    // The object must stay active while the sign is still fading and go inactive only when alpha
    // reaches 0, here by 0.45 s.
    Step(0.3f);
    EXPECT_TRUE(zone->GetGameObject()->ActiveSelf());
    EXPECT_LT(Alpha(), 1.0f);
    Step(0.15f);
    EXPECT_FALSE(zone->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

}  // namespace
}  // namespace port_test
