#include "engine/platform/GlDialect.h"

#include <epoxy/gl.h>

namespace engine {

namespace {

constexpr std::string_view kDesktopVersion = "#version 330 core\n";
// Fragment shaders have no default float precision on ES and a medium one for ints; shadow
// samplers none at all. High everywhere keeps the picture the desktop one.
constexpr std::string_view kEsVersion =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

}  // namespace

bool GlContextIsEs() { return !epoxy_is_desktop_gl(); }

std::string GlShaderForContext(std::string_view source) {
    if (!source.starts_with(kDesktopVersion) || !GlContextIsEs()) return std::string(source);
    std::string es(kEsVersion);
    es += source.substr(kDesktopVersion.size());
    return es;
}

void GlClearDepth(float depth) {
    if (GlContextIsEs()) glClearDepthf(depth);
    else glClearDepth(depth);
}

}  // namespace engine
