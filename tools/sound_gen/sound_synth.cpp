/*
 * Builds each clip by mixing layers into one buffer of silence. The Add functions sum into the
 * samples already there and stop at the buffer's end, so the length given to Silence fixes the
 * clip's length. Nothing here clamps the sum, so the gains of overlapping layers have to keep it
 * within -1 to 1. The noise seeds are fixed, so repeated runs give the same samples, which the
 * comparison with the shipped clips relies on.
 */
#include "tools/sound_gen/sound_synth.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace sound_gen {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// The length is cut to whole samples: 0.07 s at 22050 Hz gives 1543.
std::vector<float> Silence(double seconds) { return std::vector<float>(size_t(seconds * SampleRate), 0.f); }

// A decaying bell tone added at `at` seconds.
void AddTone(std::vector<float>& out, double at, double freq, double seconds, float gain, double decay) {
    const size_t begin = size_t(at * SampleRate);
    const size_t count = size_t(seconds * SampleRate);
    for (size_t i = 0; i < count && begin + i < out.size(); ++i) {
        const double t = double(i) / SampleRate;
        // Rises from zero over 5 ms, about 110 samples, because starting at full level would
        // click.
        const double attack = std::min(1.0, t / 0.005);
        const double env = attack * std::exp(-decay * t);
        const double wave = std::sin(kTau * freq * t) + 0.3 * std::sin(kTau * 2.0 * freq * t);
        out[begin + i] += float(gain * env * wave);
    }
}

// A soft note with a flat middle, for the music loops (ends at zero so loops join cleanly).
void AddNote(std::vector<float>& out, double at, double freq, double seconds, float gain) {
    const size_t begin = size_t(at * SampleRate);
    const size_t count = size_t(seconds * SampleRate);
    for (size_t i = 0; i < count && begin + i < out.size(); ++i) {
        const double t = double(i) / SampleRate;
        // The smallest term wins: a 20 ms rise, the flat middle at 1, then a 50 ms fall.
        const double env = std::min({1.0, t / 0.02, (seconds - t) / 0.05});
        const double wave = std::sin(kTau * freq * t) + 0.2 * std::sin(kTau * 3.0 * freq * t);
        out[begin + i] += float(gain * std::max(env, 0.0) * wave);
    }
}

void AddNoiseBurst(std::vector<float>& out, double at, double seconds, float gain, uint32_t seed) {
    const size_t begin = size_t(at * SampleRate);
    const size_t count = size_t(seconds * SampleRate);
    float low = 0.f;
    for (size_t i = 0; i < count && begin + i < out.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and are scaled to the range from -1 up to just below
        // 1.
        const float white = float(seed >> 8) / float(1u << 24) * 2.f - 1.f;
        low += 0.35f * (white - low);  // a touch of low-pass keeps it from hissing
        const double t = double(i) / SampleRate;
        out[begin + i] += float(gain * std::exp(-30.0 * t) * (white - low));
    }
}

// Equal temperament: 3 gives about 523.25 Hz, and -12 gives 220 Hz.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

engine::WavData Wav(std::vector<float> samples) { return {SampleRate, std::move(samples)}; }

engine::WavData Button() {
    auto s = Silence(0.07);
    AddTone(s, 0.0, 1400.0, 0.07, 0.5f, 70.0);
    AddNoiseBurst(s, 0.0, 0.01, 0.2f, 7);
    return Wav(std::move(s));
}

engine::WavData Clap() {
    auto s = Silence(0.35);
    // Three bursts 12 ms apart, each with its own seed so they do not repeat the same noise.
    for (int i = 0; i < 3; ++i) AddNoiseBurst(s, 0.012 * i, 0.25, 0.45f, 11u + uint32_t(i));
    return Wav(std::move(s));
}

engine::WavData WinChime() {
    auto s = Silence(0.9);
    const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    // Later notes are shortened by their delay so all end with the clip: the last starts at 0.24 s
    // and lasts 0.66 s.
    for (int i = 0; i < 4; ++i) AddTone(s, 0.08 * i, Note(notes[i]), 0.9 - 0.08 * i, 0.22f, 5.0);
    return Wav(std::move(s));
}

// Four bars of eighth notes over a bass line; the loop is exactly `bars` bars long.
engine::WavData Loop(const std::vector<int>& melody, const std::vector<int>& bass, double beat, float gain) {
    // The melody alone sets the length, and the bass is spread evenly over it: 16 steps of 0.25 s
    // make 4 s, so four bass notes get 1 s each.
    const double length = beat * double(melody.size());
    auto s = Silence(length);
    for (size_t i = 0; i < melody.size(); ++i)
        if (melody[i] > -100) AddNote(s, beat * double(i), Note(melody[i]), beat * 0.9, gain);
    const double bassBeat = length / double(bass.size());
    for (size_t i = 0; i < bass.size(); ++i)
        AddNote(s, bassBeat * double(i), Note(bass[i]), bassBeat * 0.95, gain * 0.8f);
    return Wav(std::move(s));
}

}  // namespace

std::vector<Clip> MakeAllClips() {
    // Lies below the -100 limit in Loop, so the step stays silent but still takes its beat.
    constexpr int rest = -1000;
    return {
        {"button.wav", Button()},
        {"clap.wav", Clap()},
        {"win.wav", WinChime()},
        {"main_intro_music.wav",
         Loop({3, 7, 10, 7, 5, 8, 12, 8, 3, 7, 10, 15, 14, 10, 7, rest}, {-21, -16, -19, -14}, 0.25, 0.12f)},
        {"in_game_music.wav",
         Loop({10, rest, 10, 12, 14, rest, 12, 10, 7, rest, 7, 10, 12, rest, 5, rest}, {-14, -14, -9, -11}, 0.2, 0.1f)},
        {"rewarded_loop.wav", Loop({15, 10, 7, 10, 15, 10, 8, 12}, {-9, -14}, 0.25, 0.1f)},
    };
}

}  // namespace sound_gen
