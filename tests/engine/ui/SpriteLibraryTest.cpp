#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/SpriteLibrary.h"

using namespace engine;

namespace {

UISprite Square(std::string name) {
    UISprite s;
    s.name = std::move(name);
    s.width = s.height = 2;
    s.rgba.assign(16, 255);
    return s;
}

// Has only looks: the lazy painter is asked (once) by Find alone, so a caller can check
// whether something needs drawing without drawing it or warning of it.
TEST(SpriteLibraryTest, HasAsksNoPainterWhileFindPaintsWhatIsMissing) {
    // The library lives for the whole process: the painter goes again whatever happens here.
    struct PainterGuard {
        ~PainterGuard() { SpriteLibrary::SetPainter(nullptr); }
    } guard;
    static std::vector<std::string> asked;
    asked.clear();
    SpriteLibrary::SetPainter([](std::string_view name) {
        asked.emplace_back(name);
        return SpriteLibrary::Register(Square(std::string(name))) >= 0;
    });
    SpriteLibrary::Register(Square("SpriteLibraryTestKept"));

    EXPECT_TRUE(SpriteLibrary::Has("SpriteLibraryTestKept"));
    EXPECT_FALSE(SpriteLibrary::Has("SpriteLibraryTestLazy"));
    EXPECT_TRUE(asked.empty());

    EXPECT_GE(SpriteLibrary::Find("SpriteLibraryTestLazy"), 0);
    EXPECT_TRUE(SpriteLibrary::Has("SpriteLibraryTestLazy"));
    EXPECT_EQ(asked, std::vector<std::string>{"SpriteLibraryTestLazy"});
}

}  // namespace
