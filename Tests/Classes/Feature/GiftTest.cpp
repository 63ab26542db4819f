// The gift box's rules and dialogs: what a row says, how get-all's list sums what it took, the waiting time of
// a refused key, the received pop-ups' effects, and a refused power-up that leaves no refusal behind.
#include <gtest/gtest.h>

#include "Classes/Data/Info/LoadTables.h"
#include "Classes/UI/UiFixture.h"
#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/ResourcesManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Platform/TempDir.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Feature/Gift/GiftDialogs.h"
#include "Feature/Gift/GiftListDialog.h"
#include "Feature/Gift/GiftRows.h"
#include "Net/HttpInfo.h"
#include "UI/CommonDialog.h"
#include "UI/NumberSpriteCell.h"

namespace {

constexpr int64_t NOW = 1'700'000'000'000;
constexpr int64_t MINUTE = 60'000, HOUR = 60 * MINUTE, DAY = 24 * HOUR;

GiftboxData gift(int type, int commodity, int number, const std::string& message = "") {
    GiftboxData g;
    g.set(7, type, "900000001", 0, 0, 3, "森林小咪", 8, 0, commodity, number, NOW, NOW + DAY, message);
    return g;
}

class GiftTest : public uitest::UiScreen {
protected:
    static float listBottomOf(ListLayer* list) { return list->convertToWorldSpace({}).y; }
};

TEST_F(GiftTest, TheTimeLeftIsTheLargestWholeUnit) {
    struct Case {
        uint64_t limit;
        const char* text;
    } cases[] = {
        {GiftboxData::UNLIMITED_DATE, "無期限"},
        {GiftboxData::UNLIMITED_DATE + 1, "無期限"},
        {uint64_t(NOW + 2 * DAY + 3 * HOUR), "剩餘2天"},
        {uint64_t(NOW + 23 * HOUR + 59 * MINUTE), "剩餘23小時"},
        {uint64_t(NOW + 59 * MINUTE + 59000), "剩餘59分鐘"},
        {uint64_t(NOW + 30000), "剩餘30秒"},
        {uint64_t(NOW + 999), "剩餘0秒"},
        {uint64_t(NOW - HOUR), "剩餘0秒"},
    };
    for (const Case& c : cases) EXPECT_EQ(GiftRows::timeLeftText(c.limit, NOW), c.text) << c.limit;
}

TEST_F(GiftTest, ARowTellsItsKindUnlessTheGiftCarriesItsOwnMessage) {
    struct Case {
        GiftboxData gift;
        const char* title;
        const char* second;
    } cases[] = {
        {gift(1, 511, 100), "登入獎勵", ""},
        {gift(12, 101, 1), "森林小咪送來的禮物", "好友的心意，記得回禮喔！"},
        {gift(13, 101, 1), "森林小咪的請求", "想要1個幸運草"},
        {gift(13, 701, 1), "森林小咪的請求", "想要第3區的鑰匙"},
        {gift(10, 511, 1000, "歡迎！"), "歡迎！", ""},
        // A request with a message of its own still says what it asks for.
        {gift(13, 101, 1, "拜託"), "拜託", "想要1個幸運草"},
        {gift(16, 511, 1), "", ""},
        {gift(99, 511, 1), "", ""},
    };
    for (const Case& c : cases) {
        const auto [title, second] = GiftRows::texts(c.gift, "");
        EXPECT_EQ(title, c.title) << c.gift.type;
        EXPECT_EQ(second, c.second) << c.gift.type;
    }
    EXPECT_EQ(GiftRows::amountText(gift(13, 101, 1)), "");
    EXPECT_EQ(GiftRows::amountText(gift(5, 111, 1)), "1小時");
    EXPECT_EQ(GiftRows::amountText(gift(5, 110, 1)), "30分鐘");
    EXPECT_EQ(GiftRows::amountText(gift(1, 511, 500)), "500");
}

TEST_F(GiftTest, AFriendsRowShowsTheFriendsOwnPictureAndAStrangersTheOneSentWithTheGift) {
    const GiftboxData present = gift(12, 101, 1);
    ASSERT_EQ(present.pictureId, 8);
    FriendInfo* friends = FriendInfo::getInstance();
    friends->clearFriendDataMap();
    EXPECT_EQ(GiftRows::senderPictureId(present), 8);
    SimplePlayerData sender;
    sender.setPlayerId(present.sendPlayerId);
    sender.setPictureId(3);
    friends->addFriendData(sender);
    EXPECT_EQ(GiftRows::senderPictureId(present), 3);
    friends->clearFriendDataMap();
}

// A friend's row and the thank-you question show the friend's title medal at the foot of the picture; a stranger,
// a friend without a title and the operators' gifts show none.
TEST_F(GiftTest, AFriendsPictureCarriesTheFriendsTitleMedal) {
    engine::AnimeDataStore::getInstance().addData("ui/ui_menu_giftlist.ssbp");
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("medal/ui_medal.plist");
    FriendInfo* friends = FriendInfo::getInstance();
    friends->clearFriendDataMap();
    SimplePlayerData sender;
    sender.setPlayerId("900000001");
    sender.setPictureId(3);
    sender.setTitleId(2);
    friends->addFriendData(sender);
    SimplePlayerData untitled;
    untitled.setPlayerId("900000002");
    friends->addFriendData(untitled);
    GiftboxData fromUntitled = gift(12, 101, 1);
    fromUntitled.sendPlayerId = "900000002";
    GiftboxData fromStranger = gift(17, 101, 1);
    fromStranger.sendPlayerId = "900000099";
    struct Case {
        const char* what;
        GiftboxData gift;
        bool medal;
    } cases[] = {
        {"friend's present", gift(12, 101, 1), true},    {"friend's request", gift(13, 101, 1), true},
        {"friend without a title", fromUntitled, false}, {"stranger", fromStranger, false},
        {"login bonus", gift(1, 511, 100), false},
    };
    for (const char* motion : {"set_user_7/set_user_7", "anm_dlg_giftlist_sub/dlg_giftlist_getsend"}) {
        for (const Case& c : cases) {
            engine::RefPtr<UiAnime> row(UiAnime::create("ui_menu_giftlist"));
            row->play(motion, 1, 0);
            UiAnime* content =
                std::string(motion).rfind("set_user", 0) == 0 ? row.get() : row->playerOfPart("dlg_giftlist_getsend");
            ASSERT_NE(content, nullptr) << motion;
            GiftRows::showSenderPicture(content, c.gift);
            engine::AnimePartSprite* medal = content->getPart("medal");
            ASSERT_NE(medal, nullptr) << motion;
            EXPECT_EQ(medal->getChildrenCount() > 0, c.medal) << motion << ": " << c.what;
            EXPECT_FALSE(content->getPart("ui_medal_dummy")->isPartVisible()) << motion << ": " << c.what;
        }
    }
    friends->clearFriendDataMap();
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile("medal/ui_medal.plist");
}

TEST_F(GiftTest, GetAllSumsEachCommodityAndParamIntoOneRow) {
    GiftboxData a = gift(1, 511, 1000), b = gift(2, 511, 1000), c = gift(3, 511, 500), d = gift(4, 302, 2),
                e = gift(5, 302, 1);
    e.paramId = 1;
    std::vector<int> heard;
    auto rows = giftrules::mergeReceived({&a, &d, &b, &c, &e}, [&](int id) { heard.push_back(id); });
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->getCommodityId(), 511);
    EXPECT_EQ(rows[0]->getAmount(), 2500);
    EXPECT_EQ(rows[1]->getAmount(), 2);
    EXPECT_EQ(rows[2]->getParamId(), 1);
    EXPECT_EQ(heard, (std::vector<int>{511, 302, 302}));
}

