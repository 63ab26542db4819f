// The normal map window on its real layouts: the pages built for the last played stage, the stage buttons'
// looks and numbers, flags won and stages unlocked after a result, the pages following the scroll, the
// remembered offset, the eased scroll and the hub's closing buttons.
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "../Data/Info/LoadTables.h"
#include "../UI/UiFixture.h"
#include "Classes/Map/EventRail.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/ResourcesManager.h"
#include "Core/TutorialManager.h"
#include "Core/UserDefaultKey.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/MapInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Base/MissLog.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/UserDefault.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Feature/Friend/FriendDialog.h"
#include "Feature/Friend/PresentDoneDialogs.h"
#include "Feature/Friend/RankingDialog.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Map/AreaDialogs.h"
#include "Map/EventButtonInfo.h"
#include "Map/MapBagButton.h"
#include "Map/MapPageRules.h"
#include "Map/MapUnlockDialog.h"
#include "Map/MapWndNormal.h"
#include "Map/MinimapDialog.h"
#include "Map/OvertakeDialog.h"
#include "Map/OvertakeDialogs.h"
#include "Map/RollingUtil.h"
#include "Map/Stage/ResultDialog.h"
#include "Map/Stage/SkipDialogs.h"
#include "Net/HttpInfo.h"
#include "Net/HttpProtocol.h"
#include "UI/CommonDialog.h"
#include "UI/RewardListDialogs.h"

namespace {

class MapWndTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        // Every other table starts empty: the tutorials of a master download an earlier test made would start
        // over the map.
        testing_support::loadTables("");
        loadWorld(3);
        engine::AnimeDataStore::getInstance().addData("ma/ma_common.ssbp");
        GameManager::getInstance()->setNormalMapScrollOffset({});
        // The map's opening pop-ups read the notices: a login bonus or banner another test's login filed would
        // open over it.
        NoticeInfo::getInstance()->clearAllData();
        // A key another test thanked for stays recorded as thanked, its button off.
        FriendInfo::getInstance()->clearAllData();
    }
    void TearDown() override {
        // A request still queued holds the window it answers: both go while the engine is still up.
        HttpInfo::getInstance()->removeAllQueue();
        map_ = nullptr;
        UiScreen::TearDown();
    }

    // Three areas of ten stages, as the sample world has them; area 3 allows the unlock video.
    static void loadWorld(int areas) {
        std::string maps = "{\"MastMap\":[", stages = "{\"MastStage\":[", missions = "{\"MastStageMission\":[";
        for (int area = 1; area <= areas; ++area) {
            maps += (area > 1 ? ",{\"mapId\":" : "{\"mapId\":") + std::to_string(area) +
                    ",\"mapType\":0,\"mapUnlockVideoAllowFlag\":" + (area == 3 ? "1" : "0") + "}";
            for (int i = 1; i <= 10; ++i) {
                int id = (area - 1) * 10 + i;
                stages += (id > 1 ? ",{\"stageId\":" : "{\"stageId\":") + std::to_string(id) +
                          ",\"stageNumber\":" + std::to_string(id) + ",\"mapId\":" + std::to_string(area) + "}";
                missions += (id > 1 ? ",{\"stageId\":" : "{\"stageId\":") + std::to_string(id) +
                            ",\"stageMissionId\":1,\"gimmickId\":1,\"mipoId\":1,\"count\":10,\"phase\":1}";
            }
        }
        rapidjson::Document doc;
        MapInfo* mapInfo = GameManager::getInstance()->getMapInfo();
        mapInfo->clearAllMaster();
        doc.Parse((maps + "]}").c_str());
        mapInfo->AddMapMastFromJson(doc);
        StageInfo::getInstance()->clearAllMaster();
        doc.Parse((stages + "]}").c_str());
        StageInfo::getInstance()->AddStageMastFromJson(doc);
        doc.Parse((missions + "]}").c_str());
        StageInfo::getInstance()->AddStageMissionMastFromJson(doc);
    }

    // Stages 1 to `cleared` cleared with the given stars (one, two, three in turn by default), after the
    // opening tutorials.
    static PlayerData* player(int cleared, int openArea, int lastStars = 0) {
        TutorialInfo::getInstance()->completedTutorialList = {10101, 10303, 70301};
        auto data = std::make_unique<PlayerData>();
        data->lastUnlockedNormalMapId = openArea;
        for (int stage = 1; stage <= cleared; ++stage) {
            data->addPlayerStageData(stage, 100, stage == cleared && lastStars ? lastStars : 1 + stage % 3, 0);
        }
        GameManager::getInstance()->setMyPlayerData(std::move(data));
        PlayerData* me = GameManager::getInstance()->getMyPlayerData();
        me->updateStageId();
        GameData::getInstance()->init();
        return me;
    }

    // The stage was just played from `before` stars to `after`.
    static void played(int stageId, int before, int after) {
        PlayerData* me = GameManager::getInstance()->getMyPlayerData();
        if (!me->getPlayerStageData(stageId)) me->addPlayerStageData(stageId, 0, before, 0);
        me->getPlayerStageData(stageId)->star = before;
        StageInfo::getInstance()->setCurrentStageId(stageId);
        GameData::getInstance()->gameStartInit();
        me->getPlayerStageData(stageId)->star = after;
        me->updateStageId();
    }

    MapWndNormal* open(ECreateCode code) {
        map_ = MapWndNormal::createWithCode(code);
        EXPECT_NE(map_, nullptr);
        if (!map_) return nullptr;
        rootLayer_->addChild(map_);
        map_->open([this](EResultCode result) { closedWith.push_back(result); });
        frames(30);
        return map_;
    }

    // The stage result that a result code opens, closed as its close button does, and the map given the
    // frames of its close animation.
    void closeResult(EResultCode code = RESULT_CLOSE) {
        const auto find = [](engine::Node* node) { return uitest::firstOfType<ResultDialog>(node); };
        ResultDialog* result = find(map_);
        ASSERT_NE(result, nullptr);
        result->close(code);
        for (int f = 0; f < 120 && find(map_); ++f) frames(1);
        ASSERT_EQ(find(map_), nullptr);
    }

    UiPart* face(int stageId) {
        UiAnime* button = map_->getStageButtons().at(stageId);
        return button->spriteOfPart(button->getMotionName());
    }
    std::string motion(int stageId) { return map_->getStageButtons().at(stageId)->getMotionName(); }

    static void tutorials(const std::string& rows) {
        rapidjson::Document doc;
        doc.Parse(("{\"MastTutorial\":[" + rows + "]}").c_str());
        TutorialInfo::getInstance()->clearAllMaster();
        TutorialInfo::getInstance()->AddTutorialMastFromJson(doc);
    }

    // Pieces 1 to 3 in the master, owned and set in the my-piece slots in the order given.
    static void givePieces(PlayerData* me, const std::vector<int>& mine) {
        rapidjson::Document doc;
        doc.Parse(R"({"MastMipo":[{"mipoId":1,"mipoName":"A","dispOrder":1,"maxSkillLv":1},
                     {"mipoId":2,"mipoName":"B","dispOrder":2,"maxSkillLv":1},
                     {"mipoId":3,"mipoName":"C","dispOrder":3,"maxSkillLv":1}]})");
        MipoInfo::getInstance()->clearAllMaster();
        MipoInfo::getInstance()->AddMipoMastFromJson(doc);
        for (int id : mine) me->addPlayerMipoData(id, 1, 1, -1, false, 0, 0);
        me->setMyMipoData(mine);
    }

    // The map of a player in the second area with pieces 1 and 2 in the first two my-piece slots.
    void openWithTwoPieces() {
        rapidjson::Document doc;
        doc.Parse(R"({"MastMipo":[{"mipoId":1,"mipoName":"A","dispOrder":1,"maxSkillLv":1},
                     {"mipoId":2,"mipoName":"B","dispOrder":2,"maxSkillLv":1}]})");
        MipoInfo::getInstance()->clearAllMaster();
        MipoInfo::getInstance()->AddMipoMastFromJson(doc);
        PlayerData* me = player(14, 2);
        for (int id : {1, 2}) me->addPlayerMipoData(id, 1, 1, -1, false, 0, 0);
        me->setMyMipoData({1, 2});
        open(1);
    }

    // The map on a screen of the given shape, of a player who has cleared `cleared` stages, with the events'
    // buttons on its rail.
    void openWithRail(engine::Size frame, const std::vector<std::string>& rail, int cleared) {
        stop();
        start(frame);
        testing_support::loadTables(R"("MastEventFesDetail": [{"eventId": "fes", "fesTermId": 1, "startDate": 0}])");
        loadWorld(3);
        engine::AnimeDataStore::getInstance().addData("ma/ma_common.ssbp");
        player(cleared, (cleared - 1) / 10 + 1);
        eventrail::addEvents(rail);
        open(1);
    }

    // The first window of type T opened anywhere over the map.
    template <typename T>
    T* opened() {
        return uitest::firstOfType<T>(scene_);
    }

    // How many pictures stand on a player's picture part; 99 when it has no place for one.
    static size_t pictures(UiAnime* owner, const std::string& part) {
        UiAnime* icon = owner ? owner->playerOfPart(part) : nullptr;
        UiPart* holder = icon && icon->hasPart("user_icon") ? icon->spriteOfPart("user_icon") : nullptr;
        return holder ? holder->getChildren().size() : size_t(99);
    }

    // What each built stage's button shows that nothing may cover: its number's digits, and each of its stars when
    // asked, a box each.
    std::multimap<int, eventrail::Box> stageMarks(bool stars) const {
        std::multimap<int, eventrail::Box> marks;
        for (const auto& [stage, button] : map_->getStageButtons()) {
            eventrail::Box number{1e9f, 1e9f, -1e9f, -1e9f};
            const std::function<void(const engine::Node*)> add = [&](const engine::Node* node) {
                if (!node->isVisible()) return;
                auto* part = dynamic_cast<const engine::AnimePartSprite*>(node);
                const std::string name = part ? part->getPartName() : "";
                if (name.rfind("num_", 0) == 0) {
                    eventrail::addDrawn(node, number);
                } else if (stars && name.rfind("star_", 0) == 0) {
                    const eventrail::Box star = eventrail::drawnBox(node);
                    if (star[0] < star[2]) marks.emplace(stage, star);
                } else {
                    for (const engine::Node* child : node->getChildren()) add(child);
                }
            };
            add(button);
            EXPECT_LT(number[0], number[2]) << "stage " << stage << " shows its number";
            marks.emplace(stage, number);
        }
        EXPECT_GE(marks.size(), 10u);
        return marks;
    }
    static std::string boxText(const eventrail::Box& b) {
        return "(" + std::to_string(int(b[0])) + "," + std::to_string(int(b[1])) + ")-(" + std::to_string(int(b[2])) +
               "," + std::to_string(int(b[3])) + ")";
    }
    // Each of the boxes is drawn and covers none of the marks.
    static void expectClearOf(const std::vector<std::pair<std::string, eventrail::Box>>& boxes,
                              const std::multimap<int, eventrail::Box>& marks) {
        for (const auto& [name, box] : boxes) {
            ASSERT_LT(box[0], box[2]) << name << " is drawn";
            for (const auto& [stage, mark] : marks) {
                EXPECT_TRUE(box[2] <= mark[0] || mark[2] <= box[0] || box[3] <= mark[1] || mark[3] <= box[1])
                    << name << " " << boxText(box) << " covers stage " << stage << " " << boxText(mark);
            }
        }
    }

    MapWndNormal* map_ = nullptr;
    std::vector<EResultCode> closedWith;
};

