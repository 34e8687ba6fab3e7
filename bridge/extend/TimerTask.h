#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kp::Extend {

// A task of the beat-driven task list: its callback fires every `golableTime` beats, with the
// repeats left; a repeating task (repeat count -1) never runs out.
class Task {
public:
    using EndFunc = std::function<void(std::int32_t repeatsLeft)>;

    Task(std::int32_t period, EndFunc callback, std::string targetName, std::int32_t repeats)
        : golableTime(period),
          endFunc(std::move(callback)),
          target(std::move(targetName)),
          isRecycle(repeats < 0),
          rTimes(repeats < 0 ? -1 : repeats) {}

    std::int32_t golableTime = 0;
    EndFunc endFunc;
    std::string target;
    bool isRecycle = false;
    std::int32_t rTimes = 0;
    std::int32_t cTime = 0;
    bool pauseFlag = false;

    void HeartBeat() {
        if (!pauseFlag) ++cTime;
    }
    bool IsEnd() const { return cTime >= golableTime; }
    void CallEndFunc() {
        if (endFunc) endFunc(rTimes);
    }
    void Recycle() { cTime = 0; }
    bool IsRepeat() const { return rTimes > 0; }
    void Repeat() { --rTimes; }
    void Pause() { pauseFlag = true; }
    void Resume() { pauseFlag = false; }
    bool IsRecycle() const { return isRecycle; }
    const std::string& GetTarget() const { return target; }
};

// The beat-driven task list; whoever owns the beat calls HeartBeat. Nothing in the game does.
class TimerTask {
public:
    static std::shared_ptr<Task> AddTask(std::int32_t period, Task::EndFunc endFunc, std::string target,
                                         std::int32_t repeats);
    static void AddTask(std::shared_ptr<Task> task);
    static void RemoveTask(const std::shared_ptr<Task>& task);
    // The last task with that target, only one.
    static void RemoveTaskByTarget(const std::string& target);
    static bool HaveTargetTask(const std::string& target);
    static void HeartBeat();
    static void InitTimer() { HeartBeat(); }
    static const std::vector<std::shared_ptr<Task>>& Tasks();
    static void ResetForTests();
};

}  // namespace Kp::Extend