TEST_F(GiftTest, AWaitingKeyShowsItsTimeOnceAndZeroUnderASecond) {
    EXPECT_EQ(giftrules::waitLimitTime(NOW + HOUR + 2 * MINUTE + 3000, NOW), 10203);
    EXPECT_EQ(giftrules::waitLimitTime(NOW + 999, NOW), 0);
    EXPECT_EQ(giftrules::waitLimitTime(NOW - 500, NOW), 0);
}

TEST_F(GiftTest, TheReceivedPopUpsPlayTheRightGainEffect) {
    engine::MissLog::clear();  // misses of earlier tests are not this one's
    std::vector<std::string> heard;
    EventManager events;
    for (const char* name : {GameEvent::PLAY_GET_CLOVER, GameEvent::PLAY_GET_CLOVER2, GameEvent::PLAY_GET_COIN})
        events.addListener(name, [&heard, name](engine::EventCustom*) { heard.push_back(name); });

    GiftGetDialog* coins = GiftGetDialog::create(gift(1, 511, 1000));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getMotionName(), "dlg_giftlist_get_coin");
    ASSERT_NE(GiftGetDialog::create(gift(13, 101, 1)), nullptr);  // a request's clover plays nothing
    GiftGetPresentDialog* present = GiftGetPresentDialog::create(gift(12, 101, 1));
    ASSERT_NE(present, nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{GameEvent::PLAY_GET_COIN, GameEvent::PLAY_GET_CLOVER2}));
    EXPECT_EQ(engine::MissLog::count(), 0u);
}

