// The score animation of a move: every deleted piece's points pop up where it was and fly to the move's total,
// then the bonuses (pieces, drum, combo) fly in one after the other, and the total is sent to the header as
// "event_AddScore" only when it closes. The board starts one animation a move through the manager and feeds the
// current one; single bonus scores outside a move pop up on their own and reach the header at once.
#pragma once

#include <set>

#include "Engine/Base/Types.h"
#include "Engine/Core/Node.h"
#include "Game/Mipo/Score/ScoreNumberSpriteCell.h"

class PuzzleScoreAnime : public engine::Node {
public:
    static constexpr int POPUP_Z = 2, TOTAL_Z = 4, BADGE_Z = 5;

    static PuzzleScoreAnime* createWithToPos(const engine::Vec2& totalPosition);
    bool initWithToPos(const engine::Vec2& totalPosition);
    ~PuzzleScoreAnime() override;

    void playNormalScore(int score, const engine::Vec2& position, int delayFrames);
    void playMipokoroBonus(int count, int bonus, const engine::Vec2& position);
    void playDrumBonus(int value, const engine::Vec2& position);
    void playComboBonus(int count, int bonus, const engine::Vec2& position);
    void forciblyEndCountUp() { arrived += 1; }
    void checkBonusScore();
    void doComplete(ScoreNumberSpriteCell::EScoreType type);
    void playNormalScoreSumSE(int delayKey);

    bool isComplete() const { return complete; }

    PuzzleScoreAnime() = default;

private:
    // A bonus badge, replacing an earlier one of its kind, where the bonus was won.
    ScoreNumberSpriteCell* placeBadge(ScoreNumberSpriteCell*& slot, const engine::Vec2& position);
    void onArrived(ScoreNumberSpriteCell* popup, int score, int delayKey);
    void flyBadge(ScoreNumberSpriteCell*& badge, const engine::Vec2& to, const std::function<void()>& apply);
    void onNextBonus();

    engine::Vec2 totalPosition;
    engine::Vec2 bonusPosition;
    ScoreNumberSpriteCell* totalCell = nullptr;
    std::vector<engine::RefPtr<ScoreNumberSpriteCell>> pending;
    int arrived = 0;
    ScoreNumberSpriteCell* mipokoroCell = nullptr;
    int mipokoroBonus = 0;
    int pieceCount = 0;
    ScoreNumberSpriteCell* drumCell = nullptr;
    int drumValue = 0;
    ScoreNumberSpriteCell* comboCell = nullptr;
    int comboBonus = 0;
    int total = 0;
    bool complete = false;
    std::set<int> delayKeys;
};

class PuzzleScoreAnimeManager {
public:
    static PuzzleScoreAnimeManager* getInstance();

    void setPlayAnimeLayer(engine::Node* node);
    void startScoreAnime(const engine::Vec2& totalPosition);
    void playNormalScore(int score, const engine::Vec2& position, int delayFrames);
    void playMipokoroBonus(int count, int bonus, const engine::Vec2& position);
    void playDrumBonus(int value, const engine::Vec2& position);
    void playComboBonus(int count, int bonus, const engine::Vec2& position);
    void forciblyEndCountUp();
    void playAllsScoreAnime(int amount, const engine::Vec2& position);
    void playResidualTapBonus(int amount);
    void playResidualTapBonus(int amount, const engine::Vec2& position);
    void playGoalMipottoMipoBonus(int amount, const engine::Vec2& position);
    void playGoalJuicerBonus(int amount, const engine::Vec2& position);
    void playOneHandBellScore(int amount, const engine::Vec2& position);

    engine::Node* getPlayAnimeLayer() const { return layer; }
    PuzzleScoreAnime* getCurrent() const { return current; }
    // The layer and the animation tell the manager when they go, so that it never points at a freed node.
    void forget(const engine::Node* node);

private:
    engine::Node* layer = nullptr;
    PuzzleScoreAnime* current = nullptr;
};
