// The profile card's event design: the badge that says one is there asks the event's sheet for its frame list
// alone, and the card holds the design's sheet while it shows it. An event whose sheet lacks the design, or
// whose atlas is not there, gives the plain card.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Classes/Support/OneFrameSheet.h"
#include "Classes/UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Data/Info/EventData.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TempDir.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Feature/Profile/ProfileCardDialog.h"

namespace {

// The server clock in milliseconds, from which the event ends are counted: NOW + DAY is an event
// still under way, NOW - 1 one that ended a millisecond ago.
constexpr int64_t NOW = 1'785'542'400'000, DAY = 86'400'000;
const char* const SHEET = "event/ev009.plist";
const char* const ATLAS = "event/ev009.png";

class ProfileCardTest : public uitest::UiScreen {
protected:
    // The search paths are saved before the temporary folder joins them, so TearDown can put back
    // the exact earlier list. The sweep handed to the director drops unused textures; the check
    // that the atlas is gone two frames after its card rests on it.
    void SetUp() override {
        UiScreen::SetUp();
        paths_ = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().addSearchPath(folder_.path(), true);
        GameManager::getInstance()->setMyPlayerData(std::make_unique<PlayerData>());
        GameManager::getInstance()->setServerTime(NOW);
        director()->setUnusedSweep([] { engine::TextureCache::getInstance().sweepUnused(); });
    }
    // The events, the clock, the player and the paths belong to shared managers, so they are put
    // back for the tests that follow. The folder itself goes later, with the fixture's members,
    // when no search path names it any more.
    void TearDown() override {
        EventInfo::getInstance()->clearEventDataList();
        GameManager::getInstance()->setServerTime(0);
        GameManager::getInstance()->clearMyPlayerData();
        engine::FileUtils::getInstance().setSearchPaths(paths_);
        UiScreen::TearDown();
    }
    static void addAreaEvent(int64_t end) {
        EventInfo::getInstance()->addEventData("ev009", 1, EventData::AREA, 0, end, 0, 1, 0, 0, false, {}, {});
    }
    // The card's motion, once it has been made and gone again.
    std::string cardMotion() {
        // The name is copied out before the card is released, and two frames pass afterwards, so a
        // caller that then asks whether the sheet is held asks it with no card alive.
        engine::RefPtr<ProfileCardDialog> card(ProfileCardDialog::create());
        if (!card) return "no card";
        const std::string motion = card->getMotionName();
        card = nullptr;
        frames(2);
        return motion;
    }

    testing_support::TempDir folder_;
    std::vector<std::string> paths_;
};

}  // namespace

TEST_F(ProfileCardTest, TheBadgeDecodesNoAtlasAndTheCardHoldsTheDesignWhileItShowsIt) {
    ASSERT_TRUE(testing_support::writeOneFrameSheet(folder_.path(), "event/ev009", "ui_ev009_profilecard.png", 16));
    addAreaEvent(NOW + DAY);
    engine::SpriteFrameCache& sheets = engine::SpriteFrameCache::getInstance();
    engine::TextureCache& textures = engine::TextureCache::getInstance();

    // The badge is asked before any card exists: the card loads the atlas, and after that the
    // texture check could not tell which of the two had done it.
    EXPECT_TRUE(ProfileCardDialog::isOpenEventBg());
    EXPECT_FALSE(textures.hasTexture(ATLAS)) << "asked of the sheet's frame list alone";
    EXPECT_FALSE(sheets.isSpriteFramesWithFileLoaded(SHEET));

    engine::RefPtr<ProfileCardDialog> card(ProfileCardDialog::create());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getMotionName(), "anm_profile_card_event");
    UiAnime* layout = card->getLayout();
    ASSERT_NE(layout, nullptr);
    // The layout names its place with ev000 while the sheet's frame carries the event's own ev009;
    // the one child on that place is the design put there.
    ASSERT_TRUE(layout->hasPart("ui_ev000_profilecard"));
    EXPECT_EQ(layout->spriteOfPart("ui_ev000_profilecard")->getChildrenCount(), 1u) << "the design drawn";
    EXPECT_TRUE(sheets.isSheetHeld(SHEET));
    card = nullptr;
    frames(2);
    EXPECT_FALSE(sheets.isSheetHeld(SHEET));
    EXPECT_FALSE(textures.hasTexture(ATLAS)) << "swept once the card went";
}

TEST_F(ProfileCardTest, WithoutADesignItsAtlasOrAnEventUnderWayTheCardIsPlain) {
    // Each row breaks one condition and keeps the others as far as it can, so a plain card points
    // at that condition.
    struct Case {
        const char* name;
        const char* frame;  // the sheet's one frame; none: no sheet
        bool atlas;
        int64_t end;
    } cases[] = {
        {"a sheet without the design", "ui_ev009_tuto.png", true, NOW + DAY},
        {"no atlas beside the sheet", "ui_ev009_profilecard.png", false, NOW + DAY},
        {"no sheet", nullptr, false, NOW + DAY},
        {"the event over", "ui_ev009_profilecard.png", true, NOW - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before left its files here; without this "no sheet" would still find one.
        std::filesystem::remove_all(folder_ / "event");
        if (c.frame) {
            ASSERT_TRUE(testing_support::writeOneFrameSheet(folder_.path(), "event/ev009", c.frame));
        }
        // The sheet writer makes the atlas too, so it is taken away after the writing. With no
        // sheet there is nothing to remove, which the call accepts without an error.
        if (!c.atlas) std::filesystem::remove(folder_ / ATLAS);
        EventInfo::getInstance()->clearEventDataList();
        addAreaEvent(c.end);
        EXPECT_FALSE(ProfileCardDialog::isOpenEventBg());
        EXPECT_EQ(cardMotion(), "anm_profile_card");
        EXPECT_FALSE(engine::SpriteFrameCache::getInstance().isSheetHeld(SHEET));
    }
}
