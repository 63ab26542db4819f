// The rainbow-flag notices and the choice among them.
#include "Feature/Event/RainbowEndDialog.h"

#include "Data/Info/PlayerData.h"
#include "Engine/Base/Ref.h"

// Picks one of four one-button notices from the state of the challenge and builds it. The
// noticeFor overload taking a player reduces the flags and stages to plain values and passes them
// to the other overload, which reads no shared state. createNotice turns the resulting value into
// a dialog, and the dialogs differ just in the motion and button layout they return.
void RainbowBaseDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({getLayoutName(), "button_common:ok_1", RESULT_OK});
}

RainbowDateChangedDialog* RainbowDateChangedDialog::create() {
    return engine::createWithInit<RainbowDateChangedDialog>();
}
RainbowEndDialog* RainbowEndDialog::create() {
    return engine::createWithInit<RainbowEndDialog>();
}
RainbowDateChangedWithHighFlagDialog* RainbowDateChangedWithHighFlagDialog::create() {
    return engine::createWithInit<RainbowDateChangedWithHighFlagDialog>();
}
RainbowDateChangedWithNextAreaDialog* RainbowDateChangedWithNextAreaDialog::create() {
    return engine::createWithInit<RainbowDateChangedWithNextAreaDialog>();
}

namespace rainbow {

// The order of the tests decides: a lottery that is off wins over everything else, and the stage
// counts matter just when challengeLeft is false.
Notice noticeFor(bool lottery, bool challengeLeft, bool nextLocked, int starredStages, int rainbowStages) {
    if (!lottery) return Notice::ENDED;
    if (challengeLeft) return Notice::DATE_CHANGED;
    // With the next stage locked, 40 starred and 40 rainbow stages give NEXT_AREA, while 40 and 39
    // fall through to HIGH_FLAG.
    if (nextLocked && starredStages == rainbowStages) return Notice::NEXT_AREA;
    return Notice::HIGH_FLAG;
}

Notice noticeFor(bool lottery, bool challengeLeft, PlayerData& player) {
    return noticeFor(lottery, challengeLeft, !player.isUnlockedStage(player.getClearedStageId() + 1),
                     player.getFlagCount(1), player.getFlagCount(5));
}

BaseDialog* createNotice(Notice notice) {
    switch (notice) {
        case Notice::ENDED:
            return RainbowEndDialog::create();
        case Notice::DATE_CHANGED:
            return RainbowDateChangedDialog::create();
        case Notice::NEXT_AREA:
            return RainbowDateChangedWithNextAreaDialog::create();
        case Notice::HIGH_FLAG:
            return RainbowDateChangedWithHighFlagDialog::create();
    }
    // Reached just by a value outside the four enumerators.
    return nullptr;
}

}  // namespace rainbow
