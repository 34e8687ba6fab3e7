#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Brightwell {

class AudioCaseCustom;

// A small set of dedicated sound sources for a sound that repeats quickly and climbs in pitch
// step by step while the run lasts (items landing on a stack, payments), looping over its top
// steps, at most one sound per cooldown, and starting low again after a quiet spell. A sound
// takes the first source that is not playing; with all busy it is skipped, the run moving on.
class RisingPitchSources {
public:
    struct Settings {
        int pitchSteps = 20;
        int loopStep = 12;  // past the top step the run goes on from here
        double cooldown = 0.03;
        double resetTime = 0.5;
        float minPitch = 1.0f;
        float maxPitch = 1.0f;
    };
    // Where one kind of sound is in its run.
    struct Run {
        double lastTime = 0;
        double resetTime = 0;
        int pitchStep = 0;
    };

    // Takes `amount` sources from the audio service (none without it).
    void Init(int amount);
    void Release();

    // The pitch of the next sound at `now`, moving the run on; false while the cooldown holds
    // (the run is left as it was).
    static bool Advance(Run& run, double now, const Settings& settings, float& pitch);
    // Advance, then play the clip on the first free source.
    void Play(Run& run, double now, const Settings& settings, const std::string& clip);

    const std::vector<std::shared_ptr<AudioCaseCustom>>& Sources() const { return sources; }
    // The first source that is not playing, or null.
    AudioCaseCustom* GetFreeCase() const;

private:
    std::vector<std::shared_ptr<AudioCaseCustom>> sources;
};

}  // namespace Brightwell
