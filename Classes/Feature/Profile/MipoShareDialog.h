// The piece-formation share picture: the player's companions standing in the garden's chosen room, drawn into
// the square "MipoShare.png" that the dialog saves to the gallery or shares to WeChat.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine/Base/Ref.h"
#include "UI/BaseDialog.h"

namespace engine {
class Texture2D;
}

class MipoShareDialog : public NoTutorialBaseDialog {
public:
    static constexpr int SIZE = 750;
    static constexpr const char* FILE_NAME = "MipoShare.png";
    static constexpr const char* SCENE = "layout_mipo_share";

    static MipoShareDialog* create();
    ~MipoShareDialog() override;
    bool init() override;
    std::string getSsbpPath() override { return "ui/ui_mipo_share.ssbp"; }
    std::string getDataKey() override { return "ui_mipo_share"; }
    std::string getSsaeName() override { return "anm_mipo_share"; }
    std::string getMotionName() override { return "anm_mipo_share"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    }
    virtual UiAnime* getLayout();

    void setRoomBg(UiAnime* player);
    void setMyMipo(UiAnime* player);
    bool makeImage();
    void saveImage(std::function<void()> then, bool showMessage);

private:
    // Fills a scene player with the room and the companions and settles it at its first frame.
    void fillScene(UiAnime* scene);

    engine::RefPtr<engine::Texture2D> fallbackRoomTexture;
};
