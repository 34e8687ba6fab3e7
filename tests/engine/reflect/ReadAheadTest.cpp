#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/jobs/Jobs.h"
#include "engine/reflect/AssetDatabase.h"
#include "engine/reflect/Assets.h"
#include "tests/support/TestFolder.h"

using namespace engine;

namespace {

class ReadAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = test_support::FreshTestFolder("ReadAhead").string();
        AssetDatabase::SetRoot(root_);
    }
    void TearDown() override {
        Jobs::SetInline(false);
        AssetDatabase::SetRoot("data");
    }

    void Write(const std::string& rel, const std::string& text) { test_support::WriteTestFile(root_, rel, text); }
    // A template file whose one object has this name (and these children).
    void WriteNamed(const std::string& rel, const std::string& name, const std::string& children = "[]") {
        Write(rel, R"({"objects": [{"name": ")" + name + R"(", "children": )" + children + "}]}");
    }
    static std::string NameIn(const std::string& path) {
        nlohmann::json doc;
        std::string why;
        if (!ReadJsonFile(path, doc, why)) return "failed: " + why;
        return doc["objects"][0]["name"].get<std::string>();
    }

    std::string root_;
};

struct Read {
    bool ok = false;
    nlohmann::json document;
    std::string why;
};

Read ReadNow(const std::string& path) {
    Read r;
    r.ok = ReadJsonFile(path, r.document, r.why);
    return r;
}

// Whatever state a file is in when the build asks for it (read ahead, in a reader's hand, queued,
// named only deeper down, named nowhere, asked for twice), it comes back as a plain read gives it.
TEST_F(ReadAheadTest, EveryFileComesBackAsAPlainReadGivesItInAnyOrderAsked) {
    WriteNamed("t/Root.json", "Root",
               R"([{"template": "t/Mid.json"}, {"components": [{"fields": {"s": {"asset": "a/Shared.json"},
                    "m": {"asset": "a/Malformed.json"}}}]}])");
    WriteNamed("t/Mid.json", "Mid", R"([{"template": "t/Leaf.json"}, {"x": {"asset": "a/Shared.json"}}])");
    WriteNamed("t/Leaf.json", "Leaf", R"([{"template": "t/Deep.json"}])");
    WriteNamed("t/Deep.json", "Deep");
    WriteNamed("t/Unnamed.json", "Unnamed");
    Write("a/Shared.json", R"({"type": "Whatever", "fields": {"level": 3}})");
    Write("a/Malformed.json", R"({"type": )");
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
        {"template": "t/Root.json"}, {"x": {"asset": "a/Gone.json"}}, {"template": "../Outside.json"},
        {"template": "t/Root.json"}]})");
    const std::vector<std::string> paths = {"t/Root.json",      "t/Mid.json",      "a/Shared.json",
                                            "a/Malformed.json", "t/Leaf.json",     "t/Deep.json",
                                            "a/Gone.json",      "../Outside.json", "t/Unnamed.json"};
    std::vector<Read> plain;
    for (const std::string& p : paths) plain.push_back(ReadNow(p));
    ASSERT_TRUE(plain[0].ok);
    ASSERT_FALSE(plain[3].ok);
    ASSERT_FALSE(plain[6].ok);

    for (bool inlineJobs : {false, true}) {
        for (int order = 0; order < 3; ++order) {
            const bool deepestFirst = order == 1;
            SCOPED_TRACE(std::string(inlineJobs ? "inline" : "threads") + " order " + std::to_string(order));
            Jobs::SetInline(inlineJobs);
            ParsedAhead ahead(scene);
            if (order == 2) ahead.Settle();  // everything named is read before the first ask
            for (int round = 0; round < 2; ++round) {
                for (size_t k = 0; k < paths.size(); ++k) {
                    const size_t i = deepestFirst ? paths.size() - 1 - k : k;
                    SCOPED_TRACE(paths[i] + (round ? ", again" : ""));
                    Read r = ReadNow(paths[i]);
                    EXPECT_EQ(r.ok, plain[i].ok);
                    EXPECT_EQ(r.why, plain[i].why);
                    EXPECT_EQ(r.document, plain[i].document);
                }
            }
        }
    }
    EXPECT_EQ(Assets::CachedTemplateCount(), 0u);
    EXPECT_EQ(Assets::CachedAssetCount(), 0u);
}

// A read-ahead hands each file out once: a second ask, an ask after the caches were cleared, and
// any ask after the scope read the file as it is then.
TEST_F(ReadAheadTest, AFileAskedAgainAfterAClearOrAfterTheScopeIsReadAsItIsThen) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "no thread to read ahead on";
    WriteNamed("t/A.json", "A1");
    WriteNamed("t/B.json", "B1", R"([{"template": "t/C.json"}])");
    WriteNamed("t/C.json", "C1");
    {
        ParsedAhead ahead(
            nlohmann::json::parse(R"({"objects": [{"template": "t/A.json"}, {"template": "t/B.json"}]})"));
        ahead.Settle();
        for (const char* path : {"t/A.json", "t/B.json", "t/C.json"}) WriteNamed(path, "mended");
        EXPECT_EQ(NameIn("t/A.json"), "A1");  // as read ahead
        EXPECT_EQ(NameIn("t/A.json"), "mended");
        EXPECT_EQ(NameIn("t/B.json"), "B1");
        Assets::Clear();
        EXPECT_EQ(NameIn("t/C.json"), "mended");
    }

    // Many files, each naming the next; the scope ends with every file read, or at once while the
    // readers are busy. Nothing read is kept.
    for (bool settled : {true, false}) {
        SCOPED_TRACE(settled ? "settled" : "at once");
        nlohmann::json scene = {{"objects", nlohmann::json::array()}};
        for (int i = 0; i < 12; ++i) {
            const std::string path = "many/F" + std::to_string(i) + ".json";
            WriteNamed(path, "old", R"([{"template": "many/F)" + std::to_string((i + 1) % 12) + R"(.json"}])");
            if (i % 3 == 0) scene["objects"].push_back({{"template", path}});
        }
        {
            ParsedAhead ahead(scene);
            if (settled) ahead.Settle();
        }
        for (int i = 0; i < 12; ++i) {
            const std::string path = "many/F" + std::to_string(i) + ".json";
            WriteNamed(path, "new");
            EXPECT_EQ(NameIn(path), "new") << path;
        }
    }
}

}  // namespace
