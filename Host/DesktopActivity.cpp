#include "DesktopActivity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include <SDL.h>

#include "DeviceIdFile.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/EventListener.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/Touch.h"
#include "Engine/Platform/ActivityBridge.h"
#include "Engine/Platform/Application.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/LayerColor.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "HostJournal.h"
#include "Platform/CommonPlatform.h"
#include "Util/CommonUtil.h"

namespace {

using Args = engine::ActivityBridge::Arguments;
using engine::Value;

struct State {
    DesktopActivity::Options options;
    bool interstitialLoaded = false;
    std::string advertisingId;
    std::string placement;
    bool playing = false;
};

State& state() {
    static State s;
    return s;
}

std::string arg(const Args& args, size_t i) {
    return i < args.size() ? args[i].asString() : std::string();
}

void post(const std::string& method, Args args = {}) {
    engine::ActivityBridge::postEntryPoint(CommonPlatform::entryPointName(method), std::move(args));
}

void method(const char* name, engine::ActivityBridge::Method body) {
    engine::ActivityBridge::registerMethod(CommonPlatform::getClassName(), name, std::move(body));
}

// A method whose only effect is a journal line with its text arguments under `names`.
void journaled(const char* name, const char* kind, const std::vector<const char*>& names) {
    method(name, [name, kind, names](const Args& args) {
        rapidjson::Document fields;
        fields.SetObject();
        for (size_t i = 0; i < names.size(); ++i) {
            const Value& v = i < args.size() ? args[i] : Value();
            rapidjson::Value key(names[i], fields.GetAllocator());
            if (v.getType() == Value::Type::INTEGER)
                fields.AddMember(key, v.asInt(), fields.GetAllocator());
            else
                fields.AddMember(key, rapidjson::Value(v.asString().c_str(), fields.GetAllocator()),
                                 fields.GetAllocator());
        }
        HostJournal::get().write(kind, name, &fields);
        return Value();
    });
}

std::string picturesDir() {
    if (!state().options.picturesDir.empty()) return state().options.picturesDir;
    if (const char* home = std::getenv("HOME")) return std::string(home) + "/Pictures";
    return state().options.dataDir + "/pictures";
}

// The form the desktop writes: groups of 8, 4, 4, 4 and 12 hexadecimal digits between dashes.
bool isAdvertisingId(std::string_view id) {
    return id.size() == 36 && id[8] == '-' && id[13] == '-' && id[18] == '-' && id[23] == '-' &&
           deviceid::isHex(id.substr(0, 8), 8) && deviceid::isHex(id.substr(9, 4), 4) &&
           deviceid::isHex(id.substr(14, 4), 4) && deviceid::isHex(id.substr(19, 4), 4) &&
           deviceid::isHex(id.substr(24), 12);
}

std::string stableAdvertisingId() {
    State& s = state();
    if (!s.advertisingId.empty()) return s.advertisingId;
    const std::string file = s.options.dataDir + "/advertising-id";
    const std::vector<std::string> lines = deviceid::readLines(file, 1);
    if (!lines.empty() && isAdvertisingId(lines[0])) return s.advertisingId = lines[0];
    std::random_device device;
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-a%03x-%08x%04x", device(), device() & 0xffff, device() & 0xfff,
                  device() & 0xfff, device(), device() & 0xffff);
    s.advertisingId = text;
    std::ofstream(file) << s.advertisingId << '\n';
    return s.advertisingId;
}

// The sign-in of the person at this desktop: its account and, after a '.', the proof of it that only this data
// folder holds, so that knowing the account is not enough to sign in. It lives beside the game's folder, so a new
// install on the same data folder signs in to the same account, as a second phone would. A file kept from before
// the proof gets one; the file is the owner's alone from its first byte.
std::string appleSignInToken() {
    const std::string file = state().options.dataDir + "/apple-account";
    const std::vector<std::string> lines = deviceid::readLines(file, 2);
    // An account in another form than the one made below is none: its bytes are never sent as a sign-in.
    std::string account = lines.size() > 0 && lines[0].rfind("apple.", 0) == 0 &&
                                  deviceid::isHex(std::string_view(lines[0]).substr(6), 24)
                              ? lines[0]
                              : std::string();
    const std::string proof = lines.size() > 1 ? lines[1] : std::string();
    if (!account.empty() && deviceid::isHex(proof, 32)) return account + "." + proof;
    std::random_device device;
    char text[40];
    if (account.empty()) {
        std::snprintf(text, sizeof text, "apple.%08x%08x%08x", device(), device(), device());
        account = text;
    }
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", device(), device(), device(), device());
    const std::string made = text;
    const std::string content = account + "\n" + made + "\n";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        if (::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
            engine::warn("[DesktopActivity] the sign-in could not be kept in %s", file.c_str());
        ::close(fd);
    }
    return account + "." + made;
}

