// The stage window: the one root window of a puzzle stage. It lays out the screen ("ui_puzzle"), owns the board,
// the header and the footer with the turn switch and the skill gauge, plays every stage effect on its own layers,
// ends the stage (continue offer, end effects), sends the result once and closes with the code that the stage
// scene turns into the next scene.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Core/EventManager.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/GameData.h"
#include "Game/Mipo/Board/BoardScreen.h"
#include "UI/BaseWnd.h"

namespace engine {
class AnimePlayer;
struct AnimeUserData;
class Node;
class Sprite;
}  // namespace engine

class CommodityMast;
class GaugeSprite;
class HttpData;
class MapHeaderMiniUI;
class MipoBase;
class MipoCell;
class MipoMatrix;
class NumberSpriteCell;
struct PlayerMipoData;
class PuzzleHeaderUI;
class PuzzleItemUseDialog;
class UiAnime;

class MainWnd : public BaseWnd, public BoardWindow {
public:
    using Fn = std::function<void()>;
    using PlayerCallback = std::function<void(engine::AnimePlayer*)>;

    // The state of the skill button set in the footer.
    enum ESkillButtonStatus : int {
        SKILL_BUTTON_ACTIVE = 0,
        SKILL_BUTTON_START = 1,
        SKILL_BUTTON_END = 2,
        SKILL_BUTTON_WAIT = 3,
    };

    // The skill being used.
    class ActiveSkillData {
    public:
        PlayerMipoData* getMipoData() const { return mipoData; }
        void setMipoData(PlayerMipoData* data) { mipoData = data; }
        MipoBase* getTarget() const { return target; }
        void setTarget(MipoBase* occupant) { target = occupant; }
        bool getIsSuccess() const { return isSuccess; }
        void setIsSuccess(bool success) { isSuccess = success; }
        int getEffectValue() const { return effectValue; }
        void setEffectValue(int value) { effectValue = value; }
        MipoCell* getEffectTarget() const { return effectTarget; }
        void setEffectTarget(MipoCell* cell) { effectTarget = cell; }
        std::vector<MipoCell*> getEffectTargetList() const { return effectTargetList; }
        void setEffectTargetList(const std::vector<MipoCell*>& cells) { effectTargetList = cells; }

    private:
        PlayerMipoData* mipoData = nullptr;
        MipoBase* target = nullptr;
        bool isSuccess = false;
        int effectValue = 0;
        MipoCell* effectTarget = nullptr;
        std::vector<MipoCell*> effectTargetList;
    };

    static constexpr int Z_EFFECT_LAYER = 4;
    static constexpr int Z_DIALOG = 2;
    static constexpr int Z_CONTINUE_DIALOG = 5;
    static constexpr int Z_SHOP = 7;
    static constexpr int Z_MINI_HEADER = 1001;
    static constexpr int Z_HEADER = 3;
    static constexpr int Z_HEADER_OVER_CONTINUE = 6;
    static constexpr int Z_MATRIX = 2;

    static MainWnd* create();
    MainWnd() = default;
    ~MainWnd() override;

    // --- Set-up and accessors (MainWnd.cpp)
    bool init() override;
    bool getAndroidBackKeyDisable() const override;
    bool checkHasWnd() const override;
    void onAndroidBackKeyReleased() override;
    int getZOrderForOpenShopDialog() const override { return Z_SHOP; }
    engine::Node* getEffectLayer() const override { return effectLayer; }
    PuzzleHeaderUI* getHeaderUI() const { return header; }
    engine::Node* getFooterSprite() const;
    UiAnime* getHeaderPlayer() const;
    UiAnime* getFooterPlayer() const { return footerPlayer; }
    UiAnime* getLayoutPlayer() const { return layoutPlayer; }
    MipoMatrix* getMatrix() const { return matrix; }
    void setMatrixZOrderOnUI();
    void resetMatrixZOrder();
    int getZOrderUnderMatrix() const;
    void showMapHeaderMiniUI();
    void removeMapHeaderMiniUI();
    // The board waits for a tap (or runs its tutorial) and no group deletion is pending.
    bool isMatrixIdle() const;
    // The map's creation code that the answer to the stage result gave.
    ECreateCode getMapCreateCode() const { return resultCode; }
    // The board has ended play and no continue has been bought since.
    bool isStageEnded() const { return stageEnded; }

