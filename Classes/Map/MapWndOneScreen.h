// A map window that is one screen over a square rather than a path of stages, as the fest and the dojo have:
// nothing scrolls, no stage carries flags or friends, and the only stage opens from its own button.
#pragma once

#include "Map/MapWnd.h"

class MapWndOneScreen : public MapWnd {
public:
    void scrollViewDidScroll(engine::ScrollView*) override {}
    bool isGreatFlagMode(int) override { return false; }
    bool isUnlockedStage(int) override { return false; }
    float getMapPosition(int) override { return 0; }
    engine::Size getMapSize(int) override { return {750, 1624}; }
    void updateFriendIcon(int) override {}
    void updateFriendIconInfo() override {}
    void playFlagOnStageBtn(Callback onEnd) override {
        if (onEnd) onEnd();
    }
};
