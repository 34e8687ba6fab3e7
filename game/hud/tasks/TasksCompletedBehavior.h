#pragma once

#include <cstdint>

#include "game/hud/tasks/AbstractTaskPanelUI.h"

namespace Brightwell::HarborFalcon::Tasks {

// The panel's last row: the gem bonus for finishing all three tasks of the batch.
class TasksCompletedBehavior final : public AbstractTaskPanelUI {
public:
    static constexpr std::int32_t MAX_TASKS_COUNT = 3;

    std::int32_t Reward = 0;

    void Awake() override;
    void OnDestroy() override;

    void Init(std::int32_t reward, std::int32_t doneCount, bool gotGemReward);
    void OnGetRewardButton();

    void SetProgress(float fraction) override;
    std::int32_t GetCountFromProgress(float fraction) const override;

private:
    bool claimable = false;
    int clickId = 0;
};

}  // namespace Brightwell::HarborFalcon::Tasks
