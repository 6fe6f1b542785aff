/*
 * Builds the game's sounds from sums of sine waves. Each recipe describes notes, Render adds them
 * to a canvas of samples, and Finish scales the canvas to a peak and turns it into a clip. The
 * music also passes its melodic layer through Echo before mixing it in, and uses circular canvases
 * so that tails running past the end are heard at the start of the loop.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioLibrary.h"

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRate = Synth::kSampleRate;

struct Partial {
    double ratio = 1;  // of the note's frequency
    double amp = 1;
    double decay = 0;  // time constant in seconds; 0 = sustained
};

struct Note {
    double freq = 440;
    double start = 0;  // seconds
    double attack = 0.005;
    double hold = 0;  // after the attack, before the release
    double release = 0.2;
    double gain = 1;
    double pan = 0;     // -1 left .. 1 right
    double detune = 0;  // cents between the two channels
    std::vector<Partial> partials;
};

// Interleaved samples; a circular canvas wraps note tails round to its start.
struct Canvas {
    int channels = 1;
    size_t frames = 0;
    bool circular = false;
    std::vector<float> data;

    // frames is declared before data, so it is already set when data's size is computed from it.
    Canvas(int ch, double seconds, bool wrap)
        : channels(ch),
          frames(static_cast<size_t>(seconds * kRate)),
          circular(wrap),
          data(frames * static_cast<size_t>(ch), 0.0f) {}
};

// Note 69 is 440 Hz and each 12 steps double the frequency, so 81 gives 880 Hz.
double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Adds one note to what the canvas already holds, one channel at a time: the partials are summed
// into tone, shaped by the envelope and then written from the note's start.
void Render(Canvas& c, const Note& n) {
    const double total = n.attack + n.hold + n.release;
    // A note is cut to one canvas length, so on a circular canvas it can wrap once but not overlap
    // itself.
    const size_t count = std::min(static_cast<size_t>(total * kRate), c.frames);
    const size_t first = static_cast<size_t>(n.start * kRate) % std::max<size_t>(c.frames, 1);
    const double releaseAt = n.attack + n.hold;
    // The envelope is shared by every partial and channel: an S-shaped attack and release
    // (smoothstep), so neither end has a corner to click on.
    auto smooth = [](double u) {
        u = std::clamp(u, 0.0, 1.0);
        // Runs from 0 to 1 with zero slope at both ends: 0.25 gives 0.156 and 0.5 gives 0.5.
        return u * u * (3.0 - 2.0 * u);
    };
    std::vector<float> env(count);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double e = 1.0;
        if (t < n.attack) e = smooth(t / n.attack);
        if (t > releaseAt) e *= 1.0 - smooth((t - releaseAt) / n.release);
        env[i] = static_cast<float>(e);
    }
    const size_t stride = static_cast<size_t>(c.channels);
    for (int ch = 0; ch < c.channels; ++ch) {
        // The detune is split evenly: 7 cents puts the left channel 3.5 cents down and the right
        // 3.5 up. Mono ignores it.
        const double spread = c.channels == 2 ? (ch == 0 ? -0.5 : 0.5) * n.detune : 0.0;
        const double freq = n.freq * std::pow(2.0, spread / 1200.0);
        // Equal-power pan.
        const double angle = (std::clamp(n.pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
        // The factor of root 2 keeps a centred note at gain 1 in both channels; full left gives
        // about 1.41 and 0.
        const double panGain =
            c.channels == 2 ? (ch == 0 ? std::cos(angle) : std::sin(angle)) * std::sqrt(2.0) : 1.0;
        // Each partial is made block by block: inside a block every sample is the block's
        // start phase turned by a tabled angle, so the samples do not wait on each other.
        constexpr size_t kBlock = 512;
        std::vector<float> tone(count, 0.0f), cosT(kBlock), sinT(kBlock), fallT(kBlock);
        for (const Partial& p : n.partials) {
            const double f = freq * p.ratio;
            if (f >= kRate * 0.45) continue;  // clear of aliasing
            const double w = kTwoPi * f / kRate;
            // Per-sample factor that brings the level down to about 37% after decay seconds.
            const double fall = p.decay > 0 ? std::exp(-1.0 / (p.decay * kRate)) : 1.0;
            for (size_t j = 0; j < kBlock; ++j) {
                cosT[j] = static_cast<float>(std::cos(w * static_cast<double>(j)));
                sinT[j] = static_cast<float>(std::sin(w * static_cast<double>(j)));
                fallT[j] = static_cast<float>(std::pow(fall, static_cast<double>(j)));
            }
            const double cb = std::cos(w * kBlock), sb = std::sin(w * kBlock),
                         fb = std::pow(fall, kBlock);
            // x and y are the cosine and sine of the phase at the block's start; phase 0 makes
            // each partial begin at a zero crossing.
            double x = 1.0, y = 0.0, level = n.gain * p.amp * panGain;
            for (size_t b = 0; b < count; b += kBlock) {
                const size_t m = std::min(kBlock, count - b);
                const float fy = static_cast<float>(y * level), fx = static_cast<float>(x * level);
                float* out = tone.data() + b;
                // This is sin(a + b) = sin a cos b + cos a sin b, with a the block's start phase
                // and b the tabled angle.
                for (size_t j = 0; j < m; ++j) out[j] += (fy * cosT[j] + fx * sinT[j]) * fallT[j];
                // Turns the start phase on by a whole block. The new cosine waits in nx because
                // the next line still needs the old x.
                const double nx = x * cb - y * sb;
                y = x * sb + y * cb;
                x = nx;
                level *= fb;
            }
        }
        size_t frame = first;
        for (size_t i = 0; i < count; ++i, ++frame) {
            if (frame >= c.frames) {
                if (!c.circular) break;
                // One subtraction is enough, since the start lies inside the canvas and the note
                // is no longer than it.
                frame -= c.frames;
            }
            c.data[frame * stride + static_cast<size_t>(ch)] += tone[i] * env[i];
        }
    }
}

// Feedback echo, each channel with its own delay. On a circular canvas the echoes of the
// end land at the start; two passes let them settle.
void Echo(Canvas& c, const double delays[2], double feedback, double wet) {
    std::vector<float> out(c.data.size(), 0.0f);
    for (int ch = 0; ch < c.channels; ++ch) {
        const size_t d = static_cast<size_t>(delays[ch % 2] * kRate);
        if (d == 0 || d >= c.frames) continue;
        std::vector<float> line(c.frames, 0.0f);
        const int passes = c.circular ? 2 : 1;
        // The first pass finds zeros when it reads back across the loop point; the second reads
        // what the first left at the end.
        for (int pass = 0; pass < passes; ++pass) {
            for (size_t i = 0; i < c.frames; ++i) {
                // Reads one delay back. With 100 frames and a delay of 30, frame 10 reads frame 80
                // on a circular canvas; otherwise SIZE_MAX marks that there is nothing earlier.
                const size_t j = i >= d ? i - d : (c.circular ? i + c.frames - d : SIZE_MAX);
                const float dry =
                    c.data[i * static_cast<size_t>(c.channels) + static_cast<size_t>(ch)];
                const float back = j == SIZE_MAX ? 0.0f : line[j];
                // Each repeat passes through feedback once more, so 0.3 gives 0.3, 0.09, 0.027. A
                // value of 1 or more wouldn't die away.
                line[i] = static_cast<float>((dry + back) * feedback);
            }
        }
        for (size_t i = 0; i < c.frames; ++i)
            out[i * static_cast<size_t>(c.channels) + static_cast<size_t>(ch)] =
                static_cast<float>(line[i] * wet);
    }
    for (size_t i = 0; i < c.data.size(); ++i) c.data[i] += out[i];
}

// Samples are paired by position, so both canvases need the same channel count for left to meet
// left.
void Mix(Canvas& into, const Canvas& from) {
    for (size_t i = 0; i < into.data.size() && i < from.data.size(); ++i)
        into.data[i] += from.data[i];
}

// Scales to the given peak; one-shots also fade their last milliseconds to silence.
AudioClipPtr Finish(const char* name, Canvas& c, float peak) {
    float top = 0;
    for (float s : c.data) top = std::max(top, std::fabs(s));
    // A silent canvas is left alone, as scaling would divide by zero. One factor for both channels
    // keeps the stereo balance.
    if (top > 0) {
        const float k = peak / top;
        for (float& s : c.data) s *= k;
    }
    // A loop isn't faded, because a dip at the end would be heard at each repeat.
    if (!c.circular) {
        const size_t fade = std::min(c.frames, static_cast<size_t>(0.005 * kRate));
        for (size_t i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            for (int ch = 0; ch < c.channels; ++ch)
                c.data[(c.frames - 1 - i) * static_cast<size_t>(c.channels) +
                       static_cast<size_t>(ch)] *= g;
        }
    }
    return std::make_shared<AudioClip>(name, Synth::kSampleRate, c.channels, std::move(c.data));
}

}  // namespace

AudioClipPtr Synth::Click() {
    Canvas c(1, 0.06, false);
    Note n;
    n.freq = 1500;
    n.attack = 0.0015;
    n.release = 0.05;
    n.partials = {{1.0, 1.0, 0.012}, {2.02, 0.2, 0.006}, {0.5, 0.4, 0.02}};
    Render(c, n);
    return Finish("click", c, 0.45f);
}

AudioClipPtr Synth::Cost() {
    Canvas c(1, 0.8, false);
    Note a;
    a.freq = Midi(83);  // B5
    a.attack = 0.002;
    a.release = 0.25;
    a.gain = 0.6;
    a.partials = {{1, 1, 0.15}, {2, 0.3, 0.07}, {3.01, 0.08, 0.04}};
    Render(c, a);
    // Copies the first note, keeping its attack, and overlaps it: the second starts at 0.075 s and
    // ends at 0.727 s, inside the 0.8 s canvas.
    Note b = a;
    b.freq = Midi(88);  // E6
    b.start = 0.075;
    b.hold = 0.05;
    b.release = 0.6;
    b.gain = 0.7;
    b.partials = {{1, 1, 0.35}, {2, 0.25, 0.15}, {3, 0.06, 0.08}};
    Render(c, b);
    return Finish("cost", c, 0.55f);
}

AudioClipPtr Synth::Up() {
    Canvas c(1, 0.85, false);
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        Note n;
        n.freq = Midi(notes[i]);
        n.start = 0.07 * i;
        n.attack = 0.004;
        // The top note is released over twice the time of the others and ends at 0.714 s, within
        // the canvas.
        n.release = i == 3 ? 0.5 : 0.25;
        n.gain = 0.45;
        n.partials = {{1, 1, i == 3 ? 0.45 : 0.22}, {4.0, 0.12, 0.05}, {2.0, 0.1, 0.1}};
        Render(c, n);
    }
    return Finish("up", c, 0.5f);
}

AudioClipPtr Synth::CoinGet() {
    Canvas c(1, 0.75, false);
    Note ting;
    ting.freq = Midi(88);  // E6
    ting.attack = 0.002;
    ting.release = 0.3;
    ting.gain = 0.5;
    ting.partials = {{1, 1, 0.2}, {2, 0.2, 0.08}};
    Render(c, ting);
    const int sparkle[] = {91, 93, 96, 98, 100, 103};  // G6 A6 C7 D7 E7 G7
    for (int i = 0; i < 6; ++i) {
        Note n;
        n.freq = Midi(sparkle[i]);
        // The last of the six starts at 0.25 s and ends at 0.602 s, which the 0.75 s canvas leaves
        // room for.
        n.start = 0.05 + 0.04 * i;
        n.attack = 0.002;
        n.release = 0.35;
        n.gain = 0.35 - 0.025 * i;
        // Two close partials beat slowly: the shimmer of a small bell.
        n.partials = {{1, 1, 0.18}, {1.003, 0.5, 0.25}, {2.0, 0.12, 0.06}};
        Render(c, n);
    }
    return Finish("coinGet", c, 0.5f);
}

AudioClipPtr Synth::Music() {
    constexpr double kBeat = 0.75;  // 80 beats a minute
    constexpr double kBar = 4 * kBeat;
    constexpr int kBars = 16;
    Canvas mix(2, kBar * kBars, true);
    // The bells get their own canvas so that the echo doesn't touch the pads and bass. Both are 16
    // bars of 3 s, a 48 s loop.
    Canvas bells(2, kBar * kBars, true);

    // Chords, one a bar: I vi IV V twice, then vi IV I V and IV I ii V, which leads home.
    struct Chord {
        int root;  // bass note
        int pad[4];
    };
    const Chord C{48, {60, 64, 67, 74}}, Am{45, {57, 60, 64, 67}}, F{41, {53, 57, 60, 64}},
        G{43, {55, 59, 62, 69}}, Dm{50, {53, 57, 60, 62}};
    const Chord song[kBars] = {C, Am, F, G, C, Am, F, G, Am, F, C, G, F, C, Dm, G};

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& ch = song[bar];
        const double t0 = bar * kBar;
        for (int i = 0; i < 4; ++i) {
            Note pad;
            pad.freq = Midi(ch.pad[i]);
            pad.start = t0;
            pad.attack = 1.0;
            // Attack, hold and release add up to 4.9 s against a 3 s bar, so each chord fades out
            // under the next one, and the last bar's tail wraps to the first.
            pad.hold = kBar - 0.7;
            pad.release = 1.6;
            pad.gain = 0.05;
            pad.pan = i % 2 ? 0.3 : -0.3;
            pad.detune = 7;
            pad.partials = {{1, 1, 0}, {2, 0.18, 0}, {3, 0.05, 0}};
            Render(mix, pad);
        }
        Note bass;
        bass.freq = Midi(ch.root);
        bass.start = t0;
        bass.attack = 0.02;
        bass.hold = 0.5;
        bass.release = 1.8;
        bass.gain = 0.16;
        bass.partials = {{1, 1, 1.5}, {2, 0.3, 0.6}};
        Render(mix, bass);
        Note fifth = bass;
        fifth.freq = Midi(ch.root + 7);
        fifth.start = t0 + 2 * kBeat;
        fifth.gain = 0.09;
        Render(mix, fifth);
    }

    // The tune, in C major pentatonic: {bar, beat, note, beats}.
    struct Step {
        int bar;
        double beat;
        int note;
        double beats;
    };
    const Step tune[] = {
        {0, 0, 76, 1},    {0, 1, 79, 1},   {0, 2, 81, 1.5},  {0, 3.5, 79, .5},  {1, 0, 76, 2},
        {1, 2, 74, 1},    {1, 3, 72, 1},   {2, 0, 72, 1},    {2, 1, 74, .5},    {2, 1.5, 76, 1.5},
        {2, 3, 72, 1},    {3, 0, 74, 3},   {4, 0, 76, 1},    {4, 1, 79, 1},     {4, 2, 84, 1.5},
        {4, 3.5, 81, .5}, {5, 0, 79, 2},   {5, 2, 76, 1},    {5, 3, 74, 1},     {6, 0, 72, 1},
        {6, 1, 74, .5},   {6, 1.5, 76, 1}, {6, 2.5, 79, .5}, {6, 3, 76, 1},     {7, 0, 74, 2},
        {7, 3, 67, 1},    {8, 0, 81, 1.5}, {8, 1.5, 79, .5}, {8, 2, 76, 2},     {9, 0, 81, 1},
        {9, 1, 79, 1},    {9, 2, 76, 1},   {9, 3, 74, 1},    {10, 0, 76, 1.5},  {10, 1.5, 74, .5},
        {10, 2, 72, 2},   {11, 0, 74, 1},  {11, 1, 76, 1},   {11, 2, 79, 2},    {12, 0, 81, 2},
        {12, 2, 79, 1},   {12, 3, 81, 1},  {13, 0, 79, 1.5}, {13, 1.5, 76, .5}, {13, 2, 72, 2},
        {14, 0, 74, 1},   {14, 1, 72, 1},  {14, 2, 69, 2},   {15, 0, 67, 1},    {15, 1, 69, 1},
        {15, 2, 74, 2},
    };
    for (const Step& s : tune) {
        Note n;
        n.freq = Midi(s.note);
        // Bars and beats count from 0, so bar 1, beat 2 starts at 3 + 1.5 = 4.5 s.
        n.start = s.bar * kBar + s.beat * kBeat;
        n.attack = 0.006;
        // A one-beat note holds for 0.45 s, then its 0.9 s release runs on under the following
        // notes.
        n.hold = s.beats * kBeat * 0.6;
        n.release = 0.9;
        n.gain = 0.22;
        n.pan = 0.1;
        n.partials = {{1, 1, 0.9}, {2, 0.22, 0.35}, {3, 0.06, 0.2}};
        Render(bells, n);
    }
    // A quiet arpeggio of the chord an octave up brings some motion to the second half.
    for (int bar = 8; bar < kBars; ++bar) {
        const Chord& ch = song[bar];
        for (int k = 0; k < 8; ++k) {
            Note n;
            // Eight half-beat steps fill the bar, so the four chord notes are played twice.
            n.freq = Midi(ch.pad[k % 4] + 12);
            n.start = bar * kBar + k * kBeat * 0.5;
            n.attack = 0.005;
            n.release = 0.4;
            n.gain = 0.06;
            n.pan = k % 2 ? 0.4 : -0.4;
            n.partials = {{1, 1, 0.3}, {2, 0.15, 0.12}};
            Render(bells, n);
        }
    }
    // 0.5625 s on the left and 0.75 s on the right, so the repeats fall at different times on each
    // side.
    const double delays[2] = {0.75 * kBeat, kBeat};
    Echo(bells, delays, 0.3, 0.8);
    // Joined before Finish, so one scale factor keeps the balance between the layers.
    Mix(mix, bells);
    return Finish(AudioLibrary::kMusic, mix, 0.6f);
}

}  // namespace engine