// A tap on a bag lists its contents, also on the first stage, which has no stage before it to name.
TEST_F(MapWndTest, ATapOnABagListsItsContentsAlsoOnTheFirstStage) {
    player(0, 1);
    EventInfo* events = EventInfo::getInstance();
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    events->clearMapPouchDataList();
    events->addMapPouchData(1, 1, now - 1000, now + 86400000LL * 5);
    for (int stage : {1, 3}) events->addMapPouchStageData(1, stage, now + 86400000LL * 2, false, {{511, 100}});
    open(1);
    for (int stage : {1, 3}) {
        ASSERT_TRUE(map_->getMapBagButtons().count(stage)) << stage;
        UiAnime* bag = map_->getMapBagButtons().at(stage)->getPlayer();
        ASSERT_NE(bag->getParent(), nullptr) << stage;
        tapButton(bag, "button_hit_area");
        frames(30);
        RewardBagListDialog* list = nullptr;
        std::function<void(engine::Node*)> find = [&](engine::Node* node) {
            if (auto* d = dynamic_cast<RewardBagListDialog*>(node)) list = d;
            for (engine::Node* child : node->getChildren()) find(child);
        };
        find(rootLayer_->getParent());
        ASSERT_NE(list, nullptr) << stage;
        list->close(RESULT_CLOSE);
        frames(30);
    }
    events->clearMapPouchStageDataList();
    events->clearMapPouchDataList();
}

// A bag waiting on each stage of every area page, counting days or hours down, stands beside its stage and covers
// no stage's number or stars: the stages above and below stand close, and the road runs on under the bag.
TEST_F(MapWndTest, NoBagHidesTheNumberOrStarsOfAStage) {
    EventInfo* events = EventInfo::getInstance();
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    constexpr int64_t HOUR = 3'600'000LL;
    for (const int64_t left : {2 * 24 * HOUR + 3 * HOUR, 5 * HOUR}) {
        for (int area = 1; area <= 3; ++area) {
            SCOPED_TRACE(std::to_string(left / HOUR) + " hours left, area " + std::to_string(area));
            player(area * 10 - 6, area);
            events->clearMapPouchStageDataList();
            events->clearMapPouchDataList();
            events->addMapPouchData(1, 1, now - 1000, now + 24 * HOUR * 5);
            for (int stage = 1; stage <= 30; ++stage)
                events->addMapPouchStageData(1, stage, now + left, false, {{511, 100}});
            open(1);
            std::vector<std::pair<std::string, eventrail::Box>> bags;
            for (const auto& [stage, bag] : map_->getMapBagButtons()) {
                UiAnime* player = bag->getPlayer();
                if (player && player->getParent() && player->isVisible())
                    bags.emplace_back("the bag of stage " + std::to_string(stage), eventrail::drawnBox(player));
            }
            EXPECT_GE(bags.size(), 10u);
            expectClearOf(bags, stageMarks(true));
            map_->removeFromParent();
            map_ = nullptr;
            frames(2);
        }
    }
    events->clearMapPouchStageDataList();
    events->clearMapPouchDataList();
}

