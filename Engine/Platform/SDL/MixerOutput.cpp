// The sound device through SDL_mixer: whole decoded chunks, one mixer channel per engine voice.
#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "Engine/Base/Log.h"
#include "Engine/Platform/AudioOutput.h"

namespace engine {

namespace {

class MixerOutput : public AudioOutput {
public:
    static std::unique_ptr<AudioOutput> open() {
        // Each failure below undoes the steps already taken and returns null, leaving the audio
        // subsystem as it was found.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
        const char* driver = SDL_GetCurrentAudioDriver();
        // The dummy driver plays nothing; silence on the engine clock keeps tests repeatable.
        if (!driver || std::strcmp(driver, "dummy") == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            warn("AudioEngine: cannot open the sound device: %s", Mix_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        // Voice numbers are used directly as channel numbers, so there must be a channel for each.
        Mix_AllocateChannels(VOICES);
        return std::unique_ptr<AudioOutput>(new MixerOutput());
    }

    ~MixerOutput() override {
        // Playback stops first, then the chunks are freed while the mixer is still open.
        Mix_HaltChannel(-1);
        unloadAll();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Returns the length in milliseconds, or -1. Chunks are converted to the device's format on
    // loading, so the rate comes from the device: at 44100 Hz, 2 channels and 16 bits it is 176400
    // bytes a second, and 88200 bytes last 500 ms.
    int64_t load(const std::string& path) override {
        Mix_Chunk* chunk = chunkFor(path);
        if (!chunk) return -1;
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        int64_t bytesPerSecond = int64_t{frequency} * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        return bytesPerSecond > 0 ? int64_t{chunk->alen} * 1000 / bytesPerSecond : -1;
    }

    void unload(const std::string& path) override {
        auto it = chunks_.find(path);
        if (it == chunks_.end()) return;
        // SDL_mixer halts any channel still playing the chunk before freeing it.
        Mix_FreeChunk(it->second);
        chunks_.erase(it);
    }

    void unloadAll() override {
        for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
        chunks_.clear();
    }

    bool play(int voice, const std::string& path, bool repeat, float volume) override {
        Mix_Chunk* chunk = chunkFor(path);
        if (!chunk) return false;
        // Set before playing, so that the sound does not begin at the volume the channel's last
        // one had.
        Mix_Volume(voice, toMixerVolume(volume));
        if (Mix_PlayChannel(voice, chunk, repeat ? -1 : 0) < 0) {
            warn("AudioEngine: cannot play %s: %s", path.c_str(), Mix_GetError());
            return false;
        }
        return true;
    }

    void halt(int voice) override { Mix_HaltChannel(voice); }
    void pause(int voice) override { Mix_Pause(voice); }
    void resume(int voice) override { Mix_Resume(voice); }
    void setVolume(int voice, float volume) override { Mix_Volume(voice, toMixerVolume(volume)); }

    // A steady clock is not moved by changes to the system time; only differences between its
    // values mean anything.
    int64_t now() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

private:
    MixerOutput() = default;

    // MIX_MAX_VOLUME is 128, so 0.5 gives 64.
    static int toMixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

    // Decodes a path once and keeps the chunk. A failure is not remembered, so each further call
    // tries the file and warns again.
    Mix_Chunk* chunkFor(const std::string& path) {
        auto it = chunks_.find(path);
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            warn("AudioEngine: cannot decode %s: %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        chunks_[path] = chunk;
        return chunk;
    }

    // Owns the chunks; an entry must be freed with Mix_FreeChunk when it is removed.
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace

// Null when there is no usable device, so the caller must be ready for that.
std::unique_ptr<AudioOutput> makeDeviceOutput() {
    return MixerOutput::open();
}

}  // namespace engine
