/*
 * Plays payment sounds through its own sources, with a clip name read once at construction if the
 * audio controller exists by then.
 */
#include "game/economy/MoneyAudioHandler.h"

#include "framework/audio/AudioController.h"

namespace Brightwell::HarborFalcon {

MoneyAudioHandler::MoneyAudioHandler(int sourcesAmount) {
    sources.Init(sourcesAmount);
    if (AudioController::Instance()) moneySound = AudioController::Sounds().moneySpend;
}

void MoneyAudioHandler::PlayPickSound(double now) { sources.Play(run, now, Settings(), moneySound); }

}  // namespace Brightwell::HarborFalcon
