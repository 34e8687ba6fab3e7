#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ProcessState.h"

using engine::ProcessState;

namespace {

// The order in which the resets of this file ran.
std::vector<std::string>& Ran() {
    static std::vector<std::string> ran;
    return ran;
}
template <char Id>
void Record() {
    Ran().push_back(std::string(1, Id));
}

// The entries of `all` that are among `ours` (the registry is the program's, shared by all tests).
std::vector<std::string> Only(const std::vector<std::string>& all, const std::vector<std::string>& ours) {
    std::vector<std::string> kept;
    for (const std::string& n : all)
        for (const std::string& o : ours)
            if (n == o) kept.push_back(n);
    return kept;
}

}  // namespace

TEST(ProcessStateTest, PhasesOrderTheResetsWhateverOrderTheyRegisteredIn) {
    // Registered platform first and runner last, as the link order might have it.
    ProcessState::Register("test platform", &Record<'p'>, ProcessState::Platform);
    ProcessState::Register("test service b", &Record<'b'>, ProcessState::Services);
    ProcessState::Register("test service a", &Record<'a'>, ProcessState::Services);
    ProcessState::Register("test runner", &Record<'r'>, ProcessState::Runners);

    Ran().clear();
    ProcessState::ResetAll();
    EXPECT_EQ(Only(Ran(), {"r", "a", "b", "p"}), (std::vector<std::string>{"r", "a", "b", "p"}));
    const std::vector<std::string> names{"test runner", "test service a", "test service b", "test platform"};
    EXPECT_EQ(Only(ProcessState::Names(), names), names);
}

TEST(ProcessStateTest, RegisteringANameAgainReplacesItsResetAndPhase) {
    ProcessState::Register("test twice", &Record<'1'>, ProcessState::Platform);
    ProcessState::Register("test twice", &Record<'2'>, ProcessState::Runners);
    ProcessState::Register("test between", &Record<'x'>, ProcessState::Services);

    Ran().clear();
    ProcessState::ResetAll();
    EXPECT_EQ(Only(Ran(), {"1", "2", "x"}), (std::vector<std::string>{"2", "x"}));
}
