#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/WorldUIOccluder.h"
#include "framework/currencies/CurrenciesController.h"
#include "game/characters/CustomerBehavior.h"
#include "game/characters/PlayerBehavior.h"
#include "game/characters/ResourceIndicator.h"
#include "game/port/HarborBehavior.h"
#include "game/port/LevelController.h"
#include "game/port/MarketPierBehavior.h"
#include "game/port/MarketPlaceBehavior.h"
#include "game/port/MultiUpgradePurchaseZoneBehavior.h"
#include "tests/support/HeadlessGame.h"

// Texts in the world as the game camera shows them: a customer's order reads left to right
// and stands clear of its neighbours', a price on the floor is hidden by the player standing
// on it, and nothing of the world's labels shows through the screen's counters.
namespace {

namespace fs = std::filesystem;
using namespace Brightwell;
using namespace Brightwell::HarborFalcon;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

class WorldTextScreenshotTest : public test_support::HeadlessGameTest {
protected:
    struct Picture {
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
    };
    void TearDown() override {
        for (Picture& p : pictures_) stbi_image_free(p.pixels);
        HeadlessGameTest::TearDown();
    }
    // The game's own picture of the next frame, read back from its file.
    const Picture& Shoot(const std::string& name) {
        const fs::path file = root_ / (name + ".png");
        EXPECT_TRUE(game_->RunScreenshot(file.string(), 1)) << "no offscreen picture could be drawn";
        Picture p;
        int channels = 0;
        p.pixels = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4);
        EXPECT_NE(p.pixels, nullptr) << file;
        pictures_.push_back(p);
        return pictures_.back();
    }
    // Pixels that differ between two pictures inside a screen box (origin bottom-left).
    static int Differing(const Picture& a, const Picture& b, Rect box) {
        if (!a.pixels || !b.pixels || a.width != b.width || a.height != b.height) return -1;
        int n = 0;
        for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(a.height, static_cast<int>(box.y + box.height));
             ++y)
            for (int x = std::max(0, static_cast<int>(box.x));
                 x < std::min(a.width, static_cast<int>(box.x + box.width)); ++x) {
                const size_t i = 4 * (static_cast<size_t>(a.height - 1 - y) * static_cast<size_t>(a.width) + x);
                for (int c = 0; c < 3; ++c)
                    if (std::abs(a.pixels[i + c] - b.pixels[i + c]) > 8) {
                        ++n;
                        break;
                    }
            }
        return n;
    }
    // An interface element's rectangle on screen, as an axis-aligned box.
    static Rect ScreenBox(const engine::GameObject& element) {
        engine::CanvasFrame frame;
        const engine::RectNode node = engine::RectLayout::Resolve(element, &frame);
        return engine::RectLayout::ScreenBox(frame, node);
    }
    static bool Overlap(Rect a, Rect b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    // Standing on the spot it walked to (a stall's place), not passing another customer on the way.
    static bool AtItsSpot(const CustomerBehavior& c) {
        const Vector3 d = c.GetTransform()->Position() - c.Destination();
        return c.HasDestination() && Vector2{d.x, d.z}.Magnitude() < 0.3f;
    }

    // A stall's three spots stand 1.6 m apart in a row. Customers at two neighbouring stalls can
    // stand closer than that, one behind the other as the camera sees them: that is the stalls'
    // layout, not the orders piling up, so only the spots of one row are compared.
    static bool SameStall(Vector3 a, Vector3 b) {
        const float apart = Vector2{a.x - b.x, a.z - b.z}.Magnitude();
        return apart > 1.5f && apart < 3.3f;
    }
    static bool TwoAtOneStall(const std::vector<CustomerBehavior*>& customers) {
        for (size_t i = 0; i < customers.size(); ++i)
            for (size_t j = i + 1; j < customers.size(); ++j)
                if (SameStall(customers[i]->Destination(), customers[j]->Destination())) return true;
        return false;
    }

    // Opens the market dock (the experience for it, then a restart), pays its boat and plays
    // until at least two customers stand at one stall with their orders shown.
    std::vector<CustomerBehavior*> CustomersOrdering() {
        std::vector<CustomerBehavior*> ordering;
        PierBehavior* second = LevelController::Harbor()->GetPier(1);
        GainExperienceToOpen(*second, 200);
        Start();
        if (HasFatalFailure()) return ordering;
        auto* dock = dynamic_cast<MarketPierBehavior*>(LevelController::Harbor()->GetPier(1));
        if (!dock || !dock->MarketplaceBehavior() || !dock->ShipUpgradePoint()) return ordering;
        MultiUpgradePurchaseZoneBehavior* boat = dock->ShipUpgradePoint();
        CurrenciesController::Add(Currency::Type::Money, boat->AmountLeft());
        boat->Spend(boat->AmountLeft());
        for (int s = 0; s < 120 && !TwoAtOneStall(ordering); ++s) {
            Frames(60);
            ordering.clear();
            for (CustomerBehavior* c : dock->MarketplaceBehavior()->GetActiveCustomers())
                if (ResourceIndicator* b = c->indicator.Get(); b && b->IsShowing() && !b->IsIconOnly() && AtItsSpot(*c))
                    ordering.push_back(c);
        }
        return ordering;
    }

    std::deque<Picture> pictures_;  // stable: callers keep references
};

