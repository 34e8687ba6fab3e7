/*
 * Reads and writes material properties by integer key. The main and emission colours live in their
 * own fields, and the rest in one short list per value type that is searched in order. Because the
 * lists are separate, one key can hold a float and a vector at once.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {

template <class T>
const MaterialProperty<T>* FindProperty(const std::vector<MaterialProperty<T>>& list, int id) {
    for (const auto& p : list)
        if (p.Id() == id) return &p;
    return nullptr;
}

template <class T>
void PutProperty(std::vector<MaterialProperty<T>>& list, int id, T value) {
    // An existing entry is changed in place, so it keeps its authored name and each key is added
    // at most once.
    for (auto& p : list)
        if (p.Id() == id) {
            p.value = value;
            return;
        }
    list.push_back(MaterialProperty<T>::ById(id, value));
}

}  // namespace

Color Material::GetColor(int id) const {
    // The two built-in colours are checked before the list, here as in SetColor, so a list entry
    // with either key is never read or changed by them.
    if (id == ColorId()) return color_;
    if (id == EmissionColorId()) return emission_;
    const auto* p = FindProperty(colors_, id);
    return p ? p->value : Color::Clear();
}

void Material::SetColor(int id, Color value) {
    if (id == ColorId()) color_ = value;
    else if (id == EmissionColorId()) emission_ = value;
    else PutProperty(colors_, id, value);
}

float Material::GetFloat(int id) const {
    const auto* p = FindProperty(floats_, id);
    return p ? p->value : 0.0f;
}

void Material::SetFloat(int id, float value) { PutProperty(floats_, id, value); }

Vector4 Material::GetVector(int id) const {
    const auto* p = FindProperty(vectors_, id);
    return p ? p->value : Vector4{};
}

void Material::SetVector(int id, Vector4 value) { PutProperty(vectors_, id, value); }

bool Material::HasColor(int id) const {
    return id == ColorId() || id == EmissionColorId() || FindProperty(colors_, id) != nullptr;
}
bool Material::HasFloat(int id) const { return FindProperty(floats_, id) != nullptr; }
bool Material::HasVector(int id) const { return FindProperty(vectors_, id) != nullptr; }

}  // namespace engine