    // The board suffix of a board id (1 to 5), empty for any other; the garden drop motion of a material id.
    static std::string boardSuffix(int boardId);
    static std::string gardenDropMotion(int materialId);
    static std::string directionName(int direction);

    // --- Start (MainWndStart.cpp)
    void opened() override;
    void playBGM();
    void playGameStart(Fn done);
    void playAddMoves(int moves, PlayerCallback end = nullptr);
    void playMissionDetail();
    static int chooseBgm(bool dojo, bool walkingMission, bool bossMission);

    // --- End, continue, result (MainWndEnd.cpp)
    void onGameEnd(EResultCode code);
    void gameStop(EResultCode code);
    void checkAndDoContinue();
    void onCloseContinueDialog(EResultCode code);
    void onReceiveBuyCommodityResponse(HttpData* answer);
    void noContinueFunc();
    // Whether a failed play may be continued once more: two continues a play, one in a ranking fest.
    static bool canContinue(int continueCount, bool rankingFest);
    static GameData::EStagePlayResultType convertResultType(EResultCode code);
    void reqSetPlayStageResult(EResultCode code, Fn done);
    void sendResultAndClose(EResultCode code);
    // The map's creation code of the answer to a stage result: `serverCode` is the answer's result code.
    static ECreateCode resultCodeOfAnswer(int serverCode, EResultCode sent, bool rankingFest, bool dojo,
                                          const std::function<int()>& updateStageRecord);
    // The end-of-stage bonus effects of a clear; each runs its completion when done.
    void playFestScoreUpEffect(Fn done);
    void playScoreUpItemEffect(Fn done);
    void playEventPointStageClear(const Fn& done);
    // Animates the event-point counter with the motion and adds the points; the played counter, or none
    // outside a point event.
    UiAnime* playEventPoint(const std::string& motion, int points, Fn done);
    // The end-of-stage score bonuses, in the game's arithmetic.
    static int festScoreUpBonus(int percent, int score);
    static int scoreUpItemBonus(int drinks, int score);
    void playEventPointGet(int gimmickId, const engine::Vec2& position);
    void stopEventPoint(bool on);
    // The board's end-of-stage presentations.
    void playTapCountBonus(Fn callback, bool afterSpecial) override;
    void playSuperMipoBonus(Fn callback) override;
    void playMoveBonus() override;
    void playMoveBonusComplete(Fn callback) override;

    // --- Pause, give-up and restart (MainWndPause.cpp)
    void openPauseDialog();
    void onClosePauseDialog(EResultCode code);
    void openPauseGiveUpAskDialog(EResultCode code);
    void onCloseGiveUpAsk(EResultCode answer, EResultCode giveUpCode);
    void openStageInfoDialog();
    void onCloseStageInfoDialog(EResultCode code);

    // --- Effects, turn switch, guide arrow and alarm light (MainWndEffect.cpp)
    engine::AnimePlayer* playEffect(const std::string& data, const std::string& motion, PlayerCallback end, int loop,
                                    int startFrame, int endFrame);
    engine::AnimePlayer* playEffect(const std::string& motion, PlayerCallback end, int loop = 1, int startFrame = 0,
                                    int endFrame = -1);
    engine::AnimePlayer* playLoopEffect(const std::string& motion);
    void clearEffectPlayer();
    engine::AnimePlayer* getEffectPlayer() const { return effectPlayer; }
    engine::AnimePlayer* playMipoEffect(MipoBase* piece, const std::string& data, const std::string& motion,
                                        PlayerCallback end, int loop, const std::string& name);
    void playMipoLoopEffect(MipoBase* piece, const std::string& data, const std::string& motion);
    void stopMipoLoopEffect(const std::string& name);
    void openTextEffect(const std::string& motion);
    void closeTextEffect(const std::string& motion);
    void playLightAlarm() override;
    void clearLightEffect() override;
    void turnFlagAuto() override;
    void turnFlagManual();
    void playBoardGuideArrow();
    // The flow arrow stands where the item and skill dialogs open; it steps aside while one is open.
    void showBoardGuideArrow(bool shown);
    void playFooterPobbinkaWait();
    // The footer's side letter for a turn flag ("r" unturned, "l" turned).
    static const char* sideLetter(int turnFlag) { return turnFlag ? "l" : "r"; }

