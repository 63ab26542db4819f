// The player's profile as a card: picture, nickname, friend ID, title medal, and the garden's room with the
// companions standing in it; while an area event with a card design runs, that design and a line saying it is
// there only for now. The card is also written as "ProfileCard.png", which the dialog saves or shares.
#pragma once

#include <string>
#include <vector>

#include "Core/ResourcesManager.h"
#include "Engine/Base/Ref.h"
#include "UI/BaseDialog.h"

class EventData;
namespace engine {
class Texture2D;
}

class ProfileCardDialog : public NoTutorialBaseDialog {
public:
    static constexpr int WIDTH = 750;
    static constexpr int HEIGHT = 420;
    static constexpr const char* FILE_NAME = "ProfileCard.png";

    static ProfileCardDialog* create();
    bool init() override;
    void opened() override;
    std::string getSsbpPath() override { return "ui/ui_menu_frienddata.ssbp"; }
    std::string getDataKey() override { return "ui_menu_frienddata"; }
    std::string getSsaeName() override { return "anm_profile_card"; }
    std::string getMotionName() override;
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    }
    virtual UiAnime* getLayout();

    // The area event under way whose sheet has a card design, read from the sheets' frame lists: asking decodes
    // no atlas.
    static bool isOpenEventBg();
    static EventData* getOpenEventData();
    void checkOpenEventBg();
    void setProfileCard(UiAnime* layout, const std::string& userName, const int& pictureId, const int& titleId,
                        const std::vector<int>& pieceIds, const std::string& idText);
    void setRoomBg(UiAnime* layout);
    void setMyMipo(UiAnime* layout);
    bool makeImage();
    void saveImage(std::function<void()> then, bool showMessage);

private:
    std::string pictureMotion() const;

    std::string eventDesignId_;
    HeldSheets sheets_;  // the design's, while the card shows it
    engine::RefPtr<engine::Texture2D> fallbackRoomTexture_;
};
