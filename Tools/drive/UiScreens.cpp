// The UI framework's screens for scenarios, each on a fresh scene with the game's dialog layer: the message
// box, a list with row buttons and a scroll bar, tabs, the busy overlay, the currency header, reward pop-ups
// and the tutorial's talk and button guide; and the screen's shape.
#include <rapidjson/document.h>

#include <memory>

#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/UserDefaultKey.h"
#include "Data/Info/AnnounceData.h"
#include "Data/Info/EventData.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/View.h"
#include "Engine/Platform/UserDefault.h"
#include "Engine/Render/LayerColor.h"
#include "Host/DesktopActivity.h"
#include "Platform/CommonPlatform.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/Registry.h"
#include "UI/CommonDialog.h"
#include "UI/ExampleDialogs.h"
#include "UI/LoadModalWnd.h"
#include "UI/MapHeaderUI.h"
#include "UI/RewardGetDialog.h"
#include "UI/RewardListDialogs.h"
#include "UI/UIManager.h"
#include "UI/UiServices.h"
#include "Util/TextLook.h"

namespace drive {

namespace {

// The scene as the game's scenes have it: the game layer with its dialog layer and root layer at the
// middle of the screen, over a floor of the game's paper colour.
struct UiScene {
    // Both nodes hang below the scene's game node; this struct only points at them.
    engine::Node* root = nullptr;
    engine::Node* dialogs = nullptr;
};

// Set once uiScene has installed the activity and cleared by the run hook after uninstalling it,
// so several open-ui lines in a run share one installation.
bool activityInstalled = false;

// Replaces the current scene and builds the layers every open-ui screen stands on. Children of
// either returned node count their position from the middle of the screen, so a window left at (0,
// 0) is centred.
UiScene uiScene(Driver& d) {
    // Toasts are drawn by the desktop's activity, as in the game.
    if (!activityInstalled) {
        DesktopActivity::install({d.dataDir(), "", ""});
        activityInstalled = true;
    }
    UiServices::get().showToast = [](const std::string& text) { CommonPlatform::showToast(text); };
    engine::Scene* scene = d.freshScene();
    engine::Size win = engine::Director::getInstance()->getWinSize();
    auto* game = engine::Node::create();
    game->setName("game");
    scene->addChild(game, 0);
    // Depth -1 puts the floor behind the root layer at 0; the dialog layer at 200 draws over both.
    game->addChild(engine::LayerColor::create(engine::Color4B(176, 214, 160, 255), win.width, win.height), -1);
    UiScene ui;
    ui.root = engine::Node::create();
    ui.root->setPosition(win.width / 2, win.height / 2);
    game->addChild(ui.root, 0);
    ui.dialogs = engine::Node::create();
    ui.dialogs->setPosition(win.width / 2, win.height / 2);
    // The layer carries BaseDialog's own layer name, since the openDialog calls below pass no
    // parent.
    game->addChild(ui.dialogs, 200, BaseDialog::DIALOG_LAYER_NAME);
    UIManager::forgetScreen();
    return ui;
}

// --- The tutorial: a talk of three balloons, then a guide to the OK button of a window -------------------------

constexpr const char* TUTORIAL_ROWS = R"({
  "MastTutorial": [
    {"tutorialId": 90001, "type": 201, "trigger": 0, "stage": 0, "nextId": 90002},
    {"tutorialId": 90002, "type": 2001, "trigger": 0, "stage": 0, "nextId": 0}],
  "MastTutorialText": [
    {"tutorialId": 90001, "seq": 0, "text": "歡迎來到咪寶森林！我是森林的嚮導咪寶神。", "animeType": 0,
     "mipogamiType": 11, "type": 0, "focusScaleX": 1, "focusScaleY": 1, "mipogamiPositionX": 0,
     "mipogamiPositionY": 0},
    {"tutorialId": 90001, "seq": 1, "text": "點一下兩個以上相連的同色咪寶，就能把它們消除。", "animeType": 0,
     "mipogamiType": 1, "type": 0, "focusScaleX": 1, "focusScaleY": 1, "mipogamiPositionX": 0,
     "mipogamiPositionY": 0},
    {"tutorialId": 90001, "seq": 2, "text": "準備好了就按下確定吧！", "animeType": 2, "mipogamiType": 2,
     "type": 0, "focusScaleX": 1, "focusScaleY": 1, "mipogamiPositionX": 0, "mipogamiPositionY": 0}]
})";

