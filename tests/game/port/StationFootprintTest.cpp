#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/reflect/AssetRef.h"
#include "framework/init/InitFixture.h"
#include "tests/support/AuthoredFiles.h"
#include "tests/support/FixedNavDelivery.h"
#include "tests/support/Footprints.h"
#include "tests/support/NavFloor.h"

// The stations a purchase brings into a world (every stage of the container, stall and converter
// upgrades of both worlds), the market's counter and the upgrade booth stand as solid on the
// navigation mesh as they look, wherever and whenever they come in.
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void CollectTemplates(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (j.contains("template") && j["template"].is_string()) out.insert(j["template"].get<std::string>());
        for (const auto& item : j.items()) CollectTemplates(item.value(), out);
    } else if (j.is_array()) {
        for (const auto& item : j) CollectTemplates(item, out);
    }
}

std::vector<std::string> StationTemplates() {
    std::set<std::string> found{"templates/market/Counter.json", "templates/port/UpgradeBooth.json"};
    for (const char* kind : {"ContainerUpgrade", "StallUpgrade", "ConverterUpgrade"})
        for (const std::string& path : test_support::AuthoredAssetsOfType(kind)) {
            std::ifstream in(std::filesystem::path(HF_SOURCE_DATA) / path);
            CollectTemplates(nlohmann::json::parse(in, nullptr, false), found);
        }
    return {found.begin(), found.end()};
}

// Walkable ground right at p (not merely near it).
bool WalkableAt(engine::Vector3 p) {
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(p, 0.2f, engine::NavAreas::AllAreas, hit)) return false;
    return engine::Vector2{hit.position.x - p.x, hit.position.z - p.z}.Magnitude() < 0.05f;
}

struct StationFootprintTest : init_test::InitFixture {
    StationFootprintTest() { UseRealData(); }
};

// Each station in turn comes in on a floor whose mesh is already built, turned a little so the
// footprint does not fall on the grid, and goes again: while it stands no point of the floor
// under its body is walkable, and once it has gone the floor is whole again.
TEST_F(StationFootprintTest, EveryStationCarvesItsBodyOutOfTheMesh) {
    test_support::FixedNavDelivery delivery;
    ASSERT_NO_FATAL_FAILURE(test_support::BuildNavFloor(world, 24, kFrame));
    const std::vector<std::string> templates = StationTemplates();
    ASSERT_GE(templates.size(), 11u) << "the upgrades name fewer station templates than the worlds have";
    for (const std::string& path : templates) {
        SCOPED_TRACE(path);
        engine::GameObject* station = engine::Instantiate(engine::TemplateRef::Load(path));
        ASSERT_NE(station, nullptr);
        station->GetTransform()->SetPositionAndRotation({1.3f, 0, -0.7f}, engine::Quaternion::Euler(0, 20, 0));
        world.StepFrames(4, kFrame);
        const std::vector<test_support::Footprint> parts = test_support::SolidParts(*station);
        ASSERT_FALSE(parts.empty()) << "nothing solid to stand in";
        for (const test_support::Footprint& f : parts)
            for (float u = -1; u <= 1; u += 0.1f)
                for (float v = -1; v <= 1; v += 0.1f) {
                    const engine::Vector3 p =
                        f.centre + f.right * (u * f.halfWidth * 0.95f) + f.forward * (v * f.halfDepth * 0.95f);
                    ASSERT_FALSE(WalkableAt(p)) << "walkable at " << p.x << ", " << p.z << " under the station";
                }
        world.DestroyImmediate(station);
        world.StepFrames(4, kFrame);
        EXPECT_TRUE(WalkableAt({1.3f, 0, -0.7f})) << "the floor stays carved after the station went";
    }
}

}  // namespace
