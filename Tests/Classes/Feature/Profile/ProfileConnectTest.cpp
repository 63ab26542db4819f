// Account linking's choice: both save-data summaries read from the link answer are drawn in their panels
// (a missing field reads 0), the two keep buttons are made, and each leads to its confirmation.
#include <rapidjson/document.h>

#include "Classes/UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TempDir.h"
#include "Engine/Render/Label.h"
#include "Engine/UI/EditBox.h"
#include "Feature/Profile/ProfileConnectDialogs.h"
#include "Net/HttpData.h"
#include "UI/CommonDialog.h"

namespace {

// The linked account leaves out ruby, login days, stage and both flag counts, the fields expected
// to read 0. The current one has 2 flags and 1 great flag, which the panel adds up to 3.
constexpr const char* CONFLICT_ANSWER = R"({
    "linkResult": 2,
    "playerInfo": {"userKey": "current-key", "userName": "這台手機", "totalLoginDays": 3, "stageId": 0,
                   "stageFlagCount": 2, "stageGreatFlagCount": 1, "ruby": 5, "coin": 120},
    "oldPlayerInfo": {"userKey": "linked-key", "userName": "第一台手機", "coin": 9000}
})";

class ProfileConnectTest : public uitest::UiScreen {
protected:
    // The player belongs to GameManager and is shared, so its connect type is saved here and put
    // back in TearDown. The answer is parsed before its address goes to the HttpData, and it is
    // declared before it, so it is destroyed after it.
    void SetUp() override {
        UiScreen::SetUp();
        player = GameManager::getInstance()->getMyPlayerData();
        savedType = player->connectType;
        player->connectType = 3;
        answer.Parse(CONFLICT_ANSWER);
        data.setReceivedData(&answer);
    }
    void TearDown() override {
        player->connectType = savedType;
        UiScreen::TearDown();
    }

    // The text put on a summary's value place, from its label or its read-only name box.
    static std::string valueOf(UiAnime* panel, const std::string& part) {
        // A missing panel or place and a place without text give marked strings instead of a
        // crash, so a failed comparison names the part at fault. The first label or edit box among
        // the children decides.
        UiPart* place = panel ? panel->spriteOfPart(part) : nullptr;
        if (!place) return "<no " + part + ">";
        for (engine::Node* child : place->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
            if (auto* box = dynamic_cast<engine::EditBox*>(child)) return box->getText();
        }
        return "<empty " + part + ">";
    }

    static BaseWnd* findConfirm(engine::Node* node) { return uitest::firstOfType<ProfileSelectConfirmDialog>(node); }

    PlayerData* player = nullptr;
    int savedType = 0;
    rapidjson::Document answer;
    HttpData data;
};

TEST_F(ProfileConnectTest, TheChoiceDrawsBothSummariesAndOffersToKeepEither) {
    // Counted before the dialog is made, so the comparison at the end covers the creation of the
    // choice as well as the confirmation opened from it.
    const size_t missesBefore = engine::MissLog::count();
    engine::RefPtr<ProfileSelectDialog> choice(ProfileSelectDialog::createWithHttpData(&data));
    ASSERT_NE(choice.get(), nullptr);
    EXPECT_EQ(choice->getMotionName(), "dlg_data_apple");
    BaseDialog::openDialog(choice.get(), nullptr);
    frames(20);
    picture("account_link_choice");
    UiAnime* panel = choice->getPlayer()->playerOfPart("dlg_data_apple");
    ASSERT_NE(panel, nullptr);
    // The place in the layout, then the text expected for the account in use and for the linked
    // one. The flag row is a sum: 2 + 1 gives 3.
    struct Row {
        const char *place, *current, *linked;
    } rows[] = {
        {"systemfont_name", "這台手機", "第一台手機"},
        {"systemfont_coin", "120", "9000"},
        {"systemfont_ruby", "5", "0"},
        {"systemfont_login", "3", "0"},
        {"systemfont_stage", "0", "0"},
        {"systemfont_flag", "3", "0"},
    };
    // Panel 1 holds the account in use and panel 4 the linked one; both have the same place names,
    // so one row checks the two.
    for (const Row& row : rows) {
        EXPECT_EQ(valueOf(panel->playerOfPart("set_connect_data_1"), row.place), row.current) << row.place;
        EXPECT_EQ(valueOf(panel->playerOfPart("set_connect_data_4"), row.place), row.linked) << row.place;
    }
    // The close button and the two keep buttons.
    EXPECT_EQ(choice->getButtons().size(), 3u);

    // Keeping the linked data asks first; cancelling returns to the choice, still open and tapable.
    tapButton(panel, "button_connect_data_apple");
    frames(20);
    picture("account_link_confirm");
    BaseWnd* confirm = findConfirm(scene_);
    ASSERT_NE(confirm, nullptr);
    // Cancelling takes the confirmation off the scene. This reference keeps it alive, so that its
    // parent can still be read afterwards.
    engine::RefPtr<BaseWnd> keepConfirm(confirm);
    UiAnime* confirmPanel = confirm->getPlayer()->playerOfPart("dlg_confirm_apple");
    // The confirmation repeats the summary of the side being kept, here the linked account's name.
    EXPECT_EQ(valueOf(confirmPanel->playerOfPart("set_connect_data_4"), "systemfont_name"), "第一台手機");
    tapButton(confirmPanel, "button_common:cancel_1");
    frames(30);
    EXPECT_EQ(confirm->getParent(), nullptr);
    EXPECT_NE(choice->getParent(), nullptr);
    EXPECT_TRUE(choice->isTapable());
    EXPECT_EQ(engine::MissLog::count(), missesBefore) << "every part and motion of the linking layouts is there";
    choice->close(RESULT_CANCEL);
    frames(30);
}

