/*
 * Builds sound effects from sums of tones and filtered noise. SynthesizeSound has Make pick the
 * recipe for a name; the recipe mixes its voices into a floating-point Clip, which may go beyond
 * full scale. Only then is the whole clip measured, turned down if needed and rounded to 16 bits.
 * Noise is seeded by constants in the recipes, so the same name and rate give the same samples.
 */
#include "render/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace hexfront {

namespace {

constexpr float kTau = 6.2831853f;

// A tiny xorshift so noise never draws from the game's generators.
class Noise {
public:
    // A zero state would stay zero through every shift and xor, so a zero seed becomes 1.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The low 24 bits run from 0 to 16777215, which the division maps to 0 to 2 and the
        // subtraction to -1 to 1.
        return static_cast<float>(state_ & 0xffffffu) / 8388607.5f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// A mono mixing buffer whose length is fixed when it is made. Voices add to what is already there,
// so they may overlap, and whatever runs past the end is cut off.
struct Clip {
    int rate;
    std::vector<float> s;
    Clip(int r, float seconds) : rate(r), s(static_cast<std::size_t>(seconds * static_cast<float>(r)), 0.0f) {}
    float T(std::size_t i) const { return static_cast<float>(i) / static_cast<float>(rate); }
    // Adds a tone of the given frequency curve and envelope starting at `start` seconds.
    void Tone(float start, float length, const std::function<float(float)>& freq,
              const std::function<float(float)>& env, float gain, bool square = false) {
        // Phase is counted in turns and summed sample by sample, so a sweeping frequency bends the
        // wave without jumps. The frequency curve is given seconds since the tone's start, the
        // envelope the fraction of its length from 0 to 1.
        double phase = 0.0;
        auto from = static_cast<std::size_t>(start * static_cast<float>(rate));
        auto count = static_cast<std::size_t>(length * static_cast<float>(rate));
        for (std::size_t i = 0; i < count && from + i < s.size(); ++i) {
            float t = T(i);
            phase += freq(t) / static_cast<float>(rate);
            float v = std::sin(static_cast<float>(kTau * phase));
            if (square) v = v > 0.0f ? 0.6f : -0.6f;
            s[from + i] += v * env(t / length) * gain;
        }
    }
    // Adds filtered noise (one-pole low-pass with the given smoothing, 0..1).
    void Hiss(float start, float length, float smoothing, const std::function<float(float)>& env,
              float gain, std::uint32_t seed) {
        Noise n(seed);
        float lp = 0.0f;
        auto from = static_cast<std::size_t>(start * static_cast<float>(rate));
        auto count = static_cast<std::size_t>(length * static_cast<float>(rate));
        for (std::size_t i = 0; i < count && from + i < s.size(); ++i) {
            // Smoothing 0 passes the noise unchanged; 0.92 moves only 8% of the way to each new
            // value, which dulls the noise and also makes it quieter.
            lp += (n.Next() - lp) * (1.0f - smoothing);
            s[from + i] += lp * env(T(i) / length) * gain;
        }
    }
};

// At the end of a voice, where u nears 1, about e^-k is left: some 2% for k = 4.
float Decay(float u, float k) { return std::exp(-k * u); }
std::function<float(float)> Pluck(float k) {
    // The rise from zero takes the first sixtieth of the voice, about 6 ms of a 0.35 s note, so it
    // does not start with a click. k is captured by value because the returned function outlives
    // this call.
    return [k](float u) { return std::min(u * 60.0f, 1.0f) * Decay(u, k); };
}
std::function<float(float)> Fixed(float f) {
    return [f](float) { return f; };
}

void Notes(Clip& c, const std::vector<float>& freqs, float step, float length, float gain, bool square) {
    // Notes start step seconds apart whatever their length, so a length above step makes
    // neighbours overlap: 0.35 against 0.28 in DefeatSFX gives 0.07 s.
    for (std::size_t i = 0; i < freqs.size(); ++i)
        c.Tone(step * static_cast<float>(i), length, Fixed(freqs[i]), Pluck(4.0f), gain, square);
}

Clip Make(const std::string& name, int rate) {
    if (name == "BoomSFX") {
        Clip c(rate, 0.9f);
        c.Hiss(0.0f, 0.9f, 0.92f, Pluck(5.0f), 1.6f, 11u);
        c.Tone(0.0f, 0.7f, [](float t) { return 90.0f - 50.0f * t; }, Pluck(4.0f), 0.7f);
        return c;
    }
    if (name == "CastleDoorSFX") {
        Clip c(rate, 1.1f);
        c.Tone(0.0f, 0.9f, [](float t) { return 140.0f - 40.0f * t + 6.0f * std::sin(t * 40.0f); },
               [](float u) { return std::min(u * 8.0f, 1.0f) * (1.0f - u); }, 0.35f, true);
        // The thud comes in 0.05 s before the creak has faded out and lasts to the end of the
        // clip.
        c.Hiss(0.85f, 0.25f, 0.95f, Pluck(6.0f), 1.4f, 23u);
        c.Tone(0.85f, 0.25f, Fixed(55.0f), Pluck(5.0f), 0.6f);
        return c;
    }
    if (name == "ClickUISFX") {
        Clip c(rate, 0.06f);
        c.Tone(0.0f, 0.06f, Fixed(1500.0f), Pluck(9.0f), 0.5f);
        return c;
    }
    if (name == "CoinAddSFX") {
        Clip c(rate, 0.3f);
        c.Tone(0.0f, 0.08f, Fixed(988.0f), Pluck(2.0f), 0.4f);
        c.Tone(0.07f, 0.23f, Fixed(1319.0f), Pluck(5.0f), 0.45f);
        return c;
    }
    if (name == "DefeatSFX") {
        Clip c(rate, 1.2f);
        Notes(c, {392.0f, 330.0f, 262.0f}, 0.28f, 0.35f, 0.3f, true);
        // Starts at 0.84 s, three steps of 0.28, so it falls on the beat as a fourth note.
        c.Tone(0.84f, 0.36f, [](float t) { return 196.0f - 30.0f * t; }, Pluck(3.0f), 0.3f, true);
        return c;
    }
    if (name == "SubstackSFX") {
        Clip c(rate, 0.45f);
        // Falls from 620 Hz to about 215 Hz over 0.45 s; a longer tone would need a gentler slope
        // to keep its frequency above zero.
        c.Tone(0.0f, 0.45f, [](float t) { return 620.0f - 900.0f * t; }, Pluck(3.0f), 0.4f, true);
        return c;
    }
    if (name == "StoneSideSFX") {
        Clip c(rate, 0.25f);
        c.Hiss(0.0f, 0.25f, 0.8f, [](float u) { return std::min(u * 10.0f, 1.0f) * (1.0f - u); }, 0.9f, 37u);
        c.Tone(0.0f, 0.2f, Fixed(110.0f), Pluck(6.0f), 0.25f);
        return c;
    }
    if (name == "SwordSFX") {
        Clip c(rate, 0.4f);
        // The three frequencies are not whole multiples of one another, which gives a metallic
        // ring rather than a single musical note.
        for (float f : {2150.0f, 3370.0f, 4710.0f})
            c.Tone(0.0f, 0.4f, Fixed(f), Pluck(7.0f), 0.18f);
        c.Hiss(0.0f, 0.05f, 0.2f, Pluck(8.0f), 0.5f, 41u);
        return c;
    }
    if (name == "VictorySFX") {
        Clip c(rate, 1.3f);
        Notes(c, {523.0f, 659.0f, 784.0f}, 0.14f, 0.3f, 0.28f, true);
        c.Tone(0.42f, 0.85f, Fixed(1047.0f), Pluck(2.5f), 0.3f, true);
        c.Tone(0.42f, 0.85f, Fixed(784.0f), Pluck(2.5f), 0.15f);
        return c;
    }
    if (name == "X1SFX" || name == "X2SFX" || name == "X3SFX") {
        int notes = name == "X1SFX" ? 1 : name == "X2SFX" ? 2 : 3;
        // The last note ends at 0.12 * notes + 0.13 seconds, so the clip leaves 0.07 s after it.
        Clip c(rate, 0.12f * static_cast<float>(notes) + 0.2f);
        for (int i = 0; i < notes; ++i) {
            // Each note starts about four semitones above the one before: 660, 832 and 1048 Hz.
            float base = 660.0f * std::pow(1.26f, static_cast<float>(i));
            c.Tone(0.12f * static_cast<float>(i), 0.25f, [base](float t) { return base + 900.0f * t; },
                   Pluck(4.0f), 0.35f);
        }
        return c;
    }
    return Clip(rate, 0.0f);
}

}  // namespace

const std::vector<std::string>& GameSoundNames() {
    // These have to match the strings Make compares with; a name it does not know yields no
    // samples.
    static const std::vector<std::string> names = {"BoomSFX",      "CastleDoorSFX", "ClickUISFX",
                                                   "CoinAddSFX",   "DefeatSFX",     "SubstackSFX",
                                                   "StoneSideSFX", "SwordSFX",      "VictorySFX",
                                                   "X1SFX",        "X2SFX",         "X3SFX"};
    return names;
}

SoundClip SynthesizeSound(const std::string& name, int sampleRate) {
    Clip c = Make(name, sampleRate);
    SoundClip out;
    out.name = name;
    out.sampleRate = sampleRate;
    out.samples.reserve(c.s.size());
    float peak = 0.0f;
    for (float v : c.s) peak = std::max(peak, std::fabs(v));
    // Only loud clips are changed: a peak of 1.8 gives a gain of 0.5, while one of 0.5 keeps its
    // level. An empty clip has peak 0 and so never reaches the division.
    float gain = peak > 0.9f ? 0.9f / peak : 1.0f;  // never clip
    for (float v : c.s) out.samples.push_back(static_cast<std::int16_t>(std::lround(v * gain * 32767.0f)));
    return out;
}

}  // namespace hexfront