    // --- Skill gauge and buttons (MainWndSkillGauge.cpp)
    void chargeSkillPoint(bool force);
    void playSkillCharge(int mipoId, const engine::Vec2& position);
    void playSkillButton(ESkillButtonStatus status, const PlayerCallback& endCallback);
    void setMipoToButton(UiAnime* player, const std::vector<int>& mipoIds);
    void updateSkillBadge();
    void updateSkillBadge(UiAnime* player, const std::vector<int>& mipoIds);
    void playSkillBarEffect(bool on);
    void playLightSkill();
    int getSkillUseState() const { return skillUseState; }

    // --- Skill use (MainWndSkill.cpp)
    // What the dispatch of a skill passes to the board operation of its type.
    struct SkillDispatch {
        int type = 0;
        int mipoId = 0;
        MipoCell* target = nullptr;
        MipoBase* targetOccupant = nullptr;
        int value = 0;   // effectVal, cut toward zero
        int value2 = 0;  // effectVal2, cut toward zero
        bool success = false;
    };
    // What the board operation yields for the presentation.
    struct SkillOutcome {
        MipoCell* target = nullptr;
        std::vector<MipoCell*> list;
        int value = 0;
    };
    void onTappedSkillButton(int index);
    void useSkill(int index);
    void activateSkill();
    void applySkill();
    void quitUseSkill();
    void playSelectableGuide(const std::function<bool(MipoBase*)>& predicate);
    void stopSelectableGuide(const std::function<bool(MipoBase*)>& predicate);
    // Calls the one board operation of the skill's type with its arguments.
    static SkillOutcome dispatchSkill(MipoMatrix* board, const SkillDispatch& use, const Fn& completion);
    // The prompt shown while the player picks a skill's target, by skill type; empty for a type without one.
    static std::string skillPromptMotion(int type);
    // The reason text of a skill that cannot act now, empty when it can.
    static std::string skillReasonMotion(bool usable, int error, bool hasSomethingToActOn);
    // A roll of 0 to 99 from the engine's random engine, below the probability.
    static bool rollSkillSuccess(int probability);

    // --- Tutorial guides (MainWndTutorial.cpp)
    void playTutorial(int step) override;
    void playMatrixGuide(int step) override;
    bool setUpMatrixGuide(int step, engine::Vec2& position, engine::Vec2& scale, int type) override;
    void setUpButtonTutorial(int step) override;
    using BaseWnd::getTutorialFocusPart;
    UiPart* getTutorialFocusPart(int step, int& focusAnime) override;
    void buttonTutorialCallback(int step) override;
    engine::Vec2 getMatrixFocusPosition(int step, int type);
    engine::Vec2 getMatrixFocusScale(int step, engine::Vec2 centre, int type);
    // How far the focus reaches past its centre over the cells, in steps of 128 points (never below 1).
    static engine::Vec2 getMatrixFocusScale(const std::vector<engine::Vec2>& cells, const engine::Vec2& centre);

    // --- Skill cut-in and effects (MainWndSkillEffect.cpp)
    void playSkillAnime(int mipoId, const Fn& completion);
    void playSkillEffect(const engine::AnimeUserData& key);
    void playSkillEffectAction(int kind, int frames);
    void playSkillEffectList(int frames);
    void stopSkillEffectList();
    void playSkillEffectCoin();
    // One motion of a skill's path on the cell at `index` of the list, at its z-order on the effect layer.
    struct PathPiece {
        size_t index;
        std::string motion;  // after the skill's data key
        int z;
    };
    static std::vector<PathPiece> skillPathPieces(const std::vector<MipoCell*>& cells);
    // The number of decimal digits of a positive value; 0 for none.
    static int coinDigits(int value);

