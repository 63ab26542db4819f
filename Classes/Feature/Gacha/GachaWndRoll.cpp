// The openings between a draw's answer and its result: the capsule of a single draw, the ten-draw's shower and each
// of its capsules, and the box that gives one numbered slot. Each is a throw-away player over the window.
#include <algorithm>
#include <memory>

#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/GachaInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Feature/Gacha/GachaResultDialogs.h"
#include "Feature/Gacha/GachaWnd.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"

namespace {

constexpr int ROLL_Z = 3;
// The frames at which the openings show the piece and change their sound.
constexpr int SINGLE_SHOW_FRAME = 208;
constexpr int SINGLE_OPEN_FRAME = 269;
constexpr int SERIAL_SHOW_FRAME = 113;
constexpr int BOX_NUMBER_END = 259;
constexpr int BOX_SLOTS_FRAME = 332;

// Each sound is tagged with itself, so that it can be stopped by name.
void playSE(AudioManager::SE se) {
    AudioManager::getInstance()->playSE(se, se, true, false);
}

// The one end of a ten-draw's roll, by its end or its skip-all button: the completion hears which, the roll leaves.
void finishSerialRoll(GachaWnd* wnd, engine::AnimePlayer* roll, const std::shared_ptr<std::function<void(bool)>>& done,
                      bool skippedAll) {
    wnd->showMachines(true);
    roll->setEndCallback(nullptr);
    std::function<void(bool)> callback = std::move(*done);
    *done = nullptr;
    engine::RefPtr<engine::AnimePlayer> keep(roll);
    if (callback) callback(skippedAll);
    roll->removeFromParent();
}

}  // namespace

// The box's slots run by lineup order; the last order is how many the box holds.
int boxSlotCount() {
    GachaInfo* gachas = GameManager::getInstance()->getGachaInfo();
    int slots = 0;
    for (const auto& row : gachas->boxGachaLineupMastMap.get(gachas->getBoxGachaId()))
        slots = std::max(slots, row->order);
    return slots;
}

// The slot list has two rows of five; a box of five or fewer fills the first alone, so its plate closes round
// that row, the list brought down by half a row to the plate's middle.
void fitBoxSlots(UiAnime* roll, int slots) {
    constexpr int SLOTS_PER_ROW = 5;
    UiAnime* list = roll && roll->hasPart("set_box_list:box_1") ? roll->playerOfPart("set_box_list:box_1") : nullptr;
    if (!list || slots > SLOTS_PER_ROW || !roll->hasPart("slots_back")) return;
    const float rowGap = roll->convertToNodeSpace(list->partToWorld("set_box_mipo_1")).y -
                         roll->convertToNodeSpace(list->partToWorld("set_box_mipo_6")).y;
    const engine::Size back = roll->getPart("slots_back")->getPartSize();
    roll->setPartSize("slots_back", {back.width, back.height - rowGap});
    roll->setPartOffset("set_box_list:box_1", {0, -rowGap / 2});
}

// A roll draws its own machine: the still one stands aside until the roll ends.
UiAnime* GachaWnd::createRollPlayer() {
    UiAnime* roll = UiAnime::create("ui_mplist");
    addChild(roll, ROLL_Z);
    showMachines(false);
    return roll;
}

void GachaWnd::showMachines(bool shown) {
    if (player_) player_->setPartVisible("inside", shown);
}

void GachaWnd::showDrawnPiece(UiAnime* rollPlayer, int mipoId) {
    const std::string part = "ch_gacha_2:ch_gacha_open_1";
    if (engine::AnimePlayer* placeholder = rollPlayer->getNestedPlayer(part)) placeholder->setVisible(false);
    if (Mipo* piece = Mipo::createWithMipoIdForImageOnly(mipoId)) {
        piece->playMplistAnime(MipoBase::ANIME_GACHA_OPEN, false, nullptr);
        rollPlayer->addChildNode(part, piece, 0);
    }
}

void GachaWnd::askForDrawnPieces(const std::vector<int>& mipoIds) {
    drawnPictures_ = ResourcesManager::makePictureHold();
    drawnPictureFiles_ = GachaResultDialog::picturesShown(mipoIds);
    for (const std::string& picture : drawnPictureFiles_) ResourcesManager::askForPicture(picture, drawnPictures_);
}

void GachaWnd::afterDrawnPieces(std::function<void()> then) const {
    ResourcesManager::whenPicturesCome(drawnPictureFiles_, std::move(then));
}

