// The resource download's window: a status text with dots that count up each second, the gauge of the whole
// download with its percent, and eight characters that walk along the bottom and hop when touched. And the
// dialog that asks whether to download so many megabytes.
#pragma once

#include <string>
#include <vector>

#include "Engine/Base/Ref.h"
#include "UI/BaseDialog.h"
#include "UI/BaseWnd.h"

class GaugeSprite;

class DownloadWnd : public BaseWnd {
public:
    static constexpr int MIPO_SLOTS = 8;
    static constexpr float MIPO_SIZE = 150;
    static constexpr float MIPO_STEP_SECONDS = 2.5f;
    // The strip walks one slot each step.
    static constexpr float MIPO_SPEED = MIPO_SIZE / MIPO_STEP_SECONDS;
    static constexpr int MAX_MIPO_ID = 256;
    static constexpr int WAIT_PLAYER_TAG = 1;

    static DownloadWnd* create();
    ~DownloadWnd() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void close(EResultCode code) override { BaseWnd::close(code); }
    bool getAndroidBackKeyDisable() const override { return true; }

    void setText(const std::string& text);
    void setSystemText(const std::string& text);
    void setProgress(float fraction, bool showPercent);
    void setProgressText();
    void updateMipo();

    const std::string& getText() const { return _text; }
    const std::vector<int>& getMipoIdList() const { return _mipoIdList; }

private:
    engine::Node* makeHolder(int mipoId);
    void nameHolder(engine::Node* holder, int mipoId);
    void listenToHolderTouches(engine::Node* holder);
    // True when the touch claims the holder's listener; a touch on the character makes it hop instead.
    bool touchHolder(engine::Node* holder, engine::Touch* touch);
    void placeMipoStrip();

    std::string _text;
    float _dotTime = 0;
    int _dotCount = 0;
    float _percent = 0;
    GaugeSprite* _gauge = nullptr;  // a child of the gauge part's sprite
    std::vector<engine::RefPtr<engine::Node>> _mipoHolders;
    int _mipoStep = 0;
    float _mipoTime = 0;
    engine::Node* _mipoStrip = nullptr;  // a child of the window
    std::vector<int> _mipoIdList;
    size_t _nextMipoIndex = 0;
    bool _mipoReplaceEnabled = false;
};

class DownloadConfirmDialog : public NoTutorialBaseDialog {
public:
    static DownloadConfirmDialog* createWithMByte(int megabytes);
    ~DownloadConfirmDialog() override = default;
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_download"; }
    std::string getMotionName() override { return "dlg_download"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
    virtual bool initWithMByte(int megabytes);
    virtual std::string getLayoutName() { return "dlg_download:dlg_download_1"; }

    const std::string& getMessage() const { return message_; }
    int getFontSize() const { return fontSize_; }

private:
    std::string message_;
    int fontSize_ = 0;
};
