/*
 * Plays sounds by giving each a voice of the output and keeping its own timetable of when each one
 * ends. play2d resolves and loads the file, takes a free voice and adds an entry under a new id;
 * the other calls find that entry by id and pass the change to the output. A tick posted to the
 * main queue compares the output's clock with each running sound, moves loops on, ends the rest
 * and posts the next tick. Entries exist only while an output is set, so code that has found a
 * sound uses the output without a check.
 */
#include "Engine/Platform/AudioEngine.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

#include "Engine/Base/Clock.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/MissLog.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Platform/AudioOutput.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/SoundLength.h"

namespace engine {

namespace {

// Length and both time marks are in milliseconds, the marks on the clock of the output's now().
// The position in the current pass is now - iterationStart, or pausedAt - iterationStart while
// paused.
struct Sound {
    std::string path;
    int voice = -1;
    bool loop = false;
    // Whether the output repeats the voice by itself; a sound started once and then set to loop is restarted.
    bool repeating = false;
    float volume = 1;
    int64_t length = 0;
    int64_t iterationStart = 0;
    bool paused = false;
    int64_t pausedAt = 0;
    AudioEngine::FinishCallback finish;
};

// Every sound's state lives on the main thread; outputs are only told what to do.
struct Audio {
    std::unique_ptr<AudioOutput> output;
    bool silent = true;
    std::map<int, Sound> sounds;  // by id, so that callbacks come in the order the sounds started
    // True exactly for the voices held by entries in sounds; release and end clear the two
    // together.
    bool voiceBusy[AudioOutput::VOICES] = {};
    // Not reset by end(), so an id from before it cannot hit a later sound.
    int nextId = 0;
    bool tickPosted = false;
    std::function<void()> focusRegained;
};

Audio& audio() {
    static Audio state;
    return state;
}

// The pointer holds until this very entry is erased; adding or erasing others does not move map
// nodes.
Sound* find(int id) {
    auto& sounds = audio().sounds;
    auto it = sounds.find(id);
    return it == sounds.end() ? nullptr : &it->second;
}

// Bookkeeping only: the output is not told, so a voice that may still sound must be halted first.
void release(int id) {
    Audio& a = audio();
    auto it = a.sounds.find(id);
    if (it == a.sounds.end()) return;
    a.voiceBusy[it->second.voice] = false;
    a.sounds.erase(it);
}

void halt(int id) {
    if (Sound* sound = find(id)) audio().output->halt(sound->voice);
    release(id);
}

void postTick();

// Ends the sounds whose time is up, in the order they started; a finish callback may play or stop others.
void tick() {
    Audio& a = audio();
    // Cleared before anything else, even the output check: a tick left over from before end()
    // would otherwise block all later ones.
    a.tickPosted = false;
    if (!a.output) return;
    const int64_t now = a.output->now();
    // Ids are gathered first, since releasing sounds and running callbacks change the map being
    // walked.
    std::vector<int> ended;
    for (auto& [id, sound] : a.sounds) {
        if (sound.paused || now - sound.iterationStart < sound.length) continue;
        if (!sound.loop) {
            ended.push_back(id);
            continue;
        }
        if (sound.length > 0) {
            // Whole passes are skipped at once and the remainder kept. With length 400, start 1000
            // and now 1950, 950 / 400 gives 2 passes, the start becomes 1800 and the position 150.
            sound.iterationStart += (now - sound.iterationStart) / sound.length * sound.length;
        } else {
            // An empty sound would divide by zero above.
            sound.iterationStart = now;
        }
        // The voice was started for a single pass, so it is played again with repeat on and timed
        // from now. If that fails, repeating stays false and another try follows one length later.
        if (!sound.repeating) {
            sound.repeating = a.output->play(sound.voice, sound.path, true, sound.volume);
            sound.iterationStart = now;
        }
    }
    for (int id : ended) {
        Sound* sound = find(id);
        if (!sound) continue;  // stopped by an earlier callback
        // Path and callback are taken out before release destroys the entry.
        std::string path = sound->path;
        AudioEngine::FinishCallback finish = std::move(sound->finish);
        // A voice started as a loop does not stop by itself after setLoop(false).
        if (sound->repeating) a.output->halt(sound->voice);
        // Freed before the callback, which can then play a new sound on this voice.
        release(id);
        if (finish) finish(id, path);
    }
    postTick();
}

// Time is checked once a frame while anything plays.
void postTick() {
    Audio& a = audio();
    if (a.tickPosted || a.sounds.empty()) return;
    bool running = std::any_of(a.sounds.begin(), a.sounds.end(), [](auto& entry) { return !entry.second.paused; });
    // With everything paused the ticking stops; resume starts it again.
    if (!running) return;
    a.tickPosted = true;
    MainQueue::post(tick);
}

std::string resolve(const std::string& path) {
    return FileUtils::getInstance().fullPathForFilename(path);
}

}  // namespace

bool AudioEngine::lazyInit() {
    Audio& a = audio();
    if (!a.output) {
        a.output = makeDeviceOutput();
        a.silent = !a.output;
        if (a.silent) {
            a.output = makeSilentOutput();
            warn("AudioEngine: no sound device, playing silently");
        }
    }
    return !a.silent;
}

// With an output already in place, lazyInit no longer looks for a device.
void AudioEngine::useSilentOutput() {
    end();
    audio().output = makeSilentOutput();
    audio().silent = true;
}

bool AudioEngine::isSilent() {
    lazyInit();
    return audio().silent;
}

// The next call that needs an output chooses one anew through lazyInit.
void AudioEngine::end() {
    Audio& a = audio();
    if (a.output) {
        for (auto& [id, sound] : a.sounds) a.output->halt(sound.voice);
    }
    a.sounds.clear();
    std::fill(std::begin(a.voiceBusy), std::end(a.voiceBusy), false);
    a.output.reset();
}

// The voice is marked and the entry added only after the output has accepted the sound, so a
// refusal leaves nothing to undo.
int AudioEngine::play2d(const std::string& filePath, bool loop, float volume) {
    lazyInit();
    Audio& a = audio();
    std::string full = resolve(filePath);
    if (full.empty()) {
        MissLog::record("sound", filePath);  // which logs the one line
        return INVALID_AUDIO_ID;
    }
    int64_t length = a.output->load(full);
    if (length < 0) {
        warn("AudioEngine: cannot play %s", filePath.c_str());
        return INVALID_AUDIO_ID;
    }
    auto free = std::find(std::begin(a.voiceBusy), std::end(a.voiceBusy), false);
    if (free == std::end(a.voiceBusy)) {
        warn("AudioEngine: every voice is busy, %s refused", filePath.c_str());
        return INVALID_AUDIO_ID;
    }
    // The lowest free voice: with 0 and 1 busy, this is 2.
    int voice = static_cast<int>(free - std::begin(a.voiceBusy));
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (!a.output->play(voice, full, loop, volume)) return INVALID_AUDIO_ID;
    a.voiceBusy[voice] = true;
    int id = a.nextId++;
    Sound& sound = a.sounds[id];
    // The path as the caller gave it, not the resolved one: finish callbacks receive it and
    // uncache compares with it.
    sound.path = filePath;
    sound.voice = voice;
    sound.loop = loop;
    sound.repeating = loop;
    sound.volume = volume;
    sound.length = length;
    sound.iterationStart = a.output->now();
    postTick();
    return id;
}

// Only the flag changes here; the tick acts on it when the current pass is over.
void AudioEngine::setLoop(int audioId, bool loop) {
    if (Sound* sound = find(audioId)) sound->loop = loop;
}

bool AudioEngine::isLoop(int audioId) {
    Sound* sound = find(audioId);
    return sound && sound->loop;
}

void AudioEngine::setVolume(int audioId, float volume) {
    if (Sound* sound = find(audioId)) {
        sound->volume = std::clamp(volume, 0.0f, 1.0f);
        audio().output->setVolume(sound->voice, sound->volume);
    }
}

float AudioEngine::getVolume(int audioId) {
    Sound* sound = find(audioId);
    return sound ? sound->volume : 0.0f;
}

void AudioEngine::pause(int audioId) {
    Sound* sound = find(audioId);
    if (!sound || sound->paused) return;
    sound->paused = true;
    sound->pausedAt = audio().output->now();
    audio().output->pause(sound->voice);
}

void AudioEngine::pauseAll() {
    for (auto& [id, sound] : audio().sounds) pause(id);
}

void AudioEngine::resume(int audioId) {
    Sound* sound = find(audioId);
    if (!sound || !sound->paused) return;
    sound->paused = false;
    // Shifts the start by the length of the pause. Started at 1000, paused at 1300 and resumed at
    // 2000, it becomes 1700, so the position is still 300.
    sound->iterationStart += audio().output->now() - sound->pausedAt;
    audio().output->resume(sound->voice);
    postTick();
}

void AudioEngine::resumeAll() {
    for (auto& [id, sound] : audio().sounds) resume(id);
}

void AudioEngine::stop(int audioId) {
    halt(audioId);
}

void AudioEngine::stopAll() {
    // halt erases from the map, so the ids are copied before the loop.
    std::vector<int> ids;
    for (auto& [id, sound] : audio().sounds) ids.push_back(id);
    for (int id : ids) halt(id);
}

AudioEngine::AudioState AudioEngine::getState(int audioId) {
    Sound* sound = find(audioId);
    if (!sound) return AudioState::ERROR;
    return sound->paused ? AudioState::PAUSED : AudioState::PLAYING;
}

float AudioEngine::getDuration(int audioId) {
    Sound* sound = find(audioId);
    return sound ? static_cast<float>(sound->length) / 1000.0f : -1.0f;
}

float AudioEngine::getCurrentTime(int audioId) {
    Sound* sound = find(audioId);
    if (!sound) return -1.0f;
    int64_t now = sound->paused ? sound->pausedAt : audio().output->now();
    // The clock can run past the end before the next tick notices: 516 ms into a 500 ms sound
    // reads as 0.5 s.
    int64_t into = std::clamp<int64_t>(now - sound->iterationStart, 0, sound->length);
    return static_cast<float>(into) / 1000.0f;
}

void AudioEngine::setFinishCallback(int audioId, FinishCallback callback) {
    if (Sound* sound = find(audioId)) sound->finish = std::move(callback);
}

int AudioEngine::getPlayingAudioCount() {
    return static_cast<int>(audio().sounds.size());
}

void AudioEngine::preload(const std::string& filePath, std::function<void(bool loaded)> done) {
    lazyInit();
    std::string full = resolve(filePath);
    // Loading happens here, on the calling thread; only the answer is posted, so done runs after
    // preload has returned.
    bool loaded = !full.empty() && audio().output->load(full) >= 0;
    if (!loaded) warn("AudioEngine: cannot preload %s", filePath.c_str());
    if (done) MainQueue::post([done = std::move(done), loaded] { done(loaded); });
}

void AudioEngine::uncache(const std::string& filePath) {
    Audio& a = audio();
    if (!a.output) return;
    std::vector<int> ids;
    for (auto& [id, sound] : a.sounds) {
        if (sound.path == filePath) ids.push_back(id);
    }
    // The sounds stop before their data is unloaded.
    for (int id : ids) halt(id);
    std::string full = resolve(filePath);
    if (!full.empty()) a.output->unload(full);
}

void AudioEngine::uncacheAll() {
    if (!audio().output) return;
    stopAll();
    audio().output->unloadAll();
}

void AudioEngine::setAudioFocusRegainedCallback(std::function<void()> callback) {
    audio().focusRegained = std::move(callback);
}

void AudioEngine::notifyAudioFocusRegained() {
    // A copy: the callback may register another.
    if (auto callback = audio().focusRegained) callback();
}

namespace {

// Keeps no voice state, as the engine's own timing ends the sounds; only the measured lengths are
// remembered.
class SilentOutput : public AudioOutput {
public:
    int64_t load(const std::string& path) override {
        auto it = lengths_.find(path);
        if (it != lengths_.end()) return it->second;
        int64_t length = soundFileLengthMs(path);
        // A failure is not kept, so the next load reads the file again.
        if (length >= 0) lengths_[path] = length;
        return length;
    }
    void unload(const std::string& path) override { lengths_.erase(path); }
    void unloadAll() override { lengths_.clear(); }
    bool play(int, const std::string&, bool, float) override { return true; }
    void halt(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    void setVolume(int, float) override {}
    int64_t now() const override { return Clock::nowMs(); }

private:
    std::unordered_map<std::string, int64_t> lengths_;
};

}  // namespace

std::unique_ptr<AudioOutput> makeSilentOutput() {
    return std::make_unique<SilentOutput>();
}

}  // namespace engine
