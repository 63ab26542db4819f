// The download window and its confirmation. The characters stand on a strip that slides right by one slot in
// each step; at the step the one leaving on the right comes back on the left, dressed as the next character.
#include "Scene/DownloadWnd.h"

#include <algorithm>
#include <random>

#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Readied.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/EventListener.h"
#include "Engine/Core/Touch.h"
#include "Engine/Render/Sprite.h"
#include "Scene/TitleGround.h"
#include "UI/GaugeSprite.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// Builds its screen from the ui_title animation data, then runs it from update, which keeps one
// clock for the dots and one for the walking characters. The walk is split in two: placeMipoStrip
// slides the whole strip within a step, and updateMipo moves the holders on by one slot when the
// step ends. A holder's name is the cell name of its character, and both its waiting and its
// hopping player are dressed from that name. Status text and progress are pushed in through
// setText and setProgress. The confirmation dialog shares no state with the window.
constexpr const char* TITLE_SSBP = "ui/ui_title.ssbp";
constexpr const char* DATA_KEY = "ui_title";
constexpr const char* CELL_MAP = "ui_title";
constexpr const char* PART_STATUS = "ui_systemfont_1";
constexpr const char* PART_PERCENT = "ui_systemfont_2";
constexpr const char* PART_GAUGE = "ui_title_loading_guage";
constexpr const char* CELL_GAUGE_MASK = "ui_title_loading_guage_mask";
constexpr const char* MOTION_WAIT = "ch_anm_update/ch_dummy_wait";
constexpr const char* MOTION_TAP = "ch_anm_update/ch_dummy_tap";
// The part inside the motions that carries the picture; it stays the same whichever character is
// put on it.
constexpr const char* PART_MIPO = "ch_0001_r";
constexpr float STATUS_FONT_SIZE = 28;
constexpr float PERCENT_FONT_SIZE = 26;
constexpr float STRIP_Y = -350;

// Gives the name under which a character's picture is looked up and its holder is named: id 7
// becomes "ch_0007_r".
std::string mipoCellName(int mipoId) {
    return printed("ch_%04d_r", mipoId);
}

float visibleWidth() {
    return engine::Director::getInstance()->getVisibleSize().width;
}

// The holder's character on the part of a player that plays one of the character motions.
void dressMipo(engine::AnimePlayer* player, const std::string& cell) {
    engine::Sprite* picture = engine::AnimePlayer::createCellSprite(DATA_KEY, CELL_MAP, cell);
    CommonUtil::ChangeRefEmpty(player, PART_MIPO, CELL_MAP);
    // The same wait player is dressed again whenever its holder comes round, so the earlier
    // picture has to go first or the two would pile up. Without a picture for the cell the part is
    // left with no child.
    player->removeAllPartChildren(PART_MIPO);
    if (picture) player->addNodeBelowPart(PART_MIPO, picture);
    player->resumeAnime();
}

}  // namespace

// --- DownloadWnd ---------------------------------------------------------------------------------------------

DownloadWnd* DownloadWnd::create() {
    return engine::createWithInit<DownloadWnd>();
}

DownloadWnd::~DownloadWnd() {
    _mipoIdList.clear();
    _mipoHolders.clear();
}

bool DownloadWnd::init() {
    if (!BaseWnd::init()) return false;
    // Comes before everything below, because the player, the gauge and the character cells are all
    // looked up under this data's key.
    engine::AnimeDataStore::getInstance().addData(TITLE_SSBP);
    dataKey_ = DATA_KEY;
    player_ = UiAnime::create(DATA_KEY);
    player_->play("anm_update/anm_update", 0, 0);
    title_ground::fillScreen(player_, "bg");
    addChild(player_);

    setText(getLocalizedString("LS_TEXT_CHECKING_FOR_UPDATE"));

    _gauge = GaugeSprite::createWithCell(DATA_KEY, CELL_MAP, PART_GAUGE, CELL_GAUGE_MASK);
    if (_gauge) {
        _gauge->setGauge(0);
        player_->addChildNode(PART_GAUGE, _gauge);
    }

    engine::AnimeProjectPtr project = engine::AnimeDataStore::getInstance().getProject(DATA_KEY);
    const int map = project ? project->cellMapIndex(CELL_MAP) : -1;
    // Gaps in the numbering do no harm, as an id counts when its cell exists. Without the project
    // or the cell map, `map` is -1 and the list stays empty; the window then opens with no
    // characters.
    for (int id = 1; id <= MAX_MIPO_ID; ++id) {
        if (map >= 0 && project->cellIndex(map, mipoCellName(id)) >= 0) _mipoIdList.push_back(id);
    }
    // Seeded with the clock in whole seconds: each start meets other characters, and a run on a set clock the same.
    std::mt19937 random(static_cast<uint32_t>(engine::Clock::nowMs() / 1000));
    std::shuffle(_mipoIdList.begin(), _mipoIdList.end(), random);

    _mipoStrip = engine::Node::create();
    _mipoStrip->setContentSize({visibleWidth() + 300, MIPO_SIZE});
    _mipoStrip->setIgnoreAnchorPointForPosition(true);
    placeMipoStrip();
    addChild(_mipoStrip);

    // With fewer characters than slots the list goes round, so a character may walk twice in the row.
    if (!_mipoIdList.empty()) {
        for (int slot = 0; slot < MIPO_SLOTS; ++slot) {
            engine::Node* holder = makeHolder(_mipoIdList[_nextMipoIndex % _mipoIdList.size()]);
            ++_nextMipoIndex;
            _mipoStrip->addChild(holder);
            _mipoHolders.emplace_back(holder);
        }
    }
    updateMipo();
    return true;
}

