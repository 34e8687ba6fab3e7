#include "game/port/VenuePierBehavior.h"

namespace Brightwell::HarborFalcon {

void VenuePierBehavior::ActivateTutorial() {
    if (IsActive() && isTutorialEnabled && Hooks().startTutorial) Hooks().startTutorial(*this, tutorialId_);
}

void VenuePierBehavior::SimpleOpen() {
    if (engine::GameObject* venue = venue_.Get()) venue->SetActive(false);
    PierBehavior::SimpleOpen();
}

void VenuePierBehavior::OnPierSpawnedAndActivated() {
    if (engine::GameObject* venue = venue_.Get()) venue->SetActive(true);
}

void VenuePierBehavior::EnableNavMeshComponents() {
    if (IsActive()) PierBehavior::EnableNavMeshComponents();
}

}  // namespace Brightwell::HarborFalcon
