// Feeds bytes to the scene loader as a scene file. Besides not crashing, a failed load must
// leave no object behind; a successful one is stepped and copied to reach Awake, the copier
// and reference remapping.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/EnumNames.h"

namespace {

// The values have gaps and a negative one, so a value can't serve as an index into the names.
enum class Mode : int16_t { Idle = 0, Walk = 3, Run = -7 };
// Single bits that can be combined: A and C together make 65.
enum class Mask : uint8_t { A = 1, B = 2, C = 64 };

// Used inside a vector and itself holding a vector and a reference, so loading and copying have to
// recurse through nested fields.
struct Leg {
    float length = 1;
    std::vector<engine::Vector3> points;
    engine::Ref<engine::GameObject> foot;
    template <class V>
    void Fields(V& v) {
        v("length", length);
        v("points", points);
        v("foot", foot);
    }
};

// Carries one field for each of many value kinds, so a single scene can reach the different
// readers and the copier's handling of them.
class Walker : public engine::Component {
public:
    int32_t steps = 0;
    uint32_t seed = 0;
    int64_t big = 0;
    double weight = 0;
    bool fast = false;
    std::string label;
    Mode mode = Mode::Idle;
    Mask mask = Mask::A;
    engine::Color tint;
    engine::Quaternion facing;
    engine::Vector2 v2;
    engine::Vector4 v4;
    std::vector<Leg> legs;
    // std::vector<bool> hands out proxy objects instead of bool references, so element access
    // differs from that of the other vectors.
    std::vector<bool> flags;
    // Points to its own type, so a scene can link walkers in a chain or a cycle.
    engine::Ref<Walker> leader;
    std::vector<engine::Ref<engine::Component>> others;
    engine::TemplateRef spawn;
    template <class V>
    void Fields(V& v) {
        v("steps", steps);
        v("seed", seed);
        v("big", big);
        v("weight", weight);
        v("fast", fast);
        v("label", label);
        v("mode", mode);
        v("mask", mask);
        v("tint", tint);
        v("facing", facing);
        v("v2", v2);
        v("v4", v4);
        v("legs", legs);
        v("flags", flags);
        v("leader", leader);
        v("others", others);
        v("spawn", spawn);
    }
    void Awake() override {
        // Writes through a loaded reference, which makes a wrongly resolved one show up. A missing
        // leader and the walker itself are skipped.
        if (leader && leader.Get() != this) leader->steps += 1;
    }
};

// Refers to a game object and a transform, the targets that remapping has to handle besides
// registered components such as Walker.
class Holder : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Transform> anchor;
    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("anchor", anchor);
    }
};

}  // namespace

ENGINE_ENUM_NAMES(Mode, {Mode::Idle, "Idle"}, {Mode::Walk, "Walk"}, {Mode::Run, "Run"})
ENGINE_FLAG_NAMES(Mask, {Mask::A, "A"}, {Mask::B, "B"}, {Mask::C, "C"})

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initialiser runs on the first input only. The types must be registered before a
    // scene is loaded, and later inputs reuse them.
    static const bool ready = [] {
        engine::Log::SetConsoleEnabled(false);
        engine::RegisterEngineComponents();
        engine::ComponentRegistry::Register<Walker>("Walker");
        engine::ComponentRegistry::Register<Holder>("Holder");
        // Templates named in the input resolve against the authored data, when there is any.
        const char* root = std::getenv("HF_ASSET_FUZZ_ROOT");
        // Without the variable, the path goes up from this source file's folder to its parent and
        // takes the data folder there.
        engine::AssetDatabase::SetRoot(
            root ? std::string(root) : (std::filesystem::path(__FILE__).parent_path().parent_path() / "data").string());
        return true;
    }();
    (void)ready;

    // The bytes have no terminating zero, so the length must come from size.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        // The inner block ends the world, with the objects it holds, before the assets are cleared
        // below.
        engine::World world;
        engine::SceneLoadResult r = engine::SceneLoader::LoadFromText(text, "fuzz.json");
        // Aborting is how the fuzzer learns that a rule was broken; a load that fails and leaves
        // nothing behind is a normal result.
        if (!r.ok && world.ObjectCount() != 0) std::abort();
        if (r.ok) {
            // A scene can load well and still have no roots, in which case the copy is skipped.
            engine::Ref<engine::GameObject> first(r.roots.empty() ? nullptr : r.roots.front());
            world.Step(1.0f / 60);
            if (first) engine::Instantiate(first.Get());
            // The second step runs with the copy in the world, so the copied components are
            // stepped too.
            world.Step(1.0f / 60);
        }
    }
    // Assets cached for one input would otherwise reach the next and make a failure depend on the
    // inputs before it.
    engine::Assets::Clear();
    return 0;
}