// Subtracted from the window's height above the root layer: on a screen 1334 high the root is at
// 667, so the window's origin lands at 587.
constexpr float GUIDED_WINDOW_DROP = 80;

// An OK and cancel window that can also be the target of the tutorial's button guide. TickerWindow
// derives from it to reuse the layout and texts.
class GuidedWindow : public BaseDialog {
public:
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_system"; }
    std::string getMotionName() override { return "dlg_system_xs_2"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:ok", RESULT_OK});
        rows.push_back({nullptr, "button_common:cancel", RESULT_CANCEL});
    }
    bool init() override {
        // The base has to succeed first, because the texts below are written through player_.
        if (!BaseDialog::init()) return false;
        UiAnime* panel = player_->playerOfPart("dlg_system:dlg_system_xs_1");
        // The title in white on the pink ribbon, as the game's message box writes it.
        text_look::onPlate(panel->setSystemText("systemfont_title", "開始冒險", 34, {255, 255, 255}), 4);
        panel->setSystemText("systemfont_8", "準備好出發了嗎？", 30, {90, 58, 42});
        return true;
    }
    // Names the part the guide points at. 2001 is the type of tutorial row 90002 and also what
    // loadTutorialRows makes currentType return, so the three must change together. `kind` is set
    // for every number, even when the answer is null.
    UiPart* getTutorialFocusPart(int number, int& kind) override {
        kind = FOCUS_ANIME_WIDE;
        return number == 2001 ? player_->spriteOfPart("button_common:ok") : nullptr;
    }
    // Ends the tutorial whatever number comes in; the guide is the last row, with nextId 0.
    void buttonTutorialCallback(int) override { EventManager::dispatch("event_TutorialEnd"); }
};

// A window that plays the announcement ticker once a second, as the map does.
class TickerWindow : public GuidedWindow {
public:
    bool init() override {
        if (!GuidedWindow::init()) return false;
        scheduleUpdate();
        return true;
    }
    void update(float dt) override {
        BaseWnd::update(dt);
        seconds_ += dt;
        // Starts again from 0 rather than carrying the excess over, so a long frame leads to one
        // call and not several. With frames of 0.25 s the fourth one calls controllShowAnnounce().
        if (seconds_ < 1.0f) return;
        seconds_ = 0;
        controllShowAnnounce();
    }

private:
    float seconds_ = 0;
};

// A window with no layout of its own that carries the currency header.
class HeaderWindow : public BaseWnd {};

// Rewards of every kind the lists show, more than fit, so that the list scrolls.
std::vector<RewardData*> sampleRewardList() {
    // Static because the returned list holds pointers into it, which must stay valid after the
    // return. The rows are built once and shared by later calls.
    static std::vector<RewardData> rewards{{511, 0, 3000}, {512, 0, 50}, {101, 0, 5},     {503, 0, 120}, {301, 0, 2},
                                           {302, 0, 1},    {401, 0, 3},  {270001, 0, 80}, {701, 0, 1},   {621, 0, 2}};
    std::vector<RewardData*> list;
    list.reserve(rewards.size());
    // Taken by reference: with a copy, the list would hold the address of a loop variable that is
    // gone after the loop.
    for (RewardData& reward : rewards) list.push_back(&reward);
    return list;
}

// Replaces the tutorial tables with TUTORIAL_ROWS, so that 90001 and 90002 are the only tutorials
// loaded. Must run before playTutorial(90001).
void loadTutorialRows() {
    TutorialInfo* info = GameManager::getInstance()->getTutorialInfo();
    info->tutorialMastMap.clear();
    info->tutorialTextMastMap.clear();
    rapidjson::Document doc;
    doc.Parse(TUTORIAL_ROWS);
    info->AddTutorialMastFromJson(doc);
    info->AddTutorialTextMastFromJson(doc);
    // A skip stored by an earlier tutorial must not carry over to this one.
    engine::UserDefault::getInstance()->deleteValueForKey(UserDefaultKey::TUTORIAL_SKIP_ALL);
    UiServices::Tutorial& tutorial = UiServices::get().tutorial;
    // Stands in for the game's own answer and captures nothing, so it may outlive this call; the
    // run hook resets the services afterwards.
    tutorial.currentType = [] { return 2001; };
}