    // --- Items (MainWndItem.cpp)
    void updatePuzzleItemButton();
    void updateItem(int index, bool plusOne);
    void useItem(int slot);
    void matrixMipoTappedAtUsingItemCallback(MipoBase* occupant);
    bool checkItemTarget(MipoBase* occupant) const;
    // The hand bell takes anything that can go but the boss, walls, holes and the walking pieces.
    static bool isHandbellTarget(MipoBase* occupant);
    void reqUseItem(MipoBase* occupant);
    void applyItem(MipoBase* occupant);
    void quitUseItem();
    int getItemUseState() const { return itemUseState; }
    // The player's count of a commodity, 0 when absent.
    static int itemCount(int commodityId);
    bool isItemSlotUsable(int slot) const;

    // --- Item purchase offer (MainWndItemBuy.cpp)
    void showPuzzleItemAskDialog();
    void reopenPuzzleItemAskDialog();
    void doLackAtPuzzleItemAsk(int priceType, const Fn& reopen, const Fn& cancel);
    void reqBuyItem();
    void matrixMipoTappedAtUsingSkillCallback(MipoBase* occupant);

private:
    // Set-up steps, in their order.
    void listenShopButtons();
    void makeLayout();
    void hideCharacterDummies();
    void makeBackground();
    std::string backgroundKey() const;
    void makeFooter();
    void makeButtons();
    void makeSkillGauge();
    void listenPlayEvents();
    void makeMatrix();
    void onGardenDrop(int x, int y);

    // Start steps.
    void listenMovesForAlarm();
    void plainStart();
    void startAfterTutorial(bool clearTutorialBoard);
    int tapsLeft() const;

    // End steps.
    void playClearChain(EResultCode code);
    void onBuyContinueAnswer(HttpData* answer);
    void setHeaderZOrder(int z);
    void onClosePuzzleItemAskDialog(EResultCode code);
    PuzzleItemUseDialog* itemUseDialog() const;

    void putMipoPicturesOnDummies(UiAnime* player, const std::vector<int>& mipoIds);
    UiAnime* skillButtonPlayer() const;
    engine::Node* lightSprite() const;
    engine::Vec2 cellPositionIn(engine::Node* node, const MipoCell* cell) const;
    std::vector<engine::Vec2> tutorialCellPositions(int step, int type) const;
    engine::Vec2 boardToFocusSpace(const engine::Vec2& position) const;

    EventManager listeners;
    bool itemSaleFlg = false;
    bool continueDiscountFlg = false;
    ECreateCode resultCode = 0;
    int itemUseState = 0;
    CommodityMast* itemInUse = nullptr;
    // The occupant tapped while the item was not held; it is used on once bought.
    MipoBase* heldTarget = nullptr;
    std::vector<UiPart*> itemButtonList;
    ActiveSkillData activeSkill;
    int skillUseState = 0;
    int skillCompletionCount = 0;
    engine::Node* effectLayer = nullptr;
    engine::Node* textLayer = nullptr;
    PuzzleHeaderUI* header = nullptr;
    // The header's art while the header stands over a dialog.
    engine::Node* raisedHeader = nullptr;
    MapHeaderMiniUI* miniHeader = nullptr;
    UiAnime* footerPlayer = nullptr;
    UiAnime* footerCharaPlayer = nullptr;
    UiAnime* layoutPlayer = nullptr;
    MipoMatrix* matrix = nullptr;
    engine::AnimePlayer* effectPlayer = nullptr;
    // The running cut-in; it may stay after another effect took its place, and goes at its own end.
    engine::AnimePlayer* cutInPlayer = nullptr;
    GaugeSprite* skillGauge = nullptr;
    ESkillButtonStatus skillButtonStatus = SKILL_BUTTON_WAIT;
    std::vector<UiPart*> skillButtons;
    std::map<int, UiAnime*> itemButtons;
    NumberSpriteCell* eventPointCounter = nullptr;
    std::vector<engine::AnimePlayer*> skillEffectList;
    std::string openTextEffectMotion;
    int turnMode = 2;
    int boardId = 1;
    bool resultSent = false;
    bool stageEnded = false;
    HeldSheets sheets;  // the background's
};