TEST_F(GiftTest, ARefusedPowerUpLeavesNoRefusalForTheNextGift) {
    PlayerInfo* players = PlayerInfo::getInstance();
    players->clearGiftboxData();
    players->addGiftData(7, 1, "", 0, 0, 0, "", 0, 0, 621, 1, NOW, NOW + DAY, "");
    players->addReceiveFailGiftData(7, EGiftResultCode::OVER_LIMIT, 0);
    players->setPowerupMipoId(12);
    GiftListDialog* dialog = GiftListDialog::create();
    ASSERT_NE(dialog, nullptr);
    dialog->onPowerUpReceived(*players->getGiftboxData(7), EGiftResultCode::OVER_LIMIT);
    EXPECT_EQ(players->getReceiveFailGiftData(7), nullptr);
    EXPECT_EQ(players->getGiftResultCodeOfLastReceive(), EGiftResultCode::RECEIVABLE);
    EXPECT_EQ(players->getPowerupMipoId(), 0);
    EXPECT_TRUE(dialog->isTapable());
    players->clearGiftboxData();
}

TEST_F(GiftTest, AWaitingKeysNoticeShowsItsHoursAndHidesATimeItDoesNotKnow) {
    PlayerInfo* players = PlayerInfo::getInstance();
    players->clearGiftboxData();
    players->addGiftData(7, 12, "900000001", 2, 0, 2, "", 0, 0, 701, 1, NOW, NOW + DAY, "");
    players->addGiftData(8, 12, "900000001", 2, 0, 2, "", 0, 0, 701, 1, NOW, NOW + DAY, "");
    players->addReceiveFailGiftData(7, EGiftResultCode::MAP_KEY_WAIT,
                                    uint64_t(GameManager::getInstance()->getRealCurrentTimeInMillisec() + 5 * HOUR));
    engine::MissLog::clear();
    GiftFailBridgeWaitLimitDialog* timed = GiftFailBridgeWaitLimitDialog::createWithGiftboxSeq(7);
    ASSERT_NE(timed, nullptr);
    ASSERT_NE(timed->getTimeCell(), nullptr);
    EXPECT_GE(timed->getTimeCell()->getTargetNumber(), 45900);
    GiftFailBridgeWaitLimitDialog* untimed = BeginnerGiftFailBridgeWaitLimitDialog::createWithGiftboxSeq(8);
    ASSERT_NE(untimed, nullptr);
    EXPECT_EQ(untimed->getTimeCell(), nullptr);
    EXPECT_EQ(engine::MissLog::count(), 0u);
    players->clearGiftboxData();
}

// The gift family's projects out of reach, as on a phone whose download lost them: the dialogs load nothing.
class MissingGiftLayouts {
public:
    MissingGiftLayouts() : saved_(engine::FileUtils::getInstance().getSearchPaths()) {
        engine::FileUtils::getInstance().setSearchPaths({empty_.path()});
        for (const char* key : {"ui_menu_giftlist", "ui_qr"}) engine::AnimeDataStore::getInstance().removeData(key);
    }
    ~MissingGiftLayouts() { engine::FileUtils::getInstance().setSearchPaths(saved_); }

private:
    std::vector<std::string> saved_;
    testing_support::TempDir empty_;  // a search path with no layouts in it
};

