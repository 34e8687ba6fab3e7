/*
 * Registers one shared object as the answer to two interfaces, so a single LevelNumber override
 * serves both lookups.
 */
#include "game/port/LevelNumberAnswer.h"

#include "framework/core/Collaborator.h"
#include "game/characters/ILevelNumber.h"
#include "game/port/LevelController.h"
#include "game/progression/IExperienceWorld.h"

namespace Brightwell::HarborFalcon {

namespace {
// The experience caps the level by the same number.
class LevelNumberAnswer final : public ILevelNumber, public IExperienceWorld {
public:
    std::int32_t LevelNumber() const override { return LevelController::LevelNumber(); }
};
}  // namespace

void AnswerLevelNumber() {
    // Static, so the registered pointers stay valid after this call returns; a repeated call
    // registers the same object again.
    static LevelNumberAnswer answer;
    Collaborator<ILevelNumber>::Register(&answer);
    Collaborator<IExperienceWorld>::Register(&answer);
}

}  // namespace Brightwell::HarborFalcon
