// The bookkeeping once the server has accepted a stage result: the record raised by score and stars, and the
// code of the result dialog for each kind of end.
#include "Data/Info/StageResult.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/Data/Info/StageInPlay.h"
#include "Data/Info/PlayerAnalytics.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TempDir.h"
#include "Engine/Platform/UserDefault.h"

namespace {

// Sends the stored settings to a temporary folder and the analytics into the two containers below,
// so that playing a stage can be checked without touching the real ones.
class StageResultBook : public testing_support::StageInPlay {
protected:
    void SetUp() override {
        StageInPlay::SetUp();
        previous_ = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath(dir_.path());
        // The settings object may already be open on the old folder. Dropping it makes the next
        // use create one under the new path.
        engine::UserDefault::destroyInstance();
        PlayerAnalytics::setLastEventReason("test");
        // Setting the outlets hands back the previous ones. The new ones capture this test, so
        // they must be replaced before it ends.
        saved_ = PlayerAnalytics::setOutlets(
            {nullptr, [this](const std::string& name, int value) { properties[name] = value; },
             [this](const std::string& key, const std::string& value) { published.push_back(key + "=" + value); }});
    }
    void TearDown() override {
        PlayerAnalytics::setOutlets(std::move(saved_));
        // The settings opened in the temporary folder go before the path returns to the old one.
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance().setWritablePath(previous_);
        StageInPlay::TearDown();
    }
    // Plays a stage through to the accepted result.
    static int finish(int stageId, int score) {
        start(stageId);
        // The score is set after the stage has started and before the result is booked, which
        // reads it.
        play().score = score;
        return GameManager::getInstance()->updatePlayStageResult();
    }

    std::map<std::string, int> properties;
    std::vector<std::string> published;

private:
    testing_support::TempDir dir_;
    std::string previous_;
    PlayerAnalytics::Outlets saved_;
};

}  // namespace

TEST_F(StageResultBook, CodesOfTheResultDialog) {
    // Stages 1, 2 and 3 are cleared in order, so each is the newest at its time. Stage 3 also
    // closes its map and gets a code of its own.
    EXPECT_EQ(finish(1, 0), StageResult::FIRST_CLEAR_NEWEST);
    EXPECT_EQ(player().getPlayerStageData(1)->star, 1);  // a clear with no star keeps one
    EXPECT_EQ(properties["current_dungeon"], 1);
    EXPECT_EQ(finish(2, 0), StageResult::FIRST_CLEAR_NEWEST);
    EXPECT_EQ(finish(3, 25), StageResult::FIRST_CLEAR_MAP_END);
    EXPECT_EQ(player().getPlayerStageData(3)->star, 2);

    // Gives the record some continues, so that their reset by the replay can be seen.
    player().getPlayerStageData(1)->continueCount = 4;
    // The record only rises: 150 is stored, and the 50 after it changes nothing.
    EXPECT_EQ(finish(1, 150), StageResult::REPLAYED);
    EXPECT_EQ(finish(1, 50), StageResult::REPLAYED);
    const PlayerStageData* record = player().getPlayerStageData(1);
    EXPECT_EQ(record->score, 150);
    EXPECT_EQ(record->star, 1);
    EXPECT_EQ(record->continueCount, 0);

    // A first clear behind the newest one.
    player().getPlayerStageData(2)->star = 0;
    // Without its star, stage 2 counts as not cleared, but stage 3 is already past it, so this
    // clear is not the newest.
    EXPECT_EQ(finish(2, 0), StageResult::FIRST_CLEAR);

    play().isTrialStage = true;
    // A trial run books nothing: its 999 does not replace the 150 of stage 1, as checked below.
    EXPECT_EQ(finish(1, 999), StageResult::TRIAL);
    play().isTrialStage = false;
    play().lastMapType = MapInfo::DOJO;
    EXPECT_EQ(finish(4, 999), StageResult::DOJO);
    EXPECT_EQ(player().getPlayerStageData(1)->score, 150);

    play().lastMapType = MapInfo::NORMAL;
    play().lastNormalStageId = 4;
    // Called directly, without starting the stage. The dojo run left no record for stage 4, so
    // there is none to raise.
    EXPECT_EQ(manager->updatePlayStageResult(), StageResult::NO_RECORD);
}
