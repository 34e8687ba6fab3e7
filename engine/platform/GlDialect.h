#pragma once

#include <string>
#include <string_view>

namespace engine {

// The two kinds of context the game draws with: desktop OpenGL 3.3 core, and OpenGL ES 3.0 as
// phones have it. One back end serves both; the few places where they differ ask the current
// context which it is.
enum class GlProfile { Core33, Es30 };

// Whether the current context is OpenGL ES. Needs a current context.
bool GlContextIsEs();

// A shader source written for desktop GL (starting with "#version 330 core") as the current
// context compiles it: an ES context gets "#version 300 es" with high default precisions in
// its place, so both draw with the same float precision. Other sources are left as they are.
std::string GlShaderForContext(std::string_view source);

// glClearDepth, which ES spells glClearDepthf.
void GlClearDepth(float depth);

}  // namespace engine
