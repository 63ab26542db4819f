// Synthesises a score: each note is drawn by its voice into a stereo buffer, then the echo and a soft limiter
// are applied. Noise comes from a fixed-seed generator, so the same score always gives the same samples.
#include "Tools/assetc/Score.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetc {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// A decay or release time is how long the level takes to fall by 60 dB; at 80 dB down a note has ended.
constexpr double kFall = 6.9;
constexpr double kEnded = 1.34;

struct NoiseSource {
    uint32_t state;
    explicit NoiseSource(uint32_t seed) : state(seed * 2654435761u + 1) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// Attack, then a fall toward the sustain level; after the note is let go, a release toward silence.
double envelope(const Voice& v, double t, double held) {
    auto level = [&](double at) {
        if (at < v.attack) return at / v.attack;
        return v.sustain + (1.0 - v.sustain) * std::exp(-kFall * (at - v.attack) / v.decay);
    };
    if (t < held) return level(t);
    return level(held) * std::exp(-kFall * (t - held) / v.release);
}

// How long a note sounds, its tail included.
double ringTime(const Voice& v, double held) {
    double released = held + v.release * kEnded;
    if (v.sustain > 0) return released;
    return std::min(released, v.attack + v.decay * kEnded);
}

double frequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double triangle(double phase) {
    double p = phase - std::floor(phase);
    return 4.0 * std::abs(p - 0.5) - 1.0;
}

struct NoteDrawer {
    const Voice& v;
    int rate;
    double held;  // seconds the note is held

    // One pitched sample at time t with the phase accumulated so far (in cycles).
    double pitched(double t, double phase, double f) const {
        switch (v.kind) {
            case VoiceKind::Pluck: {
                // Partials that fade faster the higher they are: a soft plucked string.
                double s = 0, weight = 1, norm = 0;
                for (int k = 1; k <= 6; ++k) {
                    if (f * k > rate * 0.45) break;
                    double fade = std::exp(-t * (k - 1) * (2.5 + 6.0 * (1.0 - v.tone)));
                    s += weight * fade * std::sin(kTwoPi * phase * k);
                    norm += weight;
                    weight *= 0.35 + 0.4 * v.tone;
                }
                return s / norm;
            }
            case VoiceKind::Bell: {
                double depth = v.index * std::exp(-t * 3.0);
                return std::sin(kTwoPi * phase + depth * std::sin(kTwoPi * phase * v.ratio));
            }
            case VoiceKind::Pad: {
                double spread = std::pow(2.0, v.detune / 12.0);
                double s = triangle(phase) + triangle(phase * spread + 0.3) + triangle(phase / spread + 0.6);
                return s / 3.0 * (0.6 + 0.4 * v.tone) + std::sin(kTwoPi * phase) * 0.4 * (1.0 - v.tone);
            }
            case VoiceKind::Sine:
                return std::sin(kTwoPi * phase);
            case VoiceKind::Square: {
                // Odd harmonics only, few of them: a round chiptune square.
                double s = 0;
                int top = 1 + static_cast<int>(2 + 10 * v.tone);
                for (int k = 1; k <= top; k += 2) {
                    if (f * k > rate * 0.45) break;
                    s += std::sin(kTwoPi * phase * k) / k;
                }
                return s * 0.9;
            }
            default:
                return 0;
        }
    }

    void draw(const std::vector<int>& pitches, double slide, std::vector<double>& out, size_t start,
              uint32_t seed) const {
        double ring = ringTime(v, held);
        size_t frames = static_cast<size_t>(ring * rate) + 1;
        if (out.size() < start + frames) out.resize(start + frames, 0.0);
        double chordScale = 1.0 / std::sqrt(static_cast<double>(pitches.size()));
        for (int midi : pitches) {
            NoiseSource noise(seed + static_cast<uint32_t>(midi));
            double phase = 0, low = 0;
            for (size_t i = 0; i < frames; ++i) {
                double t = static_cast<double>(i) / rate;
                double env = envelope(v, t, held);
                double s = 0;
                if (v.kind == VoiceKind::Noise) {
                    // Noise through a one-pole low-pass; tone opens it.
                    double cut = 0.02 + 0.9 * v.tone * v.tone;
                    low += cut * (noise.next() - low);
                    s = low * (1.2 + (1.0 - v.tone));
                } else {
                    double bend = slide * std::min(1.0, t / std::max(held, 1e-3));
                    bend += v.vibrato * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.3);
                    double f = frequency(midi) * std::pow(2.0, bend / 12.0);
                    s = pitched(t, phase, f);
                    phase += f / rate;
                }
                out[start + i] += s * env * chordScale;
            }
        }
    }
};

