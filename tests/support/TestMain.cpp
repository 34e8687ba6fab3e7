#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert on log lines through captures; the console copy would only be noise.
    engine::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