// A player with some of everything, for the header.
void samplePlayer() {
    // Filled completely before the hand-over below, since the move gives ownership to GameManager
    // and leaves `data` empty.
    auto data = std::make_unique<PlayerData>();
    data->SetRuby(120);
    data->SetCoin(34500);
    data->setClover(3);
    // 845500 ms from now, so the countdown to the next clover starts at 14 minutes 5.5 seconds.
    data->setNextCloverRecoveryTime(GameManager::getInstance()->getRealCurrentTimeInMillisec() + 845500);
    GameManager::getInstance()->setMyPlayerData(std::move(data));
}

// Builds a window in two phases, constructor then init(). When init() fails, the reference from
// `new` is released before Failure is thrown, so callers need no null check. A finished window is
// autoreleased, so the caller has to add it to the scene at once to keep it.
template <typename Dialog, typename... Args>
Dialog* make(Args&&... args) {
    auto* dialog = new Dialog(std::forward<Args>(args)...);
    if (!dialog->init()) {
        dialog->release();
        throw Failure("the dialog could not be built");
    }
    dialog->autorelease();
    return dialog;
}

// Opens the screen named by the first argument. The fresh scene is made before the name is looked
// at, so an unknown name fails with the previous screen already gone.
void openUi(Driver& d, const Line& l) {
    const std::string& what = l.args[0];
    // Optional arguments fall back to a default: "list" shows 30 rows, "list 5" shows 5.
    auto arg = [&](size_t i, int fallback) { return l.args.size() > i ? intArg(l.args[i], "ARG") : fallback; };
    UiScene ui = uiScene(d);
    if (what == "message") {
        CommonDialog::showMessageDialog("今天的任務已經全部完成了！明天再來挑戰新的任務吧。", "系統訊息",
                                        CommonDialog::TYPE_OK_CANCEL, nullptr);
    } else if (what == "list") {
        // Static so that the rows outlive this call while the dialog is on screen; the next "list"
        // overwrites them.
        static std::vector<ExampleReward> rewards;
        rewards = ExampleListDialog::sampleRewards(arg(1, 30));
        BaseDialog::openDialog(ExampleListDialog::create(rewards), nullptr);
    } else if (what == "tabs") {
        BaseDialog::openDialog(ExampleTabDialog::create(), nullptr);
    } else if (what == "busy") {
        LoadModalWnd::open();
    } else if (what == "header") {
        // The player goes in before the header is created, so the header finds these amounts from
        // the start.
        samplePlayer();
        MapHeaderUI* header = MapHeaderUI::create();
        header->setName("header");
        ui.root->addChild(header);
    } else if (what == "reward" || what == "reward-to-box") {
        samplePlayer();
        // As on the map: the window's header stands over the dialogs it opens, so the reward flies into it.
        auto* window = make<HeaderWindow>();
        window->setName("window");
        ui.root->addChild(window);
        window->makeMapHeader();
        int commodity = arg(1, 511), amount = arg(2, 300);
        // The cast gives both branches one type; pointers to two different dialog classes have
        // none in common for the conditional operator to pick.
        BaseWnd* dialog = what == "reward"
                              ? static_cast<BaseWnd*>(RewardGetDialog::createWithCommodityId(commodity, amount))
                              : RewardGetToGiftboxDialog::createWithCommodityId(commodity, amount);
        // The factories answer null for a commodity they can't show, which would otherwise reach
        // openDialogToFront.
        if (!dialog) throw Failure("no reward pop-up for that commodity");
        window->openDialogToFront(dialog, nullptr);
    } else if (what == "reward-list") {
        samplePlayer();
        ui.root->addChild(MapHeaderUI::create());
        BaseDialog::openDialog(RewardGetListDialog::createWithCommodityId(sampleRewardList()), nullptr);
    } else if (what == "reward-bag") {
        const std::vector<RewardBagData> bag{{511, 0, 500}, {512, 0, 10}, {101, 0, 3}, {301, 0, 1}, {503, 0, 30}};
        BaseDialog::openDialog(RewardBagListDialog::createWithRewardBagData(1, arg(1, 12), bag), nullptr);
    } else if (what == "ticker") {
        NoticeInfo* notices = NoticeInfo::getInstance();
        // NoticeInfo is shared by the whole process, so lines left by an earlier screen would mix
        // with the five added here.
        notices->clearAnnounceDataList();
        notices->clearAnnouncementDataList();
        notices->setAnnouncedSaleTextList({});  // a sale line is announced once a run
        notices->addAnnouncData(AnnounceData::MISSION, "完成了任務「消除100個紅色咪寶」！");
        notices->addAnnouncData(AnnounceData::SALE, "金幣商店特價中！還剩3小時");
        notices->addAnnouncData(AnnounceData::NEWS, "新的活動「夏日祭典」開始了！");
        notices->addAnnouncData(AnnounceData::NEWS, "好友送來了幸運草");
        notices->addAnnouncData(AnnounceData::MISSION, "完成了每日任務！");
        auto* window = make<TickerWindow>();
        window->setName("window");
        ui.root->addChild(window);
        window->open(nullptr);
    } else if (what == "tutorial") {
        // The rows must be in place before the window below plays them.
        loadTutorialRows();
        auto* window = make<GuidedWindow>();
        window->setName("window");
        // The window stands low enough that the guide, standing 850 above the bottom, leaves its title clear.
        window->setPositionY(-GUIDED_WINDOW_DROP);
        ui.root->addChild(window);
        window->open(nullptr);
        // Lets the opened window run for 20 steps before the talk starts over it.
        d.step(20);
        // Plays the three balloons of 90001, whose nextId leads to 90002, the guide, for which the
        // window offers its OK button.
        window->playTutorial(90001);
    } else {
        // The same names stand in the verb's help below; a new screen has to be added to both.
        throw Failure(
            "open-ui knows message, list [ROWS], tabs, busy, header, reward [COMMODITY AMOUNT], "
            "reward-to-box [COMMODITY AMOUNT], reward-list, reward-bag [STAGE], ticker and tutorial");
    }
    // Every branch that didn't throw ends here, so the next script line finds a screen that has
    // run at least one step.
    d.step(1);
}

