/*
 * Keeps one process-wide list of plain reset functions, each held once however often it is added,
 * and runs them in the order they were first added.
 */
#include "bridge/extend/BridgeResets.h"

#include <algorithm>
#include <vector>

namespace Kp::Extend {
namespace {
std::vector<BridgeResets::Reset>& Resets() {
    static std::vector<BridgeResets::Reset> r;
    return r;
}
}  // namespace

void BridgeResets::Add(Reset reset) {
    auto& r = Resets();
    if (reset && std::find(r.begin(), r.end(), reset) == r.end()) r.push_back(reset);
}

void BridgeResets::ResetAll() {
    for (Reset reset : Resets()) reset();
}

}  // namespace Kp::Extend