TEST_F(MapWndTest, OpensOnTheLastPlayedAreaWithEachStageInItsLook) {
    player(14, 2);
    open(1);
    EXPECT_EQ(map_->getLoadedAreaIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(map_->isTapable());
    EXPECT_EQ(motion(14), "button_stage_3");
    EXPECT_EQ(motion(13), "button_stage_2");
    EXPECT_EQ(motion(12), "button_stage_1");
    // The next stage is open without stars; the ones after it are locked and take no tap.
    EXPECT_EQ(motion(15), "button_stage_0");
    EXPECT_TRUE(face(15)->isEnabledButton());
    EXPECT_FALSE(face(16)->isEnabledButton());
    // Stage 15 is written with two digits, units on the right; the other widths stay hidden.
    engine::AnimePlayer* digits = face(15)->getNestedPlayer();
    EXPECT_TRUE(digits->getPart("num_2digit_1")->isPartVisible());
    EXPECT_TRUE(digits->getPart("num_2digit_2")->isPartVisible());
    EXPECT_FALSE(digits->getPart("num_1digit_1")->isPartVisible());
    EXPECT_FALSE(digits->getPart("num_3digit_1")->isPartVisible());
    // The map centres the last played stage and keeps that offset.
    engine::Vec2 offset = GameManager::getInstance()->getNormalMapScrollOffset();
    EXPECT_LT(offset.y, 0);
    EXPECT_FLOAT_EQ(map_->getScrollView()->getContentOffset().y, offset.y);
}

TEST_F(MapWndTest, PagesFollowTheScrollAndTheOffsetIsKeptForAPlainReturn) {
    player(14, 2);
    open(1);
    engine::ScrollView* view = map_->getScrollView();
    view->setContentOffset({0, 0});
    EXPECT_EQ(map_->getLoadedAreaIds(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(map_->getStageButtons().count(25), 0u);
    view->setContentOffset({0, -3468});
    EXPECT_EQ(map_->getLoadedAreaIds(), (std::vector<int>{2, 3, 999}));
    EXPECT_EQ(map_->getStageButtons().count(5), 0u);
    EXPECT_EQ(map_->getStageButtons().count(25), 1u);
    map_->removeFromParent();
    frames(1);
    // Code 0 opens where the player left; any other code centres the last played stage again.
    open(0);
    EXPECT_FLOAT_EQ(map_->getScrollView()->getContentOffset().y, -3468);
    map_->removeFromParent();
    frames(1);
    open(1);
    EXPECT_GT(map_->getScrollView()->getContentOffset().y, -3468);
}

TEST_F(MapWndTest, TheNextPagesDataIsReadAheadWithItsPicturesAndGoesWithTheMap) {
    // The page above the built ones is read on the worker, and its pictures asked for, while the map stands
    // still: scrolled into view, it is built from data already loaded.
    engine::AnimeDataStore& store = engine::AnimeDataStore::getInstance();
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    player(14, 2);
    open(1);
    engine::ScrollView* view = map_->getScrollView();
    // The map opened with the third area's page built: its pictures are asked for again only as next.
    cache.finishPending();
    std::vector<std::string> asked = store.getTextures("ma_003");
    asked.push_back(ResourcesManager::areaMissionFile(3));
    for (const std::string& picture : asked) cache.removeTextureForKey(picture);
    view->setContentOffset({0, 0});
    ASSERT_EQ(map_->getLoadedAreaIds(), (std::vector<int>{0, 1, 2}));
    store.waitForWorker();
    frames(1);
    ASSERT_TRUE(store.isLoaded("ma_003")) << "the next page's data, before the page is built";
    ASSERT_FALSE(store.getTextures("ma_003").empty());
    for (const std::string& picture : asked)
        EXPECT_TRUE(cache.isDecoding(picture) || cache.hasTexture(picture)) << picture;
    const engine::AnimeProjectPtr readAhead = store.getProject("ma_003");
    view->setContentOffset({0, -1000});
    ASSERT_EQ(map_->getLoadedAreaIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(store.getProject("ma_003"), readAhead) << "the page is built from the data read ahead";
    // Moving up, the map readies the page above only: the one below, just let go, is not read again.
    store.waitForWorker();
    frames(1);
    EXPECT_FALSE(store.isLoaded("ma_000"));
    EXPECT_TRUE(store.isLoaded("ma_004") || store.isLoaded("ma_999")) << "the page above";
    // Scrolled to the top, pages 0 and 1 go and page 1 is next; the map closing before its data arrives, or
    // after, leaves nothing of it loaded.
    view->setContentOffset({0, -3468});
    map_->removeFromParent();
    map_ = nullptr;
    frames(1);
    store.waitForWorker();
    frames(1);
    for (const char* key : {"ma_000", "ma_001", "ma_002", "ma_003", "ma_999"}) EXPECT_FALSE(store.isLoaded(key)) << key;
}

TEST_F(MapWndTest, TheMapLeftBeforeItsNextPagesPicturesComeLeavesThemUnfiledAfterTheSceneChange) {
    // The player leaves for a stage while the next page's pictures wait for the worker: the sweep of the scene
    // change lets them go, rather than filing them in the stage's first frames.
    engine::AnimeDataStore& store = engine::AnimeDataStore::getInstance();
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    // The worker is held on the top page's picture from the start, whenever the map asks for it (as it opens or as
    // it reads that page ahead), so that it is still on its way when the map goes.
    uitest::HeldDecoder held("ma_003");
    player(14, 2);
    open(1);
    map_->getScrollView()->setContentOffset({0, 0});
    // The next page's data is read on the store's worker, however long that takes, and the frame that finds it asks
    // for its pictures.
    std::vector<std::string> waiting;
    for (int frame = 0; frame < 60 && waiting.empty(); ++frame) {
        frames(1);
        store.waitForWorker();
        for (const std::string& picture : store.getTextures("ma_003"))
            if (cache.isDecoding(picture)) waiting.push_back(picture);
    }
    leaveSceneWhileHeld(map_, held);
    ASSERT_FALSE(waiting.empty());
    for (const std::string& picture : waiting) EXPECT_FALSE(cache.hasTexture(picture)) << picture;
}

TEST_F(MapWndTest, FlungBackPastThePageItReadAheadTheMapDecodesThePageComingIntoViewFirst) {
    // Moving up, the map reads the top page ahead; flung back down while its picture waits for the worker, that
    // picture leaves the queue and the bottom page coming into view is decoded next.
    player(14, 2);
    open(1);
    engine::ScrollView* view = map_->getScrollView();
    engine::AnimeDataStore& store = engine::AnimeDataStore::getInstance();
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    view->setContentOffset({0, 0});
    store.waitForWorker();
    frames(1);
    view->setContentOffset({0, -1000});
    ASSERT_EQ(map_->getLoadedAreaIds(), (std::vector<int>{1, 2, 3}));
    store.waitForWorker();
    cache.finishPending();
    cache.removeUnusedTextures();  // as a window closing over the map does: the bottom page's picture goes
    uitest::HeldDecoder held;
    // The worker is busy with another picture, so that the top page's waits its turn.
    const std::string busy = files.getWritablePath() + "busy.png";
    const std::vector<uint8_t> png = engine::Image::createBlank(8, 8, engine::Color4B(1, 2, 3, 255))->encodePNG();
    files.writeDataToFile(png, busy);
    auto asker = std::make_shared<int>();
    cache.addImageAsync(busy, nullptr, asker);
    frames(1);  // the top page's data arrives and its picture is asked for
    std::vector<std::string> passed;
    for (const std::string& picture : store.getTextures("ma_999")) {
        if (cache.isDecoding(picture)) passed.push_back(files.fullPathForFilename(picture));
    }
    ASSERT_FALSE(passed.empty()) << "the top page's picture waits for the worker";

    view->setContentOffset({0, 0});
    ASSERT_EQ(map_->getLoadedAreaIds(), (std::vector<int>{0, 1, 2}));
    std::vector<std::string> coming;
    for (const std::string& picture : store.getTextures("ma_000")) coming.push_back(files.fullPathForFilename(picture));
    ASSERT_FALSE(coming.empty());
    held.release();
    const std::vector<std::string> decoded = held.decoded();
    cache.removeTextureForKey(busy);
    std::remove(busy.c_str());
    for (const std::string& picture : passed) {
        EXPECT_EQ(std::count(decoded.begin(), decoded.end(), picture), 0) << picture << " is decoded";
        EXPECT_FALSE(cache.hasTexture(picture)) << picture << " is filed for nobody";
    }
    ASSERT_GE(decoded.size(), 2u);
    EXPECT_EQ(decoded[0], busy);
    EXPECT_NE(std::find(coming.begin(), coming.end(), decoded[1]), coming.end()) << "decoded next: " << decoded[1];
    for (const std::string& picture : coming) EXPECT_TRUE(cache.hasTexture(picture)) << picture;
}

TEST_F(MapWndTest, DraggedUpItsWholeLengthTheMapDecodesNoPictureInAFrame) {
    // The area mission button changes its picture as each area comes into view: the picture is asked for in the
    // background with its page's, so the frame that shows it waits for no decode.
    player(30, 3);
    open(1);
    const auto scrollTo = [this](float y) {
        map_->getScrollView()->setContentOffset({0, y});
        frames(1);
        engine::AnimeDataStore::getInstance().waitForWorker();
        engine::TextureCache::getInstance().finishPending();
        frames(1);
    };
    scrollTo(0);
    const uint64_t before = engine::Image::getDecodesOnThisThread();
    for (float y = -100; y > -3468; y -= 100) scrollTo(y);
    scrollTo(-3468);
    ASSERT_EQ(map_->getLoadedAreaIds(), (std::vector<int>{2, 3, 999}));
    EXPECT_EQ(engine::Image::getDecodesOnThisThread(), before);
}

TEST_F(MapWndTest, TheMinimapOpensDecodingNoPictureAndItsRowsShowTheirAreasOnceFiled) {
    // The minimap asks for every area's picture as it opens: rows made before theirs has come show it once it has,
    // hidden till then, and no frame of its opening decodes one.
    player(30, 3);
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    // What its layout draws, filed as the map filed it.
    for (const std::string& file : engine::AnimeDataStore::getInstance().getTextures("ui_menu_main"))
        cache.addImage(file);
    for (const char* shared : {"dummy.png", "ui_scroll.png"}) cache.addImage(shared);
    const uint64_t before = engine::Image::getDecodesOnThisThread();
    engine::RefPtr<MinimapDialog> dialog(MinimapDialog::createWithMapId(2));
    ASSERT_NE(dialog, nullptr);
    rootLayer_->addChild(dialog.get());
    dialog->open(nullptr);
    frames(1);
    cache.finishPending();
    frames(30);
    EXPECT_EQ(engine::Image::getDecodesOnThisThread(), before);
    int areas = 0;
    for (size_t index = 0; index < minimapRows.size(); ++index) {
        const int area = minimapRows[index];
        engine::TableViewCell* cell = dialog->getList()->cellAtIndex(ssize_t(index));
        if (area <= 0 || !cell) continue;
        SCOPED_TRACE(area);
        auto* row = cell->getChildByName<UiAnime>("player");
        ASSERT_NE(row, nullptr);
        engine::Texture2D* picture = cache.getTextureForKey(ResourcesManager::areaMissionFile(area));
        ASSERT_NE(picture, nullptr);
        const auto& shown = row->getCellMapTextures();
        EXPECT_TRUE(
            std::any_of(shown.begin(), shown.end(), [picture](const auto& entry) { return entry.second == picture; }));
        EXPECT_TRUE(row->getPart("ui_mission")->isPartVisible());
        ++areas;
    }
    EXPECT_EQ(areas, 3);
    dialog->removeFromParent();
    frames(1);
}

TEST_F(MapWndTest, DraggedOverItsPagesAndBackTheMapKeepsThePicturesOfThePagesBuiltAndReadAheadOnly) {
    // As in the game, what nothing but the cache holds goes at the end of a frame that lets a page go; the pages
    // built and read ahead keep theirs, and the frames of the drag decode none of what went.
    player(30, 3);
    open(1);
    engine::AnimeDataStore& store = engine::AnimeDataStore::getInstance();
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    director()->setUnusedSweep([&cache] { cache.sweepUnused(); });
    const auto key = [](int id) {
        char name[16];
        std::snprintf(name, sizeof name, "ma_%03d", id);
        return std::string(name);
    };
    std::map<int, std::vector<std::string>> ofPage;  // read while the page's data is loaded
    int towards = 1;
    const auto scrollTo = [&](float y) {
        map_->getScrollView()->setContentOffset({0, y});
        frames(1);
        store.waitForWorker();
        frames(1);
        cache.finishPending();
        frames(1);
        std::vector<int> kept = map_->getLoadedAreaIds();
        for (int id : maprules::nextAreaIds(-y, 3, towards)) kept.push_back(id);
        std::set<std::string> held;
        for (int id : kept) {
            if (store.isLoaded(key(id))) ofPage[id] = store.getTextures(key(id));
            held.insert(ofPage[id].begin(), ofPage[id].end());
        }
        for (const auto& [id, pictures] : ofPage) {
            for (const std::string& picture : pictures)
                EXPECT_EQ(cache.hasTexture(picture), held.count(picture) != 0) << picture << " at " << y;
        }
    };
    scrollTo(0);
    const uint64_t before = engine::Image::getDecodesOnThisThread();
    for (float y = -300; y > -3468; y -= 300) scrollTo(y);
    scrollTo(-3468);
    towards = -1;
    for (float y = -3168; y < 0; y += 300) scrollTo(y);
    scrollTo(0);
    EXPECT_EQ(ofPage.size(), 5u) << "every page was built";
    EXPECT_EQ(engine::Image::getDecodesOnThisThread(), before);
}

TEST_F(MapWndTest, FlungBeforeItsPicturesComeTheMapDecodesNoneAndItsMissionButtonShowsTheAreaOnceFiled) {
    // A fling can bring an area to the mission button in the frame that builds its page, before the worker has
    // decoded anything: the button takes the area's picture when it is filed and no frame decodes it.
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    player(30, 3);
    map_ = MapWndNormal::createWithCode(1);
    rootLayer_->addChild(map_);
    map_->open(nullptr);
    const uint64_t before = engine::Image::getDecodesOnThisThread();
    for (float y : {0.f, -1334.f, -2668.f, -3468.f}) {
        map_->getScrollView()->setContentOffset({0, y});
        frames(1);
    }
    ASSERT_EQ(map_->getLoadedAreaIds(), (std::vector<int>{2, 3, 999}));
    engine::AnimeDataStore::getInstance().waitForWorker();
    cache.finishPending();
    frames(1);
    EXPECT_EQ(engine::Image::getDecodesOnThisThread(), before);
    UiAnime* button = map_->getMenuPlayer()->playerOfPart("anm_missionbutton:button_act_1");
    UiAnime* face = button ? button->playerOfPart("button_mission_dummy") : nullptr;
    ASSERT_NE(face, nullptr);
    engine::Texture2D* third = cache.getTextureForKey(ResourcesManager::areaMissionFile(3));
    ASSERT_NE(third, nullptr);
    const auto& shown = face->getCellMapTextures();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [third](const auto& entry) { return entry.second == third; }))
        << "the third area's picture on the button";
}

TEST_F(MapWndTest, AWindowClosingOverTheMapLeavesThePicturesOfItsPagesBuiltAndNext) {
    // Nothing draws here, so only the map holds the pictures of its pages: the sweep of a window's close must
    // leave them for the draws to come.
    engine::AnimeDataStore& store = engine::AnimeDataStore::getInstance();
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    director()->setUnusedSweep([&cache] { cache.sweepUnused(); });
    player(14, 2);
    open(1);
    map_->getScrollView()->setContentOffset({0, 0});
    ASSERT_EQ(map_->getLoadedAreaIds(), (std::vector<int>{0, 1, 2}));
    store.waitForWorker();
    frames(1);
    cache.finishPending();
    frames(1);
    std::vector<std::string> pictures;
    for (const char* key : {"ma_000", "ma_001", "ma_002", "ma_003"}) {
        const std::vector<std::string> ofPage = store.getTextures(key);
        ASSERT_FALSE(ofPage.empty()) << key;
        pictures.insert(pictures.end(), ofPage.begin(), ofPage.end());
    }
    for (const std::string& picture : pictures) ASSERT_TRUE(cache.hasTexture(picture)) << picture;

    bool closed = false;
    CommonDialog* message = CommonDialog::showMessageDialog("message", "title", CommonDialog::TYPE_CLOSE,
                                                            [&closed](EResultCode) { closed = true; });
    frames(30);
    message->close(RESULT_OK);
    for (int i = 0; i < 60 && !closed; ++i) frames(1);
    ASSERT_TRUE(closed);
    for (const std::string& picture : pictures) EXPECT_TRUE(cache.hasTexture(picture)) << picture;
}

TEST_F(MapWndTest, AClearThatWinsStarsPlaysThemOnTheButtonAfterTheResult) {
    player(14, 2);
    played(12, 1, 3);
    open(101);
    closeResult();
    // The result closes and the flags rise from one to three before the button settles.
    frames(1);
    EXPECT_EQ(motion(12), "1_3");
    EXPECT_FALSE(map_->isTapable());
    frames(60);
    EXPECT_EQ(motion(12), "button_stage_3");
    EXPECT_TRUE(map_->isTapable());
}

TEST_F(MapWndTest, AFirstClearOfTheNewestStageUnlocksTheNextAfterTheResult) {
    player(13, 2);
    played(14, 0, 2);
    open(104);
    EXPECT_EQ(map_->getMyStageId(), 14);
    closeResult();
    // Built while the map was made, the stage that the clear opens still looked locked; the player's icon
    // walks on to it first (90 frames), then the stars of the stage played rise (a second), then it opens.
    EXPECT_FALSE(face(15)->isEnabledButton());
    EXPECT_EQ(map_->getMyStageId(), 15);
    EXPECT_EQ(motion(14), "button_stage_0");
    frames(92);
    EXPECT_EQ(motion(14), "0_2");
    frames(60);
    EXPECT_EQ(motion(15), "ma_stage_open");
    frames(80);
    EXPECT_EQ(motion(15), "button_stage_0");
    EXPECT_TRUE(face(15)->isEnabledButton());
    EXPECT_EQ(motion(14), "button_stage_2");
    EXPECT_TRUE(map_->isTapable());
}

// "Next" on the last stage of an area offers to open the next area, but only where that area's page stands:
// area 4 has no page in the pack, so the map just takes taps again.
TEST_F(MapWndTest, NextAfterAnAreasLastStageOpensTheUnlockDialogOnlyOnABuiltPage) {
    struct Case {
        int cleared, openArea;
        bool offered;
    };
    loadWorld(4);
    for (const Case& c : {Case{10, 1, true}, Case{30, 3, false}}) {
        SCOPED_TRACE(c.cleared);
        player(c.cleared, c.openArea);
        played(c.cleared, 3, 3);
        open(101);
        closeResult(RESULT_NEXT);
        frames(60);
        EXPECT_EQ(opened<MapUnlockDialog>() != nullptr, c.offered);
        EXPECT_EQ(map_->isTapable(), !c.offered);
        map_->removeFromParent();
        frames(1);
    }
    loadWorld(3);
}

TEST_F(MapWndTest, APlayThatWonNoStarPlaysNothing) {
    player(14, 2);
    played(12, 3, 3);
    open(101);
    closeResult();
    frames(2);
    EXPECT_EQ(motion(12), "button_stage_3");
    EXPECT_TRUE(map_->isTapable());
}

TEST_F(MapWndTest, AnEasedScrollHoldsTapsOffAndCallsBackAtTheEnd) {
    player(14, 2);
    open(1);
    int called = 0;
    map_->scrollMap(3, 25, [&] {
        ++called;
        EXPECT_TRUE(map_->isTapable());
    });
    EXPECT_FALSE(map_->isTapable());
    frames(20);
    EXPECT_EQ(called, 0);
    frames(40);
    EXPECT_EQ(called, 1);
    // Stage 25 is the fifth of ten: its share of the page is brought to the centre, clamped to the content.
    float expected = maprules::scrollTargetY(3, 1.0f, 3, 3068, 1334, 667, 1334, 4802);
    EXPECT_FLOAT_EQ(map_->getScrollView()->getContentOffset().y, expected);
    EXPECT_EQ(map_->getLoadedAreaIds(), (std::vector<int>{2, 3, 999}));
}

TEST_F(MapWndTest, TheGachaAndCollectionButtonsCloseTheMapOnceAndOnlyWhenTapable) {
    player(14, 2);
    open(1);
    map_->setTapable(false);
    tapButton(map_->getFooterPlayer(), "button_all:foot_gacha_1");
    frames(30);
    EXPECT_TRUE(closedWith.empty());
    map_->setTapable(true);
    tapButton(map_->getFooterPlayer(), "button_all:foot_gacha_1");
    tapButton(map_->getFooterPlayer(), "button_all:foot_mipo_1");
    frames(30);
    EXPECT_EQ(closedWith, (std::vector<EResultCode>{RESULT_GACHA}));
}

// The centre of an area part through nested players, in the world.
engine::Vec2 worldCentre(engine::AnimePartSprite* part) {
    if (!part) return {-1000, -1000};
    if (part->getBoundingRadius() > 0) return part->convertToWorldSpace({});
    engine::Size size = part->getPartSize();
    return part->convertToWorldSpace({size.width / 2, size.height / 2});
}

TEST_F(MapWndTest, TheFooterPiecesStandOnTheCollectionButtonAndPressIt) {
    givePieces(player(14, 2), {3, 1, 2});
    open(1);
    // Held: the map goes when the collection button closes it.
    const std::vector<engine::RefPtr<Mipo>> pieces(map_->getFooterMipos().begin(), map_->getFooterMipos().end());
    ASSERT_EQ(pieces.size(), 3u);
    UiPart* collection = map_->getFooterPlayer()->spriteOfPart("button_all:foot_mipo_1");
    ASSERT_NE(collection, nullptr);
    const engine::Vec2 button = worldCentre(collection->getNestedPlayer()->getPart("_hit_area"));
    const engine::Vec2 gacha = buttonCentre(map_->getFooterPlayer(), "button_all:foot_gacha_1");
    float below = button.y;
    for (size_t slot = 0; slot < pieces.size(); ++slot) {
        Mipo* piece = pieces[slot].get();
        EXPECT_EQ(piece->getMainPlayer()->getMotionName(), "ch_footer_wait_" + std::to_string(slot + 1));
        // Each slot stands a head above the one before, over the collection button, clear of the gacha's.
        const engine::Vec2 tap = worldCentre(piece->getButtonSprite()->getNestedPlayer()->getPart("_hit_area"));
        // A cell part is drawn about its origin.
        const engine::Vec2 body = piece->getMainPlayer()->getPart("CH_dummy_l_1")->convertToWorldSpace({});
        EXPECT_NEAR(tap.x, button.x, 1.f) << slot;
        EXPECT_NEAR(tap.y, body.y, 2.f) << slot;
        EXPECT_NEAR(tap.y - below, slot == 0 ? tap.y - button.y : 84.f, 1.f) << slot;
        EXPECT_GT(tap.y, button.y) << slot;
        EXPECT_LT(tap.x + 70, gacha.x) << slot;
        below = tap.y;
    }
    // A finger on the top piece presses the collection button: every piece glows until it lets go.
    const engine::Vec2 top = worldCentre(pieces[2]->getButtonSprite()->getNestedPlayer()->getPart("_hit_area"));
    touchDown(top);
    frames(2);
    for (size_t slot = 0; slot < pieces.size(); ++slot)
        EXPECT_EQ(pieces[slot]->getMainPlayer()->getMotionName(), "ch_footer_glow_" + std::to_string(slot + 1));
    EXPECT_TRUE(closedWith.empty());
    touchUp(top);
    frames(1);
    for (size_t slot = 0; slot < pieces.size(); ++slot)
        EXPECT_EQ(pieces[slot]->getMainPlayer()->getMotionName(), "ch_footer_wait_" + std::to_string(slot + 1));
    frames(30);
    EXPECT_EQ(closedWith, (std::vector<EResultCode>{RESULT_COLLECTION}));
}

// The video button scrolls with its page past the buttons fixed down the screen's sides (the minimap and the
// footer pieces on the left, the options and the event rail on the right) and never goes under one: brought level
// with each, it stands clear. Whichever stage of its page the map centres, as it opens, the button stands in view
// between the header and the footer.
TEST_F(MapWndTest, TheVideoButtonStandsInViewAndPassesClearOfTheButtonsDownTheSides) {
    givePieces(player(14, 2), {1, 2, 3});
    eventrail::addEvents({"ev1", "ev2"});
    open(1);
    // The television with its "free" ribbon, on the page of area 2.
    const auto television = [this] {
        const MapWnd::mapPlayers* page = map_->getAreaPage(2);
        UiAnime* button = page ? page->videoButton : nullptr;
        UiAnime* inner =
            button && button->isVisible() ? button->playerOfPart("anm_eff_video_kira_src:eff_vid_1") : nullptr;
        return eventrail::drawnBox(inner ? inner->spriteOfPart("button_dummy_video:dummy_video_1") : nullptr);
    };
    const auto text = [](const eventrail::Box& b) {
        return "(" + std::to_string(int(b[0])) + "," + std::to_string(int(b[1])) + ")-(" + std::to_string(int(b[2])) +
               "," + std::to_string(int(b[3])) + ")";
    };
    engine::ScrollView* view = map_->getScrollView();
    const auto bringLevel = [&](float y) {
        const eventrail::Box tv = television();
        view->setContentOffset(view->getContentOffset() + engine::Vec2(0, y - (tv[1] + tv[3]) / 2));
    };
    struct Fixed {
        std::string name;
        eventrail::Box box;
        bool left;
    };
    std::vector<Fixed> fixed = {
        {"minimap", eventrail::drawnBox(map_->getMinimapButton()), true},
        {"options", eventrail::drawnBox(map_->getMenuPlayer()->spriteOfPart("button_all:option_1")), false}};
    for (size_t i = 0; i < map_->getFooterMipos().size(); ++i)
        fixed.push_back({"piece " + std::to_string(i + 1), eventrail::drawnBox(map_->getFooterMipos()[i]), true});
    for (const eventrail::Box& box : eventrail::buttonBoxes(map_->getEventButtons()))
        fixed.push_back({"event button", box, false});
    ASSERT_EQ(fixed.size(), 7u);
    for (const Fixed& f : fixed) {
        ASSERT_LT(f.box[0], f.box[2]) << f.name << " is drawn";
        ASSERT_LT(television()[0], television()[2]) << "the video button is shown";
        bringLevel((f.box[1] + f.box[3]) / 2);
        const eventrail::Box tv = television();
        ASSERT_NEAR((tv[1] + tv[3]) / 2, (f.box[1] + f.box[3]) / 2, 1) << f.name;
        if (f.left)
            EXPECT_GE(tv[0], f.box[2] + eventrail::GAP)
                << "the video button " << text(tv) << " stands right of the " << f.name << " " << text(f.box);
        else
            EXPECT_LE(tv[2], f.box[0] - eventrail::GAP)
                << "the video button " << text(tv) << " stands left of the " << f.name << " " << text(f.box);
    }
    const float header = eventrail::drawnBox(map_->getHeaderPlayer())[1];
    const float footer = eventrail::drawnBox(map_->getFooterPlayer()->getPart("bar"))[3];
    for (int stage = 11; stage <= 20; ++stage) {
        UiAnime* button = map_->getStageButtons().at(stage);
        const float y = button->getParent()->convertToWorldSpace(button->getPosition()).y;
        view->setContentOffset(view->getContentOffset() + engine::Vec2(0, director()->getVisibleSize().height / 2 - y));
        const eventrail::Box tv = television();
        EXPECT_GE(tv[1], footer + eventrail::GAP) << "stage " << stage << " centred: the video button " << text(tv)
                                                  << " stands over the footer, whose top is at " << int(footer);
        EXPECT_LE(tv[3], header - eventrail::GAP) << "stage " << stage << " centred: the video button " << text(tv)
                                                  << " stands under the header, whose foot is at " << int(header);
    }
    map_->removeFromParent();
    map_ = nullptr;
    frames(2);
    EventInfo::getInstance()->clearEventDataList();
    GameManager::getInstance()->setServerTime(0);
}

// A draw that sent fewer results than the pieces that rolled shows the results it has, skips the rest, and
// The trial's airship stands on its area's page inside the screen's width, and a tap on it opens the skip menu.
TEST_F(MapWndTest, TheTrialsAirshipStandsOnItsPageAndOpensTheSkipMenu) {
    PlayerData* me = player(24, 3);
    me->setTrialMapId(3);
    for (int n = 1; n <= 3; ++n) me->addTrialPlayerStageData(n, 20 + n, 0);
    open(1);
    ASSERT_NE(map_->getAreaPage(2), nullptr);
    EXPECT_EQ(map_->getAreaPage(2)->airShip, nullptr);
    const MapWnd::mapPlayers* page = map_->getAreaPage(3);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->airShip, nullptr);
    UiPart* button = page->airShip->spriteOfPart("button_skip-airship");
    ASSERT_NE(button, nullptr);
    engine::AnimePartSprite* area = button->getNestedPlayer()->getPart("_hit_area");
    engine::Vec2 at = worldCentre(area);
    EXPECT_GT(at.x, 100.f);
    EXPECT_LT(at.x, 650.f);
    // Scrolled to the middle of the screen, a tap opens the menu.
    engine::Vec2 offset = map_->getScrollView()->getContentOffset();
    map_->getScrollView()->setContentOffset({offset.x, offset.y + 667.f - at.y});
    frames(2);
    at = worldCentre(area);
    ASSERT_NEAR(at.y, 667.f, 1.f);
    tap(at);
    frames(30);
    EXPECT_NE(opened<SkipMenuDialog>(), nullptr);
}

// still ends the lottery: taps and the shop gate come back.
TEST_F(MapWndTest, TheLotteryEndsWhenResultsAreMissingForSomePieces) {
    openWithTwoPieces();
    PlayerInfo* info = PlayerInfo::getInstance();
    info->clearRollingResult();
    info->addRollingResult(1, 511, 300, 0);
    map_->setTapable(false);
    map_->setEnableOpenShopDialog(false);
    map_->stopUpdateBadgeGiftBox();
    map_->openRollingResult(0, nullptr);
    frames(30);
    MipokorogashiResultDialog* first = opened<MipokorogashiResultDialog>();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(map_->isTapable());
    first->close(RESULT_CLOSE);
    for (int f = 0; f < 120 && opened<MipokorogashiResultDialog>(); ++f) frames(1);
    EXPECT_EQ(opened<MipokorogashiResultDialog>(), nullptr);  // the second piece has no result
    EXPECT_TRUE(map_->isTapable());
    EXPECT_TRUE(map_->isEnableOpenShopDialog());
    info->clearRollingResult();
}

// An ordinary item has no object picture, and a piece whose result the draw left out has nothing to pick up:
// their objects stay as the layout has them, no cell is asked for by an empty name, and the lottery still ends.
TEST_F(MapWndTest, APieceWithoutAnObjectPictureRollsAndTheLotteryEnds) {
    openWithTwoPieces();
    HttpInfo* http = HttpInfo::getInstance();
    http->removeAllQueue();
    map_->rollingAnimation();
    ASSERT_NE(http->front(), nullptr);
    ASSERT_EQ(http->front()->_protocolId, HttpProtocol::DRAW_LOTS_ROLLING);
    http->front()->_isCommSuccess = true;
    http->front()->_isResultValid = true;
    http->front()->_systemResultCode = 0;
    PlayerInfo* info = PlayerInfo::getInstance();
    info->clearRollingResult();
    info->addRollingResult(1, 301, 2, 0);
    engine::MissLog::clear();
    http->front()->execCallback();
    http->removeAllQueue();
    for (int f = 0; f < 1500 && !opened<MipokorogashiResultDialog>(); ++f) frames(1);
    MipokorogashiResultDialog* dialog = opened<MipokorogashiResultDialog>();
    ASSERT_NE(dialog, nullptr);
    for (const engine::Miss& miss : engine::MissLog::all()) {
        EXPECT_FALSE(miss.kind == "cell" && miss.name == "ui_rolling/") << miss.where;
    }
    frames(30);
    dialog->close(RESULT_CLOSE);
    for (int f = 0; f < 120 && opened<MipokorogashiResultDialog>(); ++f) frames(1);
    EXPECT_EQ(opened<MipokorogashiResultDialog>(), nullptr);
    EXPECT_TRUE(map_->isTapable());
    EXPECT_TRUE(map_->isEnableOpenShopDialog());
    info->clearRollingResult();
}

// The lottery's guide ends at the tap on its button, while the pieces are still to roll: what the map does next
// waits until the last prize dialog has closed.
TEST_F(MapWndTest, TheLotteryGuideGoesOnOnlyOnceTheLastPrizeIsClosed) {
    openWithTwoPieces();
    tutorials("{\"tutorialId\":90301,\"type\":2008,\"trigger\":3,\"stage\":14,\"nextId\":0}");
    PlayerInfo* info = PlayerInfo::getInstance();
    info->clearRollingResult();
    info->addRollingResult(1, 511, 300, 0);
    info->addRollingResult(2, 101, 1, 0);
    // The guide plays, not skipped.
    engine::UserDefault::getInstance()->deleteValueForKey(UserDefaultKey::TUTORIAL_SKIP_ALL);
    int called = 0;
    map_->checkAndPlayTutorial([&] { ++called; });
    frames(30);
    ASSERT_TRUE(TutorialManager::getInstance()->isPlaying(90301));
    tapButton(map_->getMenuPlayer(), "button_rolling_2");
    frames(2);
    EXPECT_FALSE(TutorialManager::getInstance()->isPlaying());
    EXPECT_FALSE(map_->isTapable());
    EXPECT_EQ(called, 0);
    // The answer's chain of animations ends in the prize dialogs, one per piece.
    HttpInfo::getInstance()->removeAllQueue();
    map_->openRollingResult(0, nullptr);
    for (int prize = 0; prize < 2; ++prize) {
        frames(30);
        MipokorogashiResultDialog* dialog = opened<MipokorogashiResultDialog>();
        ASSERT_NE(dialog, nullptr) << prize;
        EXPECT_EQ(called, 0) << prize;
        dialog->close(RESULT_CLOSE);
        for (int f = 0; f < 120 && opened<MipokorogashiResultDialog>() == dialog; ++f) frames(1);
    }
    EXPECT_EQ(opened<MipokorogashiResultDialog>(), nullptr);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(map_->isTapable());
    // A guide that ends without a draw, skipped in its talk, goes on at once.
    TutorialInfo::getInstance()->completedTutorialList = {10101, 10303, 70301};
    map_->checkAndPlayTutorial([&] { ++called; });
    ASSERT_TRUE(TutorialManager::getInstance()->isPlaying(90301));
    TutorialManager::getInstance()->skipTutorial(true);
    EXPECT_EQ(called, 2);
    info->clearRollingResult();
    tutorials("");
}

// A refused draw gives the map its taps back and tells that the lottery is over, so nothing waits on it.
TEST_F(MapWndTest, ARefusedDrawEndsTheLottery) {
    openWithTwoPieces();
    EventManager heard;
    int started = 0, ended = 0;
    heard.addOneTimeListener(RollingUtil::STARTED_EVENT, [&](engine::EventCustom*) { ++started; });
    heard.addOneTimeListener(RollingUtil::ENDED_EVENT, [&](engine::EventCustom*) { ++ended; });
    HttpInfo* http = HttpInfo::getInstance();
    http->removeAllQueue();
    map_->rollingAnimation();
    EXPECT_EQ(started, 1);
    ASSERT_NE(http->front(), nullptr);
    ASSERT_EQ(http->front()->_protocolId, HttpProtocol::DRAW_LOTS_ROLLING);
    EXPECT_EQ(ended, 0);
    http->front()->_systemResultCode = 1;
    http->front()->execCallback();
    http->removeAllQueue();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(map_->isTapable());
}

TEST_F(MapWndTest, TheNoticeRankingGoesOnAtOnceOrAfterTheFriendSearchItAskedFor) {
    player(14, 2);
    open(1);
    for (EResultCode code : {RESULT_CANCEL, RESULT_FRIEND_SEARCH}) {
        int called = 0;
        map_->dispRankingDialog([&] { ++called; });
        frames(30);
        engine::RefPtr<RankingDialog> ranking(opened<RankingDialog>());
        ASSERT_NE(ranking.get(), nullptr) << code;
        ranking->close(code);
        frames(60);
        EXPECT_EQ(opened<RankingDialog>(), nullptr) << code;
        engine::RefPtr<FriendDialog> friends(opened<FriendDialog>());
        EXPECT_EQ(friends.get() != nullptr, code == RESULT_FRIEND_SEARCH) << code;
        EXPECT_EQ(called, friends ? 0 : 1) << code;
        if (!friends) continue;
        friends->close(RESULT_CLOSE);
        frames(60);
        EXPECT_EQ(called, 1);
    }
}

TEST_F(MapWndTest, TheOpeningCodeDecidesWhetherTheMapTakesTaps) {
    const std::vector<std::pair<ECreateCode, bool>> cases = {{0, true},  {1, true},    {4, true},    {111, true},
                                                             {7, false}, {100, false}, {107, false}, {112, false}};
    for (const auto& [code, tapable] : cases) {
        player(14, 2);
        open(code);
        EXPECT_EQ(map_->isTapable(), tapable) << "code " << code;
        // Whatever the flows, the shop gate is open once the window has opened.
        EXPECT_TRUE(map_->isEnableOpenShopDialog()) << "code " << code;
        map_->removeFromParent();
        frames(1);
    }
}

TEST_F(MapWndTest, AnEndedFestTermIsToldAndTheMapTakesTapsWhenTheMessageCloses) {
    player(14, 2);
    open(108);
    CommonDialog* message = nullptr;
    for (engine::Node* child : dialogLayer_->getChildren()) {
        if (auto* dialog = dynamic_cast<CommonDialog*>(child)) message = dialog;
    }
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(map_->isTapable());
    message->close(RESULT_OK);
    frames(30);
    EXPECT_TRUE(map_->isTapable());
}

TEST_F(MapWndTest, OnlyTheFirstStepsOfThePlayerGetTheShortNoticeChain) {
    // Nothing cleared yet.
    player(0, 1);
    open(1);
    EXPECT_TRUE(map_->isShortNoticeChain());
    map_->removeFromParent();
    frames(1);
    // The first clear of stage 1.
    player(1, 1);
    played(1, 0, 2);
    open(104);
    EXPECT_TRUE(map_->isShortNoticeChain());
    map_->removeFromParent();
    frames(1);
    // The first clear of stage 2, and a plain visit after stage 1.
    player(2, 1);
    played(2, 0, 2);
    open(104);
    EXPECT_FALSE(map_->isShortNoticeChain());
    map_->removeFromParent();
    frames(1);
    player(1, 1);
    played(1, 0, 2);
    open(1);
    EXPECT_FALSE(map_->isShortNoticeChain());
}

// After a result without a score overtake, a world record is told over a monthly best, a monthly best only
// while its switch is on, and with neither the chain goes straight on.
TEST_F(MapWndTest, TheRecordNoticeTellsAWorldRecordOverAMonthlyBest) {
    struct Case {
        bool world, monthly, monthlySwitch, opens, monthlyNotice;
    } cases[] = {
        {false, true, true, true, true},    {true, true, true, true, false},    {true, false, false, true, false},
        {false, true, false, false, false}, {false, false, true, false, false},
    };
    player(3, 1);
    open(1);
    NoticeInfo* notice = NoticeInfo::getInstance();
    notice->clearScoreOverTakeData();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world << c.monthly << c.monthlySwitch);
        ConfigInfo::getInstance()->clearAllConfig();
        ConfigInfo::getInstance()->addConfigData(ConfigInfo::MONTHLY_BEST, c.monthlySwitch ? "ON" : "OFF");
        notice->worldRecordUpdateFlg = c.world;
        notice->monthlyBestScoreUpdateFlg = c.monthly;
        map_->setTapable(true);
        int called = 0;
        map_->dispOvertakeDialogScore([&] { ++called; });
        frames(30);
        auto* dialog = opened<OvertakeWorldRecordDialog>();
        ASSERT_EQ(dialog != nullptr, c.opens);
        if (dialog) {
            EXPECT_EQ(dialog->isMonthly(), c.monthlyNotice);
            EXPECT_EQ(called, 0);
            dialog->close(RESULT_CLOSE);
            for (int f = 0; f < 120 && opened<OvertakeWorldRecordDialog>(); ++f) frames(1);
            EXPECT_FALSE(map_->isTapable());
        }
        EXPECT_EQ(called, 1);
    }
    notice->worldRecordUpdateFlg = notice->monthlyBestScoreUpdateFlg = false;
    ConfigInfo::getInstance()->clearAllConfig();
}

