/*
 * Turns a UIDrawList into GL draw calls. Initialise builds the program and buffers, and Draw
 * returns early until that has succeeded; Render fills list_ and hands it to Draw, which uploads
 * the atlas, vertices and indices and then walks the commands in order. Textures are made lazily:
 * the atlas on the first Draw that has work, a sprite when a command first names it. Draw notes
 * the depth, cull, blend and scissor switches and the depth mask before changing them and puts
 * them back at the end.
 */
#include "engine/platform/GLUIRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/GlDialect.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// The version line must stay directly after the opening parenthesis, because GlShaderForContext
// swaps it for the ES header only when the source starts with it. Positions map to clip space with
// y upward: on an 800 by 600 screen, (200, 450) becomes (-0.5, 0.5). aDepth passes through
// unchanged as clip z, since w is 1.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aDepth;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, aDepth, 1.0);
}
)";

// The atlas has only a red channel, so with uAlphaOnly set that red becomes the alpha of plain
// white and vColor supplies the colour. A texel of 0.5 under a vertex alpha of 0.8 gives 0.4.
const char* const kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uAlphaOnly != 0) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = vColor * t;
}
)";

// Returns 0 on failure, with the info log written out and the shader already deleted, so the
// caller has nothing to free for it.
GLuint CompileShader(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    const std::string code = GlShaderForContext(source);
    const char* parts[1] = {code.c_str()};
    glShaderSource(s, 1, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(s, sizeof text - 1, nullptr, text);
        Log::ErrorF("Interface renderer: a shader does not compile: {}", text);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// With a buffer bound, GL reads these pointer arguments as byte offsets into it, hence the cast.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

bool ContextCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }

}  // namespace

GLUIRenderer::~GLUIRenderer() { Release(); }

bool GLUIRenderer::Initialise() {
    // Frees what an earlier call made, so initialising twice does not leak while the context is
    // current.
    Release();
    GLuint vs = CompileShader(GL_VERTEX_SHADER, kVertex);
    GLuint fs = vs ? CompileShader(GL_FRAGMENT_SHADER, kFragment) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only flagged here and goes when its program is deleted, which also
    // covers the failed link below.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("Interface renderer: the program does not link");
        glDeleteProgram(p);
        return false;
    }
    // Stored only after a good link, so a failure leaves program_ at 0 and Draw does nothing.
    program_ = p;
    uScreen_ = glGetUniformLocation(p, "uScreen");
    uTexture_ = glGetUniformLocation(p, "uTexture");
    uAlphaOnly_ = glGetUniformLocation(p, "uAlphaOnly");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    // The vertex array records the index buffer binding and, at each glVertexAttribPointer call,
    // the vertex buffer bound at that moment. It therefore has to be bound first, and vbo_ before
    // the pointers are set.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), Offset(offsetof(UIVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), Offset(offsetof(UIVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales each colour byte to the range 0 to 1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex), Offset(offsetof(UIVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UIVertex), Offset(offsetof(UIVertex, z)));
    glBindVertexArray(0);
    return true;
}

void GLUIRenderer::Release() {
    // Without a current context the GL names cannot be deleted and are merely forgotten. Zeroing
    // the members makes a repeated call harmless, and the zero atlas size makes the next
    // UploadAtlas send a non-empty atlas whole.
    if (ContextCurrent()) {
        if (program_) glDeleteProgram(program_);
        if (vao_) glDeleteVertexArrays(1, &vao_);
        if (vbo_) glDeleteBuffers(1, &vbo_);
        if (ebo_) glDeleteBuffers(1, &ebo_);
        if (atlas_) glDeleteTextures(1, &atlas_);
        for (SpriteTexture& s : sprites_)
            if (s.id) glDeleteTextures(1, &s.id);
    }
    program_ = vao_ = vbo_ = ebo_ = atlas_ = 0;
    atlasWidth_ = atlasHeight_ = 0;
    sprites_.clear();
}

void GLUIRenderer::UploadAtlas() {
    FontAtlas& atlas = FontAtlas::Shared();
    // Atlas texels are one byte each, so a row need not be a multiple of four bytes long; GL's
    // default alignment of 4 would then read the rows skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!atlas_) {
        glGenTextures(1, &atlas_);
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, atlas_);
    }
    // A new size or generation needs fresh storage and all the pixels. A newly made texture gets
    // here too, because its recorded size is still 0.
    if (atlas.Width() != atlasWidth_ || atlas.Height() != atlasHeight_ || atlas.Generation() != atlasGeneration_) {
        atlasWidth_ = atlas.Width();
        atlasHeight_ = atlas.Height();
        atlasGeneration_ = atlas.Generation();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasWidth_, atlasHeight_, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.Pixels().data());
        atlas.MarkUploaded();
        return;
    }
    int first = 0, end = 0;
    // The range is half open: rows 10 to 14 of a 512 wide atlas send 4 rows, starting at byte
    // 5120.
    if (atlas.DirtyRows(first, end) && end > first) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlasWidth_, end - first, GL_RED, GL_UNSIGNED_BYTE,
                        atlas.Pixels().data() + static_cast<size_t>(first) * atlasWidth_);
    }
    atlas.MarkUploaded();
}

