/*
 * Converts enum values to and from names and numbers, then checks how the two type registries
 * treat repeated and conflicting names. The name tables set up by the macros drive the
 * conversions: parsing fills an output argument and returns whether it succeeded. The registries
 * are static and keep their entries after a test, so the names used here carry their own prefix.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/DataAssetRegistry.h"
#include "engine/reflect/EnumNames.h"

using namespace engine;

namespace game {
// Sparse values with a negative one, in 8 bits, so that gaps, sign and narrowing can all be
// tested.
enum class Fish : int8_t { Cod = 1, Tuna = 4, Eel = -2 };
// Bit 4 is left without a member, which gives the tests a number that no combination can reach.
enum class Dock : uint32_t { None = 0, North = 1, South = 2, East = 8 };
}  // namespace game

ENGINE_ENUM_NAMES(game::Fish, {game::Fish::Cod, "Cod"}, {game::Fish::Tuna, "Tuna"}, {game::Fish::Eel, "Eel"})
ENGINE_FLAG_NAMES(game::Dock, {game::Dock::None, "None"}, {game::Dock::North, "North"}, {game::Dock::South, "South"},
                  {game::Dock::East, "East"})

namespace {

using game::Dock;
using game::Fish;

TEST(AssetEnumTest, NamesParseStrictlyAndCaseSensitively) {
    struct Case {
        const char* text;
        bool ok;
        Fish value;
    } cases[] = {
        {"Cod", true, Fish::Cod}, {"Eel", true, Fish::Eel}, {"cod", false, {}},
        {"COD", false, {}},       {" Cod", false, {}},      {"Cod ", false, {}},
        {"", false, {}},          {"1", false, {}},         {"Cod|Tuna", false, {}},  // only flag enums combine
    };
    for (const Case& c : cases) {
        // Tuna is not the expected result of any case, so finding it afterwards proves that a
        // failed parse wrote nothing.
        Fish f = Fish::Tuna;
        EXPECT_EQ(EnumTryParse(c.text, f), c.ok) << c.text;
        EXPECT_EQ(f, c.ok ? c.value : Fish::Tuna) << c.text;  // untouched on failure
    }
}

TEST(AssetEnumTest, NumbersMustBeMemberValues) {
    Fish f{};
    EXPECT_TRUE(EnumTryFromNumber(4, f));
    EXPECT_EQ(f, Fish::Tuna);
    EXPECT_TRUE(EnumTryFromNumber(-2, f));
    EXPECT_EQ(f, Fish::Eel);
    // 260 cut to 8 bits would be 4, which is Tuna, so the check has to happen on the wide number
    // before narrowing.
    for (int64_t bad : {0LL, 2LL, 5LL, 260LL, -1000LL}) EXPECT_FALSE(EnumTryFromNumber(bad, f)) << bad;
    EXPECT_EQ(EnumToString(Fish::Tuna), "Tuna");
    EXPECT_EQ(EnumToString(static_cast<Fish>(3)), "3");
}

TEST(AssetEnumTest, FlagEnumsCombineMembers) {
    Dock d{};
    EXPECT_TRUE(EnumTryParse("North|East", d));
    // North is 1 and East is 8, which makes 9.
    EXPECT_EQ(static_cast<uint32_t>(d), 9u);
    // One bad part fails the whole text: here an empty part, then a leading space, then a wrong
    // name.
    EXPECT_FALSE(EnumTryParse("North|", d));
    EXPECT_FALSE(EnumTryParse("North| East", d));
    EXPECT_FALSE(EnumTryParse("North|west", d));
    // 11 is 1 + 2 + 8, so every bit belongs to a member.
    EXPECT_TRUE(EnumTryFromNumber(11, d));
    EXPECT_FALSE(EnumTryFromNumber(4, d));  // a bit no member has
    EXPECT_EQ(EnumToString(static_cast<Dock>(11)), "North|South|East");
    EXPECT_EQ(EnumToString(Dock::None), "None");
    // 5 is 1 + 4, and 4 has no name, so the whole value is printed as a number instead of "North"
    // plus a remainder.
    EXPECT_EQ(EnumToString(static_cast<Dock>(5)), "5");
}

class RegA : public Component {};
class RegB : public Component {};
class AssetA : public DataAsset {};
class AssetB : public DataAsset {};

TEST(AssetEnumTest, RegistriesAcceptRepeatsButNotClashes) {
    // One capture spans the whole test, so the expected error counts add up: 0, then 2, then 3.
    LogCapture log;
    EXPECT_TRUE(ComponentRegistry::Register<RegA>("EnumTestRegA"));
    EXPECT_TRUE(ComponentRegistry::Register<RegA>("EnumTestRegA"));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    EXPECT_FALSE(ComponentRegistry::Register<RegB>("EnumTestRegA"));   // name taken by another type
    EXPECT_FALSE(ComponentRegistry::Register<RegA>("EnumTestRegA2"));  // type already has a name
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
    // The refused calls changed nothing: the name still leads to RegA, and the second name was
    // never added.
    EXPECT_EQ(ComponentRegistry::Find("EnumTestRegA")->type, std::type_index(typeid(RegA)));
    EXPECT_EQ(ComponentRegistry::Find("EnumTestRegA2"), nullptr);

    EXPECT_TRUE(DataAssetRegistry::Register<AssetA>("EnumTestAssetA"));
    EXPECT_TRUE(DataAssetRegistry::Register<AssetA>("EnumTestAssetA"));
    EXPECT_FALSE(DataAssetRegistry::Register<AssetB>("EnumTestAssetA"));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 3);
}

}  // namespace
