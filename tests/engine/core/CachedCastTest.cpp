#include "engine/core/CachedCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Base {
    virtual ~Base() = default;
    int base = 0;
};
struct Left : Base {
    int left = 1;
};
struct Other {
    virtual ~Other() = default;
    int other = 2;
};
// Base sits behind Other here, so every cast from Base moves the pointer.
struct Both : Other, Left {
    int both = 3;
};
// Base twice: which of the two a pointer is decides what the cast gives.
struct A : Base {
    int a = 4;
};
struct B : Base {
    int b = 5;
};
struct Twice : A, B {
    int twice = 6;
};
template <int N>
struct Many : Base {
    int many = N;
};

template <class T>
void ExpectSameAsDynamicCast(const std::vector<std::pair<std::string, Base*>>& cases) {
    // Twice over: the first pass fills the table, the second answers from it.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [name, p] : cases)
            EXPECT_EQ(CachedCast<T>(p), dynamic_cast<T*>(p)) << name << " as " << typeid(T).name() << ", pass " << pass;
}

TEST(CachedCastTest, GivesWhatDynamicCastGivesFromEveryBasePart) {
    Base plain;
    Left left;
    Both both;
    Twice twice;
    const std::vector<std::pair<std::string, Base*>> cases = {
        {"a plain base", &plain},
        {"a derived object", &left},
        {"a base behind another base", static_cast<Left*>(&both)},
        {"the first of two bases", static_cast<A*>(&twice)},
        {"the second of two bases", static_cast<B*>(&twice)},
        {"null", nullptr},
    };
    ExpectSameAsDynamicCast<Left>(cases);
    ExpectSameAsDynamicCast<Other>(cases);  // a cast across to the other branch
    ExpectSameAsDynamicCast<Both>(cases);
    ExpectSameAsDynamicCast<A>(cases);
    ExpectSameAsDynamicCast<B>(cases);
    ExpectSameAsDynamicCast<Twice>(cases);
    // Spelled out for the case a remembered distance would get wrong: the same type, two parts.
    EXPECT_EQ(CachedCast<B>(static_cast<A*>(&twice)), static_cast<B*>(&twice));
    EXPECT_EQ(CachedCast<A>(static_cast<B*>(&twice)), static_cast<A*>(&twice));
    EXPECT_EQ(CachedCast<Other>(static_cast<Left*>(&both)), static_cast<Other*>(&both));
}

TEST(CachedCastTest, ConstPointersStayConstAndFailuresStayNull) {
    const Both both;
    const Base* p = static_cast<const Left*>(&both);
    for (int pass = 0; pass < 2; ++pass) {
        const Other* o = CachedCast<const Other>(p);
        EXPECT_EQ(o, static_cast<const Other*>(&both));
        EXPECT_EQ(o->other, 2);
        EXPECT_EQ(CachedCast<const A>(p), nullptr);
    }
}

TEST(CachedCastTest, MoreTypesThanTheTableHoldsAreStillAnsweredRight) {
    std::vector<std::unique_ptr<Base>> objects;
    [&]<int... N>(std::integer_sequence<int, N...>) { (objects.push_back(std::make_unique<Many<N>>()), ...); }
    (std::make_integer_sequence<int, 80>{});
    objects.push_back(std::make_unique<Left>());
    std::vector<std::pair<std::string, Base*>> cases;
    for (size_t i = 0; i < objects.size(); ++i) cases.emplace_back("object " + std::to_string(i), objects[i].get());
    ExpectSameAsDynamicCast<Left>(cases);
    ExpectSameAsDynamicCast<Many<7>>(cases);
    ExpectSameAsDynamicCast<Many<79>>(cases);
}

}  // namespace
}  // namespace engine
