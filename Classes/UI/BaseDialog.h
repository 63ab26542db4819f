// A dialog: a window built from a few answers of its subclass (which project, pack and motion to play,
// which parts are buttons closing with which codes, which parts carry which texts). Dialogs that must
// cover the whole screen open on the running scene's dialog layer instead of inside a window.
#pragma once

#include <string>
#include <vector>

#include "UI/BaseWnd.h"

class BaseDialog : public BaseWnd {
public:
    struct ButtonResult {
        const char* layout;  // a part whose nested player holds the button; null for the layout player
        const char* button;
        EResultCode code;
    };
    struct TextArea {
        const char* layout;
        const char* part;
        std::string text;
    };

    // The running scene keeps its dialog layer under this name on its game layer.
    static constexpr const char* DIALOG_LAYER_NAME = "dialog_layer";

    bool init() override;
    bool initWithCode(ECreateCode code) override;
    void open(ResultCallback callback) override;
    void reOpen() override;
    void reOpen(const std::string& start, const std::string& end) override;

    virtual std::string getSsbpPath() { return {}; }
    virtual std::string getDataKey() { return {}; }
    virtual std::string getSsaeName() { return {}; }
    virtual std::string getMotionName() { return {}; }
    virtual void getButtonSettings(std::vector<ButtonResult>&) {}
    virtual void getTextAreaSettings(std::vector<TextArea>&) {}
    virtual void makeButtonWithResultCode(UiAnime* player, const std::string& part, EResultCode code);
    virtual void playDialogSE(bool open);

    static engine::Node* getDialogLayer();
    static void openDialog(BaseWnd* dialog, ResultCallback callback, int z = 0);
    // Shows the part exactly when the area after the player's last unlocked one allows more friends.
    static void updateMaxFriendCountUpVisible(UiAnime* player, const std::string& part);
    // Runs the action 0.2 s after the tap, holds the busy overlay for 2 s and ignores taps meanwhile.
    void openWithPreventRepeatTap(std::function<void()> action);
    // Opens a help-desk article through the opener, once however often its button is pressed.
    void openZendeskArticle(std::function<void()> opener) { openWithPreventRepeatTap(std::move(opener)); }

protected:
    UiAnime* playerOfRow(const char* layout);
};

// A dialog whose opening does not replay the running tutorial step (messages, waits and the like).
class NoTutorialBaseDialog : public BaseDialog {
public:
    void opened() override { setTapable(true); }
};