engine::Node* DownloadWnd::makeHolder(int mipoId) {
    engine::Node* holder = engine::Node::create();
    holder->setContentSize({MIPO_SIZE, MIPO_SIZE});
    // The name must be set before dressMipo, which reads the picture's cell from it.
    nameHolder(holder, mipoId);
    UiAnime* wait = UiAnime::create(DATA_KEY);
    wait->play(MOTION_WAIT, 0, 0);
    wait->setTag(WAIT_PLAYER_TAG);
    holder->addChild(wait);
    dressMipo(wait, holder->getName());
    listenToHolderTouches(holder);
    return holder;
}

void DownloadWnd::nameHolder(engine::Node* holder, int mipoId) {
    holder->setName(mipoCellName(mipoId));
}

void DownloadWnd::listenToHolderTouches(engine::Node* holder) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this, holder](engine::Touch* touch, engine::Event*) {
        return touchHolder(holder, touch);
    };
    // A touch that began beside this character stays claimed, so a finger sliding onto it later
    // still sets off the hop. The result of touchHolder has no use here.
    listener->onTouchMoved = [this, holder](engine::Touch* touch, engine::Event*) { touchHolder(holder, touch); };
    holder->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, holder);
}

// A hidden wait player means that a hop is running, so the touch is declined and a second hop
// cannot start on top of the first. The touched area is a square around the holder's origin, from
// -75 to 75 on both axes.
bool DownloadWnd::touchHolder(engine::Node* holder, engine::Touch* touch) {
    engine::Node* wait = holder->getChildByTag(WAIT_PLAYER_TAG);
    if (!wait || !wait->isVisible()) return false;
    const engine::Vec2 local = holder->convertToNodeSpace(touch->getLocation());
    const engine::Rect body(-MIPO_SIZE / 2, -MIPO_SIZE / 2, MIPO_SIZE, MIPO_SIZE);
    if (!body.containsPoint(local)) return true;

    wait->setVisible(false);
    UiAnime* hop = UiAnime::create(DATA_KEY);
    hop->play(MOTION_TAP, 1, 0);
    dressMipo(hop, holder->getName());
    // `wait` is held as a plain pointer: it is a child of the same holder as the hop, and nothing
    // here takes it out. Showing it again also makes the holder touchable again.
    hop->setEndCallback([wait](engine::AnimePlayer* player) {
        wait->setVisible(true);
        player->removeFromParent();
    });
    holder->addChild(hop);
    return false;
}

void DownloadWnd::onEnter() {
    BaseWnd::onEnter();
    scheduleUpdate();
}

void DownloadWnd::onExit() {
    unscheduleUpdate();
    // Drops the window's references to the holders; from then on updateMipo returns at its size
    // check.
    _mipoHolders.clear();
    BaseWnd::onExit();
}

void DownloadWnd::update(float dt) {
    BaseWnd::update(dt);
    _dotTime += dt;
    if (_dotTime >= 1.0f) {
        _dotTime = 0;
        // The count runs 0, 1, 2, 3 and back to 0, so after three dots the bare text shows for a
        // second. The dots are added to a copy, and _text keeps the status as it was set.
        _dotCount = (_dotCount + 1) % 4;
        setSystemText(_text + std::string(_dotCount, '.'));
    }
    _mipoTime += dt;
    if (_mipoTime >= MIPO_STEP_SECONDS) {
        _mipoTime = 0;
        // The time goes back to 0 before placeMipoStrip runs below, so in one and the same frame
        // the strip falls back by a slot and the holders move on by one. Doing one without the
        // other would make the whole row jump.
        _mipoStep = (_mipoStep + 1) % MIPO_SLOTS;
        updateMipo();
    }
    placeMipoStrip();
}

