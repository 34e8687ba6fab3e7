#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/UIDrawList.h"

namespace engine {

class World;

// Draws the interface's draw list with OpenGL 3.3 over whatever the frame already holds: one
// vertex and index upload per frame, one draw per command (texture + scissor), alpha blended.
// World-space draws are depth tested against the 3D pass's depth (left in place), into which
// the screen's occluders are first written as nearest; screen-space draws are not. The glyph
// atlas is an 8-bit texture updated by the rows that changed; sprite textures are uploaded on
// first use and again when their pixels change.
//
// Run it after the world's 3D pass, in the same render phase:
//
//   GLUIRenderer ui;
//   ui.Initialise();                       // with the window's context current
//   world.AddHook(FramePhase::Render, [&] {
//       PixelSize d = window.DrawableSize();
//       ui.Render(world, d.width, d.height);
//   });                                    // added after the 3D render hook: hooks run in order
//
// Every call needs the GL context current. Release before the window closes.
class GLUIRenderer {
public:
    GLUIRenderer() = default;
    ~GLUIRenderer();
    GLUIRenderer(const GLUIRenderer&) = delete;
    GLUIRenderer& operator=(const GLUIRenderer&) = delete;

    // Compiles the program and makes the buffers. False, logged, when the context cannot.
    bool Initialise();
    bool IsInitialised() const { return program_ != 0; }
    void Release();

    // Sets the screen size the interface lays out on, builds the world's draw list and draws it.
    void Render(World& world, int drawableWidth, int drawableHeight);
    // Draws a list built elsewhere (viewport = the list's screen size).
    void Draw(const UIDrawList& list);
    const UIDrawList& List() const { return list_; }
    int DrawCalls() const { return drawCalls_; }

private:
    struct SpriteTexture {
        unsigned id = 0;
        uint64_t version = 0;
    };
    void UploadAtlas();
    unsigned SpriteTextureOf(uint32_t texture);

    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0;
    int uScreen_ = -1, uTexture_ = -1, uAlphaOnly_ = -1;
    unsigned atlas_ = 0;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    uint64_t atlasGeneration_ = 0;
    std::vector<SpriteTexture> sprites_;
    UIDrawList list_;
    int drawCalls_ = 0;
};

}  // namespace engine