engine::Scene* scene() {
    return engine::Director::getInstance()->getRunningScene();
}

constexpr int OVERLAY_Z = 1000000;

// A drawn toast at the bottom of the screen that fades after a while.
void showToast(const std::string& text) {
    engine::Scene* running = scene();
    if (!running) return;
    if (engine::Node* old = running->getChildByName(DesktopActivity::TOAST_NAME)) old->removeFromParent();
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    engine::Label* label = CommonUtil::MakeLabel(text, {0.5f, 0.5f}, 26, engine::Color3B(255, 255, 255));
    const engine::Size textSize = label->getContentSize();
    engine::LayerColor* toast =
        engine::LayerColor::create(engine::Color4B(60, 52, 70, 220), textSize.width + 48, textSize.height + 28);
    toast->setName(DesktopActivity::TOAST_NAME);
    toast->setPosition({origin.x + (size.width - toast->getContentSize().width) / 2, origin.y + size.height * 0.12f});
    label->setPosition({toast->getContentSize().width / 2, toast->getContentSize().height / 2});
    toast->addChild(label);
    running->addChild(toast, OVERLAY_Z);
    engine::RefPtr<engine::Node> keep(toast);
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [keep](float) {
            if (keep->getParent()) keep->removeFromParent();
        },
        toast, DesktopActivity::TOAST_SECONDS, "toast");
}

engine::Node* videoPanel() {
    engine::Scene* running = scene();
    return running ? running->getChildByName(DesktopActivity::PANEL_NAME) : nullptr;
}

void endVideo(bool rewarded) {
    State& s = state();
    if (!s.playing) return;
    s.playing = false;
    if (engine::Node* panel = videoPanel()) panel->removeFromParent();
    if (rewarded) post("nativeOnVidoraSDKVideoReceiveRewardCallback");
    post("nativeOnVidoraSDKVideoCompletedCallback");
    HostJournal::get().write("video", rewarded ? "watched" : "closed", {{"placement", s.placement}});
}

// The video panel is drawn from the game's common kit, so that it stands in the style of the game's dialogs.
constexpr const char* DIALOG_SHEET = "ui/texture/ui_common_dialog.plist";
constexpr const char* BUTTON_SHEET = "ui/texture/ui_common_button.plist";
const engine::Color4B OUTLINE(90, 58, 42, 255);

// A nine-slice plate of the dialog sheet, `edge` pixels of each side kept, centred on `at`.
engine::Node* plate(const char* frame, float edge, engine::Size size, engine::Vec2 at) {
    engine::SpriteFrame* picture = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
    if (!picture) return engine::Node::create();
    const engine::Size whole = picture->getRect().size;
    engine::Scale9Sprite* s = engine::Scale9Sprite::createWithSpriteFrame(
        picture, engine::Rect(edge, edge, whole.width - 2 * edge, whole.height - 2 * edge));
    s->setPreferredSize(size);
    s->setAnchorPoint({0.5f, 0.5f});
    s->setPosition(at);
    return s;
}

engine::Label* caption(const std::string& text, float size, engine::Vec2 at) {
    engine::Label* label = CommonUtil::MakeLabel(text, {0.5f, 0.5f}, size, engine::Color3B(255, 255, 255));
    // White on a coloured plate reads only inside the art's dark outline, as the game's own buttons do.
    label->enableBold();
    label->enableOutline(OUTLINE, 4);
    label->setPosition(at);
    return label;
}

// A captioned button of the button sheet; its content size is the touch rectangle.
engine::Node* button(const char* name, const std::string& text, const char* frame, float x, float y) {
    engine::Sprite* b = engine::Sprite::createWithSpriteFrameName(frame);
    if (!b) b = engine::Sprite::create();
    b->setName(name);
    b->setScale(0.85f);
    b->setPosition({x, y});
    const engine::Size size = b->getContentSize();
    b->addChild(caption(text, 36, {size.width / 2, size.height / 2 + 3}));
    return b;
}

