// The opening movie, the loading notice and the logo splash. Each leaves through a queued scene change.
#include "App/OpeningScenes.h"

#include "Core/AudioManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/Actions.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/LayerColor.h"
#include "Engine/Render/Sprite.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

// A layer whose init failed arrives here as null and gives an empty scene instead of a null one,
// so the queued replacement still goes ahead.
template <typename T>
engine::Scene* sceneWith(T* layer) {
    engine::Scene* scene = engine::Scene::create();
    if (layer) scene->addChild(layer);
    return scene;
}

// A listener that claims every touch and passes its beginning on.
void swallowTouches(engine::Node* node, std::function<void()> began) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [began = std::move(began)](engine::Touch*, engine::Event*) {
        if (began) began();
        // Returning true claims the touch; together with the swallow flag this keeps it from
        // listeners of lower priority, even when no callback was given.
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

}  // namespace

// --- TitleMovieScene -----------------------------------------------------------------------------------------

engine::Scene* TitleMovieScene::createScene() {
    return sceneWith(create());
}

TitleMovieScene* TitleMovieScene::create() {
    return engine::createWithInit<TitleMovieScene>();
}

bool TitleMovieScene::init() {
    if (!BaseScene::initWithCode(0)) return false;
    GameManager::getInstance()->setTouchEffectEnabled(false);
    showOpeningMovie();
    return true;
}

void TitleMovieScene::showOpeningMovie() {
    AudioManager::getInstance()->stopMusic();
    playMovie();
    // The handler only notes the time. The position in the movie is worked out on return, when a
    // new player is there to take it.
    events_.addListener(GameEvent::ENTER_BACKGROUND, [this](engine::EventCustom*) {
        backgroundTime_ = GameManager::getInstance()->getDeviceTimeInMillisec();
    });
    events_.addListener(GameEvent::ENTER_FOREGROUND, [this](engine::EventCustom*) {
        if (!videoLayer_) return;
        // Time spent in the background does not count. A movie started at 10000 ms and left at
        // 14000 gives 4000, so the new player seeks to 4.0 seconds. This must be read before
        // playMovie(), which overwrites startTime_ with the current time.
        const int64_t elapsed = backgroundTime_ - startTime_;
        playMovie();
        videoLayer_->seekTo(static_cast<float>(elapsed) / 1000.0f);
        // The new player stands at `elapsed`, so the movie counts as started that long ago.
        startTime_ = GameManager::getInstance()->getDeviceTimeInMillisec() - elapsed;
    });
}

void TitleMovieScene::playMovie() {
    // The foreground handler calls this again with a player still attached, so the old layer is
    // taken out before a new one is put in its place.
    if (videoLayer_) videoLayer_->removeFromParent();
    videoLayer_ = VideoLayer::create();
    addChild(videoLayer_);
    runAction(engine::Sequence::create({engine::DelayTime::create(0.1f),
                                        engine::CallFunc::create([this] { CommonUtil::drawOutOfScreenMovie(this); })}));
    videoLayer_->play(
        MOVIE_FILE, [this](engine::Ref*, engine::VideoPlayer::EventType type) { onVideoEvent(type); }, true);
    // Set on every start, so it stands for position zero of the new player until the foreground
    // handler moves it back by the part already seen.
    startTime_ = GameManager::getInstance()->getDeviceTimeInMillisec();
}

void TitleMovieScene::onVideoEvent(engine::VideoPlayer::EventType type) {
    // A movie that was stopped and one that ran to its end lead to the same next scene; other
    // player events are ignored.
    if (type == engine::VideoPlayer::EventType::STOPPED || type == engine::VideoPlayer::EventType::COMPLETED) {
        gotoLoadNoticeScene();
    }
}

void TitleMovieScene::gotoLoadNoticeScene() {
    // Posted from inside a player callback, so the scene is not replaced while that callback runs.
    // gotoLoadNotice() posts once more, which puts the change two queue steps away.
    engine::MainQueue::post([] { GameManager::getInstance()->gotoLoadNotice(); });
}

void TitleMovieScene::gotoTitleScene() {
    engine::MainQueue::post([] { GameManager::getInstance()->goToTitle(); });
}

// --- LoadNoticeScene -----------------------------------------------------------------------------------------

engine::Scene* LoadNoticeScene::createScene() {
    return sceneWith(create());
}

LoadNoticeScene* LoadNoticeScene::create() {
    return engine::createWithInit<LoadNoticeScene>();
}

bool LoadNoticeScene::init() {
    if (!BaseScene::initWithCode(0)) return false;
    GameManager::getInstance()->setTouchEffectEnabled(false);
    // The notice sets remaining_ to its full time, so it has to be built before the updates that
    // count it down begin.
    showLoadingNotice();
    scheduleUpdate();
    return true;
}