TEST_F(MapWndTest, FriendsIconsShowHowManyStandThereAndStepAsideForTheOwnIcon) {
    FriendInfo* friends = FriendInfo::getInstance();
    friends->clearFriendDataMap();
    // One friend on stage 3, two on stage 4, six on stage 7, where the player's own icon will arrive.
    const std::vector<std::pair<const char*, int>> rows = {{"f1", 3}, {"f2", 4}, {"f3", 4}, {"f4", 7}, {"f5", 7},
                                                           {"f6", 7}, {"f7", 7}, {"f8", 7}, {"f9", 7}};
    int picture = 0;
    for (const auto& [id, stage] : rows) {
        SimplePlayerData row;
        row.setPlayerId(id);
        row.setStageId(stage);
        row.setPictureId(++picture);
        friends->addFriendData(row);
    }
    player(5, 1);
    played(6, 0, 2);
    open(104);
    auto icon = [this](int stage) { return map_->getFriendIcons().at(1).at(stage)->iconPlayer->getMotionName(); };
    EXPECT_EQ(icon(3), "wait_friend-1");
    EXPECT_EQ(icon(4), "wait_friend-2");
    EXPECT_EQ(icon(7), "wait_friend-4");
    // The friends' own pictures, one on each face the badge shows.
    auto pictures = [this](int stage, const char* part) {
        UiAnime* face = map_->getFriendIcons().at(1).at(stage)->iconPlayer->playerOfPart(part);
        return face ? face->spriteOfPart("user_icon")->getChildren().size() : size_t(99);
    };
    EXPECT_EQ(pictures(3, "set_usericon_ma_2"), 1u);
    EXPECT_EQ(pictures(3, "set_usericon_ma_3_1"), 0u);
    EXPECT_EQ(pictures(4, "set_usericon_ma_2"), 1u);
    EXPECT_EQ(pictures(4, "set_usericon_ma_3_1"), 1u);
    closeResult();
    // The own icon walks from the stage cleared to the next; the friends there step aside before the flags rise.
    EXPECT_EQ(map_->getMyStageId(), 7);
    frames(92);
    EXPECT_EQ(icon(7), "refuge_friend-4");
    EXPECT_EQ(pictures(7, "set_usericon_ma_2"), 1u);
    EXPECT_EQ(motion(6), "button_stage_0");
    frames(40);
    EXPECT_EQ(motion(6), "0_2");
    // Asked again at the same place, the icon stays and the caller goes on at once.
    int called = 0;
    map_->playMyIconMove([&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(map_->getMyIconPlayer()->getMotionName(), "wait_myself");
    friends->clearFriendDataMap();
}

// Wherever the player stands, on any area page, neither the own icon nor a friends' icon, waiting or stepped
// back behind the own icon, covers a stage's number: the road often runs straight up from one stage to the next.
// Each stands beside its stage on the side of the screen's middle, away from the buttons down the screen's sides.
TEST_F(MapWndTest, NoIconHidesTheNumberOfAStage) {
    FriendInfo* friends = FriendInfo::getInstance();
    friends->clearFriendDataMap();
    // A friend on every stage of the three areas, two on each fifth stage.
    for (int stage = 1; stage <= 30; ++stage) {
        for (int k = 0; k < (stage % 5 == 0 ? 2 : 1); ++k) {
            SimplePlayerData row;
            row.setPlayerId("f" + std::to_string(stage) + "_" + std::to_string(k));
            row.setStageId(stage);
            row.setPictureId(1 + stage % 4);
            friends->addFriendData(row);
        }
    }
    for (int progress = 1; progress <= 30; ++progress) {
        SCOPED_TRACE("the player on stage " + std::to_string(progress));
        player(progress - 1, (progress - 1) / 10 + 1);
        open(1);
        ASSERT_EQ(map_->getMyStageId(), progress);
        const std::multimap<int, eventrail::Box> numbers = stageMarks(false);
        // Each icon's box over its whole waiting motion.
        struct Icon {
            std::string name;
            int stage;
            const engine::Node* node;
            eventrail::Box box;
        };
        std::vector<Icon> icons = {{"the own icon", progress, map_->getMyIconPlayer(), {}}};
        for (const auto& [area, stages] : map_->getFriendIcons()) {
            for (const auto& [stage, info] : stages) {
                if (info->iconPlayer && info->iconPlayer->isVisible())
                    icons.push_back({"friends at stage " + std::to_string(stage), stage, info->iconPlayer, {}});
            }
        }
        ASSERT_GT(icons.size(), 10u);
        for (Icon& icon : icons) icon.box = eventrail::drawnBox(icon.node);
        for (int f = 0; f < 60; ++f) {
            frames(1);
            for (Icon& icon : icons) eventrail::addDrawn(icon.node, icon.box);
        }
        const float middle = director()->getVisibleOrigin().x + director()->getVisibleSize().width / 2;
        const auto centre = [](const eventrail::Box& b) { return (b[0] + b[2]) / 2; };
        for (const Icon& icon : icons) {
            expectClearOf({{icon.name, icon.box}}, numbers);
            const auto number = numbers.find(icon.stage);
            if (number != numbers.end()) {
                const float stage = centre(number->second);
                EXPECT_EQ(centre(icon.box) > stage, middle > stage)
                    << icon.name << " " << boxText(icon.box) << " stands on the screen's side of its stage "
                    << boxText(number->second);
            }
        }
        map_->removeFromParent();
        map_ = nullptr;
        frames(2);
    }
    friends->clearFriendDataMap();
}

// The scene of friends just passed, over the map, shows the player's badge where the map's own stood, beside its
// stage, and walks each friend's badge home to stand beside its stage as the map's do: on every area page, with
// two friends on one stage and five in all, neither covers a stage's number.
TEST_F(MapWndTest, TheOvertakeSceneHidesNoNumberOfAStage) {
    FriendInfo* friends = FriendInfo::getInstance();
    NoticeInfo* notices = NoticeInfo::getInstance();
    for (int cleared : {4, 8, 15, 22, 28}) {
        SCOPED_TRACE("stage " + std::to_string(cleared) + " cleared");
        friends->clearFriendDataMap();
        notices->clearOverTakeData();
        int k = 0;
        for (int stage : {cleared, cleared, cleared - 1, cleared - 2, cleared - 3}) {
            SimplePlayerData row;
            row.setPlayerId("f" + std::to_string(++k));
            row.setStageId(stage);
            row.setPictureId(1 + k % 4);
            friends->addFriendData(row);
            notices->addStageOvertakeData(stage, row.getPlayerId(), 10 * k);
        }
        player(cleared, cleared / 10 + 1);
        open(1);
        bool done = false;
        engine::MissLog::clear();
        map_->overtakeProc([&done] { done = true; });
        engine::RefPtr<OvertakeDialog> scene;
        for (int f = 0; f < 120 && !scene; ++f) {
            frames(1);
            scene = opened<OvertakeDialog>();
        }
        ASSERT_TRUE(scene) << "the scene opens";
        // The map has scrolled to the player's stage and stays there under the scene.
        const std::multimap<int, eventrail::Box> numbers = stageMarks(false);
        ASSERT_EQ(scene->getGroupCount(), 5u);
        // The player's badge over the whole scene; each friend's once it has come home.
        eventrail::Box mine{1e9f, 1e9f, -1e9f, -1e9f};
        std::vector<eventrail::Box> homes(scene->getGroupCount(), mine);
        for (int f = 0; f < 600 && !done; ++f) {
            frames(1);
            if (scene->isClosing()) continue;
            eventrail::addDrawn(scene->getMyIcon(), mine);
            for (size_t i = 0; i < homes.size(); ++i) {
                UiAnime* icon = scene->getGroupIcon(i);
                if (icon && f > 2 && icon->getNumberOfRunningActions() == 0) eventrail::addDrawn(icon, homes[i]);
            }
        }
        ASSERT_TRUE(done) << "the scene ends";
        for (const engine::Miss& miss : engine::MissLog::all())
            EXPECT_NE(miss.kind, "part") << miss.name << " in " << miss.where;
        std::vector<std::pair<std::string, eventrail::Box>> boxes = {{"the player's badge", mine}};
        for (size_t i = 0; i < homes.size(); ++i)
            boxes.emplace_back("friend " + std::to_string(i + 1) + " at home", homes[i]);
        expectClearOf(boxes, numbers);
        map_->removeFromParent();
        map_ = nullptr;
        frames(2);
    }
    friends->clearFriendDataMap();
    notices->clearOverTakeData();
}

TEST_F(MapWndTest, AMapTutorialCallsBackOnceWhenItsReplacementHasNoSteps) {
    tutorials("{\"tutorialId\":10301,\"type\":201,\"trigger\":3,\"stage\":2,\"nextId\":0}");
    player(2, 1);
    open(1);
    // 10301 becomes 10305 once 10303 is done, and 10305 has no steps here.
    TutorialInfo::getInstance()->completedTutorialList = {10101, 10303};
    int called = 0;
    map_->checkAndPlayTutorial([&] { ++called; });
    EXPECT_EQ(called, 1);
    EventManager::dispatch(GameEvent::TUTORIAL_END);
    EXPECT_EQ(called, 1);
    // Before the very first tutorial nothing goes on; a failed stage's map runs no check at all.
    TutorialInfo::getInstance()->completedTutorialList = {};
    map_->checkAndPlayTutorial([&] { ++called; });
    EXPECT_EQ(called, 1);
    map_->removeFromParent();
    frames(1);
    played(2, 2, 2);
    open(103);
    map_->checkAndPlayTutorial([&] { ++called; });
    EXPECT_EQ(called, 2);
    tutorials("");
}

TEST_F(MapWndTest, TheLockSignGuideAnswersNoneOnceItsPageIsReleased) {
    loadWorld(4);
    player(10, 1);
    open(1);
    int kind = -1;
    ASSERT_NE(map_->getMapUnlockButton(), nullptr);
    EXPECT_NE(map_->getTutorialFocusPart(MapWnd::GUIDE_UNLOCK_SIGN, kind), nullptr);
    map_->getScrollView()->setContentOffset({0, -5000});
    EXPECT_EQ(map_->getLoadedAreaIds(), (std::vector<int>{3, 4, 999}));
    EXPECT_EQ(map_->getMapUnlockButton(), nullptr);
    EXPECT_EQ(map_->getTutorialFocusPart(MapWnd::GUIDE_UNLOCK_SIGN, kind), nullptr);
    map_->setEnabledAllButtonAction(false);
    map_->setEnabledAllButtonAction(true);
    loadWorld(3);
}

// The guide to the lock sign cuts its hole where the sign stands; a sign scrolled up under the header (or down
// under the footer) is first brought to the middle of the screen.
TEST_F(MapWndTest, TheLockSignGuideBringsTheSignClearOfTheHeaderAndFooter) {
    loadWorld(4);
    player(10, 1);
    open(1);
    const float height = director()->getVisibleSize().height;
    auto signY = [this] {
        UiPart* sign = map_->getMapUnlockButton()->spriteOfPart("button_hitarea");
        return sign->getParent()->convertToWorldSpace(sign->getPosition()).y;
    };
    engine::ScrollView* view = map_->getScrollView();
    for (float at : {height - 40, 60.0f}) {
        ASSERT_NE(map_->getMapUnlockButton(), nullptr);
        view->setContentOffset(view->getContentOffset() + engine::Vec2(0, at - signY()));
        ASSERT_NEAR(signY(), at, 1) << at;
        int kind = -1;
        UiPart* focus = map_->getTutorialFocusPart(MapWnd::GUIDE_UNLOCK_SIGN, kind);
        ASSERT_NE(focus, nullptr) << at;
        const float y = focus->getParent()->convertToWorldSpace(focus->getPosition()).y;
        EXPECT_NEAR(y, height / 2, 1) << at;
        // Once clear, the next step's guide leaves the map where it is.
        const engine::Vec2 offset = view->getContentOffset();
        map_->getTutorialFocusPart(MapWnd::GUIDE_UNLOCK_SIGN, kind);
        EXPECT_EQ(view->getContentOffset(), offset) << at;
    }
    loadWorld(3);
}

// Once the opened area's clouds have blown away, the next area's clouds thin out when its page is built; a next
// area without a built page has none, and the chain goes straight on to the player's icon and the first stage.
TEST_F(MapWndTest, AnAreaOpensWhetherOrNotTheNextPageHasClouds) {
    struct Case {
        int areas, cleared, openArea;
        bool nextClouds;
    };
    // Area 4 has no page file in the pack: its record stays without players.
    for (const Case& c : {Case{3, 10, 1, true}, Case{4, 20, 2, false}}) {
        SCOPED_TRACE(c.areas);
        loadWorld(c.areas);
        player(c.cleared, c.openArea);
        open(1);
        const int area = c.openArea + 1;
        ASSERT_NE(map_->getMapUnlockButton(), nullptr);
        HttpInfo* http = HttpInfo::getInstance();
        http->removeAllQueue();
        map_->onCloseMapUnlockDialog(RESULT_UNLOCK_AREA_1, area);
        ASSERT_NE(http->front(), nullptr);
        ASSERT_EQ(http->front()->_protocolId, HttpProtocol::MAP_UNLOCK);
        http->front()->_isCommSuccess = true;
        http->front()->_isResultValid = true;
        http->front()->execCallback();
        http->removeAllQueue();
        EXPECT_FALSE(map_->isTapable());
        const int firstStage = c.cleared + 1;
        for (int f = 0; f < 1200 && !map_->isTapable(); ++f) frames(1);
        EXPECT_TRUE(map_->isTapable());
        EXPECT_EQ(map_->getMapUnlockButton(), nullptr);
        ASSERT_EQ(map_->getStageButtons().count(firstStage), 1u);
        EXPECT_EQ(motion(firstStage), "button_stage_0");
        ASSERT_NE(map_->getAreaPage(area + 1), nullptr);
        UiAnime* clouds = map_->getAreaPage(area + 1)->cloudPlayer;
        EXPECT_EQ(clouds != nullptr, c.nextClouds);
        if (clouds) {
            EXPECT_EQ(clouds->getMotionName(), "cloud_wait1");
        }
        map_->removeFromParent();
        frames(1);
    }
    loadWorld(3);
}

// The rainbow-challenge stage keeps one decoration however often its page is built again by scrolling.
TEST_F(MapWndTest, TheRainbowStageKeepsOneDecorationWhileItsPageComesAndGoes) {
    loadWorld(4);
    player(10, 1);
    EventInfo::getInstance()->clearEventRainbowFlagChallengeDataList();
    EventInfo::getInstance()->addEventRainbowFlagChallengeData(3, false);
    open(1);
    bool called = false;
    map_->playStageButtonRainbowFlagMode([&] { called = true; });
    frames(240);
    ASSERT_EQ(map_->getRainbowStageId(), 3);
    const auto decorations = [this] {
        size_t n = 0;
        for (engine::Node* child : map_->getMapLayer()->getChildren()) n += child->getName() == "rainbow_icon_tag";
        return n;
    };
    for (int pass = 0; pass < 3; ++pass) {
        map_->getScrollView()->setContentOffset({0, -5000});
        EXPECT_EQ(map_->getLoadedAreaIds(), (std::vector<int>{3, 4, 999}));
        map_->getScrollView()->setContentOffset({0, 0});
        EXPECT_EQ(decorations(), 2u) << pass;
    }
    EXPECT_TRUE(called);
    EventInfo::getInstance()->clearEventRainbowFlagChallengeDataList();
    loadWorld(3);
}

TEST_F(MapWndTest, NewStarsPlayTheFireworksTheirAreaHasEarned) {
    struct Case {
        int before, after, others;
        ECreateCode code;
        const char* motion;  // none: no fireworks
    };
    // Code 2 opens the map keeping the stars from before the play, as a result does.
    const std::vector<Case> cases = {
        {2, 3, 3, 2, "hanabi_flag"},
        {2, 3, 2, 2, nullptr},
        {2, 3, 2, 105, "hanabi"},
        {3, 4, 4, 2, "hanabi_flag_high"},
        {4, 5, 5, 2, "hanabi_flag_rainbow"},
        {4, 5, 4, 2, nullptr},
        {3, 3, 3, 2, nullptr},
    };
    for (const Case& c : cases) {
        PlayerData* me = player(10, 2);
        for (int stage = 1; stage <= 10; ++stage) me->getPlayerStageData(stage)->star = c.others;
        played(4, c.before, c.after);
        open(c.code);
        bool called = false;
        map_->dispAreaComplete([&] { called = true; });
        FireworksDialog* fireworks = opened<FireworksDialog>();
        if (!c.motion) {
            EXPECT_EQ(fireworks, nullptr) << c.before << "->" << c.after << " code " << c.code;
            EXPECT_TRUE(called);
        } else {
            ASSERT_NE(fireworks, nullptr) << c.before << "->" << c.after << " code " << c.code;
            EXPECT_EQ(fireworks->getPlayer()->getMotionName(), c.motion);
            EXPECT_FALSE(map_->getMenuPlayer()->isVisible());
            EXPECT_FALSE(called);
        }
        map_->removeFromParent();
        frames(1);
    }
}

TEST_F(MapWndTest, ThanksForAFriendsKeyGoOutOnceAndTurnTheirButtonOff) {
    FriendInfo* friends = FriendInfo::getInstance();
    SimplePlayerData giver;
    giver.setPlayerId("f1");
    giver.setPictureId(3);
    friends->addFriendData(giver);
    PlayerData* me = player(20, 2);
    GameManager::getInstance()->setMyPlayerId("p0");
    for (int order = 1; order <= 3; ++order) me->addMapUnlockKey(3, order, order == 1 ? "f1" : "p0", 40 + order);
    open(1);
    map_->dispUnlockDialog(3);
    CompUnlockDialog* comp = opened<CompUnlockDialog>();
    ASSERT_NE(comp, nullptr);
    engine::RefPtr<CompUnlockDialog> keep(comp);
    UiAnime* body = comp->getPlayer()->playerOfPart("dlg_maplock_2");
    const auto thankable = [body](int slot) {
        return body->spriteOfPart("button_all:clover_thank_" + std::to_string(slot))->isEnabledButton();
    };
    EXPECT_TRUE(thankable(1));
    EXPECT_FALSE(thankable(2));  // the player's own key
    // The friend's own picture stands in its slot; the player's own keys show the guide's face instead.
    const auto user = [body](int slot) {
        return body->playerOfPart("set_user_8:set_user_" + std::to_string(slot + 7));
    };
    EXPECT_EQ(pictures(user(1), "set_usericon:usericon_2"), 1u);
    EXPECT_EQ(pictures(user(2), "set_usericon:usericon_2"), 0u);
    UiAnime* guide = user(2)->playerOfPart("set_usericon:usericon_2");
    EXPECT_TRUE(guide && guide->hasPart("ui_usericon_dummy") && guide->getPart("ui_usericon_dummy")->isPartVisible());
    frames(30);
    HttpInfo* http = HttpInfo::getInstance();
    http->removeAllQueue();
    tapButton(body, "button_all:clover_thank_1");
    ASSERT_NE(http->front(), nullptr);
    EXPECT_EQ(http->front()->_protocolId, HttpProtocol::REPLY_GIFT);
    EXPECT_FALSE(friends->checkReplyRequestMapUnlock("f1", 3));
    EXPECT_TRUE(thankable(1));  // until the answer
    EXPECT_EQ(opened<CloverReplyDoneDialog>(), nullptr);
    http->front()->execCallback();
    http->removeAllQueue();
    frames(30);
    EXPECT_FALSE(thankable(1));
    EXPECT_NE(opened<CloverReplyDoneDialog>(), nullptr);
    map_->removeFromParent();
    frames(1);
    friends->clearAllData();
    GameManager::getInstance()->setMyPlayerId("");
}

TEST_F(MapWndTest, TheMinimapOpensOnlyWhileTheMapTakesTapsAndItsButtonStaysAwayWhileTheListIsOpen) {
    player(20, 3);
    open(1);
    UiAnime* button = map_->getMinimapButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    // During a result chain the map takes no taps, and neither does its minimap button.
    map_->setTapable(false);
    tapButton(button, "button_minimap:minimap_1");
    frames(5);
    EXPECT_EQ(opened<MinimapDialog>(), nullptr);
    map_->setTapable(true);
    tapButton(button, "button_minimap:minimap_1");
    frames(30);
    ASSERT_NE(opened<MinimapDialog>(), nullptr);
    EXPECT_FALSE(button->isVisible());
    // The clock's tick that brings the button back leaves it away while the list is open.
    EventManager::dispatch(GameEvent::UPDATE_TIME);
    EXPECT_FALSE(button->isVisible());
    map_->removeFromParent();
    frames(1);
}

TEST_F(MapWndTest, AnEventsLoginBonusGetsOneButtonAndTheEverydayBonusesNone) {
    NoticeInfo* notices = NoticeInfo::getInstance();
    notices->clearLoginBonusDataList();
    const uint64_t later = 4'000'000'000'000;
    notices->addLoginBonusData(1, 1, 3, 0, later, 0);
    notices->addLoginBonusData(2, 2, 3, 0, later, 0);
    notices->addLoginBonusData(3, 3, 3, 0, later, 0);
    player(2, 1);
    open(1);
    const auto happy = [this] {
        std::vector<std::string> ids;
        for (const auto& button : map_->getEventButtons())
            if (button->getType() == EventButtonInfo::HAPPY_LOGIN) ids.push_back(button->getEventId());
        return ids;
    };
    EXPECT_FALSE(map_->setHappyLoginEvent());
    EXPECT_TRUE(happy().empty());
    notices->addLoginBonusData(7, 4, 1, 0, later, 0);
    notices->addLoginBonusData(8, 5, 1, 0, later, 0);
    EXPECT_TRUE(map_->setHappyLoginEvent());
    EXPECT_EQ(happy(), std::vector<std::string>{"000"});
    EXPECT_FALSE(map_->setHappyLoginEvent());  // one button, however many such bonuses
    EXPECT_EQ(happy().size(), 1u);
    notices->clearLoginBonusDataList();
    EXPECT_TRUE(map_->setHappyLoginEvent());
    EXPECT_TRUE(happy().empty());
    map_->removeFromParent();
    frames(1);
}

// An event with a revival under way gets two buttons showing its one sheet: the revival's ending leaves the
// sheet held by the other, and it goes with the last of them.
TEST_F(MapWndTest, AnEventsSheetIsHeldUntilTheLastOfItsButtonsGoes) {
    player(2, 1);
    open(1);
    const int64_t now = 1'785'542'400'000, day = 86'400'000;
    GameManager::getInstance()->setServerTime(now);
    EventInfo* events = EventInfo::getInstance();
    const auto add = [events, now, day](int subId, int reOpen) {
        events->addEventData("ev001", subId, EventData::AREA, 0, now + 3 * day, reOpen, 1, 0, 0, false, {}, {});
    };
    add(1, 1);  // the revival first, so that one pass makes both buttons
    add(2, 0);
    EXPECT_TRUE(map_->setEventButton());
    const auto buttons = [this] {
        std::vector<int> types;
        for (const auto& button : map_->getEventButtons())
            if (button->getEventId() == "ev001") types.push_back(button->getType());
        std::sort(types.begin(), types.end());
        return types;
    };
    ASSERT_EQ(buttons(), (std::vector<int>{EventButtonInfo::AREA_EVENT, EventButtonInfo::REVIVAL}));
    engine::SpriteFrameCache& sheets = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(sheets.isSheetHeld("event/ev001.plist"));

    events->clearEventDataList();
    add(2, 0);
    EXPECT_TRUE(map_->setEventButton());
    ASSERT_EQ(buttons(), std::vector<int>{EventButtonInfo::AREA_EVENT});
    frames(2);
    EXPECT_TRUE(sheets.isSheetHeld("event/ev001.plist")) << "the event's button shows it still";
    EXPECT_NE(sheets.findSpriteFrame("ui_ev001_tuto.png"), nullptr);

    map_->removeFromParent();
    map_ = nullptr;
    frames(2);
    EXPECT_FALSE(sheets.isSheetHeld("event/ev001.plist"));
    events->clearEventDataList();
    GameManager::getInstance()->setServerTime(0);
}

// The lock sign that the guide points at after an area's last stage opens the unlock dialog, and so does the
// result's "next" once the guide has ended: the player sees one dialog, and a second after closing it.
TEST_F(MapWndTest, TheUnlockDialogOpensOnceWhileItIsOpen) {
    PlayerData* me = player(10, 1);
    for (int stage = 1; stage <= 10; ++stage) me->getPlayerStageData(stage)->star = 3;
    open(1);
    auto count = [this] {
        int found = 0;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (dynamic_cast<CompUnlockDialog*>(node)) ++found;
            for (engine::Node* child : node->getChildren()) walk(child);
        };
        walk(scene_);
        return found;
    };
    map_->dispUnlockDialog(2);
    EventManager::dispatchResultNextButtonEvent(2);
    frames(30);
    EXPECT_EQ(count(), 1);
    tapButton(opened<CompUnlockDialog>()->getPlayer(), "button_common:close2_1");
    frames(60);
    EXPECT_EQ(count(), 0);
    EventManager::dispatchResultNextButtonEvent(2);
    frames(30);
    EXPECT_EQ(count(), 1);
    map_->removeFromParent();
    frames(1);
}

TEST_F(MapWndTest, TheUnlockDialogFitsTheWayThePlayerCanPay) {
    // Three keys, one from a friend no longer known: the bridge closes as a key unlock.
    PlayerData* me = player(20, 2);
    for (int order = 1; order <= 3; ++order) me->addMapUnlockKey(3, order, order == 2 ? "gone" : "", 0);
    me->addMapUnlockKey(2, 1, "", 0);
    open(1);
    map_->dispUnlockDialog(3);
    CompUnlockDialog* comp = opened<CompUnlockDialog>();
    ASSERT_NE(comp, nullptr);
    // Held here: its result is read after it has closed.
    engine::RefPtr<CompUnlockDialog> keep(comp);
    UiAnime* giver = comp->getPlayer()->playerOfPart("dlg_maplock_2")->playerOfPart("set_user_8:set_user_9");
    EXPECT_TRUE(giver->getPart("ui_usericon_dummy")->isPartVisible());
    frames(30);
    tapButton(comp->getPlayer()->playerOfPart("dlg_maplock_2"), "button_all:bridge_1");
    frames(30);
    EXPECT_EQ(comp->getResultCode(), RESULT_UNLOCK_AREA_3);
    map_->removeFromParent();
    frames(1);
    // Area 1 fully flagged: the three-key dialog as well. (The unlock sent above holds the busy overlay, so
    // this one is not tapped.)
    me = player(10, 1);
    for (int stage = 1; stage <= 10; ++stage) me->getPlayerStageData(stage)->star = 3;
    open(1);
    map_->dispUnlockDialog(2);
    EXPECT_NE(opened<CompUnlockDialog>(), nullptr);
    map_->removeFromParent();
    frames(1);
    // Area 2 not flagged, no keys: the plain dialog; area 3 allows the video: the beginner's dialog.
    me = player(20, 2);
    open(1);
    map_->dispUnlockDialog(2);
    EXPECT_NE(opened<MapUnlockDialog>(), nullptr);
    EXPECT_EQ(opened<BeginnerMapUnlockDialog>(), nullptr);
    map_->removeFromParent();
    frames(1);
    open(1);
    // Its keys show who gave them: a friend's own picture, the video's mark.
    FriendInfo::getInstance()->clearFriendDataMap();
    SimplePlayerData keyGiver;
    keyGiver.setPlayerId("f1");
    keyGiver.setPictureId(2);
    FriendInfo::getInstance()->addFriendData(keyGiver);
    me->addMapUnlockKey(3, 1, "f1", 0);
    me->addMapUnlockKey(3, 2, MapUnlockDialog::watchVideoDummyPlayerId, 0);
    map_->dispUnlockDialog(3);
    BeginnerMapUnlockDialog* beginner = opened<BeginnerMapUnlockDialog>();
    ASSERT_NE(beginner, nullptr);
    UiAnime* slots = beginner->getPlayer()->playerOfPart("dlg_maplock_beginner");
    UiAnime* friendKey = slots->playerOfPart("maplock_key:key_on_1_1");
    UiAnime* videoKey = slots->playerOfPart("maplock_key:key_on_1_2");
    EXPECT_EQ(pictures(friendKey, "set_usericon:usericon_2"), 1u);
    EXPECT_FALSE(videoKey->getPart("set_usericon:usericon_2")->isPartVisible());
    EXPECT_TRUE(videoKey->getPart("ui_icon_video_1")->isPartVisible());
    FriendInfo::getInstance()->clearFriendDataMap();
    map_->removeFromParent();
    frames(1);
    // A key unlock drops that area's keys and keeps the others in order.
    for (int mapId : {3, 2, 3, 4}) me->addMapUnlockKey(mapId, 1, "", 0);
    me->deleteMapUnlockKeyByMapId(3);
    ASSERT_EQ(me->getMapUnlockKeyList().size(), 2u);
    EXPECT_EQ(me->getMapUnlockKeyList()[0]->mapId, 2);
    EXPECT_EQ(me->getMapUnlockKeyList()[1]->mapId, 4);
}

// Under an event button, the day plate shows while a day or more is left and the clock's strip below a day;
// an ended period shows neither, so the plate never covers the clock's digits.
TEST_F(MapWndTest, AnEventButtonShowsOneTimeStripAtATime) {
    ASSERT_FALSE(engine::AnimeDataStore::getInstance().addData("ui/ui_menu_main.ssbp").empty());
    const int64_t now = 1'785'542'400'000;
    GameManager::getInstance()->setServerTime(now);
    struct Case {
        int64_t left;
        bool day, clock, ended;
    };
    for (const Case& c : {Case{3 * 86'400'000LL, true, false, false}, Case{9 * 3'600'000LL, false, true, false},
                          Case{-1000, false, false, true}}) {
        UiAnime* player = UiAnime::create("ui_menu_main");
        ASSERT_NE(player, nullptr);
        player->play("anm_button_rainbow/button_wait_rainbow", 0, 0);
        EventButtonInfo button(EventButtonInfo::RAINBOW_FLAG, "", now - 1000, now + c.left, player, nullptr);
        ASSERT_TRUE(button.makeButton());
        button.update();
        UiAnime* inner = player->playerOfPart("button_rainbow:rainbow_1");
        ASSERT_NE(inner, nullptr);
        const auto shown = [inner](const char* part) { return inner->getPart(part)->isPartVisible(); };
        EXPECT_EQ(shown("num_time:num_time_event_1"), c.day) << c.left;
        EXPECT_EQ(shown("num_time:num_time_mission_1"), c.clock) << c.left;
        EXPECT_EQ(shown("ui_txt_event_end"), c.ended) << c.left;
    }
    GameManager::getInstance()->setServerTime(0);
}

// Right of the stages the normal map's rail, which the event map and the trial's airship page share, holds in the
// order they started a mission's clock, a fest with its term tag on its face's rim and its days left under it, and
// two or three more missions: on both screen shapes every button stands on the screen between the header and the
// footer, its plates clear of the next one's, and the fest's tag clear of its trophy. A fest first on the rail keeps
// its tag clear of the rolling lottery's button over the rail.
TEST_F(MapWndTest, TheEventRailsButtonsStandApartOnTheScreen) {
    const std::vector<std::string> rails[] = {{"ev1", "fes", "ev2", "ev3"},
                                              {"fes", "ev2"},
                                              {"ev1", "fes", "ev2", "ev3", "ev4"},
                                              {"fes", "ev2", "ev3", "ev4"}};
    for (const engine::Size frame : {engine::Size(750, 1334), engine::Size(1080, 2340)}) {
        for (const std::vector<std::string>& rail : rails) {
            SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)) + ", " +
                         rail.front() + " first");
            openWithRail(frame, rail, 24);
            ASSERT_NE(map_, nullptr);
            eventrail::expectApartAndOnScreen(map_->getEventButtons(), rail.size());
            eventrail::expectTermTagOffTheFace(map_->getEventButtons());
            const float header = eventrail::drawnBox(map_->getHeaderPlayer())[1];
            const float footer = eventrail::drawnBox(map_->getFooterPlayer()->getPart("bar"))[3];
            for (const eventrail::Box& button : eventrail::buttonBoxes(map_->getEventButtons())) {
                EXPECT_GE(button[1], footer + eventrail::GAP)
                    << "a button from y " << int(button[1]) << " up stands over the footer, whose top is at "
                    << int(footer);
                EXPECT_LE(button[3], header - eventrail::GAP)
                    << "a button up to y " << int(button[3]) << " stands under the header, whose foot is at "
                    << int(header);
            }
            map_->getMenuPlayer()->setPartVisible("button_rolling_1", true);
            const eventrail::Box rolling = eventrail::drawnBox(map_->getMenuPlayer()->spriteOfPart("button_rolling_1"));
            ASSERT_LT(rolling[0], rolling[2]) << "the rolling button is drawn";
            const eventrail::Box first = eventrail::buttonBoxes(map_->getEventButtons()).front();
            EXPECT_GE(rolling[1], first[3] + eventrail::GAP)
                << "the rolling button from y " << int(rolling[1])
                << " up stands over the first button, whose top is at " << int(first[3]);
            map_->removeFromParent();
            map_ = nullptr;
            frames(2);
            EventInfo::getInstance()->clearEventDataList();
        }
    }
    GameManager::getInstance()->setServerTime(0);
}

