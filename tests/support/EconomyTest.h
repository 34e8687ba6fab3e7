#pragma once

// The world most economy tests run in: a seeded random stream, the tween runner, the engine's and
// the economy's component types, the authored data folder and the game's item records.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/EngineModules.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "framework/tween/Tween.h"
#include "game/characters/PeopleRegistration.h"
#include "game/economy/EconomyRegistry.h"
#include "game/economy/ResourceDatabase.h"
#include "game/economy/ResourceManager.h"
#include "tests/support/AuthoredResources.h"

namespace test_support {

// A fixture base: each test picks the seed of the shared random stream, the world's frame
// settings and the tween runner's capacity. Objects a test adds in its own SetUp come after the
// tween runner, which therefore updates first.
class EconomyTest : public ::testing::Test {
protected:
    explicit EconomyTest(std::uint32_t seed, engine::WorldSettings settings = {}, int tweens = 64)
        : world(settings), seed(seed), tweens(tweens) {}

    void SetUp() override {
        Brightwell::Tween::ResetState();
        engine::Random::InitState(seed);
        engine::RegisterEngineComponents();
        Brightwell::HarborFalcon::RegisterEconomyComponents();
        Brightwell::HarborFalcon::RegisterModelTypes();  // the goods' models
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
        world.CreateGameObject("Tween")->AddComponent<Brightwell::Tween>()->Init(tweens, 8, 8, false);
        database = AuthoredResources();
        Brightwell::HarborFalcon::ResourceManager::Initialise(database);
    }
    void TearDown() override {
        Brightwell::HarborFalcon::ResourceManager::Reset();
        Brightwell::Tween::ResetState();
    }

    engine::World world;
    std::shared_ptr<Brightwell::HarborFalcon::ResourceDatabase> database;

private:
    std::uint32_t seed;
    int tweens;
};

}  // namespace test_support
