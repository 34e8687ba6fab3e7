/*
 * Checks how the data folder is chosen and then made. Resolve picks a path from an option and a
 * lookup function for variables, which lets the tests supply their own environment. Set stores a
 * path, Path creates it on demand and returns it, or returns an empty path and logs when it
 * cannot. That stored path is shared by the process, so tests that set it end with Reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace fs = std::filesystem;
using engine::DataFolder;

namespace {

// Gives each test its own folder, named after suite and test. It is wiped but not created, so a
// test can tell whether the code under test makes it.
fs::path TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path p = fs::path(HF_TEST_OUTPUT) / "storage" / info->test_suite_name() / info->name();
    fs::remove_all(p);
    return p;
}

struct ResolveCase {
    const char* name;
    std::optional<std::string> option;
    std::map<std::string, std::string> env;
    std::string expected;
};

TEST(StorageDataFolder, ResolveFollowsOptionThenVariablesThenHome) {
    // With every source set at once, the first two cases show which one wins.
    const std::map<std::string, std::string> all = {
        {"HARBOR_FALCON_DATA_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}};
    const ResolveCase cases[] = {
        {"option wins", std::string("/opt/data"), all, "/opt/data"},
        {"own variable", std::nullopt, all, "/env/dir"},
        {"xdg", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/harbor-falcon"},
        {"home", std::nullopt, {{"HOME", "/home/p"}}, "/home/p/.local/share/harbor-falcon"},
        {"empty option and variables count as unset",
         std::string(""),
         {{"HARBOR_FALCON_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/harbor-falcon"},
        {"relative xdg is ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/harbor-falcon"},
    };
    for (const ResolveCase& c : cases) {
        // An absent variable gives nullopt and an empty one gives an empty string, so Resolve
        // itself has to treat the two alike.
        auto env = [&](const char* name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(DataFolder::Resolve(c.option, env), fs::path(c.expected)) << c.name;
    }
}

TEST(StorageDataFolder, ResolveWithNothingToGoOnIsEmptyAndLogged) {
    engine::LogCapture log;
    EXPECT_TRUE(DataFolder::Resolve(std::nullopt, [](const char*) { return std::optional<std::string>(); }).empty());
    EXPECT_TRUE(log.ContainsSubstring("DataFolder: no data folder"));
}

TEST(StorageDataFolder, PathCreatesTheFolderWithParents) {
    const fs::path dir = TestFolder() / "a" / "b";
    DataFolder::Set(dir);
    EXPECT_EQ(DataFolder::Path(), dir);
    EXPECT_TRUE(fs::is_directory(dir));
    // Without this the next test in the process would start with this folder still set.
    DataFolder::Reset();
}

TEST(StorageDataFolder, PathIsEmptyAndLoggedWhenAFileIsInTheWay) {
    const fs::path base = TestFolder();
    fs::create_directories(base);
    // A regular file as a parent makes creating the folder fail whatever the user's rights are; a
    // folder without write permission would not stop root.
    std::ofstream(base / "blocker") << "x";
    engine::LogCapture log;
    DataFolder::Set(base / "blocker" / "data");
    EXPECT_TRUE(DataFolder::Path().empty());
    EXPECT_TRUE(log.ContainsSubstring("DataFolder: cannot create"));
    DataFolder::Reset();
}

}  // namespace
