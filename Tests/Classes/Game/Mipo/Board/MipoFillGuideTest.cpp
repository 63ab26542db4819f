// The fill guide on a real board: a press shows arrows from each piece that will move to the gap behind it.
#include "Classes/Game/Mipo/BoardPicture.h"

namespace boardtest {
namespace {

class FillGuide : public BoardScreen {};

TEST_F(FillGuide, ArrowsRunFromEachPieceToTheGapBehindItAndThePiecesInFrontNudge) {
    Stage stage;
    stage.boardId = 1;
    build(stage, R"(
        2 1 3 4 5
        3 1 4 5 2
        4 5 2 3 1
        5 2 3 1 4
        1 3 4 2 5)");
    touchDown(cellPoint(0, 1));
    frames(30);
    struct Arrow {
        int i, j;
        const char* motion;
    };
    const Arrow arrows[] = {{0, 2, "arrow_r_1"}, {0, 1, "arrow_r_3"}, {1, 2, "arrow_r_1"}, {1, 1, "arrow_r_3"}};
    const auto& nodes = board->getFillGuideNodes();
    ASSERT_EQ(nodes.size(), 4u);
    for (size_t k = 0; k < nodes.size(); ++k) {
        auto* player = dynamic_cast<UiAnime*>(nodes[k]);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->getMotionName(), arrows[k].motion) << k;
        EXPECT_EQ(player->getPosition(), MipoCellIndex::getPosition(arrows[k].i, arrows[k].j)) << k;
    }
    std::vector<MipoBase*> movers;
    for (int i = 0; i < 2; ++i)
        for (int j = 2; j < 5; ++j) movers.push_back(board->findMatrix(i, j)->getMipo());
    EXPECT_EQ(board->getFillGuideMipos(), movers);

    touchUp(cellPoint(3, 4));  // released elsewhere: no tap, and the guide goes
    frames(2);
    EXPECT_TRUE(board->getFillGuideNodes().empty());
}

}  // namespace
}  // namespace boardtest
