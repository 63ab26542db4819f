// Sound effects and music. Every sound gets an id; -1 means the engine refused it, and any call with
// -1 (or an id that has ended) does nothing. A finish callback comes only when a sound reaches its
// natural end, never after stop, stopAll or uncache. Without a sound device the engine plays silently
// on the engine clock: each sound "ends" after its real length, read from the file.
#pragma once

#include <functional>
#include <string>

namespace engine {

class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };
    using FinishCallback = std::function<void(int audioId, const std::string& filePath)>;

    // Chooses the device, or silence when there is none; called by the first play. True with a device.
    static bool lazyInit();
    // Plays silently on the engine clock from now on, also where a device exists (tests, headless runs).
    static void useSilentOutput();
    static bool isSilent();
    // Stops everything without callbacks and closes the device.
    static void end();

    static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f);
    static void setLoop(int audioId, bool loop);
    static bool isLoop(int audioId);
    static void setVolume(int audioId, float volume);
    static float getVolume(int audioId);
    static void pause(int audioId);
    static void pauseAll();
    static void resume(int audioId);
    static void resumeAll();
    static void stop(int audioId);
    static void stopAll();
    static AudioState getState(int audioId);
    // Seconds; -1 for an unknown id.
    static float getDuration(int audioId);
    static float getCurrentTime(int audioId);
    static void setFinishCallback(int audioId, FinishCallback callback);
    // Sounds playing or paused.
    static int getPlayingAudioCount();

    // Loads the file now, so that its first play does not wait; `done` gets whether it loaded, on the main thread.
    static void preload(const std::string& filePath, std::function<void(bool loaded)> done = {});
    // Stops the file's sounds without callbacks and forgets its data.
    static void uncache(const std::string& filePath);
    static void uncacheAll();

    // Told when the device gives the sound back to the app after another took it; the host reports it.
    static void setAudioFocusRegainedCallback(std::function<void()> callback);
    static void notifyAudioFocusRegained();
};

}  // namespace engine