void GachaWnd::makeSkipPlayer(UiAnime* rollPlayer, const std::function<void(UiAnime*)>& callback) {
    // The title keeps this project loaded; a window opened without the title behind it loads it here.
    engine::AnimeDataStore::getInstance().addData("ui/ui_dummy.ssbp");
    UiAnime* skip = UiAnime::create("ui_dummy");
    skip->play("layout_button_dummy/dummy_all", 1, 0);
    rollPlayer->addChild(skip, 10);
    skip->makeButton(
        "button_dummy:dummy_all_1",
        [weak = weakSelf(), rollPlayer, callback](UiPart*) {
            engine::RefPtr<GachaWnd> self = weak.lock();
            if (!self) return callback(rollPlayer);
            self->afterDrawnPieces([roll = engine::RefPtr<UiAnime>(rollPlayer), callback] { callback(roll.get()); });
        },
        true, true);
}

void GachaWnd::playRollGacha(int gachaId, int mipoId, const std::function<void()>& completion) {
    askForDrawnPieces({mipoId});
    UiAnime* roll = createRollPlayer();
    GachaResultDialog::prepareLetters(mipoId);
    playSE(AudioManager::SE_GATYA_01);
    const GachaMast* gacha = GameManager::getInstance()->getGachaInfo()->getGachaMast(gachaId);
    if (!gacha) throw std::out_of_range("gacha " + std::to_string(gachaId));
    const std::string motion = gacha->gachaType == int(EGachaType::MIPOGAMI) ? "anm_gacha_open/gacha_open_mipo"
                                                                             : "anm_gacha_open/gacha_open_pobb";
    // The completion runs once, whether the opening ends or is skipped.
    auto done = std::make_shared<std::function<void()>>(completion);
    WeakRef<GachaWnd> weak = weakSelf();
    auto finish = [weak, done](UiAnime* player) {
        engine::RefPtr<GachaWnd> self = weak.lock();
        if (!self) return;
        self->showMachines(true);
        AudioManager* audio = AudioManager::getInstance();
        audio->stopSEByTag(AudioManager::SE_GATYA_01);
        audio->stopSEByTag(AudioManager::SE_GATYA_02);
        player->setEndCallback(nullptr);
        std::function<void()> callback = std::move(*done);
        *done = nullptr;
        engine::RefPtr<UiAnime> keep(player);
        if (callback) callback();
        player->removeFromParent();
    };
    roll->setEndCallback([weak, motion, mipoId, finish](engine::AnimePlayer* first) {
        engine::RefPtr<GachaWnd> self = weak.lock();
        if (!self) return;
        auto* player = static_cast<UiAnime*>(first);
        self->showDrawnPiece(player, mipoId);
        player->setEndCallback([motion, finish](engine::AnimePlayer* second) {
            playSE(AudioManager::SE_GATYA_02);
            second->setEndCallback([finish](engine::AnimePlayer* last) { finish(static_cast<UiAnime*>(last)); });
            second->playRange(motion, SINGLE_OPEN_FRAME + 1, -1, 1);
        });
        player->playRange(motion, SINGLE_SHOW_FRAME + 1, SINGLE_OPEN_FRAME, 1);
    });
    roll->playRange(motion, 0, SINGLE_SHOW_FRAME, 1);
    makeSkipPlayer(roll, finish);
}

void GachaWnd::makeSkipAllButton(UiAnime* rollPlayer, const std::shared_ptr<std::function<void(bool)>>& completion) {
    rollPlayer->makeButton(
        "button_skip_all:skip_all_1",
        [weak = weakSelf(), rollPlayer, completion](UiPart*) {
            engine::RefPtr<GachaWnd> self = weak.lock();
            if (!self) return;
            self->afterDrawnPieces([weak, roll = engine::RefPtr<UiAnime>(rollPlayer), completion] {
                if (engine::RefPtr<GachaWnd> still = weak.lock())
                    finishSerialRoll(still.get(), roll.get(), completion, true);
            });
        },
        true, false);
}

void GachaWnd::playRollSerialGacha(int, const std::function<void(bool)>& completion) {
    // Each of the ten rolls after this one shows its piece, and the grid all of them.
    std::vector<int> pieces;
    for (const auto& result : GameManager::getInstance()->getGachaInfo()->gachaSerialDataList)
        pieces.push_back(result->getMipoId());
    askForDrawnPieces(pieces);
    UiAnime* roll = createRollPlayer();
    auto done = std::make_shared<std::function<void(bool)>>(completion);
    roll->setEndCallback([weak = weakSelf(), done](engine::AnimePlayer* ended) {
        if (engine::RefPtr<GachaWnd> self = weak.lock()) finishSerialRoll(self.get(), ended, done, false);
    });
    roll->play("anm_gacha_open_10/gacha_open_mipo_10", 1, 0);
    makeSkipAllButton(roll, done);
}