unsigned GLUIRenderer::SpriteTextureOf(uint32_t texture) {
    int id = static_cast<int>(texture - kUITextureSpriteBase);
    const UISprite* sprite = SpriteLibrary::Get(id);
    if (!sprite) return 0;
    // Sprite ids index the vector directly, so it grows to the highest id drawn; skipped slots
    // keep id 0 and get a texture only when used.
    if (static_cast<size_t>(id) >= sprites_.size()) sprites_.resize(static_cast<size_t>(id) + 1);
    SpriteTexture& t = sprites_[static_cast<size_t>(id)];
    if (t.id && t.version == sprite->version) return t.id;
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // UploadAtlas leaves the alignment at 1; RGBA rows are whole multiples of four bytes, so 4
    // fits any width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite->width, sprite->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sprite->rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.version = sprite->version;
    return t.id;
}

void GLUIRenderer::Render(World& world, int width, int height) {
    // The size has to be set before the list is built, since the interface is laid out on it.
    Screen::SetSize(width, height);
    UISystem::BuildDrawList(world, list_);
    Draw(list_);
}

void GLUIRenderer::Draw(const UIDrawList& list) {
    drawCalls_ = 0;
    if (!program_ || list.commands.empty() || list.screenWidth <= 0 || list.screenHeight <= 0) return;
    GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE), blend = glIsEnabled(GL_BLEND),
              scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glViewport(0, 0, list.screenWidth, list.screenHeight);
    // The screen's occluders go into the 3D picture's depth as nearest of all: no world-space
    // draw passes there, whatever its depth.
    if (!list.worldExclusions.empty()) {
        // glClear obeys both the scissor box and the depth mask, so each clear touches just its
        // rectangle, and would write nothing with the mask off.
        glEnable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        GlClearDepth(0.0f);
        for (const Rect& r : list.worldExclusions) {
            glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width + 0.5f),
                      static_cast<GLsizei>(r.height + 0.5f));
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        // Back to the farthest value, so that a later full depth clear does not fill the buffer
        // with nearest.
        GlClearDepth(1.0f);
        glDisable(GL_SCISSOR_TEST);
    }
    // World-space draws compare with the scene's depth and leave it as it is.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LESS);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha takes a source factor of one so that coverage builds up: 0.5 over 0.5 gives 0.75,
    // where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glActiveTexture(GL_TEXTURE0);
    UploadAtlas();
    glUseProgram(program_);
    glUniform2f(uScreen_, static_cast<float>(list.screenWidth), static_cast<float>(list.screenHeight));
    glUniform1i(uTexture_, 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UIVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);

    // These three mirror the GL state, so a run of commands with the same settings switches
    // nothing. The starting id differs from ordinary ones, which makes the first command bind its
    // texture and set uAlphaOnly_.
    uint32_t bound = ~0u;
    bool clipping = false, depthTesting = false;
    for (const UIDrawCommand& c : list.commands) {
        if (c.indexCount == 0) continue;
        if (c.depthTested != depthTesting) {
            if (c.depthTested) glEnable(GL_DEPTH_TEST);
            else glDisable(GL_DEPTH_TEST);
            depthTesting = c.depthTested;
        }
        if (c.texture != bound) {
            bool font = c.texture < kUITextureSpriteBase;
            unsigned tex = font ? atlas_ : SpriteTextureOf(c.texture);
            if (!tex) tex = atlas_;  // a sprite that went away: keep the draw harmless
            glBindTexture(GL_TEXTURE_2D, tex);
            glUniform1i(uAlphaOnly_, tex == atlas_ ? 1 : 0);
            bound = c.texture;
        }
        if (c.clipped) {
            if (!clipping) glEnable(GL_SCISSOR_TEST);
            clipping = true;
            glScissor(static_cast<GLint>(c.clip.x), static_cast<GLint>(c.clip.y),
                      static_cast<GLsizei>(c.clip.width + 0.5f), static_cast<GLsizei>(c.clip.height + 0.5f));
        } else if (clipping) {
            glDisable(GL_SCISSOR_TEST);
            clipping = false;
        }
        // firstIndex counts indices while GL wants bytes: index 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       Offset(static_cast<size_t>(c.firstIndex) * sizeof(uint32_t)));
        ++drawCalls_;
    }

    glBindVertexArray(0);
    glUseProgram(0);
    // The last command may have left scissoring or depth testing on or off, so those two are set
    // either way. Blending is known to be on and culling off, so each needs only one branch.
    if (scissor) glEnable(GL_SCISSOR_TEST);
    else glDisable(GL_SCISSOR_TEST);
    if (!blend) glDisable(GL_BLEND);
    glDepthMask(depthWrites);
    if (depth) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
}

}  // namespace engine
