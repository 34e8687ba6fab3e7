#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/GlRenderBackend.h"
#include "engine/platform/Window.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "game/characters/PeopleLineup.h"
#include "game/session/GameRegistry.h"
#include "tests/support/ReferenceSheet.h"

// The port's people told apart from the game's own camera: each kind is drawn alone where the
// camera follows the player, and no two kinds may cast nearly the same outline. The same
// pictures, side by side with their names, are the reference sheet (tools/people-sheet copies
// it to docs/people.png).
namespace {

namespace fs = std::filesystem;
using namespace engine;
using Brightwell::HarborFalcon::PeopleLineup;

// The main camera's follow offset and lens in the game scene.
const Vector3 kCameraOffset{0, 16, -13};
constexpr float kFieldOfView = 50;
const Color kBackground{0.11f, 0.36f, 0.52f, 1};

class KeepOffscreenVideo : public ::testing::Environment {
public:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
};
[[maybe_unused]] ::testing::Environment* const kKeepVideo = ::testing::AddGlobalTestEnvironment(new KeepOffscreenVideo);

// Which pixels the person covers, in a square around where it stands on screen.
struct Silhouette {
    static constexpr int kSize = 200;
    std::vector<uint8_t> mask = std::vector<uint8_t>(kSize * kSize, 0);
    PixelImage picture;  // the same square in colour, for the sheet
    int Count() const { return static_cast<int>(std::count(mask.begin(), mask.end(), 1)); }
};

void Put(PixelImage& image, int x, int y, PixelImage::Pixel p) { test_support::PutPixel(image, x, y, p); }

float Overlap(const Silhouette& a, const Silhouette& b) { return test_support::OutlineOverlap(a.mask, b.mask); }

class PeopleSilhouetteTest : public ::testing::Test {
protected:
    void SetUp() override {
        Brightwell::HarborFalcon::RegisterGame();
        RegisterRenderComponents();
        AssetDatabase::SetRoot(HF_SOURCE_DATA);
        LogCapture log;
        if (!window_.Create("people test", Window::kDefaultWidth, Window::kDefaultHeight, true))
            GTEST_SKIP() << "no OpenGL 3.3 context can be made here, rendering is not tested";
        ASSERT_TRUE(backend_.Initialise());
        out_ = fs::path(HF_TEST_OUTPUT) / "People";
        fs::create_directories(out_);
    }

    // The kind alone at the origin, from the camera as it follows the player there.
    Silhouette Draw(const PeopleLineup::Kind& kind) {
        World world;
        GameObject* cameraObject = world.CreateGameObject("Camera");
        cameraObject->SetTag("MainCamera");
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->SetBackgroundColor(kBackground);
        camera->SetFieldOfView(kFieldOfView);
        cameraObject->GetTransform()->SetPosition(kCameraOffset);
        cameraObject->GetTransform()->LookAt({0, 1, 0});
        Silhouette s;
        EXPECT_NE(PeopleLineup::Stand(world, kind, {0, 0, 0}), nullptr) << kind.templatePath;
        RenderHook hook(world, backend_, [this] {
            return RenderSize{window_.DrawableSize().width, window_.DrawableSize().height};
        });
        world.Step(1.0f / 60.0f);
        PixelImage image;
        EXPECT_TRUE(backend_.ReadPixels(image));
        const Vector3 centre = camera->WorldToScreenPoint({0, 1.1f, 0});
        const int cx = static_cast<int>(centre.x), cy = image.height - 1 - static_cast<int>(centre.y);
        s.picture.Resize(Silhouette::kSize, Silhouette::kSize);
        const auto bg = [](float c) { return static_cast<int>(c * 255.0f + 0.5f); };
        for (int y = 0; y < Silhouette::kSize; ++y)
            for (int x = 0; x < Silhouette::kSize; ++x) {
                const int ix = cx - Silhouette::kSize / 2 + x, iy = cy - Silhouette::kSize / 2 + y;
                if (ix < 0 || iy < 0 || ix >= image.width || iy >= image.height) continue;
                const PixelImage::Pixel p = image.At(ix, iy);
                Put(s.picture, x, y, p);
                const int d = std::abs(p.r - bg(kBackground.r)) + std::abs(p.g - bg(kBackground.g)) +
                              std::abs(p.b - bg(kBackground.b));
                s.mask[static_cast<size_t>(y) * Silhouette::kSize + x] = d > 24 ? 1 : 0;
            }
        return s;
    }

    Window window_;
    GlRenderBackend backend_;
    fs::path out_;
};

// Writes the pictures in rows of six, each with its name under it.
void WriteSheet(const std::vector<PeopleLineup::Kind>& kinds, const std::vector<Silhouette>& shots,
                const std::string& path) {
    std::vector<std::string> names;
    std::vector<PixelImage> pictures;
    for (size_t k = 0; k < shots.size(); ++k) {
        names.push_back(kinds[k].name);
        pictures.push_back(shots[k].picture);
    }
    EXPECT_TRUE(test_support::WriteReferenceSheet(names, pictures, 6, kBackground, path));
}

size_t FirstPlayer(const std::vector<PeopleLineup::Kind>& kinds) {
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].role == "player") return i;
    return kinds.size();
}

TEST_F(PeopleSilhouetteTest, EveryTwoKindsOfPersonHaveTellApartSilhouettes) {
    const auto lineup = Assets::Load<PeopleLineup>(PeopleLineup::PATH);
    ASSERT_NE(lineup, nullptr);
    ASSERT_GE(lineup->kinds.size(), 10u);
    std::vector<Silhouette> shots;
    for (const PeopleLineup::Kind& kind : lineup->kinds) {
        shots.push_back(Draw(kind));
        EXPECT_GT(shots.back().Count(), 600) << kind.name << " is hardly seen from the game's camera";
    }
    WriteSheet(lineup->kinds, shots, (out_ / "people.png").string());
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
            const float overlap = Overlap(shots[a], shots[b]);
            EXPECT_LT(overlap, kNearlyTheSame)
                << lineup->kinds[a].name << " (" << lineup->kinds[a].role << ") and " << lineup->kinds[b].name << " ("
                << lineup->kinds[b].role << ") cast nearly the same silhouette";
        }
}

}  // namespace
