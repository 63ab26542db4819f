// A headless game screen for the UI tests: a scene whose game layer holds the dialog layer at the screen
// centre, the package folder for layouts and fonts, stepped time, and taps that find a button by its part
// name and press it through the real hit testing.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/MapInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/MissLog.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/View.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/TextureCache.h"
#include "Net/HttpInfo.h"
#include "UI/BaseDialog.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "UI/UiServices.h"

namespace uitest {

// The first node of type T under `root`, `root` itself included, depth first; null when there is none.
template <class T>
T* firstOfType(engine::Node* root) {
    if (auto* found = dynamic_cast<T*>(root)) return found;
    for (engine::Node* child : root->getChildren())
        if (T* found = firstOfType<T>(child)) return found;
    return nullptr;
}

// A player in the first area, which holds 20 friends: what the friend dialog counts against. The map master
// goes with the test's `MapInfo::clearAllMaster`.
inline void giveFirstArea() {
    if (!GameManager::getInstance()->getMyPlayerData())
        GameManager::getInstance()->setMyPlayerData(std::make_unique<PlayerData>());
    rapidjson::Document master;
    master.Parse(R"({"MastMap":[{"mapId":1,"maxGameFriendCount":20}]})");
    GameManager::getInstance()->getMapInfo()->AddMapMastFromJson(master);
}

// Holds the pictures' decode worker on the first picture whose path holds `held` (any picture when empty), so that
// a screen can be left while what it asked for is still on its way, however fast the worker is. Gone, it lets the
// worker go, so that a failed check still ends the run.
class HeldDecoder {
public:
    explicit HeldDecoder(std::string held = {}) : held_(std::move(held)) {
        engine::TextureCache::getInstance().setDecoder([this](const std::string& full, engine::Image& into) {
            while (!go_ && full.find(held_) != std::string::npos) std::this_thread::yield();
            {
                std::lock_guard lock(mutex_);
                decoded_.push_back(full);
            }
            return into.initWithFile(full);
        });
    }
    HeldDecoder(const HeldDecoder&) = delete;
    HeldDecoder& operator=(const HeldDecoder&) = delete;
    ~HeldDecoder() { release(); }

    // The worker goes on, every picture on its way is filed or dropped, and the cache decodes by itself again.
    void release() {
        go_ = true;
        engine::TextureCache& cache = engine::TextureCache::getInstance();
        cache.finishPending();
        cache.setDecoder(nullptr);
    }
    // The full paths decoded so far, in the order the worker took them.
    std::vector<std::string> decoded() const {
        std::lock_guard lock(mutex_);
        return decoded_;
    }

private:
    const std::string held_;
    std::atomic<bool> go_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> decoded_;
};

class UiScreen : public ::testing::Test {
protected:
    void SetUp() override { start(engine::Size(750, 1334)); }
    void TearDown() override { stop(); }

