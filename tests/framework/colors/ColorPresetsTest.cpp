/*
 * Drives the colour preset controller through a small world and checks what it does to materials
 * that other objects share. The fixture builds a database of three presets, points one material
 * reference at a ship's renderer and one texture reference at a bare material, and records the
 * name carried by each preset-loaded event. The tests then select presets by index, by level or at
 * random, and read the result from the materials, the selected index, the recorded names or the
 * log. The controller is reached both directly and through static calls, so it has to be the
 * current instance before a test body starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/colors/ColorsModuleController.h"

using namespace Brightwell;
using engine::Color;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kGlow{1, 1, 0, 1};

// Three presets over one recoloured material and one retextured one.
class ColorPresetsTest : public ::testing::Test {
protected:
    // Preset i gets its own albedo and the texture name "Textures/Water" plus i, so a check can
    // tell which preset was applied.
    ColorPresetsTest() {
        auto db = std::make_shared<ColorPresetsDatabase>();
        const Color albedo[] = {kRed, kGreen, kBlue};
        for (int i = 0; i < 3; ++i) {
            ColorsPreset p;
            p.name = "Preset " + std::to_string(i);
            MaterialPresetItem m;
            m.albedoColor = albedo[i];
            // Only the last preset switches emission on, yet all three carry the glow colour. If a
            // preset with emission off still copied its colour, the tests would see it.
            m.isEmisionEnabled = i == 2;
            m.emissionColor = kGlow;
            p.materialPresetItems.push_back(m);
            TexturePresetItem t;
            t.texture = "Textures/Water" + std::to_string(i);
            p.texturePresetItems.push_back(t);
            db->presets.push_back(p);
        }
        // The fixture keeps its own pointers to the materials, so a test sees changes made through
        // the renderer or the asset reference without asking the controller.
        hull = std::make_shared<engine::Material>();
        water = std::make_shared<engine::Material>();
        engine::GameObject* ship = world.CreateGameObject("Ship");
        auto* renderer = ship->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(hull);

        controller = world.CreateGameObject("Colors")->AddComponent<ColorsModuleController>();
        controller->colorPresetsDatabase = engine::AssetRef<ColorPresetsDatabase>("", db);
        controller->materialReferences.emplace_back("hull");
        controller->materialReferences.back().SetMeshRenderer(renderer);
        controller->textureReferences.emplace_back("water");
        controller->textureReferences.back().SetMaterial(engine::AssetRef<engine::Material>("", water));
        // The handler captures the fixture and writes to its list, so it must not be called once
        // the fixture is gone.
        connection = ColorsModuleController::OnPresetLoadedEvent.Connect([this](const ColorsPreset& p) {
            loaded.push_back(p.name);
        });
    }
    // The destructor body runs before the members are destroyed, so the process-wide state is
    // reset while the world and the connection still exist.
    ~ColorPresetsTest() override { engine::ProcessState::ResetAll(); }

    engine::World world;
    std::shared_ptr<engine::Material> hull, water;
    ColorsModuleController* controller = nullptr;
    std::vector<std::string> loaded;
    Connection connection;
};

TEST_F(ColorPresetsTest, SelectingAPresetRecoloursAndRetexturesTheSharedMaterials) {
    ASSERT_EQ(ColorsModuleController::Instance(), controller);
    controller->SelectPreset(1);
    EXPECT_EQ(hull->MainColor(), kGreen);
    EXPECT_EQ(water->MainTexture(), "Textures/Water1");
    // Comparing the whole list also proves that one selection raises the event exactly once.
    EXPECT_EQ(loaded, std::vector<std::string>{"Preset 1"});

    // Emission off leaves the material's emission as it was; on, it is set and switched on.
    EXPECT_FALSE(hull->HasColor(engine::Shader::PropertyToID("_EMISSION")));
    EXPECT_FALSE(hull->IsKeywordEnabled("_EMISSION"));
    controller->SelectPreset(2);
    EXPECT_EQ(hull->MainColor(), kBlue);
    EXPECT_EQ(hull->GetColor("_EMISSION"), kGlow);
    EXPECT_TRUE(hull->IsKeywordEnabled("_EMISSION"));
}

TEST_F(ColorPresetsTest, IndexesAreClampedAndLevelsWrapRound) {
    struct Case {
        const char* how;
        int argument;
        int selected;
    };
    // Selecting clamps to the ends, so 9 gives 2. Levels wrap by the number of presets: 7 % 3 = 1,
    // 3 % 3 = 0, 5 % 3 = 2. A negative level does not wrap backwards: -1 gives 0, not 2.
    const Case cases[] = {{"select", -4, 0}, {"select", 9, 2}, {"level", 7, 1},
                          {"level", 3, 0},   {"level", -1, 0}, {"level", 5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.how << " " << c.argument);
        if (std::string(c.how) == "select") controller->SelectPreset(c.argument);
        else ColorsModuleController::LoadPresetByLevel(c.argument);
        EXPECT_EQ(controller->selectedPreset, c.selected);
    }
    // The pick is random, so just its bounds are checked, over repeated draws.
    for (int i = 0; i < 20; ++i) {
        ColorsModuleController::LoadRandomPreset();
        EXPECT_GE(controller->selectedPreset, 0);
        EXPECT_LE(controller->selectedPreset, 2);
    }
}

TEST_F(ColorPresetsTest, MissingEntriesAndEmptyDatabasesAreSkippedWithAWarning) {
    // A second material reference with no entry in any preset.
    auto other = std::make_shared<engine::Material>();
    auto* renderer = world.CreateGameObject("Crate")->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(other);
    controller->materialReferences.emplace_back("crate");
    controller->materialReferences.back().SetMeshRenderer(renderer);
    // Capturing starts after the setup, so the one warning counted below comes from the selection
    // itself.
    engine::LogCapture log;
    controller->SelectPreset(0);
    EXPECT_EQ(hull->MainColor(), kRed);
    // White is the colour of a material nobody has set: the reference without an entry is passed
    // over, while the hull before it is still recoloured.
    EXPECT_EQ(other->MainColor(), Color::White());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);

    // Clears the same database object the fixture shared with the controller. With no presets
    // there is no count to wrap a level by and nothing to draw from, so both calls must stop
    // before raising the event.
    controller->colorPresetsDatabase->presets.clear();
    // The earlier selection recorded "Preset 0", which would spoil the emptiness check.
    loaded.clear();
    ColorsModuleController::LoadPresetByLevel(4);
    ColorsModuleController::LoadRandomPreset();
    EXPECT_TRUE(loaded.empty());
}

}  // namespace
