// Synthesizes the game's sound effects and writes them as WAV files.
//
//   soundgen [assets-folder]
//
// Writes <assets>/Sounds/<clip>.wav (16-bit mono, 44.1 kHz) for every clip of
// the audio manager. The sounds are built from soft sine and triangle tones
// with envelopes, bell partials and filtered noise, so nothing is sampled and
// every run gives the same files. Looping clips fold their tails back onto
// their start so that they repeat without a seam.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Turns a table of recipes into WAV files. Each recipe builds one sample buffer by mixing tones
// and filtered noise into it, levels it, and hands it back to be written out. Layers are added on
// top of each other at their own start times, so a recipe can overlap them freely and their sum
// may exceed full scale until the final levelling. That levelling must come last and run once per
// clip, after every layer and before saving. Recipes run only when the main loop calls them, so
// one buffer is built and saved before the next is begun.
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
// Noise above this is hiss, not air.
constexpr double kMaxNoiseHz = 5000.0;

enum class Wave { Sine, Triangle, Soft };  // Soft: sine with a little second harmonic

// Takes a running phase in radians, and each shape stays within -1 to 1. The triangle comes from
// asin undoing sin, which gives straight ramps between -pi/2 and pi/2 that 2/pi scales to full
// range.
double Osc(Wave w, double phase) {
    double s = std::sin(phase);
    switch (w) {
    case Wave::Sine: return s;
    case Wave::Triangle: return 2.0 / kPi * std::asin(s);
    case Wave::Soft: return 0.85 * s + 0.15 * std::sin(2.0 * phase);
    }
    // The three enumerators have all returned by now; any other value falls back to a plain sine.
    return s;
}

// Equal temperament: each semitone multiplies the frequency by the twelfth root of 2. C5 is 3, so
// 440 * 2^(3/12) is about 523.3 Hz. Adding 12 to a note doubles its frequency, which recipes use
// to go past the named notes.
double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Semitones from A4 of some notes used below.
constexpr int C4 = -9, D4 = -7, E4 = -5, G4 = -2, A4 = 0, B4 = 2, C5 = 3, D5 = 5, E5 = 7, G5 = 10,
              A5 = 12, B5 = 14, C6 = 15, D6 = 17, E6 = 19, G6 = 22, A3 = -12, E3 = -17;

// Holds one sound as doubles so that layers can be summed without clipping or rounding until they
// are saved. The length is fixed at construction; for sound running past it, the loop flag decides
// between dropping it and carrying it over.
class Clip {
public:
    explicit Clip(double seconds, bool loop = false)
        : samples_(static_cast<size_t>(seconds * kRate), 0.0), loop_(loop) {}

    size_t Size() const { return samples_.size(); }

    // A tone from `start` lasting `length` seconds, gliding from f0 to f1, with a
    // short attack and an exponential decay (`decay` is the time to fall to 1/e).
    void Tone(double start, double length, double f0, double f1, double gain, double attack, double decay,
              Wave wave = Wave::Sine, double vibratoHz = 0, double vibratoDepth = 0) {
        // Phase is accumulated step by step because the frequency changes during the tone.
        // Computing it as frequency times time would bend the pitch away from the requested glide.
        double phase = 0;
        size_t s0 = static_cast<size_t>(start * kRate);
        size_t n = static_cast<size_t>(length * kRate);
        for (size_t i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / kRate;
            double k = t / length;
            // The glide is even in pitch, not in Hz: from 300 to 1200 it passes 600 halfway, one
            // octave in each half. Both frequencies must be positive, or the ratio and its power
            // have no usable value.
            double f = f0 * std::pow(f1 / f0, k);
            // Depth is a fraction of the current frequency, so 0.004 sways the pitch by 0.4
            // percent either way wherever the glide has got to.
            if (vibratoHz > 0) f *= 1.0 + vibratoDepth * std::sin(2.0 * kPi * vibratoHz * t);
            phase += 2.0 * kPi * f / kRate;
            // The decay runs from the first sample, not from the end of the attack, so the
            // envelope peaks a little below 1. With an attack of 0.15 and a decay of 0.5 it
            // reaches about 0.74.
            double env = std::min(1.0, t / attack) * std::exp(-t / decay);
            env *= std::min(1.0, (length - t) / 0.004);  // never end on a jump
            Add(s0 + i, gain * env * Osc(wave, phase));
        }
    }

