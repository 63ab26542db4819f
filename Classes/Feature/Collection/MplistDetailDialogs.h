// The collection's dialogs about one piece, as one ladder: the piece's picture, then its name and the badge of
// the machine that gives it, then the whole detail (level, score, both skills, paging and the garden), then
// the variant its opener wants: an owned piece from the collection (which also levels up), a piece not owned,
// a piece just drawn, and the piece's origin story. The level-up confirmation and result stand on the name
// layer too.
#pragma once

#include <string>
#include <vector>

#include "Feature/Collection/PagingDialog.h"
#include "UI/BaseDialog.h"
#include "UI/NumberSpriteCell.h"

class MipoMast;
struct PlayerMipoData;

class MplistBaseDialog : public BaseDialog {
public:
    // Named, so that a detail opened from the gacha finds its layouts without the collection window.
    std::string getSsbpPath() override { return "ui/ui_mplist.ssbp"; }
    std::string getDataKey() override { return "ui_mplist"; }
};

class MplistBaseDialogWithMipo : public MplistBaseDialog {
public:
    ~MplistBaseDialogWithMipo() override = default;
    virtual bool initWithMipoId(int mipoId);
    // The nested part that holds the dialog's own layout.
    virtual std::string getLayoutName() = 0;
    UiAnime* getLayoutPlayer();
    int getMipoId() const { return mipoId; }
    // The machine's badge: the pobbin badge as laid out, the mipogami badge, or none.
    void initDeliverGachaBadge(int mipoId);

protected:
    int mipoId = 0;
};

class MplistBaseDialogWithMipoName : public MplistBaseDialogWithMipo {
public:
    ~MplistBaseDialogWithMipoName() override = default;
    bool initWithMipoId(int mipoId) override;
    virtual std::string getSystemFontPartNameForName() { return "systemfont_1"; }
    virtual std::string getSystemFontPartNameForProduction() { return "systemfont_2"; }
    // The piece's name fitted to the size part and its production name, on the name plate's own player.
    void setMipoName(UiAnime* plate, int mipoId, const std::string& sizePart);
};

class MplistDetailDialogBase : public PagingDialog<MplistBaseDialogWithMipoName> {
public:
    ~MplistDetailDialogBase() override = default;
    std::string getSsaeName() override { return "anm_dlg_mplist_1"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1_1", RESULT_OK});
    }
    bool initWithMipoId(int mipoId) override;

    void updateGardenBtn();
    void updateScoreLevel();
    void updateScore();
    void updateAddScore(int mipoId);
    void initSkillPart(const MipoMast* mast, PlayerMipoData* data, bool active);

protected:
    NumberSpriteCell* scoreCell = nullptr;
    NumberSpriteCell* baseScoreCell = nullptr;
    NumberSpriteCell* addScoreCell = nullptr;
    NumberSpriteCell* levelCell = nullptr;
    NumberSpriteCell* maxLevelCell = nullptr;
};

class MplistDetailDialog : public MplistDetailDialogBase {
public:
    static MplistDetailDialog* createWithMipoId(int mipoId, int openKind);
    ~MplistDetailDialog() override = default;
    void closed() override;
    void setUpButtonTutorial(int number) override;
    UiPart* getTutorialFocusPart(int number, int& kind) override;
    std::string getMotionName() override { return "dlg_mplist_1"; }
    std::string getLayoutName() override { return "dlg_mplist_1"; }
    bool initWithMipoId(int mipoId, int openKind);

    // Cost, button and cost parts follow whether the piece can level up now.
    void updateLevelUpButton();
    void openLevelUpConfirmDialog(int mipoId);

protected:
    using MplistDetailDialogBase::initWithMipoId;
    // After a level-up: the new level and score, and the cost of the next one or none.
    void showLevelledUp(int mipoId);

    NumberSpriteCell* costCell = nullptr;
};

class MplistUnGainedDetailDialog : public MplistDetailDialogBase {
public:
    static MplistUnGainedDetailDialog* createWithMipoId(int mipoId, int openKind);
    ~MplistUnGainedDetailDialog() override = default;
    std::string getMotionName() override { return "dlg_mplist_1_ungained"; }
    std::string getLayoutName() override { return "dlg_mplist_1_ungained"; }
    bool initWithMipoId(int mipoId, int openKind);

protected:
    using MplistDetailDialogBase::initWithMipoId;
};

class MplistGachaAfterDetailDialog : public MplistDetailDialogBase {
public:
    static MplistGachaAfterDetailDialog* createWithMipoId(int mipoId);
    ~MplistGachaAfterDetailDialog() override = default;
    std::string getMotionName() override { return "dlg_mplist_1_gachaafter"; }
    bool initWithMipoId(int mipoId) override;
    std::string getLayoutName() override { return "dlg_mplist_1_gachaafter"; }
};

class MplistOriginDetailDialog : public MplistBaseDialog {
public:
    static MplistOriginDetailDialog* createWithMipoId(int mipoId);
    ~MplistOriginDetailDialog() override;
    std::string getSsaeName() override { return "anm_dlg_mplist_2"; }
    std::string getMotionName() override { return "dlg_mplist_2"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_OK});
    }
    virtual bool initWithMipoId(int mipoId);
    // The story's `count` lines stood in the middle of their plate.
    static void centreStoryLines(UiAnime* layout, size_t count);
};

// The picture only: this dialog shows no name.
class MplistLevelUpConfirmDialog : public MplistBaseDialogWithMipo {
public:
    static MplistLevelUpConfirmDialog* createWithMipoId(int mipoId);
    ~MplistLevelUpConfirmDialog() override = default;
    UiPart* getTutorialFocusPart(int number, int& kind) override;
    std::string getSsaeName() override { return "anm_dlg_mplist_levelup"; }
    std::string getMotionName() override { return "dlg_mplist_levelup"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({"dlg_mplist_levelup:dlg_mpli_1", "button_common:cancel_1", RESULT_CANCEL});
    }
    bool initWithMipoId(int mipoId) override;
    std::string getLayoutName() override { return "dlg_mplist_levelup:dlg_mpli_1"; }

    // Spends the cost (none before the first level-up of any piece) and asks the server; too few coins open
    // the coin shop's flow instead.
    void doCoinCheck(int mipoId);
};

class MplistLevelUpDialog : public MplistBaseDialogWithMipoName {
public:
    static MplistLevelUpDialog* createWithMipoId(int mipoId);
    ~MplistLevelUpDialog() override = default;
    void closed() override;
    UiPart* getTutorialFocusPart(int number, int& kind) override;
    std::string getSsaeName() override { return "anm_dlg_levelup"; }
    std::string getMotionName() override { return "dlg_levelup"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_", RESULT_OK});
    }
    bool initWithMipoId(int mipoId) override;
    std::string getLayoutName() override { return "dlg_levelup:levelup_1"; }
    std::string getSystemFontPartNameForName() override { return "systemfont_name1"; }
    std::string getSystemFontPartNameForProduction() override { return "systemfont_name2"; }
};