    void start(engine::Size frame) {
        engine::Clock::useSteppedTime(1'700'000'000'000);
        engine::FileUtils::getInstance().setSearchPaths({MIPO_BUILD_DIR "/package/"});
        auto view = std::make_unique<engine::HeadlessView>(frame);
        view->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::ShowAll);
        view_ = view.get();
        director()->setView(std::move(view));
        scene_ = engine::Scene::create();
        auto* game = engine::Node::create();
        scene_->addChild(game);
        dialogLayer_ = engine::Node::create();
        engine::Size win = director()->getWinSize();
        dialogLayer_->setPosition(win.width / 2, win.height / 2);
        game->addChild(dialogLayer_, 200, BaseDialog::DIALOG_LAYER_NAME);
        // Screens' root windows stand below the dialog layer, centred like it.
        rootLayer_ = engine::Node::create();
        rootLayer_->setPosition(win.width / 2, win.height / 2);
        game->addChild(rootLayer_, 0);
        director()->runWithScene(scene_);
        UIManager::forgetScreen();
        LocalizedManager::getInstance()->loadLocalizedString();
        UiServices::get().playSE = [this](int se) { sounds.push_back(se); };
        UiServices::get().showToast = [this](const std::string& text) { toasts.push_back(text); };
        frames(1);
    }
    void stop() {
        // What the screen asked of the shared client goes with it: a late answer or a retry must not reach the
        // next test's screen.
        if (HttpInfo* shared = HttpInfo::getInstance()) shared->removeAllQueue();
        director()->reset();
        director()->setUnusedSweep(nullptr);
        UiServices::reset();
        engine::Clock::useRealTime();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) director()->stepFrame(1.f / 60, false);
    }
    // The player leaves `window` for another scene while `decoder` holds the pictures it asked for: the window's
    // last frame and the scene change's sweep both come before the worker goes on. `window` is left null.
    template <class WindowPointer>
    void leaveSceneWhileHeld(WindowPointer& window, HeldDecoder& decoder) {
        window->removeFromParent();
        window = nullptr;
        frames(1);
        engine::TextureCache::getInstance().sweep();
        decoder.release();
    }
    // The children of one kind (dialogs opened in front of a window, say), in child order.
    template <typename Kind>
    static std::vector<Kind*> childrenOf(engine::Node* parent) {
        std::vector<Kind*> found;
        for (engine::Node* child : parent->getChildren())
            if (auto* node = dynamic_cast<Kind*>(child)) found.push_back(node);
        return found;
    }

    // The centre of a button's hit area in the world, through nested players ("a:b" is part b of the
    // nested player of part a).
    static engine::Vec2 buttonCentre(UiAnime* player, const std::string& part) {
        UiPart* button = player->spriteOfPart(part);
        EXPECT_NE(button, nullptr) << part;
        if (!button || !button->getNestedPlayer()) return {-1000, -1000};
        engine::AnimePartSprite* area = button->getNestedPlayer()->getPart("_hit_area");
        if (!area) return {-1000, -1000};
        if (area->getBoundingRadius() > 0) return area->convertToWorldSpace({});
        engine::Size size = area->getPartSize();
        return area->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // A node's box in the world as {left, bottom, right, top}. A part draws its cell around its origin, a sprite
    // from its lower left corner.
    static std::array<float, 4> worldBox(const engine::Node* node, bool aroundOrigin) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 from = aroundOrigin ? engine::Vec2{-size.width / 2, -size.height / 2} : engine::Vec2{};
        const engine::Vec2 a = node->convertToWorldSpace(from);
        const engine::Vec2 b = node->convertToWorldSpace(from + engine::Vec2{size.width, size.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // A button at a list panel's foot stands right under the rows shown and inside the panel, with no blank
    // band over or under it: the panel ends under the button and the button under the last row.
    static void expectButtonUnderRows(engine::Node* list, UiAnime* page, UiAnime* dialog, const std::string& button) {
        const float rowsBottom = list->convertToWorldSpace({}).y;
        const auto panel = worldBox(page->getPart("panel"), true);
        UiPart* part = dialog->spriteOfPart(button);
        ASSERT_TRUE(part && part->getNestedPlayer()) << button;
        expectAtPanelFoot(worldBox(part->getNestedPlayer()->getPart("face"), true), rowsBottom, panel, 120, 100);
    }
    // A box at a panel's foot stands clear of and right under what is over it (its top at most `over` under
    // `above`), and inside the panel, whose foot is at most `under` below the box.
    static void expectAtPanelFoot(const std::array<float, 4>& box, float above, const std::array<float, 4>& panel,
                                  float over, float under) {
        EXPECT_LT(box[3], above - 10) << "clear of what stands over it";
        EXPECT_GT(box[3], above - over) << "right under what stands over it";
        EXPECT_GT(box[1], panel[1] + 10) << "inside the panel";
        EXPECT_LT(box[1], panel[1] + under) << "the panel ends under it";
    }
    void touchDown(engine::Vec2 at, int id = 1) { view_->touchBeganAt(id, at); }
    void touchMove(engine::Vec2 at, int id = 1) { view_->touchMovedTo(id, at); }
    void touchUp(engine::Vec2 at, int id = 1) { view_->touchEndedAt(id, at); }
    void tap(engine::Vec2 at) {
        touchDown(at);
        frames(1);
        touchUp(at);
    }
    void tapButton(UiAnime* player, const std::string& part) { tap(buttonCentre(player, part)); }
    void backKey() {
        view_->handleKey(engine::KeyCode::Back, true);
        view_->handleKey(engine::KeyCode::Back, false);
    }

    // The screen's luminance (0 to 255) in the middle of the picture a user icon ("set_usericon:...") holds: a
    // built-in face is a strong colour there, the empty frame pale all over. -1 without a picture, -2 without a
    // renderer.
    static int pictureLuminance(UiAnime* icon) {
        const engine::AnimePartSprite* holder = icon ? icon->getPart("user_icon") : nullptr;
        if (!holder || holder->getChildren().empty()) return -1;
        const auto box = worldBox(holder->getChildren().front(), false);
        return luminanceAt({(box[0] + box[2]) / 2, (box[1] + box[3]) / 2});
    }
    // The drawn screen's luminance (0 to 255) at a point of the world; -2 without a renderer.
    static int luminanceAt(engine::Vec2 at) {
        engine::RefPtr<engine::Image> screen = engine::RenderTexture::captureScreen();
        if (!screen) return -2;
        const engine::Color4B c = screen->getPixel(int(at.x), screen->getHeight() - 1 - int(at.y));
        return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
    }

    // Draws the screen to a PNG named after the test and the frame size; false without a renderer.
    bool picture(const std::string& name) {
        if (!engine::RenderDevice::shared()) return false;
        std::filesystem::path dir = MIPO_BUILD_DIR "/pictures/ui";
        std::filesystem::create_directories(dir);
        engine::Size frame = view_->getFrameSize();
        std::string file =
            (dir / (name + "_" + std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)) + ".png"))
                .string();
        return engine::RenderTexture::captureScreenToFile(file);
    }

    engine::HeadlessView* view_ = nullptr;
    engine::Scene* scene_ = nullptr;
    engine::Node* dialogLayer_ = nullptr;
    engine::Node* rootLayer_ = nullptr;
    std::vector<int> sounds;
    std::vector<std::string> toasts;
};

// The same screens on the design size and on a tall phone.
class UiTest : public UiScreen, public ::testing::WithParamInterface<engine::Size> {
protected:
    void SetUp() override { start(GetParam()); }
};

inline std::string sizeName(const ::testing::TestParamInfo<engine::Size>& info) {
    return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
}

#define UI_SIZES ::testing::Values(engine::Size(750, 1334), engine::Size(1080, 2340)), uitest::sizeName

}  // namespace uitest
