#include "framework/dailyreward/DailyReward.h"

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"

namespace Brightwell {

namespace {
engine::Ref<DailyReward> g_instance;
}  // namespace

void DailyReward::Init(DailyRewardSettings* settings) {
    g_instance = this;
    settings_ = settings;
}

DailyReward* DailyReward::Instance() { return g_instance.Get(); }
void DailyReward::ResetState() { g_instance = nullptr; }

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("DailyReward", &DailyReward::ResetState, engine::ProcessState::Services);
}  // namespace

}  // namespace Brightwell