TEST_F(ProfileConnectTest, AForceLinkAnswerWithoutAKeyKeepsTheStoredKey) {
    // The key is kept in a folder of this test's own: in the shared data folder another test running beside it
    // may write or remove the stored key between the save and the check.
    testing_support::TempDir folder;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // Remembered so that the last line can put it back before the temporary folder is removed at
    // the end of the scope.
    const std::string previousFolder = files.getWritablePath();
    files.setWritablePath(folder.path());
    GameManager* manager = GameManager::getInstance();
    // Saved after the folder was switched, so the key lands in the temporary one and the later
    // load reads it from there.
    manager->saveUserKey("this-device-key");
    engine::RefPtr<ProfileSelectDialog> choice(ProfileSelectDialog::createWithHttpData(&data));
    ASSERT_NE(choice.get(), nullptr);
    int closedWith = -1;
    BaseDialog::openDialog(choice.get(), [&closedWith](EResultCode code) { closedWith = code; });
    frames(20);
    // The completion is called directly, as if the server had answered the forced link without
    // giving a key. The stored key must survive it, and a message must come up.
    choice->onCompleteLinkProviderForce("");
    frames(20);
    EXPECT_EQ(manager->loadUserKeyForce(), "this-device-key");
    UiAnime* message = nullptr;
    // The message is looked for among the dialog layer's children by type; if several were there,
    // the last one would be taken.
    for (engine::Node* node : dialogLayer_->getChildren())
        if (auto* dialog = dynamic_cast<CommonDialog*>(node)) message = dialog->getPlayer();
    ASSERT_NE(message, nullptr);
    // Closing the message is what ends the choice: its callback has to have run with the cancel
    // code within the next frames.
    tapButton(message, "button_common:close");
    frames(40);
    EXPECT_EQ(closedWith, RESULT_CANCEL) << "the choice ends as one closed without choosing";
    files.setWritablePath(previousFolder);
}

// The summary is read by a static method, so no screen is needed. It is given an object with two
// fields, a null pointer and JSON that is not an object.
TEST(ProfileSelectSummary, AMissingFieldReadsZeroOrEmpty) {
    rapidjson::Document info;
    info.Parse(R"({"userName": "咪", "stageGreatFlagCount": 4})");
    const ProfileData summary = ProfileSelectDialog::readSummary(&info);
    EXPECT_EQ(summary.userName, "咪");
    EXPECT_EQ(summary.stageGreatFlagCount, 4);
    EXPECT_EQ(summary.coin, 0);
    EXPECT_EQ(summary.totalLoginDays, 0);
    EXPECT_EQ(ProfileSelectDialog::readSummary(nullptr).userName, "");
    // An array is valid JSON without named members. RapidJSON asserts when a member is looked up
    // in a value that is not an object, so the type has to be checked before the fields.
    rapidjson::Document notObject;
    notObject.Parse("[1]");
    EXPECT_EQ(ProfileSelectDialog::readSummary(&notObject).coin, 0);
}

}  // namespace
