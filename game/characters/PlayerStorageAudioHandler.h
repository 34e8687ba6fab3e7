#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/audio/RisingPitchSources.h"

namespace Brightwell::HarborFalcon {

// The clicks of items landing on and leaving the player's carried stack. A quick run of items
// rises in pitch step by step (looping over the top steps), at most one click of a kind per
// 0.03 s, and starts low again after half a second of quiet. Each click takes the first free
// source of the handler's own set; with all busy it is skipped.
class PlayerStorageAudioHandler {
public:
    static constexpr int SOURCES_AMOUNT = 20;
    static constexpr int PITCH_STEPS = 20;
    static constexpr int PITCH_LOOP_STEP = 12;  // past the top step the rise goes on from here
    static constexpr double COOLDOWN = 0.03;
    static constexpr double RESET_TIME = 0.5;
    static constexpr float PICK_PITCH_MIN = 0.7f;
    static constexpr float PICK_PITCH_MAX = 2.0f;
    static constexpr float PLACE_PITCH_MIN = 0.4f;
    static constexpr float PLACE_PITCH_MAX = 1.0f;

    using Kind = RisingPitchSources::Run;

    // Takes `sourcesAmount` dedicated sound sources from the audio service (none without it).
    void Init(int sourcesAmount, std::string pickSound, std::string placeSound);
    // Gives the sources back.
    void Release() { sources.Release(); }

    // An item landed on the stack / left it, at game time `now`.
    void PlayPick(double now) { sources.Play(pick, now, PickSettings(), pickSound); }
    void PlayPlace(double now) { sources.Play(place, now, PlaceSettings(), placeSound); }

    static RisingPitchSources::Settings PickSettings() {
        return {PITCH_STEPS, PITCH_LOOP_STEP, COOLDOWN, RESET_TIME, PICK_PITCH_MIN, PICK_PITCH_MAX};
    }
    static RisingPitchSources::Settings PlaceSettings() {
        return {PITCH_STEPS, PITCH_LOOP_STEP, COOLDOWN, RESET_TIME, PLACE_PITCH_MIN, PLACE_PITCH_MAX};
    }

    const Kind& Pick() const { return pick; }
    const Kind& Place() const { return place; }
    const std::vector<std::shared_ptr<AudioCaseCustom>>& Sources() const { return sources.Sources(); }

private:
    RisingPitchSources sources;
    Kind pick;
    Kind place;
    std::string pickSound;
    std::string placeSound;
};

}  // namespace Brightwell::HarborFalcon
