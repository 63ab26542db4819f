/*
 * Plays a movie in a node by the clock rather than by adding up frame times. While playing,
 * startMs_ is the moment at which position 0 would have been, and in the other states heldSeconds_
 * is the position. update asks the decoder for the picture due now, puts it in the texture that
 * draw uses, and finishes once the last picture has had its time. Stopping, completing or leaving
 * the scene drops the decoder but keeps the texture, so the last picture stays visible.
 */
#include "Engine/UI/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Base/Clock.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/EventListener.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/VideoDecoder.h"

namespace engine {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

VideoPlayer* VideoPlayer::create() {
    return createWithInit<VideoPlayer>();
}

bool VideoPlayer::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    touchListener_ = EventListenerTouchOneByOne::create();
    // The touch that skips the movie does not reach nodes below; a declined touch passes on.
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](Touch*, Event*) {
        if (!skipEnabled_ || !isPlaying()) return false;
        stop();
        return true;
    };
    keyListener_ = EventListenerKeyboard::create();
    keyListener_->onKeyReleased = [this](KeyCode key, Event*) {
        if (key == KeyCode::Back && skipEnabled_ && isPlaying()) stop();
    };
    return true;
}

void VideoPlayer::onEnter() {
    Node::onEnter();
    EventDispatcher* dispatcher = getEventDispatcher();
    // The node can enter a scene more than once, and a listener still registered must not be added
    // again.
    if (!touchListener_->isRegistered()) dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
    if (!keyListener_->isRegistered()) dispatcher->addEventListenerWithSceneGraphPriority(keyListener_, this);
    scheduleUpdate();
}

void VideoPlayer::onExit() {
    // Leaving the scene ends the movie quietly: no stopped event.
    if (state_ == State::Playing || state_ == State::Paused) {
        // Read before the state changes, because position follows the clock only in Playing.
        heldSeconds_ = position();
        state_ = State::Stopped;
    }
    // Drops a failure not yet reported, so that no completed event follows when the node enters
    // again.
    failed_ = false;
    decoder_.reset();
    Node::onExit();
}

void VideoPlayer::setFileName(const std::string& file) {
    if (file == fileName_) return;
    fileName_ = file;
    decoder_.reset();
    duration_ = 0;
    heldSeconds_ = 0;
    // Changing the file ends any playback without an event; the next play opens the new one from
    // the start.
    state_ = State::Idle;
}

double VideoPlayer::position() const {
    if (state_ != State::Playing) return heldSeconds_;
    return static_cast<double>(Clock::nowMs() - startMs_) / 1000.0;
}

bool VideoPlayer::openFile() {
    // A decoder that is already open is kept, along with its place in the file.
    if (decoder_) return true;
    std::string full = FileUtils::getInstance().fullPathForFilename(fileName_);
    std::string error = "no such file";
    if (!full.empty()) decoder_ = VideoDecoder::open(full, error);
    if (!decoder_) {
        warn("VideoPlayer: cannot play %s: %s", fileName_.c_str(), error.c_str());
        return false;
    }
    duration_ = decoder_->duration();
    // A new decoder stands at the beginning, so it is moved to the held position.
    if (heldSeconds_ > 0) decoder_->seek(heldSeconds_);
    return true;
}

void VideoPlayer::play() {
    if (state_ == State::Paused) {
        resume();
        return;
    }
    if (state_ == State::Playing) return;
    // A pause while nothing played still held the node.
    if (isRunning()) Node::resume();
    if (state_ == State::Stopped || state_ == State::Completed) {
        // Replay starts from 0, unless seekTo was called since the movie ended or was stopped.
        if (!seekRequested_) heldSeconds_ = 0;
        decoder_.reset();
    }
    seekRequested_ = false;
    if (!openFile()) {
        // The failure is not reported from within play. The next update sends COMPLETED, so a
        // listener that waits for the end of the movie still goes on.
        failed_ = true;
        state_ = State::Idle;
        return;
    }
    // Sets the start back by the time already played: at clock 100000 with 12.5 s held, it becomes
    // 87500, and position gives 12.5 again.
    startMs_ = Clock::nowMs() - std::llround(heldSeconds_ * 1000.0);
    state_ = State::Playing;
    // The first picture is ready before the event goes out, and the event comes last because its
    // callback may change the state.
    showFramesUntil(heldSeconds_);
    emit(EventType::PLAYING);
}

void VideoPlayer::pause() {
    Node::pause();
    if (state_ != State::Playing) return;
    heldSeconds_ = position();
    state_ = State::Paused;
    emit(EventType::PAUSED);
}

void VideoPlayer::resume() {
    Node::resume();
    if (state_ != State::Paused) return;
    startMs_ = Clock::nowMs() - std::llround(heldSeconds_ * 1000.0);
    state_ = State::Playing;
    emit(EventType::PLAYING);
}

