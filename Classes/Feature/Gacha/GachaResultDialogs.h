// What a draw gave: a new piece, or the skill level-up of a piece already owned (the gauges' animation, then the
// active-skill and the map-skill dialogs). The gift box shows its pieces the same way.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Data/Info/GachaInfo.h"
#include "Feature/Gacha/GachaDialogs.h"

struct PlayerMipoData;
class MipoSkillMast;
class MipoSkillGrowthMast;
namespace engine {
class Label;
}

class GachaResultDialog : public GachaBaseDialog {
public:
    using Done = std::function<void(EResultCode)>;
    using NotePositions = std::map<std::string, std::pair<int, int>>;
    std::string getSsaeName() override { return "anm_gacha_after"; }
    void closed() override;
    UiPart* getTutorialFocusPart(int stepId, int& anime) override;
    virtual bool initWithVariables(EGachaType type, int mipoId, int skillCount, bool series);

    // Draws ahead, one a frame while a roll plays, the letters that the result of a draw of this piece shows
    // (its titles, buttons and gauges, and the piece's names), so that the frame that opens it draws none.
    static void prepareLetters(int mipoId);
    // The pictures the results of these pieces show beyond what their layout draws: the pieces and the skill
    // gauges' bar, for a roll to ask for as it starts.
    static std::vector<std::string> picturesShown(const std::vector<int>& mipoIds);
    // The machine that shows a piece received without a gacha.
    static EGachaType typeOfPiece(int mipoId);
    static void playSkillLevelUp(BaseWnd* wnd, EGachaType type, int mipoId, int skillCount, bool withSkip, Done done);
    static void playSkillLevelUp(BaseWnd* wnd, int mipoId, int skillCount, bool withSkip, Done done);
    static void playPowerUp(int mipoId, int skillCount, Done done);
    static void playSkillLevelUpGauge(UiAnime* gauge, int mipoId, int skillCount, int growthId,
                                      const std::function<void()>& onLevelUp);
    static void initSkill(UiAnime* panel, const MipoSkillMast* skill, const MipoSkillGrowthMast* row,
                          const MipoSkillGrowthMast* maxRow);
    static std::vector<engine::Label*> makeSkillNoteLabel(UiAnime* panel, const std::vector<std::string>& lines,
                                                          const NotePositions& positions,
                                                          const MipoSkillGrowthMast* row);
    // The level mark of a boosted piece: hidden below level 2.
    static void showLevelMark(engine::AnimePlayer* mark, int level);

    EGachaType getType() const { return type_; }
    int getMipoId() const { return mipoId_; }

protected:
    void hideParts(std::initializer_list<const char*> parts);
    void buildPiece();
    // Without its gacha points the panel closes up over the buttons by the room the points took.
    void fitPanelToPoints();
    void getCommonButtons(std::vector<ButtonResult>& buttons, bool drawAgain, bool closeButtons);
    // The panel of the piece's active or map skill at the skill count.
    void initSkillPanel(const char* part, bool mapSkill, int skillCount);
    EGachaType type_ = EGachaType::NONE;
    int mipoId_ = 0;
    bool dispatchOnClose_ = true;
};

class GachaResultNewDialog : public GachaResultDialog {
public:
    static GachaResultNewDialog* createWithVariables(EGachaType type, PlayerMipoData* record, int mipoId, bool series);
    static GachaResultNewDialog* createWithMipoIdForGiftbox(int mipoId);
    bool initWithRecord(EGachaType type, PlayerMipoData* record, int mipoId, bool series);
    bool initWithMipoIdForGiftbox(int mipoId);
    std::string getMotionName() override;
    void getButtonSettings(std::vector<ButtonResult>& buttons) override { getCommonButtons(buttons, true, true); }

private:
    PlayerMipoData* record_ = nullptr;  // the player's, alive while the dialog shows
};

class GachaResultActiveSkillDialog : public GachaResultDialog {
public:
    static GachaResultActiveSkillDialog* createWithVariables(EGachaType type, int mipoId, int skillCount, bool series);
    static GachaResultActiveSkillDialog* createWithMipoIdForGiftbox(int mipoId);
    bool initWithVariables(EGachaType type, int mipoId, int skillCount, bool series) override;
    bool initWithMipoIdForGiftbox(int mipoId);
    void opened() override { setTapable(true); }
    // It plays no tutorial step, so no guide points into it.
    UiPart* getTutorialFocusPart(int, int&) override { return nullptr; }
    std::string getMotionName() override;
    void getButtonSettings(std::vector<ButtonResult>& buttons) override { getCommonButtons(buttons, false, false); }
};

class GachaResultRollingSkillDialog : public GachaResultDialog {
public:
    static GachaResultRollingSkillDialog* createWithVariables(EGachaType type, int mipoId, int skillCount, bool series);
    static GachaResultRollingSkillDialog* createWithMipoIdForGiftbox(int mipoId);
    bool initWithVariables(EGachaType type, int mipoId, int skillCount, bool series) override;
    bool initWithMipoIdForGiftbox(int mipoId);
    std::string getMotionName() override;
    void getButtonSettings(std::vector<ButtonResult>& buttons) override { getCommonButtons(buttons, true, true); }
};