void LoadNoticeScene::showLoadingNotice() {
    AudioManager::getInstance()->stopMusic();
    // The animation data goes into the store before the player asks for it by name in setData().
    engine::AnimeDataStore::getInstance().addData("ui/ui_loading_opening.ssbp");
    UiAnime* player = UiAnime::create();
    addChild(player);
    player->setData("ui_loading_opening");
    // Its one still frame puts the text holders in place; the notice has no motion of its own.
    player->play("anm_loading_opening/notice", 1);

    const engine::Size visible = director()->getVisibleSize();
    auto* shade = engine::LayerColor::create({0, 0, 0, 180}, visible.width, visible.height);
    // The shade's own opacity stays its own: the white lines it carries are drawn white, not greyed with it.
    shade->setCascadeOpacityEnabled(false);
    addChild(shade);
    const std::string title = getLocalizedString("LS_TEXT_LOADING_NOTICE_MIPOMIPO");
    const std::string info = getLocalizedString("LS_TEXT_LOADING_NOTICE_INFO_MIPOMIPO");
    // Pointers spare a copy of the two strings, which live until the end of the method. The second
    // value is a share of the visible height: on a height of 1000 the title stands at 620 and the
    // info at 450.
    const std::pair<const std::string*, float> lines[] = {{&title, 0.62f}, {&info, 0.45f}};
    for (const auto& [text, height] : lines) {
        engine::Label* label =
            engine::Label::createWithSystemFont(*text, "", 45, engine::Size(), engine::TextHAlignment::CENTER);
        label->setColor({255, 255, 255});
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(visible.width * 0.5f, visible.height * height);
        shade->addChild(label);
    }
    player->setSystemText("ui_dummy_systemfont_1", title, 20, {255, 255, 255});
    player->setSystemText("systemfont_2", info, 20, {255, 255, 255});

    swallowTouches(this, [this] {
        // goAhead_ turns false as soon as the change to the title is queued, so a tap after that
        // does not queue a second one.
        if (goAhead_ && remaining_ <= 0) gotoTitleScene();
    });
    remaining_ = SHOW_SECONDS;
}

void LoadNoticeScene::update(float dt) {
    // A count already below zero has done its work, and a further frame must not queue the title
    // again.
    if (remaining_ < 0) return;
    remaining_ -= dt;
    // Counts real seconds, not frames: at 60 frames a second the 2.5 seconds take about 150
    // updates. The schedule is dropped before leaving, because the scene lives on until the queue
    // has run.
    if (remaining_ <= 0) {
        unscheduleUpdate();
        gotoTitleScene();
    }
}

void LoadNoticeScene::gotoTitleScene() {
    goAhead_ = false;
    engine::MainQueue::post([] { GameManager::getInstance()->goToTitle(); });
}

// --- SplashScene ---------------------------------------------------------------------------------------------

engine::Scene* SplashScene::createScene() {
    engine::log("SplashScene::createScene");
    SplashScene* layer = create();
    if (layer) layer->setColor({255, 255, 255});
    return sceneWith(layer);
}

SplashScene* SplashScene::create() {
    return engine::createWithInit<SplashScene>();
}

bool SplashScene::init() {
    if (!BaseScene::initWithCode(0)) return false;
    swallowTouches(this, [this] {
        if (tappable_) nextSplash();
    });
    // splashNumber_ is still 0 here, so this first call finds no logo to take away and shows logo
    // 1.
    nextSplash();
    return true;
}

void SplashScene::nextSplash() {
    // Both the end of the logo's action and a tap come through here. The number of the current
    // logo is also its tag, which is how the outgoing sprite is found; with number 2 there is
    // nothing left to do.
    if (engine::Node* shown = getChildByTag(splashNumber_)) shown->removeFromParent();
    if (splashNumber_ == 1) {
        goToTitleMovie();
    } else if (splashNumber_ == 0) {
        showSplash(1, "logo_vel_grin.png", false);
    }
}

void SplashScene::showSplash(int number, const std::string& file, bool fadeIn) {
    // The number is set before the image is loaded, so a missing image steps on from 1 to the
    // movie instead of asking for the same logo again.
    splashNumber_ = number;
    engine::Sprite* logo = engine::Sprite::create(file);
    if (!logo) {
        nextSplash();
        return;
    }
    const engine::Size visible = director()->getVisibleSize();
    const float width = logo->getContentSize().width;
    // Logos are only enlarged: one of width 640 on a visible width of 750 is scaled by about 1.17,
    // while a wider one keeps its size. The test for zero guards the division.
    if (width > 0 && visible.width > width) logo->setScale(visible.width / width);
    logo->setAnchorPoint({0.5f, 0.5f});
    logo->setPosition(visible.width / 2, visible.height / 2);
    logo->setTag(number);
    addChild(logo);
    std::vector<engine::FiniteTimeAction*> steps;
    if (fadeIn) {
        logo->setOpacity(0);
        steps.push_back(engine::FadeIn::create(0.4f));
    }
    steps.push_back(engine::DelayTime::create(2.0f));
    steps.push_back(engine::FadeOut::create(0.4f));
    // Without a fade in, this fires after 2.0 + 0.4 = 2.4 seconds; with one, after 2.8.
    steps.push_back(engine::CallFunc::create([this] { nextSplash(); }));
    logo->runAction(engine::Sequence::create(steps));
    tappable_ = false;
    // Taps count only after a short wait, 1.0 second without a fade in, so that a stray touch does
    // not skip the logo at once. The wait runs on the scene, not on the logo.
    callFuncAfterDelay(fadeIn ? 0.5f : 1.0f, [this] { tappable_ = true; });
}

void SplashScene::goToTitleMovie() {
    // A tap and the end of the fade may both arrive. The first moves the number to 2, and the
    // second then stops here, so the movie is queued once.
    if (splashNumber_ != 1) return;
    splashNumber_ = 2;
    tappable_ = false;
    engine::MainQueue::post([] { GameManager::getInstance()->goToTitleMovie(); });
}

void SplashScene::callFuncAfterDelay(float seconds, std::function<void()> func) {
    runAction(
        engine::Sequence::create({engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(func))}));
}
