#include "game/port/LevelNumberAnswer.h"

#include "framework/core/Collaborator.h"
#include "game/characters/ILevelNumber.h"
#include "game/port/LevelController.h"

namespace Brightwell::HarborFalcon {

namespace {
class LevelNumberAnswer final : public ILevelNumber {
public:
    std::int32_t LevelNumber() const override { return LevelController::LevelNumber(); }
};
}  // namespace

void AnswerLevelNumber() {
    static LevelNumberAnswer answer;
    Collaborator<ILevelNumber>::Register(&answer);
}

}  // namespace Brightwell::HarborFalcon
