// The dialog before a stage: its missions, looks, flags, best score and rank, companion pieces and skill gauge,
// the four pre-stage items with their prices and the currency they reserve, an item earned by reward video, a
// skip ticket, and the play button that runs the start checks and sends the stage-play request. The trial,
// fest and dojo forms differ in their layout and mode; the retry forms restart a stage from the stage screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Core/CommodityId.h"
#include "Data/Info/PlayerTypes.h"
#include "Map/Stage/UiStageBaseDialog.h"

class GaugeSprite;
class HttpData;
class StageMast;
struct PlayerStageData;

class StageInfoDialog : public UiStageBaseDialog {
public:
    // Sale events aimed at the pre-stage items.
    static constexpr int SALE_TARGET_BEFORE_ITEM = 5;
    static constexpr int SLOT_COUNT = 4;
    // Below this cleared stage no item is offered for a video.
    static constexpr int VIDEO_ITEM_MIN_CLEARED_STAGE = 17;

    // The four pre-stage item slots: score-up, rainbow, drum set and moves-up.
    struct UseBeforeItemInfo {
        std::array<int, SLOT_COUNT> useCount{};
        std::array<bool, SLOT_COUNT> usable{};
        std::array<bool, SLOT_COUNT> videoUsable{};
        std::array<bool, SLOT_COUNT> secondSelectable{true, true, true, true};
        int64_t videoItemIndex = -1;
        int videoCommodityId = 0;

        void initWithStageMast(const StageMast* stage);
        void initWithDojo();
        // The slot's commodity: of type 3, or of type 31 while the slot's item tutorial runs.
        int getCmdId(int64_t slot) const;
        // One id per chosen unit, slots in order; slots the stage does not offer are left out.
        std::vector<int> getCmdIdList() const;
        bool holdsVideoItem(int64_t slot) const { return videoCommodityId != COMMODITY_NONE && videoItemIndex == slot; }
    };

    static StageInfoDialog* createWithStageId(int stageId);
    virtual bool initWithStageId(int stageId);

    void cleanup() override;
    void update(float dt) override;
    void opened() override;
    void closed() override;
    void setUpButtonTutorial(int stepType) override;
    UiPart* getTutorialFocusPart(int stepType, int& kind) override;
    void buttonTutorialCallback(int stepType) override;

    std::string getSsbpPath() override;
    std::string getDataKey() override;
    std::string getSsaeName() override;
    std::string getMotionName() override;
    UiAnime* getLayout() override;
    bool isTrialMode() override { return false; }
    bool isFestMode() override { return false; }
    bool isDojoMode() override { return false; }
    bool isSendResultRetry() override { return false; }
    virtual int getTargetType() { return SALE_TARGET_BEFORE_ITEM; }
    virtual void removeSsbp();

    bool isGreatFlagMode();
    bool isRainbowFlagMode();
    void setRank(int rank);
    void setScoreupBonusGauge(int value);
    bool playMissionChange();

    // Pre-stage items (StageInfoDialogItem.cpp).
    void initItemButton(const StageMast* stage);
    static std::string getItemPricePart(int64_t slot);
    static std::string getItemSalePricePart(int64_t slot);
    void puzzleItemProc1(int64_t slot);
    void puzzleItemProc2(int64_t slot);
    void puzzleVideoItemProc2(int64_t slot);
    void updateItemButton(int64_t slot);
    void selectItem(int64_t slot);
    void unselectItem(int64_t slot);
    void updateItemNumber(int64_t slot);
    void setItemText(int64_t slot);
    // Drops every chosen unit, releasing what each reserved.
    void resetItemChoices();

    // The start (StageInfoDialogPlay.cpp).
    void onTapPlayButton(int stageId);
    void sendStagePlay(int stageId);
    void reqStagePlay(int stageId);
    void reqFestStagePlay(int stageId);
    void reqDojoStagePlay();
    void reqRainbowFlagStagePlay(int stageId);

    // The skip ticket (StageInfoDialogSkip.cpp).
    void onTapSkipTicket(int stageId);
    void reqUseSkipTicket(int stageId);

    // The item earned by video (StageInfoDialogVideo.cpp).
    void makeVideoButton(UiAnime* offer, ECommodityId commodity);
    bool isVideoButtonVisible();
    void playVideo(ECommodityId commodity);
    void updateItemButtonFromVideo(int64_t slot);
    void getVideoItemEffect(ECommodityId commodity);

    const UseBeforeItemInfo& getUseBeforeItemInfo() const { return useBeforeItemInfo; }
    int64_t getItemTextIndex() const { return itemTextIndex; }