void GachaWnd::playRollGetMipo(int mipoId, const std::function<void(bool)>& completion) {
    UiAnime* roll = createRollPlayer();
    GachaResultDialog::prepareLetters(mipoId);
    const std::string motion = "anm_gacha_open_10_2/gacha_open_mipo10_2";
    auto done = std::make_shared<std::function<void(bool)>>(completion);
    WeakRef<GachaWnd> weak = weakSelf();
    roll->setEndCallback([weak, motion, mipoId, done](engine::AnimePlayer* first) {
        engine::RefPtr<GachaWnd> self = weak.lock();
        if (!self) return;
        auto* player = static_cast<UiAnime*>(first);
        self->showDrawnPiece(player, mipoId);
        player->setEndCallback([weak, done](engine::AnimePlayer* ended) {
            if (engine::RefPtr<GachaWnd> wnd = weak.lock()) finishSerialRoll(wnd.get(), ended, done, false);
        });
        player->playRange(motion, SERIAL_SHOW_FRAME, -1, 1);
    });
    roll->playRange(motion, 0, SERIAL_SHOW_FRAME, 1);
    makeSkipAllButton(roll, done);
}

void GachaWnd::playRollBoxGacha(int gachaId, int order, const std::function<void()>& completion) {
    const int mipoId = GameManager::getInstance()->getGachaInfo()->getMipoIdFromOrder(gachaId, order);
    askForDrawnPieces({mipoId});
    UiAnime* roll = createRollPlayer();
    GachaResultDialog::prepareLetters(mipoId);
    const std::string motion = "anm_gacha_open_box/gacha_open_box";
    // The drawing sound runs through the box's opening and stops with it.
    playSE(AudioManager::SE_BUY_BOXDRAW);
    if (engine::Texture2D* texture = ResourcesManager::getInstance()->getBoxGachaTexture())
        roll->changeCellMapTexture("ui_dummy_bx", texture);
    auto done = std::make_shared<std::function<void()>>(completion);
    WeakRef<GachaWnd> weak = weakSelf();
    auto finish = [weak, done](UiAnime* player) {
        engine::RefPtr<GachaWnd> self = weak.lock();
        if (!self) return;
        self->showMachines(true);
        AudioManager::getInstance()->stopSEByTag(AudioManager::SE_BUY_BOXDRAW);
        player->setEndCallback(nullptr);
        std::function<void()> callback = std::move(*done);
        *done = nullptr;
        engine::RefPtr<UiAnime> keep(player);
        if (callback) callback();
        player->removeFromParent();
    };
    roll->setEndCallback([weak, motion, mipoId, order, finish](engine::AnimePlayer* first) {
        first->setEndCallback([weak, motion, mipoId, order, finish](engine::AnimePlayer* second) {
            engine::RefPtr<GachaWnd> self = weak.lock();
            if (!self) return;
            auto* player = static_cast<UiAnime*>(second);
            if (UiAnime* slots = player->playerOfPart("set_box_list:box_1")) {
                self->setBoxIcon(slots);
                self->updateBoxMipo(slots, mipoId, order, BOX_ANIME_ACT);
            }
            fitBoxSlots(player, boxSlotCount());
            player->setEndCallback([finish](engine::AnimePlayer* last) { finish(static_cast<UiAnime*>(last)); });
            player->playRange(motion, BOX_SLOTS_FRAME + 1, -1, 1);
        });
        first->playRange(motion, BOX_NUMBER_END + 1, BOX_SLOTS_FRAME, 1);
    });
    roll->playRange(motion, 0, BOX_NUMBER_END, 1);
    // The ticket shows the slot's number from the first frame.
    if (engine::AnimePlayer* number = roll->getNestedPlayer("num_box_kuji:num_box_kuji_1")) {
        if (NumberSpriteCell* cell =
                NumberSpriteCell::createWithFormat(number, "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d")) {
            cell->numberType = NumberSprite::TYPE_5;
            cell->setNumber(order);
            number->addChild(cell);
        }
    }
    makeSkipPlayer(roll, finish);
}
