/*
 * Builds the game's sounds from code instead of audio files. Compose picks a recipe by name,
 * falling through to ComposeCue, and the recipe only records voices in a Clip. Clip::Render later
 * adds those voices into one float buffer, as far as each call's budget allows. SoundMaker::Make
 * drives Render and, once the whole mix exists, scales it and converts it to 16-bit samples.
 * SynthesizeSound does the same in one go. Since voices are rendered after their recipe has
 * returned, the curves they hold must own whatever they use.
 */
#include "audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "audio/SoundMaker.h"

namespace hexfront {

namespace {

constexpr float kTau = 6.2831853f;

// A tiny xorshift so noise never draws from the game's generators.
class Noise {
public:
    // A xorshift state of zero would stay zero for ever, so seed 0 is replaced by 1.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The low 24 bits, 0 to 16777215, divided by 8388607.5 give 0 to 2, and subtracting 1
        // brings that to -1..1.
        return static_cast<float>(state_ & 0xffffffu) / 8388607.5f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// A clip is a list of voices (tones and noise) added up in order. The voices are recorded first
// and rendered afterwards, a slice at a time if need be, with each voice's running state (phase,
// filter, noise) kept between slices, so the samples do not depend on how the work was sliced.
struct Voice {
    bool noise = false;
    std::size_t from = 0, count = 0;  // first sample and length in samples
    float length = 0.0f;               // seconds
    std::function<float(float)> freq;  // tones: hertz at time t
    std::function<float(float)> env;   // of the voice's progress 0..1
    float gain = 0.0f;
    bool square = false;
    float smoothing = 0.0f;  // noise: one-pole low-pass smoothing 0..1
    // Running state.
    std::size_t done = 0;
    // Counted in turns, not radians; Render multiplies by kTau when it takes the sine.
    double phase = 0.0;
    float lp = 0.0f;
    Noise hiss{1u};
};

struct Clip {
    int rate;
    std::vector<float> s;
    std::vector<Voice> voices;
    std::size_t current = 0;  // the voice being rendered
    Clip(int r, float seconds) : rate(r), s(static_cast<std::size_t>(seconds * static_cast<float>(r)), 0.0f) {}
    float T(std::size_t i) const { return static_cast<float>(i) / static_cast<float>(rate); }
    // Adds a tone of the given frequency curve and envelope starting at `start` seconds.
    void Tone(float start, float length, const std::function<float(float)>& freq,
              const std::function<float(float)>& env, float gain, bool square = false) {
        Voice& v = AddVoice(start, length, env, gain);
        v.freq = freq;
        v.square = square;
    }
    // Adds filtered noise (one-pole low-pass with the given smoothing, 0..1).
    void Hiss(float start, float length, float smoothing, const std::function<float(float)>& env,
              float gain, std::uint32_t seed) {
        Voice& v = AddVoice(start, length, env, gain);
        v.noise = true;
        v.smoothing = smoothing;
        v.hiss = Noise(seed);
    }
    // The reference points into the voices vector and holds only until the next voice is added, so
    // Tone and Hiss fill in their own fields at once.
    Voice& AddVoice(float start, float length, const std::function<float(float)>& env, float gain) {
        Voice& v = voices.emplace_back();
        v.from = static_cast<std::size_t>(start * static_cast<float>(rate));
        v.count = static_cast<std::size_t>(length * static_cast<float>(rate));
        v.length = length;
        v.env = env;
        v.gain = gain;
        return v;
    }
    // Renders up to `budget` more samples of the voices; true once every voice is rendered.
    bool Render(std::size_t budget) {
        while (current < voices.size() && budget > 0) {
            Voice& v = voices[current];
            // A voice is cut at the end of the clip, which keeps a late or rounded-up voice from
            // writing past the buffer. One that starts beyond the end gets length 0 and is passed
            // over.
            std::size_t end = std::min(v.count, s.size() > v.from ? s.size() - v.from : 0);
            std::size_t stop = std::min(end, v.done + budget);
            for (std::size_t i = v.done; i < stop; ++i) {
                // Time runs from the start of the voice, not of the clip, so frequency curves and
                // envelopes begin at 0 wherever the voice is placed.
                float t = T(i);
                if (v.noise) {
                    // Each sample moves the filter by (1 - smoothing) of the way to the new random
                    // value. At 0.92 that is 8%, a dull rumble; at 0.2 it is 80%, a bright hiss.
                    // Heavy smoothing also shrinks the swing, so such voices can take gains above
                    // 1.
                    v.lp += (v.hiss.Next() - v.lp) * (1.0f - v.smoothing);
                    s[v.from + i] += v.lp * v.env(t / v.length) * v.gain;
                } else {
                    // Adding up frequency step by step keeps the wave continuous while the pitch
                    // slides. Taking the sine of frequency times time instead would give a sliding
                    // tone the wrong pitch.
                    v.phase += v.freq(t) / static_cast<float>(rate);
                    float x = std::sin(static_cast<float>(kTau * v.phase));
                    if (v.square) x = x > 0.0f ? 0.6f : -0.6f;
                    s[v.from + i] += x * v.env(t / v.length) * v.gain;
                }
            }
            budget -= std::min(budget, stop - v.done);
            v.done = stop;
            if (v.done >= end) ++current;
        }
        return current >= voices.size();
    }
};

float Decay(float u, float k) { return std::exp(-k * u); }
// The level climbs to full over the first sixtieth of the voice, 2 ms for one of 0.12 s, so it
// does not start with a click, and then falls exponentially. With k = 4 about 2% is left at the
// end; a larger k dies away sooner.
std::function<float(float)> Pluck(float k) {
    return [k](float u) { return std::min(u * 60.0f, 1.0f) * Decay(u, k); };
}
std::function<float(float)> Fixed(float f) {
    return [f](float) { return f; };
}

// Starts a note every `step` seconds. The recipes here use a step shorter than the length, so
// neighbouring notes overlap: StageClearSFX starts its notes at 0, 0.1 and 0.2 s and each lasts
// 0.45 s.
void Notes(Clip& c, const std::vector<float>& freqs, float step, float length, float gain, bool square) {
    for (std::size_t i = 0; i < freqs.size(); ++i)
        c.Tone(step * static_cast<float>(i), length, Fixed(freqs[i]), Pluck(4.0f), gain, square);
}

// The feedback's cues: short, soft, each of its own colour, all below the game's loudest sounds.
Clip ComposeCue(const std::string& name, int rate) {
    if (name == "TapSFX") {  // a wooden tock
        Clip c(rate, 0.12f);
        // Slides from 780 Hz down to 492 Hz over its 0.12 s. A falling curve has to stay above
        // zero for the whole voice, so lengthening one means checking its slope.
        c.Tone(0.0f, 0.12f, [](float t) { return 780.0f - 2400.0f * t; }, Pluck(12.0f), 0.34f);
        c.Hiss(0.0f, 0.025f, 0.35f, Pluck(30.0f), 0.22f, 53u);
        return c;
    }
    if (name == "NotNowSFX") {  // two dull knocks, the second lower
        Clip c(rate, 0.24f);
        c.Tone(0.0f, 0.1f, Fixed(230.0f), Pluck(10.0f), 0.3f);
        c.Tone(0.12f, 0.12f, Fixed(172.0f), Pluck(10.0f), 0.3f);
        c.Hiss(0.0f, 0.03f, 0.85f, Pluck(25.0f), 0.18f, 57u);
        return c;
    }
    if (name == "HitSFX") {  // a short thump with a crack
        Clip c(rate, 0.12f);
        c.Hiss(0.0f, 0.07f, 0.55f, Pluck(20.0f), 0.5f, 61u);
        c.Tone(0.0f, 0.11f, [](float t) { return 240.0f - 1200.0f * t; }, Pluck(14.0f), 0.36f);
        return c;
    }
    if (name == "StageClearSFX") {  // a bright rising chime
        Clip c(rate, 0.75f);
        Notes(c, {784.0f, 1175.0f, 1568.0f}, 0.1f, 0.45f, 0.16f, false);
        c.Tone(0.2f, 0.55f, Fixed(2349.0f), Pluck(5.0f), 0.06f);
        return c;
    }
    if (name == "ConfettiSFX") {  // a pop, then sparkles
        Clip c(rate, 0.85f);
        c.Hiss(0.0f, 0.06f, 0.25f, Pluck(30.0f), 0.55f, 67u);
        const float at[] = {0.06f, 0.13f, 0.19f, 0.28f, 0.36f, 0.47f, 0.58f};
        const float pitch[] = {2093.0f, 2637.0f, 3136.0f, 2349.0f, 2794.0f, 3520.0f, 2637.0f};
        for (int i = 0; i < 7; ++i) c.Tone(at[i], 0.22f, Fixed(pitch[i]), Pluck(16.0f), 0.15f);
        return c;
    }
    // An unknown name gives a clip with no voices and no samples, which SoundMaker reports as done
    // on the first call.
    return Clip(rate, 0.0f);
}

Clip Compose(const std::string& name, int rate) {
    if (name == "BoomSFX") {
        Clip c(rate, 0.9f);
        c.Hiss(0.0f, 0.9f, 0.92f, Pluck(5.0f), 1.6f, 11u);
        c.Tone(0.0f, 0.7f, [](float t) { return 90.0f - 50.0f * t; }, Pluck(4.0f), 0.7f);
        return c;
    }
    if (name == "CastleDoorSFX") {
        Clip c(rate, 1.1f);
        // The pitch sinks from 140 Hz to about 104 Hz and wobbles by 6 Hz either way, roughly six
        // times a second. The thud below starts at 0.85 s, when this voice has almost faded out.
        c.Tone(0.0f, 0.9f, [](float t) { return 140.0f - 40.0f * t + 6.0f * std::sin(t * 40.0f); },
               [](float u) { return std::min(u * 8.0f, 1.0f) * (1.0f - u); }, 0.35f, true);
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
        c.Tone(0.84f, 0.36f, [](float t) { return 196.0f - 30.0f * t; }, Pluck(3.0f), 0.3f, true);
        return c;
    }
    if (name == "SubstackSFX") {
        Clip c(rate, 0.45f);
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
        // These frequencies are not whole multiples of one another, which makes the ring sound
        // like metal rather than a musical note.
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
        Clip c(rate, 0.12f * static_cast<float>(notes) + 0.2f);
        for (int i = 0; i < notes; ++i) {
            // Each note is 1.26 times the one before, about four semitones: 660, 832 and 1048 Hz.
            // Each also glides up by 225 Hz over its 0.25 s. The curve captures base by value
            // because it is called long after this loop has ended.
            float base = 660.0f * std::pow(1.26f, static_cast<float>(i));
            c.Tone(0.12f * static_cast<float>(i), 0.25f, [base](float t) { return base + 900.0f * t; },
                   Pluck(4.0f), 0.35f);
        }
        return c;
    }
    return ComposeCue(name, rate);
}

}  // namespace

// OpenAlAudio makes and uploads the sounds in this order. A name added here also needs a recipe in
// Compose or ComposeCue, or its clip comes out empty.
const std::vector<std::string>& GameSoundNames() {
    static const std::vector<std::string> names = {"BoomSFX",      "CastleDoorSFX", "ClickUISFX",
                                                   "CoinAddSFX",   "DefeatSFX",     "SubstackSFX",
                                                   "StoneSideSFX", "SwordSFX",      "VictorySFX",
                                                   "X1SFX",        "X2SFX",         "X3SFX",
                                                   "TapSFX",       "NotNowSFX",     "HitSFX",
                                                   "StageClearSFX", "ConfettiSFX"};
    return names;
}

// These names must also stand in GameSoundNames, since OpenAlAudio makes only the sounds listed
// there; a cue missing from it would have no buffer and stay silent.
const std::vector<std::string>& CueSoundNames() {
    static const std::vector<std::string> names = {"TapSFX", "NotNowSFX", "HitSFX", "StageClearSFX",
                                                   "ConfettiSFX"};
    return names;
}

struct SoundMaker::Work {
    Clip clip;
};

SoundMaker::SoundMaker(const std::string& name, int sampleRate)
    : work_(std::make_unique<Work>(Work{Compose(name, sampleRate)})) {
    clip_.name = name;
    clip_.sampleRate = sampleRate;
}

// Defaulted here, below the definition of Work, because unique_ptr needs the complete type to
// destroy it.
SoundMaker::~SoundMaker() = default;
SoundMaker::SoundMaker(SoundMaker&&) noexcept = default;
SoundMaker& SoundMaker::operator=(SoundMaker&&) noexcept = default;

// Once the clip is done work_ is null, so further calls return true and change nothing.
bool SoundMaker::Make(std::size_t samples) {
    if (!work_) return true;
    if (!work_->clip.Render(samples)) return false;
    const std::vector<float>& s = work_->clip.s;
    clip_.samples.reserve(s.size());
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // The peak is known only when every voice has been added, so scaling waits until now. A peak
    // of 1.5 gives a gain of 0.6 and a loudest sample of about 29490. Quieter clips are left as
    // they are, which keeps the loudness differences set by the recipes.
    float gain = peak > 0.9f ? 0.9f / peak : 1.0f;  // never clip
    for (float v : s) clip_.samples.push_back(static_cast<std::int16_t>(std::lround(v * gain * 32767.0f)));
    work_.reset();
    return true;
}

SoundClip SynthesizeSound(const std::string& name, int sampleRate) {
    SoundMaker maker(name, sampleRate);
    // The largest possible budget lets a fresh maker finish in a single call, so the loop body
    // does not run.
    while (!maker.Make(static_cast<std::size_t>(-1))) {
    }
    return maker.Take();
}

}  // namespace hexfront
