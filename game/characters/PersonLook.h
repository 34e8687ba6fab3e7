#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/characters/FigurePieces.h"

namespace Brightwell::HarborFalcon {

// The joints a person is posed by. Body, legs hang from the hips; head and arms from the body.
enum class PersonBone : int32_t { Hips = 0, Body = 1, Head = 2, ArmL = 3, ArmR = 4, LegL = 5, LegR = 6 };
inline constexpr int kPersonBoneCount = 7;

// Every colour a person wears, by name, so that all of the port's people share one palette.
class PersonPalette : public engine::DataAsset {
public:
    struct Entry {
        std::string name;
        engine::Color color = engine::Color::White();
        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("color", color);
        }
    };
    std::vector<Entry> colors;

    // White, with one error per name, for a colour the palette does not hold.
    engine::Color Find(const std::string& name) const;

    template <class V>
    void Fields(V& v) {
        v("colors", colors);
    }
};

// One piece of a person besides the six every person has: a hat, an apron, a tool. Its
// position is from its bone's joint, in metres of a person of height 1.
struct PersonPart : FigurePiece {
    PersonBone bone = PersonBone::Body;

    template <class V>
    void Fields(V& v) {
        FigurePiece::Fields(v);
        v("bone", bone);
    }
};

// How one kind of person looks: the colours of the head, hands, shirt, trousers and shoes
// (palette names), the build, and the pieces that make the role's silhouette.
class PersonLook : public engine::DataAsset {
public:
    static constexpr const char* PALETTE_PATH = "people/Palette.json";

    std::string displayName;  // under the person on the reference sheet
    std::string skin = "skin_light";
    std::string hair;  // none when empty (a hat covers it)
    std::string shirt = "shirt_blue";
    std::string trousers = "trousers_navy";
    std::string shoes = "shoes_dark";
    std::string sleeves;  // the shirt's colour when empty
    float height = 1.0f;  // 1: 1.8 m
    float girth = 1.0f;
    std::vector<PersonPart> parts;

    template <class V>
    void Fields(V& v) {
        v("displayName", displayName);
        v("skin", skin);
        v("hair", hair);
        v("shirt", shirt);
        v("trousers", trousers);
        v("shoes", shoes);
        v("sleeves", sleeves);
        v("height", height);
        v("girth", girth);
        v("parts", parts);
    }
};

}  // namespace Brightwell::HarborFalcon

ENGINE_ENUM_NAMES(Brightwell::HarborFalcon::PersonBone, {Brightwell::HarborFalcon::PersonBone::Hips, "Hips"},
                  {Brightwell::HarborFalcon::PersonBone::Body, "Body"},
                  {Brightwell::HarborFalcon::PersonBone::Head, "Head"},
                  {Brightwell::HarborFalcon::PersonBone::ArmL, "ArmL"},
                  {Brightwell::HarborFalcon::PersonBone::ArmR, "ArmR"},
                  {Brightwell::HarborFalcon::PersonBone::LegL, "LegL"},
                  {Brightwell::HarborFalcon::PersonBone::LegR, "LegR"})