    // A bell: a few inharmonic partials that die away faster the higher they are.
    void Bell(double start, double hz, double gain, double decay = 0.45) {
        // The fundamental comes first. Frequency ratios, gains and the loop count go together, so
        // a new partial needs an entry in both arrays and a higher count.
        const double ratios[] = {1.0, 2.0, 2.76, 4.07};
        const double gains[] = {1.0, 0.35, 0.22, 0.10};
        for (size_t p = 0; p < 4; ++p) {
            // With the default decay of 0.45 the fundamental falls to 1/e in 0.45 s, but the
            // fourth partial in 0.45 / 3.7, about 0.12 s. The bell therefore starts bright and
            // ends almost as a pure tone.
            double d = decay / (1.0 + p * 0.9);
            // Six decay times bring a partial down to about 0.25 percent, so little is lost by
            // stopping there. The 2.5 s cap shortens long ones: a decay of 0.45 would ask for 2.7
            // s.
            Tone(start, std::min(d * 6.0, 2.5), hz * ratios[p], hz * ratios[p], gain * gains[p], 0.002, d);
        }
    }

    // Noise through a two-pole low-pass whose cutoff moves from c0 to c1 Hz, less
    // its own rumble, with a rise and fall envelope peaking at `peak` (0..1 of
    // the length): a soft "shh" rather than a hiss.
    void Whoosh(double start, double length, double c0, double c1, double gain, double peak = 0.5,
                uint32_t seed = 1) {
        // The standard fixes the exact output of mt19937 for a seed, and the raw values are scaled
        // by hand below. The library's distributions may differ between implementations, which
        // would change the files.
        std::mt19937 rng(seed);
        double low1 = 0, low2 = 0, rumble = 0;
        size_t s0 = static_cast<size_t>(start * kRate);
        size_t n = static_cast<size_t>(length * kRate);
        for (size_t i = 0; i < n; ++i) {
            double k = static_cast<double>(i) / static_cast<double>(n);
            // A sweep that goes above the limit stays there for the rest of its length. From 3000
            // to 9000 Hz it reaches 5000 Hz after about 46 percent of the time and then holds.
            double cutoff = std::min(c0 * std::pow(c1 / c0, k), kMaxNoiseHz);
            // Smoothing factor of a one-pole low-pass, recomputed for each sample because the
            // cutoff moves. It lies between 0 and 1, so the filter can't run away; at 5000 Hz it
            // is about 0.51.
            double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
            double b = 1.0 - std::exp(-2.0 * kPi * cutoff / 6.0 / kRate);
            // Maps the generator's full 32-bit range onto -1 to 1.
            double white = static_cast<double>(rng()) / 4294967295.0 * 2.0 - 1.0;
            low1 += a * (white - low1);
            low2 += a * (low1 - low2);
            // A slower low-pass at a sixth of the cutoff follows the deep part of the noise.
            // Subtracting it below leaves a band that moves along with the cutoff.
            rumble += b * (low2 - rumble);
            // A quarter sine up to the peak and a quarter cosine after it meet at 1. Squaring the
            // result makes the slope level at the start, the peak and the end, so the noise has no
            // audible corner.
            double env = k < peak ? std::sin(0.5 * kPi * k / peak)
                                  : std::cos(0.5 * kPi * (k - peak) / (1.0 - peak));
            Add(s0 + i, gain * env * env * (low2 - rumble) * 4.0);
        }
    }

    // A soft pop: a fast downward (or upward) pitch sweep with a very short decay.
    void Pop(double start, double f0, double f1, double gain, double length = 0.06) {
        // A decay of a third of the length leaves about 5 percent at the end, which the closing
        // ramp in Tone takes to zero.
        Tone(start, length, f0, f1, gain, 0.0015, length / 3.0, Wave::Sine);
    }

