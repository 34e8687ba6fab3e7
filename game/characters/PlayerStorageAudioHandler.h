#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Brightwell {
class AudioCaseCustom;
}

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

    // The click pitch and its timing for one kind (pick or place).
    struct Kind {
        double lastTime = 0;
        double resetTime = 0;
        int pitchStep = 0;
    };

    // Takes `sourcesAmount` dedicated sound sources from the audio service (none without it).
    void Init(int sourcesAmount, std::string pickSound, std::string placeSound);
    // Gives the sources back.
    void Release();

    // An item landed on the stack / left it, at game time `now`.
    void PlayPick(double now);
    void PlayPlace(double now);

    // The pitch a kind's next click would take at `now`, advancing the kind as a click does;
    // false when the cooldown holds (the kind is left as it was).
    static bool Advance(Kind& kind, double now, float minPitch, float maxPitch, float& pitch);

    const Kind& Pick() const { return pick; }
    const Kind& Place() const { return place; }
    const std::vector<std::shared_ptr<AudioCaseCustom>>& Sources() const { return customAudioCases; }

private:
    void Play(Kind& kind, double now, float minPitch, float maxPitch, const std::string& clip);

    std::vector<std::shared_ptr<AudioCaseCustom>> customAudioCases;
    Kind pick;
    Kind place;
    std::string pickSound;
    std::string placeSound;
};

}  // namespace Brightwell::HarborFalcon
