// Sound scores: a small text format (docs/assets.md, "Scores") of voices and the notes they play, synthesised
// into stereo samples and encoded as Ogg Vorbis.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetc {

enum class VoiceKind { Pluck, Bell, Pad, Sine, Square, Noise, Drum };

struct Voice {
    std::string name;
    VoiceKind kind = VoiceKind::Sine;
    int line = 0;
    // Envelope, in seconds except sustain (a level from 0 to 1).
    double attack = 0.005, decay = 0.3, sustain = 0.0, release = 0.08;
    double volume = 0.5, pan = 0.0;
    double legato = 0.9;   // part of a note's length that it is held
    double slide = 0.0;    // semitones the pitch moves over the held part
    double vibrato = 0.0;  // depth in semitones, at 5.5 Hz
    double tone = 0.5;     // brightness, 0 to 1
    double ratio = 3.5;    // bell: modulator to carrier frequency
    double index = 2.0;    // bell: modulation depth
    double detune = 0.1;   // pad: spread of its three oscillators, in semitones
    int octave = 0;
};

// Drum sounds, written as the pitch of a drum voice's note.
enum class DrumKind { Kick, Snare, Hat, Tom, Clap, Shaker };

struct Note {
    int voice = 0;             // index into Score::voices
    double start = 0;          // in beats
    double length = 0;         // in beats
    std::vector<int> pitches;  // MIDI numbers, or DrumKind values for a drum voice
    int line = 0;
};

struct Score {
    std::string path;
    double tempo = 120;  // beats per minute
    int meter = 4;       // beats per bar
    int bars = 0;        // 0: as long as the notes
    bool loop = false;
    double gain = 1.0;
    double echoTime = 0, echoFeedback = 0, echoMix = 0;
    std::vector<Voice> voices;
    std::vector<Note> notes;
    double beats = 0;  // where the last note ends

    double secondsPerBeat() const { return 60.0 / tempo; }
};

// Reads a score; every mistake throws SourceError with its line.
Score parseScore(const std::string& path, const std::string& text);

struct Audio {
    int rate = 44100;
    std::vector<float> left, right;
    size_t frames() const { return left.size(); }
};

// A looping score lasts exactly its bars and its tails wrap round to the start, so it loops without a seam;
// any other lasts until its last note has died away.
Audio renderScore(const Score& score, int rate = 44100);

// Ogg Vorbis bytes; quality from -0.1 to 1.
std::string encodeOgg(const Audio& audio, float quality = 0.4f);

}  // namespace assetc
