#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/DataAsset.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

class AudioClip;

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// Attack, decay and release in seconds; sustain is the level held after the decay (0..1).
// The release starts when the tone's duration is over, so a tone sounds for its duration plus
// the release.
struct SoundEnvelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;

    template <class V>
    void Fields(V& v) {
        v("attack", attack);
        v("decay", decay);
        v("sustain", sustain);
        v("release", release);
    }
};

// One note of a layer's tune, timed in the layer's beats.
struct SoundNote {
    std::string note;     // "A4", "C#5", "Eb3"; A4 is 440 Hz
    float frequency = 0;  // Hz, used when no note name is given
    float at = 0;         // beats after the layer's start
    float length = 1;     // beats
    float volume = 1;

    template <class V>
    void Fields(V& v) {
        v("note", note);
        v("frequency", frequency);
        v("at", at);
        v("length", length);
        v("volume", volume);
    }
};

// One oscillator through one envelope. Without notes it plays a single tone from `start` for
// `duration` (0: to the end of the clip), its frequency sliding exponentially to
// `frequencyEnd` when that is set. With notes it plays each of them with the same wave and
// envelope (no slide). For noise the frequency is the cutoff of a low-pass filter on it
// (0: unfiltered), so a sliding cutoff makes a whoosh.
struct SoundLayer {
    Waveform wave = Waveform::Sine;
    float frequency = 440;
    float frequencyEnd = 0;
    float start = 0;
    float duration = 0;
    float volume = 1;
    float pan = 0;   // -1 left .. 1 right; only stereo clips
    float beat = 1;  // seconds per beat of the notes
    int seed = 1;    // noise is the same on every run
    SoundEnvelope envelope;
    std::vector<SoundNote> notes;

    template <class V>
    void Fields(V& v) {
        v("wave", wave);
        v("frequency", frequency);
        v("frequencyEnd", frequencyEnd);
        v("start", start);
        v("duration", duration);
        v("volume", volume);
        v("pan", pan);
        v("beat", beat);
        v("seed", seed);
        v("envelope", envelope);
        v("notes", notes);
    }
};

// A short sound described in data (sounds/<name>.json) and synthesised into a clip, so the
// repository holds no recorded audio:
//   {"type": "SoundDescription", "fields": {"duration": 0.08, "volume": 0.6, "layers": [
//       {"wave": "Sine", "frequency": 2200, "frequencyEnd": 900, "duration": 0.02,
//        "envelope": {"attack": 0.001, "decay": 0.02, "sustain": 0, "release": 0.01}}]}}
// The clip lasts exactly `duration`; what the layers play past it is cut, or for a `loop`
// folded back onto its start so the loop point is seamless. Layers are summed, scaled by
// `volume`, and scaled down further only if the sum would clip.
class SoundDescription : public DataAsset {
public:
    static constexpr float kMaxDuration = 60.0f;

    float duration = 0.2f;
    int channels = 1;
    float volume = 1;
    bool loop = false;
    std::vector<SoundLayer> layers;

    template <class V>
    void Fields(V& v) {
        v("duration", duration);
        v("channels", channels);
        v("volume", volume);
        v("loop", loop);
        v("layers", layers);
    }

    // Bad values (a duration out of range, an unknown note name) are logged under `name` and
    // skipped; the result is never null.
    std::shared_ptr<AudioClip> Synthesise(const std::string& name) const;
    // A silent clip of the length and channels Synthesise would give, at a fraction of its cost.
    std::shared_ptr<AudioClip> SilentClip(const std::string& name) const;

    // MIDI-style name to Hz ("A4" = 440, "C#5", "Db5", "c3"); 0 when it is not a note.
    static float NoteFrequency(const std::string& note);

private:
    std::pair<int, int64_t> Shape(const std::string& name) const;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Waveform, {engine::Waveform::Sine, "Sine"}, {engine::Waveform::Square, "Square"},
                  {engine::Waveform::Saw, "Saw"}, {engine::Waveform::Triangle, "Triangle"},
                  {engine::Waveform::Noise, "Noise"})
