/*
 * Checks the remote variables first as text, then as files. Parse hands back the variables with
 * their warnings, or nothing and an error; Load gives only the variables, empty on failure, and
 * reports trouble through the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "kits/KitTestSupport.h"
#include "kits/oriel/RemoteConfigFile.h"

using kits::oriel::RemoteConfigFile;
using kits::oriel::RemoteVariables;

namespace {

TEST(RemoteConfigFile, ReadsAFlatObjectOfIntegersAndSkipsOtherMembers) {
    // The integers sit on the edges of 32 bits: 2147483647 is kept, 2147483648 is skipped. Of the
    // two I_TWICE members the later wins, giving 2.
    const auto r = RemoteConfigFile::Parse(R"({
        "I_FIRST_IS": 60, "I_IS_TIMER": -5, "I_BIG": 2147483647, "I_SMALL": -2147483648,
        "I_TOO_BIG": 2147483648, "I_FLOAT": 1.5, "I_TEXT": "30", "I_NULL": null, "I_BOOL": true,
        "I_NESTED": {"I_INNER": 3, "deeper": [1, {"I_X": 2}]}, "I_LIST": [1, 2],
        "I_TWICE": 1, "I_TWICE": 2
    })");
    ASSERT_TRUE(r);
    const RemoteVariables expected = {
        {"I_FIRST_IS", 60}, {"I_IS_TIMER", -5}, {"I_BIG", 2147483647}, {"I_SMALL", -2147483648}, {"I_TWICE", 2}};
    EXPECT_EQ(r->variables, expected);
    // One warning for each skipped member: I_NESTED counts once whatever it holds, and the
    // repeated I_TWICE adds none.
    EXPECT_EQ(r->warnings.size(), 7u);  // too big, float, text, null, bool, nested, list
}

TEST(RemoteConfigFile, RefusesWhatIsNotAnObjectOfIntegers) {
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    // An array in a member is normally just skipped, so here it is the 40 levels of nesting that
    // refuse the whole text.
    const std::string deepInMember = "{\"a\":" + std::string(40, '[') + std::string(40, ']') + "}";
    for (const std::string& text : {std::string(""), std::string("{"), std::string("[1]"), std::string("7"),
                                    std::string("{\"a\": 1} {}"), std::string("{\"a\": 1,}"), deep, deepInMember,
                                    std::string("{\"\xff\": 1}"), std::string(RemoteConfigFile::kMaxBytes + 1, ' ')}) {
        std::string error;
        // Prints at most 40 characters, as the last text is longer than kMaxBytes.
        EXPECT_FALSE(RemoteConfigFile::Parse(text, &error)) << text.substr(0, 40);
        EXPECT_FALSE(error.empty());
    }
    // No members is still a valid object, not an error.
    EXPECT_TRUE(RemoteConfigFile::Parse("{}"));
}

TEST(RemoteConfigFile, LoadLogsBadFilesAndTreatsAMissingOneAsNone) {
    const auto folder = kits_test::TestFolder();
    {
        engine::LogCapture log;
        EXPECT_TRUE(RemoteConfigFile::Load(folder / "absent.json").empty());
        EXPECT_TRUE(RemoteConfigFile::Load({}).empty());
        // A missing file or an empty path is an ordinary case and logs nothing.
        EXPECT_TRUE(log.Entries().empty());
    }
    engine::LogCapture log;
    EXPECT_TRUE(RemoteConfigFile::Load(kits_test::WriteFile(folder / "bad.json", "{\"I_FIRST_IS\": ")).empty());
    EXPECT_TRUE(log.ContainsSubstring("bad.json: not valid JSON"));
    // One bad member does not cost the others: A is kept while B is skipped.
    const RemoteVariables v = RemoteConfigFile::Load(kits_test::WriteFile(folder / "ok.json", R"({"A": 1, "B": "x"})"));
    EXPECT_EQ(v, (RemoteVariables{{"A", 1}}));
    EXPECT_TRUE(log.ContainsSubstring("ok.json: \"B\" is a text; skipped"));
}

}  // namespace
