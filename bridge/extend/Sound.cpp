/*
 * Holds one remembered pause flag and moves it to and from the engine's audio listener. SoundMute
 * and SoundOpen belong in pairs: a second SoundMute before SoundOpen would remember the pause set
 * by the first.
 */
#include "bridge/extend/Sound.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/ProcessState.h"

namespace Kp::Extend {
namespace {

bool& Remembered() {
    static bool paused = true;
    return paused;
}

}  // namespace

bool Sound::AudioListennerPause() { return Remembered(); }

void Sound::SoundMute() {
    // Read before SetPause, otherwise the remembered state would always be paused.
    Remembered() = engine::AudioListener::Pause();
    engine::AudioListener::SetPause(true);
}

void Sound::SoundOpen() { engine::AudioListener::SetPause(Remembered()); }

void Sound::SoundStatus() { Remembered() = engine::AudioListener::Pause(); }

void Sound::ResetForTests() { Remembered() = true; }

namespace {
const bool kStateRegistered =
    engine::ProcessState::Register("Kp.Sound", &Sound::ResetForTests, engine::ProcessState::Services);
}  // namespace

}  // namespace Kp::Extend
