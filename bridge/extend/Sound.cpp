#include "bridge/extend/Sound.h"

#include "bridge/extend/BridgeResets.h"
#include "engine/audio/AudioListener.h"

namespace Kp::Extend {
namespace {

bool& Remembered() {
    static bool paused = (BridgeResets::Add(&Sound::ResetForTests), true);
    return paused;
}

}  // namespace

bool Sound::AudioListennerPause() { return Remembered(); }

void Sound::SoundMute() {
    Remembered() = engine::AudioListener::Pause();
    engine::AudioListener::SetPause(true);
}

void Sound::SoundOpen() { engine::AudioListener::SetPause(Remembered()); }

void Sound::SoundStatus() { Remembered() = engine::AudioListener::Pause(); }

void Sound::ResetForTests() { Remembered() = true; }

}  // namespace Kp::Extend
