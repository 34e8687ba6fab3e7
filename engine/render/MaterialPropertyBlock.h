/*
 * Keeps colours, floats and vectors in three separate lists of id and value pairs, which are
 * searched from the front. Setters end in Put, which overwrites the entry with the same id or
 * appends a new one, so an id occurs at most once per list. Getters reach the same search through
 * Find, and the Has methods use it directly. The overloads taking a name turn it into an id first,
 * then follow the same path.
 */
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Shader.h"

namespace engine {

// Per-renderer overrides of material properties, so that one shared material can be drawn in
// many tints. A plain value: renderers copy blocks in and out.
class MaterialPropertyBlock {
public:
    void SetColor(int id, Color value) { Put(colors_, id, value); }
    void SetFloat(int id, float value) { Put(floats_, id, value); }
    void SetVector(int id, Vector4 value) { Put(vectors_, id, value); }
    void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }

    // A property the block does not hold reads as zero (a clear colour).
    Color GetColor(int id) const { return Find(colors_, id, Color::Clear()); }
    float GetFloat(int id) const { return Find(floats_, id, 0.0f); }
    Vector4 GetVector(int id) const { return Find(vectors_, id, Vector4{}); }
    // Tells a property stored as zero from one that is absent, which the getter alone cannot do.
    bool HasColor(int id) const { return Index(colors_, id) >= 0; }
    bool HasFloat(int id) const { return Index(floats_, id) >= 0; }
    bool HasVector(int id) const { return Index(vectors_, id) >= 0; }

    bool IsEmpty() const { return colors_.empty() && floats_.empty() && vectors_.empty(); }
    // Clearing a vector keeps its capacity, so a block that is refilled need not allocate again.
    void Clear() {
        colors_.clear();
        floats_.clear();
        vectors_.clear();
    }

private:
    template <class T>
    struct Entry {
        int id;
        T value;
    };
    // Position of the id in the list, or -1; callers must test the sign before casting to size_t.
    template <class T>
    static int Index(const std::vector<Entry<T>>& list, int id) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].id == id) return static_cast<int>(i);
        return -1;
    }
    template <class T>
    static void Put(std::vector<Entry<T>>& list, int id, T value) {
        int i = Index(list, id);
        if (i >= 0) list[static_cast<size_t>(i)].value = value;
        else list.push_back({id, value});
    }
    template <class T>
    static T Find(const std::vector<Entry<T>>& list, int id, T fallback) {
        int i = Index(list, id);
        return i >= 0 ? list[static_cast<size_t>(i)].value : fallback;
    }

    std::vector<Entry<Color>> colors_;
    std::vector<Entry<float>> floats_;
    std::vector<Entry<Vector4>> vectors_;
};

}  // namespace engine