TEST_F(GiftTest, WithoutItsLayoutNoGiftDialogIsMadeAndNoReplyGoesUnasked) {
    PlayerInfo* players = PlayerInfo::getInstance();
    players->clearGiftboxData();
    players->addGiftData(7, 12, "900000001", 2, 0, 2, "", 0, 0, 701, 1, NOW, NOW + DAY, "");
    engine::RefPtr<GiftListDialog> list(GiftListDialog::create());
    ASSERT_NE(list.get(), nullptr);
    rootLayer_->addChild(list.get());
    list->open(nullptr);
    frames(20);
    {
        MissingGiftLayouts missing;
        EXPECT_EQ(GiftGetDialog::create(gift(1, 511, 100)), nullptr);
        EXPECT_EQ(GiftGetPresentDialog::create(gift(12, 701, 1)), nullptr);
        EXPECT_EQ(GiftFailBridgeWaitLimitDialog::createWithGiftboxSeq(7), nullptr);
        EXPECT_EQ(AfterReleasingMipoBookDialog::create(), nullptr);
        EXPECT_EQ(GiftFailGetAllDialog::create(), nullptr);

        // A friend's key comes with the question whether to thank them; with no question shown, nothing is sent.
        const size_t queued = HttpInfo::getInstance()->queueSize();
        std::vector<int> codes;
        list->onGetGiftSucceed(gift(12, 701, 1), [&codes](EResultCode code) { codes.push_back(code); });
        EXPECT_EQ(codes, std::vector<int>{RESULT_CANCEL});
        EXPECT_EQ(HttpInfo::getInstance()->queueSize(), queued);
        EXPECT_TRUE(list->isTapable());
    }
    list->close(RESULT_CANCEL);
    frames(30);
    players->clearGiftboxData();
}

// Piece 102 has one skill level and is delivered as rubies: a second copy brings the price of commodity 10.
constexpr const char* PIECE_TABLES = R"(
  "MastMipo": [{"mipoId": 102, "mipoName": "小藍", "maxSkillLv": 1, "activeSkillGrowthId": 5, "deliverFlag": 2}],
  "MastMipoSkillGrowth": [{"skillGrowthId": 5, "level": 1, "requiredLevel": 1}],
  "MastCommodity": [
    {"commodityId": 10, "type": 1, "name": "r", "number": 1, "priceType": 0, "price": 3, "discountPrice": 3},
    {"commodityId": 20, "type": 1, "name": "c", "number": 1, "priceType": 10, "price": 500, "discountPrice": 500}]
)";

TEST_F(GiftTest, AGiftedPieceAtItsHighestSkillLevelComesAsItsCurrency) {
    testing_support::loadTables(PIECE_TABLES);
    auto player = std::make_unique<PlayerData>();
    player->SetRuby(10);
    player->SetCoin(100);
    player->addPlayerMipoData(102, 1, 1, 1, false, 0, 0);
    GameManager::getInstance()->setMyPlayerData(std::move(player));
    PlayerData* me = GameManager::getInstance()->getMyPlayerData();

    engine::RefPtr<GiftListDialog> dialog(GiftListDialog::create());
    ASSERT_NE(dialog.get(), nullptr);
    rootLayer_->addChild(dialog.get());
    dialog->open(nullptr);
    frames(20);
    GiftboxData piece;
    piece.set(7, 1, "", 0, 102, 0, "", 0, 0, 801, 1, NOW, NOW + DAY, "");
    std::vector<int> codes;
    dialog->onGetGiftSucceed(piece, [&codes](EResultCode code) { codes.push_back(code); });
    EXPECT_EQ(me->GetRuby(), 13);
    EXPECT_EQ(me->GetCoin(), 100);
    EXPECT_EQ(me->getPlayerMipoData(102)->skillLevel, 1);
    frames(20);
    engine::RefPtr<CommonDialog> notice;
    for (engine::Node* child : dialog->getChildren())
        if (auto* message = dynamic_cast<CommonDialog*>(child)) notice = message;
    ASSERT_NE(notice.get(), nullptr);  // the conversion notice, not the plain gift notice
    notice->close(RESULT_OK);
    frames(30);
    EXPECT_EQ(codes, std::vector<int>{RESULT_OK});
    dialog->close(RESULT_CANCEL);
    frames(30);
    GameManager::getInstance()->clearMyPlayerData();
}

