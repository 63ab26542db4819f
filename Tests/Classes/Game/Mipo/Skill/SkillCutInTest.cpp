// The skill projects as the stage window reads them: every piece's cut-in carries an apply cue for its skill
// type, the regular and the fallback cue where its skill can fail, and every effect kind its cues name has the
// motions the window plays for it.
#include <gtest/gtest.h>

#include <string>

#include "Classes/UI/UiFixture.h"
#include "Core/Printed.h"
#include "Engine/Anime/AnimeData.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Tools/bench/BoardSkill.h"

namespace {

// Checks the animation data behind the skills without running a board. For each piece it opens the
// cut-in motion, walks the cues stored on its frames, and looks up the motions that each effect
// kind needs. The array's order ties piece to type, piece n having the n-th entry.
const int TYPES[] = {1,   2,   3,   4,   5,   6,   11,  101, 102, 111, 112, 113, 114, 201,
                     202, 203, 204, 211, 301, 302, 303, 304, 401, 402, 451, 501, 511, 521};
// The order fixes the pair names tested below: the lower index comes first, as in up_down, never
// down_up.
const char* const DIRECTIONS[] = {"up", "up_right", "down_right", "down", "down_left", "up_left"};

class SkillCutIn : public uitest::UiScreen {};

TEST_F(SkillCutIn, EveryPieceCarriesTheCuesOfItsSkill) {
    // Has to succeed first, because the project looked up below is dereferenced directly.
    ASSERT_TRUE(board_skill::loadProjects());
    engine::AnimeDataStore& store = engine::AnimeDataStore::getInstance();
    for (int piece = 1; piece <= 28; ++piece) {
        const int type = TYPES[piece - 1];
        SCOPED_TRACE("piece " + std::to_string(piece) + ", skill type " + std::to_string(type));
        // Piece 8 gives sk_0008, and its cut-in is sk_0008_item/anime_1.
        const std::string key = printed("sk_%04d", piece);
        const engine::AnimeMotion* cutIn = store.getProject(key)->motion(key + "_item/anime_1");
        ASSERT_NE(cutIn, nullptr);
        bool apply = false, fallback = false;
        for (const engine::AnimeUserData& cue : cutIn->userData) {
            ASSERT_TRUE(cue.hasRect && cue.rect[0] == 1) << "frame " << cue.frame;
            // The conditional picks which flag to set: a third value of 99 marks the fallback,
            // anything else the regular apply cue.
            if (cue.rect[1] == 1) (cue.rect[2] == 99 ? fallback : apply) = true;
            if (!cue.hasInteger) continue;
            switch (cue.integer) {
                case 1:
                    EXPECT_TRUE(store.hasMotion(key, key + "_effect/effect"));
                    break;
                case 41:
                    // This kind needs 34 motions: 7 in eff_3, then 12 begin and end motions and 15
                    // direction pairs in eff_4.
                    EXPECT_TRUE(store.hasMotion(key, key + "_eff_3/end"));
                    for (int a = 0; a < 6; ++a) {
                        EXPECT_TRUE(store.hasMotion(key, key + "_eff_3/" + DIRECTIONS[a]));
                        EXPECT_TRUE(store.hasMotion(key, key + "_eff_4/begin_" + DIRECTIONS[a]));
                        EXPECT_TRUE(store.hasMotion(key, key + "_eff_4/end_" + DIRECTIONS[a]));
                        for (int b = a + 1; b < 6; ++b)
                            EXPECT_TRUE(store.hasMotion(key, key + "_eff_4/" + DIRECTIONS[a] + "_" + DIRECTIONS[b]));
                    }
                    break;
                case 51:
                    // The digit motions are shared by all pieces, so they are looked up in
                    // sk_common.
                    for (int digits = 1; digits <= 3; ++digits)
                        EXPECT_TRUE(store.hasMotion("sk_common", printed("sk_num_coin_3/num_%ddigit", digits)));
                    break;
                case 61:
                    EXPECT_TRUE(store.hasMotion(key, key + "_finally/success"));
                    // The spelling is part of the motion's name and has to match the data.
                    EXPECT_TRUE(store.hasMotion(key, key + "_finally/faild"));
                    break;
                // Accepted as a known kind, with no motion to look up.
                case 42:
                    break;
                default:
                    ADD_FAILURE() << "effect kind " << cue.integer << " at frame " << cue.frame;
            }
        }
        EXPECT_TRUE(apply);
        // The comparison works both ways: other types must have no fallback cue, including 114 and
        // 211, which the board test also runs as failed.
        const bool canFail = type == 11 || type == 401 || type == 402;
        EXPECT_EQ(fallback, canFail);
    }
}

}  // namespace
