/*
 * Keeps one instance in step with the assigned tree and ticks it from Update. The instance is
 * built on demand when the asset's address differs from instanceOf_, so SetTree only drops the old
 * one and leaves the building to the next Update.
 */
#include "engine/ai/BehaviorTreeRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void BehaviorTreeRunner::Abort() {
    if (instance_) instance_->Abort();
    status_ = TaskStatus::Running;
    finished_ = false;
}

void BehaviorTreeRunner::OnDisable() { Abort(); }

void BehaviorTreeRunner::OnDestroy() {
    // Tasks may read components of this object in OnEnd; they are still there now.
    Abort();
    instance_.reset();
}

void BehaviorTreeRunner::SetTree(std::shared_ptr<BehaviorTree> asset) {
    Abort();
    instance_.reset();
    instanceOf_ = nullptr;
    tree = AssetRef<BehaviorTree>(asset ? asset->Path() : std::string(), std::move(asset));
    warned_ = false;
}

void BehaviorTreeRunner::Update() {
    if (!tree) {
        if (!warned_) Log::WarningF("BehaviorTreeRunner '{}': no tree to run", GetGameObject()->Name());
        // One warning until SetTree clears the flag, not one per frame.
        warned_ = true;
        return;
    }
    if (instanceOf_ != tree.Get()) {
        if (instance_) instance_->Abort();
        instance_ = std::make_unique<BehaviorTreeInstance>(tree.Shared(), shared_, GetGameObject(), this);
        instanceOf_ = tree.Get();
        finished_ = false;
    }
    if (finished_) {
        if (!restartWhenComplete) return;
        finished_ = false;
    }
    status_ = instance_->Tick();
    // Without restartWhenComplete later Updates return before Tick, so status_ keeps the root's
    // result.
    finished_ = status_ != TaskStatus::Running;
}

}  // namespace engine