// What get-all received, two rows of it, takes a panel of two rows instead of the layout's six.
TEST_F(GiftTest, GetAllOfTwoRowsFitsItsPanelToThem) {
    PlayerInfo* players = PlayerInfo::getInstance();
    players->clearGiftboxData();
    players->addGiftData(7, 1, "", 0, 0, 0, "", 0, 0, 511, 100, NOW, NOW + DAY, "");
    players->addGiftData(8, 1, "", 0, 0, 0, "", 0, 0, 512, 5, NOW, NOW + DAY, "");
    players->addReceivedGiftData(7);
    players->addReceivedGiftData(8);
    GiftGetAllDialog* dialog = GiftGetAllDialog::create();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getList(), nullptr);
    UiAnime* page = dialog->getPlayer()->playerOfPart("dlg_giftget_list:dlg_giftget_l_1");
    EXPECT_FLOAT_EQ(dialog->getList()->getViewSize().height, 2 * 100);
    // The layout's list is 520 high in a panel of 820, the OK under it.
    EXPECT_FLOAT_EQ(page->getPart("panel")->getPartSize().height, 820 - 320);
    EXPECT_FALSE(dialog->getScrollBar()->isVisible());
    expectButtonUnderRows(dialog->getList(), page, dialog->getPlayer(), "button_common:close2_1");
    players->clearReceivedGiftList();
    players->clearGiftboxData();
}

// The gift box's panel follows its rows as gifts go: eight fill the layout's list, four take a panel of four rows
// with get-all right under them, and an empty box keeps three rows' room with its picture and line in the middle.
TEST_F(GiftTest, TheGiftBoxFitsItsPanelToTheGiftsLeftEachTimeTheyChange) {
    PlayerInfo* players = PlayerInfo::getInstance();
    players->clearGiftboxData();
    for (uint64_t seq = 1; seq <= 8; ++seq)
        players->addGiftData(seq, 1, "", 0, 0, 0, "", 0, 0, 511, 100, NOW, NOW + DAY, "");
    engine::RefPtr<GiftListDialog> dialog(GiftListDialog::create());
    ASSERT_NE(dialog, nullptr);
    rootLayer_->addChild(dialog.get());
    dialog->open(nullptr);
    frames(30);
    UiAnime* layout = dialog->getPlayer()->playerOfPart(GiftListDialog::LAYOUT);
    ListLayer* list = dialog->getList();
    // The layout's list is 800 high in a panel of 1040.
    for (auto [left, view] : {std::pair{8, 800.f}, {4, 480.f}, {0, 360.f}}) {
        while (players->getGiftList().size() > size_t(left))
            players->deleteGift(players->getGiftList().back()->giftboxSeq);
        dialog->updateListData();
        EXPECT_FLOAT_EQ(list->getViewSize().height, view) << left << " gifts";
        EXPECT_FLOAT_EQ(layout->getPart("panel")->getPartSize().height, 1040 - (800 - view)) << left << " gifts";
        const float listBottom = list->convertToWorldSpace({}).y;
        const float button = layout->partToWorld("button_all:get_all").y;
        EXPECT_LT(button, listBottom) << left << " gifts";
        EXPECT_GT(button, listBottom - 160) << "get-all stands right under the rows, " << left << " gifts";
    }
    const float listMiddle = list->convertToWorldSpace({0, list->getViewSize().height / 2}).y;
    const float line = layout->partToWorld("ui_txt_giftbox_empty").y;
    const float picture = layout->partToWorld("ui_img_fail").y;
    EXPECT_LT(line, listMiddle);
    EXPECT_GT(picture, listMiddle);
    EXPECT_GT(line, listBottomOf(list)) << "the empty box's line stands in the rows' place";
    dialog->removeFromParent();
    frames(1);
    players->clearGiftboxData();
}

