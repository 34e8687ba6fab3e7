/*
 * Renders a layered sound recipe into the samples of an audio clip. Synthesise takes the channel
 * and frame counts from Shape, flattens the layers into a list of tones while dropping bad ones,
 * and has Render add each tone to one interleaved buffer, so tones may overlap freely. Loop tails
 * are then folded back, and volume and the peak limit come last, once the whole sum is known.
 * SilentClip goes through the same Shape, which is why its length and channels match.
 */
#include "engine/audio/SoundDescription.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = AudioClip::kSampleRate;
// How far past its end a loop's tails are rendered before being folded back.
constexpr int64_t kMaxLoopTailFrames = static_cast<int64_t>(10 * kRate);

bool Finite(float v) { return std::isfinite(v); }

// One tone to render: a stretch of one layer's oscillator through its envelope.
struct Tone {
    double start = 0;   // s from the clip's start
    double length = 0;  // s before the release
    // Hz at the start and at the end of `length`, equal for a steady tone. For noise they are
    // filter cutoffs.
    double f0 = 0, f1 = 0;
    float volume = 1;
};

// Band-limited step correction for the square and saw, so their edges alias less.
double PolyBlep(double t, double dt) {
    // `t` is the phase in cycles (0..1) and `dt` the phase step per sample. The result is non-zero
    // only within one step of the wrap: it climbs from 0 to 1 just before it and from -1 to 0 just
    // after.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Carries its phase and filter state from sample to sample, so a sliding frequency bends the tone
// without a jump. Each tone needs its own instance.
class Oscillator {
public:
    // A zero state would make the shifts and xors in NextNoise yield zero for ever, so seed 0 is
    // swapped for a constant.
    Oscillator(Waveform wave, uint32_t seed) : wave_(wave), rng_(seed ? seed : 0x9E3779B9u) {}

    // The next sample at `freq` Hz (for noise: the low-pass cutoff, 0 for none).
    double Next(double freq) {
        if (wave_ == Waveform::Noise) return NextNoise(freq);
        const double dt = freq / kRate;
        double v = 0;
        switch (wave_) {
            case Waveform::Sine: v = std::sin(kTwoPi * phase_); break;
            case Waveform::Square:
                v = phase_ < 0.5 ? 1.0 : -1.0;
                // The wave jumps up at phase 0, so the correction is added there; it drops at 0.5,
                // so the same correction is subtracted half a cycle on.
                v += PolyBlep(phase_, dt);
                v -= PolyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
                break;
            case Waveform::Saw: v = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt); break;
            case Waveform::Triangle: v = 1.0 - 4.0 * std::fabs(phase_ - 0.5); break;
            case Waveform::Noise: break;
        }
        phase_ += dt;
        // Keeps the phase within one cycle, the range the wave formulas and PolyBlep expect.
        phase_ -= std::floor(phase_);
        return v;
    }

private:
    double NextNoise(double cutoff) {
        rng_ ^= rng_ << 13;
        rng_ ^= rng_ >> 17;
        rng_ ^= rng_ << 5;
        // Maps the 32-bit state linearly onto about -1..1.
        const double white = static_cast<double>(rng_) / 2147483647.5 - 1.0;
        // The negated test also sends a NaN cutoff to the unfiltered path. A cutoff at or above
        // half the sample rate skips the filter as well.
        if (!(cutoff > 0) || cutoff >= kRate * 0.5) return white;
        // Two one-pole stages: a gentler slope than one, still cheap.
        const double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
        // Each stage moves the fraction `a` of the way to its input, so a lower cutoff follows the
        // noise more slowly.
        low1_ += a * (white - low1_);
        low2_ += a * (low1_ - low2_);
        return low2_;
    }

    Waveform wave_;
    double phase_ = 0;
    uint32_t rng_;
    double low1_ = 0, low2_ = 0;
};

// The envelope level `t` seconds into a tone of `length` seconds (release after it).
double Envelope(const SoundEnvelope& e, double t, double length) {
    const double a = std::max(0.0f, e.attack), d = std::max(0.0f, e.decay), r = std::max(0.0f, e.release);
    const double s = std::clamp(e.sustain, 0.0f, 1.0f);
    auto held = [&](double x) {
        // With a zero attack or decay its test can't pass, so neither division meets a zero.
        if (x < a) return x / a;
        if (x < a + d) {
            // The decay is a squared curve, fast at first: with sustain 0.7, halfway through it
            // the level is 0.7 + 0.3 * 0.25 = 0.775.
            const double k = 1.0 - (x - a) / d;
            return s + (1.0 - s) * k * k;
        }
        return s;
    };
    if (t < length) return held(t);
    if (r <= 0) return 0.0;
    const double k = 1.0 - (t - length) / r;
    // The release falls from the level reached at `length`, not from sustain, so a tone that ends
    // during its attack doesn't jump. Halfway through the release a quarter of that level is left.
    return k > 0 ? held(length) * k * k : 0.0;
}

