#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/FrameworkRegistry.h"
#include "framework/audio/AudioSettings.h"

using namespace Brightwell;

namespace {

// Every clip the shipped audio settings name must exist as a sound description and make a
// sound: a misspelt name would otherwise only show as silence in the game.
TEST(AudioSettingsTest, EveryClipOfTheShippedSettingsIsASound) {
    const std::string previousRoot = engine::AssetDatabase::Root();
    engine::RegisterEngineComponents();
    Brightwell::RegisterFrameworkComponents();
    engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
    engine::LogCapture log;

    std::shared_ptr<AudioSettings> settings = engine::Assets::Load<AudioSettings>("settings/AudioSettings.json");
    ASSERT_NE(settings, nullptr);
    Sounds sounds = settings->Sounds();
    std::vector<std::string> clips{settings->Music().defaultMusic};
    auto collect = [&](const char* field, std::string& clip) {
        EXPECT_FALSE(clip.empty()) << field;
        clips.push_back(clip);
    };
    sounds.Fields(collect);
    EXPECT_EQ(clips.size(), 11u);
    EXPECT_GT(settings->Vibrations().shortVibration, 0);
    EXPECT_GT(settings->Vibrations().longVibration, settings->Vibrations().shortVibration);

    for (const std::string& name : clips) {
        std::shared_ptr<const engine::AudioClip> clip = engine::AudioClip::Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->Energy(), 0.0) << name;
        EXPECT_LE(clip->Peak(), 1.0f) << name;
    }
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning) + log.CountLevel(engine::LogLevel::Error), 0);

    engine::Assets::Clear();
    engine::AssetDatabase::SetRoot(previousRoot);
}

}  // namespace
