/*
 * Keeps a tutorial's saved state in step with its run. Enabling and disabling move it in and out
 * of the controller's registry, while starting, finishing and stepping each bind the record first
 * and then request a save. The saved flags outlive the session, but isRunning covers this run
 * only.
 */
#include "game/tutorials/TutorialBehavior.h"

#include "engine/core/Log.h"
#include "framework/save/SaveController.h"
#include "game/tutorials/TutorialController.h"

namespace Brightwell::HarborFalcon {

void TutorialBehavior::OnEnable() { TutorialController::RegisterTutorial(this); }

void TutorialBehavior::OnDisable() { TutorialController::RemoveTutorial(this); }

void TutorialBehavior::Initialise() {
    if (isInitialised) return;
    isInitialised = true;
    saveData = BindSaveData();
}

void TutorialBehavior::StartTutorial() {
    Initialise();
    saveData->isActive = true;
    isRunning = true;
    SaveController::MarkAsSaveIsRequired();
    engine::Log::InfoF("[Tutorial]: {} starts at step {}", engine::EnumToString(tutorialId), saveData->progress);
    OnTutorialStarted(saveData->progress);
}

void TutorialBehavior::FinishTutorial() {
    Initialise();
    // Finishing can be repeated, as a lookup does while tutorials are skipped, so only a running
    // tutorial logs it and gets OnTutorialFinished.
    const bool wasRunning = isRunning;
    isRunning = false;
    saveData->isFinished = true;
    SaveController::MarkAsSaveIsRequired();
    if (wasRunning) engine::Log::InfoF("[Tutorial]: {} finished", engine::EnumToString(tutorialId));
    if (wasRunning) OnTutorialFinished();
}

void TutorialBehavior::SetProgress(int step) {
    Initialise();
    saveData->progress = step;
    SaveController::MarkAsSaveIsRequired();
    engine::Log::InfoF("[Tutorial]: {} moves on to step {}", engine::EnumToString(tutorialId), step);
}

}  // namespace Brightwell::HarborFalcon