void Render(const SoundLayer& layer, const Tone& tone, int channels, std::vector<float>& buffer, uint32_t seed) {
    const int64_t bufferFrames = static_cast<int64_t>(buffer.size()) / channels;
    const int64_t first = static_cast<int64_t>(std::llround(tone.start * kRate));
    const double release = std::max(0.0f, layer.envelope.release);
    const int64_t count = static_cast<int64_t>(std::ceil((tone.length + release) * kRate));
    const float pan = std::clamp(Finite(layer.pan) ? layer.pan : 0.0f, -1.0f, 1.0f);
    const float gain = layer.volume * tone.volume;
    // Panning only lowers the far side: pan 0.5 gives left 0.5 and right 1, and the centre leaves
    // both at full gain. Mono ignores pan.
    const float left = channels == 2 ? std::min(1.0f, 1.0f - pan) * gain : gain;
    const float right = std::min(1.0f, 1.0f + pan) * gain;
    const bool slide = tone.f0 > 0 && tone.f1 > 0 && tone.f0 != tone.f1 && tone.length > 0;
    // A logarithm of the ratio makes the slide even in pitch: from 2200 to 900 Hz, the halfway
    // point is about 1407 Hz, not 1550.
    const double ratio = slide ? std::log(tone.f1 / tone.f0) : 0.0;

    Oscillator osc(layer.wave, seed);
    for (int64_t i = 0; i < count; ++i) {
        const int64_t frame = first + i;
        if (frame >= bufferFrames) break;
        const double t = static_cast<double>(i) / kRate;
        // Capping the progress at 1 holds the end frequency through the release.
        const double freq = slide ? tone.f0 * std::exp(ratio * std::min(1.0, t / tone.length)) : tone.f0;
        const double v = osc.Next(freq) * Envelope(layer.envelope, t, tone.length);
        // Frames before the clip's start are skipped only after the oscillator has run, so a tone
        // with a negative start enters with the right phase and envelope.
        if (frame < 0) continue;
        float* out = &buffer[static_cast<size_t>(frame * channels)];
        out[0] += static_cast<float>(v * left);
        if (channels == 2) out[1] += static_cast<float>(v * right);
    }
}

}  // namespace

float SoundDescription::NoteFrequency(const std::string& note) {
    // Semitones above C, since octave numbers change at C and not at A.
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2) return 0;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    // Only the second character can be an accidental, so "b3" is the note B and "bb3" is B flat.
    if (note[i] == '#') semitone += 1, ++i;
    else if (note[i] == 'b') semitone -= 1, ++i;
    bool negative = false;
    if (i < note.size() && note[i] == '-') negative = true, ++i;
    // One or two octave digits must remain. This also catches names that end after the accidental
    // or the minus sign.
    if (i >= note.size() || i + 2 < note.size()) return 0;
    int octave = 0;
    for (; i < note.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(note[i]))) return 0;
        octave = octave * 10 + (note[i] - '0');
    }
    if (negative) octave = -octave;
    // A4 gives 12 * 5 + 9 = 69 and so 440 Hz; C#5 gives 12 * 6 + 1 = 73, about 554.4 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

// The clip's channels and frames, with the checks both clip kinds log; 0 frames for a duration
// out of range.
std::pair<int, int64_t> SoundDescription::Shape(const std::string& name) const {
    int ch = channels;
    if (ch != 1 && ch != 2) {
        Log::WarningF("[Audio]: {}: {} channels; mono instead.", name, channels);
        ch = 1;
    }
    if (!Finite(duration) || duration <= 0 || duration > kMaxDuration) {
        Log::WarningF("[Audio]: {}: duration {} is not within 0..{} s; the clip is empty.", name, duration,
                      kMaxDuration);
        return {ch, 0};
    }
    // At least one frame, because 0 frames is how callers recognise a rejected duration.
    return {ch, std::max<int64_t>(1, std::llround(duration * kRate))};
}

std::shared_ptr<AudioClip> SoundDescription::SilentClip(const std::string& name) const {
    const auto [ch, frames] = Shape(name);
    return AudioClip::Silent(name, ch, frames);
}