    enum class PlayKind { NORMAL, FEST, DOJO };

protected:
    // What the dialog shows of the stage, read for the kind of play: the player's record and the stage row, whether
    // it has a boss and is the next stage to clear, and the player's fest score and rank.
    struct StageFacts {
        const PlayerStageData* record = nullptr;
        const StageMast* stage = nullptr;
        bool boss = false;
        bool frontier = false;
        int festScore = 0;
        int festRank = 0;
    };
    void rankingHidden() override;
    PlayKind playKind();
    StageFacts readStageFacts(PlayKind kind);
    void noteOpenSale();
    void makeCloseAndPlayButtons();
    void showVideoOffer(bool frontier);
    void showSkipTicket(const PlayerStageData* record);
    void loadPieceProjects();
    void showStageLooks(PlayKind kind, const StageFacts& facts);
    void showSkillGauge();
    void showStarFlag(const PlayerStageData* record);
    bool showRewardBoost();
    void showScoreAndRank(const StageFacts& facts, bool boosted);
    void showEventBoost();
    void showFestBonus();
    void showMissions();
    void showCompanions();
    void onTapClose();
    void onTapBonusInfo();
    void onTapVideoOffer(ECommodityId commodity);
    void onVideoDismissed(ECommodityId commodity, bool rewarded);
    void sendPlay(PlayKind kind, int stageId);
    void onPlayAnswer(PlayKind kind, int stageId, const std::vector<int>& items, const std::vector<int>& videoItems,
                      HttpData* data, bool forced);
    void onPlaySucceeded(PlayKind kind, HttpData* data);
    void startStage(PlayKind kind);
    void onRetryResultAnswer(int stageId, HttpData* data);
    // The item slot's parts, named with the slot's number N = slot + 1.
    static std::string slotPart(const char* pattern, int64_t slot);
    UiPart* slotButton(const std::vector<UiPart*>& buttons, int64_t slot) const;
    int ownedCount(int64_t slot) const;
    int slotPrice(int64_t slot) const;
    bool slotPaidInCoins(int64_t slot) const;
    std::string offerPart(ECommodityId commodity) const;
    std::string videoButtonPart(ECommodityId commodity) const;

    int shownScoreBonusPoint = 0;
    bool isSaleOpen = false;
    std::vector<UiPart*> itemButtons;
    std::vector<UiPart*> itemSecondButtons;
    std::vector<UiPart*> itemVideoButtons;
    UiAnime* layout = nullptr;  // a nested player of the dialog's player
    int64_t itemTextIndex = -1;
    UseBeforeItemInfo useBeforeItemInfo;
    GaugeSprite* skillGauge = nullptr;  // a child of the layout
    std::vector<std::string> gimmickSsbpPaths;
    // The sale event open when the dialog was built, told by its seq (0 none).
    int64_t saleEventSeqAtOpen = 0;
};

class TrialStageInfoDialog : public StageInfoDialog {
public:
    static TrialStageInfoDialog* createWithStageId(int stageId);
    std::string getSsaeName() override { return "anm_dlg_prepare_trial"; }
    std::string getMotionName() override { return "dlg_prepare_trial"; }
    UiAnime* getLayout() override;
    bool isTrialMode() override { return true; }
    bool initWithStageId(int stageId) override;
    void removeSsbp() override { gimmickSsbpPaths.clear(); }
};

class FestStageInfoDialog : public StageInfoDialog {
public:
    static FestStageInfoDialog* createWithStageId(int stageId);
    std::string getSsaeName() override { return "anm_dlg_prepare_fes"; }
    std::string getMotionName() override { return "dlg_prepare_fes"; }
    UiAnime* getLayout() override;
    bool isFestMode() override { return true; }
    void removeSsbp() override { gimmickSsbpPaths.clear(); }
};

class DojoStageInfoDialog : public StageInfoDialog {
public:
    static DojoStageInfoDialog* createWithStageId(int stageId);
    std::string getSsbpPath() override { return "ui/ui_menu_stage_03_dojo.ssbp"; }
    std::string getDataKey() override { return "ui_menu_stage_03_dojo"; }
    std::string getSsaeName() override { return "anm_dlg_prepare_dojo"; }
    std::string getMotionName() override { return "dlg_prepare_dojo"; }
    UiAnime* getLayout() override;
    bool isDojoMode() override { return true; }
    bool initWithStageId(int stageId) override;
    void removeSsbp() override { gimmickSsbpPaths.clear(); }
};

// The stage dialog that the stage screen opens to restart the stage in play: it sends the abandoned play's
// result before the new start, shows no ranking and offers no skip ticket.
class RetryStageInfoDialog : public StageInfoDialog {
public:
    static RetryStageInfoDialog* create();
    bool init() override;
    bool isSendResultRetry() override { return true; }
    // The stage screen still uses the loaded files.
    void removeSsbp() override { gimmickSsbpPaths.clear(); }
};

class TrialRetryStageInfoDialog : public TrialStageInfoDialog {
public:
    static TrialRetryStageInfoDialog* create();
    bool init() override;
    bool isSendResultRetry() override { return true; }
    void removeSsbp() override { gimmickSsbpPaths.clear(); }
};

class FestRetryStageInfoDialog : public FestStageInfoDialog {
public:
    static FestRetryStageInfoDialog* create();
    bool init() override;
    bool isSendResultRetry() override { return true; }
    void removeSsbp() override { gimmickSsbpPaths.clear(); }
};

// The stage id of the play to restart: the last stage of the map kind in play.
int retryStageId();
