#pragma once

#include <string>

namespace engine {

// A linked GLSL program (vertex + fragment). Needs a current GL context for every call; the
// destructor skips the GL call when no context is current any more (the window closed first).
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Both sources are compiled after `prefix` (the #version line and any #defines). False with
    // the compiler's or linker's message logged under `name`.
    bool Build(const std::string& name, const std::string& prefix, const char* vertexSource,
               const char* fragmentSource);
    void Release();
    unsigned Id() const { return program_; }
    int Uniform(const char* name) const;

private:
    unsigned program_ = 0;
};

// Whether a GL context is current on this thread, so that releasing GL objects is safe.
bool GlContextCurrent();

}  // namespace engine