bool hit(engine::Node* node, engine::Touch* touch) {
    if (!node || !node->isVisible()) return false;
    const engine::Vec2 local = node->convertToNodeSpace(touch->getLocation());
    const engine::Size size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void startWatching(engine::Node* panel) {
    if (engine::Node* watch = panel->getChildByName(DesktopActivity::WATCH_BUTTON)) watch->setVisible(false);
    if (auto* title = dynamic_cast<engine::Label*>(panel->getChildByName("video_title")))
        title->setString("影片播放中…");
    engine::Director::getInstance()->getScheduler()->scheduleOnce([](float) { endVideo(true); }, panel,
                                                                  DesktopActivity::VIDEO_SECONDS, "video");
}

void showVideoPanel(const std::string& placement) {
    State& s = state();
    engine::Scene* running = scene();
    if (s.playing || !running) {
        post("nativeVidoraSDKOnRewardedVideoAdShowFailedCallback", {std::string("no video can be shown now")});
        return;
    }
    s.playing = true;
    s.placement = placement;
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    // A plain root, so that the dim below the card does not fade the card with it.
    engine::Node* shade = engine::Node::create();
    shade->setContentSize(size);
    shade->setName(DesktopActivity::PANEL_NAME);
    shade->setPosition(origin);
    // A video fills the screen as it plays: the backdrop hides the screen behind, so that no half-covered text of
    // a dialog there shows round the card.
    shade->addChild(engine::LayerColor::create(engine::Color4B(20, 16, 30, 255), size.width, size.height));
    const float cx = size.width / 2, cy = size.height / 2;
    engine::SpriteFrameCache& sheets = engine::SpriteFrameCache::getInstance();
    sheets.addSpriteFramesWithFile(DIALOG_SHEET);
    sheets.addSpriteFramesWithFile(BUTTON_SHEET);
    // The card holds its words and buttons with no band to spare.
    shade->addChild(plate("ui_dlg_base.png", 48, {580, 380}, {cx, cy}));
    shade->addChild(plate("ui_dlg_inner.png", 28, {480, 130}, {cx, cy + 30}));
    if (engine::Sprite* ribbon = engine::Sprite::createWithSpriteFrameName("ui_dlg_title.png")) {
        ribbon->setScale(0.8f);
        ribbon->setPosition({cx, cy + 188});
        shade->addChild(ribbon);
    }
    shade->addChild(caption("廣告影片", 40, {cx, cy + 192}));
    engine::Label* title = CommonUtil::MakeLabel("看完影片即可獲得獎勵", {0.5f, 0.5f}, 30, engine::Color3B(90, 58, 42));
    title->setName("video_title");
    title->setPosition({cx, cy + 30});
    shade->addChild(title);
    shade->addChild(button(DesktopActivity::WATCH_BUTTON, "觀看", "ui_btn_green.png", cx - 128, cy - 112));
    shade->addChild(button(DesktopActivity::CLOSE_BUTTON, "關閉", "ui_btn_blue.png", cx + 128, cy - 112));

    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [shade](engine::Touch* touch, engine::Event*) {
        if (hit(shade->getChildByName(DesktopActivity::WATCH_BUTTON), touch)) {
            DesktopActivity::watchVideo();
        } else if (hit(shade->getChildByName(DesktopActivity::CLOSE_BUTTON), touch)) {
            DesktopActivity::closeVideo();
        }
    };
    shade->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, shade);
    running->addChild(shade, OVERLAY_Z);
    post("nativeOnVidoraSDKVideoOpenCallback");
    HostJournal::get().write("video", "open", {{"placement", placement}});
}

}  // namespace

bool DesktopActivity::watchVideo() {
    engine::Node* panel = videoPanel();
    if (!panel || !state().playing) return false;
    engine::Node* watch = panel->getChildByName(WATCH_BUTTON);
    if (watch && !watch->isVisible()) return false;
    startWatching(panel);
    return true;
}

bool DesktopActivity::closeVideo() {
    if (!state().playing) return false;
    endVideo(false);
    return true;
}

bool DesktopActivity::isVideoShowing() {
    return state().playing;
}

