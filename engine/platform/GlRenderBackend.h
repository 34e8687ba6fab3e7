#pragma once

#include <array>

#include "engine/platform/GlProgram.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderList.h"

namespace engine {

// The OpenGL 3.3 core back end: draws the RenderList of every frame into the current context's
// default framebuffer. Meshes of one kind and material go out in one instanced draw; boxes as
// only the three faces the viewer can see; one shadow map for the sun; outlines as pushed-out
// back faces; transparent meshes far to near after the opaque ones; particles, trails and
// lines last, blended.
//
// Every call needs the GL context current (the Window's). Release the back end before the
// window closes; if the context is gone first, GL objects are left to die with it.
class GlRenderBackend final : public RenderBackend {
public:
    struct Options {
        bool shadows = true;
        int shadowMapSize = 2048;
        bool cull = true;
    };

    GlRenderBackend();
    explicit GlRenderBackend(Options options);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    // Compiles the shaders and uploads the meshes. False, logged, when the context cannot.
    bool Initialise();
    bool IsInitialised() const { return initialised_; }

    const char* Name() const override { return "opengl"; }
    void Render(World& world, RenderSize size) override;
    bool ReadPixels(PixelImage& out) override;
    RenderStats Stats() const override { return stats_; }
    const RenderList& List() const { return list_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vertices = 0, indices = 0;
        int indexCount = 0;
    };
    // The lit mesh program, built twice: for round and flat meshes, and for boxes' faces.
    struct MeshProgram {
        GlProgram program;
        int viewProjection = -1, lightViewProjection = -1, outlineWidth = -1, lightDirection = -1, lightColor = -1,
            ambient = -1, cameraPosition = -1, glossiness = -1, shadowStrength = -1, shadows = -1, shadowMap = -1,
            outline = -1, outlineColor = -1, faceSign = -1, playerPosition = -1, nearPlayerGlow = -1, waves = -1,
            time = -1;
        bool Build(const char* name, bool boxFaces);
    };
    enum class Pass { Main, Outline, Transparent };

    void Release();
    bool CreateShadowMap();
    void Upload(GpuMesh& mesh, const MeshData& data);
    const GpuMesh& MeshOf(const MeshBatch& batch) const;
    void BindInstances(const GpuMesh& mesh, uint32_t first) const;
    void DrawInstances(const GpuMesh& mesh, const MeshBatch& batch);
    void SetViewUniforms(MeshProgram& p, const RenderView& view, bool shadows);
    void DrawBatches(const std::vector<MeshBatch>& batches, Pass pass);
    void ShadowPass(const RenderView& view);
    void MainPass(const RenderView& view, RenderSize size);

    Options options_;
    bool initialised_ = false;
    RenderList list_;
    RenderStats stats_;
    RenderSize lastSize_;

    MeshProgram meshes_;
    MeshProgram boxes_;
    GlProgram shadow_;
    GlProgram billboard_;
    std::array<GpuMesh, PrimitiveMesh::kCount * kMeshDetailCount> gpuMeshes_{};  // per kind and detail
    GpuMesh boxFaces_;                                                           // what box batches draw
    unsigned instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    unsigned billboardVao_ = 0, billboardBuffer_ = 0;
    size_t billboardCapacity_ = 0;
    unsigned shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowLightViewProjection_ = -1;
    int shadowFaceSign_ = -1;
    int billboardViewProjection_ = -1;
};

}  // namespace engine