std::shared_ptr<AudioClip> SoundDescription::Synthesise(const std::string& name) const {
    const std::pair<int, int64_t> shape = Shape(name);
    const int ch = shape.first;
    const int64_t frames = shape.second;
    // The loop fold below takes a modulo by the frame count, so a count of 0 must not get that
    // far.
    if (frames == 0) return std::make_shared<AudioClip>(name, ch, std::vector<float>{});

    // Tones of every layer; a layer or note with bad values is left out.
    std::vector<std::pair<size_t, Tone>> tones;
    // Seconds at which the last release is over; it sets how much tail a loop renders.
    double end = 0;
    for (size_t li = 0; li < layers.size(); ++li) {
        const SoundLayer& l = layers[li];
        if (!Finite(l.start) || !Finite(l.duration) || !Finite(l.volume) || !Finite(l.beat) || l.duration < 0 ||
            l.volume < 0 || l.beat <= 0 || !Finite(l.envelope.attack) || !Finite(l.envelope.decay) ||
            !Finite(l.envelope.sustain) || !Finite(l.envelope.release) || l.envelope.release > kMaxDuration) {
            Log::WarningF("[Audio]: {}: layer {} has a value out of range; it is left out.", name, li);
            continue;
        }
        auto add = [&](Tone t, const std::string& what) {
            const bool noise = l.wave == Waveform::Noise;
            // An oscillator must stay below half the sample rate, while a noise cutoff may be 0 or
            // above that, since both just mean unfiltered.
            const bool badFreq = !Finite(static_cast<float>(t.f0)) || !Finite(static_cast<float>(t.f1)) || t.f1 < 0 ||
                                 (noise ? t.f0 < 0 : (t.f0 <= 0 || t.f0 >= kRate * 0.5 || t.f1 >= kRate * 0.5));
            if (badFreq || t.length < 0 || !Finite(static_cast<float>(t.length))) {
                Log::WarningF("[Audio]: {}: layer {}{}: frequency {} Hz or length {} s out of range; left out.", name,
                              li, what, t.f0, t.length);
                return;
            }
            // An end of 0 means no slide, for noise too: the cutoff then stays at its start value.
            if (t.f1 <= 0) t.f1 = t.f0;
            end = std::max(end, t.start + t.length + std::max(0.0f, l.envelope.release));
            tones.emplace_back(li, t);
        };
        if (l.notes.empty()) {
            Tone t;
            t.start = l.start;
            // In a 0.2 s clip, a layer starting at 0.15 without a duration lasts 0.05 s. One
            // starting at or after the clip's end adds no tone and logs nothing.
            t.length = l.duration > 0 ? l.duration : duration - l.start;
            t.f0 = l.frequency;
            t.f1 = l.frequencyEnd;
            if (t.length > 0) add(t, "");
            continue;
        }
        for (size_t ni = 0; ni < l.notes.size(); ++ni) {
            const SoundNote& n = l.notes[ni];
            const std::string what = fmt::format(", note {}", ni);
            float f = n.frequency;
            // A note name wins over the note's frequency, and a bad name drops the note instead of
            // falling back to it.
            if (!n.note.empty()) {
                f = NoteFrequency(n.note);
                if (f <= 0) {
                    Log::WarningF("[Audio]: {}: layer {}{}: '{}' is not a note; left out.", name, li, what, n.note);
                    continue;
                }
            }
            if (!Finite(n.at) || !Finite(n.length) || !Finite(n.volume) || n.volume < 0) {
                Log::WarningF("[Audio]: {}: layer {}{} has a value out of range; left out.", name, li, what);
                continue;
            }
            Tone t;
            // With start 0, beat 0.5, `at` 3 and `length` 2, the note begins at 1.5 s and lasts 1
            // s before its release.
            t.start = l.start + static_cast<double>(n.at) * l.beat;
            t.length = static_cast<double>(n.length) * l.beat;
            t.f0 = t.f1 = f;
            t.volume = n.volume;
            add(t, what);
        }
    }

    // A loop renders its tails too and folds them back onto the start.
    int64_t renderFrames = frames;
    if (loop) renderFrames = std::clamp<int64_t>(std::llround(end * kRate), frames, frames + kMaxLoopTailFrames);
    std::vector<float> buffer(static_cast<size_t>(renderFrames * ch), 0.0f);
    uint32_t toneIndex = 0;
    // The running index gives each tone its own seed, so repeated noise notes of a layer differ
    // yet come out the same on every run. The unsigned product may wrap.
    for (const auto& [li, tone] : tones)
        Render(layers[li], tone, ch, buffer, static_cast<uint32_t>(layers[li].seed) * 2654435761u + ++toneIndex);
    if (renderFrames > frames) {
        // The modulo lets a tail longer than the clip wrap several times: in a 100-frame loop,
        // frame 250 lands on frame 50. Channels stay aligned because the divisor is a multiple of
        // `ch`.
        for (size_t i = static_cast<size_t>(frames * ch); i < buffer.size(); ++i)
            buffer[i % static_cast<size_t>(frames * ch)] += buffer[i];
        buffer.resize(static_cast<size_t>(frames * ch));
    }

    float peak = 0;
    const float gain = Finite(volume) ? std::max(0.0f, volume) : 1.0f;
    for (float& s : buffer) {
        s *= gain;
        peak = std::max(peak, std::fabs(s));
    }
    // Measured after folding and gain, since both can change the peak. A peak of 1.6 turns a
    // sample of 0.8 into 0.5; quieter clips are not raised.
    if (peak > 1.0f)
        for (float& s : buffer) s /= peak;
    return std::make_shared<AudioClip>(name, ch, std::move(buffer));
}

}  // namespace engine
