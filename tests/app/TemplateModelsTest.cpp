#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/ModelFigure.h"
#include "tests/support/HeadlessGame.h"

// Everything the worlds place is drawn as a model of its own: no template that a world, or
// anything a world names, reaches may draw a single bare shape, and every model's look is
// built in full from the port's palette.
namespace {

using namespace Brightwell::HarborFalcon;
namespace fs = std::filesystem;

// Every data file the scenes name, and every file those name, by path below data/.
std::set<std::string> Reached(const std::vector<std::string>& from) {
    std::set<std::string> seen;
    std::deque<std::string> open(from.begin(), from.end());
    while (!open.empty()) {
        const std::string path = open.front();
        open.pop_front();
        if (!seen.insert(path).second) continue;
        std::ifstream in(fs::path(HF_SOURCE_DATA) / path);
        if (!in) continue;
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        std::vector<const nlohmann::json*> stack{&doc};
        while (!stack.empty()) {
            const nlohmann::json* j = stack.back();
            stack.pop_back();
            if (j->is_string()) {
                const std::string& s = j->get_ref<const std::string&>();
                if (s.size() > 5 && s.ends_with(".json") && fs::exists(fs::path(HF_SOURCE_DATA) / s)) open.push_back(s);
            } else if (j->is_structured()) {
                for (const auto& v : *j) stack.push_back(&v);
            }
        }
    }
    return seen;
}

bool IsTemplate(const std::string& path) {
    std::ifstream in(fs::path(HF_SOURCE_DATA) / path);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    return doc.is_object() && doc.contains("objects");
}

struct Drawn {
    int meshes = 0;
    std::set<engine::PrimitiveType> shapes;
};

// What a made template draws, hidden parts included (a ship's hidden bridge is still its own).
Drawn Count(engine::GameObject* g) {
    Drawn d;
    for (engine::MeshRenderer* r : g->GetComponentsInChildren<engine::MeshRenderer>(true))
        if (auto* f = r->GetGameObject()->GetComponent<engine::MeshFilter>()) {
            ++d.meshes;
            d.shapes.insert(f->Mesh());
        }
    return d;
}

class TemplateModelsTest : public test_support::HeadlessGameTest {};

TEST_F(TemplateModelsTest, NoTemplateTheWorldsReachDrawsABarePrimitiveAsItsOnlyMesh) {
    ASSERT_NO_FATAL_FAILURE(Start());
    std::vector<std::string> templates;
    for (const std::string& path : Reached({"scenes/Game.json", "scenes/World1.json", "scenes/World2.json"}))
        if (!path.starts_with("scenes/") && IsTemplate(path)) templates.push_back(path);
    // The ships, the goods and the stations are reached through the databases; far more than
    // the interface's templates alone.
    ASSERT_GT(templates.size(), 80u);
    for (const char* must :
         {"templates/ships/Hull_Small.json", "templates/resources/Fish_6_Can.json", "templates/resources/Sushi_2.json",
          "currencies/MoneyBill.json", "templates/containers/Container_Premium.json", "templates/market/Counter.json"})
        EXPECT_NE(std::find(templates.begin(), templates.end(), must), templates.end()) << must << " is not reached";

    engine::LogCapture log;
    std::map<std::string, Drawn> drawn;
    for (const std::string& path : templates) {
        engine::TemplateRef ref = engine::TemplateRef::Load(path);
        EXPECT_TRUE(ref) << path;
        if (!ref) continue;
        engine::GameObject* g = engine::Instantiate(ref, nullptr);
        ASSERT_NE(g, nullptr) << path;
        drawn[path] = Count(g);
        World().DestroyImmediate(g);
    }
    for (const auto& [path, d] : drawn)
        EXPECT_NE(d.meshes, 1) << path << " draws one bare " << engine::EnumToString(*d.shapes.begin());
    // The goods were invisible before they had models: each draws something now.
    for (const char* good : {"templates/resources/Fish_Fillet.json", "templates/resources/Sushi_1.json",
                             "templates/resources/Pizza_3.json"})
        EXPECT_GE(drawn[good].meshes, 3) << good;
    for (const auto& e : log.Entries())
        EXPECT_TRUE(e.text.find("[Models]") == std::string::npos &&
                    e.text.find("palette has no colour") == std::string::npos)
            << e.text;
}

// A hull and the part on it move as one at their moor, and a row of ships does not bob in step.
TEST_F(TemplateModelsTest, AShipAndItsPartRideTheSameSwellWhileShipsADockApartDoNot) {
    ModelFigure figure;
    figure.bob = 0.05f;
    figure.roll = 1.6f;
    figure.period = 4.5f;
    int apart = 0;
    for (double t = 0; t < 9; t += 0.25) {
        const auto hull = figure.MotionAt(t, {10, 0, 5});
        const auto part = figure.MotionAt(t, {10, 0.6f, 7.8f});
        const auto next = figure.MotionAt(t, {34, 0, 5});
        EXPECT_NEAR(hull.lift, part.lift, 0.01f) << t;
        EXPECT_NEAR(hull.euler.z, part.euler.z, 0.3f) << t;
        EXPECT_LE(std::abs(hull.lift), 0.05f);
        apart += std::abs(hull.lift - next.lift) > 0.02f;
    }
    EXPECT_GT(apart, 12);
    // Still things stay still; a zero period does not divide by zero.
    ModelFigure still;
    EXPECT_FALSE(still.Moves());
    still.swing = 3;
    still.period = 0;
    EXPECT_EQ(still.MotionAt(2.0, {}).euler, engine::Vector3{});
}

}  // namespace
