#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert on log lines through captures; the console copy would only be noise.
    engine::Log::SetConsoleEnabled(false);
    // No test may touch the user's own data folder: anything that asks for the persistent
    // folder without choosing its own gets one below the build folder, one per process (ctest
    // runs the cases in parallel).
    const std::filesystem::path data =
        std::filesystem::path(HF_TEST_OUTPUT) / "persistent" / std::to_string(static_cast<long>(getpid()));
    std::filesystem::remove_all(data);
    setenv("HARBOR_FALCON_DATA_DIR", data.c_str(), 1);
    engine::DataFolder::Set(data);
    return RUN_ALL_TESTS();
}