// The rail stands fixed on the screen while the map scrolls under it, so every stage's button, its stars and number
// included, stands left of the rail's column on each area page: none passes under a plate or touches one, wherever
// the map is scrolled, on both screen shapes.
TEST_F(MapWndTest, NoStageButtonRunsUnderTheEventRail) {
    const std::vector<std::string> rails[] = {{"ev1", "fes", "ev2", "ev3"}, {"ev1", "fes", "ev2", "ev3", "ev4"}};
    for (const engine::Size frame : {engine::Size(750, 1334), engine::Size(1080, 2340)}) {
        for (const std::vector<std::string>& rail : rails) {
            for (int area = 1; area <= 3; ++area) {
                SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)) + ", " +
                             std::to_string(rail.size()) + " on the rail, area " + std::to_string(area));
                openWithRail(frame, rail, area * 10 - 2);
                ASSERT_NE(map_, nullptr);
                map_->getMenuPlayer()->setPartVisible("button_rolling_1", true);
                float column = eventrail::drawnBox(map_->getMenuPlayer()->spriteOfPart("button_rolling_1"))[0];
                for (const eventrail::Box& button : eventrail::buttonBoxes(map_->getEventButtons()))
                    column = std::min(column, button[0]);
                ASSERT_LT(column, frame.width);
                ASSERT_GE(map_->getStageButtons().size(), 10u);
                for (const auto& [stage, button] : map_->getStageButtons()) {
                    const eventrail::Box box = eventrail::drawnBox(button);
                    ASSERT_LT(box[0], box[2]) << "stage " << stage << " is drawn";
                    EXPECT_LE(box[2] + eventrail::GAP, column)
                        << "stage " << stage << " reaches x " << int(box[2]) << ", by the rail from x " << int(column);
                }
                map_->removeFromParent();
                map_ = nullptr;
                frames(2);
                EventInfo::getInstance()->clearEventDataList();
            }
        }
    }
    GameManager::getInstance()->setServerTime(0);
}

}  // namespace