// A month of gifts with pieces and friends' pictures among them. The box asks for every row's pictures in the
// background as it fills, so that rows made as it opens and as it is scrolled to its foot find them filed (or on
// their way) and no frame decodes one.
TEST_F(GiftTest, FillingAndScrollingTheBoxDecodesNoPictureInAFrame) {
    PlayerInfo* players = PlayerInfo::getInstance();
    players->clearGiftboxData();
    constexpr int PIECES = 28;
    for (uint64_t seq = 1; seq <= 120; ++seq) {
        const int piece = 1 + int(seq % PIECES);
        if (seq % 3 == 0) {
            players->addGiftData(seq, 2, "", 0, piece, 0, "", 0, 0, COMMODITY_PIECE, 1, NOW, NOW + DAY, "");
        } else {
            players->addGiftData(seq, GiftRows::KIND_FRIEND_PRESENT, "900000001", 0, 0, 0, "森林小咪", piece, 0,
                                 COMMODITY_CLOVER, 1, NOW, NOW + DAY, "");
        }
    }
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    // What the box shares with every list and text box the player has seen before it.
    for (const char* shared : {"dummy.png", "ui_scroll.png"}) ASSERT_NE(cache.addImage(shared), nullptr) << shared;
    const uint64_t before = engine::Image::getDecodesOnThisThread();
    engine::RefPtr<GiftListDialog> dialog(GiftListDialog::create());
    ASSERT_NE(dialog, nullptr);
    rootLayer_->addChild(dialog.get());
    dialog->open(nullptr);
    ListLayer* list = dialog->getList();
    ASSERT_NE(list, nullptr);
    const auto settle = [this, &cache] {
        frames(1);
        cache.finishPending();
        frames(1);
    };
    settle();
    // The rows made as the box opened, while their pictures were on their way, show them now.
    int pieces = 0;
    for (ssize_t row = 0; list->cellAtIndex(row); ++row) {
        UiAnime* player = dialog->getDataSourcePlayer(row);
        ASSERT_NE(player, nullptr) << row;
        const GiftboxData& gift = *GiftListDialog::getShownList()[size_t(row)];
        if (gift.commodityId == COMMODITY_PIECE) {
            ++pieces;
            auto* piece = dynamic_cast<engine::Sprite*>(player->spriteOfPart("ui_gifticon")->getChildByName("piece"));
            ASSERT_NE(piece, nullptr) << row;
            EXPECT_EQ(piece->getTexture(), cache.getTextureForKey(ResourcesManager::mipoFile(gift.mipoId))) << row;
        }
        auto* sender =
            dynamic_cast<engine::Sprite*>(player->spriteOfPart("set_usericon:usericon_2")->getChildByName("picture"));
        ASSERT_NE(sender, nullptr) << row;
        EXPECT_NE(sender->getTexture(), nullptr) << row;
    }
    EXPECT_GT(pieces, 0);
    const float top = list->getContentOffset().y;
    ASSERT_LT(top, -10000) << "the box opens at its first rows";
    for (float y = top; y < 0; y += 100) {
        list->setContentOffset({0, y});
        settle();
    }
    list->setContentOffset({0, 0});
    settle();
    ASSERT_EQ(list->cellAtIndex(119) != nullptr, true) << "the last row is made";
    EXPECT_EQ(engine::Image::getDecodesOnThisThread(), before);
    dialog->removeFromParent();
    frames(1);
    players->clearGiftboxData();
}

// A piece given as a gift fills the row's icon slot as a coin's icon does, not a small figure in its middle.
TEST_F(GiftTest, APieceGiftsPictureFillsTheIconSlotAsACoinsIconDoes) {
    PlayerInfo* players = PlayerInfo::getInstance();
    players->clearGiftboxData();
    players->addGiftData(1, 1, "", 0, 0, 0, "", 0, 0, 511, 100, NOW, NOW + DAY, "");
    players->addGiftData(2, 2, "", 0, 3, 0, "", 0, 0, COMMODITY_PIECE, 1, NOW, NOW + DAY + HOUR, "");
    engine::RefPtr<GiftListDialog> dialog(GiftListDialog::create());
    ASSERT_NE(dialog, nullptr);
    rootLayer_->addChild(dialog.get());
    dialog->open(nullptr);
    frames(30);
    const std::vector<GiftboxData*>& rows = GiftListDialog::getShownList();
    ASSERT_EQ(rows.size(), 2u);
    const ssize_t coinRow = rows[0]->commodityId == COMMODITY_PIECE ? 1 : 0;
    UiAnime* coin = dialog->getDataSourcePlayer(coinRow);
    UiAnime* piece = dialog->getDataSourcePlayer(1 - coinRow);
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(piece, nullptr);
    const engine::Node* picture = piece->getPart("ui_gifticon")->getChildByName("piece");
    ASSERT_NE(picture, nullptr);
    const auto icon = worldBox(coin->getPart("ui_gifticon"), true);
    const auto shown = worldBox(picture, false);
    ASSERT_GT(icon[2] - icon[0], 40) << "the coin shows at its slot's size";
    EXPECT_NEAR(shown[2] - shown[0], icon[2] - icon[0], 2);
    EXPECT_NEAR(shown[3] - shown[1], icon[3] - icon[1], 2);
    dialog->removeFromParent();
    frames(1);
    players->clearGiftboxData();
}