void VideoPlayer::stop() {
    if (state_ != State::Playing && state_ != State::Paused) return;
    finish(EventType::STOPPED);
}

void VideoPlayer::seekTo(float seconds) {
    double target = std::max(0.0, static_cast<double>(seconds));
    heldSeconds_ = target;
    // Only a seek made while nothing plays needs remembering for play. A paused movie resumes from
    // heldSeconds_, and a playing one has its start moved on the next line.
    seekRequested_ = state_ != State::Playing && state_ != State::Paused;
    if (state_ == State::Playing) startMs_ = Clock::nowMs() - std::llround(target * 1000.0);
    // Shows the picture at the new place at once, even while paused.
    if (decoder_ && decoder_->seek(target)) showFramesUntil(target);
}

float VideoPlayer::getCurrentTime() const {
    return static_cast<float>(position());
}

float VideoPlayer::getDuration() const {
    return static_cast<float>(duration_);
}

void VideoPlayer::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void VideoPlayer::showFramesUntil(double seconds) {
    // When no new picture is due, the texture keeps the current one and nothing is uploaded.
    if (!decoder_ || !decoder_->advanceTo(seconds, pixels_)) return;
    auto* image = createWithInit<Image>();
    image->initWithRawData(pixels_, decoder_->width(), decoder_->height());
    if (texture_) {
        texture_->updateWithImage(image);
    } else {
        texture_ = Texture2D::createWithImage(image);
    }
}

void VideoPlayer::update(float dt) {
    if (failed_) {
        // Cleared before finish, since the callback may call play again and that may fail anew.
        failed_ = false;
        finish(EventType::COMPLETED);
        return;
    }
    if (state_ != State::Playing) return;
    // One clock reading serves both calls, so the movie is judged finished at the same time its
    // pictures were chosen for.
    double now = position();
    showFramesUntil(now);
    if (decoder_->isFinishedAt(now)) finish(EventType::COMPLETED);
}

// The time is taken while the state is still Playing, then state and decoder are settled before
// the event. The callback can therefore call play at once, and getCurrentTime still gives the end
// time.
void VideoPlayer::finish(EventType type) {
    heldSeconds_ = position();
    state_ = type == EventType::COMPLETED ? State::Completed : State::Stopped;
    decoder_.reset();
    emit(type);
}

void VideoPlayer::emit(EventType type) {
    // The callback may remove this player or replace itself.
    RefPtr<VideoPlayer> keep(this);
    EventCallback callback = callback_;
    if (callback) callback(this, type);
}

Rect VideoPlayer::areaRect(const AffineTransform& world) const {
    if (fullScreen_) {
        Director* director = Director::getInstance();
        return Rect(director->getVisibleOrigin(), director->getVisibleSize());
    }
    // The world transform may mirror the node, so the corners can arrive swapped; the minimum and
    // the absolute difference keep the size positive.
    Vec2 a = world.apply(Vec2(0, 0));
    Vec2 b = world.apply(Vec2(getContentSize().width, getContentSize().height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

Rect VideoPlayer::getPictureRect(const AffineTransform& world) const {
    Rect area = areaRect(world);
    if (!texture_ || !keepAspect_) return area;
    float w = static_cast<float>(texture_->getPixelsWide()), h = static_cast<float>(texture_->getPixelsHigh());
    if (w <= 0 || h <= 0) return area;
    // The smaller ratio fits the whole picture: 1920 by 1080 in a 400 by 400 area becomes 400 by
    // 225, centred, with bars of 87.5 above and below.
    float scale = std::min(area.size.width / w, area.size.height / h);
    Size size(w * scale, h * scale);
    return Rect(area.getMidX() - size.width / 2, area.getMidY() - size.height / 2, size.width, size.height);
}

namespace {
void fillQuad(Vertex quad[4], const Rect& r, Color4B color) {
    const Vec2 corners[4] = {
        {r.getMinX(), r.getMinY()}, {r.getMaxX(), r.getMinY()}, {r.getMinX(), r.getMaxY()}, {r.getMaxX(), r.getMaxY()}};
    // Picture rows start at the top while y grows upward, so the two lower corners take texture
    // row 1.
    const Vec2 tex[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (int i = 0; i < 4; ++i) quad[i] = Vertex{corners[i], color, tex[i]};
}
}  // namespace

void VideoPlayer::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    // Black behind the picture, so that bars and the time before the first picture are not see-through.
    Vertex quad[4];
    fillQuad(quad, areaRect(world), Color4B(0, 0, 0, opacity));
    renderer.drawQuad(nullptr, quad);
    if (!texture_) return;
    // White leaves the picture's colours as they are, and only the opacity has an effect.
    fillQuad(quad, getPictureRect(world), Color4B(255, 255, 255, opacity));
    renderer.drawQuad(texture_, quad);
}

}  // namespace engine
