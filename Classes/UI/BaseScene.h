// The layer every scene of the game is built on. It keeps the scene's creation code and hands the busy
// overlay over on a scene change: leaving opens it, entering closes it, so it stays up in between.
#pragma once

#include "Engine/Core/Layer.h"

using ECreateCode = int;

class BaseScene : public engine::Layer {
public:
    static constexpr int Z_CENTER = 200;
    static constexpr int Z_DIALOG = 300;
    static constexpr int Z_TAP_EFFECT = 400;
    static constexpr int Z_OFFSET = 600;

    ~BaseScene() override;
    bool init() override { return initWithCode(0); }
    virtual bool initWithCode(ECreateCode code);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }

    // Leaves not yet matched by an enter, during a scene change.
    static int getPendingHandOvers();

    ECreateCode getCreateCode() const { return createCode_; }
    engine::Node* getDialogLayer() const { return dialogLayer_; }

private:
    engine::Node* centerNode_ = nullptr;
    engine::Node* offsetNode_ = nullptr;
    engine::Node* dialogLayer_ = nullptr;
    engine::Node* touchEffect_ = nullptr;  // the tap-effect layer, a child
    ECreateCode createCode_ = 0;
};
