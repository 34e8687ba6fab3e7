#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/platform/GlRenderBackend.h"
#include "engine/platform/Window.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "game/characters/PeopleLineup.h"
#include "game/session/GameRegistry.h"
#include "tests/support/OffscreenVideo.h"

namespace test_support {

// A reference sheet: square pictures in rows, each with its name in white under it, on the
// background colour. Every picture has the same size.
inline void PutPixel(engine::PixelImage& image, int x, int y, engine::PixelImage::Pixel p) {
    uint8_t* d = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    d[0] = p.r;
    d[1] = p.g;
    d[2] = p.b;
    d[3] = 255;
}

// Of the pixels either of two outlines covers (masks of 0 and 1 of the same size), the share
// both cover: 1 for the same outline, 0 for outlines apart.
inline float OutlineOverlap(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        both += a[i] & b[i];
        either += a[i] | b[i];
    }
    return either > 0 ? static_cast<float>(both) / static_cast<float>(either) : 1.0f;
}

inline bool WriteReferenceSheet(const std::vector<std::string>& names, const std::vector<engine::PixelImage>& pictures,
                                int columns, engine::Color background, const std::string& path) {
    using engine::PixelImage;
    if (pictures.empty()) return false;
    const int cell = pictures[0].width, label = 34;
    const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
    PixelImage sheet;
    sheet.Resize(columns * cell, rows * (cell + label));
    const PixelImage::Pixel back{static_cast<uint8_t>(background.r * 255), static_cast<uint8_t>(background.g * 255),
                                 static_cast<uint8_t>(background.b * 255), 255};
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) PutPixel(sheet, x, y, back);
    engine::Font* font = engine::Font::Default();
    for (size_t k = 0; k < pictures.size(); ++k) {
        const int ox = static_cast<int>(k % columns) * cell, oy = static_cast<int>(k / columns) * (cell + label);
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) PutPixel(sheet, ox + x, oy + y, pictures[k].At(x, y));
        if (!font) continue;
        // The name, centred under the picture.
        const std::string& text = names[k];
        constexpr int kPx = 22;
        float width = 0;
        for (size_t i = 0; i < text.size();) width += font->Advance(engine::TextLayout::DecodeUtf8(text, i), kPx);
        float pen = static_cast<float>(ox) + (static_cast<float>(cell) - width) * 0.5f;
        const int baseline = oy + cell + 26;
        for (size_t i = 0; i < text.size();) {
            const uint32_t c = engine::TextLayout::DecodeUtf8(text, i);
            engine::Font::Bitmap b;
            if (font->Rasterize(c, kPx, b))
                for (int y = 0; y < b.height; ++y)
                    for (int x = 0; x < b.width; ++x) {
                        const int px = static_cast<int>(pen) + b.xoff + x, py = baseline + b.yoff + y;
                        if (px < 0 || py < 0 || px >= sheet.width || py >= sheet.height) continue;
                        uint8_t* d = &sheet.rgba[(static_cast<size_t>(py) * sheet.width + px) * 4];
                        const float a = b.pixels[static_cast<size_t>(y) * b.width + x] / 255.0f;
                        for (int c2 = 0; c2 < 3; ++c2) d[c2] = static_cast<uint8_t>(d[c2] + (255 - d[c2]) * a);
                    }
            pen += font->Advance(c, kPx);
        }
    }
    return engine::WritePng(sheet, path);
}

// The colour behind every picture of a sheet, the port's sea.
inline const engine::Color kSheetBackground{0.11f, 0.36f, 0.52f, 1};

// One kind of a line-up alone at the origin in a world of its own, with the game's camera tag
// on a camera the test aims before it draws.
struct LineupStage {
    engine::World world;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* root = nullptr;  // the kind's object; null when its template did not load

