/*
 * Seals texts with Encrypt and opens them with Decrypt, where an empty optional stands for any
 * failure. Most tests pass the salt themselves and need no assets. The last one loads the authored
 * settings, so it must register the components and set the asset root first, and it restores the
 * process-wide state when done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/core/ProcessState.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "framework/FrameworkRegistry.h"
#include "framework/save/SaveCipherSettings.h"
#include "framework/save/Serializer.h"

using namespace Brightwell;

namespace {

const std::string kSalt = "test salt";

TEST(SerializerTest, TextsComeBackWithTheirKeyAndSalt) {
    // Covers empty, multi-byte and long texts. The last one gives its length of 3 because a plain
    // literal would end at the zero byte and leave only "a".
    const std::vector<std::string> texts = {"", "{\"money\": 1200}", "船坞 3 已解锁", std::string(1000, 'x'),
                                            std::string("a\0b", 3)};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        const auto sealed = Serializer::Encrypt(text, "player key", kSalt);
        ASSERT_TRUE(sealed.has_value());
        // Searching for an empty string succeeds at position 0, which would fail the empty case
        // whatever the output, so a byte that Base64 never contains is searched for instead.
        EXPECT_EQ(sealed->find(text.empty() ? std::string("\x01") : text), std::string::npos);
        const auto opened = Serializer::Decrypt(*sealed, "player key", kSalt);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(*opened, text);
    }
}

TEST(SerializerTest, TheKeyIsUsedAndEachSealingIsFresh) {
    const auto a = Serializer::Encrypt("gems=40", "key one", kSalt);
    const auto b = Serializer::Encrypt("gems=40", "key one", kSalt);
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);  // a fresh nonce each time: equal texts do not look equal
    // A wrong key or salt yields no value at all, not a garbled text.
    EXPECT_FALSE(Serializer::Decrypt(*a, "key two", kSalt).has_value());
    EXPECT_FALSE(Serializer::Decrypt(*a, "key one", "other salt").has_value());
    EXPECT_FALSE(Serializer::Encrypt("gems=40", "", kSalt).has_value());
    EXPECT_FALSE(Serializer::Decrypt(*a, "", kSalt).has_value());
}

TEST(SerializerTest, AChangedOrDamagedTextOpensToNothing) {
    const auto sealed = Serializer::Encrypt("level=7", "k", kSalt);
    ASSERT_TRUE(sealed.has_value());
    std::string flipped = *sealed;
    // Swaps in a letter that is sure to differ: an 'A' becomes 'B', anything else becomes 'A'.
    // Length and alphabet stay valid, so only the content is wrong.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    // Cutting four characters removes one whole Base64 group, so the rest still has a valid
    // length. "AAAA" is well formed too, but decodes to just three bytes.
    const std::vector<std::string> damaged = {flipped, sealed->substr(0, sealed->size() - 4), "not base64!", "AAAA",
                                              ""};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Serializer::Decrypt(text, "k", kSalt).has_value());
    }
}

TEST(SerializerTest, TheAuthoredSettingsGiveTheSalt) {
    const std::string previousRoot = engine::AssetDatabase::Root();
    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
    engine::AssetDatabase::SetRoot(HF_SOURCE_DATA);
    const auto settings = engine::Assets::Load<SaveCipherSettings>(SaveCipherSettings::kPath);
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->salt.empty());
    EXPECT_FALSE(settings->secureKey.empty());
    const auto sealed = Serializer::Encrypt("coins", settings->secureKey);
    ASSERT_TRUE(sealed.has_value());
    // Sealed without a salt but opened with the authored one, which proves that the short form of
    // the call uses the salt from the settings.
    EXPECT_EQ(Serializer::Decrypt(*sealed, settings->secureKey, settings->salt), "coins");
    EXPECT_EQ(Serializer::Decrypt(*sealed, settings->secureKey), "coins");
    engine::ProcessState::ResetAll();
    engine::AssetDatabase::SetRoot(previousRoot);
}

}  // namespace
