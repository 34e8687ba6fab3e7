/*
 * Compiles a vertex and a fragment source, links them and owns the resulting GL handle. Build runs
 * Compile on both sources and stores the handle in program_ once the link succeeds; Uniform reads
 * it and Release frees it. A failure on the way logs GL's message through InfoLog and leaves
 * program_ at 0.
 */
#include "engine/platform/GlProgram.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/GlDialect.h"

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports counts the terminating null, so 1 means an empty log just as 0 does.
    if (length <= 1) return "(no message)";
    std::vector<char> text(static_cast<size_t>(length));
    if (program) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint Compile(const std::string& name, GLenum type, const std::string& prefix, const char* source) {
    GLuint shader = glCreateShader(type);
    // The prefix carries the #version line: an ES context gets its own.
    const std::string head = GlShaderForContext(prefix);
    const char* parts[2] = {head.c_str(), source};
    // Two strings joined in this order, since #version has to come before the code.
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::ErrorF("Renderer: the {} shader of '{}' does not compile: {}",
                    type == GL_VERTEX_SHADER ? "vertex" : "fragment", name, InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool GlContextCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }

GlProgram::~GlProgram() { Release(); }

void GlProgram::Release() {
    if (program_ && GlContextCurrent()) glDeleteProgram(program_);
    program_ = 0;
}

bool GlProgram::Build(const std::string& name, const std::string& prefix, const char* vertexSource,
                      const char* fragmentSource) {
    // Dropping the old program first means a failed rebuild leaves Id() at 0, not at the previous
    // program.
    Release();
    GLuint vs = Compile(name, GL_VERTEX_SHADER, prefix, vertexSource);
    if (!vs) return false;
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, prefix, fragmentSource);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader still attached is just flagged for deletion here and goes when the program does, so
    // program_ is the one handle left to free.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::ErrorF("Renderer: the program '{}' does not link: {}", name, InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

int GlProgram::Uniform(const char* name) const { return program_ ? glGetUniformLocation(program_, name) : -1; }

}  // namespace engine