    LineupStage(const Brightwell::HarborFalcon::PeopleLineup::Kind& kind, float fieldOfView) {
        cameraObject = world.CreateGameObject("Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetBackgroundColor(kSheetBackground);
        camera->SetFieldOfView(fieldOfView);
        root = Brightwell::HarborFalcon::PeopleLineup::Stand(world, kind, {0, 0, 0});
        EXPECT_NE(root, nullptr) << kind.templatePath;
    }
    void Aim(engine::Vector3 from, engine::Vector3 at) {
        cameraObject->GetTransform()->SetPosition(from);
        cameraObject->GetTransform()->LookAt(at);
    }
};

// A square picture of a sheet and the outline in it: 1 where something other than the
// background is drawn.
struct SheetShot {
    static constexpr int kCell = 200;
    engine::PixelImage picture;
    std::vector<uint8_t> mask = std::vector<uint8_t>(kCell * kCell, 0);

    SheetShot() { picture.Resize(kCell, kCell); }
    int Count() const { return static_cast<int>(std::count(mask.begin(), mask.end(), 1)); }

    // The square of `side` pixels at (x0, y0) of `frame` (top row first), scaled to the cell;
    // what lies outside the frame stays out of the outline.
    static SheetShot Cut(const engine::PixelImage& frame, int x0, int y0, int side) {
        SheetShot s;
        const auto bg = [](float c) { return static_cast<int>(c * 255.0f + 0.5f); };
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                const int ix = x0 + x * side / kCell, iy = y0 + y * side / kCell;
                if (ix < 0 || iy < 0 || ix >= frame.width || iy >= frame.height) continue;
                const engine::PixelImage::Pixel p = frame.At(ix, iy);
                PutPixel(s.picture, x, y, p);
                const int d = std::abs(p.r - bg(kSheetBackground.r)) + std::abs(p.g - bg(kSheetBackground.g)) +
                              std::abs(p.b - bg(kSheetBackground.b));
                s.mask[static_cast<size_t>(y) * kCell + x] = d > 24 ? 1 : 0;
            }
        return s;
    }
};

inline float Overlap(const SheetShot& a, const SheetShot& b) { return OutlineOverlap(a.mask, b.mask); }

// The shots of a line-up's kinds, in rows of `columns`, each with its kind's name.
inline bool WriteReferenceSheet(const std::vector<Brightwell::HarborFalcon::PeopleLineup::Kind>& kinds,
                                const std::vector<SheetShot>& shots, int columns, const std::string& path) {
    std::vector<std::string> names;
    std::vector<engine::PixelImage> pictures;
    for (size_t k = 0; k < shots.size() && k < kinds.size(); ++k) {
        names.push_back(kinds[k].name);
        pictures.push_back(shots[k].picture);
    }
    return WriteReferenceSheet(names, pictures, columns, kSheetBackground, path);
}

// A window and a GL backend for drawing the line-ups of the game's data offscreen, and a folder
// under the test output for the sheet. Skips where no OpenGL 3.3 context can be made.
class ReferenceSheetTest : public ::testing::Test {
protected:
    explicit ReferenceSheetTest(std::string folder) : folder_(std::move(folder)) {}

    void SetUp() override {
        Brightwell::HarborFalcon::RegisterGame();
        engine::RegisterRenderComponents();
        engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
        engine::LogCapture log;
        if (!window_.Create(folder_.c_str(), engine::Window::kDefaultWidth, engine::Window::kDefaultHeight, true))
            GTEST_SKIP() << "no OpenGL 3.3 context can be made here, rendering is not tested";
        ASSERT_TRUE(backend_.Initialise());
        out_ = std::filesystem::path(HF_TEST_OUTPUT) / folder_;
        std::filesystem::create_directories(out_);
    }

    engine::RenderSize FrameSize() const { return {window_.DrawableSize().width, window_.DrawableSize().height}; }

    // One frame of the world as its main camera sees it.
    engine::PixelImage Render(engine::World& world) {
        engine::RenderHook hook(world, backend_, [this] { return FrameSize(); });
        world.Step(1.0f / 60.0f);
        engine::PixelImage image;
        EXPECT_TRUE(backend_.ReadPixels(image));
        return image;
    }

    engine::Window window_;
    engine::GlRenderBackend backend_;
    std::filesystem::path out_;

private:
    std::string folder_;
};

}  // namespace test_support