TEST_F(WorldTextScreenshotTest, TheMarketsOrdersReadLeftToRightAndStandApart) {
    ASSERT_NO_FATAL_FAILURE(Start());
    std::vector<CustomerBehavior*> customers = CustomersOrdering();
    ASSERT_TRUE(TwoAtOneStall(customers)) << "no two customers waited at one stall in two minutes";
    // Beside the market's purchase zones, the stalls in view.
    ASSERT_NO_FATAL_FAILURE(WalkTo(customers.front()->GetTransform()->Position() + Vector3{-2.5f, 0, -4.5f}));
    Frames(30);  // the badges have grown in

    std::vector<Rect> boxes;
    std::vector<Vector3> spots;
    for (CustomerBehavior* c : customers) {
        const ResourceIndicator* badge = c->indicator.Get();
        if (!badge->IsShowing() || badge->IsIconOnly()) continue;
        // The badge's own axes, seen through the game camera: its right is the screen's right,
        // its up the screen's up.
        engine::CanvasFrame frame;
        const engine::RectNode node = engine::RectLayout::Resolve(*badge->capacity->GetGameObject(), &frame);
        Vector2 o, right, up;
        ASSERT_TRUE(frame.ToScreen(node.toCanvas.Apply({0, 0}), o) &&
                    frame.ToScreen(node.toCanvas.Apply({20, 0}), right) &&
                    frame.ToScreen(node.toCanvas.Apply({0, 20}), up));
        EXPECT_GT(right.x - o.x, 4 * std::abs(right.y - o.y)) << "an order is drawn mirrored or slanted";
        EXPECT_GT(up.y - o.y, 4 * std::abs(up.x - o.x)) << "an order is drawn upside down or slanted";
        boxes.push_back(ScreenBox(*badge->GetGameObject()));
        spots.push_back(c->Destination());
    }
    ASSERT_GE(boxes.size(), 2u);
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (SameStall(spots[i], spots[j])) {
                EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << "two customers' orders are drawn over each other";
            }

    const Picture& market = Shoot("market");
    ASSERT_NE(market.pixels, nullptr);
    // tools/screenshots keeps this picture for the README.
    if (const char* keep = std::getenv("HF_MARKET_SCREENSHOT"))
        fs::copy_file(root_ / "market.png", keep, fs::copy_options::overwrite_existing);
}

TEST_F(WorldTextScreenshotTest, NoWorldLabelShowsThroughTheCounters) {
    ASSERT_NO_FATAL_FAILURE(Start());
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The first counter of the screen that keeps the world's labels out, and a container's
    // count badge moved into the world right behind it.
    auto* occluder = World().FindObjectOfType<engine::WorldUIOccluder>();
    ASSERT_NE(occluder, nullptr) << "the screen's counters keep nothing out";
    const Rect counter = ScreenBox(*occluder->GetGameObject());
    ASSERT_GT(counter.width, 10.0f);
    engine::Canvas* label = nullptr;
    for (engine::Canvas* c : engine::Canvas::EnabledCanvases())
        if (c->IsWorldSpace() && !c->DepthTested() && c->IsActiveAndEnabled() && c->GetWorld() == &World()) label = c;
    ASSERT_NE(label, nullptr) << "no label over a station in the first world";
    const engine::Ray ray =
        camera->ScreenPointToRay({counter.x + counter.width * 0.5f, counter.y + counter.height * 0.5f, 0.0f});
    label->GetTransform()->SetPosition(ray.origin + ray.direction * 12.0f);
    label->GetTransform()->SetForward(camera->GetTransform()->Forward());
    Frames(60 * 3);  // the loading screen has faded out

    engine::Time::SetTimeScale(0.0f);  // the same picture twice, but for the label
    const Picture& with = Shoot("with-label");
    label->SetEnabled(false);
    const Picture& without = Shoot("without-label");
    engine::Time::SetTimeScale(1.0f);
    const Rect inner{counter.x + 2, counter.y + 2, counter.width - 4, counter.height - 4};
    EXPECT_EQ(Differing(with, without, inner), 0) << "a world label shows through a counter (" << root_ << ")";
    // Beside the counter the label is drawn.
    const Rect below{counter.x, counter.y - 40, counter.width, 36};
    EXPECT_GT(Differing(with, without, below), 0) << "the label is not drawn at all (" << root_ << ")";
}

