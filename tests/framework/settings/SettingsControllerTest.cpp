/*
 * Tests the tier rule alone with made-up device figures, then runs a real controller on a test
 * world and save. Run acts as one launch of the game: it clears the static state, starts the save,
 * builds the controller and steps the world once. The effects are read from the static Level, the
 * global quality level and the outline width of a material shared with the controller. Much of
 * this state is process-wide, so the fixture resets it after each test.
 */
#include "framework/settings/SettingsController.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/QualitySettings.h"
#include "engine/storage/DataFolder.h"
#include "framework/save/SaveController.h"
#include "framework/tween/Tween.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSave.h"

// The graphics tiers: the device rule, the two steps and their ends, and what a start repairs.
namespace {

using namespace Brightwell;

struct DeviceCase {
    std::int64_t memoryMb;
    std::int32_t cores;
    std::int32_t mhz;
    SettingsLevel tier;
};

TEST(SettingsDefaultTier, TheDevicesFiguresPickTheTier) {
    // The weakest figure decides. 6001 MB, 6 cores and 2200 MHz together reach High, while 6000
    // MB, 5 cores or 2199 MHz holds the device at Middle, and 4096 MB, 4 cores or 1999 MHz drops
    // it to Low however good the rest is.
    const DeviceCase cases[] = {
        {4096, 8, 3000, SettingsLevel::Low},     // memory at the Low edge
        {4097, 6, 2200, SettingsLevel::Middle},  // just above it
        {6001, 6, 2200, SettingsLevel::High},   {6000, 8, 3000, SettingsLevel::Middle},
        {8192, 4, 3000, SettingsLevel::Low},                                          // too few cores
        {8192, 5, 3000, SettingsLevel::Middle}, {8192, 8, 1999, SettingsLevel::Low},  // too slow
        {8192, 8, 2199, SettingsLevel::Middle}, {0, 0, 0, SettingsLevel::Low},        // nothing could be read
    };
    for (const DeviceCase& c : cases)
        EXPECT_EQ(SettingsController::CalculateDefaultSettingsTier({c.memoryMb, c.cores, c.mhz}), c.tier)
            << c.memoryMb << " MB, " << c.cores << " cores, " << c.mhz << " MHz";
}

TEST(SettingsDefaultTier, ThisMachineIsRead) {
    const engine::DeviceFigures here = engine::SystemInfo::Read();
    // The figures differ from machine to machine, so the test only asks that they are above zero.
    EXPECT_GT(here.memoryMb, 0);
    EXPECT_GT(here.processorCount, 0);
}

class SettingsControllerTest : public ::testing::Test {
protected:
    SettingsControllerTest() {
        // Set before anything touches the save, so that the test works in its own fresh folder.
        engine::DataFolder::Set(test_support::FreshTestFolder("settings-tiers", false));
        world.CreateGameObject("Initialiser")->AddComponent<Tween>()->Init(8, 8, 8, false);
        world.SetClock(std::make_shared<engine::FixedWallClock>(1'700'000'000'000, 0));
        RegisterSettingsTypes();
        material = std::make_shared<engine::Material>();
        // The same width that Run gives the controller, so outlines count as shown until a tier
        // turns them off.
        material->SetFloat(engine::Material::OutlineWidthId(), 0.03f);
    }
    // The body runs before the members are destroyed, so the world and the material still exist
    // during the resets.
    ~SettingsControllerTest() override {
        engine::ProcessState::ResetAll();
        SaveController::SetWriteOptions({});
        engine::DataFolder::Reset();
    }
    // A game scene starting on the save (the earlier scene's controller gives way): outlines off at Low and while fishing, none for Middle.
    SettingsController& Run(SettingsLevel stored = SettingsLevel::None) {
        // Without this a second Run in the same test would still see the tier held by the first.
        // Only the save should link two runs, so the tests call ForceSave before running again.
        SettingsController::ResetState();
        test_support::StartTestSave();
        // None leaves the save as it is, which lets a second Run find what the first one stored.
        // Any other tier is planted before the controller exists, so that it is there when the
        // controller starts.
        if (stored != SettingsLevel::None)
            SaveController::GetSaveObject<SettingsSave>(SettingsSave::SAVE_NAME)->settingsLevel =
                static_cast<std::int32_t>(stored);
        auto* c = world.CreateGameObject("Settings")->AddComponent<SettingsController>();
        c->settingsPresets = {
            {SettingsLevel::Low, false}, {SettingsLevel::High, true}, {SettingsLevel::Fishing, false}};
        c->outlineMaterials = {{engine::AssetRef<engine::Material>("outlined", material), 0.03f}};
        // The presets and materials are assigned after AddComponent, so the controller must not
        // start before this step. The returned reference belongs to the world and should not be
        // used after another Run.
        world.Step(1.0f / 60);
        return *c;
    }
    float Outline() const { return material->GetFloat(engine::Material::OutlineWidthId()); }

    engine::World world;
    std::shared_ptr<engine::Material> material;
};

TEST_F(SettingsControllerTest, StepsStopAtTheEndsAndMoveTheQualityAndOutlines) {
    SettingsController& c = Run(SettingsLevel::High);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    // A refused step returns false and leaves the tier alone, at this end and at the Low end
    // below.
    EXPECT_FALSE(c.RaiseSettings());
    EXPECT_EQ(SettingsController::Level(), SettingsLevel::High);

    ASSERT_TRUE(c.LowerSettings());  // Middle has no preset: the outlines stay as they are
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_FLOAT_EQ(Outline(), 0.03f);
    ASSERT_TRUE(c.LowerSettings());
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_FLOAT_EQ(Outline(), 0.0f);
    EXPECT_FALSE(c.LowerSettings());
    EXPECT_EQ(SettingsController::Level(), SettingsLevel::Low);

    // The first step reaches Middle, which has no preset and so leaves the width at 0. The
    // outlines return only with the second step, to High.
    ASSERT_TRUE(c.RaiseSettings());
    ASSERT_TRUE(c.RaiseSettings());
    EXPECT_FLOAT_EQ(Outline(), 0.03f);
}

TEST_F(SettingsControllerTest, TheChosenTierIsKeptAndALeftFishingTierIsChosenAnew) {
    SettingsController& c = Run(SettingsLevel::Middle);
    ASSERT_TRUE(c.LowerSettings());
    ASSERT_TRUE(SaveController::ForceSave());
    // Called without a tier, so the Low expected next can only come from the save, not from the
    // Middle planted at first.
    Run();
    EXPECT_EQ(SettingsController::Level(), SettingsLevel::Low);

    SettingsController::StartFishing();
    // Fishing has its own quality level, above the 0, 1 and 2 of the ordinary tiers.
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
    ASSERT_TRUE(SaveController::ForceSave());  // the game is left while fishing
    Run();
    // Fishing is a passing state, so a start that finds it stored falls back to the device rule.
    // The expected tier is calculated here because it depends on the machine running the test.
    EXPECT_EQ(SettingsController::Level(), SettingsController::CalculateDefaultSettingsTier());

    SettingsController::StartFishing();
    // Ending the fishing returns to the tier held before it, which here is the one the last start
    // chose.
    SettingsController::StopFishing();
    EXPECT_EQ(SettingsController::Level(), SettingsController::CalculateDefaultSettingsTier());
}

}  // namespace