void DesktopActivity::install(const Options& options) {
    state() = State();
    state().options = options;
    CommonPlatform::registerEntryPoints();

    method("playVidoraSDKRewardVideo", [](const Args& a) {
        showVideoPanel(arg(a, 0));
        return Value();
    });
    method("isVidoraSDKRewardVideo", [](const Args&) { return Value(!state().playing); });
    method("loadVidoraSDKInterstitial", [](const Args&) {
        state().interstitialLoaded = true;
        return Value();
    });
    method("isInterstitial", [](const Args&) { return Value(state().interstitialLoaded); });
    method("showVidoraSDKInterstitial", [](const Args& a) {
        state().interstitialLoaded = false;
        HostJournal::get().write("interstitial", "show", {{"placement", arg(a, 0)}});
        return Value();
    });
    journaled("initVidoraSDK", "video", {"status", "text"});

    journaled("showLocalNotification", "notification", {"text", "seconds", "id"});
    journaled("cancelLocalNotification", "notification", {"id"});

    method("copyClipBoard", [](const Args& a) {
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(arg(a, 0).c_str());
        return Value();
    });
    method("copyFileWithCheckPermission", [](const Args& a) {
        std::error_code error;
        const std::filesystem::path folder = picturesDir();
        std::filesystem::create_directories(folder, error);
        std::filesystem::copy_file(arg(a, 0), folder / arg(a, 1), std::filesystem::copy_options::overwrite_existing,
                                   error);
        HostJournal::get().write("picture", "save", {{"name", arg(a, 1)}, {"ok", error ? "false" : "true"}});
        post("nativeCopyFileCallback", {!error});
        return Value();
    });
    journaled("showShare", "share", {"text", "url"});
    journaled("showShareImage", "share", {"path"});
    method("ShareWithWeChat", [](const Args& a) {
        HostJournal::get().write("share", "ShareWithWeChat", {{"text", arg(a, 0)}, {"image", arg(a, 1)}});
        post("nativeWeiXinShareResultCallback", {true});
        return Value();
    });
    method("showToast", [](const Args& a) {
        showToast(arg(a, 0));
        return Value();
    });
    method("openQMWebView", [](const Args& a) {
        engine::Application::openURL(arg(a, 0));
        return Value();
    });
    method("openScheme", [](const Args& a) { return Value(engine::Application::openURL(arg(a, 0))); });
    method("getOpenedSchemeUrl", [](const Args&) { return Value(state().options.openedUrl); });

    // The help desk's first field is the user key: it is left out of the journal.
    method("setCustomFieldValueToZendeskConfig", [](const Args& a) {
        HostJournal::get().write("helpdesk", "setCustomFields",
                                 {{"version", arg(a, 1)}, {"section", arg(a, 2)}, {"article", arg(a, 3)}});
        return Value();
    });
    journaled("openZendeskHelpCenter", "helpdesk", {});
    journaled("openZendeskRequest", "helpdesk", {});
    journaled("openZendeskRequestList", "helpdesk", {});
    journaled("openZendeskArticle", "helpdesk", {"article"});
    // The crash reports' user is named by the user key, which stays out of the journal.
    method("setCrashlyticsUserIdentifier", [](const Args&) {
        HostJournal::get().write("crash", "setUserIdentifier", nullptr);
        return Value();
    });
    journaled("setCrashlyticsLogInt", "crash", {"key", "value"});
    journaled("setCrashlyticsLogString", "crash", {"key", "value"});

    method("getAdvertisingId", [](const Args&) { return Value(stableAdvertisingId()); });
    method("isMusicActive", [](const Args&) { return Value(false); });
    method("stopOtherMusic", [](const Args&) { return Value(); });
    method("getFriendInviteUrl", [](const Args& a) {
        const std::string link = "velgrin.mipomipo://invite?event=" + arg(a, 0) + "&code=" + arg(a, 2);
        HostJournal::get().write("share", "getFriendInviteUrl", {{"event", arg(a, 0)}, {"text", arg(a, 1)}});
        post("nativeFriendInviteUrlCallback", {link});
        return Value();
    });
    journaled("permissionSetting", "device", {});
    method("appleSignIn", [](const Args&) {
        // The token is a credential and stays out of the journal.
        HostJournal::get().write("account", "appleSignIn", nullptr);
        post("nativeAppleSignInCallback", {appleSignInToken()});
        return Value();
    });
}

void DesktopActivity::uninstall() {
    engine::ActivityBridge::unregisterClass(CommonPlatform::getClassName());
    state() = State();
}
