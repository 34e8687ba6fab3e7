#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "game/characters/PeopleLineup.h"
#include "tests/support/ReferenceSheet.h"

// The port's people told apart from the game's own camera: each kind is drawn alone where the
// camera follows the player, and no two kinds may cast nearly the same outline. The same
// pictures, side by side with their names, are the reference sheet (tools/people-sheet copies
// it to docs/people.png).
namespace {

using namespace engine;
using Brightwell::HarborFalcon::PeopleLineup;
using test_support::SheetShot;

// The main camera's follow offset and lens in the game scene.
const Vector3 kCameraOffset{0, 16, -13};
constexpr float kFieldOfView = 50;

class PeopleSilhouetteTest : public test_support::ReferenceSheetTest {
protected:
    PeopleSilhouetteTest() : ReferenceSheetTest("People") {}

    // The kind alone at the origin, from the camera as it follows the player there: the square
    // around where it stands on screen.
    SheetShot Draw(const PeopleLineup::Kind& kind) {
        test_support::LineupStage stage(kind, kFieldOfView);
        stage.Aim(kCameraOffset, {0, 1, 0});
        const PixelImage image = Render(stage.world);
        const Vector3 centre = stage.camera->WorldToScreenPoint({0, 1.1f, 0});
        const int cx = static_cast<int>(centre.x), cy = image.height - 1 - static_cast<int>(centre.y);
        constexpr int kSide = SheetShot::kCell;
        return SheetShot::Cut(image, cx - kSide / 2, cy - kSide / 2, kSide);
    }
};

size_t FirstPlayer(const std::vector<PeopleLineup::Kind>& kinds) {
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].role == "player") return i;
    return kinds.size();
}

TEST_F(PeopleSilhouetteTest, EveryTwoKindsOfPersonHaveTellApartSilhouettes) {
    const auto lineup = Assets::Load<PeopleLineup>(PeopleLineup::PATH);
    ASSERT_NE(lineup, nullptr);
    ASSERT_GE(lineup->kinds.size(), 10u);
    std::vector<SheetShot> shots;
    for (const PeopleLineup::Kind& kind : lineup->kinds) {
        shots.push_back(Draw(kind));
        EXPECT_GT(shots.back().Count(), 600) << kind.name << " is hardly seen from the game's camera";
    }
    EXPECT_TRUE(test_support::WriteReferenceSheet(lineup->kinds, shots, 6, (out_ / "people.png").string()));
    // Nearly the same outline: more than this share of the pixels either covers, both cover.
    constexpr float kNearlyTheSame = 0.9f;
    // Every two roles, and the player in its first look against each role; the player's other
    // looks differ from one another by what they wear and its colours, not always by outline.
    const auto& kinds = lineup->kinds;
    auto compared = [&](size_t a, size_t b) {
        const bool pa = kinds[a].role == "player", pb = kinds[b].role == "player";
        if (pa && pb) return false;
        if (pa || pb) return (pa ? a : b) == FirstPlayer(kinds);
        return true;
    };
    for (size_t a = 0; a < shots.size(); ++a)
        for (size_t b = a + 1; b < shots.size(); ++b) {
            if (!compared(a, b)) continue;
            const float overlap = test_support::Overlap(shots[a], shots[b]);
            EXPECT_LT(overlap, kNearlyTheSame)
                << lineup->kinds[a].name << " (" << lineup->kinds[a].role << ") and " << lineup->kinds[b].name << " ("
                << lineup->kinds[b].role << ") cast nearly the same silhouette";
        }
}

}  // namespace
