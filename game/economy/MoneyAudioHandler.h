#pragma once

#include <string>

#include "framework/audio/RisingPitchSources.h"

namespace Brightwell::HarborFalcon {

// The spending sound of the player's payments on its own few sources: a run of payments sounds
// at most every 0.09 s, its pitch rising from 1 to 3 over 20 sounds and then cycling through
// the steps 15 to 20; half a second of quiet starts the next run at pitch 1.
class MoneyAudioHandler {
public:
    static constexpr float PITCH_MIN = 1.0f;
    static constexpr float PITCH_MAX = 3.0f;
    static constexpr int PICK_PITCH_STEPS = 20;
    static constexpr int PICK_PITCH_STEPS_LOOP = 15;
    static constexpr double SOUND_COOLDOWN = 0.09;
    static constexpr double SOUND_RESET_COOLDOWN = 0.5;
    static constexpr int SOURCES_AMOUNT = 10;

    // Takes the sources and the sound settings' "moneySpend" clip.
    explicit MoneyAudioHandler(int sourcesAmount = SOURCES_AMOUNT);
    ~MoneyAudioHandler() { sources.Release(); }
    MoneyAudioHandler(const MoneyAudioHandler&) = delete;
    MoneyAudioHandler& operator=(const MoneyAudioHandler&) = delete;

    // One payment's sound at game time `now`.
    void PlayPickSound(double now);
    // The first source not playing, or null.
    AudioCaseCustom* GetFreeCase() const { return sources.GetFreeCase(); }

    static RisingPitchSources::Settings Settings() {
        return {PICK_PITCH_STEPS, PICK_PITCH_STEPS_LOOP, SOUND_COOLDOWN, SOUND_RESET_COOLDOWN, PITCH_MIN, PITCH_MAX};
    }
    const RisingPitchSources::Run& Run() const { return run; }
    const RisingPitchSources& Sources() const { return sources; }

private:
    RisingPitchSources sources;
    RisingPitchSources::Run run;
    std::string moneySound;
};

}  // namespace Brightwell::HarborFalcon
