#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderComponents.h"
#include "game/characters/PeopleLineup.h"
#include "tests/support/ReferenceSheet.h"

// The port's things from above and in front, as the game's camera sees them, each framed to
// fill its square: every one is drawn, no two fish cast nearly the same outline, and no two
// parts a boat can take look alike. The same pictures side by side with their names are the
// reference sheet (tools/models-sheet copies it to docs/models.png).
namespace {

using namespace engine;
using Brightwell::HarborFalcon::PeopleLineup;
using test_support::SheetShot;

constexpr const char* kLineup = "models/Lineup.json";
const Vector3 kLookFrom = Vector3{0.35f, 16, -13}.Normalized();  // the game camera's slant, a little turned
constexpr float kFieldOfView = 30;
const Color kBackground = test_support::kSheetBackground;
constexpr int kCell = SheetShot::kCell;

// The sphere round every mesh under `root`, from their world boxes.
void Enclose(GameObject* root, Vector3& centre, float& radius) {
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (MeshFilter* f : root->GetComponentsInChildren<MeshFilter>()) {
        const Transform* t = f->GetGameObject()->GetTransform();
        const Bounds b = f->LocalBounds();
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner{i & 1 ? b.Max().x : b.Min().x, i & 2 ? b.Max().y : b.Min().y,
                                 i & 4 ? b.Max().z : b.Min().z};
            const Vector3 w = t->TransformPoint(corner);
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        }
    }
    centre = (lo + hi) * 0.5f;
    radius = std::max(Vector3::Distance(lo, hi) * 0.5f, 0.05f);
}

class ModelsSheetTest : public test_support::ReferenceSheetTest {
protected:
    ModelsSheetTest() : ReferenceSheetTest("Models") {}

    SheetShot Draw(const PeopleLineup::Kind& kind) {
        test_support::LineupStage stage(kind, kFieldOfView);
        if (!stage.root) return {};
        Vector3 centre;
        float radius = 0;
        Enclose(stage.root, centre, radius);
        // Far enough that the enclosing sphere fits the picture's width, the narrower side.
        const RenderSize frame = FrameSize();
        const float aspect = static_cast<float>(std::min(frame.width, frame.height)) / static_cast<float>(frame.height);
        const float halfWidth = std::atan(std::tan(kFieldOfView * 0.5f * kDeg2Rad) * aspect);
        const float distance = radius / std::sin(halfWidth) * 0.85f;
        stage.Aim(centre + kLookFrom * distance, centre);
        const PixelImage image = Render(stage.world);
        // The middle square of the frame, scaled to the cell.
        const int side = std::min(image.width, image.height);
        return SheetShot::Cut(image, (image.width - side) / 2, (image.height - side) / 2, side);
    }
};

TEST_F(ModelsSheetTest, EveryShipGoodAndStationIsDrawnAndFishAndBoatPartsTellApart) {
    const auto lineup = Assets::Load<PeopleLineup>(kLineup);
    ASSERT_NE(lineup, nullptr);
    ASSERT_GE(lineup->kinds.size(), 40u);
    std::vector<SheetShot> shots;
    for (const PeopleLineup::Kind& kind : lineup->kinds) {
        shots.push_back(Draw(kind));
        // Framed to fill its square, a thing covers a good part of it.
        EXPECT_GT(shots.back().Count(), kCell * kCell / 40) << kind.name << " is hardly drawn";
    }
    EXPECT_TRUE(test_support::WriteReferenceSheet(lineup->kinds, shots, 8, (out_ / "models.png").string()));
    // Told apart by shape alone: the fish a player carries and the parts a boat's card offers.
    const auto& kinds = lineup->kinds;
    for (size_t a = 0; a < shots.size(); ++a)
        for (size_t b = a + 1; b < shots.size(); ++b) {
            if (kinds[a].role != kinds[b].role || (kinds[a].role != "fish" && kinds[a].role != "ship part")) continue;
            EXPECT_LT(test_support::Overlap(shots[a], shots[b]), 0.85f)
                << kinds[a].name << " and " << kinds[b].name << " cast nearly the same outline";
        }
}

// The sea ripples as the game's time passes and nothing else does: two planes side by side,
// the authored water and the same colour and shine without ripples, drawn a second and a half
// apart.
TEST_F(ModelsSheetTest, TheWaterRipplesWithTheGamesTimeWhileAStillSurfaceStaysAsItWas) {
    World world;
    GameObject* cameraObject = world.CreateGameObject("Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetBackgroundColor(kBackground);
    cameraObject->GetTransform()->SetPosition({0, 12, -10});
    cameraObject->GetTransform()->LookAt({0, 0, 0});
    const auto water = Assets::Load<Material>("materials/Water.json");
    ASSERT_NE(water, nullptr);
    ASSERT_GT(water->GetFloat("_Waves"), 0.0f);
    auto still = std::make_shared<Material>(*water);
    still->SetFloat("_Waves", 0.0f);
    for (float side : {-1.0f, 1.0f}) {
        GameObject* g = world.CreateGameObject(side < 0 ? "Sea" : "Pond");
        g->GetTransform()->SetPosition({side * 5.0f, 0, 0});
        auto* f = g->AddComponent<MeshFilter>();
        f->SetMesh(PrimitiveType::Plane);
        f->SetSize({10, 1, 20});
        g->AddComponent<MeshRenderer>()->SetSharedMaterial(side < 0 ? water : still);
    }
    RenderHook hook(world, backend_, [this] { return FrameSize(); });
    world.Step(1.0f / 60.0f);
    PixelImage before, after;
    ASSERT_TRUE(backend_.ReadPixels(before));
    for (int i = 0; i < 90; ++i) world.Step(1.0f / 60.0f);
    ASSERT_TRUE(backend_.ReadPixels(after));
    // Which half of the picture each plane is on, from where the camera sees their middles.
    const float seaX = camera->WorldToScreenPoint({-5, 0, 0}).x, pondX = camera->WorldToScreenPoint({5, 0, 0}).x;
    int changedSea = 0, changedPond = 0;
    for (int y = before.height / 4; y < before.height * 3 / 4; ++y)
        for (int x = 0; x < before.width; ++x) {
            const PixelImage::Pixel a = before.At(x, y), b = after.At(x, y);
            const bool changed = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6;
            const bool seaSide = std::abs(static_cast<float>(x) - seaX) < std::abs(static_cast<float>(x) - pondX);
            (seaSide ? changedSea : changedPond) += changed;
        }
    EXPECT_GT(changedSea, before.width * before.height / 40) << "the sea stood still";
    EXPECT_EQ(changedPond, 0) << "a surface without ripples moved";
}

}  // namespace