    // Scales the clip so that its loudest sample is `peak`, folds a loop's tail
    // and fades the ends of a one-shot over a few milliseconds.
    void Finish(double peak) {
        // Folding comes before the peak is measured, because the added tail can raise the loudest
        // sample. The tail isn't cleared afterwards, so a second call would add it again.
        if (loop_ && tail_.size() > 0) {
            // The modulo lets a tail longer than the clip wrap round as many times as it needs.
            for (size_t i = 0; i < tail_.size(); ++i) samples_[i % samples_.size()] += tail_[i];
        }
        double m = 0;
        for (double s : samples_) m = std::max(m, std::fabs(s));
        // A silent clip has no peak to divide by and is left as it is.
        if (m > 0) for (double& s : samples_) s *= peak / m;
        if (!loop_) {
            // 3 ms is 132 samples. The limit of half the clip keeps the two fades from overlapping
            // in very short ones. Loops skip this, since a fade would leave a dip at each repeat.
            // The fade follows the scaling, so a sound that is loudest in its first few
            // milliseconds ends up below the requested peak.
            size_t fade = std::min(samples_.size() / 2, static_cast<size_t>(0.003 * kRate));
            for (size_t i = 0; i < fade; ++i) {
                double g = static_cast<double>(i) / static_cast<double>(fade);
                samples_[i] *= g;
                samples_[samples_.size() - 1 - i] *= g;
            }
        }
    }

    bool Save(const std::filesystem::path& path) const {
        std::ofstream f(path, std::ios::binary);
        // Bytes are written one by one, lowest first, as WAV requires, so the result doesn't
        // depend on the byte order of the machine.
        auto u32 = [&](uint32_t v) { f.put(char(v & 0xff)).put(char((v >> 8) & 0xff)).put(char((v >> 16) & 0xff)).put(char(v >> 24)); };
        auto u16 = [&](uint16_t v) { f.put(char(v & 0xff)).put(char(v >> 8)); };
        uint32_t bytes = static_cast<uint32_t>(samples_.size() * 2);
        // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and
        // 8 for the data header make 36. A one second clip has 88200 data bytes and stores 88236.
        f.write("RIFF", 4); u32(36 + bytes); f.write("WAVE", 4);
        // In order: chunk size, PCM, one channel, sample rate, bytes per second, bytes per sample
        // frame and bits per sample. Changing the channels or the sample width means changing
        // several of these together.
        f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
        f.write("data", 4); u32(bytes);
        for (double s : samples_) {
            // Clamping comes first so that a value above 1 flattens instead of wrapping to the
            // opposite sign. Scaling by 32767 keeps both directions equal, so -32768 is never
            // written.
            long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
            u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
        }
        // A stream that failed to open stays failed through all the writes, so this test covers
        // opening too.
        return static_cast<bool>(f);
    }

private:
    // Every layer ends up here and is added to what is already there. Past the end, a one-shot
    // drops the sample, which is how a bell longer than its clip gets cut, while a loop keeps it
    // for Finish.
    void Add(size_t i, double v) {
        if (i < samples_.size()) {
            samples_[i] += v;
        } else if (loop_) {
            size_t j = i - samples_.size();
            if (j >= tail_.size()) tail_.resize(j + 1, 0.0);
            tail_[j] += v;
        }
    }

    std::vector<double> samples_;
    // What a loop produced beyond its end; index 0 is the first sample after the last one in
    // samples_.
    std::vector<double> tail_;
    bool loop_;
};

// The name becomes the file name without its extension. The function builds the clip anew at each
// call.
struct Sound {
    std::string name;
    std::function<Clip()> make;
};

