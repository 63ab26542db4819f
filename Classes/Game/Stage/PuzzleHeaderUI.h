// The strip at the top of a stage: the score (on boss stages the boss's hit points left) with its gauge and the
// flags it has earned, the moves left, one panel per mission and the boss panel, the shuffle banners and the
// number effects of skills. Scores reach the stage only through here: every "event_AddScore" lands in GameData
// in addScore, and the panels' animations tell the board when a phase or every mission is done.
#pragma once

#include <cfloat>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "Core/EventManager.h"
#include "Engine/Core/Layer.h"
#include "Game/Mipo/Board/BoardScreen.h"

class GaugeSprite;
class NumberSpriteCell;
class UiAnime;

class PuzzleHeaderUI : public engine::Layer, public BoardHeader {
public:
    using GimmickId = int;
    using Fn = std::function<void()>;

    // The motion a mission panel plays; the panel kinds keep the last one of each panel.
    enum EMissionAnimeType : int {
        MISSION_ACTIVE = 0,
        MISSION_GET = 1,
        MISSION_OK = 2,
        MISSION_LOCK = 3,
        MISSION_UNLOCK = 4,
    };
    // The number effect of a skill: the score gain, or (every other value) the moves gain.
    enum EHeaderAnimeType : int { HEADER_ANIME_SCORE = 1, HEADER_ANIME_MOVES = 3 };

    static constexpr const char* ANIME_MOVE_PLUS = "anm_puzzle_move/move_plus";
    static constexpr const char* FILL_FIX_NODE_NAME = "SkillFillMipoFixNum";
    // The flags stand on this line, in the header player's coordinates.
    static constexpr float FLAG_LINE_X = 119, FLAG_LINE_Y = -105, FLAG_LINE_W = 228, FLAG_LINE_H = 0;
    static constexpr int MAX_SCORE_SHOWN = 999999999;

    // The header of the stage in play, while its window exists.
    static PuzzleHeaderUI* _instance;

    static PuzzleHeaderUI* createWithPlayer(UiAnime* player);
    ~PuzzleHeaderUI() override;
    void onExit() override;
    void update(float dt) override;
    virtual bool initWithPlayer(UiAnime* player);

    // --- Score, flags and gauge
    void addScore(int amount);
    void playAddScore(int amount, int effectType);
    // A clear below the first star score still shows the first flag.
    void getStarForcibly() override;

    // --- Moves
    void setTapCount(int n) override;
    void setBossMoveCount(int n) override;
    void playMoveAlarm() override;
    void playMoveBonus() override;
    void stopMoveAnime() override;
    void continueGame();
    void playAddMove(int moves, int effectType);

    // --- Missions and boss phases
    void turnMissionMipo() override;
    void goalMipottoMipo(GimmickId id, int mipoId) override;
    bool isMissionOK(int n) override;
    bool isMissionOngoing(int n);
    bool isMissionOngoing(GimmickId id, int mipoId) override;
    void playMissionUnlock(int phase) override;
    void playCountMipoEff(GimmickId gimmickId, int mipoId, int bossId, const engine::Vec2& position);
    int getMissionPanelCount() const override { return int(panelPlayers.size()); }
    void pinNotice(engine::Node* notice, const engine::Vec2& worldPosition, int z) override;

    // --- Banners and skill effects
    void playShuffleText() override;
    void playPerfectDeadEndText(Fn callback) override;
    void playSkillAnime(EHeaderAnimeType kind, int value, Fn callback);
    void playAddScoreSkill(const engine::Vec2& position);
    void playSkillFillMipoFixNum(int mipoId, int count, bool change);

    // --- What the window, the tests and the scripts read
    UiAnime* getHeaderPlayer() const { return headerPlayer; }
    NumberSpriteCell* getScoreNumber() const { return scoreNumber; }
    NumberSpriteCell* getMovesNumber() const { return movesNumber; }
    GaugeSprite* getScoreGauge() const { return scoreGauge; }
    UiAnime* getFlagPlayer(int flag) const;
    int getShownFlags() const { return shownFlags; }
    UiAnime* getPanelPlayer(int n) const;
    EMissionAnimeType getPanelKind(int n) const;
    UiAnime* getMovesCounter() const;
    UiAnime* getBannerPlayer() const { return bannerPlayer; }
    UiAnime* getScoreUpBadge() const { return scoreUpBadge; }
    int getFillFixShownCount() const { return fillFixShown; }
    NumberSpriteCell* getMissionNsc(int n);

    PuzzleHeaderUI() = default;

private:
    bool isRankingFest() const;
    void makeScoreUpBadge(int kind, int drinks, bool bonus);
    void makeFlags();
    void makeBossNumbers(int bossId);
    void playFlagGet(int before);

    void playMoveAnime(const std::string& motion, int loop, int firstFrame, int lastFrame, Fn callback);
    void restOrAlarm();
    void dispMissionMipo();
    void makeNormalHeaderMissionPlayer(int n);
    void playMissionAnm(int n, EMissionAnimeType kind, Fn callback);
    void replaceMissionAnmMipo(int n);
    void onMissionTargetArrived(int n, GimmickId gimmickId);
    void checkPhaseAndDispatchEvent();
    bool isPhaseMissionOK();
    std::vector<int> getPhaseUiIndex(int phase);
    bool isPanelDone(int n) const;
    void playBossMissionClearAnm();
    void onCompletePlayBossMissionClearAnm();
    void onCompletePlayBossScoreBarChangeAnm();
    void setBossTexture(const std::string& part, int bossId);
    void updateSkillFillMipoFixNum();

    int fillFixMipoId = -1;
    float fillFixElapsed = 0;
    float fillFixStep = FLT_MAX;
    int fillFixShown = 0;
    int fillFixTarget = 0;
    EventManager listeners;
    UiAnime* windowPlayer = nullptr;
    UiAnime* headerPlayer = nullptr;
    NumberSpriteCell* movesNumber = nullptr;
    NumberSpriteCell* scoreNumber = nullptr;
    NumberSpriteCell* bossMoveNumber = nullptr;
    UiAnime* bossPanelPlayer = nullptr;
    UiAnime* bannerPlayer = nullptr;
    std::map<int, UiAnime*> flagPlayers;
    int shownFlags = 0;
    std::vector<UiAnime*> panelPlayers;
    std::vector<EMissionAnimeType> panelKinds;
    GaugeSprite* scoreGauge = nullptr;
    std::map<int, int> phaseBossIds;
    UiAnime* scoreUpBadge = nullptr;
};
