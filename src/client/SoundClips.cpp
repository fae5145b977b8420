#include "client/SoundClips.h"

#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace client {

namespace {

constexpr float twoPi = 2 * std::numbers::pi_v<float>;
constexpr double twoPiPrecise = 2 * std::numbers::pi;

// Writes into a clip of a fixed length; every voice adds itself in.
class Synth {
public:
    Synth(int rate, float seconds) : sampleRate(rate), samples(size_t(float(rate) * seconds), 0.0f) {}

    // A tone gliding from startHz to endHz, shaped by a linear attack and an exponential decay.
    void Tone(float start, float length, float startHz, float endHz, float amplitude, float attack, float decay,
              float overtone = 0) {
        double phase = 0;
        ForEach(start, length, [&](size_t i, float t) {
            float hz = startHz + (endHz - startHz) * (t / length);
            phase += double(twoPi * hz) / sampleRate;
            float wave = std::sin(float(phase)) + overtone * std::sin(float(3 * phase)) / 3;
            samples[i] += wave * amplitude * Envelope(t, attack, decay);
        });
    }

    // Filtered white noise; smoothing near 1 keeps only the low end.
    void Noise(float start, float length, float amplitude, float attack, float decay, float smoothing,
               unsigned seed) {
        std::minstd_rand random(seed);
        std::uniform_real_distribution<float> white(-1, 1);
        float low = 0;
        ForEach(start, length, [&](size_t i, float t) {
            low += (1 - smoothing) * (white(random) - low);
            samples[i] += low * amplitude * Envelope(t, attack, decay);
        });
    }

    std::vector<float> Finish() {
        for (float& sample : samples) sample = std::tanh(sample);   // keeps stacked voices inside -1..1
        return std::move(samples);
    }

    int sampleRate;
    std::vector<float> samples;

private:
    static float Envelope(float t, float attack, float decay) {
        float rise = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
        return rise * std::exp(-t / decay);
    }

    template <class Visit> void ForEach(float start, float length, Visit visit) {
        size_t first = size_t(start * float(sampleRate));
        size_t count = size_t(length * float(sampleRate));
        for (size_t n = 0; n < count && first + n < samples.size(); ++n) visit(first + n, float(n) / float(sampleRate));
    }
};

std::vector<float> Stack(int rate) {
    Synth synth(rate, 0.12f);
    synth.Tone(0, 0.12f, 430, 780, 0.55f, 0.002f, 0.028f, 0.4f);
    synth.Noise(0, 0.01f, 0.15f, 0.0005f, 0.004f, 0.3f, 11);
    return synth.Finish();
}

// Two quick strikes of a small bell: inharmonic partials that fade at their own pace.
std::vector<float> Ring(int rate) {
    Synth synth(rate, 0.9f);
    for (float strike : {0.0f, 0.09f})
        for (auto [ratio, amplitude, decay] : {std::array{1.0f, 0.32f, 0.28f}, std::array{2.0f, 0.16f, 0.18f},
                                               std::array{2.76f, 0.1f, 0.12f}, std::array{5.4f, 0.04f, 0.06f}})
            synth.Tone(strike, 0.8f, 1568 * ratio, 1568 * ratio, amplitude, 0.001f, decay);
    return synth.Finish();
}

std::vector<float> Payment(int rate) {
    Synth synth(rate, 0.32f);
    synth.Tone(0, 0.08f, 988, 988, 0.35f, 0.002f, 0.05f, 0.6f);
    synth.Tone(0.07f, 0.25f, 1319, 1319, 0.4f, 0.002f, 0.08f, 0.6f);
    return synth.Finish();
}

std::vector<float> Unlock(int rate) {
    Synth synth(rate, 0.9f);
    const std::array<float, 4> notes{523.25f, 659.25f, 783.99f, 1046.5f};
    for (size_t i = 0; i < notes.size(); ++i)
        synth.Tone(0.07f * float(i), 0.6f, notes[i], notes[i], 0.3f, 0.004f, 0.18f, 0.5f);
    synth.Noise(0.2f, 0.5f, 0.05f, 0.05f, 0.15f, 0.05f, 23);
    return synth.Finish();
}

// The drawer's clack, then the register's bell.
std::vector<float> Cash(int rate) {
    Synth synth(rate, 0.7f);
    synth.Noise(0, 0.04f, 0.5f, 0.001f, 0.012f, 0.5f, 37);
    synth.Tone(0.04f, 0.6f, 2093, 2093, 0.28f, 0.001f, 0.2f);
    synth.Tone(0.04f, 0.6f, 2637, 2637, 0.2f, 0.001f, 0.16f);
    synth.Tone(0.04f, 0.3f, 5274, 5274, 0.05f, 0.001f, 0.05f);
    return synth.Finish();
}

// A dull thud of the bin, then a rattle of what fell in.
std::vector<float> Garbage(int rate) {
    Synth synth(rate, 0.45f);
    synth.Tone(0, 0.2f, 95, 48, 0.7f, 0.003f, 0.07f);
    synth.Noise(0, 0.3f, 0.45f, 0.002f, 0.09f, 0.85f, 41);
    for (float hit : {0.06f, 0.13f, 0.21f}) synth.Noise(hit, 0.05f, 0.25f, 0.001f, 0.015f, 0.4f, unsigned(hit * 1000));
    return synth.Finish();
}

// A soft chord that breathes, over a low murmur. Every frequency makes whole cycles over the loop and
// the murmur's tail is faded into its head, so the loop has no seam.
std::vector<float> Ambient(int rate) {
    constexpr float loopSeconds = 8, fadeSeconds = 0.5f;
    Synth synth(rate, loopSeconds + fadeSeconds);
    synth.Noise(0, loopSeconds + fadeSeconds, 0.5f, 0, 1e9f, 0.985f, 53);
    const size_t loopLength = size_t(float(rate) * loopSeconds), fadeLength = size_t(float(rate) * fadeSeconds);
    std::vector<float> loop(loopLength);
    for (size_t i = 0; i < loopLength; ++i) {
        float mix = i < fadeLength ? float(i) / float(fadeLength) : 1.0f;
        float murmur = synth.samples[i] * mix + (i < fadeLength ? synth.samples[loopLength + i] * (1 - mix) : 0);
        double t = double(i) / rate;
        double chord = 0;
        for (auto [hz, breathHz, amplitude] : {std::array{110.0, 0.125, 0.05}, std::array{164.875, 0.25, 0.035},
                                               std::array{220.0, 0.375, 0.03}, std::array{277.25, 0.125, 0.02}})
            chord += amplitude * (0.6 + 0.4 * std::sin(twoPiPrecise * breathHz * t)) * std::sin(twoPiPrecise * hz * t);
        loop[i] = float(chord) + murmur * 0.6f;
    }
    return loop;
}

// A quiet rounded pop, for the sounds the game names that have no voice of their own.
std::vector<float> Soft(int rate) {
    Synth synth(rate, 0.16f);
    synth.Tone(0, 0.16f, 620, 520, 0.4f, 0.004f, 0.035f);
    return synth.Finish();
}

using Builder = std::vector<float> (*)(int);
constexpr std::array<std::string_view, 8> names{"stack", "ring", "payment", "unlock", "cash", "garbage", "ambient", "soft"};
constexpr std::array<Builder, 8> builders{Stack, Ring, Payment, Unlock, Cash, Garbage, Ambient, Soft};

}  // namespace

std::span<const std::string_view> SoundClipNames() { return names; }

std::vector<float> SynthesizeClip(std::string_view name, int sampleRate) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return builders[i](sampleRate);
    return {};
}

}  // namespace client
