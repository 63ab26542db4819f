// The profile screens' plain rules: what a typed nickname becomes, how the picture and title rows page and
// scroll to the choice, where the rule index starts, and what a share tells one second after it was asked for.
#include <gtest/gtest.h>

#include <string>

#include "Feature/Profile/OptionTutorialDialogs.h"
#include "Feature/Profile/ProfileDialogs.h"
#include "Feature/Profile/ProfileIconDialog.h"
#include "Feature/Profile/ProfileSetUserNameDialog.h"
#include "Feature/Profile/SharePicture.h"

namespace {

const std::string FULL_WIDTH_SPACE = "\xE3\x80\x80";

TEST(NicknameCheck, TrimsBlanksAndCountsLettersNotBytes) {
    struct Case {
        std::string typed;
        NicknameCheck::Verdict verdict;
        std::string sent;
    };
    const Case cases[] = {
        {"", NicknameCheck::EMPTY, ""},
        {" \t\v\r\n", NicknameCheck::EMPTY, ""},
        {FULL_WIDTH_SPACE + " " + FULL_WIDTH_SPACE, NicknameCheck::EMPTY, ""},
        {"a", NicknameCheck::OK, "a"},
        {"abcdefgh", NicknameCheck::OK, "abcdefgh"},
        {"abcdefghi", NicknameCheck::TOO_LONG, "abcdefghi"},
        // Eight letters of three bytes each are eight, not twenty-four.
        {"小咪寶的好朋友們", NicknameCheck::OK, "小咪寶的好朋友們"},
        {"一二三四五六七八九", NicknameCheck::TOO_LONG, "一二三四五六七八九"},
        // Blanks around do not count and are not sent; a blank inside stays.
        {FULL_WIDTH_SPACE + "小咪寶的好朋友們" + FULL_WIDTH_SPACE + "\t", NicknameCheck::OK, "小咪寶的好朋友們"},
        {"  ab cd  ", NicknameCheck::OK, "ab cd"},
        {"ab" + FULL_WIDTH_SPACE + "cdefg", NicknameCheck::OK, "ab cdefg"},
        {"ab" + FULL_WIDTH_SPACE + "cdefgh", NicknameCheck::TOO_LONG, "ab cdefgh"},
    };
    for (const Case& c : cases) {
        const NicknameCheck check = NicknameCheck::of(c.typed);
        EXPECT_EQ(check.verdict, c.verdict) << '"' << c.typed << '"';
        EXPECT_EQ(check.trimmed, c.sent) << '"' << c.typed << '"';
    }
}

TEST(NicknameCheck, DefaultNamesRunFromRookie00ToRookie99) {
    EXPECT_EQ(ProfileSetUserNameDialog::defaultName(0), "Rookie00");
    EXPECT_EQ(ProfileSetUserNameDialog::defaultName(5), "Rookie05");
    EXPECT_EQ(ProfileSetUserNameDialog::defaultName(99), "Rookie99");
}

TEST(ProfileIconChoice, PagingStopsAtBothEndsOfTheRow) {
    // Ten cells of 120 in a view of 480: the content runs from 0 to -720.
    EXPECT_FLOAT_EQ(ProfileIconChoice::pageLeft(0), 0);
    EXPECT_FLOAT_EQ(ProfileIconChoice::pageLeft(-60), 0);
    EXPECT_FLOAT_EQ(ProfileIconChoice::pageLeft(-240), -120);
    EXPECT_FLOAT_EQ(ProfileIconChoice::pageRight(0, 480, 1200), -120);
    EXPECT_FLOAT_EQ(ProfileIconChoice::pageRight(-660, 480, 1200), -720);
    EXPECT_FLOAT_EQ(ProfileIconChoice::pageRight(-720, 480, 1200), -720);
    // A row shorter than its view never moves.
    EXPECT_FLOAT_EQ(ProfileIconChoice::pageRight(0, 480, 240), 0);
}

TEST(ProfileIconChoice, TheChoiceEndsAtTheRightEdgeOnlyBeyondTheFirstScreen) {
    EXPECT_FLOAT_EQ(ProfileIconChoice::offsetShowing(0, 480), 0);
    EXPECT_FLOAT_EQ(ProfileIconChoice::offsetShowing(360, 480), 0);
    EXPECT_FLOAT_EQ(ProfileIconChoice::offsetShowing(480, 480), -120);
    EXPECT_FLOAT_EQ(ProfileIconChoice::offsetShowing(1080, 480), -720);
}

TEST(TutorialPages, TheIndexStartsAtTheTopUpToPageSixThenFollowsThePage) {
    EXPECT_FLOAT_EQ(TutorialPages::indexScroll(0), 0);
    EXPECT_FLOAT_EQ(TutorialPages::indexScroll(6), 0);
    EXPECT_FLOAT_EQ(TutorialPages::indexScroll(7), 102.4f);
    EXPECT_FLOAT_EQ(TutorialPages::indexScroll(8), 204.8f);
    EXPECT_TRUE(TutorialPages::isGardenPage(9));
    EXPECT_TRUE(TutorialPages::isGardenPage(10));
    EXPECT_FALSE(TutorialPages::isGardenPage(8));
    EXPECT_FALSE(TutorialPages::isGardenPage(11));
    EXPECT_EQ(TutorialPages::sheetOf(7), "ui/texture/ui_tuto_007");
}

TEST(SharePicture, OnlyAnAnswerThatHasArrivedIsTold) {
    using share_picture::ShareOutcome;
    EXPECT_EQ(share_picture::outcomeOf(share_picture::NO_RESULT_YET), ShareOutcome::PENDING);
    EXPECT_EQ(share_picture::outcomeOf(0), ShareOutcome::SENT);
    EXPECT_EQ(share_picture::outcomeOf(-1), ShareOutcome::FAILED);
    EXPECT_EQ(share_picture::messageFor(ShareOutcome::PENDING), nullptr);
    EXPECT_STREQ(share_picture::messageFor(ShareOutcome::SENT), "LS_MSG_WECHAT_FINISH");
    EXPECT_STREQ(share_picture::messageFor(ShareOutcome::FAILED), "LS_MSG_WECHAT_FAIL");
}

}  // namespace
