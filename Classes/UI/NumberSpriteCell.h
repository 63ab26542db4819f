// One number on the digit parts of an animation layout: each digit part gets the cell of its digit, the
// positions a value does not need are hidden, a minus player stands left of negative numbers, and the
// shown value can run to a new one frame by frame.
#pragma once

#include <string>

#include "Engine/Core/Node.h"
#include "UI/NumberSprite.h"

namespace engine {
class AnimePlayer;
}

class NumberSpriteCell : public engine::Node {
public:
    // Name modes: the digit count and the position in the part names, or the position alone.
    enum NameMode { NAME_COUNT_AND_POSITION = 0, NAME_POSITION = 1 };

    static NumberSpriteCell* createWithFormat(engine::AnimePlayer* player, const std::string& frontFormat,
                                              const std::string& backFormat);
    bool initWithFormat(engine::AnimePlayer* player, const std::string& frontFormat, const std::string& backFormat);
    ~NumberSpriteCell() override;

    void setNumber(int value);
    // Runs the shown value to `value`, one step a frame.
    void setCountNumber(int value);
    void setNumberProc(int value);
    void update(float dt) override;
    void setVisible(bool visible) override;
    std::string getCellName(const std::string& format, int count, int position) const;
    // The step a frame for a remaining difference of `diff` (beyond +-99).
    static int countStep(int diff);

    NumberSprite::TYPE numberType = NumberSprite::TYPE_0;
    int nameMode = NAME_COUNT_AND_POSITION;
    int minDigits = 1;

    int getTargetNumber() const { return target_; }
    int getShownNumber() const { return shown_; }
    engine::AnimePlayer* getPlayer() const { return player_; }
    engine::AnimePlayer* getMinusPlayer() const { return minus_; }

    NumberSpriteCell() = default;

private:
    bool setDigit(int count, int position, int digit, bool show);
    void holdAt(int frame);

    engine::AnimePlayer* player_ = nullptr;
    engine::AnimePlayer* minus_ = nullptr;
    std::string frontFormat_;
    std::string backFormat_;
    int target_ = 0;
    int shown_ = 0;
};
