/*
 * Runs tweens on real engine components in a small world and reads the driven property back. A
 * test adds a component, starts a tween through TweenExtensions and steps the world, which lets
 * the Tween component made in SetUp advance the case. Most tweens here last one second and a step
 * is a quarter second, so they end in the fourth frame. Beyond end values, the tests cover what a
 * tween must leave alone, what happens when its target goes away, and waits on clips and effects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/SlicedFilledImage.h"
#include "engine/ui/Text.h"
#include "framework/tween/Tween.h"
#include "framework/tween/cases/TweenExtensions.h"

using namespace Brightwell;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// A quarter is exact in binary, so four steps add up to exactly 1 and a one-second tween ends in
// frame 4 without rounding drift.
constexpr float kDt = 0.25f;

template <class T>
T* Make(engine::World& world, const char* name = "Target") {
    return world.CreateGameObject(name)->AddComponent<T>();
}

class TweenCasesComponentTest : public ::testing::Test {
protected:
    // Tween keeps static state, so it is cleared before the new runner is set up. The runner must
    // exist before a test starts its first tween.
    void SetUp() override {
        Tween::ResetState();
        world.CreateGameObject("Tween")->AddComponent<Tween>()->Init(300, 30, 30, false);
    }
    // Runs while the world member is still alive, so the static state is gone before the objects
    // it may refer to.
    void TearDown() override { Tween::ResetState(); }

    template <class T>
    T* New() {
        return Make<T>(world);
    }
    // Returns the number of the frame, counted from 1, in which the case stopped being active, or
    // -1 if it still runs after maxFrames. A killed case stops being active too, so a caller that
    // cares must also look at isCompleted.
    int RunToEnd(const std::shared_ptr<TweenCase>& c, int maxFrames = 100) {
        for (int i = 1; i <= maxFrames; ++i) {
            world.Step(kDt);
            if (!c->isActive) return i;
        }
        return -1;
    }

    engine::World world;
};

// Each operation drives its own property to the exact end value.
TEST_F(TweenCasesComponentTest, EveryOperationDrivesItsOwnProperty) {
    struct Row {
        const char* name;
        // Starts the tween and returns a check of the end state.
        std::function<std::function<void()>(engine::World&)> start;
    };
    // Each start function makes its own component and returns a check that captures the pointer.
    // The component belongs to the shared world, so the pointer is still good when the check runs
    // after the frames. The checks compare exactly, so a tween has to finish on the target itself
    // and not on a rounded interpolation.
    const Row rows[] = {
        {"DOVolume",
         [](engine::World& w) {
             auto* s = Make<engine::AudioSource>(w);
             TweenExtensions::DOVolume(s, 0.25f, 1);
             return std::function<void()>([s] { EXPECT_EQ(s->Volume(), 0.25f); });
         }},
        {"DOFieldOfView and DOSize on a camera",
         [](engine::World& w) {
             // Two tweens on one component at the same time: neither may disturb the other's
             // property.
             auto* c = Make<engine::Camera>(w);
             TweenExtensions::DOFieldOfView(c, 35, 1);
             TweenExtensions::DOSize(c, 9, 1);
             return std::function<void()>([c] {
                 EXPECT_EQ(c->FieldOfView(), 35);
                 EXPECT_EQ(c->OrthographicSize(), 9);
             });
         }},
        {"DOFade on a canvas group",
         [](engine::World& w) {
             auto* g = Make<engine::CanvasGroup>(w);
             TweenExtensions::DOFade(g, 0.0f, 1);
             return std::function<void()>([g] { EXPECT_EQ(g->Alpha(), 0.0f); });
         }},
        {"DOFillAmount",
         [](engine::World& w) {
             auto* i = Make<engine::Image>(w);
             // Starts from an explicit 0, so that a fill that is already there can't pass for the
             // result.
             i->SetFillAmount(0);
             TweenExtensions::DOFillAmount(i, 0.6f, 1);
             return std::function<void()>([i] { EXPECT_EQ(i->FillAmount(), 0.6f); });
         }},
        {"DOFillAmount on a sliced filled image",
         [](engine::World& w) {
             auto* i = Make<engine::SlicedFilledImage>(w);
             i->SetFillAmount(0);
             TweenExtensions::DOFillAmount(i, 0.6f, 1);
             return std::function<void()>([i] { EXPECT_EQ(i->FillAmount(), 0.6f); });
         }},
        {"DOPreferredHeight",
         [](engine::World& w) {
             auto* e = Make<engine::LayoutElement>(w);
             e->SetPreferredHeight(40);
             TweenExtensions::DOPreferredHeight(e, 120, 1);
             return std::function<void()>([e] {
                 EXPECT_EQ(e->PreferredHeight(), 120);
                 // The width must keep its unset value of -1, since the tween owns only the
                 // height.
                 EXPECT_EQ(e->PreferredWidth(), -1);
             });
         }},
        {"DOAnchoredPosition 2D and DOSize on a rectangle",
         [](engine::World& w) {
             auto* r = Make<engine::RectTransform>(w);
             TweenExtensions::DOAnchoredPosition(r, Vector2{30, -40}, 1);
             // The size is two-dimensional, so the 999 in z has no place to go and must not affect
             // the result.
             TweenExtensions::DOSize(r, Vector3{200, 50, 999}, 1);
             return std::function<void()>([r] {
                 EXPECT_EQ(r->AnchoredPosition(), (Vector2{30, -40}));
                 EXPECT_EQ(r->SizeDelta(), (Vector2{200, 50}));
             });
         }},
        {"DOAnchoredPosition 3D moves the depth too",
         [](engine::World& w) {
             auto* r = Make<engine::RectTransform>(w);
             TweenExtensions::DOAnchoredPosition(r, Vector3{1, 2, -3}, 1);
             return std::function<void()>([r] {
                 EXPECT_EQ(r->AnchoredPosition(), (Vector2{1, 2}));
                 // The rectangle's anchored position holds only x and y; the depth is read from
                 // the transform.
                 EXPECT_EQ(r->GetTransform()->LocalPosition().z, -3);
             });
         }},
        {"DOSizeScale from the current size",
         [](engine::World& w) {
             auto* r = Make<engine::RectTransform>(w);
             // The factor applies to the size at the start: 10 x 20 times 1.5 gives 15 x 30.
             r->SetSizeDelta({10, 20});
             TweenExtensions::DOSizeScale(r, 1.5f, 1);
             return std::function<void()>([r] { EXPECT_EQ(r->SizeDelta(), (Vector2{15, 30})); });
         }},
        {"DOColor on a text mesh and a rich-text label",
         [](engine::World& w) {
             auto* m = Make<engine::TextMesh>(w);
             auto* l = Make<engine::RichTextLabel>(w);
             TweenExtensions::DOColor(m, Color{0.2f, 0.4f, 0.6f, 0.8f}, 1);
             TweenExtensions::DOColor(l, Color{0.1f, 0.3f, 0.5f, 0.7f}, 1);
             return std::function<void()>([m, l] {
                 EXPECT_EQ(m->GetColor(), (Color{0.2f, 0.4f, 0.6f, 0.8f}));
                 EXPECT_EQ(l->GetColor(), (Color{0.1f, 0.3f, 0.5f, 0.7f}));
             });
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto check = row.start(world);
        // Four quarter-second steps are exactly the one-second duration; with three the tweens
        // would still be under way.
        world.StepFrames(4, kDt);
        check();
    }
}

TEST_F(TweenCasesComponentTest, FadesKeepTheColourThatOtherCodeSets) {
    auto* image = New<engine::Image>();
    auto* sprite = New<engine::SpriteRenderer>();
    auto* label = New<engine::RichTextLabel>();
    auto* text = New<engine::Text>();
    auto c = TweenExtensions::DOFade(image, 0.0f, 1);
    TweenExtensions::DOFade(sprite, 0.0f, 1);
    TweenExtensions::DOFade(label, 0.0f, 1);
    TweenExtensions::DOFade(text, 0.0f, 1);
    // Starts the fades before the tinting, so the new colours arrive after the tweens have already
    // run for a frame.
    world.Step(kDt);
    for (int frame = 0; frame < 3; ++frame) {
        // Someone tints the pictures mid-fade; the fades own only the alpha.
        const Color tint{0.1f * frame, 0.5f, 0.9f, 1.0f};
        // Each tint also sets alpha back to 1, so the fade has to write its own alpha again in the
        // following step.
        image->SetColor(tint);
        sprite->SetColor(tint);
        label->SetColor(tint);
        text->SetColor(tint);
        world.Step(kDt);
    }
    // All four fades have the same length, so checking one case is enough.
    ASSERT_FALSE(c->isActive);
    // Red is 0.2 from the last tint, 0.1 x 2, and alpha is 0 from the fade.
    const Color expected{0.2f, 0.5f, 0.9f, 0.0f};
    EXPECT_EQ(image->GetColor(), expected);
    EXPECT_EQ(sprite->GetColor(), expected);
    EXPECT_EQ(label->GetColor(), expected);
    EXPECT_EQ(text->GetColor(), expected);
}

TEST_F(TweenCasesComponentTest, WholeFontSizesAreTruncated) {
    auto* text = New<engine::Text>();
    auto* mesh = New<engine::TextMesh>();
    auto* down = New<engine::Text>();
    auto* label = New<engine::RichTextLabel>();
    text->SetFontSize(10);
    mesh->SetFontSize(10);
    // Goes the other way, 11 to 10, to show that truncation isn't symmetric: growing text changes
    // size only in the last frame, shrinking text already in the first.
    down->SetFontSize(11);
    label->SetFontSize(10);
    auto c = TweenExtensions::DOFontSize(text, 11, 1);
    TweenExtensions::DOFontSize(mesh, 11, 1);
    TweenExtensions::DOFontSize(down, 10, 1);
    TweenExtensions::DOFontSize(label, 11.0f, 1);
    for (int i = 0; i < 3; ++i) {
        world.Step(kDt);
        EXPECT_EQ(text->FontSize(), 10);  // 10.25, 10.5, 10.75 all truncate to 10
        EXPECT_EQ(mesh->FontSize(), 10);
        EXPECT_EQ(down->FontSize(), 10);  // 10.75 truncates down at once
    }
    EXPECT_EQ(label->FontSize(), 10.75f);  // the rich-text label's size is fractional
    world.Step(kDt);
    EXPECT_FALSE(c->isActive);
    EXPECT_EQ(text->FontSize(), 11);
    EXPECT_EQ(mesh->FontSize(), 11);
}

TEST_F(TweenCasesComponentTest, AVanishedComponentKillsItsCaseWithoutTheCallback) {
    struct Row {
        const char* name;
        bool wholeObject;
    };
    for (Row row : {Row{"object destroyed", true}, Row{"component removed", false}}) {
        SCOPED_TRACE(row.name);
        auto* image = New<engine::Image>();
        // Watches the object itself, so the end of the loop can tell a destroyed object from one
        // that only lost its component.
        engine::Ref<engine::GameObject> owner(image->GetGameObject());
        int calls = 0;
        auto c = TweenExtensions::DOColor(image, Color{1, 0, 0, 1}, 1);
        c->OnComplete([&] { ++calls; });
        world.Step(kDt);
        if (row.wholeObject) world.Destroy(image->GetGameObject());
        else world.Destroy(image);
        // Runs well past the one-second duration, so a case that had merely gone on would have
        // completed and called back by now.
        world.StepFrames(6, kDt);
        EXPECT_FALSE(c->isActive);
        // Tells a killed case from a finished one; both are inactive.
        EXPECT_FALSE(c->isCompleted);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(static_cast<bool>(owner), !row.wholeObject);
    }
}

TEST_F(TweenCasesComponentTest, VerticalOffsetShapesTheHeightByTheRawProgress) {
    auto* r = New<engine::RectTransform>();
    r->SetAnchoredPosition({0, 0});
    // Twice the height all the way, eased in: the curve reads the raw progress, the move the eased.
    auto c = TweenExtensions::DOAnchoredPositionWithVerticalOffset(r, Vector2{8, 10},
                                                                   engine::AnimationCurve::Linear(0, 2, 1, 2), 1);
    // Set after the tween has started but before its first frame, so the whole movement is eased.
    c->SetEasing(Ease::Type::QuadIn);
    // Half the time has passed: the raw progress is 0.5 and the eased progress 0.25.
    world.StepFrames(2, kDt);
    EXPECT_NEAR(r->AnchoredPosition().x, 2.0f, 1e-5f);  // 8 x QuadIn(0.5)
    EXPECT_NEAR(r->AnchoredPosition().y, 5.0f, 1e-5f);  // 10 x 2 x 0.25
    RunToEnd(c);
    // The offset curve no longer applies in the last frame; with its factor of 2 the height would
    // end at 20.
    EXPECT_EQ(r->AnchoredPosition(), (Vector2{8, 10}));  // the plain result at the end
}

TEST_F(TweenCasesComponentTest, PropertyBlockTweensKeepTheRendererOtherOverrides) {
    auto material = std::make_shared<engine::Material>();
    const int glow = engine::Shader::PropertyToID("_Glow");
    const int tint = engine::Shader::PropertyToID("_Tint");
    material->SetFloat(glow, 2.0f);
    auto* renderer = New<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);

    // The block passed in is empty, so the start value has to come from the material.
    auto c = TweenExtensions::DOPropertyBlockFloat(renderer, engine::MaterialPropertyBlock{}, glow, 4.0f, 1);
    world.Step(kDt);
    // Someone else overrides another property of the same renderer mid-tween.
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    // 2 + (4 - 2) x 0.25 = 2.5, whereas a start from 0 would give 1.
    EXPECT_FLOAT_EQ(block.GetFloat(glow), 2.5f);  // from the material's value, not from 0
    block.SetColor(tint, Color{1, 0, 0, 1});
    // The block was read, changed and written back, because setting a new one would also replace
    // the tween's value.
    renderer->SetPropertyBlock(block);
    RunToEnd(c);

    // The tint survives only if the tween reads the renderer's current block in each step instead
    // of writing back a copy kept from the start.
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetFloat(glow), 4.0f);
    EXPECT_EQ(block.GetColor(tint), (Color{1, 0, 0, 1}));
    EXPECT_EQ(material->GetFloat(glow), 2.0f);  // the shared material is untouched

    // A material tween changes the shared material itself.
    auto m = TweenExtensions::DOColor(material, engine::Material::EmissionColorId(), Color{0, 1, 0, 1}, 1);
    RunToEnd(m);
    EXPECT_EQ(material->Emission(), (Color{0, 1, 0, 1}));
    // The main colour is still white, so only the property named by the id was changed.
    EXPECT_EQ(material->MainColor(), Color::White());
}

TEST_F(TweenCasesComponentTest, WaitsCompleteOnceTheClipOrTheEffectHasFinished) {
    auto* idle = New<engine::ClipPlayer>();
    int idleDone = 0;
    TweenExtensions::WaitForEnd(idle)->OnComplete([&] { ++idleDone; });
    world.Step(kDt);
    EXPECT_EQ(idleDone, 1);  // nothing playing: done in the first pass

    auto* door = New<engine::ClipPlayer>();
    door->AddClip("Open", 0.5f);
    door->Play("Open");
    auto wait = TweenExtensions::WaitForEnd(door);
    EXPECT_EQ(RunToEnd(wait), 3);  // the clip ends in frame 2; the runner passes first and sees it in 3
    EXPECT_TRUE(wait->isCompleted);

    engine::GameObject* fx = world.CreateGameObject("Fx");
    // Kept inactive while it is set up, so the effects don't begin playing with their default
    // settings.
    fx->SetActive(false);
    auto* burst = fx->AddComponent<engine::ParticleSystem>();
    burst->SetLoop(false);
    burst->SetDuration(0.25f);
    burst->SetStartLifetime(0.0f);
    // A child of the effect's object that outlasts it: the parent is done after 0.25 s, while the
    // child emits for 0.25 s and its particles live another 0.5 s.
    auto* trail = world.CreateGameObject("Trail", fx->GetTransform())->AddComponent<engine::ParticleSystem>();
    trail->SetLoop(false);
    trail->SetDuration(0.25f);
    trail->SetStartLifetime(0.5f);
    fx->SetActive(true);  // both play on awake
    auto effect = TweenExtensions::WaitForEnd(burst);
    world.StepFrames(2, kDt);
    // The argument false leaves children out, so this shows that the parent alone has finished at
    // 0.5 s.
    EXPECT_FALSE(burst->IsAlive(false));
    EXPECT_TRUE(effect->isActive);  // the child's particles still live
    // Any positive frame number will do: the wait must end once the child is done, and -1 would
    // mean that it hangs.
    EXPECT_GT(RunToEnd(effect), 0);
}

}  // namespace