// The box closed and the scene changed before the pictures it asked for in the background came: the sweep drops them,
// the rows' pieces waiting for theirs as well, so that none is filed for nobody in the next scene's frames.
TEST_F(GiftTest, TheBoxLeftBeforeItsPicturesComeLeavesThemUnfiledAfterTheSceneChange) {
    PlayerInfo* players = PlayerInfo::getInstance();
    players->clearGiftboxData();
    for (uint64_t seq = 1; seq <= 4; ++seq)
        players->addGiftData(seq, 2, "", 0, int(seq), 0, "", 0, 0, COMMODITY_PIECE, 1, NOW, NOW + DAY, "");
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    for (const char* shared : {"dummy.png", "ui_scroll.png"}) ASSERT_NE(cache.addImage(shared), nullptr) << shared;
    // A test before this one in the same process may have filed the pieces' pictures; the box must find them to ask.
    for (int mipo = 1; mipo <= 4; ++mipo) cache.removeTextureForKey(ResourcesManager::mipoFile(mipo));
    // The worker is held on the first picture the box asks for, so that all of them are still on their way when it
    // goes.
    uitest::HeldDecoder held;
    engine::RefPtr<GiftListDialog> dialog(GiftListDialog::create());
    ASSERT_NE(dialog, nullptr);
    rootLayer_->addChild(dialog.get());
    dialog->open(nullptr);
    frames(1);
    std::vector<std::string> pieces;
    for (ssize_t row = 0; row < 4; ++row) {
        UiAnime* player = dialog->getDataSourcePlayer(row);
        ASSERT_NE(player, nullptr) << row;
        auto* piece = dynamic_cast<engine::Sprite*>(player->spriteOfPart("ui_gifticon")->getChildByName("piece"));
        ASSERT_NE(piece, nullptr) << row;
        EXPECT_EQ(piece->getTexture(), nullptr) << row << " waits for its picture";
        pieces.push_back(ResourcesManager::mipoFile(GiftListDialog::getShownList()[size_t(row)]->mipoId));
        EXPECT_TRUE(cache.isDecoding(pieces.back())) << pieces.back();
    }
    leaveSceneWhileHeld(dialog, held);
    for (const std::string& file : pieces) EXPECT_FALSE(cache.hasTexture(file)) << file << " filed for nobody";
    EXPECT_EQ(cache.getPendingCount(), 0u);
    players->clearGiftboxData();
}

}  // namespace

// Tutorial 2501 points at the get button of the special gift (the box shows special gifts first); a box without
// one has the first row's button pointed at, so that the guide still has a button to tap.
TEST_F(GiftTest, TheGiftTutorialPointsAtTheSpecialGiftOrElseTheFirstRow) {
    PlayerInfo* players = PlayerInfo::getInstance();
    const struct {
        std::vector<int> kinds;  // in the order they came, each ending an hour after the one before
        int focusedKind;         // the kind of the first row, whose get button takes the focus; 0 for none
    } cases[] = {
        {{1, 5, 10}, 10},
        {{5, 1}, 5},
        {{}, 0},
    };
    for (const auto& c : cases) {
        players->clearGiftboxData();
        uint64_t seq = 1;
        for (int kind : c.kinds) {
            players->addGiftData(seq, kind, "", 0, 0, 0, "", 0, 0, 511, 100, NOW, NOW + DAY + int64_t(seq) * HOUR, "");
            ++seq;
        }
        engine::RefPtr<GiftListDialog> dialog(GiftListDialog::create());
        ASSERT_NE(dialog, nullptr);
        rootLayer_->addChild(dialog.get());
        dialog->open(nullptr);
        frames(30);
        int anime = 0;
        UiPart* focus = dialog->getTutorialFocusPart(TutorialManager::TUTORIAL_GIFT_GET, anime);
        if (c.focusedKind == 0) {
            EXPECT_EQ(focus, nullptr);
        } else {
            ASSERT_EQ(players->getGiftList().front()->type, c.focusedKind);
            UiAnime* row = dialog->getDataSourcePlayer(ssize_t(0));
            ASSERT_NE(row, nullptr);
            ASSERT_NE(focus, nullptr) << c.focusedKind;
            EXPECT_EQ(focus, row->spriteOfPart("button_all:get_1")) << c.focusedKind;
        }
        EXPECT_EQ(dialog->getTutorialFocusPart(GiftListDialog::TUTORIAL_CLOSE, anime),
                  dialog->getPlayer()->spriteOfPart("button_common:close2_1"));
        EXPECT_EQ(dialog->getTutorialFocusPart(2502, anime), nullptr);
        dialog->removeFromParent();
        frames(1);
    }
    players->clearGiftboxData();
}