void DownloadWnd::placeMipoStrip() {
    // At 150 units in 2.5 seconds the strip moves 60 a second: one second into a step it stands 60
    // to the right of its start.
    if (_mipoStrip) _mipoStrip->setPosition(MIPO_SPEED * _mipoTime - visibleWidth() / 2, STRIP_Y);
}

// Slot 0 is the rightmost place and slot 7 the leftmost, 1050 further left. When _mipoStep goes
// from 0 to 1, holder 1 moves from slot 1 to slot 0, while holder 0 gets slot (7 + 1) % 8 and goes
// from the right end to the left. With no characters there are no holders, and the size check ends
// the call.
void DownloadWnd::updateMipo() {
    if (_mipoHolders.size() < MIPO_SLOTS) return;
    for (int slot = 0; slot < MIPO_SLOTS; ++slot) {
        engine::Node* holder = _mipoHolders[(_mipoStep + slot) % MIPO_SLOTS].get();
        holder->setPosition(visibleWidth() - MIPO_SIZE * slot, 0);
        holder->setVisible(true);
        if (slot == MIPO_SLOTS - 1 && _mipoReplaceEnabled && !_mipoIdList.empty()) {
            _nextMipoIndex = (_nextMipoIndex + 1) % _mipoIdList.size();
            nameHolder(holder, _mipoIdList[_nextMipoIndex]);
            // A hop that is still running keeps the old picture; the new one shows when the wait
            // player is made visible again.
            if (auto* wait = dynamic_cast<engine::AnimePlayer*>(holder->getChildByTag(WAIT_PLAYER_TAG)))
                dressMipo(wait, holder->getName());
        }
    }
    // Still false during the call from init, so the first row keeps the characters it was built
    // with.
    _mipoReplaceEnabled = true;
}

// Restarts the dots, so a new status stands without them for a full second.
void DownloadWnd::setText(const std::string& text) {
    _text = text;
    _dotTime = 0;
    _dotCount = 0;
    setSystemText(_text);
}

void DownloadWnd::setSystemText(const std::string& text) {
    if (player_)
        player_->setSystemText(PART_STATUS, text, STATUS_FONT_SIZE, text_look::INK, engine::TextHAlignment::LEFT,
                               engine::TextVAlignment::CENTER);
}

void DownloadWnd::setProgress(float fraction, bool showPercent) {
    // An overshoot is cut, so 1.2 shows as a full gauge and 100.0%. With showPercent false the
    // percent is still stored, but the text on screen stays as it was.
    fraction = std::min(fraction, 1.0f);
    if (_gauge) _gauge->setGauge(fraction);
    _percent = fraction * 100;
    if (showPercent) setProgressText();
}

void DownloadWnd::setProgressText() {
    const std::string text = printed("%.1f%%", _percent);
    if (player_)
        player_->setSystemText(PART_PERCENT, text, PERCENT_FONT_SIZE, text_look::INK, engine::TextHAlignment::RIGHT,
                               engine::TextVAlignment::CENTER);
}

// --- DownloadConfirmDialog -----------------------------------------------------------------------------------

DownloadConfirmDialog* DownloadConfirmDialog::createWithMByte(int megabytes) {
    return engine::readied(new DownloadConfirmDialog(), &DownloadConfirmDialog::initWithMByte, megabytes);
}

void DownloadConfirmDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({"dlg_download:dlg_download_1", "button_common:ok_1", RESULT_OK});
    buttons.push_back({"dlg_download:dlg_download_1", "button_common:cancel_1", EResultCode(1)});
}

bool DownloadConfirmDialog::initWithMByte(int megabytes) {
    if (!BaseDialog::init()) return false;
    UiAnime* layout = playerOfRow("dlg_download:dlg_download_1");
    if (!layout) return false;
    // The localized text is itself the format, so each translation must hold exactly one integer
    // placeholder, for the megabytes.
    const std::string text = printed(getLocalizedString("LS_TEXT_FORMAT_DOWNLOAD").c_str(), megabytes);
    message_ = text;
    fontSize_ = CommonUtil::checkFontSize(layout, message_, 26, "ui_dummy_systemfont_1");
    layout->addChildNode("systemfont_1", CommonUtil::MakeLabel(message_, {0, 0.5f}, float(fontSize_), text_look::INK));
    return true;
}
