/*
 * Keeps a process-wide list of shared tasks and advances them one beat per HeartBeat call. A task
 * that reaches its period starts over and calls back while it is endless or has repeats left, and
 * is dropped otherwise. The list and its callers share each task, so a caller can pause one it
 * holds.
 */
#include "bridge/extend/TimerTask.h"

#include <algorithm>

#include "engine/core/ProcessState.h"

namespace Kp::Extend {

namespace {

std::vector<std::shared_ptr<Task>>& List() {
    static std::vector<std::shared_ptr<Task>> taskList;
    return taskList;
}

const bool kStateRegistered =
    engine::ProcessState::Register("Kp.TimerTask", &TimerTask::ResetForTests, engine::ProcessState::Services);

}  // namespace

std::shared_ptr<Task> TimerTask::AddTask(std::int32_t period, Task::EndFunc endFunc, std::string target,
                                         std::int32_t repeats) {
    auto task = std::make_shared<Task>(period, std::move(endFunc), std::move(target), repeats);
    List().push_back(task);
    return task;
}

void TimerTask::AddTask(std::shared_ptr<Task> task) {
    if (task) List().push_back(std::move(task));
}

void TimerTask::RemoveTask(const std::shared_ptr<Task>& task) { std::erase(List(), task); }

void TimerTask::RemoveTaskByTarget(const std::string& target) {
    auto& list = List();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->target == target) {
            // A reverse iterator's base points one element past it, so the next one's base is
            // exactly the element found.
            list.erase(std::next(it).base());
            return;
        }
}

bool TimerTask::HaveTargetTask(const std::string& target) {
    return std::any_of(List().begin(), List().end(), [&](const auto& t) { return t->target == target; });
}

void TimerTask::HeartBeat() {
    // From the last to the first, so a task removed on the way leaves the rest in place. A
    // callback may add or remove tasks: it runs on a copy of the task.
    auto& list = List();
    for (size_t i = list.size(); i-- > 0;) {
        // An earlier callback may have shortened the list below this index.
        if (i >= list.size()) continue;
        std::shared_ptr<Task> task = list[i];
        task->HeartBeat();
        if (!task->IsEnd()) continue;
        if (task->IsRecycle()) {
            task->Recycle();
            task->CallEndFunc();
        } else if (task->IsRepeat()) {
            // Counted down before the call, so the callback gets what is left. With period 3 and
            // repeats 2 it gets 1 on beat 3 and 0 on beat 6; beat 9 removes the task without a
            // call, and a task added with 0 repeats never calls back.
            task->Repeat();
            task->Recycle();
            task->CallEndFunc();
        } else {
            std::erase(list, task);
        }
    }
}

const std::vector<std::shared_ptr<Task>>& TimerTask::Tasks() { return List(); }

void TimerTask::ResetForTests() { List().clear(); }

}  // namespace Kp::Extend
