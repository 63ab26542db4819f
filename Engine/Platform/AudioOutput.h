// Where the audio engine's sounds are heard. The engine keeps time and decides when a sound ends;
// an output only starts and stops voices. Voices are numbered from 0 and owned by the engine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioOutput {
public:
    static constexpr int VOICES = 32;
    virtual ~AudioOutput() = default;

    // The sound's length in milliseconds, loading and keeping its data; -1 when it cannot be played.
    virtual int64_t load(const std::string& path) = 0;
    virtual void unload(const std::string& path) = 0;
    virtual void unloadAll() = 0;
    // `repeat` plays the sound over and over until the voice is halted.
    virtual bool play(int voice, const std::string& path, bool repeat, float volume) = 0;
    virtual void halt(int voice) = 0;
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    // Milliseconds for timing the sounds: the engine clock when silent, real time with a device.
    virtual int64_t now() const = 0;
};

// Nothing is heard; lengths come from the files and time from the engine clock.
std::unique_ptr<AudioOutput> makeSilentOutput();
// The sound device through SDL_mixer; null when there is none (or only the dummy driver).
std::unique_ptr<AudioOutput> makeDeviceOutput();

}  // namespace engine
