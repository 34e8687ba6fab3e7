/*
 * Draws a frame's render list with instanced OpenGL calls. Initialise builds four programs, the
 * static meshes and the shadow map, and has to succeed before Render does anything. Render
 * rebuilds list_, uploads instances and billboards once, then for each view fills the shadow map
 * if needed and runs MainPass: opaque, outlines, transparent, billboards. Both passes draw meshes
 * through DrawInstances, which points a mesh's attributes at the batch's slice of the shared
 * instance buffer. ReadPixels copies back what the last Render left in the back buffer.
 */
#include "engine/platform/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/GlShaders.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

constexpr GLsizei kInstanceStride = sizeof(MeshInstance);
constexpr GLsizei kBillboardStride = sizeof(BillboardVertex);

// Instances per draw call. Software GL (llvmpipe, the offscreen driver here) gets slower per
// instance in very large instanced draws; a few hundred per call costs a real GPU nothing.
constexpr uint32_t kInstancesPerDraw = 256;

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

// Orphans the buffer (the driver may still read last frame's copy) and uploads the new data,
// growing it by half again when it is too small.
void UploadStream(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // A stream growing to 10000 bytes reserves 15000, and a first upload of 100 bytes reserves
    // 4096. Capacity does not shrink until Release resets it, so after a peak the following frames
    // keep that size.
    if (bytes > capacity) capacity = std::max(bytes + bytes / 2, static_cast<size_t>(4096));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// Locations are looked up after linking and belong to this program alone, so a rebuild has to
// fetch them again. A name the shader lacks yields -1, as uFaceSign does without BOX_FACES; GL
// ignores writes to that location.
bool GlRenderBackend::MeshProgram::Build(const char* name, bool boxFaces) {
    std::string prefix = gl_shaders::kVersion;
    if (boxFaces) prefix += gl_shaders::kBoxFacesDefine;
    if (!program.Build(name, prefix, gl_shaders::kMeshVertex, gl_shaders::kMeshFragment)) return false;
    viewProjection = program.Uniform("uViewProjection");
    lightViewProjection = program.Uniform("uLightViewProjection");
    outlineWidth = program.Uniform("uOutlineWidth");
    lightDirection = program.Uniform("uLightDirection");
    lightColor = program.Uniform("uLightColor");
    ambient = program.Uniform("uAmbient");
    cameraPosition = program.Uniform("uCameraPosition");
    glossiness = program.Uniform("uGlossiness");
    shadowStrength = program.Uniform("uShadowStrength");
    shadows = program.Uniform("uShadows");
    shadowMap = program.Uniform("uShadowMap");
    outline = program.Uniform("uOutline");
    outlineColor = program.Uniform("uOutlineColor");
    faceSign = program.Uniform("uFaceSign");
    playerPosition = program.Uniform("uPlayerPosition");
    nearPlayerGlow = program.Uniform("uNearPlayerGlow");
    waves = program.Uniform("uWaves");
    time = program.Uniform("uTime");
    return true;
}

GlRenderBackend::GlRenderBackend() : GlRenderBackend(Options{}) {}

GlRenderBackend::GlRenderBackend(Options options) : options_(options) {
    options_.shadowMapSize = std::clamp(options_.shadowMapSize, 64, 8192);
}

GlRenderBackend::~GlRenderBackend() { Release(); }

// Runs from the destructor, at the start of Initialise and when a shader build fails there, so it
// has to cope with half-made and already released state. Zero handles are skipped, and handles are
// zeroed even when no context is current, so a second call frees nothing twice.
void GlRenderBackend::Release() {
    if (GlContextCurrent()) {
        auto release = [](GpuMesh& m) {
            if (m.vao) glDeleteVertexArrays(1, &m.vao);
            if (m.vertices) glDeleteBuffers(1, &m.vertices);
            if (m.indices) glDeleteBuffers(1, &m.indices);
        };
        for (GpuMesh& m : gpuMeshes_) release(m);
        release(boxFaces_);
        if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
        if (billboardVao_) glDeleteVertexArrays(1, &billboardVao_);
        if (billboardBuffer_) glDeleteBuffers(1, &billboardBuffer_);
        if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
        if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    }
    gpuMeshes_ = {};
    boxFaces_ = {};
    instanceBuffer_ = billboardVao_ = billboardBuffer_ = shadowFbo_ = shadowTexture_ = 0;
    instanceCapacity_ = billboardCapacity_ = 0;
    meshes_.program.Release();
    boxes_.program.Release();
    shadow_.Release();
    billboard_.Release();
    initialised_ = false;
}

bool GlRenderBackend::Initialise() {
    Release();
    if (!GlContextCurrent()) {
        Log::Error("Renderer: no OpenGL context is current");
        return false;
    }
    if (!meshes_.Build("mesh", false) || !boxes_.Build("box", true) ||
        !shadow_.Build("shadow", gl_shaders::kVersion, gl_shaders::kShadowVertex, gl_shaders::kShadowFragment) ||
        !billboard_.Build("billboard", gl_shaders::kVersion, gl_shaders::kBillboardVertex,
                          gl_shaders::kBillboardFragment)) {
        Release();
        return false;
    }
    shadowLightViewProjection_ = shadow_.Uniform("uLightViewProjection");
    shadowFaceSign_ = shadow_.Uniform("uFaceSign");
    billboardViewProjection_ = billboard_.Uniform("uViewProjection");

    glGenBuffers(1, &instanceBuffer_);
    // Slot k * kMeshDetailCount + d is the layout MeshOf relies on. With three detail levels, kind
    // 2 at level 1 would sit in slot 7.
    for (int k = 0; k < PrimitiveMesh::kCount; ++k)
        for (int d = 0; d < kMeshDetailCount; ++d)
            Upload(gpuMeshes_[static_cast<size_t>(k * kMeshDetailCount + d)],
                   PrimitiveMesh::Get(static_cast<PrimitiveType>(k), static_cast<MeshDetail>(d)));
    Upload(boxFaces_, PrimitiveMesh::BuildBoxFrontFaces());

    glGenVertexArrays(1, &billboardVao_);
    glGenBuffers(1, &billboardBuffer_);
    // Unlike the meshes' instance attributes, these pointers are set once: UploadStream refills
    // the same buffer name, so they stay valid when its storage is replaced.
    glBindVertexArray(billboardVao_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kBillboardStride, Offset(offsetof(BillboardVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kBillboardStride, Offset(offsetof(BillboardVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kBillboardStride, Offset(offsetof(BillboardVertex, uv)));
    glBindVertexArray(0);

    if (options_.shadows && !CreateShadowMap()) {
        Log::Warning("Renderer: no shadow map; drawing without shadows");
        // The choice sticks: list_ is built without shadows from here on, and a later Initialise
        // does not try again.
        options_.shadows = false;
    }
    initialised_ = true;
    return true;
}

void GlRenderBackend::Upload(GpuMesh& m, const MeshData& data) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertices);
    glGenBuffers(1, &m.indices);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is recorded in the vertex array, so it has to be made while m.vao
    // is bound. Binding the vertex array is then enough for a draw to find its indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(sizeof(Vector3)));
    // Per-instance attributes; their pointers are set per batch (BindInstances).
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint a = 2; a <= 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    m.indexCount = static_cast<int>(data.indices.size());
}

// Boxes ignore their detail level and share the three-face mesh. For other kinds the level is
// clamped so that it cannot index past the kind's own slots; b.mesh is not clamped, which is why
// the callers test PrimitiveMesh::IsValid first.
const GlRenderBackend::GpuMesh& GlRenderBackend::MeshOf(const MeshBatch& b) const {
    if (b.mesh == PrimitiveType::Box) return boxFaces_;
    const int level = std::clamp(static_cast<int>(b.detail), 0, kMeshDetailCount - 1);
    return gpuMeshes_[static_cast<size_t>(static_cast<int>(b.mesh) * kMeshDetailCount + level)];
}

bool GlRenderBackend::CreateShadowMap() {
    const GLsizei s = options_.shadowMapSize;
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s, s, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode makes a sampler2DShadow lookup return 1 where the reference depth is no
    // farther than the stored one and 0 where it is. With linear filtering neighbouring results
    // blend, which softens the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // glDrawBuffers: ES has no glDrawBuffer, and desktop GL takes this form as well.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    // No colour texture is attached, and desktop GL 3.3 calls a framebuffer incomplete if its draw
    // or read buffer names a missing attachment.
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Zeroed handles let MainPass see that there is no map and keep Release from deleting these
    // names again.
    if (!complete) {
        glDeleteFramebuffers(1, &shadowFbo_);
        glDeleteTextures(1, &shadowTexture_);
        shadowFbo_ = shadowTexture_ = 0;
    }
    return complete;
}

void GlRenderBackend::Render(World& world, RenderSize size) {
    if (!initialised_ || size.width <= 0 || size.height <= 0) return;
    list_.Build(world, size, {options_.cull, options_.shadows, options_.shadowMapSize});
    stats_ = list_.Stats();
    lastSize_ = size;

    const auto& instances = list_.Instances();
    UploadStream(instanceBuffer_, instanceCapacity_, instances.data(), instances.size() * sizeof(MeshInstance));
    const auto& billboards = list_.Billboards();
    UploadStream(billboardBuffer_, billboardCapacity_, billboards.data(), billboards.size() * sizeof(BillboardVertex));

    for (const RenderView& view : list_.Views()) {
        // The views share one shadow map, so a view's MainPass has to use it before the next
        // view's ShadowPass overwrites it.
        if (view.light.shadows && !view.shadowCasters.empty()) ShadowPass(view);
        MainPass(view, size);
    }
    glBindVertexArray(0);
    glUseProgram(0);
}

// Makes the instance attributes start at the given instance, as neither GL 3.3 core nor ES 3.0 has
// a base-instance draw. The pointer calls capture the buffer bound at that moment, so
// instanceBuffer_ has to be bound before them. The three matrix rows lie at the start of
// MeshInstance, 16 bytes apart.
void GlRenderBackend::BindInstances(const GpuMesh& mesh, uint32_t first) const {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t base = static_cast<size_t>(first) * sizeof(MeshInstance);
    for (GLuint r = 0; r < 3; ++r)
        glVertexAttribPointer(2 + r, 4, GL_FLOAT, GL_FALSE, kInstanceStride, Offset(base + r * 4 * sizeof(float)));
    // Normalised bytes reach the shader as 0 to 1, so 255 becomes 1.0; the vertex shaders multiply
    // the emission's alpha by 255 and round to get the face bits back.
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, kInstanceStride,
                          Offset(base + offsetof(MeshInstance, color)));
    // Emission and, in its alpha, the face bits.
    glVertexAttribPointer(6, 4, GL_UNSIGNED_BYTE, GL_TRUE, kInstanceStride,
                          Offset(base + offsetof(MeshInstance, emission)));
}

// Splits a batch into slices: 600 instances starting at 100 become 256 at 100, 256 at 356 and 88
// at 612. Each slice moves the attribute pointers and counts as one draw call.
void GlRenderBackend::DrawInstances(const GpuMesh& mesh, const MeshBatch& b) {
    for (uint32_t done = 0; done < b.count; done += kInstancesPerDraw) {
        BindInstances(mesh, b.first + done);
        const uint32_t n = std::min(kInstancesPerDraw, b.count - done);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(n));
        ++stats_.drawCalls;
    }
}

// Uniform values live in the program, so MainPass calls this for both mesh programs in each view.
// It also puts the outline and wave settings, which DrawBatches changes, back to neutral.
void GlRenderBackend::SetViewUniforms(MeshProgram& p, const RenderView& view, bool shadows) {
    const RenderLight& light = view.light;
    glUseProgram(p.program.Id());
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, view.viewProjection.Data());
    glUniformMatrix4fv(p.lightViewProjection, 1, GL_FALSE, light.viewProjection.Data());
    glUniform3f(p.lightDirection, light.direction.x, light.direction.y, light.direction.z);
    glUniform3f(p.lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
                light.color.b * light.intensity);
    glUniform3f(p.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    glUniform3f(p.cameraPosition, view.position.x, view.position.y, view.position.z);
    glUniform1f(p.shadowStrength, light.shadowStrength);
    glUniform1f(p.time, view.time);
    glUniform1f(p.waves, 0.0f);
    glUniform1i(p.shadows, shadows ? 1 : 0);
    glUniform1i(p.shadowMap, 0);
    glUniform1i(p.outline, 0);
    glUniform1f(p.outlineWidth, 0.0f);
    // w 1 once the game has set it: where the player stands this frame.
    static const int playerId = Shader::PropertyToID("_Player_Position");
    float player[4];
    const bool known = Shader::GetGlobalVector(playerId, player);
    glUniform4f(p.playerPosition, player[0], player[1], player[2], known ? 1.0f : 0.0f);
}

// Draws the batches in the order given, which matters for blending, and changes program and
// culling when the list crosses between boxes and other meshes. Grouping the two kinds therefore
// saves state changes, but transparent batches must keep their order.
void GlRenderBackend::DrawBatches(const std::vector<MeshBatch>& batches, Pass pass) {
    const MeshProgram* current = nullptr;
    for (const MeshBatch& b : batches) {
        if (b.count == 0 || !PrimitiveMesh::IsValid(b.mesh)) continue;
        if (pass == Pass::Outline && b.outlineWidth <= 0.0f) continue;
        // Box faces are turned towards the camera (away from it for the outline's back faces)
        // in the shader, so they need no face culling; other meshes cull as the pass says.
        const bool box = b.mesh == PrimitiveType::Box;
        const MeshProgram& p = box ? boxes_ : meshes_;
        if (&p != current) {
            glUseProgram(p.program.Id());
            glUniform1i(p.outline, pass == Pass::Outline ? 1 : 0);
            if (box) {
                // Mirroring on an odd number of axes reverses the triangles' winding, so a culling
                // test would drop faces that should show.
                glDisable(GL_CULL_FACE);
                glUniform1f(p.faceSign, pass == Pass::Outline ? -1.0f : 1.0f);
            } else {
                glEnable(GL_CULL_FACE);
                glCullFace(pass == Pass::Outline ? GL_FRONT : GL_BACK);
            }
            current = &p;
        }
        if (pass == Pass::Outline) {
            glUniform1f(p.outlineWidth, b.outlineWidth);
            glUniform4f(p.outlineColor, b.outlineColor.r, b.outlineColor.g, b.outlineColor.b, b.outlineColor.a);
        } else {
            glUniform1f(p.glossiness, Mathf::Clamp01(b.glossiness));
            glUniform1f(p.nearPlayerGlow, b.nearPlayerGlow);
            glUniform1f(p.waves, b.waves);
        }
        DrawInstances(MeshOf(b), b);
    }
    // The width has to go back to 0 because the transparent pass does not set it and would
    // otherwise draw its meshes fattened.
    if (pass == Pass::Outline) {
        for (MeshProgram* p : {&meshes_, &boxes_}) {
            glUseProgram(p->program.Id());
            glUniform1i(p->outline, 0);
            glUniform1f(p->outlineWidth, 0.0f);
        }
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

// Renders the casters' depth as seen from the light. It can share DrawInstances with the main pass
// because the shadow shader reads the matrix rows and emission from the same attribute locations.
void GlRenderBackend::ShadowPass(const RenderView& view) {
    const GLsizei s = options_.shadowMapSize;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, s, s);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both sides: the ground may be a single-sided plane and must still cast.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, by twice the polygon's depth slope plus four of
    // the smallest depth steps, so that rounding does not make a lit surface shadow itself.
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(shadow_.Id());
    glUniformMatrix4fv(shadowLightViewProjection_, 1, GL_FALSE, view.light.viewProjection.Data());
    for (const MeshBatch& b : view.shadowCasters) {
        if (b.count == 0 || !PrimitiveMesh::IsValid(b.mesh)) continue;
        // Boxes show the light only their lit faces: the nearest to it, all the depth map needs.
        glUniform1f(shadowFaceSign_, b.mesh == PrimitiveType::Box ? 1.0f : 0.0f);
        DrawInstances(MeshOf(b), b);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderBackend::MainPass(const RenderView& view, RenderSize size) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.width, size.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind counter-clockwise about their normals in a left-handed world, which the
    // flip into GL's right-handed view space turns clockwise on screen.
    glFrontFace(GL_CW);
    // A view that keeps the colour still clears depth, so it draws over earlier views without
    // being hidden by them.
    if (view.clearColor) {
        glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    // The same test as in Render, plus a texture: the shader samples the map just when ShadowPass
    // has filled it for this view.
    const bool shadows = view.light.shadows && !view.shadowCasters.empty() && shadowTexture_;
    SetViewUniforms(meshes_, view, shadows);
    SetViewUniforms(boxes_, view, shadows);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : 0);
    DrawBatches(view.opaque, Pass::Main);
    // Outlines: the back faces of a slightly fattened copy, flat coloured, show round the edges.
    DrawBatches(view.opaque, Pass::Outline);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones but write no depth, so one drawn
    // earlier cannot block another that follows.
    glDepthMask(GL_FALSE);
    DrawBatches(view.transparent, Pass::Transparent);

    if (view.billboardCount > 0) {
        glDisable(GL_CULL_FACE);
        glUseProgram(billboard_.Id());
        glUniformMatrix4fv(billboardViewProjection_, 1, GL_FALSE, view.viewProjection.Data());
        glBindVertexArray(billboardVao_);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(view.billboardFirst), static_cast<GLsizei>(view.billboardCount));
        ++stats_.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Reads an area the size of the last rendered frame from the back buffer, so call it after Render
// and before the buffers are swapped, which leaves the contents undefined. When GL reports an
// error it returns false with the image already resized.
bool GlRenderBackend::ReadPixels(PixelImage& out) {
    if (!initialised_ || lastSize_.width <= 0 || lastSize_.height <= 0) return false;
    // Clears errors left by earlier calls, so that the check after reading reflects this read.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    out.Resize(lastSize_.width, lastSize_.height);
    glReadPixels(0, 0, lastSize_.width, lastSize_.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    out.FlipRows();
    // The window's framebuffer may carry no alpha: a picture is opaque.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

}  // namespace engine
