#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "framework/ui/UIController.h"
#include "game/hud/InterfacePictures.h"
#include "game/port/LevelController.h"
#include "tests/support/HeadlessGame.h"

// Every picture a page, card or offer names is drawn: a player of either world opens each
// page, every card and offer template is made, and nothing is drawn as a plain square.
namespace {

using namespace Brightwell::HarborFalcon;
using Brightwell::UIController;
namespace fs = std::filesystem;

class InterfacePicturesTest : public test_support::HeadlessGameTest {
protected:
    // Resolves the picture of every image below the world's objects, shown or hidden.
    void ResolveEveryImage() {
        World().FindAll(
            [](engine::GameObject* g) {
                for (engine::Image* image : g->GetComponents<engine::Image>())
                    if (!image->Sprite().empty()) engine::SpriteLibrary::Find(image->Sprite());
                return false;
            },
            true);
    }

    // Opens each page the game's controller knows, one after the other, as its button would.
    void OpenEveryPage() {
        std::vector<std::type_index> pages;
        for (const auto& [type, page] : UIController::PagesLink()) pages.push_back(type);
        ASSERT_FALSE(pages.empty());
        for (std::type_index type : pages) {
            UIController::ShowPage(type);
            Frames(20);
            ResolveEveryImage();
            UIController::HidePage(type);
            Frames(10);
        }
    }

    // Makes every template of the interface's folders and the boat's part card (the cards,
    // offers and floating texts the game makes only later) and resolves their pictures.
    void MakeEveryInterfaceTemplate() {
        std::vector<std::string> paths{"templates/ships/ShipUpgradeUI.json"};
        for (const char* folder : {"templates/hud", "templates/offers", "templates/ui"})
            for (const auto& entry : fs::recursive_directory_iterator(fs::path(HF_SOURCE_DATA) / folder))
                if (entry.path().extension() == ".json")
                    paths.push_back(fs::relative(entry.path(), HF_SOURCE_DATA).generic_string());
        for (const std::string& path : paths) {
            engine::TemplateRef ref = engine::TemplateRef::Load(path);
            ASSERT_TRUE(ref) << path;
            if (engine::GameObject* g = engine::Instantiate(ref, nullptr)) {
                for (engine::Image* image : g->GetComponentsInChildren<engine::Image>(true))
                    if (!image->Sprite().empty()) engine::SpriteLibrary::Find(image->Sprite());
                World().Destroy(g);
            }
        }
        Frames(1);
    }

    static std::vector<std::string> Unknown(const engine::LogCapture& log) {
        std::vector<std::string> out;
        for (const auto& e : log.Entries())
            if (e.text.find("Interface sprite") != std::string::npos) out.push_back(e.text);
        return out;
    }
};

TEST_F(InterfacePicturesTest, NoPageCardOrOfferOfEitherWorldDrawsAnUnknownPicture) {
    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenEveryPage());
    ResolveEveryImage();
    ASSERT_NO_FATAL_FAILURE(MakeEveryInterfaceTemplate());
    EXPECT_EQ(Unknown(log), std::vector<std::string>{}) << "in the first world";

    LevelController::LoadSecondWorld();
    game_->RunHeadless(60 * 30, [] { return LevelController::LevelNumber() == 2 && !LevelController::IsLoading(); });
    ASSERT_EQ(LevelController::LevelNumber(), 2);
    Frames(60);
    ASSERT_NO_FATAL_FAILURE(OpenEveryPage());
    ResolveEveryImage();
    EXPECT_EQ(Unknown(log), std::vector<std::string>{}) << "in the second world";
}

// Each line of the sheet names a drawing that exists and comes out as a picture with
// something on it, and no two lines share a name.
TEST_F(InterfacePicturesTest, EveryLineOfTheSheetDrawsAVisiblePicture) {
    ASSERT_NO_FATAL_FAILURE(Start());
    auto sheet = engine::Assets::Load<InterfacePictures>(InterfacePictures::PATH);
    ASSERT_NE(sheet, nullptr);
    std::set<std::string> names;
    for (const InterfacePictures::Picture& p : sheet->pictures) {
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(names.insert(p.name).second) << "named twice";
        const engine::UISprite s = InterfacePictures::Draw(p);
        ASSERT_GT(s.width, 0) << "no drawing '" << p.drawing << "'";
        int opaque = 0, clear = 0;
        for (size_t i = 3; i < s.rgba.size(); i += 4) {
            if (s.rgba[i] > 200) ++opaque;
            if (s.rgba[i] < 20) ++clear;
        }
        const int pixels = s.width * s.height;
        EXPECT_GT(opaque, pixels / 10) << "too little is drawn to read at phone size";
        if (p.drawing != "Panel" && p.drawing != "Bar") {
            EXPECT_GT(clear, pixels / 10) << "no outline against the page";
        }
    }
    // A line with a drawing that does not exist is no picture (and the painter logs it).
    EXPECT_EQ(InterfacePictures::Draw({"x", "NoSuchDrawing", {}, ""}).width, 0);
}

}  // namespace
