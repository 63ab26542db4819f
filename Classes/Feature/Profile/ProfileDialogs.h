// A player's public profile over the screen that opened it: picture, nickname, title, login days, the stage
// reached, the three flag counts, and the room with the chosen pieces standing in it. The own profile edits the
// nickname in place, copies the friend ID and opens the picture choice and the profile card; a friend's offers
// removing the friend, a fest participant's a friend request, anyone else's only looks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/UI/EditBox.h"
#include "UI/BaseDialog.h"

class SimplePlayerData;

namespace engine {
class Texture2D;
}

// The public summary a profile shows, also the save-data summary that account linking puts side by side.
struct ProfileData {
    int pictureId = 0;
    int titleId = 0;
    int totalLoginDays = 0;
    int stageId = 0;
    int stageFlagCount = 0;
    int stageGreatFlagCount = 0;
    int stageRainbowFlagCount = 0;
    int myBackgroundMipoId = 0;  // 0: the default room
    std::vector<int> myMipoIdList;
    std::vector<int> titleIdList;
    int ruby = 0;
    int coin = 0;
    std::string userName;

    static ProfileData fromPlayer(const SimplePlayerData& player);
};

// What a typed nickname becomes: blanks around it (full-width spaces too) are dropped before it is counted.
struct NicknameCheck {
    enum Verdict { EMPTY, OK, TOO_LONG };
    static constexpr int MAX_LETTERS = 8;
    static constexpr const char* BLANKS = " \t\v\r\n";

    Verdict verdict = EMPTY;
    std::string trimmed;

    static NicknameCheck of(const std::string& typed);
};

class ProfileBaseDialog : public BaseDialog {
public:
    static constexpr int PROFILE_TEXT_SIZE = 28;
    static constexpr int NICKNAME_SIZE = 30;
    static constexpr int PICTURE_TUTORIAL_STEP = 2304;

    virtual UiAnime* getLayout() = 0;
    virtual void setTitleId(int id);

    std::string getSsbpPath() override { return "ui/ui_menu_frienddata.ssbp"; }
    std::string getDataKey() override { return "ui_menu_frienddata"; }
    std::string getSsaeName() override { return "anm_dlg_profile_new"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_OK});
    }
    UiPart* getTutorialFocusPart(int number, int& kind) override;

    bool initWithProfileData(ProfileData* data);
    void setRoomBg(UiAnime* player);
    void setMyMipo(UiAnime* player);
    UiAnime* getOtomoFormationPlayer(UiAnime* player);

    // Rooms and pieces are shared with the profile card, which draws the same room from its own ids.
    static engine::Texture2D* loadRoomTexture(int roomId, engine::RefPtr<engine::Texture2D>& fallback);
    static void fillRoom(UiAnime* slot, engine::Texture2D* texture);
    static void fillPieces(UiAnime* slot, int roomId, const std::vector<int>& mipoIds);
    // The garden's chosen room, and the player's companions in it, on a player with the four formations.
    static void showGardenRoom(UiAnime* player, engine::RefPtr<engine::Texture2D>& fallback);
    static void showGardenCompanions(UiAnime* player);

protected:
    // The nickname as a read-only box, and the picture, for every profile but the own.
    void showOthersName(const SimplePlayerData* data);
    // Another player's profile from the summary; `copy`, when given, keeps the summary for later callbacks.
    bool initWithOthersData(const SimplePlayerData* data, std::unique_ptr<SimplePlayerData>* copy);
    UiAnime* nestedLayout(const char* name);

    ProfileData profile_;
    engine::RefPtr<engine::Texture2D> defaultRoom_;  // held while the room shows it
};

class ProfileDialog : public ProfileBaseDialog, public engine::EditBoxDelegate {
public:
    static ProfileDialog* create();
    bool init() override;
    std::string getMotionName() override { return LAYOUT; }
    UiAnime* getLayout() override;
    void setTitleId(int id) override;
    void setPicture();

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox*) override {}

    engine::EditBox* getNameBox() const { return nameBox_; }
    static constexpr const char* LAYOUT = "dlg_profile_my";

private:
    void sendName(const std::string& name);

    std::string nameAtEditStart_;
    engine::EditBox* nameBox_ = nullptr;  // a child of the layout
};

class ProfileFriendDialog : public ProfileBaseDialog {
public:
    static ProfileFriendDialog* createWithFriendData(const SimplePlayerData* data);
    bool initWithFriendData(const SimplePlayerData* data);
    std::string getMotionName() override { return LAYOUT; }
    UiAnime* getLayout() override;

    static constexpr const char* LAYOUT = "dlg_profile_friend";
    static constexpr const char* DELETE_BUTTON = "button_friend_del";

private:
    void askDelete();
    void onDeleted();

    // A copy: the friend's own row goes when the friend is removed while this profile stays open.
    std::unique_ptr<SimplePlayerData> playerCopy_;
};

class ProfileOtherDialog : public ProfileBaseDialog {
public:
    static ProfileOtherDialog* createWithSimplePlayerData(const SimplePlayerData* data);
    bool initWithSimplePlayerData(const SimplePlayerData* data);
    std::string getMotionName() override { return LAYOUT; }
    UiAnime* getLayout() override;

    static constexpr const char* LAYOUT = "dlg_profile_other";
};

class ProfileOtherFestDialog : public ProfileBaseDialog {
public:
    static ProfileOtherFestDialog* createWithSimplePlayerData(const SimplePlayerData* data);
    bool initWithSimplePlayerData(const SimplePlayerData* data);
    std::string getMotionName() override { return LAYOUT; }
    UiAnime* getLayout() override;
    void friendOffer(const SimplePlayerData* data);

    static constexpr const char* LAYOUT = "dlg_profile_other_fes";
    static constexpr const char* APPLY_BUTTON = "button_friend_apply";

private:
    void onOfferAnswered(int resultCode, const SimplePlayerData& data);

    std::unique_ptr<SimplePlayerData> playerCopy_;
};
