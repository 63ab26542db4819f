// A movie in the scene, decoded on the engine clock into a streaming texture, so that a stepped clock
// plays it frame by frame. Events: playing, paused, stopped (by stop or a skip) and completed (the end,
// or a file that cannot be played). Removing the player from the scene ends it without an event.
// The movie's own sound track is not played; the volume is kept for the caller.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Node.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture2D.h"

namespace engine {

class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class VideoDecoder;

class VideoPlayer : public Node {
public:
    enum class EventType { PLAYING = 0, PAUSED = 1, STOPPED = 2, COMPLETED = 3 };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    VideoPlayer();
    ~VideoPlayer() override;
    static VideoPlayer* create();
    bool init() override;

    // Looked up through the search paths when played.
    void setFileName(const std::string& file);

    // Starts from the beginning, or resumes a paused movie.
    void play();
    // A paused player is a paused node as well: the scene's leaving and coming back pause and resume it.
    void pause() override;
    void resume() override;
    void stop();
    // Seconds from the start; before play it sets where play begins.
    void seekTo(float seconds);
    bool isPlaying() const { return state_ == State::Playing; }
    float getCurrentTime() const;
    // Seconds; 0 until the file has been opened by play.
    float getDuration() const;

    void setVolume(float volume);
    float getVolume() const { return volume_; }
    // When on, a tap or the back key stops a playing movie.
    void setSkipEnabled(bool enabled) { skipEnabled_ = enabled; }
    bool isSkipEnabled() const { return skipEnabled_; }
    // Fits the picture inside the player with bars, instead of stretching it.
    void setKeepAspectRatioEnabled(bool enabled) { keepAspect_ = enabled; }
    // Covers the whole visible screen, whatever the player's own size.
    void setFullScreenEnabled(bool enabled) { fullScreen_ = enabled; }

    void addEventListener(EventCallback callback) { callback_ = std::move(callback); }

    // The picture shown now; null before the first one.
    Texture2D* getTexture() const { return texture_; }
    // Where the picture is drawn, in world points.
    Rect getPictureRect(const AffineTransform& world) const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;

private:
    enum class State { Idle, Playing, Paused, Stopped, Completed };
    double position() const;
    bool openFile();
    void showFramesUntil(double seconds);
    void finish(EventType type);
    void emit(EventType type);
    Rect areaRect(const AffineTransform& world) const;

    std::string fileName_;
    std::unique_ptr<VideoDecoder> decoder_;
    std::vector<uint8_t> pixels_;
    RefPtr<Texture2D> texture_;
    State state_ = State::Idle;
    int64_t startMs_ = 0;     // the engine time at which the movie was at 0
    double heldSeconds_ = 0;  // the position while not playing
    double duration_ = 0;
    bool seekRequested_ = false;  // a seek before play says where play begins
    bool failed_ = false;         // a file that cannot be played reports completed at the next frame
    float volume_ = 1;
    bool skipEnabled_ = false;
    bool keepAspect_ = true;
    bool fullScreen_ = false;
    EventCallback callback_;
    RefPtr<EventListenerTouchOneByOne> touchListener_;
    RefPtr<EventListenerKeyboard> keyListener_;
};

}  // namespace engine