// The value given to Finish sets how loud each clip is against the others, from 0.22 for the
// frequent selectionUpdate to 0.62 for the big fanfares. Gains inside a recipe only balance its
// own layers. Whoosh seeds differ so that no two clips share the same noise.
std::vector<Sound> Sounds() {
    std::vector<Sound> s;
    s.push_back({"click", [] {
        Clip c(0.07);
        c.Pop(0, 1400, 700, 1.0, 0.05);
        c.Finish(0.45);
        return c;
    }});
    s.push_back({"dialogShow", [] {
        Clip c(0.32);
        c.Whoosh(0, 0.26, 500, 4000, 0.8, 0.7, 11);
        c.Pop(0.2, 500, 900, 0.5, 0.08);
        c.Finish(0.45);
        return c;
    }});
    s.push_back({"dialogHide", [] {
        Clip c(0.28);
        c.Whoosh(0, 0.24, 3500, 400, 0.8, 0.3, 12);
        c.Pop(0.02, 800, 450, 0.35, 0.07);
        c.Finish(0.4);
        return c;
    }});
    s.push_back({"puzzleStart", [] {
        Clip c(0.9);
        c.Bell(0.00, NoteHz(C5), 0.8);
        c.Bell(0.11, NoteHz(E5), 0.8);
        c.Bell(0.22, NoteHz(G5), 0.9, 0.6);
        c.Finish(0.6);
        return c;
    }});
    s.push_back({"puzzleComplete", [] {
        Clip c(1.8);
        const int notes[] = {C5, E5, G5, C6};
        for (int i = 0; i < 4; ++i) c.Bell(i * 0.1, NoteHz(notes[i]), 0.7, 0.5);
        // The held chord enters at 0.42, just after the fourth bell at 0.3, and ends at 1.77,
        // inside the 1.8 s clip.
        for (int n : {C5, E5, G5, C6}) c.Tone(0.42, 1.35, NoteHz(n), NoteHz(n), 0.22, 0.02, 0.5, Wave::Triangle);
        c.Bell(0.42, NoteHz(E6), 0.35, 0.7);
        c.Finish(0.62);
        return c;
    }});
    s.push_back({"puzzleCancel", [] {
        Clip c(0.5);
        c.Tone(0.0, 0.22, NoteHz(G4), NoteHz(G4), 0.7, 0.005, 0.12, Wave::Triangle);
        c.Tone(0.14, 0.34, NoteHz(C4), NoteHz(C4) * 0.98, 0.7, 0.005, 0.16, Wave::Triangle);
        c.Finish(0.45);
        return c;
    }});
    s.push_back({"selectionStart", [] {
        Clip c(0.09);
        c.Tone(0, 0.08, 700, 820, 1.0, 0.002, 0.025, Wave::Soft);
        c.Finish(0.35);
        return c;
    }});
    s.push_back({"selectionUpdate", [] {
        Clip c(0.04);
        c.Tone(0, 0.035, 1650, 1550, 1.0, 0.001, 0.009, Wave::Sine);
        c.Finish(0.22);
        return c;
    }});
    // Consecutive finds climb a pentatonic scale, then start again.
    const int correct[] = {C5, D5, E5, G5, A5, C6};
    for (int i = 0; i < 6; ++i) {
        int note = correct[i];
        // The note is captured by value because the recipe runs after this loop and function have
        // ended. File names count from 1 while the array counts from 0.
        s.push_back({"selectionCorrect" + std::to_string(i + 1), [note] {
            Clip c(0.6);
            c.Bell(0, NoteHz(note), 0.8, 0.32);
            c.Bell(0.06, NoteHz(note + 12), 0.35, 0.25);
            c.Finish(0.55);
            return c;
        }});
    }
    s.push_back({"selectionWrong", [] {
        Clip c(0.3);
        c.Tone(0, 0.13, 330, 260, 0.8, 0.004, 0.06, Wave::Triangle);
        c.Tone(0.11, 0.18, 250, 190, 0.8, 0.004, 0.07, Wave::Triangle);
        c.Finish(0.4);
        return c;
    }});
    s.push_back({"selectionCorrectOpponent", [] {
        Clip c(0.45);
        c.Bell(0, NoteHz(E4), 0.8, 0.25);
        c.Bell(0.07, NoteHz(A4), 0.6, 0.25);
        c.Finish(0.42);
        return c;
    }});
    s.push_back({"highlighter", [] {
        Clip c(0.75);
        c.Whoosh(0, 0.32, 1200, 5000, 0.7, 0.6, 21);
        c.Tone(0.05, 0.5, 900, 2400, 0.25, 0.05, 0.22, Wave::Sine);
        c.Bell(0.3, NoteHz(E6), 0.35, 0.3);
        c.Bell(0.38, NoteHz(G6), 0.25, 0.3);
        c.Finish(0.5);
        return c;
    }});
    s.push_back({"cheer", [] {
        Clip c(1.4);
        const int run[] = {C5, E5, G5, C6, E6, G6};
        for (int i = 0; i < 6; ++i) c.Bell(i * 0.07, NoteHz(run[i]), 0.6, 0.4);
        c.Whoosh(0.3, 0.9, 3000, 9000, 0.25, 0.2, 22);
        for (int n : {C5, G5, E6}) c.Tone(0.45, 0.9, NoteHz(n), NoteHz(n), 0.18, 0.03, 0.35, Wave::Soft, 5.5, 0.004);
        c.Finish(0.6);
        return c;
    }});
    s.push_back({"keySparkle", [] {
        Clip c(0.9);
        std::mt19937 rng(31);
        const int glitter[] = {E6, G6, A5 + 12, C6 + 12, D6 + 12};
        // The fixed seed picks the same notes every time. Gain falls from 0.4 to 0.2 over the nine
        // bells, so the sparkle thins out; more bells would need a smaller step to stay above
        // zero.
        for (int i = 0; i < 9; ++i) c.Bell(i * 0.055, NoteHz(glitter[rng() % 5]), 0.4 - i * 0.025, 0.18);
        c.Finish(0.45);
        return c;
    }});
    s.push_back({"chestShine", [] {
        Clip c(1.3);
        for (int n : {C5, E5, G5, B5}) c.Tone(0.0, 1.25, NoteHz(n), NoteHz(n), 0.2, 0.15, 0.5, Wave::Sine, 7.0, 0.003);
        c.Whoosh(0.0, 1.0, 4000, 9000, 0.18, 0.3, 32);
        for (int i = 0; i < 5; ++i) c.Bell(0.1 + i * 0.12, NoteHz(i % 2 ? E6 : G6), 0.2, 0.2);
        c.Finish(0.5);
        return c;
    }});
    s.push_back({"toastShow", [] {
        Clip c(0.3);
        c.Pop(0, 600, 1000, 0.7, 0.07);
        c.Bell(0.06, NoteHz(A5), 0.45, 0.15);
        c.Finish(0.4);
        return c;
    }});
    s.push_back({"sideMenuShow", [] {
        Clip c(0.22);
        c.Whoosh(0, 0.2, 600, 3200, 0.8, 0.65, 41);
        c.Finish(0.35);
        return c;
    }});
    s.push_back({"sideMenuHide", [] {
        Clip c(0.22);
        // Mirrors sideMenuShow: the cutoff sweeps the other way and the peak moves from 0.65 to
        // 0.35.
        c.Whoosh(0, 0.2, 3200, 600, 0.8, 0.35, 42);
        c.Finish(0.35);
        return c;
    }});
    s.push_back({"clockCountdown", [] {
        Clip c(1.0, true);  // tick at 0 s, tock at 0.5 s
        c.Tone(0.0, 0.06, 1250, 1150, 1.0, 0.001, 0.015, Wave::Triangle);
        c.Tone(0.5, 0.06, 950, 880, 0.9, 0.001, 0.015, Wave::Triangle);
        c.Finish(0.45);
        return c;
    }});
    s.push_back({"challengeButtonCommon", [] {
        Clip c(0.7);
        c.Bell(0, NoteHz(G5), 0.8, 0.35);
        c.Finish(0.5);
        return c;
    }});
    s.push_back({"challengeButtonRare", [] {
        Clip c(0.9);
        c.Bell(0, NoteHz(E5), 0.7, 0.4);
        c.Bell(0.1, NoteHz(B5), 0.7, 0.45);
        c.Whoosh(0.05, 0.5, 3000, 7000, 0.12, 0.3, 51);
        c.Finish(0.55);
        return c;
    }});
    s.push_back({"challengeButtonLegendary", [] {
        Clip c(1.6);
        const int run[] = {G4, C5, E5, G5, C6};
        for (int i = 0; i < 5; ++i) c.Bell(i * 0.08, NoteHz(run[i]), 0.6, 0.5);
        for (int n : {C5, E5, G5, C6}) c.Tone(0.35, 1.2, NoteHz(n), NoteHz(n), 0.16, 0.05, 0.45, Wave::Soft, 6.0, 0.004);
        c.Whoosh(0.3, 1.0, 3000, 10000, 0.2, 0.25, 52);
        c.Finish(0.62);
        return c;
    }});
    s.push_back({"challengeSpin", [] {
        Clip c(1.0, true);  // twelve soft ratchet ticks a second
        // Ticks start at 1500, 1620 and 1740 Hz in turn. Twelve is a multiple of three, so the
        // pattern carries on unbroken when the clip repeats. The last tick starts at 11/12 s, one
        // even step before the restart.
        for (int i = 0; i < 12; ++i) c.Tone(i / 12.0, 0.035, 1500 + (i % 3) * 120, 1100, 1.0, 0.001, 0.008, Wave::Sine);
        c.Finish(0.3);
        return c;
    }});
    s.push_back({"findingOpponent", [] {
        Clip c(2.0, true);  // a gentle sonar ping every second
        for (int i = 0; i < 2; ++i) {
            c.Tone(i * 1.0, 0.9, NoteHz(E5), NoteHz(E5), 0.7, 0.01, 0.22, Wave::Sine);
            c.Tone(i * 1.0, 0.9, NoteHz(E5) * 2.0, NoteHz(E5) * 2.0, 0.15, 0.01, 0.12, Wave::Sine);
        }
        c.Finish(0.4);
        return c;
    }});
    s.push_back({"opponentFound", [] {
        Clip c(0.8);
        c.Tone(0, 0.12, NoteHz(G5), NoteHz(G5), 0.6, 0.004, 0.06, Wave::Triangle);
        c.Tone(0.1, 0.2, NoteHz(C6), NoteHz(C6), 0.6, 0.004, 0.09, Wave::Triangle);
        c.Bell(0.2, NoteHz(E6), 0.5, 0.35);
        c.Finish(0.55);
        return c;
    }});
    s.push_back({"matchWin", [] {
        Clip c(2.0);
        const int fanfare[] = {C5, E5, G5};
        // The third note starts at 0.26 and lasts 0.16, so it ends at 0.42, exactly where the
        // chord, bell and whoosh enter.
        for (int i = 0; i < 3; ++i) c.Tone(i * 0.13, 0.16, NoteHz(fanfare[i]), NoteHz(fanfare[i]), 0.55, 0.005, 0.12, Wave::Triangle);
        for (int n : {C5, E5, G5, C6}) c.Tone(0.42, 1.5, NoteHz(n), NoteHz(n), 0.22, 0.01, 0.6, Wave::Triangle, 5.0, 0.003);
        c.Bell(0.42, NoteHz(C6) * 2, 0.3, 0.6);
        c.Whoosh(0.42, 1.0, 4000, 9000, 0.15, 0.15, 61);
        c.Finish(0.62);
        return c;
    }});
    s.push_back({"matchLose", [] {
        Clip c(1.5);
        const int fall[] = {E4, D4, C4};
        for (int i = 0; i < 3; ++i) c.Tone(i * 0.22, 0.3, NoteHz(fall[i]), NoteHz(fall[i]), 0.6, 0.01, 0.18, Wave::Soft);
        // Enters at 0.66, the next step of the 0.22 s rhythm above. Both low notes sink by the
        // same 3 percent, which keeps the interval between them.
        c.Tone(0.66, 0.8, NoteHz(A3), NoteHz(A3) * 0.97, 0.6, 0.01, 0.35, Wave::Soft, 4.0, 0.006);
        c.Tone(0.66, 0.8, NoteHz(E3), NoteHz(E3) * 0.97, 0.3, 0.01, 0.35, Wave::Soft);
        c.Finish(0.5);
        return c;
    }});
    s.push_back({"playerCardBubble", [] {
        Clip c(0.12);
        c.Tone(0, 0.1, 380, 950, 1.0, 0.002, 0.03, Wave::Sine);
        c.Finish(0.42);
        return c;
    }});
    s.push_back({"xpCounter", [] {
        Clip c(0.5, true);  // twenty soft ticks a second
        // Ten ticks 0.05 s apart fill the 0.5 s clip exactly, so the spacing stays even across the
        // repeat. Changing the count or the step means changing the length too.
        for (int i = 0; i < 10; ++i) c.Tone(i * 0.05, 0.03, 1900, 1800, 1.0, 0.001, 0.007, Wave::Sine);
        c.Finish(0.25);
        return c;
    }});
    s.push_back({"xpLevelUp", [] {
        Clip c(1.6);
        c.Tone(0, 0.45, 300, 1200, 0.35, 0.02, 0.3, Wave::Soft);
        const int run[] = {C5, E5, G5, C6, E6};
        for (int i = 0; i < 5; ++i) c.Bell(0.3 + i * 0.08, NoteHz(run[i]), 0.55, 0.45);
        c.Whoosh(0.6, 0.9, 4000, 10000, 0.15, 0.2, 71);
        c.Finish(0.6);
        return c;
    }});
    // The five emoji a match lets players send, each with its own playful sound.
    s.push_back({"emoji1", [] {  // boing
        Clip c(0.5);
        c.Tone(0, 0.45, 520, 180, 0.8, 0.003, 0.18, Wave::Sine, 14.0, 0.06);
        c.Finish(0.45);
        return c;
    }});
    s.push_back({"emoji2", [] {  // pop pop
        Clip c(0.25);
        c.Pop(0, 500, 1100, 0.8, 0.06);
        c.Pop(0.1, 650, 1400, 0.8, 0.06);
        c.Finish(0.42);
        return c;
    }});
    s.push_back({"emoji3", [] {  // giggle: three bouncing blips
        Clip c(0.45);
        for (int i = 0; i < 3; ++i) c.Tone(i * 0.11, 0.09, 900 - i * 60, 700 - i * 60, 0.7, 0.004, 0.04, Wave::Soft);
        c.Finish(0.42);
        return c;
    }});
    s.push_back({"emoji4", [] {  // chirp trill
        Clip c(0.4);
        c.Tone(0, 0.35, 1800, 2600, 0.6, 0.01, 0.15, Wave::Sine, 22.0, 0.05);
        c.Finish(0.38);
        return c;
    }});
    s.push_back({"emoji5", [] {  // little ta-da
        Clip c(0.8);
        c.Tone(0, 0.1, NoteHz(G5), NoteHz(G5), 0.6, 0.004, 0.05, Wave::Triangle);
        c.Tone(0.09, 0.6, NoteHz(C6), NoteHz(C6), 0.6, 0.004, 0.25, Wave::Triangle, 6.0, 0.004);
        c.Bell(0.09, NoteHz(E6), 0.3, 0.3);
        c.Finish(0.5);
        return c;
    }});
    return s;
}

}  // namespace

// Stops at the first clip that can't be written and returns 1; files written before it stay in
// place. Existing clips of the same name are overwritten.
int main(int argc, char** argv) {
    std::filesystem::path assets = argc > 1 ? argv[1] : TESSARINE_SOURCE_ASSETS;
    std::filesystem::path dir = assets / "Sounds";
    std::error_code ec;
    // Missing parent folders are created as well, and a folder that already exists isn't an error.
    // Passing ec reports a failure through it instead of an exception.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    int count = 0;
    for (const Sound& sound : Sounds()) {
        std::filesystem::path path = dir / (sound.name + ".wav");
        if (!sound.make().Save(path)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
            return 1;
        }
        ++count;
    }
    std::printf("soundgen: wrote %d clips to %s\n", count, dir.string().c_str());
    return 0;
}