void drawDrum(DrumKind kind, double volumeScale, int rate, std::vector<double>& out, size_t start, uint32_t seed) {
    NoiseSource noise(seed);
    double length = kind == DrumKind::Kick ? 0.45 : kind == DrumKind::Hat || kind == DrumKind::Shaker ? 0.12 : 0.3;
    size_t frames = static_cast<size_t>(length * rate);
    if (out.size() < start + frames) out.resize(start + frames, 0.0);
    double phase = 0, low = 0, prev = 0;
    for (size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / rate;
        double s = 0;
        double n = noise.next();
        switch (kind) {
            case DrumKind::Kick: {
                double f = 48 + 110 * std::exp(-t * 28);
                phase += f / rate;
                s = std::sin(kTwoPi * phase) * std::exp(-t * 9) * 1.1;
                break;
            }
            case DrumKind::Tom: {
                double f = 140 + 60 * std::exp(-t * 20);
                phase += f / rate;
                s = std::sin(kTwoPi * phase) * std::exp(-t * 12);
                break;
            }
            case DrumKind::Snare: {
                phase += 190.0 / rate;
                low += 0.5 * (n - low);
                s = (0.45 * std::sin(kTwoPi * phase) * std::exp(-t * 25) + 0.6 * low * std::exp(-t * 16));
                break;
            }
            case DrumKind::Clap: {
                // Three quick bursts and a tail.
                double burst = std::fmod(t, 0.011) < 0.006 && t < 0.033 ? 1.0 : 0.0;
                low += 0.35 * (n - low);
                s = low * (burst * 0.8 + 0.5 * std::exp(-t * 18) * (t > 0.03 ? 1 : 0));
                break;
            }
            case DrumKind::Hat:
            case DrumKind::Shaker: {
                double high = n - prev;  // a first difference keeps only the hiss
                prev = n;
                s = high * 0.35 * std::exp(-t * (kind == DrumKind::Hat ? 55 : 30)) *
                    (kind == DrumKind::Shaker ? std::min(1.0, t / 0.02) : 1.0);
                break;
            }
        }
        out[start + i] += s * volumeScale;
    }
}

// The echo: a delay line fed back into itself. A loop is run twice round so that the echo of its end lands
// on its start.
void applyEcho(const Score& score, int rate, std::vector<double>& left, std::vector<double>& right) {
    if (score.echoMix <= 0) return;
    size_t delay = static_cast<size_t>(score.echoTime * rate);
    size_t n = left.size();
    if (delay == 0 || n == 0) return;
    std::vector<double> wetL(n, 0.0), wetR(n, 0.0);
    int passes = score.loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            size_t from = (i + n - delay % n) % n;
            bool wraps = i < delay;
            double echoedL = (wraps && !score.loop) ? 0 : (left[from] + wetL[from]) * score.echoFeedback;
            double echoedR = (wraps && !score.loop) ? 0 : (right[from] + wetR[from]) * score.echoFeedback;
            // Ping-pong: each side hears the other's echo.
            wetL[i] = echoedR;
            wetR[i] = echoedL;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        left[i] += wetL[i] * score.echoMix;
        right[i] += wetR[i] * score.echoMix;
    }
}

}  // namespace

Audio renderScore(const Score& score, int rate) {
    std::vector<double> left, right;
    double spb = score.secondsPerBeat();
    uint32_t seed = 1;
    for (const auto& note : score.notes) {
        const Voice& v = score.voices[static_cast<size_t>(note.voice)];
        size_t start = static_cast<size_t>(std::llround(note.start * spb * rate));
        std::vector<double> mono;
        if (v.kind == VoiceKind::Drum) {
            for (int p : note.pitches) drawDrum(static_cast<DrumKind>(p), 1.0, rate, mono, 0, seed++);
        } else {
            NoteDrawer drawer{v, rate, std::max(0.01, note.length * spb * v.legato)};
            drawer.draw(note.pitches, v.slide, mono, 0, seed++);
        }
        // Equal-power panning.
        double angle = (v.pan + 1.0) * kTwoPi / 8.0;
        double gl = std::cos(angle) * std::sqrt(2.0) * v.volume, gr = std::sin(angle) * std::sqrt(2.0) * v.volume;
        if (left.size() < start + mono.size()) {
            left.resize(start + mono.size(), 0.0);
            right.resize(start + mono.size(), 0.0);
        }
        for (size_t i = 0; i < mono.size(); ++i) {
            left[start + i] += mono[i] * gl;
            right[start + i] += mono[i] * gr;
        }
    }

    size_t length = left.size();
    if (score.loop) {
        // Exactly the bars; whatever rings past the end is folded onto the start.
        length = static_cast<size_t>(std::llround(score.bars * score.meter * spb * rate));
        std::vector<double> foldL(length, 0.0), foldR(length, 0.0);
        for (size_t i = 0; i < left.size(); ++i) {
            foldL[i % length] += left[i];
            foldR[i % length] += right[i];
        }
        left.swap(foldL);
        right.swap(foldR);
    } else {
        size_t minimum = static_cast<size_t>(std::llround(score.beats * spb * rate));
        size_t echoTail = score.echoMix > 0 ? static_cast<size_t>(score.echoTime * rate * 6) : 0;
        left.resize(std::max(length, minimum) + echoTail, 0.0);
        right.resize(left.size(), 0.0);
    }
    applyEcho(score, rate, left, right);

    Audio audio;
    audio.rate = rate;
    audio.left.resize(left.size());
    audio.right.resize(right.size());
    for (size_t i = 0; i < left.size(); ++i) {
        audio.left[i] = static_cast<float>(std::tanh(left[i] * score.gain));
        audio.right[i] = static_cast<float>(std::tanh(right[i] * score.gain));
    }
    if (!score.loop) {
        // Drop the silent tail, keeping at least the notes' own length.
        size_t keep = audio.left.size();
        size_t minimum = static_cast<size_t>(std::llround(score.beats * spb * rate));
        while (keep > minimum && std::abs(audio.left[keep - 1]) < 1e-4f && std::abs(audio.right[keep - 1]) < 1e-4f)
            --keep;
        audio.left.resize(keep);
        audio.right.resize(keep);
    }
    return audio;
}

}  // namespace assetc
