// The ranking fest's map: one screen over the fest square that shows the fest's state (not entered, entered,
// a term being aggregated, ended), the running term, the player's rank and fest points, the time left in the
// term and until the fest ends, and the fest's boosted pieces. From it the player opens the term's stage, the
// fest ranking, the point missions and the own profile, or returns to the normal map. Opened after a ranking
// answer it shows every settled term's result and the rewards, and it reloads itself when the status changes.
#pragma once

#include <memory>
#include <string>

#include "Map/MapWndOneScreen.h"

class NumberSpriteCell;
class PartTextStyle;

class MapWndFest : public MapWndOneScreen {
public:
    // Creation code of a map rebuilt from a fresh ranking answer; only it presents the term results.
    static constexpr int CODE_FROM_RANKING = 3;

    static MapWndFest* createWithCode(ECreateCode code);
    ~MapWndFest() override;

    void update(float dt) override;
    bool initWithCode(ECreateCode code) override;
    void opened() override;
    std::string getDataKey() override { return "ui_menu_fes"; }
    std::string getMenuName() override;
    std::string getFooterName() override { return "menu_footer_fes"; }
    MapInfo::EMapType getMapType() override { return MapInfo::EVENT; }
    void setPicture() override;
    int getStageStarCount(int stageId) override;

    void initButton();
    void setMissionButton();
    void updateMissionButton();
    void setUserName();
    void setFestRank();
    void setFestStage();
    void setFestMipoBoost();
    void updateRanking();
    void openFestRankingDialog();
    void openPointRewardGetDialog();
    void openWaitDialog();

    int getFestStatus() const { return festStatus; }
    int getFestTermId() const { return festTermId; }
    NumberSpriteCell* getFestPointCell() const { return festPointCell; }

private:
    MapWndFest();
    // The stage of the running term, or nothing when no term runs.
    void openTermStage();
    // One settled term: its result, then its rank and lucky rewards, then the point-ranking rewards.
    void openTermResult(int term);
    void runTermRewards(int term, int rewardType);
    void finishTermRewards(int term);
    void updateMissionTime(int64_t now);
    void updateTermTime(int64_t now);

    int festStatus = 0;
    int festTermId = 0;
    int64_t festEndDate = 0;
    NumberSpriteCell* festPointCell = nullptr;
    NumberSpriteCell* missionTimeCell = nullptr;
    std::unique_ptr<PartTextStyle> missionDaysText;
    UiAnime* eventEndPlayer = nullptr;
    NumberSpriteCell* termTimeCell = nullptr;
};
