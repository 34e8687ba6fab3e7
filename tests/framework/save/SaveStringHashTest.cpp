#include <gtest/gtest.h>

#include <string>

#include "framework/save/StringHash.h"

using Brightwell::GetLegacyHash;

// Keys of names used as fixed static keys can be computed at compile time.
static_assert(GetLegacyHash("store") == -1436241877);

TEST(SaveStringHash, KnownKeys) {
    struct Case {
        std::string name;
        std::int32_t key;
    };
    const Case cases[] = {
        {"", 371857150},
        {"abc", 1099313834},
        {"store", -1436241877},
        {"PlayerMoveSpeed", -882675927},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetLegacyHash(c.name), c.key) << '"' << c.name << '"';
        EXPECT_EQ(GetLegacyHash(std::u16string(c.name.begin(), c.name.end())), c.key) << '"' << c.name << '"';
    }
}

TEST(SaveStringHash, Utf8IsHashedAsItsUtf16Units) {
    // Two-, three- and four-byte forms; the emoji becomes a surrogate pair.
    EXPECT_EQ(GetLegacyHash("\xC3\xA9t\xC3\xA9"), GetLegacyHash(u"\u00E9t\u00E9"));
    EXPECT_EQ(GetLegacyHash("\xE8\xB4\xA7\xE5\xB8\x81"), 729496630);  // two CJK characters
    EXPECT_EQ(GetLegacyHash("\xF0\x9F\x98\x80x"), GetLegacyHash(u"\U0001F600x"));
    EXPECT_EQ(GetLegacyHash("\xF0\x9F\x98\x80x"), 1131360249);
}

TEST(SaveStringHash, ZeroUnitEndsTheNameAndBadBytesBecomeReplacementCharacters) {
    EXPECT_EQ(GetLegacyHash(std::string_view("ab\0cd", 5)), GetLegacyHash("ab"));
    EXPECT_EQ(GetLegacyHash(std::u16string_view(u"ab\0cd", 5)), GetLegacyHash("ab"));
    // A lone continuation byte, an overlong slash, a truncated sequence, an encoded surrogate.
    EXPECT_EQ(GetLegacyHash("a\x80z"), GetLegacyHash(u"a\uFFFDz"));
    EXPECT_EQ(GetLegacyHash("a\xC0\xAFz"), GetLegacyHash(u"a\uFFFD\uFFFDz"));
    EXPECT_EQ(GetLegacyHash("a\xE8\xB4"), GetLegacyHash(u"a\uFFFD"));
    EXPECT_EQ(GetLegacyHash("\xED\xA0\x80"), GetLegacyHash(u"\uFFFD"));
}
