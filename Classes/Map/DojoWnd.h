// The dojo's map window: the season with its end, the player's dan level with its belt, picture and title
// medal, the clears still needed for the next level and that level's reward, and the dojo's guide character.
// From it the player opens the dojo stage, the season ranking, the level rewards, the rules, the past
// certificates, or goes back to the normal map. It shows the certificate of a season that has just finished,
// and celebrates a rank-up when the stage result reports one.
#pragma once

#include <string>

#include "Map/MapWndOneScreen.h"

class DojoWnd : public MapWndOneScreen {
public:
    // The placeholders of the guide character in the layout.
    static constexpr float GUIDE_Y = 229;
    static constexpr int GUIDE_Z = 10;

    static DojoWnd* createWithCode(ECreateCode code);
    ~DojoWnd() override;

    bool initWithCode(ECreateCode code) override;
    void opened() override;
    std::string getDataKey() override { return "ui_menu_dojo"; }
    std::string getMenuName() override;
    std::string getFooterName() override { return "menu_footer_dojo"; }
    MapInfo::EMapType getMapType() override { return MapInfo::DOJO; }
    void setPicture() override;
    int getStageStarCount(int stageId) override;

    void initButton();
    void updateDojoInfo();
    void openDojoRankingDialog();
    void openDojoRankRewardDialog();

    int getDojoPlayStatus() const { return dojoPlayStatus; }

private:
    DojoWnd() = default;
    // The level figures of level L: the next level's reward, the clears still needed, the level text, the belt.
    void showLevelFigures(int level, int clearsNeeded);
    void showLabels();
    void showGuide();
    void openRulesPage();
    void checkRankUp();
    // The certificate of a season that just finished, then its reward, shown once.
    void showSeasonFinish();

    int dojoPlayStatus = 0;
    int64_t dojoEndDate = 0;
    std::string guideMotion;
};
