// The "sound" subcommand: a score file to an ".ogg".
#include "Tools/assetc/Command.h"
#include "Tools/assetc/Score.h"

#include <cmath>
#include <cstdio>

namespace assetc {
namespace {

// Adds the "sound" subcommand while the program's statics are initialised. Its setup callback
// binds the command line to a SoundOptions and returns the job to run, which parses the score,
// renders it, encodes the audio and writes the result, with an optional summary on stdout.
struct SoundOptions {
    std::string score;
    std::string out;
    float quality = 0.4f;
    bool verbose = false;
};

int buildSound(const SoundOptions& o) {
    auto score = parseScore(o.score, readTextFile(o.score));
    auto audio = renderScore(score);
    writeFile(o.out, encodeOgg(audio, o.quality));
    if (o.verbose) {
        float peak = 0;
        for (size_t i = 0; i < audio.frames(); ++i)
            peak = std::max({peak, std::abs(audio.left[i]), std::abs(audio.right[i])});
        // The cast keeps the fraction of a second: 66150 frames at a rate of 44100 print as 1.500
        // s.
        std::printf("%s: %.3f s, peak %.2f%s\n", o.out.c_str(), static_cast<double>(audio.frames()) / audio.rate,
                    static_cast<double>(peak), score.loop ? ", loops" : "");
    }
    return 0;
}

const bool registered = addCommand({"sound", "Synthesises a score into an Ogg Vorbis file", [](CLI::App& cmd) {
                                        // Shared, because the options are bound by reference and
                                        // filled after this setup returns; the returned closure
                                        // keeps them alive.
                                        auto o = std::make_shared<SoundOptions>();
                                        cmd.add_option("score", o->score, ".score file")->required();
                                        cmd.add_option("--out", o->out, ".ogg file")->required();
                                        cmd.add_option("--quality", o->quality, "Vorbis quality, -0.1 to 1");
                                        cmd.add_flag("--verbose", o->verbose, "print the length and the peak");
                                        return [o] { return buildSound(*o); };
                                    }});

}  // namespace
}  // namespace assetc
