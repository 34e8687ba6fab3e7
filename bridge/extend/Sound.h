#pragma once

namespace Kp::Extend {

// The audio mute around adverts: the listener's pause state is remembered before an advert
// plays and put back after it.
class Sound {
public:
    static constexpr bool USE_AUDIO_LISTENER = true;

    // The remembered pause state; it starts as paused, so restoring without having
    // remembered anything pauses the listener.
    static bool AudioListennerPause();

    // Remembers the listener's pause state, then pauses it.
    static void SoundMute();
    // Puts the remembered state back.
    static void SoundOpen();
    // Remembers the state without changing it.
    static void SoundStatus();

    static void ResetForTests();
};

}  // namespace Kp::Extend
