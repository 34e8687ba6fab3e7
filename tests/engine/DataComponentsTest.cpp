/*
 * Checks that engine components take their fields from scene and asset files and then behave as
 * those fields say. Each test starts with the component types registered and the asset root
 * pointing at a fresh folder, and works on a world of its own. Time-based components are driven by
 * stepping that world in quarter seconds, which makes the exact moment a clip or effect ends
 * predictable. No window or sound output is needed, since the tests read the components' state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineModules.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestFolder.h"

using namespace engine;

namespace {

constexpr float kDt = 0.25f;  // exact in binary, so times add up exactly

class DataComponentsTest : public ::testing::Test {
protected:
    // The types have to be registered before a scene names them, and the root has to be set before
    // an asset reference is resolved.
    void SetUp() override {
        RegisterEngineDataComponents();
        root_ = test_support::FreshTestFolder("DataComponents").string();
        AssetDatabase::SetRoot(root_);
    }
    // The root is set through a static call and would outlast this test, so it is pointed back at
    // "data".
    void TearDown() override { AssetDatabase::SetRoot("data"); }

    // Paths are relative to the test's root, the same way scenes refer to their assets.
    void Write(const std::string& rel, const std::string& text) { test_support::WriteTestFile(root_, rel, text); }

    World world;
    std::string root_;
};

TEST_F(DataComponentsTest, SceneFilesSetTheAuthoredFields) {
    // Written before the scene is loaded, because the Boat's sharedMaterial refers to this file.
    Write("materials/Sea.json", R"({"type": "Material", "fields": {"color": "#3080FF",
        "floats": [{"name": "_Glossiness", "value": 0.25}]}})");
    auto r = SceneLoader::LoadFromText(R"({"objects": [
        {"name": "Ui", "position": [0, 0, 7], "components": [
            {"type": "RectTransform", "fields": {"anchoredPosition": [3, 4], "sizeDelta": [20, 10]}},
            {"type": "Image", "fields": {"type": "Filled", "fillMethod": "Radial360", "fillAmount": 1.5,
                                         "raycastTarget": false}},
            {"type": "CanvasGroup", "fields": {"alpha": -2}}]},
        {"name": "Label", "components": [{"type": "Text", "fields": {"text": "Hi", "fontSize": 30,
                                                                      "alignment": "MiddleCenter"}}]},
        {"name": "Boat", "components": [{"type": "MeshRenderer", "enabled": false,
                                         "fields": {"sharedMaterial": {"asset": "materials/Sea.json"}}}]},
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"orthographic": true}}]}
    ]})",
                                       "scene.json");
    // The checks below index r.roots and use its components without testing for null, so a failed
    // load has to end the test here.
    ASSERT_TRUE(r.ok) << r.error;

    auto* rect = r.roots[0]->GetComponent<RectTransform>();
    EXPECT_EQ(rect->AnchoredPosition3D(), (Vector3{3, 4, 7}));  // depth is the transform's local z
    EXPECT_EQ(rect->SizeDelta(), (Vector2{20, 10}));
    auto* image = r.roots[0]->GetComponent<Image>();
    EXPECT_EQ(image->ImageType(), Image::Type::Filled);
    EXPECT_EQ(image->GetFillMethod(), Image::FillMethod::Radial360);
    EXPECT_EQ(image->FillAmount(), 1.0f);  // out-of-range data reads clamped
    EXPECT_FALSE(image->RaycastTarget());
    // The authored alpha of -2 is raised to the lower bound 0, just as the fill amount of 1.5 is
    // cut to 1.
    EXPECT_EQ(r.roots[0]->GetComponent<CanvasGroup>()->Alpha(), 0.0f);

    auto* text = r.roots[1]->GetComponent<Text>();
    EXPECT_EQ(text->GetText(), "Hi");
    EXPECT_EQ(text->FontSize(), 30);
    EXPECT_EQ(text->Alignment(), TextAnchor::MiddleCenter);

    auto* mesh = r.roots[2]->GetComponent<MeshRenderer>();
    ASSERT_NE(mesh->SharedMaterial(), nullptr);
    EXPECT_FLOAT_EQ(mesh->SharedMaterial()->GetFloat("_Glossiness"), 0.25f);
    // The main colour and the property behind ColorId() are one value, so code may read it either
    // way.
    EXPECT_EQ(mesh->SharedMaterial()->GetColor(Material::ColorId()), mesh->SharedMaterial()->MainColor());
    EXPECT_FALSE(mesh->IsVisible());  // switched off: never seen
    mesh->SetEnabled(true);
    EXPECT_TRUE(mesh->IsVisible());  // headless: seen

    // The main camera is found by the "MainCamera" tag given in the scene text.
    EXPECT_EQ(Camera::Main(), r.roots[3]->GetComponent<Camera>());
}

TEST_F(DataComponentsTest, MaterialPropertiesByKeyAndName) {
    Material m;
    const int rim = Shader::PropertyToID("_RimColor");
    EXPECT_FALSE(m.HasColor(rim));
    // Reading a colour that was never set is allowed and gives the clear colour, so HasColor() is
    // the way to tell the two apart.
    EXPECT_EQ(m.GetColor(rim), Color::Clear());
    m.SetColor(rim, Color{1, 0, 0, 1});
    m.SetColor("_RimColor", Color{0, 1, 0, 1});  // the same property by name
    EXPECT_EQ(m.GetColor(rim), (Color{0, 1, 0, 1}));
    m.SetColor(Material::EmissionColorId(), Color{0.5f, 0.5f, 0.5f, 1});
    // Emission() reads the property that EmissionColorId() names, so a write by key shows up
    // there.
    EXPECT_EQ(m.Emission(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(m.HasFloat(rim));  // kinds are separate

    SpriteRenderer* sprite = world.CreateGameObject("S")->AddComponent<SpriteRenderer>();
    MaterialPropertyBlock block;
    sprite->GetPropertyBlock(block);
    // A renderer without overrides fills the block with nothing, and this is not an error.
    EXPECT_TRUE(block.IsEmpty());
    block.SetFloat(rim, 2.0f);
    sprite->SetPropertyBlock(block);
    // Emptying the caller's block would also empty the renderer's values if both shared one store.
    block.Clear();
    MaterialPropertyBlock back;
    sprite->GetPropertyBlock(back);
    EXPECT_EQ(back.GetFloat(rim), 2.0f);  // the renderer kept its own copy
}

TEST_F(DataComponentsTest, ClipPlayerPlaysByScaledTime) {
    auto* player = world.CreateGameObject("A")->AddComponent<ClipPlayer>();
    player->AddClip("Open", 0.5f);
    player->AddClip("Idle", 0.5f, ClipWrapMode::Loop);
    player->AddClip("Hold", 0.5f, ClipWrapMode::ClampForever);

    struct Row {
        const char* clip;
        bool playingAfter;
    };
    // Each clip lasts 0.5 s. One step brings it to 0.25 s, four steps at time scale 0 leave it
    // there, and three more bring it to 1 s. By then the plain clip has ended, while the looping
    // and the clamped one still count as playing.
    for (Row row : {Row{"Open", false}, Row{"Idle", true}, Row{"Hold", true}}) {
        ASSERT_TRUE(player->Play(row.clip));
        world.Step(kDt);
        EXPECT_TRUE(player->IsPlaying(row.clip)) << row.clip;
        world.SetTimeScale(0);
        world.StepFrames(4, kDt);  // paused time does not run clips down
        EXPECT_TRUE(player->IsPlaying()) << row.clip;
        // Restored inside the loop, since the next clip's first step has to run at normal speed.
        world.SetTimeScale(1);
        world.StepFrames(3, kDt);
        EXPECT_EQ(player->IsPlaying(), row.playingAfter) << row.clip;
    }

    LogCapture log;
    // An unknown clip name is reported by a false return and a log line.
    EXPECT_FALSE(player->Play("Close"));
    EXPECT_TRUE(log.ContainsSubstring("'Close' is missing"));
}

TEST_F(DataComponentsTest, ParticleSystemLivesOnThroughItsChildren) {
    GameObject* root = world.CreateGameObject("Fx");
    root->SetActive(false);  // configured before it wakes, as a loaded effect is
    auto* parent = root->AddComponent<ParticleSystem>();
    parent->SetPlayOnAwake(false);
    parent->SetLoop(false);
    parent->SetDuration(0.5f);
    parent->SetStartLifetime(0.25f);
    GameObject* childObject = world.CreateGameObject("Sparks", root->GetTransform());
    auto* child = childObject->AddComponent<ParticleSystem>();
    child->SetPlayOnAwake(false);
    child->SetLoop(false);
    child->SetDuration(0.5f);
    child->SetStartLifetime(1.0f);
    root->SetActive(true);
    // Waking the object starts nothing because play on awake was switched off for both systems.
    EXPECT_FALSE(parent->IsAlive());

    parent->Play();  // with children
    EXPECT_TRUE(child->IsPlaying());
    world.StepFrames(2, kDt);  // emission ends at 0.5 s
    EXPECT_FALSE(parent->IsPlaying());
    // The third step reaches 0.75 s: 0.5 s of emission plus the 0.25 s that the parent's last
    // particles live.
    world.StepFrames(1, kDt);
    EXPECT_FALSE(parent->IsAlive(false));  // its own particles are gone after 0.25 s
    EXPECT_TRUE(parent->IsAlive());        // the child's live 1 s
    // 2 + 1 + 3 steps make 1.5 s, which is the child's 0.5 s of emission plus its 1 s lifetime, so
    // now the whole tree is finished.
    world.StepFrames(3, kDt);
    EXPECT_FALSE(parent->IsAlive());

    parent->Play();
    // The first argument includes the children. Clearing removes the live particles too, so the
    // effect is over at once and no step is needed.
    parent->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent->IsAlive());
}

TEST_F(DataComponentsTest, AudioSourcePlaysOnEnableAndClampsVolume) {
    GameObject* g = world.CreateGameObject("Music");
    // The clip and volume are set while the object is inactive, so playback cannot begin before
    // they are in place.
    g->SetActive(false);
    auto* source = g->AddComponent<AudioSource>();
    source->SetClip("harbor");
    source->SetVolume(3.0f);
    // The volume is limited when it is read back: 3 becomes 1.
    EXPECT_EQ(source->Volume(), 1.0f);
    EXPECT_FALSE(source->IsPlaying());
    g->SetActive(true);
    // Activating the object starts the clip without a call to play it.
    EXPECT_TRUE(source->IsPlaying());
    g->SetActive(false);
    // Deactivating the object stops the sound at once, with no step in between.
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
