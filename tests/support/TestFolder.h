#pragma once

// A folder of the running test's own below the build folder, emptied first, so a test never
// reads what an earlier run or another test left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace test_support {

// HF_TEST_OUTPUT/<area>[/<suite>]/<test>, created empty.
inline std::filesystem::path FreshTestFolder(std::string_view area, bool bySuite = false) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::path(HF_TEST_OUTPUT) / area;
    if (bySuite) dir /= info->test_suite_name();
    dir /= info->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Writes `text` to `relative` below `root`, making the folders on the way.
inline void WriteTestFile(const std::filesystem::path& root, const std::string& relative, const std::string& text) {
    const std::filesystem::path p = root / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// The whole file as it is on disk (empty when there is none).
inline std::string ReadTestFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace test_support