TEST_F(WorldTextScreenshotTest, AZonesPriceIsHiddenByThePlayerStandingOnIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The price on the floor pad nearest the player (the first workers zone), with no money to
    // pay it: the player stands on it and nothing is bought.
    engine::Canvas* price = nullptr;
    for (engine::Canvas* c : engine::Canvas::EnabledCanvases()) {
        if (!c->IsWorldSpace() || !c->DepthTested() || !c->IsActiveAndEnabled() || c->GetWorld() != &World()) continue;
        if (c->GetTransform()->Position().y > 0.5f) continue;  // signs on posts; prices lie on the floor
        if (!price || GroundDistance(c->GetTransform()->Position()) < GroundDistance(price->GetTransform()->Position()))
            price = c;
    }
    ASSERT_NE(price, nullptr) << "no price on the floor is hidden by what stands on it";
    ASSERT_NO_FATAL_FAILURE(WalkTo(price->GetTransform()->Position()));
    Frames(30);

    engine::Time::SetTimeScale(0.0f);  // the same picture twice, but for the price
    const Picture& with = Shoot("with-price");
    price->SetEnabled(false);
    const Picture& without = Shoot("without-price");
    engine::Time::SetTimeScale(1.0f);
    // The player's body just above its feet, drawn over the pad where the price lies.
    const Vector3 body = camera->WorldToScreenPoint(PlayerBehavior::Position() + Vector3{0, 0.6f, 0});
    EXPECT_EQ(Differing(with, without, {body.x - 6, body.y - 6, 12, 12}), 0)
        << "the price is drawn over the player standing on it (" << root_ << ")";
    // Round the player the price is seen.
    const Rect pad = ScreenBox(*price->GetGameObject());
    EXPECT_GT(Differing(with, without, pad), 0) << "the price is not drawn at all (" << root_ << ")";
}

// Every label of the first world, shown or waiting to pop up, reads left to right and upright
// from the game camera: those on posts, over stations and lying on the floor pads alike.
TEST_F(WorldTextScreenshotTest, EveryLabelOfTheFirstWorldReadsLeftToRight) {
    ASSERT_NO_FATAL_FAILURE(Start());
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // Where a label stands and which way it faces, whatever its scale (many wait shrunk to
    // nothing until the player comes near).
    auto placement = [](const engine::Transform& t) {
        return engine::Matrix4x4::TRS(t.Position(), t.Rotation(), {1, 1, 1});
    };
    int labels = 0;
    auto check = [&](const std::string& name, const engine::Matrix4x4& toWorld) {
        const Vector3 o = camera->WorldToScreenPoint(toWorld.MultiplyPoint3x4({0, 0, 0}));
        const Vector3 right = camera->WorldToScreenPoint(toWorld.MultiplyPoint3x4({1, 0, 0})) - o;
        const Vector3 up = camera->WorldToScreenPoint(toWorld.MultiplyPoint3x4({0, 1, 0})) - o;
        ++labels;
        EXPECT_GT(right.x, 2 * std::abs(right.y)) << name << " does not read left to right";
        EXPECT_GT(up.y, 0.0f) << name << " is upside down";
    };
    for (engine::Canvas* c : engine::Canvas::EnabledCanvases())
        if (c->IsWorldSpace() && c->GetWorld() == &World() && c->IsActiveAndEnabled())
            check(c->GetGameObject()->Name(), placement(*c->GetTransform()));
    for (engine::TextMesh* t : engine::TextMesh::Enabled())
        if (t->GetWorld() == &World() && t->IsActiveAndEnabled())
            check(t->GetGameObject()->Name(), placement(*t->GetTransform()));
    EXPECT_GE(labels, 5);
}

}  // namespace
