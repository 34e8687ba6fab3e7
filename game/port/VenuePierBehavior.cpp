#include "game/port/VenuePierBehavior.h"

#include "framework/core/Collaborator.h"
#include "game/port/IDockTutorials.h"

namespace Brightwell::HarborFalcon {

void VenuePierBehavior::ActivateTutorial() {
    if (!IsActive() || !isTutorialEnabled) return;
    if (IDockTutorials* tutorials = Collaborator<IDockTutorials>::Get()) tutorials->StartTutorial(*this, tutorialId_);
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
