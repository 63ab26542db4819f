// A piece: a normal piece, a walking or propeller piece, a special piece, a combination or an item-made piece.
// The same class draws display-only pieces for the header, dialogs and other screens. Every piece shares the
// piece projects and shows its own character by putting its texture under the placeholder cell map.
#pragma once

#include <string>

#include "Game/Mipo/Piece/MipoBase.h"

class Mipo : public MipoBase {
public:
    static const std::string CH_ALL_DATA_KEY;

    static Mipo* createWithVariables(GimmickId gimmickId, int mipoId);
    static Mipo* createWithMipoIdForImageOnly(int mipoId);
    static Mipo* createWithMipoIdForImageOnly(int mipoId, GimmickId gimmickId);
    static Mipo* createWithMipoIdForImageOnly(int mipoId, GimmickId gimmickId, bool shadowVisible);
    static Mipo* createWithSuperMipoIdForImageOnly(GimmickId gimmickId);
    static Mipo* createWithSuperMipoIdForImageOnly(GimmickId gimmickId, int mipoId);

    ~Mipo() override;
    void update(float dt) override;

    // --- Overrides of the occupant ---------------------------------------------------------------------
    void clearCell() override;
    void playDeleteAction(const Fn& fn, int delayFrames) override;
    void playDeleteNormalMipoAnime(int delayFrames, Fn done) override;
    void playMipoPushed() override;
    void playMipoUnselectable() override;
    bool isDeletable(const MipoCell* cell) const override;
    bool isMovable() const override;
    void playActiveSkillAnime(SkillType skill, int subType, Fn done, int delayFrames, int moveFrames) override;
    void deleteProc(int delayFrames, bool rainbow) override;
    const std::string& getAnmName(EAnimeType type, int& loop) override;
    int playMipoAnimeCore(EAnimeType type, UiAnime* player, const std::string& name, int loop, int startFrame,
                          int endFrame) override;
    void decrementCountOnDeleteFromCell() override;
    void setSsbpData(EAnimeType type) override;
    void changePartCell(EAnimeType type) override;
    float getButtonSpriteOffsetY(EAnimeType type) override;

    virtual bool initWithMipoIdForImageOnly(int mipoId, GimmickId gimmickId, bool shadowVisible);
    virtual bool initWithSuperMipoIdForImageOnly(GimmickId gimmickId, int mipoId, bool shadowVisible);

    // --- Deletion, reactions and walks ---------------------------------------------------------------------
    void deleteProc(int delayFrames, EAnimeType motion, EAnimeType effect);
    void playMipoSurprised();
    void playStartEff(Fn done);
    void playReleaseDounut(const Fn& done, int delayFrames);
    void playPropellerMipottoMoveAnime(Fn done, int delayFrames, int frames);
    void playPropellerMipottoMoveAnime(const engine::Vec2& target, EAnimeType type, int frames);
    void doPropellerMipottoCallback(engine::AnimePlayer* player);
    void playMplistAnime(EAnimeType type, bool loop, const PlayerCallback& onEnd);
    void playGlowPart();

    // --- Skills and coins --------------------------------------------------------------------------------------
    // What the piece does at one cue of a skill, told by the skill's type and the cue's sub-type.
    enum class SkillStep : int;
    void doSkillCallback(engine::AnimePlayer* player);
    void playActiveSkillMoveAnime(const engine::Vec2& target, EAnimeType type, int frames);
    void changeCoin(int coins, Fn done);
    void playGetCoin(int coins);
    void changeRandom(Fn done);

    // --- Effect players -----------------------------------------------------------------------------------------
    // A player at the main player's position; a one-shot one removes itself at its end. The caller adds it.
    UiAnime* makePlayer(const std::string& dataKey, const std::string& motion, bool loop);
    UiAnime* makeScoreupPlayer(bool loop, bool directional);

    // --- Plain piece sprites for other screens
    // ------------------------------------------------------------------------
    static engine::Sprite* makeMipoSprite(const char* cell, int mipoId);
    static engine::Sprite* makeMipoSpriteWithDirection(int mipoId, bool right);
    static engine::Sprite* makeMipoSprite(int mipoId);
    static engine::Sprite* makeMipoGlowSprite(int mipoId);
    static engine::Sprite* makeRainbowMipoPartSprite(int mipoId, const std::string& side);

    // The facing letter a motion of this kind shows, "r" or "l".
    std::string facingLetter(EAnimeType type) const;
    // Held: a blocking outer gimmick that is not being deleted keeps the piece facing right.
    bool isHeld() const;

private:
    // The cue's step, by family: score-ups, gathers and jumps, changes of kind, and leaves.
    void playSkillStep(SkillStep step, int subType, int moveFrames);
    void playScoreUpStep(SkillStep step, int subType);
    void playGatherStep(SkillStep step, int moveFrames);
    void playChangeStep(SkillStep step);
    void playLeaveStep(SkillStep step, int moveFrames);
    // The end of the main player's next motion ends the piece's share of the skill.
    void endWithSkill();
    // The score-up flash over the piece, facing its way.
    UiAnime* addScoreUpFlash();
    // The kind a change waits to show becomes the piece's.
    void applyPendingMipoId();
    bool isWalking() const { return isWalkingId(gimmickId); }
    void dressParts(EAnimeType type, const std::string& f, bool glow);
    void showItemLook(GimmickId kind, const std::string& part, const std::string& f);
    void swapTextureLater(int frames, int id, bool ownId);
    int myMipoIndex() const;

    Fn skillEndCallback;
    Fn propellerMoveCallback;
};