// File-scope objects, so their constructors register the verbs during static initialisation,
// without a call from elsewhere. The numbers after the help text bound the argument count: open-ui
// takes its name and up to two values, which is why openUi reads args[0] unchecked.
const VerbRegistrar verbs[] = {
    VerbRegistrar{{"open-ui", "open-ui NAME [ARGS]",
                   "Opens a screen of the UI framework on a fresh scene: message, list [ROWS], tabs, busy, header, "
                   "reward [COMMODITY AMOUNT], reward-to-box [COMMODITY AMOUNT], reward-list, reward-bag [STAGE], "
                   "ticker, tutorial",
                   1, 3, openUi}},
    VerbRegistrar{{"screen", "screen WIDTH HEIGHT",
                   "Gives the headless screen another size in pixels; the design keeps its width", 2, 2,
                   [](Driver& d, const Line& l) {
                       int w = intArg(l.args[0], "WIDTH"), h = intArg(l.args[1], "HEIGHT");
                       if (w < 100 || h < 100) throw Failure("the screen is at least 100 x 100");
                       // All checks come before the view is replaced, so a refused call leaves the
                       // screen as it was.
                       if (d.options().window || d.options().drawn)
                           throw Failure("screen works on the headless screen only");
                       auto view = std::make_unique<engine::HeadlessView>(engine::Size(float(w), float(h)));
                       // Set while the view is still held here; after the move below `view` is
                       // empty.
                       view->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::ShowAll);
                       engine::Director::getInstance()->setView(std::move(view));
                       UIManager::forgetScreen();
                       // The old scene was laid out for the former size, so an empty one takes its
                       // place and the script has to open its screen again.
                       d.freshScene();
                   }}},
};

// The first function loads the localized strings the dialogs need. The second undoes what the
// screens left in shared objects, so that one run cannot colour the next.
const RunHookRegistrar ui{[](Driver&) { LocalizedManager::getInstance()->loadLocalizedString(); },
                          [](Driver&) {
                              // Drops the player that samplePlayer put in.
                              GameManager::getInstance()->clearMyPlayerData();
                              UiServices::reset();
                              // Uninstalls only what uiScene installed; a run without open-ui has
                              // nothing to take down. Clearing the flag afterwards lets a later
                              // run install the activity again.
                              if (activityInstalled) DesktopActivity::uninstall();
                              activityInstalled = false;
                          }};

}  // namespace

}  // namespace drive
