// The meta configuration and the scene pieces that listen to it: starting it starts its items,
// unlocks and locks are announced once per change, and the listeners pass on only the event
// they were set to, only while their object is on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "services/meta/gallery/GalleryItems.h"
#include "services/meta/gallery/GalleryParams.h"
#include "services/meta/gallery/MetaParams.h"
#include "tests/support/TestFolder.h"

namespace {

using namespace OrielGames::Internal::MetaSystems;

// Wraps an asset built in the test in the reference type the configuration fields take. T is
// deduced from the pointer, so storing a derived asset in a list of its base needs the base type
// named.
template <class T>
engine::AssetRef<T> Own(std::shared_ptr<T> asset) {
    return engine::AssetRef<T>("test", std::move(asset));
}

class MetaParamsTest : public ::testing::Test {
protected:
    // Fills the configuration but starts nothing. Each test calls Initialize itself, so it can
    // still change items first, as the always-unlocked one is.
    void SetUp() override {
        engine::ProcessState::ResetAll();
        engine::Prefs::ResetForTests(test_support::FreshTestFolder("metaparams", true));
        world = std::make_unique<engine::World>();
        for (const char* key : {"Anchor", "Compass"}) {
            auto item = std::make_shared<GalleryUnlockableAsset>();
            item->displayName = key;
            // Keys are built from the item's name, such as "Anchor_Unlocked", so the two items
            // never share a stored value.
            item->isUnlocked.dataKey = std::string(key) + "_Unlocked";
            item->progression.dataKey = std::string(key) + "_Progress";
            items.push_back(item);
            // The same object goes into both lists, so one Unlock on it can reach the meta
            // listeners and the gallery listeners alike.
            meta->items.push_back(Own<MetaItem>(item));
            category->unlockableAssets.push_back(Own(item));
        }
        // A plain item beside the unlockable ones.
        meta->items.push_back(Own(std::make_shared<MetaItem>()));
        gallery->unlockableTypes.push_back(Own(category));
    }
    void TearDown() override {
        // The world goes first, so its components are destroyed before the process state and the
        // prefs are reset.
        world.reset();
        engine::ProcessState::ResetAll();
        engine::Prefs::ResetForTests({});
    }

    std::unique_ptr<engine::World> world;
    // In the order of the keys in SetUp: items[0] is Anchor and items[1] is Compass.
    std::vector<std::shared_ptr<GalleryUnlockableAsset>> items;
    std::shared_ptr<GalleryUnlockableType> category = std::make_shared<GalleryUnlockableType>();
    std::shared_ptr<GalleryParams> gallery = std::make_shared<GalleryParams>();
    std::shared_ptr<MetaParams> meta = std::make_shared<MetaParams>();
};

TEST_F(MetaParamsTest, StartingItStartsEveryItemAndAnnouncesEachChangeOnce) {
    items[1]->isAlwaysUnlocked = true;
    std::vector<std::string> heard;
    // Connected before Initialize, because starting the configuration is what announces Compass;
    // no line here unlocks it by hand.
    auto unlocked = meta->onUnlockableAssetUnlocked.Connect([&](UnlockableAsset* a) {
        heard.push_back("unlocked " + a->displayName);
    });
    auto locked =
        meta->onUnlockableAssetLocked.Connect([&](UnlockableAsset* a) { heard.push_back("locked " + a->displayName); });
    meta->Initialize();
    EXPECT_EQ(MetaParams::Instance(), meta.get());
    ASSERT_EQ(meta->UnlockableAssets().size(), 2u) << "the plain item is no unlockable";
    EXPECT_TRUE(items[1]->IsUnlocked()) << "started: the always-unlocked item is open";
    EXPECT_FALSE(items[0]->IsUnlocked());

    // Each call returns whether the state changed. These four calls add two entries, one for the
    // first Unlock and one for the first Lock.
    EXPECT_TRUE(items[0]->Unlock());
    EXPECT_FALSE(items[0]->Unlock()) << "no change, no news";
    EXPECT_TRUE(items[0]->Lock());
    EXPECT_FALSE(items[0]->Lock());
    const std::vector<std::string> expected = {"unlocked Compass", "unlocked Anchor", "locked Anchor"};
    EXPECT_EQ(heard, expected);
}

TEST_F(MetaParamsTest, ListenersPassOnTheirOwnEventOnlyWhileTheirObjectIsOn) {
    meta->Initialize();
    gallery->Initialize();
    engine::GameObject* object = world->CreateGameObject("Listeners");
    auto* onMeta = object->AddComponent<UnlockableAssetScriptableEventListener>();
    onMeta->meta = Own(meta);
    onMeta->source = ItemEventSource::Locked;
    auto* onGallery = object->AddComponent<GalleryUnlockableEventListener>();
    // The source stays at its default here, and the expected list relies on that default being the
    // unlock event.
    onGallery->gallery = Own(gallery);
    auto* enabled = object->AddComponent<EnabledListener>();
    std::vector<std::string> heard;
    auto a = onMeta->response.Connect([&](UnlockableAsset* x) { heard.push_back("meta " + x->displayName); });
    auto b =
        onGallery->response.Connect([&](GalleryUnlockableAsset* x) { heard.push_back("gallery " + x->displayName); });
    // Connected after the component was added to an active object, so its first enabling goes
    // unheard and the list starts with "off".
    auto c = enabled->onEnable.Connect([&] { heard.push_back("on"); });
    auto d = enabled->onDisable.Connect([&] { heard.push_back("off"); });
    // Set after they were made: switched off and on so they listen to what was set.
    object->SetActive(false);
    object->SetActive(true);
    items[0]->Unlock();  // gallery hears it, the locked-only listener not
    items[0]->Lock();    // meta hears it
    object->SetActive(false);
    // Both changes happen to the item while nobody listens, and they are not replayed when the
    // object comes back on: the next entry after "on" is Compass.
    items[0]->Unlock();
    items[0]->Lock();
    object->SetActive(true);
    items[1]->Unlock();
    const std::vector<std::string> expected = {"off", "on", "gallery Anchor", "meta Anchor",
                                               "off", "on", "gallery Compass"};
    EXPECT_EQ(heard, expected);
}

// Each switch-on plays the state from its start, whatever played since; an unknown state leaves
// the animator where it was.
TEST_F(MetaParamsTest, AnAnimationPlaysEachTimeItsObjectIsSwitchedOn) {
    engine::GameObject* badge = world->CreateGameObject("Badge");
    // Off while it is being built, so the first switch-on finds the animator, its states and the
    // state name already set.
    badge->SetActive(false);
    auto* animator = badge->AddComponent<engine::Animator>();
    for (const char* name : {"Idle", "Pop"}) {
        engine::AnimatorState state;
        state.name = name;
        state.length = 1;
        animator->States().push_back(state);
    }
    animator->SetDefaultState("Idle");
    auto* play = badge->AddComponent<PlayAnimationOnEnabled>();
    play->animator = animator;
    play->state = "Pop";

    badge->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Pop"));
    // Twenty frames are about 0.33 s. The limit of 0.05 s below is three frames, so a Pop resumed
    // from where it was left would fail.
    world->StepFrames(20, 1.0f / 60);
    animator->Play("Idle");
    badge->SetActive(false);
    badge->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Pop"));
    EXPECT_LT(animator->StateTime(), 0.05f) << "played again from its start";

    play->state = "Wave";
    // The animator is still in Pop from the last switch-on. Back in Idle first, the final check
    // shows that neither the unknown state nor the earlier Pop was played.
    animator->Play("Idle");
    badge->SetActive(false);
    badge->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

}  // namespace
