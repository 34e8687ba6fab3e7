#pragma once

#include "engine/core/Component.h"

namespace engine {

// The ear of the scene. As in the usual engine there is one pause flag for all listening:
// while it is set the mixer stays silent (adverts pause it while they play). The flag is
// process-wide and safe to read from the audio thread.
class AudioListener final : public Component {
public:
    static bool Pause();
    static void SetPause(bool paused);
    // The volume of everything heard, 0..1 (1 by default); the mixer applies it to its output.
    static float Volume();
    static void SetVolume(float volume);

    template <class V>
    void Fields(V&) {}
};

}  // namespace engine
