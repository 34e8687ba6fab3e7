#pragma once

// Experience tables made by the test, and the experience service over one.
#include <initializer_list>
#include <memory>
#include <utility>

#include "engine/core/World.h"
#include "engine/reflect/AssetRef.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/ExperienceDatabase.h"

namespace test_support {

// One level per entry, needing that many points; nothing locked, no rewards, no worlds.
inline std::shared_ptr<Brightwell::HarborFalcon::ExperienceDatabase> ExperienceTable(
    std::initializer_list<int> points) {
    auto db = std::make_shared<Brightwell::HarborFalcon::ExperienceDatabase>();
    for (int p : points) {
        Brightwell::HarborFalcon::ExperienceLevelData row;
        row.experienceRequired = p;
        db->experienceData.push_back(row);
    }
    return db;
}

// The service on a new object "Experience" of the world, initialised over the table.
inline Brightwell::HarborFalcon::ExperienceController* StartExperience(
    engine::World& world, std::shared_ptr<Brightwell::HarborFalcon::ExperienceDatabase> table) {
    auto* experience =
        world.CreateGameObject("Experience")->AddComponent<Brightwell::HarborFalcon::ExperienceController>();
    experience->database =
        engine::AssetRef<Brightwell::HarborFalcon::ExperienceDatabase>("experience", std::move(table));
    experience->Init();
    return experience;
}

}  // namespace test_support
